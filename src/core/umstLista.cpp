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

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TmstLista::TmstLista(const QString &name, QWidget *parent)
    : Form(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Lista"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
    SetFreeOnClose(true);
    resize(640, 440);

    dtsDB = new DataSource(this);
    dtsDB->setObjectName(QStringLiteral("dtsDB"));
    dtsDB->OnDataChange = [this] { dtsDBDataChange(); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    navPrincipal = new DBNavigator(this);
    navPrincipal->setObjectName(QStringLiteral("navPrincipal"));
    navPrincipal->SetDataSource(dtsDB);
    btnPrimeiro = navPrincipal->AddButton(DBNavigator::First, QStringLiteral("btnPrimeiro"), QStringLiteral("Primeiro"));
    btnUltimo = navPrincipal->AddButton(DBNavigator::Last, QStringLiteral("btnUltimo"), QStringLiteral("Último"));
    btnNovo = navPrincipal->AddButton(DBNavigator::Insert, QStringLiteral("btnNovo"), QStringLiteral("Adicionar"));
    btnModificar = navPrincipal->AddButton(DBNavigator::Edit, QStringLiteral("btnModificar"), QStringLiteral("Modificar"));
    btnConfirmar = navPrincipal->AddButton(DBNavigator::Post, QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"));
    btnCancelar = navPrincipal->AddButton(DBNavigator::Cancel, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnApagar = navPrincipal->AddButton(DBNavigator::Delete, QStringLiteral("btnApagar"), QStringLiteral("Apagar"));
    btnAtualizar = navPrincipal->AddButton(DBNavigator::Refresh, QStringLiteral("btnAtualizar"), QStringLiteral("Atualizar"));
    navPrincipal->SetHandler(DBNavigator::First, [this] { btnPrimeiroClick(); });
    navPrincipal->SetHandler(DBNavigator::Last, [this] { btnUltimoClick(); });
    navPrincipal->SetHandler(DBNavigator::Insert, [this] { btnNovoClick(); });
    navPrincipal->SetHandler(DBNavigator::Edit, [this] { btnModificarClick(); });
    navPrincipal->SetHandler(DBNavigator::Post, [this] { btnConfirmarClick(); });
    navPrincipal->SetHandler(DBNavigator::Cancel, [this] { btnCancelarClick(); });
    navPrincipal->SetHandler(DBNavigator::Delete, [this] { btnApagarClick(); });
    navPrincipal->SetHandler(DBNavigator::Refresh, [this] { btnAtualizarClick(); });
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

    stbStatus = new StatusBar(this);
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    stbStatus->SetPanelCount(3);
    stbStatus->SetPanelWidth(0, 150);
    stbStatus->SetPanelWidth(1, 150);
    stbStatus->SetPanelText(2, QStringLiteral("USUARIO - DATA HORA"));
    layout->addWidget(stbStatus);

    if (BaseFormServices *services = baseFormServices())
        services->SetFormulario(name);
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

void TmstLista::btnApagarClick()
{
    if (Dataset *dataset = dtsDB->DataSet(); dataset && dataset->Active() && !dataset->IsEmpty())
        DeleteAfterQuestion(*dataset, DeleteRefusedText());
    Abort();
}

void TmstLista::btnAtualizarClick()
{
    CommitDefaultTransaction();
}

void TmstLista::dtsDBDataChange()
{
    Dataset *dataset = dtsDB->DataSet();
    if (!dataset || !dataset->Active())
        return;
    if (BaseFormServices *services = baseFormServices())
        if (std::optional<QString> editor = LastEditorText(*dataset, services->Usuarios()))
            stbStatus->SetPanelText(2, *editor);
    stbStatus->SetPanelText(0, RecordCountText(*dataset));
}
