/*
 * Observes one Dataset and fans its changes out as DataEvents to every registered DataLink,
 * alongside the source's own three callbacks. Links add and remove themselves in m_links through
 * SetDataSource and their destructor, and the source nulls each link's back-pointer when it dies.
 * Each broadcast walks a copy and rechecks membership, so a link removed by an earlier link's
 * handler is skipped, and one added during the round is not called.
 */
#include "platform/ui/DataSource.h"

#include "platform/db/Dataset.h"

#include <algorithm>

DataSource::DataSource(QObject *parent)
    : QObject(parent)
{
}

DataSource::~DataSource()
{
    if (m_dataset)
        m_dataset->removeObserver(this);
    // Back-pointers are cleared so the links' own destructors later leave this vanished list
    // alone.
    auto links = m_links;
    for (DataLink *link : links)
        link->m_source = nullptr;
}

void DataSource::SetDataSet(Dataset *dataset)
{
    // Setting the same dataset again raises no events.
    if (dataset == m_dataset)
        return;
    if (m_dataset)
        m_dataset->removeObserver(this);
    m_dataset = dataset;
    if (m_dataset)
        m_dataset->addObserver(this);
    // Links hear ActiveChanged first, then OnStateChange and OnDataChange run.
    broadcast(DataEvent::ActiveChanged);
    if (OnStateChange)
        OnStateChange();
    if (OnDataChange)
        OnDataChange();
}

DatasetState DataSource::State() const
{
    return m_dataset ? m_dataset->State() : DatasetState::Inactive;
}

bool DataSource::Editing() const
{
    DatasetState state = State();
    return state == DatasetState::Edit || state == DatasetState::Insert;
}

void DataSource::broadcast(DataEvent event)
{
    auto links = m_links;
    for (DataLink *link : links)
        if (std::find(m_links.begin(), m_links.end(), link) != m_links.end())
            link->dataEvent(event);
}

const Field *DataSource::ChangedField() const
{
    return m_dataset ? m_dataset->ChangedField() : nullptr;
}

void DataSource::broadcastFieldChange(const Field &field)
{
    auto links = m_links;
    for (DataLink *link : links)
        if (std::find(m_links.begin(), m_links.end(), link) != m_links.end() && link->watchesField(field))
            link->dataEvent(DataEvent::FieldChanged);
}

void DataSource::datasetChanged(Dataset &, DatasetChange change, int)
{
    switch (change) {
    case DatasetChange::Reset:
        broadcast(DataEvent::ActiveChanged);
        break;
    case DatasetChange::Scrolled:
    case DatasetChange::RowInserted:
    case DatasetChange::RowRemoved:
        broadcast(DataEvent::RecordChanged);
        break;
    case DatasetChange::RowChanged:
        // When the dataset names the changed field, only links watching that field hear it;
        // otherwise every link does.
        if (const Field *field = m_dataset ? m_dataset->ChangedField() : nullptr)
            broadcastFieldChange(*field);
        else
            broadcast(DataEvent::FieldChanged);
        break;
    case DatasetChange::StateChanged:
        broadcast(DataEvent::StateChanged);
        if (OnStateChange)
            OnStateChange();
        // State and update events return here, so OnDataChange does not run for them.
        return;
    case DatasetChange::UpdateRecord:
        broadcast(DataEvent::UpdateRecord);
        if (OnUpdateData)
            OnUpdateData();
        return;
    case DatasetChange::RowsFetched:
        return; // more of the same result: the current row is unchanged
    }
    if (OnDataChange)
        OnDataChange();
}

void DataSource::datasetDestroyed(Dataset &)
{
    m_dataset = nullptr;
    // The dataset is gone, so no removeObserver call is made. OnStateChange and OnDataChange do
    // not run here.
    broadcast(DataEvent::ActiveChanged);
}

DataLink::~DataLink()
{
    if (m_source)
        m_source->m_links.erase(std::remove(m_source->m_links.begin(), m_source->m_links.end(), this),
                                m_source->m_links.end());
}

void DataLink::SetDataSource(DataSource *source)
{
    if (source == m_source)
        return;
    if (m_source)
        m_source->m_links.erase(std::remove(m_source->m_links.begin(), m_source->m_links.end(), this),
                                m_source->m_links.end());
    m_source = source;
    if (m_source)
        m_source->m_links.push_back(this);
    // The link always hears ActiveChanged, also when detaching to null.
    dataEvent(DataEvent::ActiveChanged);
}

Dataset *DataLink::DataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

bool DataLink::Active() const
{
    Dataset *dataset = DataSet();
    return dataset && dataset->Active();
}

bool DataLink::Editing() const
{
    return m_source && m_source->Editing();
}

bool DataLink::Edit()
{
    if (Editing())
        return true;
    // Without an open dataset, or with AutoEdit off, nothing is tried.
    if (!Active() || !m_source->AutoEdit)
        return false;
    DataSet()->Edit();
    // The state after the call is returned rather than assuming Edit took effect.
    return Editing();
}

bool DataLink::watchesField(const Field &) const
{
    // The base link watches every field.
    return true;
}

void DataLink::dataEvent(DataEvent event)
{
    if (OnDataEvent)
        OnDataEvent(event);
}
