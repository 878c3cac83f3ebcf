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

TmstCadastro::TmstCadastro(const QString &name, QWidget *parent)
    : Form(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Cadastro"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    SetFreeOnClose(true);
    resize(780, 560);

    dtsDB = new DataSource(this);
    dtsDB->setObjectName(QStringLiteral("dtsDB"));
    dtsDB->OnDataChange = [this] { dtsDBDataChange(); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);

    navPrincipal = new DBNavigator(this);
    navPrincipal->setObjectName(QStringLiteral("navPrincipal"));
    navPrincipal->SetDataSource(dtsDB);
    navPrincipal->ConfirmDelete = false;
    struct ButtonSpec {
        DBNavigator::Button kind;
        QPushButton *TmstCadastro::*member;
        const char16_t *name;
        const char16_t *caption;
        void (TmstCadastro::*handler)();
    };
    const ButtonSpec buttons[] = {
        {DBNavigator::First, &TmstCadastro::btnPrimeiro, u"btnPrimeiro", u"Primeiro", &TmstCadastro::btnPrimeiroClick},
        {DBNavigator::Prior, &TmstCadastro::btnAnterior, u"btnAnterior", u"Anterior", &TmstCadastro::btnAnteriorClick},
        {DBNavigator::Next, &TmstCadastro::btnProximo, u"btnProximo", u"Próximo", &TmstCadastro::btnProximoClick},
        {DBNavigator::Last, &TmstCadastro::btnUltimo, u"btnUltimo", u"Último", &TmstCadastro::btnUltimoClick},
        {DBNavigator::Insert, &TmstCadastro::btnNovo, u"btnNovo", u"Adicionar", &TmstCadastro::btnNovoClick},
        {DBNavigator::Edit, &TmstCadastro::btnModificar, u"btnModificar", u"Modificar", &TmstCadastro::btnModificarClick},
        {DBNavigator::Post, &TmstCadastro::btnConfirmar, u"btnConfirmar", u"Confirmar", &TmstCadastro::btnConfirmarClick},
        {DBNavigator::Cancel, &TmstCadastro::btnCancelar, u"btnCancelar", u"Cancelar", &TmstCadastro::btnCancelarClick},
        {DBNavigator::Delete, &TmstCadastro::btnApagar, u"btnApagar", u"Apagar", &TmstCadastro::btnApagarClick},
        {DBNavigator::Refresh, &TmstCadastro::btnAtualizar, u"btnAtualizar", u"Atualizar", &TmstCadastro::btnAtualizarClick},
    };
    for (const ButtonSpec &spec : buttons) {
        this->*spec.member = navPrincipal->AddButton(spec.kind, QString::fromUtf16(spec.name),
                                                     QString::fromUtf16(spec.caption));
        navPrincipal->SetHandler(spec.kind, [this, handler = spec.handler] { (this->*handler)(); });
    }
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
    grdProcurar->AddColumn(QStringLiteral("TX_NOME"), 98, QStringLiteral("Nome"));
    searchLayout->addWidget(grdProcurar, 1);
    layout->addWidget(pcClientes, 1);

    stbStatus = new StatusBar(this);
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    stbStatus->SetPanelCount(5);
    stbStatus->SetPanelWidth(0, 120);
    stbStatus->SetPanelWidth(1, 250);
    stbStatus->SetPanelWidth(2, 140);
    stbStatus->SetPanelWidth(3, 110);
    layout->addWidget(stbStatus);

    if (BaseFormServices *services = baseFormServices())
        services->SetFormulario(name);
}

TmstCadastro::~TmstCadastro() = default;

QString TmstCadastro::PendingChangesText()
{
    return QStringLiteral("Existem alterações pendentes, clique em CONFIRMAR ou CANCELAR.");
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
    Abort();
}

void TmstCadastro::FormShow()
{
    // The container shows only when the window put something in it.
    GroupBox1->setVisible(!GroupBox1->findChildren<QWidget *>().isEmpty());
    pcClientes->SetActivePageIndex(0);
}

void TmstCadastro::FormActivate()
{
    Dialogs().ResetBusy();
    CommitDefaultTransaction();
    BaseFormServices *services = baseFormServices();
    if (!services)
        return;
    Dataset &identificacoes = services->IdentificacaoISO();
    identificacoes.Open();
    if (identificacoes.Locate(QStringLiteral("TX_FORMULARIO"), windowTitle()))
        stbStatus->SetPanelText(4, identificacoes.FieldByName(QStringLiteral("TX_IDENTIFICACAO")).AsString());
    identificacoes.Close();
}

void TmstCadastro::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    HandleWindowKeys(QApplication::focusWidget(), key, true, false);
}

void TmstCadastro::FormCloseQuery(bool &canClose)
{
    if (navPrincipal->GetDataSource() && Editing()) {
        Dialogs().Message(DialogService::Kind::Confirmation, PendingChangesText(), DialogService::Ok);
        canClose = false;
    }
}

void TmstCadastro::FormClose()
{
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
    if (focus && focus->window() == this)
        SelectNextControl(focus);
}

void TmstCadastro::btnCancelarClick()
{
    if (!Dialogs().Question(QStringLiteral("Deseja cancelar as modificações?")))
        Abort();
}

void TmstCadastro::btnApagarClick()
{
    RefuseWhileEditing();
    if (Dataset *dataset = dtsDB->DataSet(); dataset && dataset->Active() && !dataset->IsEmpty())
        DeleteAfterQuestion(*dataset, DeleteRefusedText());
    Abort();
}

void TmstCadastro::btnAtualizarClick()
{
    CommitDefaultTransaction();
    RefuseWhileEditing();
}

void TmstCadastro::TabSheet2Show()
{
    if (edtProcurar->isVisible())
        edtProcurar->setFocus();
}

void TmstCadastro::dtsDBDataChange()
{
    Dataset *dataset = dtsDB->DataSet();
    if (!dataset || !dataset->Active())
        return;
    stbStatus->SetPanelText(0, RecordCountText(*dataset));
    BaseFormServices *services = baseFormServices();
    if (!services)
        return;
    // The last editor is a courtesy: nothing that fails here stops the window.
    try {
        if (std::optional<QString> editor = LastEditorText(*dataset, services->Usuarios(), 12))
            stbStatus->SetPanelText(1, *editor);
    } catch (...) {
    }
}
