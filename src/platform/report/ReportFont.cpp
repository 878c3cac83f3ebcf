/*
 * Maps layout font names to drawable fonts, and reads and writes fonts as JSON, writing only what
 * differs from the defaults fromJson restores.
 */
#include "platform/report/ReportFont.h"

#include "platform/report/ReportJson.h"

#include <QFont>

QString reportFontFamily(const QString &layoutFamily)
{
    static const struct {
        const char *windows;
        const char *liberation;
    } map[] = {
        {"Arial", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    // Whole-name match, ignoring case: "arial" maps, "Arial Bold" does not.
    for (const auto &entry : map) {
        if (layoutFamily.compare(QLatin1String(entry.windows), Qt::CaseInsensitive) == 0)
            return QLatin1String(entry.liberation);
    }
    return layoutFamily;
}

QFont ReportFont::toQFont() const
{
    QFont font(reportFontFamily(family));
    // A size of 0 or below becomes 1 point, so the QFont always gets a positive size.
    font.setPointSizeF(size > 0 ? size : 1);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QJsonObject ReportFont::toJson() const
{
    QJsonObject json{{"family", family}, {"size", size}};
    if (bold)
        json.insert("bold", true);
    if (italic)
        json.insert("italic", true);
    if (underline)
        json.insert("underline", true);
    // Black is the colour fromJson assumes when the key is absent, so it is left out.
    if (color != QColor(Qt::black))
        ReportJson::setColor(json, "color", color);
    return json;
}

ReportFont ReportFont::fromJson(const QJsonObject &json)
{
    ReportFont font;
    // A missing family or size keeps Arial 10, and the style flags default to off.
    font.family = ReportJson::string(json, "family", font.family);
    font.size = ReportJson::number(json, "size", font.size);
    font.bold = ReportJson::boolean(json, "bold", false);
    font.italic = ReportJson::boolean(json, "italic", false);
    font.underline = ReportJson::boolean(json, "underline", false);
    font.color = ReportJson::color(json, "color", QColor(Qt::black));
    return font;
}
