#pragma once

#include "platform/report/ReportPipeline.h"

#include <memory>

class Dataset;
struct Bookmark;

// A pipeline over a dataset of the data layer (a query, an in-memory
// table): the report walks all its rows, or prints only the row it stands
// on (Range::CurrentRecord, which never moves the dataset, so a row being
// edited prints as typed).
//
// Field values keep their natural type; money (NUMERIC and DECIMAL
// columns, also those SQL dialect 1 keeps as doubles) comes as Currency,
// memos as text, blobs (pictures) as bytes, NULL as an invalid QVariant.
//
// While the report runs, the dataset's controls are disabled (grids and
// detail datasets do not follow the walk); afterwards the dataset stands on
// the row it stood on before, and a dataset the run found closed is closed
// again.
class ReportDatasetPipeline : public ReportPipeline {
public:
    explicit ReportDatasetPipeline(Dataset *dataset = nullptr);
    ~ReportDatasetPipeline() override;

    Dataset *dataset() const { return m_dataset; }
    // Only while the pipeline is closed.
    void setDataset(Dataset *dataset);

protected:
    void doOpen() override;
    void doClose() override;
    void doFirst() override;
    void doNext() override;
    bool doEof() const override;
    int doRecordCount() const override;
    int doPosition() const override;
    void doSetPosition(int position) override;
    QVariant fieldValue(const QString &field) const override;
    QStringList dataFieldNames() const override;
    bool hasDataField(const QString &field) const override;

private:
    bool active() const;

    Dataset *m_dataset;
    std::unique_ptr<Bookmark> m_bookmark;  // where the dataset stood when the run began
    bool m_openedDataset = false;
    bool m_controlsDisabled = false;
};
