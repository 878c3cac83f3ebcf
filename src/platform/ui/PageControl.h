#pragma once

#include <QTabWidget>

#include <functional>

class PageControl;

// One page of a page control (`TabSheet1`, caption "&Cadastro"). A disabled
// page can still be shown, its controls greyed (a registration's editing
// pages while nothing is being edited); a hidden page has no tab. OnShow and
// OnHide run when the page becomes, or stops being, the active page; focus
// entering or leaving its controls runs ControlEvents' OnEnter and OnExit.
class TabSheet : public QWidget {
    Q_OBJECT
public:
    TabSheet(PageControl *owner, const QString &caption);

    PageControl *Owner() const { return m_owner; }
    QString Caption() const;
    int PageIndex() const;
    void SetTabVisible(bool visible);
    bool TabVisible() const;

    std::function<void()> OnShow;
    std::function<void()> OnHide;

private:
    PageControl *m_owner;
};

// A page control (`pcClientes`): pages added in order, each a TabSheet the
// window fills. When the user picks a page, OnChanging may refuse it (set
// allow to false) and OnChange runs after it; a page chosen by code
// (SetActivePage) runs only the pages' OnShow and OnHide.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    TabSheet *AddPage(const QString &objectName, const QString &caption);
    // A page placed before the page at `index` (a record window's pages
    // before its "&Procurar").
    TabSheet *InsertPage(int index, const QString &objectName, const QString &caption);
    TabSheet *Page(int index) const;
    int PageCount() const { return count(); }

    TabSheet *ActivePage() const;
    // Shows the page; a page whose tab is hidden gives the first page
    // with a tab.
    void SetActivePage(TabSheet *page);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index);

    // Every tab at least this wide, in pixels.
    void SetTabWidth(int width);

    std::function<void(bool &allow)> OnChanging;
    std::function<void()> OnChange;

private:
    void pageChanged(int index);

    TabSheet *m_shown = nullptr;
    bool m_reverting = false;
    bool m_byCode = false;
};
