#pragma once

#include <QString>
#include <QVariant>

class QJsonObject;
class ReportItemContext;

// The field an item prints: a pipeline name (empty: the pipeline of the
// section being printed) and a field name.
struct ReportFieldBinding {
    QString pipeline;
    QString field;

    bool isSet() const { return !field.isEmpty(); }
    QVariant value(const ReportItemContext &context) const;

    // Written as "pipeline" and "field" keys of the item.
    void write(QJsonObject &json) const;
    void read(const QJsonObject &json);
};
