#pragma once

#include <QJsonObject>
#include <QPointF>
#include <QRectF>
#include <QString>

class ReportItemContext;
struct ReportPage;

// Where a band is printed: its top-left corner on the page and its height
// once grown.
struct ReportItemArea {
    QPointF origin;
    double bandHeight = 0;
};

// An element of a band. Its rectangle is in millimetres from the band's
// top-left corner. Items are plain objects whose public members are their
// properties; code may change them between pages (in a band's BeforePrint).
class ReportItem {
public:
    explicit ReportItem(QString itemName = {}) : name(std::move(itemName)) {}
    virtual ~ReportItem();
    ReportItem(const ReportItem &) = delete;
    ReportItem &operator=(const ReportItem &) = delete;

    // The name of the item type in the layout text ("label", "dataText" ...).
    virtual QString typeName() const = 0;

    QString name;
    QRectF rect;
    bool visible = true;

    // Items that grow make their band taller: the height they need (from the
    // top of their rectangle) when printed now.
    virtual bool grows() const { return false; }
    virtual double contentHeight(const ReportItemContext &context) const;

    // Adds the item's primitives to the page.
    virtual void render(const ReportItemContext &context, const ReportItemArea &area, ReportPage &page) const = 0;

    // The item as layout text, and back (ReportLayoutError on bad values).
    QJsonObject toJson() const;
    void readJson(const QJsonObject &json);

protected:
    virtual void writeProperties(QJsonObject &json) const = 0;
    virtual void readProperties(const QJsonObject &json) = 0;

    // The rectangle on the page; `toBandBottom` stretches it down to the
    // bottom of the band.
    QRectF pageRect(const ReportItemArea &area, bool toBandBottom = false) const;
};
