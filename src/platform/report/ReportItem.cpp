/*
 * Gives every report item its shared behaviour: the layout-text round trip of the common
 * properties around each subclass's own, the default height of an item that does not grow, and the
 * placement of its rectangle on the page. It also holds the context's default field lookup, which
 * reads the field through the named pipeline.
 */
#include "platform/report/ReportItem.h"

#include "platform/report/ReportItemContext.h"
#include "platform/report/ReportJson.h"
#include "platform/report/ReportPipeline.h"

#include <algorithm>

QVariant ReportItemContext::fieldValue(const QString &pipelineName, const QString &field) const
{
    const ReportPipeline *source = pipeline(pipelineName);
    // A missing pipeline gives an invalid QVariant rather than an error.
    return source ? source->value(field) : QVariant();
}

ReportItem::~ReportItem() = default;

double ReportItem::contentHeight(const ReportItemContext &) const
{
    return rect.height();
}

QJsonObject ReportItem::toJson() const
{
    QJsonObject json{{"type", typeName()}, {"name", name}, {"rect", ReportJson::fromRect(rect)}};
    if (!visible)
        json.insert("visible", false);
    writeProperties(json);
    return json;
}

void ReportItem::readJson(const QJsonObject &json)
{
    name = ReportJson::string(json, "name");
    rect = ReportJson::rect(json, "rect");
    // Checked right after the rectangle is read, with the name already known for the message, and
    // before any subclass property is read.
    if (rect.width() < 0 || rect.height() < 0)
        throw ReportLayoutError(QStringLiteral("Tamanho negativo no item \"%1\"").arg(name));
    visible = ReportJson::boolean(json, "visible", true);
    readProperties(json);
}

QRectF ReportItem::pageRect(const ReportItemArea &area, bool toBandBottom) const
{
    QRectF result = rect.translated(area.origin);
    if (toBandBottom)
        result.setHeight(std::max(rect.height(), area.bandHeight - rect.y()));
    return result;
}
