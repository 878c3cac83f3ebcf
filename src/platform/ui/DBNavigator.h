#pragma once

#include "platform/ui/DataSource.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>

class QHBoxLayout;
class QPushButton;

// The record navigator (`navPrincipal`): text buttons added in the order
// the window wants, each named as the window names it (`btnNovo`,
// "Adicionar"). A click runs the button's handler first (`btnNovoClick`),
// then the button's action on the data source's dataset; a handler that
// calls Abort() cancels the action silently, and any other failure is
// reported and cancels it too.
//
// Actions: First, Prior, Next, Last move; Insert appends a row; Edit; Post
// (a new row nobody typed in is dropped, not stored); Cancel; Delete asks
// DeleteQuestion first when ConfirmDelete is on; Refresh reads the rows
// again. Buttons are enabled as the dataset allows: moves away from the row
// the dataset stands on, Edit while browsing a row, Post and Cancel while
// editing, Delete when there is a row.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Edit, Post, Cancel, Delete, Refresh };

    explicit DBNavigator(QWidget *parent = nullptr);
    ~DBNavigator() override;

    QPushButton *AddButton(Button button, const QString &objectName, const QString &caption);
    QPushButton *GetButton(Button button) const;

    void SetDataSource(DataSource *source);
    DataSource *GetDataSource() const { return m_link.GetDataSource(); }

    // The window's handler of a button, run before the button's action.
    void SetHandler(Button button, std::function<void()> handler);

    // Clicks a button: handler, then action (as the user's click does).
    void Click(Button button);
    // Runs a button's action alone.
    void DoAction(Button button);

    // Runs after a clicked button's action was done (not when it was
    // aborted or failed), told whether the focus moved meanwhile (the
    // window's handler or the dataset's events put it somewhere). A row
    // added where nothing put the focus is typed at once: the first editable
    // cell of the window's grid over the dataset takes the focus.
    std::function<void(Button button, bool focusMoved)> AfterAction;

    bool ConfirmDelete = true;
    QString DeleteQuestion = QStringLiteral("Deseja apagar esse registro?");

    // Enables the buttons as the dataset's state and position allow.
    void UpdateButtons();

private:
    void focusNewRow();

    struct Entry {
        QPushButton *button = nullptr;
        std::function<void()> handler;
    };

    std::map<Button, Entry> m_buttons;
    DataLink m_link;
    QHBoxLayout *m_layout;
};
