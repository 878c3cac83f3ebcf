#pragma once

#include "platform/db/DatasetObserver.h"

#include <QAbstractTableModel>
#include <QStringList>

class Field;

// A table model over a dataset for the grids: one column per field (or per
// field named in setColumns), one row per visible row. Display text is the
// field's display form (its display format), EditTextRole its edit form;
// titles are the fields' display labels unless given. Edits go through Edit
// and the field's assignment, so the dataset's events and checks apply.
class DatasetModel : public QAbstractTableModel, private DatasetObserver {
    Q_OBJECT
public:
    // The text an editor of a cell starts with.
    static constexpr int EditTextRole = Qt::UserRole + 1;

    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);
    ~DatasetModel() override;

    Dataset *dataset() const { return m_dataset; }
    // Columns by field name, with optional titles (the field name otherwise).
    void setColumns(const QStringList &fieldNames, const QStringList &titles = {});
    // The dataset field shown in a column.
    Field *fieldAt(int column) const;
    // The dataset's current row as a model row (-1 when none).
    int currentRow() const;
    // Whether the model's view shows the rows on screen all the time (a
    // grid: true) or only on request (a combo's drop-down list, which reads
    // its dataset when it opens).
    void setShowsRows(bool shows) { m_showsRows = shows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // The rows read so far; scrolling to the end reads the next part.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    void currentRowChanged(int row);

private:
    void datasetChanged(Dataset &dataset, DatasetChange change, int row) override;
    void datasetDestroyed(Dataset &dataset) override;
    bool showsRows() const override { return m_showsRows; }
    int fieldIndex(int column) const;
    int datasetRows() const;

    Dataset *m_dataset;
    QStringList m_columns;
    QStringList m_titles;
    int m_rows = 0; // the rows the view knows of
    bool m_showsRows = true;
};
