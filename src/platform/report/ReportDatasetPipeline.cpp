/*
 * Adapts a data-layer Dataset to the pipeline interface. doOpen saves a bookmark, opens the
 * dataset if needed and disables its controls. Navigation calls act on the dataset itself. doClose
 * undoes those steps: it closes a dataset it opened, or else returns to the bookmark. Every read
 * checks active(), so a missing or closed dataset reads as an empty pipeline.
 */
#include "platform/report/ReportDatasetPipeline.h"

#include "platform/base/Exception.h"
#include "platform/db/Dataset.h"

#include <algorithm>
#include <utility>

ReportDatasetPipeline::ReportDatasetPipeline(Dataset *dataset) : m_dataset(dataset)
{
}

ReportDatasetPipeline::~ReportDatasetPipeline()
{
    close();
}

void ReportDatasetPipeline::setDataset(Dataset *dataset)
{
    // Swapping datasets mid-run would leave doClose restoring one dataset's bookmark and controls
    // on another.
    if (isOpen())
        throw Exception(QStringLiteral("Os dados de um relatório não mudam enquanto ele é impresso."));
    m_dataset = dataset;
}

bool ReportDatasetPipeline::active() const
{
    return m_dataset && m_dataset->Active();
}

void ReportDatasetPipeline::doOpen()
{
    if (!m_dataset)
        return;
    if (!m_dataset->Active()) {
        m_dataset->Open();
        m_openedDataset = true;
    }
    m_bookmark = std::make_unique<Bookmark>(m_dataset->GetBookmark());
    m_dataset->DisableControls();
    m_controlsDisabled = true;
}

void ReportDatasetPipeline::doClose()
{
    if (!m_dataset)
        return;
    // The run state is moved out first, so a second close finds nothing to undo.
    const std::unique_ptr<Bookmark> bookmark = std::move(m_bookmark);
    const bool opened = std::exchange(m_openedDataset, false);
    const bool disabled = std::exchange(m_controlsDisabled, false);
    // Controls come back even when the dataset cannot go back to its row.
    struct Enable {
        Dataset *dataset;
        bool disabled;
        ~Enable()
        {
            if (disabled)
                dataset->EnableControls();
        }
    } enable{m_dataset, disabled};
    // A dataset the run opened is just closed. Otherwise it goes back to its row only if it moved,
    // compared by rowId.
    if (opened)
        m_dataset->Close();
    else if (bookmark && m_dataset->Active() && m_dataset->GetBookmark().rowId != bookmark->rowId)
        m_dataset->GotoBookmark(*bookmark);
}

void ReportDatasetPipeline::doFirst()
{
    if (active())
        m_dataset->First();
}

void ReportDatasetPipeline::doNext()
{
    if (active())
        m_dataset->Next();
}

bool ReportDatasetPipeline::doEof() const
{
    return !active() || m_dataset->IsEmpty() || m_dataset->Eof();
}

int ReportDatasetPipeline::doRecordCount() const
{
    return active() ? m_dataset->RecordCount() : 0;
}

int ReportDatasetPipeline::doPosition() const
{
    // RecNo counts from 1 and positions from 0: RecNo 3 gives position 2, and a RecNo of 0 or less
    // gives 0.
    return active() ? std::max(m_dataset->RecNo() - 1, 0) : 0;
}

// Position 0 goes to RecNo 1, and a position past the end lands on the last row.
void ReportDatasetPipeline::doSetPosition(int position)
{
    // Staying on the row leaves a row being edited as it is.
    if (active() && !m_dataset->IsEmpty() && m_dataset->RecNo() != position + 1)
        m_dataset->SetRecNo(std::clamp(position + 1, 1, m_dataset->RecordCount()));
}

QVariant ReportDatasetPipeline::fieldValue(const QString &field) const
{
    if (!active() || m_dataset->IsEmpty())
        return {};
    const Field *found = m_dataset->FindField(field);
    if (!found || found->IsNull())
        return {};
    switch (found->DataType()) {
    case FieldType::Numeric:
        return QVariant::fromValue(found->AsCurrency());
    case FieldType::Float:
        // A float column with a scale holds money kept as a double, so it too comes as Currency;
        // scale 0 stays a plain double.
        if (found->Scale() > 0)
            return QVariant::fromValue(found->AsCurrency());
        return found->AsFloat();
    case FieldType::Memo:
        return found->AsString();
    default:
        return found->Value();
    }
}

QStringList ReportDatasetPipeline::dataFieldNames() const
{
    QStringList names;
    if (m_dataset) {
        for (const Field *field : m_dataset->Fields())
            names.append(field->FieldName());
    }
    return names;
}

bool ReportDatasetPipeline::hasDataField(const QString &field) const
{
    return m_dataset && m_dataset->FindField(field);
}
