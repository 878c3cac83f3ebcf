#pragma once

#include "platform/report/ReportPipeline.h"

#include <QList>
#include <QVariantList>

// A pipeline over rows kept in memory: named columns, one QVariantList per
// row in column order.
class ReportTablePipeline : public ReportPipeline {
public:
    explicit ReportTablePipeline(QStringList fields = {});

    void setFields(const QStringList &fields);
    // A row shorter than the column list leaves the rest NULL.
    void appendRow(const QVariantList &values);
    void clear();
    int rowCount() const { return int(m_rows.size()); }

protected:
    void doFirst() override;
    void doNext() override;
    bool doEof() const override { return m_eof; }
    int doRecordCount() const override { return rowCount(); }
    int doPosition() const override { return m_row; }
    void doSetPosition(int position) override;
    QVariant fieldValue(const QString &field) const override;
    QStringList dataFieldNames() const override { return m_fields; }
    bool hasDataField(const QString &field) const override { return m_columns.contains(field.toUpper()); }

private:
    QStringList m_fields;
    QHash<QString, int> m_columns;  // by upper-case name
    QList<QVariantList> m_rows;
    int m_row = 0;
    bool m_eof = true;
};
