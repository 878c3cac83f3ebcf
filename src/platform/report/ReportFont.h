#pragma once

#include <QColor>
#include <QString>

class QFont;
class QJsonObject;

// A text's font as a layout names it. The Windows family names of the
// layouts (Arial, Times New Roman, Courier New) are drawn with the
// metric-compatible Liberation families.
struct ReportFont {
    QString family = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    ReportFont() = default;
    ReportFont(QString familyName, double pointSize, bool isBold = false)
        : family(std::move(familyName)), size(pointSize), bold(isBold)
    {
    }

    // The font to draw with: mapped family, size in points, no hinting (so
    // text measures alike on screen, printer and PDF).
    QFont toQFont() const;

    QJsonObject toJson() const;
    static ReportFont fromJson(const QJsonObject &json);

    friend bool operator==(const ReportFont &, const ReportFont &) = default;
};

// "Arial" -> "Liberation Sans", "Times New Roman" -> "Liberation Serif",
// "Courier New" -> "Liberation Mono" (any case); other names stay.
QString reportFontFamily(const QString &layoutFamily);
