/*
 * Gives QTabWidget Delphi-like pages. TabSheet reads its caption and tab visibility through its
 * index in the owner, and PageControl turns currentChanged into OnChanging, the pages' OnHide and
 * OnShow, and OnChange. m_shown is the page last accepted, and m_byCode marks a change made by
 * SetActivePage. m_reverting stops the undoing of a refused change from running the handlers
 * again.
 */
#include "platform/ui/PageControl.h"

#include "platform/ui/EventErrors.h"

#include <QTabBar>

TabSheet::TabSheet(PageControl *owner, const QString &caption)
    : QWidget(owner), m_owner(owner)
{
    setWindowTitle(caption);
}

QString TabSheet::Caption() const
{
    int index = PageIndex();
    // Before the page has a tab its index is -1, so the caption comes from the window title set in
    // the constructor.
    return index >= 0 ? m_owner->tabText(index) : windowTitle();
}

int TabSheet::PageIndex() const
{
    return m_owner->indexOf(const_cast<TabSheet *>(this));
}

void TabSheet::SetTabVisible(bool visible)
{
    m_owner->setTabVisible(PageIndex(), visible);
}

bool TabSheet::TabVisible() const
{
    return m_owner->isTabVisible(PageIndex());
}

PageControl::PageControl(QWidget *parent)
    : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, &PageControl::pageChanged);
}

TabSheet *PageControl::AddPage(const QString &objectName, const QString &caption)
{
    auto *page = new TabSheet(this, caption);
    page->setObjectName(objectName);
    addTab(page, caption);
    // The first page counts as shown, so a later pick of another page runs its OnHide.
    if (!m_shown)
        m_shown = page;
    return page;
}

TabSheet *PageControl::InsertPage(int index, const QString &objectName, const QString &caption)
{
    auto *page = new TabSheet(this, caption);
    page->setObjectName(objectName);
    insertTab(index, page, caption);
    if (!m_shown)
        m_shown = page;
    return page;
}

TabSheet *PageControl::Page(int index) const
{
    return qobject_cast<TabSheet *>(widget(index));
}

TabSheet *PageControl::ActivePage() const
{
    return qobject_cast<TabSheet *>(currentWidget());
}

void PageControl::SetActivePage(TabSheet *page)
{
    // A page without a tab is never shown: the first page with one comes
    // instead (the tabs would show none chosen over a blank page).
    if (page && !page->TabVisible())
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i)) {
                page = Page(i);
                break;
            }
    // The flag brackets setCurrentWidget because currentChanged is delivered during that call,
    // while pageChanged can still see the flag.
    m_byCode = true;
    setCurrentWidget(page);
    m_byCode = false;
}

void PageControl::SetActivePageIndex(int index)
{
    SetActivePage(Page(index));
}

void PageControl::SetTabWidth(int width)
{
    tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(width));
}

void PageControl::pageChanged(int index)
{
    if (m_reverting)
        return;
    TabSheet *previous = m_shown;
    TabSheet *now = Page(index);
    // Choosing the page already shown runs no handler.
    if (previous == now)
        return;
    bool allow = true;
    if (OnChanging && !m_byCode)
        RunEvent([&] { OnChanging(allow); });
    // With no previous page there is nothing to return to, so the refusal has no effect.
    if (!allow && previous) {
        m_reverting = true;
        // setCurrentWidget emits currentChanged again; m_reverting makes pageChanged ignore it,
        // and m_shown stays the previous page.
        setCurrentWidget(previous);
        m_reverting = false;
        return;
    }
    // Set before OnHide and OnShow run, so their handlers already see the new page as the shown
    // one.
    m_shown = now;
    if (previous)
        RunEvent(previous->OnHide);
    if (now)
        RunEvent(now->OnShow);
    // A page chosen by code skips OnChange, as it skipped OnChanging.
    if (!m_byCode)
        RunEvent(OnChange);
}
