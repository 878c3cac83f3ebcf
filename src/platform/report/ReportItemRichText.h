#pragma once

#include "platform/report/ReportFieldBinding.h"
#include "platform/report/ReportFont.h"
#include "platform/report/ReportItem.h"

// Formatted text (HTML: bold, colours, alignment, paragraphs), fixed or
// from a field; grows its band when `stretch` is on.
class ReportItemRichText : public ReportItem {
public:
    using ReportItem::ReportItem;
    static constexpr const char *TypeName = "richText";

    QString html;
    ReportFieldBinding data;  // when set, the field holds the HTML
    ReportFont font;          // default font of the text
    bool stretch = false;

    QString typeName() const override { return TypeName; }
    bool grows() const override { return stretch; }
    double contentHeight(const ReportItemContext &context) const override;
    void render(const ReportItemContext &context, const ReportItemArea &area, ReportPage &page) const override;

protected:
    void writeProperties(QJsonObject &json) const override;
    void readProperties(const QJsonObject &json) override;

private:
    QString currentHtml(const ReportItemContext &context) const;
};
