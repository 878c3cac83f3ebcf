#pragma once

#include "platform/report/ReportAlignment.h"
#include "platform/report/ReportFont.h"
#include "platform/report/ReportItem.h"

#include <QStringList>

// The common part of the items that print text: font, alignment, rotation,
// word wrap with a growing band, and shrinking a caption until it fits.
class ReportTextItem : public ReportItem {
public:
    using ReportItem::ReportItem;

    ReportFont font;
    ReportHAlign hAlign = ReportHAlign::Left;
    ReportVAlign vAlign = ReportVAlign::Top;
    double rotation = 0;  // degrees, counter-clockwise: 90 reads bottom to top
    bool wordWrap = false;
    bool stretch = false;  // the band grows to show every line (unrotated text)
    // Without word wrap, the font gets one point smaller at a time (down to
    // 1 point) until every line of the text fits the width less
    // `shrinkSpare` millimetres.
    bool shrinkToFit = false;
    double shrinkSpare = 0;

    bool grows() const override { return stretch && rotation == 0; }
    double contentHeight(const ReportItemContext &context) const override;
    void render(const ReportItemContext &context, const ReportItemArea &area, ReportPage &page) const override;

    // The text this item prints now.
    virtual QString text(const ReportItemContext &context) const = 0;

    struct Layout {
        ReportFont font;
        QStringList lines;
    };
    // The font (after shrinking) and the lines of `text` in this item's box.
    Layout layoutText(const QString &text) const;

protected:
    void writeProperties(QJsonObject &json) const override;
    void readProperties(const QJsonObject &json) override;
};
