#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The cursor a report walks: a small interface over a dataset, an in-memory
// table or a callback. The engine never sees SQL; an adapter over the
// database datasets implements the protected hooks (open, first, next, eof,
// record count, position, field value).
//
// Field values are QVariants of their natural type: money as Currency, dates
// as QDate, QDateTime or TDateTime, images as QByteArray or QImage; an
// invalid QVariant is NULL and prints as nothing.
//
// Cursor rules are those of a dataset: after the last record `next` sets eof
// and stays on that record; an empty pipeline is at eof after `first`.
class ReportPipeline {
public:
    enum class Range {
        AllRecords,     // the report walks every record from the first
        CurrentRecord,  // the report prints only the record the cursor is on, without moving it
    };

    virtual ~ReportPipeline();

    void open();
    void close();
    bool isOpen() const { return m_open; }

    void first();
    void next();
    bool eof() const { return doEof(); }
    int recordCount() const { return doRecordCount(); }
    // 0-based position of the current record; moving there again re-reads it.
    int position() const { return doPosition(); }
    void setPosition(int position);

    Range range() const { return m_range; }
    void setRange(Range range) { m_range = range; }

    // A field of the current record: a calculated field (computed once per
    // record by OnCalcFields) or a field of the data. Names are matched
    // without regard to case.
    QVariant value(const QString &field) const;
    bool hasField(const QString &field) const;
    QStringList fieldNames() const;

    // Calculated fields: declared by name, filled per record by OnCalcFields,
    // which reads the record through `value` and sets each with
    // `setCalculatedValue`. The engine calls `calculate` for every record it
    // prints; reading a calculated field before that calculates too.
    void addCalculatedField(const QString &name);
    void setCalculatedValue(const QString &name, const QVariant &value);
    void calculate() const;
    std::function<void(ReportPipeline &pipeline)> OnCalcFields;

protected:
    virtual void doOpen() {}
    virtual void doClose() {}
    virtual void doFirst() = 0;
    virtual void doNext() = 0;
    virtual bool doEof() const = 0;
    virtual int doRecordCount() const = 0;
    virtual int doPosition() const = 0;
    virtual void doSetPosition(int position) = 0;
    virtual QVariant fieldValue(const QString &field) const = 0;
    virtual QStringList dataFieldNames() const = 0;
    virtual bool hasDataField(const QString &field) const;

private:
    void recordMoved() { m_calculated = false; }

    bool m_open = false;
    Range m_range = Range::AllRecords;
    QStringList m_calculatedNames;
    mutable QHash<QString, QVariant> m_calculatedValues;  // by upper-case name
    mutable bool m_calculated = false;
    mutable bool m_calculating = false;
};
