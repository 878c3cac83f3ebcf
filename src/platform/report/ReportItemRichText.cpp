/*
 * Lays out HTML from the bound field or the fixed text, using the item's font at the item's width,
 * to find its height. It then adds the HTML to the page as a rich-text primitive.
 */
#include "platform/report/ReportItemRichText.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportJson.h"
#include "platform/report/ReportRichText.h"

#include <QTextDocument>

#include <algorithm>

QString ReportItemRichText::currentHtml(const ReportItemContext &context) const
{
    return data.isSet() ? data.value(context).toString() : html;
}

double ReportItemRichText::contentHeight(const ReportItemContext &context) const
{
    const auto document = ReportRichText::document(currentHtml(context), font, rect.width());
    // Never shorter than the designed rectangle, so short text keeps the box's height.
    return std::max(rect.height(), ReportRichText::height(*document));
}

void ReportItemRichText::render(const ReportItemContext &context, const ReportItemArea &area, ReportPage &page) const
{
    const QString text = currentHtml(context);
    if (text.isEmpty())
        return;
    QRectF placed = pageRect(area);
    // With stretch on, the placed height is the same one contentHeight reports for growing the
    // band, so the item and its band agree.
    if (stretch)
        placed.setHeight(contentHeight(context));
    page.items.push_back(ReportRichTextPrimitive{placed, text, font});
}

void ReportItemRichText::writeProperties(QJsonObject &json) const
{
    json.insert("html", html);
    data.write(json);
    json.insert("font", font.toJson());
    if (stretch)
        json.insert("stretch", true);
}

void ReportItemRichText::readProperties(const QJsonObject &json)
{
    html = ReportJson::string(json, "html");
    data.read(json);
    font = ReportFont::fromJson(ReportJson::object(json, "font"));
    stretch = ReportJson::boolean(json, "stretch", false);
}
