#pragma once

#include <QString>
#include <QVariant>

class ReportItemDataSum;
class ReportPipeline;
class TDateTime;
struct FormatSettings;

// What an item can read while it is printed: the pipelines, its sum, the
// page it prints on and the time the report started.
class ReportItemContext {
public:
    virtual ~ReportItemContext() = default;

    // The pipeline of that name; an empty name is the pipeline of the
    // section being printed. Null when the report has no such pipeline.
    virtual ReportPipeline *pipeline(const QString &name) const = 0;
    // A field of a pipeline's current record (NULL when there is none).
    virtual QVariant fieldValue(const QString &pipelineName, const QString &field) const;

    virtual QVariant sumValue(const ReportItemDataSum &item) const = 0;
    virtual int pageNumber() const = 0;
    virtual TDateTime printDateTime() const = 0;
    // "," decimals and "." thousands, whatever the machine's locale.
    virtual const FormatSettings &formatSettings() const = 0;
    // A problem that does not stop the report, for its warning list.
    virtual void warn(const QString &message) const = 0;
};
