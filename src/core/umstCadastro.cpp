/*
 * Builds the base record window and keeps its edits guarded. The constructor lays out the
 * navigator row, GroupBox1, the pages and the status bar, and ties each navigator button to a
 * virtual handler that runs before the navigator's own action, so a handler that calls Abort(),
 * directly or through RefuseWhileEditing, stops that action. Editing(), meaning the data source's
 * dataset is in edit or insert, drives most of the rules: moves, new record and delete are refused
 * while it holds, closing is vetoed, and the controls given to SetEditingControls follow it.
 * detailsEditing collects the other datasets of the window, so confirm, cancel and close treat
 * them together with the main record.
 */
#include "core/umstCadastro.h"

#include "core/BaseFormServices.h"
#include "core/BaseFormSupport.h"
#include "platform/base/Exception.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/IncrementalSearch.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowKeys.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TmstCadastro::TmstCadastro(const QString &name, QWidget *parent)
    : Form(parent)
{
    // The refusal text is set first so that a window that never declares a cascade still gets it;
    // SetDeleteDetails replaces only the details and keeps it.
    m_deleteCascade.refusal = DeleteRefusedText();
    // Every later row goes into this layout in order: the navigator row, GroupBox1, the pages and
    // the status bar.
    QVBoxLayout *layout = SetUpBaseForm(*this, name, QStringLiteral("Cadastro"), Qt::WindowMinimizeButtonHint, 6);
    resize(780, 560);
    // The lambda calls the virtual dtsDBDataChange at run time, so a derived window's override is
    // the one that runs.
    dtsDB = NewDataSource(*this, [this] { dtsDBDataChange(); });
    navPrincipal = NewNavigator(this, dtsDB, {
        {DBNavigator::First, btnPrimeiro, [this] { btnPrimeiroClick(); }},
        {DBNavigator::Prior, btnAnterior, [this] { btnAnteriorClick(); }},
        {DBNavigator::Next, btnProximo, [this] { btnProximoClick(); }},
        {DBNavigator::Last, btnUltimo, [this] { btnUltimoClick(); }},
        {DBNavigator::Insert, btnNovo, [this] { btnNovoClick(); }},
        {DBNavigator::Edit, btnModificar, [this] { btnModificarClick(); }},
        {DBNavigator::Post, btnConfirmar, [this] { btnConfirmarClick(); }},
        {DBNavigator::Cancel, btnCancelar, [this] { btnCancelarClick(); }},
        {DBNavigator::Delete, btnApagar, [this] { btnApagarClick(); }},
        {DBNavigator::Refresh, btnAtualizar, [this] { btnAtualizarClick(); }},
    });
    // Its own delete question comes from btnApagarClick.
    navPrincipal->ConfirmDelete = false;
    // A new record is typed at once, unless the window put the focus itself.
    navPrincipal->AfterAction = [this](DBNavigator::Button button, bool focusMoved) {
        // The focus is set only after Insert, and only when the window's own handler left it
        // alone.
        if (button != DBNavigator::Insert || focusMoved)
            return;
        // The search page holds no record fields, so a record started from it switches to the
        // first page.
        if (pcClientes->ActivePage() == TabSheet2)
            pcClientes->SetActivePageIndex(0);
        // Fields in GroupBox1 come first; when it has none that can take the focus, the first
        // field of the active page gets it.
        if (!FocusFirstField(GroupBox1))
            FocusFirstField(pcClientes->ActivePage());
    };
    auto *navRow = new QHBoxLayout;
    navRow->addWidget(navPrincipal);
    navRow->addStretch(1);
    layout->addLayout(navRow);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(GroupBox1);

    pcClientes = new PageControl(this);
    pcClientes->setObjectName(QStringLiteral("pcClientes"));
    pcClientes->SetTabWidth(130);
    pcClientes->tabBar()->setAttribute(Qt::WA_Hover);
    TabSheet1 = pcClientes->AddPage(QStringLiteral("TabSheet1"), QStringLiteral("&Cadastro"));
    TabSheet2 = pcClientes->AddPage(QStringLiteral("TabSheet2"), QStringLiteral("&Procurar"));
    TabSheet2->OnShow = [this] { TabSheet2Show(); };
    auto *searchLayout = new QVBoxLayout(TabSheet2);
    // The search box and the grid share dtsDB, so typing a name moves the current record that the
    // other pages show.
    edtProcurar = new IncrementalSearch(TabSheet2);
    edtProcurar->setObjectName(QStringLiteral("edtProcurar"));
    edtProcurar->SetDataSource(dtsDB);
    edtProcurar->SetSearchField(QStringLiteral("TX_NOME"));
    searchLayout->addWidget(edtProcurar);
    grdProcurar = new DBGrid(TabSheet2);
    grdProcurar->setObjectName(QStringLiteral("grdProcurar"));
    grdProcurar->SetDataSource(dtsDB);
    grdProcurar->SetReadOnly(true);
    grdProcurar->SetRowSelect(true);
    // This is the default column, TX_NOME titled "Nome"; SetSearchColumns replaces it together
    // with the search field.
    grdProcurar->AddColumn(QStringLiteral("TX_NOME"), 98, QStringLiteral("Nome"));
    searchLayout->addWidget(grdProcurar, 1);
    layout->addWidget(pcClientes, 1);

    stbStatus = NewStatusBar(this, {120, 250, 140, 110, 0});
    layout->addWidget(stbStatus);
}

TmstCadastro::~TmstCadastro() = default;

void TmstCadastro::SetEditingControls(const QList<QWidget *> &controls)
{
    // The list is replaced, not extended. QPointer lets a control deleted later be skipped instead
    // of touched.
    m_editingControls.clear();
    for (QWidget *control : controls)
        m_editingControls << control;
    // This replaces any earlier OnStateChange handler, so from then on every start or end of
    // editing re-enables or disables the list.
    dtsDB->OnStateChange = [this] { enableEditingControls(); };
    // The call syncs the controls at once instead of waiting for the next state change.
    enableEditingControls();
}

void TmstCadastro::enableEditingControls()
{
    const bool editing = Editing();
    for (const QPointer<QWidget> &control : m_editingControls)
        if (control)
            control->setEnabled(editing);
}

QString TmstCadastro::PendingChangesText()
{
    return QStringLiteral("Existem alterações pendentes, clique em CONFIRMAR ou CANCELAR.");
}

void TmstCadastro::ShowRecords(Dataset &records)
{
    dtsDB->SetDataSet(&records);
    // Panels 0 and 1 are filled at once instead of waiting for the first change of the data.
    dtsDBDataChange();
}

QString TmstCadastro::DeleteRefusedText()
{
    return QStringLiteral("Este registro está sendo utilizado pelo sistema ou contém dependências e não pode ser "
                          "apagado");
}

bool TmstCadastro::Editing() const
{
    return dtsDB->Editing();
}

void TmstCadastro::RefuseWhileEditing()
{
    if (!Editing())
        return;
    Dialogs().Message(DialogService::Kind::Confirmation, PendingChangesText(), DialogService::Ok);
    // Abort ends the handler silently after the box, which also cancels the navigator action that
    // was about to run.
    Abort();
}

void TmstCadastro::FormShow()
{
    // The container shows only when the window put something in it.
    GroupBox1->setVisible(!GroupBox1->findChildren<QWidget *>().isEmpty());
    // PaginaInicial wins; without one, each show returns to the first page.
    if (PaginaInicial)
        pcClientes->SetActivePage(PaginaInicial);
    else
        pcClientes->SetActivePageIndex(0);
}

void TmstCadastro::FormActivate()
{
    Dialogs().ResetBusy();
    CommitDefaultTransaction();
    // Panel 4 is written only when an identification exists for the caption; otherwise it keeps
    // what it had.
    if (const std::optional<QString> identificacao = QualityIdentification(windowTitle()))
        stbStatus->SetPanelText(4, *identificacao);
}

void TmstCadastro::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    HandleWindowKeys(QApplication::focusWidget(), key, true, false);
}

void TmstCadastro::FormCloseQuery(bool &canClose)
{
    // The close is refused only while editing; otherwise canClose is left as the caller set it.
    if (navPrincipal->GetDataSource() && Editing()) {
        Dialogs().Message(DialogService::Kind::Confirmation, PendingChangesText(), DialogService::Ok);
        canClose = false;
    }
}

std::vector<Dataset *> TmstCadastro::detailsEditing() const
{
    std::vector<Dataset *> details;
    const auto add = [&](Dataset *dataset) {
        // The main dataset is excluded and duplicates are skipped, since a grid and a data source
        // can share a dataset: a grid and a DataSource both on one items table in Edit give a
        // single entry.
        if (dataset && dataset != dtsDB->DataSet()
            && (dataset->State() == DatasetState::Edit || dataset->State() == DatasetState::Insert)
            && std::find(details.begin(), details.end(), dataset) == details.end())
            details.push_back(dataset);
    };
    for (DBGrid *grid : findChildren<DBGrid *>())
        add(grid->DataSet());
    for (DataSource *source : findChildren<DataSource *>())
        add(source->DataSet());
    return details;
}

void TmstCadastro::FormClose()
{
    // Pending detail rows are cancelled before the main record, then the main dataset is
    // unfiltered so the next opener sees every row.
    for (Dataset *detail : detailsEditing())
        detail->Cancel();
    if (Dataset *dataset = dtsDB->DataSet()) {
        dataset->SetFiltered(false);
        if (Editing())
            dataset->Cancel();
    }
    CommitDefaultTransaction();
    Dialogs().ResetBusy();
}

void TmstCadastro::btnPrimeiroClick()
{
    RefuseWhileEditing();
}

void TmstCadastro::btnAnteriorClick()
{
    RefuseWhileEditing();
}

void TmstCadastro::btnProximoClick()
{
    RefuseWhileEditing();
}

void TmstCadastro::btnUltimoClick()
{
    RefuseWhileEditing();
}

void TmstCadastro::btnNovoClick()
{
    RefuseWhileEditing();
}

void TmstCadastro::btnConfirmarClick()
{
    // The control with the focus writes its value before the post.
    QWidget *focus = QApplication::focusWidget();
    // Only a control of this window is left, so that its exit writes the value into the field
    // before the post.
    if (focus && focus->window() == this)
        SelectNextControl(focus);
    // A detail row still pending is posted with the record (a new one nobody
    // typed in is dropped), never left to be written by a later move.
    for (Dataset *detail : detailsEditing())
        detail->PostOrDropUntouched();
}

void TmstCadastro::btnCancelarClick()
{
    // Answering no aborts, so the details keep their changes and the navigator cancels nothing.
    // Answering yes cancels the details here, and the navigator then cancels the record.
    if (!Dialogs().Question(QStringLiteral("Deseja cancelar as modificações?")))
        Abort();
    // What is pending in the details goes with the record's changes.
    for (Dataset *detail : detailsEditing())
        detail->Cancel();
}

DeleteResult TmstCadastro::DeleteRecord()
{
    return DeleteAfterQuestion(dtsDB, m_deleteCascade);
}

void TmstCadastro::btnApagarClick()
{
    // The delete done here is the only one: the closing Abort always stops the navigator's own
    // Delete, whatever DeleteRecord returned.
    RefuseWhileEditing();
    DeleteRecord();
    Abort();
}

void TmstCadastro::btnAtualizarClick()
{
    // The commit runs before the check, so it happens even while a record is being edited and the
    // refresh is then refused.
    CommitDefaultTransaction();
    RefuseWhileEditing();
}

void TmstCadastro::SetSearchColumns(const std::vector<DBGrid::Column> &columns, const QString &searchField)
{
    grdProcurar->SetColumns(columns);
    edtProcurar->SetSearchField(searchField);
}

void TmstCadastro::TabSheet2Show()
{
    // The focus is set only when the search box is visible, so a window that hides it leaves the
    // focus where it is.
    if (edtProcurar->isVisible())
        edtProcurar->setFocus();
}

void TmstCadastro::dtsDBDataChange()
{
    Dataset *dataset = dtsDB->DataSet();
    // Without an open dataset the panels keep their previous text.
    if (!dataset || !dataset->Active())
        return;
    // A value typed or computed changes neither the count nor the last
    // editor (which the stamps alone change).
    if (const Field *campo = dtsDB->ChangedField();
        campo && campo->FieldName().compare(QStringLiteral("ID_USUARIO"), Qt::CaseInsensitive) != 0
        && campo->FieldName().compare(QStringLiteral("DT_ATUALIZACAO"), Qt::CaseInsensitive) != 0)
        return;
    // Panel 0 is rewritten on a record change or a stamp change; an ordinary field edit returns
    // above.
    stbStatus->SetPanelText(0, RecordCountText(*dataset));
    BaseFormServices *services = baseFormServices();
    // Without the services, panel 1 keeps its previous text.
    if (!services)
        return;
    // The last editor is a courtesy: nothing that fails here stops the window.
    try {
        if (std::optional<QString> editor = LastEditorText(*dataset, services->Usuarios(), 12))
            stbStatus->SetPanelText(1, *editor);
    } catch (...) {
    }
}
