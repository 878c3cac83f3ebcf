#pragma once

#include "platform/db/DatasetObserver.h"

#include <QObject>

#include <functional>
#include <vector>

class Dataset;
class DataLink;
class Field;
enum class DatasetState;

// What a data source tells the controls bound to it.
enum class DataEvent {
    ActiveChanged,  // dataset opened, closed, read again or replaced
    RecordChanged,  // another row is current, or the row was put back
    FieldChanged,   // a value of the current row changed
    StateChanged,   // browse, edit, insert
    UpdateRecord,   // write what is typed into the fields: a post is coming
};

// The link between a dataset and the controls of a window (`dtsDB`): the
// window points it at a dataset, and every control bound to it follows
// that dataset. OnDataChange runs when another row becomes current or a
// value of the current row changes; OnStateChange when the dataset enters or
// leaves editing; OnUpdateData before a post.
class DataSource : public QObject, private DatasetObserver {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    void SetDataSet(Dataset *dataset);
    Dataset *DataSet() const { return m_dataset; }
    DatasetState State() const;
    // Editing: the dataset is in edit or insert state.
    bool Editing() const;

    // Typing into a control bound to a browsing dataset puts it in edit.
    bool AutoEdit = true;

    std::function<void()> OnDataChange;
    // While OnDataChange runs for a change of one field's value: that field;
    // null when another row became current or the row was read again.
    const Field *ChangedField() const;
    std::function<void()> OnStateChange;
    std::function<void()> OnUpdateData;

private:
    friend class DataLink;
    void datasetChanged(Dataset &dataset, DatasetChange change, int row) override;
    void datasetDestroyed(Dataset &dataset) override;
    bool showsRows() const override { return true; }
    void broadcast(DataEvent event);
    // FieldChanged to the links that watch `field`.
    void broadcastFieldChange(const Field &field);

    Dataset *m_dataset = nullptr;
    std::vector<DataLink *> m_links;
};

// One control's connection to a data source: it hears the data source's
// events and can put the dataset into edit. Controls own one (usually
// through FieldLink).
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink &) = delete;
    DataLink &operator=(const DataLink &) = delete;

    void SetDataSource(DataSource *source);
    DataSource *GetDataSource() const { return m_source; }
    Dataset *DataSet() const;
    // The dataset is open.
    bool Active() const;
    bool Editing() const;
    // Puts the dataset into edit when the data source allows it; true when
    // the dataset is (now) in edit or insert state.
    bool Edit();

    std::function<void(DataEvent)> OnDataEvent;

protected:
    virtual void dataEvent(DataEvent event);
    // Whether a change of `field`'s value concerns this link (all do, but
    // a control bound to another stored field).
    virtual bool watchesField(const Field &field) const;

private:
    friend class DataSource;
    DataSource *m_source = nullptr;
};
