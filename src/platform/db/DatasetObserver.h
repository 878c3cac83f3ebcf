#pragma once

class Dataset;

// What changed in a dataset, for the grids' model and for detail datasets.
// UpdateRecord comes before a post (and before CheckBrowseMode decides
// between post and cancel): controls bound to the row write what is typed
// in them but not yet in the fields.
// RowsFetched: rows read from the database were added at the end of the
// visible rows, from `row` on.
enum class DatasetChange { Reset, RowChanged, RowInserted, RowRemoved, Scrolled, StateChanged, UpdateRecord, RowsFetched };

class DatasetObserver {
public:
    virtual ~DatasetObserver() = default;
    // `row` is a position in the visible rows (0-based) or -1.
    virtual void datasetChanged(Dataset &dataset, DatasetChange change, int row) = 0;
    // The dataset is being destroyed: forget it.
    virtual void datasetDestroyed(Dataset &dataset) = 0;
    // Whether this observer shows the dataset's rows to the user (a
    // window's data source, a grid): a shown dataset is read again when its
    // window is activated; the others when they are next read.
    virtual bool showsRows() const { return false; }
};
