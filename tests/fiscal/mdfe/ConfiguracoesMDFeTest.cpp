/*
 * Tests of the MDF-e settings tree: its branches and defaults, saving to and loading from an INI
 * file, copying between trees, the folders it computes for manifests and events, and the built-in
 * table of web service addresses. ComponenteMDFe makes a fiscal component create the MDF-e tree,
 * so the tests can check that the shared framework reaches the MDF-e branches through the base
 * interface. Tests that depend on program paths point OVANI_PROGRAM_DIR at a temporary folder
 * before the component is built, and the TabelaMDFe fixture does this for every service lookup.
 */
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/MDFeConversao.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "platform/base/IniFile.h"
#include "support/Excecoes.h"
#include "support/QtGTest.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

// A fiscal component with the MDF-e settings tree, as the MDF-e component
// has it.
class ComponenteMDFe : public TFiscalDFe {
public:
    // The static_cast holds because CreateConfiguracoes below builds a TConfiguracoesMDFe.
    TConfiguracoesMDFe &ConfMDFe() { return static_cast<TConfiguracoesMDFe &>(Configuracoes()); }

protected:
    std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override
    {
        return std::make_unique<TConfiguracoesMDFe>(this);
    }
};

// The issue date used by the folder tests gives "202401" by month and "2024/01" with year and
// month.
const QDateTime kEmissao(QDate(2024, 1, 30), QTime(14, 43, 33));
const QString kCNPJ = QStringLiteral("86933033000100");


TEST(ConfiguracoesMDFe, FreshTreeHasTheMDFeBranchesAndDefaults)
{
    TempDir programa;
    // Set before the component is created, so paths built from the program folder land in the
    // temporary folder.
    ScopedEnvironmentVariable pasta("OVANI_PROGRAM_DIR", QFile::encodeName(programa.path()));
    ComponenteMDFe componente;
    TConfiguracoesMDFe &conf = componente.ConfMDFe();

    // The framework reaches the MDF-e branches through the base tree.
    TConfiguracoes &base = componente.Configuracoes();
    EXPECT_EQ(&base.Geral(), &conf.Geral());
    EXPECT_EQ(&base.Arquivos(), &conf.Arquivos());
    // The dynamic_casts show that the base accessors return the MDF-e subclasses, not plain
    // branches.
    EXPECT_NE(dynamic_cast<TGeralConfMDFe *>(&base.Geral()), nullptr);
    EXPECT_NE(dynamic_cast<TArquivosConfMDFe *>(&base.Arquivos()), nullptr);

    EXPECT_EQ(conf.SessaoIni, QStringLiteral("MDFe"));
    EXPECT_EQ(conf.WebServices().NomeRecurso, QStringLiteral("FiscalMDFeServicos"));
    // The INI section and the services resource both carry the MDF-e names, and the services file
    // sits in the program folder.
    EXPECT_EQ(conf.Arquivos().IniServicos(), programa.file(QStringLiteral("FiscalMDFeServicos.ini")));

    EXPECT_EQ(conf.Geral().VersaoDF, TVersaoMDFe::ve300);
    EXPECT_EQ(conf.Geral().GerarInfMDFeSupl, TForcarGeracaoTag::fgtSempre);
    const TArquivosConfMDFe &arquivos = conf.Arquivos();
    EXPECT_FALSE(arquivos.EmissaoPathMDFe);
    EXPECT_FALSE(arquivos.SalvarApenasMDFeProcessados);
    EXPECT_FALSE(arquivos.NormatizarMunicipios);
    EXPECT_TRUE(arquivos.PathMDFe.isEmpty());
    EXPECT_TRUE(arquivos.PathEvento.isEmpty());
    EXPECT_TRUE(arquivos.PathArquivoMunicipios.isEmpty());

    // The framework's own defaults are untouched.
    EXPECT_EQ(conf.WebServices().Tentativas(), 5);
    EXPECT_EQ(conf.WebServices().Ambiente, TfscTipoAmbiente::taHomologacao);
    EXPECT_TRUE(conf.Geral().Salvar);
    EXPECT_EQ(conf.Arquivos().PathSalvar(), programa.file(QStringLiteral("Docs/")));

    // A tree without a component.
    const TConfiguracoesMDFe solta;
    // Built with no component, the tree still uses the names from SessaoIniMDFe() and
    // NomeRecursoServicosMDFe().
    EXPECT_EQ(solta.SessaoIni, SessaoIniMDFe());
    EXPECT_EQ(solta.WebServices().NomeRecurso, NomeRecursoServicosMDFe());
    EXPECT_EQ(solta.Geral().VersaoDF, TVersaoMDFe::ve300);
}

TEST(ConfiguracoesMDFe, IniRoundTripInTheMDFeSectionWithSecretsNeverInClear)
{
    TempDir pasta;
    const QString caminho = pasta.file(QStringLiteral("config.ini"));
    const QString senhaCertificado = QStringLiteral("senha-do-certificado");
    const QString senhaProxy = QStringLiteral("senha-do-proxy");
    // Three secrets that must not appear in the written file in any readable form.
    const QByteArray pfx = QByteArrayLiteral("bytes-do-pfx-de-teste");
    {
        TConfiguracoesMDFe conf;
        // The reading tree below sets the same ChaveCripto before reading the secrets back.
        conf.ChaveCripto = QStringLiteral("chave do programa");
        conf.Geral().VersaoDF = TVersaoMDFe::ve100;
        conf.Geral().GerarInfMDFeSupl = TForcarGeracaoTag::fgtSomenteHomologacao;
        conf.Geral().FormaEmissao = TfscTipoEmissao::teContingencia;
        conf.WebServices().Ambiente = TfscTipoAmbiente::taProducao;
        conf.WebServices().SetProxyHost(QStringLiteral("proxy.local"));
        conf.WebServices().SetProxyPass(senhaProxy);
        conf.Certificados().SetDadosPFX(pfx);
        conf.Certificados().SetSenha(senhaCertificado);
        TArquivosConfMDFe &arquivos = conf.Arquivos();
        arquivos.SetPathSalvar(pasta.file(QStringLiteral("Docs")));
        arquivos.SetSepararPorMes(true);
        arquivos.SalvarApenasMDFeProcessados = true;
        arquivos.NormatizarMunicipios = true;
        arquivos.PathMDFe = QStringLiteral("/dados/MDFe");
        arquivos.PathArquivoMunicipios = QStringLiteral("/dados/MunIBGE");
        // Written inside a block, so the writing tree is gone before the file is read.
        conf.GravarIni(caminho);
    }

    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray texto = arquivo.readAll();
    // Each secret is searched for in the whole file, both as is and base64-encoded.
    for (const QByteArray &segredo : {senhaCertificado.toUtf8(), senhaProxy.toUtf8(), pfx}) {
        EXPECT_FALSE(texto.contains(segredo)) << segredo.constData();
        EXPECT_FALSE(texto.contains(segredo.toBase64())) << segredo.constData();
    }

    const IniFile ini(caminho);
    // All keys, shared and MDF-e, go into the single MDFe section.
    const QStringList chaves = ini.ReadSection(QStringLiteral("MDFe"));
    for (const char *chave : {"FormaEmissao", "VersaoDF", "GerarInfMDFeSupl", "Ambiente", "PathSalvar", "SepararPorMes",
                              "SalvarApenasMDFeProcessados", "EmissaoPathMDFe", "NormatizarMunicipios", "PathMDFe",
                              "PathEvento", "PathArquivoMunicipios", "IdCSRT"})
        EXPECT_TRUE(chaves.contains(QLatin1String(chave))) << chave;
    // The MDF-e keys follow the inherited ones of their branch.
    EXPECT_LT(chaves.indexOf(QStringLiteral("ValidarDigest")), chaves.indexOf(QStringLiteral("VersaoDF")));
    EXPECT_LT(chaves.indexOf(QStringLiteral("Download.SepararPorNome")),
              chaves.indexOf(QStringLiteral("SalvarApenasMDFeProcessados")));
    // Enumerations are stored as ordinals: ve100 as 0 and fgtSomenteHomologacao as 2.
    EXPECT_EQ(ini.ReadString(QStringLiteral("MDFe"), QStringLiteral("VersaoDF"), QString()), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MDFe"), QStringLiteral("GerarInfMDFeSupl"), QString()), QStringLiteral("2"));

    TConfiguracoesMDFe lida;
    lida.ChaveCripto = QStringLiteral("chave do programa");
    // An empty value in the file still replaces the current one, so this preset text ends up empty
    // whatever it says.
    lida.Arquivos().PathEvento = QStringLiteral("mantido quando vazio no arquivo");
    lida.LerIni(caminho);
    EXPECT_EQ(lida.Geral().VersaoDF, TVersaoMDFe::ve100);
    EXPECT_EQ(lida.Geral().GerarInfMDFeSupl, TForcarGeracaoTag::fgtSomenteHomologacao);
    EXPECT_EQ(lida.Geral().FormaEmissao, TfscTipoEmissao::teContingencia);
    EXPECT_EQ(lida.WebServices().Ambiente, TfscTipoAmbiente::taProducao);
    // The secrets read back equal the originals.
    EXPECT_EQ(lida.WebServices().ProxyPass(), senhaProxy);
    EXPECT_EQ(lida.Certificados().DadosPFX(), pfx);
    EXPECT_EQ(lida.Certificados().Senha(), senhaCertificado);
    EXPECT_TRUE(lida.Arquivos().SepararPorMes());
    EXPECT_TRUE(lida.Arquivos().SalvarApenasMDFeProcessados);
    EXPECT_FALSE(lida.Arquivos().EmissaoPathMDFe);
    EXPECT_TRUE(lida.Arquivos().NormatizarMunicipios);
    EXPECT_EQ(lida.Arquivos().PathMDFe, QStringLiteral("/dados/MDFe"));
    EXPECT_EQ(lida.Arquivos().PathEvento, QString());
    EXPECT_EQ(lida.Arquivos().PathArquivoMunicipios, QStringLiteral("/dados/MunIBGE"));
}

TEST(ConfiguracoesMDFe, ReadingKeepsCurrentValuesForMissingKeysAndUnknownOrdinals)
{
    // 7 and -1 are not valid ordinals, so the current ve300 and fgtNunca stay; the missing
    // PathMDFe key keeps its value too.
    const IniFile ini = IniFile::fromText(QStringLiteral("[MDFe]\r\nVersaoDF=7\r\nGerarInfMDFeSupl=-1\r\n"));
    TConfiguracoesMDFe conf;
    conf.Geral().GerarInfMDFeSupl = TForcarGeracaoTag::fgtNunca;
    conf.Arquivos().PathMDFe = QStringLiteral("/dados/MDFe");
    conf.LerIni(ini);
    EXPECT_EQ(conf.Geral().VersaoDF, TVersaoMDFe::ve300);
    EXPECT_EQ(conf.Geral().GerarInfMDFeSupl, TForcarGeracaoTag::fgtNunca);
    EXPECT_EQ(conf.Arquivos().PathMDFe, QStringLiteral("/dados/MDFe"));
}

TEST(ConfiguracoesMDFe, WithoutSectionOnlyTheSharedKeysAreWrittenAndRead)
{
    TConfiguracoesMDFe conf;
    // With no section name only the DFe section is written, and reading skips the MDFe section, so
    // VersaoDF and PathMDFe keep their values below.
    conf.SessaoIni.clear();
    conf.Geral().VersaoDF = TVersaoMDFe::ve100;
    conf.Arquivos().PathMDFe = QStringLiteral("/dados/MDFe");
    IniFile ini = IniFile::fromText(QString());
    conf.GravarIni(ini);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("MDFe")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("DFe")));

    IniFile outro = IniFile::fromText(QStringLiteral("[MDFe]\r\nVersaoDF=0\r\nPathMDFe=/outro\r\n"));
    // Set after writing, so a read of "VersaoDF=0" would show up as a change to ve100.
    conf.Geral().VersaoDF = TVersaoMDFe::ve300;
    conf.LerIni(outro);
    EXPECT_EQ(conf.Geral().VersaoDF, TVersaoMDFe::ve300);
    EXPECT_EQ(conf.Arquivos().PathMDFe, QStringLiteral("/dados/MDFe"));
}

TEST(ConfiguracoesMDFe, AssignCopiesTheMDFeValuesWithTheSharedOnes)
{
    TConfiguracoesMDFe origem;
    origem.Geral().VersaoDF = TVersaoMDFe::ve100;
    origem.Geral().GerarInfMDFeSupl = TForcarGeracaoTag::fgtSomenteProducao;
    origem.Geral().IdentarXML = true;
    origem.Arquivos().EmissaoPathMDFe = true;
    origem.Arquivos().SalvarApenasMDFeProcessados = true;
    origem.Arquivos().NormatizarMunicipios = true;
    origem.Arquivos().PathMDFe = QStringLiteral("/m");
    origem.Arquivos().PathEvento = QStringLiteral("/e");
    origem.Arquivos().PathArquivoMunicipios = QStringLiteral("/mun");
    origem.Arquivos().SepararPorAno = true;

    TConfiguracoesMDFe copia;
    // Assign copies the MDF-e values together with shared ones such as IdentarXML and
    // SepararPorAno.
    copia.Assign(origem);
    EXPECT_EQ(copia.Geral().VersaoDF, TVersaoMDFe::ve100);
    EXPECT_EQ(copia.Geral().GerarInfMDFeSupl, TForcarGeracaoTag::fgtSomenteProducao);
    EXPECT_TRUE(copia.Geral().IdentarXML);
    EXPECT_TRUE(copia.Arquivos().EmissaoPathMDFe);
    EXPECT_TRUE(copia.Arquivos().SalvarApenasMDFeProcessados);
    EXPECT_TRUE(copia.Arquivos().NormatizarMunicipios);
    EXPECT_EQ(copia.Arquivos().PathMDFe, QStringLiteral("/m"));
    EXPECT_EQ(copia.Arquivos().PathEvento, QStringLiteral("/e"));
    EXPECT_EQ(copia.Arquivos().PathArquivoMunicipios, QStringLiteral("/mun"));
    EXPECT_TRUE(copia.Arquivos().SepararPorAno);

    // From a tree of another kind only the shared values come.
    TConfiguracoes outroTipo;
    outroTipo.Geral().IdentarXML = false;
    copia.Assign(outroTipo);
    EXPECT_FALSE(copia.Geral().IdentarXML);
    EXPECT_EQ(copia.Geral().VersaoDF, TVersaoMDFe::ve100);
    EXPECT_EQ(copia.Arquivos().PathMDFe, QStringLiteral("/m"));
}

TEST(ConfiguracoesMDFe, ManifestFoldersByCnpjMonthModelAndLiteral)
{
    // Each row holds a trace name, the CNPJ, model, year, month and literal switches, the CNPJ
    // passed in, and the expected path under PathMDFe.
    struct Caso {
        const char *nome;
        bool cnpj, modelo, ano, mes, literal;
        QString cnpjDado;
        QString esperado; // under PathMDFe
    };
    // The "tudo" row shows the order CNPJ, model folder, date, literal. The CNPJ loses its
    // punctuation, and with both year and month the date takes two levels ("2024/01").
    const Caso casos[] = {
        {"nada", false, false, false, false, false, kCNPJ, QString()},
        {"mes", false, false, false, true, false, kCNPJ, QStringLiteral("/202401")},
        {"ano e mes", false, false, true, true, false, kCNPJ, QStringLiteral("/2024/01")},
        {"cnpj e mes", true, false, false, true, false, QStringLiteral("86.933.033/0001-00"),
         QStringLiteral("/86933033000100/202401")},
        {"tudo", true, true, false, true, true, kCNPJ, QStringLiteral("/86933033000100/MDFe/202401/MDFe")},
        {"literal", false, false, false, false, true, kCNPJ, QStringLiteral("/MDFe")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TempDir pasta;
        TConfiguracoesMDFe conf;
        TArquivosConfMDFe &arquivos = conf.Arquivos();
        arquivos.PathMDFe = pasta.file(QStringLiteral("manifestos"));
        arquivos.SepararPorCNPJ = caso.cnpj;
        arquivos.SepararPorModelo = caso.modelo;
        arquivos.SepararPorAno = caso.ano;
        arquivos.SetSepararPorMes(caso.mes);
        arquivos.AdicionarLiteral = caso.literal;
        const QString caminho = arquivos.GetPathMDFe(kEmissao, caso.cnpjDado);
        EXPECT_EQ(caminho, arquivos.PathMDFe + caso.esperado);
        // Computing the path also creates the folder.
        EXPECT_TRUE(QDir(caminho).exists());
    }

    // An empty folder of manifests means the saving folder.
    TempDir pasta;
    TConfiguracoesMDFe conf;
    conf.Arquivos().SetPathSalvar(pasta.file(QStringLiteral("Docs")));
    conf.Arquivos().SetSepararPorMes(true);
    // The month switch still applies under the saving folder, giving Docs/202401; this call passes
    // no CNPJ.
    EXPECT_EQ(conf.Arquivos().GetPathMDFe(kEmissao), pasta.file(QStringLiteral("Docs/202401")));
}

TEST(ConfiguracoesMDFe, EventFoldersEndInTheEventNameWithTheLiteral)
{
    struct Caso {
        TfscTpEvento tipo;
        bool literal;
        QString esperado; // under PathEvento
    };
    // With the literal, events go under Evento and then a folder named for the event kind; without
    // it, neither folder is added.
    const Caso casos[] = {
        {TfscTpEvento::teCancelamento, true, QStringLiteral("/86933033000100/202401/Evento/Cancelamento")},
        {TfscTpEvento::teEncerramento, true, QStringLiteral("/86933033000100/202401/Evento/Encerramento")},
        {TfscTpEvento::teInclusaoCondutor, true, QStringLiteral("/86933033000100/202401/Evento/InclusaoCondutor")},
        // The inclusion of a DF-e has no name of its own: the events folder.
        {TfscTpEvento::teInclusaoDFe, true, QStringLiteral("/86933033000100/202401/Evento")},
        {TfscTpEvento::teCancelamento, false, QStringLiteral("/86933033000100/202401")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(TipoEventoToCodigo(caso.tipo).toStdString());
        TempDir pasta;
        TConfiguracoesMDFe conf;
        TArquivosConfMDFe &arquivos = conf.Arquivos();
        // CNPJ and month folders are on in every row, giving the common "/86933033000100/202401".
        arquivos.PathEvento = pasta.file(QStringLiteral("eventos"));
        arquivos.SepararPorCNPJ = true;
        arquivos.SetSepararPorMes(true);
        arquivos.AdicionarLiteral = caso.literal;
        const QString caminho = arquivos.GetPathEvento(caso.tipo, kCNPJ, kEmissao);
        EXPECT_EQ(caminho, arquivos.PathEvento + caso.esperado);
        EXPECT_TRUE(QDir(caminho).exists());
    }
}


// The MDF-e component's lookup in the built-in table (no file beside the
// executable).
class TabelaMDFe : public ::testing::Test {
protected:
    // pasta is built from programa, and both are declared before componente, so the temporary
    // folder exists and the variable is set before the component is constructed.
    TabelaMDFe() : pasta("OVANI_PROGRAM_DIR", QFile::encodeName(programa.path())) {}

    // Reads one address from the MDF-e table. versao is passed in by reference, and the tests
    // check that it keeps the requested value.
    QString Url(const QString &UF, TfscTipoAmbiente ambiente, const QString &servico, double &versao)
    {
        QString url;
        componente.LerServicoDeParams(QStringLiteral("MDFe"), UF, ambiente, servico, versao, url);
        return url;
    }

    TempDir programa;
    ScopedEnvironmentVariable pasta;
    ComponenteMDFe componente;
};

// Section name of the shared authority for each environment.
QString SecaoSVRS(TfscTipoAmbiente ambiente)
{
    return ambiente == TfscTipoAmbiente::taProducao ? QStringLiteral("MDFe_SVRS_P") : QStringLiteral("MDFe_SVRS_H");
}

const TfscTipoAmbiente kAmbientes[] = {TfscTipoAmbiente::taProducao, TfscTipoAmbiente::taHomologacao};


TEST_F(TabelaMDFe, EveryStateIsServedByTheSharedAuthority)
{
    // Paths as the national portal lists them (its letter case may differ).
    const std::pair<QString, QString> servicos[] = {
        {"RecepcaoEvento", "/ws/mdferecepcaoevento/MDFeRecepcaoEvento.asmx"},
        {"MDFeRecepcao", "/ws/mdferecepcao/MDFeRecepcao.asmx"},
        {"MDFeRetRecepcao", "/ws/mdferetrecepcao/MDFeRetRecepcao.asmx"},
        {"MDFeConsultaProtocolo", "/ws/mdfeconsulta/MDFeConsulta.asmx"},
        {"MDFeStatusServico", "/ws/mdfestatusservico/MDFeStatusServico.asmx"},
        {"MDFeConsNaoEnc", "/ws/mdfeconsnaoenc/MDFeConsNaoEnc.asmx"},
        {"MDFeDistDFeInt", "/WS/MDFeDistribuicaoDFe/MDFeDistribuicaoDFe.asmx"},
    };
    for (TfscTipoAmbiente ambiente : kAmbientes) {
        for (const auto &[servico, caminho] : servicos) {
            for (double pedida : {1.00, 3.00}) {
                double versaoSVRS = pedida;
                // The shared authority's own section is read first, and every state must resolve
                // to that same address for the same service and version.
                const QString urlSVRS = componente.LerServicoChave(SecaoSVRS(ambiente), servico, versaoSVRS);
                // The address must use HTTPS on an svrs host and end with the listed path,
                // ignoring case.
                EXPECT_TRUE(urlSVRS.startsWith(QLatin1String("https://")) && urlSVRS.contains(QLatin1String(".svrs."))
                            && urlSVRS.endsWith(caminho, Qt::CaseInsensitive))
                    << urlSVRS.toStdString() << " " << servico.toStdString();
                EXPECT_DOUBLE_EQ(versaoSVRS, pedida) << servico.toStdString();
                for (const TEstadoUF &estado : EstadosUF()) {
                    double versao = pedida;
                    EXPECT_EQ(Url(QString::fromLatin1(estado.sigla), ambiente, servico, versao), urlSVRS)
                        << estado.sigla << " " << servico.toStdString() << " " << pedida;
                    EXPECT_DOUBLE_EQ(versao, pedida);
                }
            }
        }
        double versao = 3.00;
        // Synchronous reception is looked up with layout 3.00, where it exists.
        EXPECT_TRUE(Url(QStringLiteral("RS"), ambiente, QStringLiteral("MDFeRecepcaoSinc"), versao)
                        .endsWith(QLatin1String("/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx"), Qt::CaseInsensitive));
        // The QR-code and query addresses are fetched with version 0.
        EXPECT_TRUE(componente.URLServico(QStringLiteral("MDFe"), QStringLiteral("PE"), ambiente,
                                          QStringLiteral("URL-QRCode"), 0)
                        .endsWith(QLatin1String("/mdfe/qrCode"), Qt::CaseInsensitive));
        EXPECT_TRUE(componente.URLServico(QStringLiteral("MDFe"), QStringLiteral("AM"), ambiente,
                                          QStringLiteral("URL-ConsultaMDFe"), 0)
                        .endsWith(QLatin1String("/MDFe/consulta"), Qt::CaseInsensitive));
    }

    // Production and homologation are different endpoints.
    double producao = 3.00, homologacao = 3.00;
    // The two environments must resolve to different addresses.
    EXPECT_NE(Url(QStringLiteral("SP"), TfscTipoAmbiente::taProducao, QStringLiteral("MDFeRecepcaoSinc"), producao),
              Url(QStringLiteral("SP"), TfscTipoAmbiente::taHomologacao, QStringLiteral("MDFeRecepcaoSinc"), homologacao));
}

TEST_F(TabelaMDFe, SynchronousReceptionExistsOnlyInLayout300)
{
    for (TfscTipoAmbiente ambiente : kAmbientes) {
        double versao = 1.00;
        // With layout 1.00 no address exists and the lookup throws. The message names the SVRS
        // section, showing that MG's request is looked up there.
        EXPECT_EQ(MensagemDe([&] { Url(QStringLiteral("MG"), ambiente, QStringLiteral("MDFeRecepcaoSinc"), versao); }),
                  QStringLiteral("URL para o serviço \"MDFeRecepcaoSinc\" não encontrada na sessão \"%1\" no arquivo "
                                 "\"FiscalMDFeServicos\"")
                      .arg(SecaoSVRS(ambiente)));
    }
}

TEST_F(TabelaMDFe, FileBesideTheExecutableReplacesTheBuiltInTable)
{
    QFile arquivo(programa.file(QStringLiteral("FiscalMDFeServicos.ini")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // The key is the service name, an underscore and the version with two decimals, in section
    // MDFe_SP_H for SP in homologation.
    arquivo.write("[MDFe_SP_H]\r\nMDFeStatusServico_3.00=https://127.0.0.1/status\r\n");
    arquivo.close();
    double versao = 3.00;
    // The file's address is returned for this lookup instead of the built-in one.
    EXPECT_EQ(Url(QStringLiteral("SP"), TfscTipoAmbiente::taHomologacao, QStringLiteral("MDFeStatusServico"), versao),
              QStringLiteral("https://127.0.0.1/status"));
}

} // namespace
