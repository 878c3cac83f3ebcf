// The MDF-e of a cargo manifest, configured from the database and generated
// from the rows the manifest names.

#include "data/fiscal/EmissaoManifesto.h"

#include "core/SenhaEmail.h"
#include "core/uAppVerInfo.h"
#include "core/udtmSistema.h"
#include "data/fiscal/LeituraManifesto.h"
#include "data/fiscal/MontagemManifesto.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/dfe/uRespTecConf.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uManifestos.h"
#include "platform/db/Query.h"

#include <QFile>

EmissaoManifesto::EmissaoManifesto()
{
    // Configuration runs on construction, so paths, DAMDFE and mail are already set before any
    // Gerar.
    Configurar();
}

EmissaoManifesto::~EmissaoManifesto()
{
    // The destructor body runs before members are destroyed, so FiscalMDFe is cleared of its
    // pointers to DAMDFE and Mail while both still exist.
    FiscalMDFe.SetDAMDFE(nullptr);
    FiscalMDFe.SetMAIL(nullptr);
}

void EmissaoManifesto::Configurar()
{
    // In multi-company mode the issuer is the series of the manifest's
    // sales, read when a manifest is generated.
    m_emitente = LerEmitenteFiscal(dtmSistema()->IBODatabase, 0);

    mdfe::TConfiguracoesMDFe &conf = FiscalMDFe.Configuracoes();
    conf.Geral().SetFormatoAlerta(TGeralConf::FormatoAlertaPadrao());
    // SP is only the starting state: ConfigurarEmitente replaces it whenever the issuer has a
    // service state.
    conf.WebServices().SetUF(QStringLiteral("SP"));
    conf.WebServices().AguardarConsultaRet = 0;
    conf.WebServices().QuebradeLinha = QStringLiteral("|");
    conf.RespTec().IdCSRT = 0;
    const QString programa = dtmSistema()->CaminhoSistema;
    mdfe::TArquivosConfMDFe &arquivos = conf.Arquivos();
    arquivos.Salvar = true;
    arquivos.SetSepararPorMes(true);
    // With several companies, saved files go into one folder per CNPJ.
    arquivos.SepararPorCNPJ = m_emitente.MultiEmpresa;
    arquivos.SetPathSalvar(programa + QStringLiteral("MDFe"));
    // The subfolders are built from the path read back after SetPathSalvar, so they follow
    // whatever form the setter stored.
    const QString salvar = arquivos.PathSalvar();
    arquivos.PathMDFe = salvar + QStringLiteral("Emitidas");
    arquivos.PathEvento = salvar + QStringLiteral("Eventos");
    arquivos.PathArquivoMunicipios = salvar + QStringLiteral("Municipios");
    // The schemas are installed in the program's own "Schemas" folder.
    arquivos.SetPathSchemas(programa + QStringLiteral("Schemas"));
    // In single-company mode the issuer is fixed now; otherwise Gerar reads it for each manifest.
    if (!m_emitente.MultiEmpresa)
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
    // The company table is opened only when closed, and its current row supplies the SMTP host,
    // port, user, sender and password.
    if (!empresa.Active())
        empresa.Open();
    Mail.Host = empresa.FieldByName(QStringLiteral("TX_EMAIL_SMTP")).AsString();
    // The port is stored as text, and toInt gives 0 for text that is not a number.
    Mail.Port = empresa.FieldByName(QStringLiteral("TX_EMAIL_SMTP_PORTA")).AsString().toInt();
    Mail.Username = empresa.FieldByName(QStringLiteral("TX_EMAIL_USUARIO")).AsString();
    Mail.From = Mail.Username;
    Mail.Password = SenhaEmailClara(empresa.FieldByName(QStringLiteral("TX_EMAIL_SENHA")).AsString());
    Mail.FromName = empresa.FieldByName(QStringLiteral("TX_NOME")).AsString();
    FiscalMDFe.SetMAIL(&Mail);
}

void EmissaoManifesto::ConfigurarEmitente(const TEmitenteFiscal &Emitente)
{
    mdfe::TConfiguracoesMDFe &conf = FiscalMDFe.Configuracoes();
    conf.Certificados().SetNumeroSerie(Emitente.Certificado);
    if (!Emitente.UFServico.isEmpty())
        conf.WebServices().SetUF(Emitente.UFServico);
    conf.WebServices().Ambiente = Emitente.TipoAmbiente();
}

QString EmissaoManifesto::Gerar(int IdManifesto)
{
    Connection &conexao = dtmSistema()->IBODatabase;
    mdfe::TManifestos &lista = FiscalMDFe.Manifestos();
    // Cleared first, so an earlier manifest never stays in the list when reading or checking
    // fails.
    lista.Clear();
    const TDadosManifesto dados = LerDadosManifesto(conexao, IdManifesto);
    QString erro = InconsistenciaManifesto(dados, m_emitente.MultiEmpresa);
    if (!erro.isEmpty())
        return erro;
    // Reached only after InconsistenciaManifesto returned no error, which the use of the first
    // sale's series relies on; that series supplies the issuer for the whole manifest.
    const TEmitenteFiscal emitente =
        m_emitente.MultiEmpresa ? LerEmitenteFiscal(conexao, dados.Vendas.first().IdSerie) : m_emitente;
    ConfigurarEmitente(emitente);

    // The list holds the manifest being generated, and only it.
    mdfe::Manifesto &manifesto = lista.Add();
    const QString versao = dtmSistema()->AppVerInfo ? dtmSistema()->AppVerInfo->FileVersion() : QString();
    erro = PreencherManifesto(dados, emitente, versao, manifesto.MDFe());
    if (!erro.isEmpty()) {
        // On a failed fill the list is emptied, so no half-filled manifest is left for GerarMDFe
        // or later calls.
        lista.Clear();
        return erro;
    }
    lista.GerarMDFe();
    return QString();
}
