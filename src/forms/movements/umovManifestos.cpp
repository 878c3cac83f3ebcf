#include "forms/movements/umovManifestos.h"

#include "core/JanelasCadastro.h"
#include "core/SenhaEmail.h"
#include "core/uAppVerInfo.h"
#include "core/udtmSistema.h"
#include "data/udtmOvani.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uRespTecConf.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uManifestos.h"

#include "platform/base/Exception.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Connection &ConexaoManifestos()
{
    return dtmSistema()->IBODatabase;
}

} // namespace

TmovManifestos::TmovManifestos(QWidget *parent)
    : TmstCadastro(QStringLiteral("movManifestos"), parent), qryVeiculos(ConexaoManifestos())
{
    setWindowTitle(QStringLiteral("Manifestos"));
    TdtmOvani &ovani = *dtmOvani();
    dtsDB->SetDataSet(&ovani.tblManifestos);

    qryVeiculos.SetName(QStringLiteral("qryVeiculos"));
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
    cmbSituacao->SetItems({QStringLiteral("Aguardando"), QStringLiteral("Cancelada"), QStringLiteral("Emitida"),
                           QStringLiteral("Inutilizada"), QStringLiteral("Consignada")},
                          {QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("E"), QStringLiteral("I"),
                           QStringLiteral("C")});
    cmbSituacao->Bind(dtsDB, QStringLiteral("TP_SITUACAO"));
    cmbSituacao->setEnabled(false);
    cmbTransporte = new DBComboBox(TabSheet1);
    cmbTransporte->setObjectName(QStringLiteral("cmbTransporte"));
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
    edtMotorista = new DBLookupCombo(TabSheet1);
    edtMotorista->setObjectName(QStringLiteral("edtMotorista"));
    edtMotorista->SetLookup(&ovani.tblMotoristas, QStringLiteral("ID_MOTORISTA"), QStringLiteral("TX_NOME"));
    edtMotorista->Bind(dtsDB, QStringLiteral("ID_MOTORISTA"));
    edtVeiculo = new DBLookupCombo(TabSheet1);
    edtVeiculo->setObjectName(QStringLiteral("edtVeiculo"));
    edtVeiculo->SetLookup(&qryVeiculos, QStringLiteral("ID_VEICULO"), QStringLiteral("TX_VEICULO"));
    edtVeiculo->Bind(dtsDB, QStringLiteral("ID_VEICULO"));

    // Captions over their controls, four to a row.
    const std::pair<QString, QWidget *> campos[] = {
        {QStringLiteral("Número"), edtCodigo},     {QStringLiteral("Data"), edtData},
        {QStringLiteral("Situação"), cmbSituacao}, {QStringLiteral("Tipo de Transporte"), cmbTransporte},
        {QStringLiteral("RNTRC"), edtRNTRC},       {QStringLiteral("CIOT"), edtCIOT},
        {QStringLiteral("Motorista"), edtMotorista}, {QStringLiteral("Veículo"), edtVeiculo}};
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
    SetDeleteCascade({QStringLiteral("Todos dados desse MANIFESTO serão apagados. Confirma?"),
                      {&ovani.tblManifestosVendas},
                      QStringLiteral("Este MANIFESTO está sendo referenciado no sistema e não pode ser apagado")});
    FormCreate();
}

TmovManifestos::~TmovManifestos()
{
    FiscalMDFe.SetDAMDFE(nullptr);
    FiscalMDFe.SetMAIL(nullptr);
}

void TmovManifestos::FormCreate()
{
    TdtmOvani &ovani = *dtmOvani();
    for (Dataset *tabela : {static_cast<Dataset *>(&ovani.tblManifestos), static_cast<Dataset *>(&ovani.tblManifestosVendas),
                            static_cast<Dataset *>(&ovani.tblVeiculos), static_cast<Dataset *>(&ovani.tblMotoristas),
                            static_cast<Dataset *>(&qryVeiculos)}) {
        if (!tabela->Active())
            tabela->Open();
    }

    Connection &conexao = ConexaoManifestos();
    m_multiEmpresa = MultiEmpresa(conexao);
    // In multi-company mode the issuer is the series of the manifest's sales,
    // known when a manifest is generated.
    if (!m_multiEmpresa)
        m_emitente = EmitenteDaEmpresa(conexao);

    mdfe::TConfiguracoesMDFe &conf = FiscalMDFe.Configuracoes();
    conf.Geral().SetFormatoAlerta(TGeralConf::FormatoAlertaPadrao());
    conf.WebServices().SetUF(QStringLiteral("SP"));
    conf.WebServices().AguardarConsultaRet = 0;
    conf.WebServices().QuebradeLinha = QStringLiteral("|");
    conf.RespTec().IdCSRT = 0;
    const QString programa = dtmSistema()->CaminhoSistema;
    mdfe::TArquivosConfMDFe &arquivos = conf.Arquivos();
    arquivos.Salvar = true;
    arquivos.SetSepararPorMes(true);
    arquivos.SepararPorCNPJ = m_multiEmpresa;
    arquivos.SetPathSalvar(programa + QStringLiteral("MDFe"));
    const QString salvar = arquivos.PathSalvar();
    arquivos.PathMDFe = salvar + QStringLiteral("Emitidas");
    arquivos.PathEvento = salvar + QStringLiteral("Eventos");
    arquivos.PathArquivoMunicipios = salvar + QStringLiteral("Municipios");
    // The schemas are installed in the program's own "Schemas" folder.
    arquivos.SetPathSchemas(programa + QStringLiteral("Schemas"));
    if (!m_multiEmpresa)
        ConfigurarEmitente(m_emitente);

    DAMDFE.MargemSuperior = 0.8;
    DAMDFE.MargemInferior = 0.8;
    DAMDFE.MargemEsquerda = 0.6;
    DAMDFE.MargemDireita = 0.51;
    DAMDFE.TamanhoPapel = TfscTamanhoPapel::tpA4;
    DAMDFE.PrintDialog = true;
    DAMDFE.CasasDecimais().SetqCom(2);
    DAMDFE.CasasDecimais().SetvUnCom(2);
    DAMDFE.TipoDAMDFe = TfscTipoImpressao::tiRetrato;
    if (QFile::exists(programa + QStringLiteral("logo.bmp")))
        DAMDFE.Logo = programa + QStringLiteral("logo.bmp");
    if (TAppVerInfo *versao = dtmSistema()->AppVerInfo)
        DAMDFE.Sistema = versao->CompanyName() + u' ' + versao->OriginalFilename();
    FiscalMDFe.SetDAMDFE(&DAMDFE);

    Query &empresa = dtmSistema()->tblEmpresa;
    if (!empresa.Active())
        empresa.Open();
    Mail.Host = empresa.FieldByName(QStringLiteral("TX_EMAIL_SMTP")).AsString();
    Mail.Port = empresa.FieldByName(QStringLiteral("TX_EMAIL_SMTP_PORTA")).AsString().toInt();
    Mail.Username = empresa.FieldByName(QStringLiteral("TX_EMAIL_USUARIO")).AsString();
    Mail.From = Mail.Username;
    Mail.Password = SenhaEmailClara(empresa.FieldByName(QStringLiteral("TX_EMAIL_SENHA")).AsString());
    Mail.FromName = empresa.FieldByName(QStringLiteral("TX_NOME")).AsString();
    FiscalMDFe.SetMAIL(&Mail);
}

void TmovManifestos::ConfigurarEmitente(const TEmitenteManifesto &Emitente)
{
    mdfe::TConfiguracoesMDFe &conf = FiscalMDFe.Configuracoes();
    conf.Certificados().SetNumeroSerie(Emitente.Certificado);
    if (!Emitente.UFServico.isEmpty())
        conf.WebServices().SetUF(Emitente.UFServico);
    conf.WebServices().Ambiente = TipoAmbiente(Emitente);
}

void TmovManifestos::SpeedButton1Click()
{
    if (Editing())
        RefuseWhileEditing();
    Query &manifestos = dtmOvani()->tblManifestos;
    if (manifestos.IsEmpty()) {
        Dialogs().Warning(QStringLiteral("Não há manifesto para gerar."));
        Abort();
    }
    Connection &conexao = ConexaoManifestos();
    const TDadosManifesto dados =
        LerDadosManifesto(conexao, manifestos.FieldByName(QStringLiteral("ID_MANIFESTO")).AsInteger());
    QString erro = InconsistenciaManifesto(dados, m_multiEmpresa);
    if (!erro.isEmpty()) {
        Dialogs().Warning(erro);
        Abort();
    }
    const TEmitenteManifesto emitente =
        m_multiEmpresa ? EmitenteDaSerie(conexao, dados.Vendas.first().IdSerie) : m_emitente;
    ConfigurarEmitente(emitente);

    // The list holds the manifest being generated, and only it.
    mdfe::TManifestos &lista = FiscalMDFe.Manifestos();
    lista.Clear();
    mdfe::Manifesto &manifesto = lista.Add();
    const QString versao = dtmSistema()->AppVerInfo ? dtmSistema()->AppVerInfo->FileVersion() : QString();
    erro = PreencherManifesto(dados, emitente, versao, manifesto.MDFe());
    if (!erro.isEmpty()) {
        lista.Clear();
        Dialogs().Warning(erro);
        Abort();
    }
    lista.GerarMDFe();
}
