/*
 * Builds the base list window: a navigator over the data source dtsDB, a grid inside a group box,
 * and a status bar. Each navigator button is wired to the window's own click handler. Deleting
 * asks first and then ends the click, while refreshing and each activation commit the default
 * transaction. Closing is refused while dtsDB is being edited. On show, the window widens just
 * enough to show every grid column without leaving the screen.
 */
#include "core/umstLista.h"

#include "core/BaseFormServices.h"
#include "core/BaseFormSupport.h"
#include "platform/base/Exception.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowKeys.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TmstLista::TmstLista(const QString &name, QWidget *parent)
    : Form(parent)
{
    // DeleteRecord passes m_deleteCascade to DeleteAfterQuestion, so this text is the message
    // shown when a record in use cannot be deleted.
    m_deleteCascade.refusal = DeleteRefusedText();
    QVBoxLayout *layout = SetUpBaseForm(*this, name, QStringLiteral("Lista"),
                                        Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint, 6);
    resize(640, 440);
    // Every data change of dtsDB runs dtsDBDataChange, which refreshes the record count and editor
    // panels.
    dtsDB = NewDataSource(*this, [this] { dtsDBDataChange(); });
    navPrincipal = NewNavigator(this, dtsDB, {
        {DBNavigator::First, btnPrimeiro, [this] { btnPrimeiroClick(); }},
        {DBNavigator::Last, btnUltimo, [this] { btnUltimoClick(); }},
        {DBNavigator::Insert, btnNovo, [this] { btnNovoClick(); }},
        {DBNavigator::Edit, btnModificar, [this] { btnModificarClick(); }},
        {DBNavigator::Post, btnConfirmar, [this] { btnConfirmarClick(); }},
        {DBNavigator::Cancel, btnCancelar, [this] { btnCancelarClick(); }},
        {DBNavigator::Delete, btnApagar, [this] { btnApagarClick(); }},
        {DBNavigator::Refresh, btnAtualizar, [this] { btnAtualizarClick(); }},
    });
    auto *navRow = new QHBoxLayout;
    navRow->addWidget(navPrincipal);
    navRow->addStretch(1);
    layout->addLayout(navRow);

    grpLista = new QGroupBox(this);
    grpLista->setObjectName(QStringLiteral("grpLista"));
    auto *groupLayout = new QVBoxLayout(grpLista);
    grdLista = new DBGrid(grpLista);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    grdLista->SetDataSource(dtsDB);
    groupLayout->addWidget(grdLista);
    layout->addWidget(grpLista, 1);

    stbStatus = NewStatusBar(this, {150, 150, 0});
    // Panel 2 keeps this placeholder until a record gives its last editor.
    stbStatus->SetPanelText(2, QStringLiteral("USUARIO - DATA HORA"));
    layout->addWidget(stbStatus);
}

TmstLista::~TmstLista() = default;

QString TmstLista::PendingChangesText()
{
    return QStringLiteral("Existem alterações pendendes, clique em CONFIRMAR ou CANCELAR");
}

QString TmstLista::DeleteRefusedText()
{
    return QStringLiteral("Este registro está sendo utilizado pelo sistema e não pode ser apagado");
}

bool TmstLista::editing() const
{
    return dtsDB->Editing();
}

void TmstLista::FormShow()
{
    // The layouts from the window down to the grid, so that its width is
    // the one it shows with.
    QList<QWidget *> cadeia;
    // Climbs from the grid's parent and stops at the window itself. Prepending puts the window
    // first, so each layout is activated before the ones inside it and the grid ends up with its
    // real width.
    for (QWidget *w = grdLista->parentWidget(); w; w = w == this ? nullptr : w->parentWidget())
        cadeia.prepend(w);
    for (QWidget *w : cadeia)
        if (w->layout())
            w->layout()->activate();
    // Example: a header 600 wide, a scroll bar 17 wide and a frame of 1 need 619; a grid 580 wide
    // then leaves falta at 39, and the window grows by 39.
    const int colunas = grdLista->horizontalHeader()->length() + grdLista->verticalScrollBar()->sizeHint().width()
                      + 2 * grdLista->frameWidth();
    const int falta = colunas - grdLista->width();
    if (falta <= 0)
        return;
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    int largura = width() + falta;
    if (area.isValid())
        largura = std::min(largura, area.width());
    // Still centred where it was placed, inside the screen.
    int esquerda = x() - (largura - width()) / 2;
    if (area.isValid())
        esquerda = std::clamp(esquerda, area.left(), area.right() + 1 - largura);
    setGeometry(esquerda, y(), largura, height());
}

void TmstLista::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    // Insert adds a row wherever the focus is (a grid adds its own rows).
    if (key != Qt::Key_Insert || modifiers != Qt::NoModifier)
        return;
    // A focused control that keeps Enter for itself also gets Insert untouched.
    if (QWidget *focus = QApplication::focusWidget(); focus && KeepsEnter(focus))
        return;
    if (!btnNovo->isVisible() || !btnNovo->isEnabled())
        return;
    // Zeroing the key consumes it, so nothing else handles the same Insert.
    key = 0;
    navPrincipal->Click(DBNavigator::Insert);
}

void TmstLista::FormActivate()
{
    Dialogs().ResetBusy();
    CommitDefaultTransaction();
}

void TmstLista::FormCloseQuery(bool &canClose)
{
    if (editing()) {
        Dialogs().ShowMessage(PendingChangesText());
        canClose = false;
    }
}

void TmstLista::FormClose()
{
    if (editing())
        CommitDefaultTransaction();
}

DeleteResult TmstLista::DeleteRecord()
{
    return DeleteAfterQuestion(dtsDB, m_deleteCascade);
}

void TmstLista::btnApagarClick()
{
    // DeleteRecord's result is not used; Abort ends the handler silently in every case.
    DeleteRecord();
    Abort();
}

void TmstLista::btnAtualizarClick()
{
    CommitDefaultTransaction();
}

void TmstLista::dtsDBDataChange()
{
    Dataset *dataset = dtsDB->DataSet();
    // With no dataset, or an inactive one, both panels keep their current text.
    if (!dataset || !dataset->Active())
        return;
    if (BaseFormServices *services = baseFormServices())
        if (std::optional<QString> editor = LastEditorText(*dataset, services->Usuarios()))
            stbStatus->SetPanelText(2, *editor);
    stbStatus->SetPanelText(0, RecordCountText(*dataset));
}
