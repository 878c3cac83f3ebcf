#pragma once

#include "platform/report/ReportFieldBinding.h"
#include "platform/report/ReportItem.h"

#include <QImage>

// A picture (BMP, JPEG, PNG ...) from a field of the data (its bytes, or a
// QImage), else from a file, else the picture kept in the layout (set by
// code, such as a logo). A missing or unreadable picture prints nothing.
class ReportItemImage : public ReportItem {
public:
    enum class Fit {
        Stretch,       // fills the rectangle
        Proportional,  // as large as fits, keeping its proportions
        Natural,       // its own size (at its own resolution)
    };

    using ReportItem::ReportItem;
    static constexpr const char *TypeName = "image";

    ReportFieldBinding data;
    QString fileName;
    QImage picture;
    Fit fit = Fit::Proportional;
    bool center = true;       // a picture smaller than the rectangle stands in its middle
    bool background = false;  // a watermark: drawn under everything on the page

    QString typeName() const override { return TypeName; }
    void render(const ReportItemContext &context, const ReportItemArea &area, ReportPage &page) const override;

    // Where a picture of `size` (millimetres) lands in `box`.
    QRectF fitted(const QSizeF &size, const QRectF &box) const;

protected:
    void writeProperties(QJsonObject &json) const override;
    void readProperties(const QJsonObject &json) override;

private:
    QImage currentPicture(const ReportItemContext &context) const;
};
