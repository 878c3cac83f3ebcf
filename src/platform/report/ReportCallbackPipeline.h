#pragma once

#include "platform/report/ReportPipeline.h"

// A pipeline without a dataset: it answers each field name through a
// callback (the title texts of a report window, the program's version). It
// has one record unless told otherwise, and every record answers alike.
class ReportCallbackPipeline : public ReportPipeline {
public:
    using GetFieldValue = std::function<QVariant(const QString &fieldName)>;

    explicit ReportCallbackPipeline(QStringList fields = {}, GetFieldValue getFieldValue = {});

    // The declared field names (what a layout designer would list).
    void setFields(const QStringList &fields) { m_fields = fields; }
    void setRecordCount(int count);

    // Given the field name exactly as the layout wrote it; an invalid
    // QVariant prints nothing.
    GetFieldValue OnGetFieldValue;

protected:
    void doFirst() override;
    void doNext() override;
    bool doEof() const override { return m_eof; }
    int doRecordCount() const override { return m_count; }
    int doPosition() const override { return m_position; }
    void doSetPosition(int position) override;
    QVariant fieldValue(const QString &field) const override;
    QStringList dataFieldNames() const override { return m_fields; }
    bool hasDataField(const QString &field) const override;

private:
    QStringList m_fields;
    int m_count = 1;
    int m_position = 0;
    bool m_eof = false;
};
