/*
 * Builds the manifest register window over TmstCadastro, bound to tblManifestos of TdtmOvani, with
 * its sales in a grid over tblManifestosVendas and vehicles from a query of its own on the system
 * connection. The constructor lays out eight captioned fields, the notes page and the "Gerar
 * MDF-e" button, sets the search columns and the cascading delete, and ends by opening the
 * datasets in FormCreate. SpeedButton1Click hands the current manifest's ID_MANIFESTO to
 * m_emissao.Gerar and shows any error text it returns; each refusal ends in Abort, run inside
 * RunEvent.
 */
#include "forms/movements/umovManifestos.h"

#include "core/JanelasCadastro.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/SituacoesDocumento.h"
#include "data/fiscal/LeituraManifesto.h"
#include "platform/base/Exception.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Names in one place the connection that qryVeiculos is built on.
Connection &ConexaoManifestos()
{
    return dtmSistema()->IBODatabase;
}

} // namespace

// qryVeiculos is built on the system connection before the body runs, so PrepararVeiculosManifesto
// can set it up below.
TmovManifestos::TmovManifestos(QWidget *parent)
    : TmstCadastro(QStringLiteral("movManifestos"), parent), qryVeiculos(ConexaoManifestos())
{
    setWindowTitle(QStringLiteral("Manifestos"));
    TdtmOvani &ovani = *dtmOvani();
    // The data source is pointed at the manifests table before any control binds through dtsDB.
    dtsDB->SetDataSet(&ovani.tblManifestos);

    qryVeiculos.SetName(QStringLiteral("qryVeiculos"));
    // Prepared here but opened only in FormCreate.
    PrepararVeiculosManifesto(qryVeiculos);

    auto *cabecalho = new QGridLayout;
    edtCodigo = new DBEdit(TabSheet1);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->Bind(dtsDB, QStringLiteral("CD_MANIFESTO"));
    // The system numbers every manifest.
    CaixaSomenteLeitura(edtCodigo);
    edtData = new DBDateEdit(TabSheet1);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->Bind(dtsDB, QStringLiteral("DT_MANIFESTO"));
    cmbSituacao = new DBComboBox(TabSheet1);
    cmbSituacao->setObjectName(QStringLiteral("cmbSituacao"));
    cmbSituacao->SetItems(SituacoesManifesto().Legendas(), SituacoesManifesto().Letras());
    cmbSituacao->Bind(dtsDB, QStringLiteral("TP_SITUACAO"));
    // The situation is shown but disabled, so it cannot be changed from this window.
    cmbSituacao->setEnabled(false);
    cmbTransporte = new DBComboBox(TabSheet1);
    cmbTransporte->setObjectName(QStringLiteral("cmbTransporte"));
    // The captions and the stored letters pair by position; for example, choosing "Aéreo" stores
    // "A" in TP_TRANSPORTE.
    cmbTransporte->SetItems({QStringLiteral("Rodoviário"), QStringLiteral("Aéreo"), QStringLiteral("Ferroviário"),
                             QStringLiteral("Marítimo")},
                            {QStringLiteral("R"), QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("M")});
    cmbTransporte->Bind(dtsDB, QStringLiteral("TP_TRANSPORTE"));
    edtRNTRC = new DBEdit(TabSheet1);
    edtRNTRC->setObjectName(QStringLiteral("edtRNTRC"));
    edtRNTRC->Bind(dtsDB, QStringLiteral("CD_RNTRC"));
    edtRNTRC->setToolTip(QStringLiteral("Registro Nacional de Transportadores Rodoviários de Carga (ANTT)"));
    edtCIOT = new DBEdit(TabSheet1);
    edtCIOT->setObjectName(QStringLiteral("edtCIOT"));
    edtCIOT->Bind(dtsDB, QStringLiteral("CD_CIOT"));
    edtCIOT->setToolTip(QStringLiteral("Código Identificador da Operação de Transporte"));
    edtMotorista = NovoLookup(TabSheet1, QStringLiteral("edtMotorista"), dtsDB, QStringLiteral("TX_MOTORISTA"));
    edtVeiculo = new DBLookupCombo(TabSheet1);
    edtVeiculo->setObjectName(QStringLiteral("edtVeiculo"));
    // The list comes from qryVeiculos with ID_VEICULO as key and TX_VEICULO as text, and the key
    // is stored in the manifest's ID_VEICULO.
    edtVeiculo->SetLookup(&qryVeiculos, QStringLiteral("ID_VEICULO"), QStringLiteral("TX_VEICULO"));
    edtVeiculo->Bind(dtsDB, QStringLiteral("ID_VEICULO"));

    // Captions over their controls, four to a row.
    const std::pair<QString, QWidget *> campos[] = {
        {QStringLiteral("Número"), edtCodigo},     {QStringLiteral("Data"), edtData},
        {QStringLiteral("Situação"), cmbSituacao}, {QStringLiteral("Tipo de Transporte"), cmbTransporte},
        {QStringLiteral("RNTRC"), edtRNTRC},       {QStringLiteral("CIOT"), edtCIOT},
        {QStringLiteral("Motorista"), edtMotorista}, {QStringLiteral("Veículo"), edtVeiculo}};
    // Each caption takes an even row and its control the odd row below it; for example, i = 5
    // (CIOT) puts the caption at row 2, column 1 and the box at row 3, column 1. The bound of 8
    // matches the size of campos.
    for (int i = 0; i < 8; ++i) {
        cabecalho->addWidget(new QLabel(campos[i].first, TabSheet1), 2 * (i / 4), i % 4);
        cabecalho->addWidget(campos[i].second, 2 * (i / 4) + 1, i % 4);
    }

    pcNotas = new PageControl(TabSheet1);
    pcNotas->setObjectName(QStringLiteral("pcNotas"));
    tsNotas = pcNotas->AddPage(QStringLiteral("tsNotas"), QStringLiteral("&Notas"));
    grdNotas = new DBGrid(tsNotas);
    grdNotas->setObjectName(QStringLiteral("grdNotas"));
    grdNotas->SetDataSet(&ovani.tblManifestosVendas);
    grdNotas->AddColumn(QStringLiteral("ID_ITEM"), 10, QStringLiteral("Item"), true);
    grdNotas->AddColumn(QStringLiteral("ID_MANIFESTO"), 10, QStringLiteral("Manifesto"), true);
    grdNotas->AddColumn(QStringLiteral("ID_VENDA"), 10, QStringLiteral("Venda"));
    auto *notas = new QVBoxLayout(tsNotas);
    notas->addWidget(grdNotas);

    SpeedButton1 = new QPushButton(QStringLiteral("Gerar MDF-e"), TabSheet1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { RunEvent([this] { SpeedButton1Click(); }); });

    auto *pagina = new QVBoxLayout(TabSheet1);
    pagina->addLayout(cabecalho);
    pagina->addWidget(pcNotas, 1);
    pagina->addWidget(SpeedButton1, 0, Qt::AlignRight);

    SetSearchColumns({{QStringLiteral("CD_MANIFESTO"), 10, QStringLiteral("Número")},
                      {QStringLiteral("DT_MANIFESTO"), 12, QStringLiteral("Data")}},
                     QStringLiteral("CD_MANIFESTO"));
    // A delete asks the first text, takes tblManifestosVendas along with the manifest, and the
    // last text is the message for a manifest still referenced.
    SetDeleteCascade({QStringLiteral("Todos dados desse MANIFESTO serão apagados. Confirma?"),
                      {&ovani.tblManifestosVendas},
                      QStringLiteral("Este MANIFESTO está sendo referenciado no sistema e não pode ser apagado")});
    // Called last, so every dataset opens only after all the controls are bound.
    FormCreate();
}

TmovManifestos::~TmovManifestos() = default;

void TmovManifestos::FormCreate()
{
    TdtmOvani &ovani = *dtmOvani();
    for (Dataset *tabela : {static_cast<Dataset *>(&ovani.tblManifestos), static_cast<Dataset *>(&ovani.tblManifestosVendas),
                            static_cast<Dataset *>(&ovani.tblVeiculos), static_cast<Dataset *>(&ovani.tblMotoristas),
                            static_cast<Dataset *>(&qryVeiculos)}) {
        // Only closed datasets are opened, so shared tables that are already open keep their
        // current row.
        if (!tabela->Active())
            tabela->Open();
    }
}

void TmovManifestos::SpeedButton1Click()
{
    if (Editing())
        RefuseWhileEditing();
    Query &manifestos = dtmOvani()->tblManifestos;
    // An empty table has no ID_MANIFESTO to read.
    if (manifestos.IsEmpty()) {
        Dialogs().Warning(QStringLiteral("Não há manifesto para gerar."));
        Abort();
    }
    // An empty string from Gerar means success; any other text is shown as a warning and the click
    // ends in Abort.
    const QString erro = m_emissao.Gerar(manifestos.FieldByName(QStringLiteral("ID_MANIFESTO")).AsInteger());
    if (!erro.isEmpty()) {
        Dialogs().Warning(erro);
        Abort();
    }
}
