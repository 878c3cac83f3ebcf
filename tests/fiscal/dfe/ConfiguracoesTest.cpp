/*
 * Tests the fiscal component's settings tree. It checks each branch's defaults, how setters clamp
 * or normalise input, and how library presets and other values reach the component's SSL layer. It
 * also covers copying one tree into another, building storage folders by date, CNPJ, model and
 * literal, and saving to and reading from an INI file with or without a key that encrypts secrets.
 * Each test gets a fresh TFiscalDFe whose program folder is a temporary directory, set through
 * OVANI_PROGRAM_DIR, so path defaults and created folders land there. Several tests build a second
 * TFiscalDFe to read back what the first one wrote or copied.
 */
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uConfiguracoes.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uFiscalMail.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/dfe/uRespTecConf.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include "platform/base/IniFile.h"
#include "support/TestEnvironment.h"

#include "support/QtGTest.h"
#include "support/Excecoes.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A component whose program folder is a temporary one, so that the folder
// defaults and what is created under them stay out of the build.
class ConfiguracoesTest : public ::testing::Test {
protected:
    // Declaration order matters: the folder exists and the variable is set before fiscal is built,
    // so its defaults pick up the temporary path; destruction runs in reverse, so the component
    // goes before the variable and the folder.
    TempDir programa;
    ScopedEnvironmentVariable pastaPrograma{"OVANI_PROGRAM_DIR", QFile::encodeName(programa.path())};
    TFiscalDFe fiscal;

    // The tree owned by fiscal; changes to its branches show up in fiscal.SSL() in the tests
    // below.
    TConfiguracoes &conf() { return fiscal.Configuracoes(); }
    // Ends in a slash so that the expected paths can be appended to it.
    QString base() const { return programa.path() + u'/'; }

    // Sets the four secrets that the INI tests must never find written in clear.
    void DefinirSegredos()
    {
        conf().WebServices().SetProxyHost(QStringLiteral("proxy.local"));
        conf().WebServices().SetProxyPass(QStringLiteral("senha-do-proxy"));
        conf().Certificados().SetDadosPFX(QByteArrayLiteral("PFX-BYTES-SECRETOS"));
        conf().Certificados().SetSenha(QStringLiteral("senha-do-certificado"));
    }

    // The file's bytes, checked for every secret in clear or in plain base64.
    static void SemSegredosEmClaro(const QString &arquivo)
    {
        QFile leitura(arquivo);
        ASSERT_TRUE(leitura.open(QIODevice::ReadOnly));
        const QByteArray texto = leitura.readAll();
        // The last entry is the encryption key used by ComChaveOsSegredosVaoCifradosEVoltam, which
        // must not be stored either.
        for (const QByteArray &segredo : {QByteArrayLiteral("senha-do-proxy"), QByteArrayLiteral("senha-do-certificado"),
                                          QByteArrayLiteral("PFX-BYTES-SECRETOS"), QByteArrayLiteral("chave do programa")}) {
            EXPECT_FALSE(texto.contains(segredo)) << segredo.toStdString();
            // Plain base64 of a secret counts as clear text too.
            EXPECT_FALSE(texto.contains(segredo.toBase64())) << segredo.toStdString();
        }
    }
};


TEST_F(ConfiguracoesTest, PadroesDosRamos)
{
    EXPECT_EQ(QStringLiteral("Configuracoes"), conf().Name);
    const TGeralConf &geral = conf().Geral();
    // No SSL library is chosen until one is set.
    EXPECT_EQ(libNone, geral.SSLLib());
    EXPECT_EQ(TfscTipoEmissao::teNormal, geral.FormaEmissao);
    EXPECT_EQ(1, geral.FormaEmissaoCodigo());
    EXPECT_TRUE(geral.Salvar);
    EXPECT_TRUE(geral.RetirarAcentos);
    EXPECT_FALSE(geral.IdentarXML);
    EXPECT_EQ(QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."), geral.FormatoAlerta());

    const TWebServicesConf &ws = conf().WebServices();
    EXPECT_EQ(QStringLiteral("SP"), ws.UF());
    EXPECT_EQ(35, ws.UFCodigo());
    EXPECT_EQ(TfscTipoAmbiente::taHomologacao, ws.Ambiente);
    EXPECT_EQ(2, ws.AmbienteCodigo());
    EXPECT_EQ(5, ws.Tentativas());
    EXPECT_EQ(1000u, ws.IntervaloTentativas());
    EXPECT_EQ(5000, ws.TimeOut());
    EXPECT_EQ(60000, ws.TimeOutDownload());
    // Response and XML limits both default to 50 MiB, 52428800 bytes.
    EXPECT_EQ(50 * 1024 * 1024, ws.TamanhoMaximoResposta());
    EXPECT_EQ(50 * 1024 * 1024, geral.TamanhoMaximoXML());
    EXPECT_FALSE(ws.Salvar);
    EXPECT_EQ(QStringLiteral("|"), ws.QuebradeLinha);
    EXPECT_EQ(QStringLiteral("FiscalServicos"), ws.NomeRecurso);

    EXPECT_TRUE(conf().Certificados().VerificarValidade);
    // Folder defaults hang off the temporary program folder that the fixture sets.
    EXPECT_EQ(base() + QStringLiteral("Docs/"), conf().Arquivos().PathSalvar());
    EXPECT_EQ(base() + QStringLiteral("Schemas/"), conf().Arquivos().PathSchemas());
    EXPECT_EQ(base() + QStringLiteral("FiscalServicos.ini"), conf().Arquivos().IniServicos());
    EXPECT_EQ(0, conf().RespTec().IdCSRT);

    // A tree without an owner has no folder defaults; any other owner is refused.
    TConfiguracoes solta;
    EXPECT_TRUE(solta.Arquivos().PathSalvar().isEmpty());
    TFiscalMail mail;
    // A tree whose owner is not a TFiscalDFe throws on construction; MensagemDe returns the thrown
    // message.
    EXPECT_EQ(QStringLiteral("Owner de TConfiguracoes deve ser do tipo TFiscalDFe"),
              MensagemDe([&] { TConfiguracoes errada(&mail); }));
}

TEST_F(ConfiguracoesTest, RegrasDosSetters)
{
    TWebServicesConf &ws = conf().WebServices();
    // Lowercase, unknown, "EX" and empty initials all leave the UF as it was, SP.
    for (const QString &invalida : {QStringLiteral("sp"), QStringLiteral("XX"), QStringLiteral("EX"), QString()}) {
        ws.SetUF(invalida);
        EXPECT_EQ(QStringLiteral("SP"), ws.UF());
        EXPECT_EQ(35, ws.UFCodigo());
    }
    ws.SetUF(QStringLiteral("RS"));
    EXPECT_EQ(43, ws.UFCodigo());
    // A count of zero is not taken, and the retry count stays 5.
    ws.SetTentativas(0);
    EXPECT_EQ(5, ws.Tentativas());
    // 999 comes back as 1000, while 2500 is kept as given.
    ws.SetIntervaloTentativas(999);
    EXPECT_EQ(1000u, ws.IntervaloTentativas());
    ws.SetIntervaloTentativas(2500);
    EXPECT_EQ(2500u, ws.IntervaloTentativas());
    // No call goes without a deadline or a bound: 0 takes the default.
    ws.SetTimeOut(0);
    EXPECT_EQ(5000, ws.TimeOut());
    ws.SetTimeOutDownload(-1);
    EXPECT_EQ(60000, ws.TimeOutDownload());
    ws.SetTamanhoMaximoResposta(0);
    EXPECT_EQ(50 * 1024 * 1024, ws.TamanhoMaximoResposta());
    conf().Geral().SetTamanhoMaximoXML(0);
    EXPECT_EQ(50 * 1024 * 1024, conf().Geral().TamanhoMaximoXML());

    TGeralConf &geral = conf().Geral();
    // A format with no %...% marker reverts to the default; any marker makes it acceptable.
    geral.SetFormatoAlerta(QStringLiteral("sem marcas"));
    EXPECT_EQ(TGeralConf::FormatoAlertaPadrao(), geral.FormatoAlerta());
    geral.SetFormatoAlerta(QStringLiteral("%MSG%"));
    EXPECT_EQ(QStringLiteral("%MSG%"), geral.FormatoAlerta());
    geral.FormaEmissao = TfscTipoEmissao::teOffLine;
    EXPECT_EQ(9, geral.FormaEmissaoCodigo());

    // Spaces are removed and hex letters upper-cased.
    conf().Certificados().SetNumeroSerie(QStringLiteral(" 0a 1b 2c "));
    EXPECT_EQ(QStringLiteral("0A1B2C"), conf().Certificados().NumeroSerie());

    TArquivosConf &arquivos = conf().Arquivos();
    // Separating by day turns month on, and turning month off turns day off with it.
    arquivos.SetSepararPorDia(true);
    EXPECT_TRUE(arquivos.SepararPorMes());
    arquivos.SetSepararPorMes(false);
    EXPECT_FALSE(arquivos.SepararPorDia());
    // The save path is trimmed and given a trailing slash.
    arquivos.SetPathSalvar(QStringLiteral("  /tmp/x  "));
    EXPECT_EQ(QStringLiteral("/tmp/x/"), arquivos.PathSalvar());
}

TEST_F(ConfiguracoesTest, PresetsDasBibliotecasEEncaminhamentoAoSSL)
{
    TGeralConf &geral = conf().Geral();
    // These three parts match the WinCrypt preset, so SSLLib reports it; changing any one part
    // makes it libCustom.
    geral.SetSSLCryptLib(cryWinCrypt);
    geral.SetSSLHttpLib(httpWinHttp);
    geral.SetSSLXmlSignLib(xsLibXml2);
    EXPECT_EQ(libWinCrypt, geral.SSLLib());
    geral.SetSSLHttpLib(httpOpenSSL);
    EXPECT_EQ(libCustom, geral.SSLLib());

    // A preset sets all three parts and forwards them to the SSL layer.
    geral.SetSSLLib(libOpenSSL);
    EXPECT_EQ(libOpenSSL, geral.SSLLib());
    EXPECT_EQ(cryOpenSSL, fiscal.SSL().SSLCryptLib());
    EXPECT_EQ(httpOpenSSL, fiscal.SSL().SSLHttpLib());
    EXPECT_EQ(xsXmlSec, fiscal.SSL().SSLXmlSignLib());
    // Switching to libCustom keeps the parts already chosen.
    geral.SetSSLLib(libCustom);
    EXPECT_EQ(cryOpenSSL, geral.SSLCryptLib());
    EXPECT_EQ(libCustom, geral.SSLLib());

    // Each of these setters forwards its value to fiscal.SSL() at once, with no further call.
    conf().WebServices().SetTimeOut(1234);
    conf().WebServices().SetTimeOutDownload(54321);
    conf().WebServices().SetTamanhoMaximoResposta(7000000);
    conf().Geral().SetTamanhoMaximoXML(8000000);
    conf().WebServices().SetTimeOutPorThread(true);
    conf().WebServices().SetProxyHost(QStringLiteral("proxy.local"));
    conf().WebServices().SetProxyPass(QStringLiteral("segredo"));
    conf().WebServices().SetSSLType(LT_TLSv1_2);
    conf().Certificados().SetDadosPFX(QByteArrayLiteral("bytes"));
    conf().Certificados().SetSenha(QStringLiteral("senha"));
    EXPECT_EQ(1234, fiscal.SSL().TimeOut());
    EXPECT_EQ(54321, fiscal.SSL().TimeOutDownload());
    EXPECT_EQ(7000000, fiscal.SSL().TamanhoMaximoResposta());
    EXPECT_EQ(8000000, fiscal.SSL().TamanhoMaximoXML());
    EXPECT_TRUE(fiscal.SSL().TimeOutPorThread());
    EXPECT_EQ(QStringLiteral("proxy.local"), fiscal.SSL().ProxyHost());
    EXPECT_EQ(QStringLiteral("segredo"), fiscal.SSL().ProxyPass());
    EXPECT_EQ(LT_TLSv1_2, fiscal.SSL().SSLType());
    EXPECT_EQ(QByteArrayLiteral("bytes"), fiscal.SSL().DadosPFX());
    EXPECT_EQ(QStringLiteral("senha"), fiscal.SSL().Senha());
    // The serial number reaches the SSL layer already normalised.
    conf().Certificados().SetNumeroSerie(QStringLiteral("ab cd"));
    EXPECT_EQ(QStringLiteral("ABCD"), fiscal.SSL().NumeroSerie());
}

TEST_F(ConfiguracoesTest, CopiaDeUmaArvoreCopiaTodosOsRamos)
{
    // A second component whose tree is changed in every branch, so that Assign can be checked
    // branch by branch.
    TFiscalDFe outro;
    TConfiguracoes &origem = outro.Configuracoes();
    origem.Geral().IdentarXML = true;
    origem.Geral().SetSSLLib(libOpenSSL);
    origem.WebServices().SetUF(QStringLiteral("MG"));
    origem.WebServices().Ambiente = TfscTipoAmbiente::taProducao;
    origem.WebServices().SetProxyPass(QStringLiteral("p"));
    origem.Arquivos().SepararPorAno = true;
    origem.Arquivos().SetPathSalvar(base() + QStringLiteral("outra"));
    origem.Arquivos().OrdenacaoPath.append({TTagOrdenacaoPath::opCNPJ});
    origem.Certificados().VerificarValidade = false;
    origem.Certificados().SetSenha(QStringLiteral("s"));
    origem.RespTec().CSRT = QStringLiteral("CSRT123");

    // Assign copies the values and also forwards them to the target's SSL layer, as the SSL checks
    // below show.
    conf().Assign(origem);
    EXPECT_TRUE(conf().Geral().IdentarXML);
    EXPECT_EQ(libOpenSSL, conf().Geral().SSLLib());
    EXPECT_EQ(cryOpenSSL, fiscal.SSL().SSLCryptLib());
    EXPECT_EQ(31, conf().WebServices().UFCodigo());
    EXPECT_EQ(TfscTipoAmbiente::taProducao, conf().WebServices().Ambiente);
    EXPECT_EQ(QStringLiteral("p"), fiscal.SSL().ProxyPass());
    EXPECT_TRUE(conf().Arquivos().SepararPorAno);
    // The copied path keeps its normalised trailing slash.
    EXPECT_EQ(base() + QStringLiteral("outra/"), conf().Arquivos().PathSalvar());
    ASSERT_EQ(1, conf().Arquivos().OrdenacaoPath.size());
    EXPECT_FALSE(conf().Certificados().VerificarValidade);
    EXPECT_EQ(QStringLiteral("s"), conf().Certificados().Senha());
    EXPECT_EQ(QStringLiteral("CSRT123"), conf().RespTec().CSRT);
}

TEST_F(ConfiguracoesTest, GetPathPorAnoMesDiaCNPJModeloELiteral)
{
    TArquivosConf &arquivos = conf().Arquivos();
    const QString salvar = base() + QStringLiteral("Docs/");
    const QDateTime data(QDate(2024, 3, 5), QTime(10, 0));

    arquivos.SetSepararPorMes(true);
    // With only month separation, the date adds a yyyyMM folder. OrdenacaoPath is filled with a
    // single opData entry, and the folder is created on disk.
    EXPECT_EQ(salvar + QStringLiteral("202403"), arquivos.GetPath(QString(), QStringLiteral("NFe"), QString(), data));
    ASSERT_EQ(1, arquivos.OrdenacaoPath.size());
    EXPECT_EQ(TTagOrdenacaoPath::opData, arquivos.OrdenacaoPath.first().Item);
    EXPECT_TRUE(QFileInfo(salvar + QStringLiteral("202403")).isDir());

    // Once filled, the order no longer follows the flags.
    arquivos.SepararPorCNPJ = true;
    EXPECT_EQ(salvar + QStringLiteral("202403"), arquivos.GetPath(QString(), QString(), QStringLiteral("11.222.333/0001-81"), data));

    arquivos.OrdenacaoPath.clear();
    arquivos.SepararPorAno = true;
    arquivos.SetSepararPorDia(true);
    arquivos.AdicionarLiteral = true;
    // With the order cleared, it is rebuilt from the flags: CNPJ (still on from above), then year,
    // month and day (day brings month), then the literal NFe.
    EXPECT_EQ(salvar + QStringLiteral("11222333000181/2024/03/05/NFe"),
              arquivos.GetPath(QString(), QStringLiteral("NFe"), QStringLiteral("11.222.333/0001-81"), data));
    EXPECT_TRUE(QFileInfo(salvar + QStringLiteral("11222333000181/2024/03/05/NFe")).isDir());

    // A literal equal to the base's last folder is not doubled.
    arquivos.OrdenacaoPath = {{TTagOrdenacaoPath::opLiteral}};
    EXPECT_EQ(base() + QStringLiteral("NFe/"), arquivos.GetPath(base() + QStringLiteral("NFe/"), QStringLiteral("NFe")));

    arquivos.OrdenacaoPath = {{TTagOrdenacaoPath::opModelo}};
    // opModelo takes the model argument, not the literal.
    EXPECT_EQ(salvar + QStringLiteral("NFCe"), arquivos.GetPath(QString(), QString(), QString(), data, QStringLiteral("NFCe")));
    // Nothing added to a base with a trailing "/": returned as it is.
    EXPECT_EQ(salvar, arquivos.GetPath(QString(), QString(), QString(), data));
    EXPECT_EQ(QStringLiteral("(nenhum)"), TOrdenacaoPathItem().GetDisplayName());
    EXPECT_EQ(QStringLiteral("Literal"), TOrdenacaoPathItem{TTagOrdenacaoPath::opLiteral}.GetDisplayName());
}

TEST_F(ConfiguracoesTest, GetPathSemCNPJUsaODoCertificado)
{
    fiscal.Configuracoes().Geral().SetSSLLib(libOpenSSL);
    // The test certificate is loaded through OpenSSL, and its CNPJ is used when GetPath is given
    // none.
    fiscal.Configuracoes().Certificados().SetDadosPFX(TestCertificates::Instancia().clientePfx);
    fiscal.Configuracoes().Certificados().SetSenha(QString::fromUtf8(TestCertificates::kSenha));
    TArquivosConf &arquivos = conf().Arquivos();
    arquivos.SepararPorCNPJ = true;
    EXPECT_EQ(base() + QStringLiteral("Docs/") + QString::fromLatin1(TestCertificates::kCNPJ), arquivos.GetPath(QString(), QString()));

    arquivos.OrdenacaoPath.clear();
    arquivos.AdicionarLiteral = true;
    // Downloads have their own base. SepararPorNome adds the name with spaces and dots removed,
    // followed by the CNPJ, Evento and the event's name.
    arquivos.DownloadDFe.PathDownload = base() + QStringLiteral("Down");
    arquivos.DownloadDFe.SepararPorNome = true;
    EXPECT_EQ(base() + QStringLiteral("Down/EmpresaLtda/11222333000181/Evento/Cancelamento"),
              arquivos.GetPathEvento(TfscTpEvento::teCancelamento, QStringLiteral("Empresa Ltda."),
                                     QStringLiteral("11222333000181")));
}

TEST_F(ConfiguracoesTest, IniGuardaConfiguracoesESemChaveDeixaSegredosDeFora)
{
    // SessaoIni names the section for per-document settings such as Tentativas; shared ones such
    // as UF and SSLCryptLib go under DFe.
    conf().SessaoIni = QStringLiteral("NFe");
    conf().Geral().SetSSLLib(libOpenSSL);
    conf().Geral().IdentarXML = true;
    conf().WebServices().SetUF(QStringLiteral("PR"));
    conf().WebServices().Ambiente = TfscTipoAmbiente::taProducao;
    conf().WebServices().SetTentativas(9);
    DefinirSegredos();
    conf().Certificados().SetArquivoPFX(base() + QStringLiteral("empresa.pfx"));
    conf().Arquivos().SepararPorMes();
    conf().Arquivos().SetSepararPorDia(true);
    conf().RespTec().IdCSRT = 7;

    const QString arquivo = programa.file(QStringLiteral("fiscal.ini"));
    {
        // A file readable by everyone is restricted when the settings go in.
        QFile existente(arquivo);
        ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
        // A section written before saving must survive the save.
        existente.write("[Outro]\r\nChave=1\r\n");
        existente.setPermissions(existente.permissions() | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    }
    // Saving merges into the existing file, clears every group and other permission bit and leaves
    // the owner able to read.
    conf().GravarIni(arquivo);
    const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileDevice::Permissions(), QFile::permissions(arquivo) & outros);
    EXPECT_TRUE(QFile::permissions(arquivo).testFlag(QFileDevice::ReadOwner));
    SemSegredosEmClaro(arquivo);
    const IniFile ini(arquivo);
    // Without ChaveCripto, no password is written at all.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("DFe"), QStringLiteral("Senha")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Proxy"), QStringLiteral("Senha")));
    // The library is stored by number, with OpenSSL as 1.
    EXPECT_EQ(QStringLiteral("1"), ini.ReadString(QStringLiteral("DFe"), QStringLiteral("SSLCryptLib"), QString()));
    EXPECT_EQ(QStringLiteral("PR"), ini.ReadString(QStringLiteral("DFe"), QStringLiteral("UF"), QString()));
    EXPECT_EQ(9, ini.ReadInteger(QStringLiteral("NFe"), QStringLiteral("Tentativas"), 0));
    EXPECT_EQ(QStringLiteral("1"), ini.ReadString(QStringLiteral("Outro"), QStringLiteral("Chave"), QString()));

    // A fresh component using the same section restores the settings; the certificate password
    // comes back empty because it was never written.
    TFiscalDFe outro;
    outro.Configuracoes().SessaoIni = QStringLiteral("NFe");
    outro.Configuracoes().LerIni(arquivo);
    EXPECT_EQ(libOpenSSL, outro.Configuracoes().Geral().SSLLib());
    EXPECT_TRUE(outro.Configuracoes().Geral().IdentarXML);
    EXPECT_EQ(41, outro.Configuracoes().WebServices().UFCodigo());
    EXPECT_EQ(TfscTipoAmbiente::taProducao, outro.Configuracoes().WebServices().Ambiente);
    EXPECT_EQ(9, outro.Configuracoes().WebServices().Tentativas());
    EXPECT_EQ(QStringLiteral("proxy.local"), outro.SSL().ProxyHost());
    EXPECT_EQ(base() + QStringLiteral("empresa.pfx"), outro.Configuracoes().Certificados().ArquivoPFX());
    EXPECT_TRUE(outro.Configuracoes().Certificados().Senha().isEmpty());
    EXPECT_TRUE(outro.Configuracoes().Arquivos().SepararPorDia());
    EXPECT_EQ(7, outro.Configuracoes().RespTec().IdCSRT);
}

TEST_F(ConfiguracoesTest, ComChaveOsSegredosVaoCifradosEVoltam)
{
    // With a key set, the secrets are written encrypted: the entry exists but matches neither the
    // clear text nor its plain base64.
    conf().ChaveCripto = QStringLiteral("chave do programa");
    DefinirSegredos();
    const QString arquivo = programa.file(QStringLiteral("fiscal.ini"));
    conf().GravarIni(arquivo);
    SemSegredosEmClaro(arquivo);
    const IniFile ini(arquivo);
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("DFe"), QStringLiteral("Senha")));

    // The same key decrypts the certificate password, the PFX bytes and the proxy password.
    TFiscalDFe certo;
    certo.Configuracoes().ChaveCripto = QStringLiteral("chave do programa");
    certo.Configuracoes().LerIni(arquivo);
    EXPECT_EQ(QStringLiteral("senha-do-certificado"), certo.Configuracoes().Certificados().Senha());
    EXPECT_EQ(QByteArrayLiteral("PFX-BYTES-SECRETOS"), certo.SSL().DadosPFX());
    EXPECT_EQ(QStringLiteral("senha-do-proxy"), certo.SSL().ProxyPass());

    // Another key, or none, reads nothing from them; the proxy host is not a key.
    for (const QString &chave : {QStringLiteral("outra chave"), QString(), QStringLiteral("proxy.local")}) {
        TFiscalDFe errado;
        errado.Configuracoes().ChaveCripto = chave;
        errado.Configuracoes().LerIni(arquivo);
        EXPECT_TRUE(errado.Configuracoes().Certificados().Senha().isEmpty());
        EXPECT_TRUE(errado.Configuracoes().Certificados().DadosPFX().isEmpty());
        EXPECT_TRUE(errado.Configuracoes().WebServices().ProxyPass().isEmpty());
    }

    // Saving again without the key takes the old encrypted values out.
    conf().ChaveCripto.clear();
    conf().GravarIni(arquivo);
    const IniFile semChave(arquivo);
    EXPECT_FALSE(semChave.ValueExists(QStringLiteral("DFe"), QStringLiteral("Senha")));
    EXPECT_FALSE(semChave.ValueExists(QStringLiteral("DFe"), QStringLiteral("DadosPFX")));
}

} // namespace
