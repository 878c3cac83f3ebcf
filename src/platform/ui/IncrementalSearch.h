#pragma once

#include <QLineEdit>
#include <QString>

class Dataset;
class DataSource;

// Moves the dataset to the first row whose field begins with the text,
// without regard to case; false (and no move) when none does.
bool IncrementalLocate(Dataset &dataset, const QString &field, const QString &text);

// The search box of a list (`edtProcurar`): each change of the typed text
// moves the data source's dataset to the first row whose search field begins
// with it, and the box completes the text with the value found, the part
// not typed selected (erasing does not complete again).
class IncrementalSearch : public QLineEdit {
    Q_OBJECT
public:
    explicit IncrementalSearch(QWidget *parent = nullptr);

    void SetDataSource(DataSource *source) { m_source = source; }
    void SetSearchField(const QString &field) { m_field = field; }
    const QString &SearchField() const { return m_field; }

private:
    void search(const QString &typed);

    DataSource *m_source = nullptr;
    QString m_field;
    QString m_shown;
};
