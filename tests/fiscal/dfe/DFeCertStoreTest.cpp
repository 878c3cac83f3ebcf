/*
 * Tests certificate handling through TDFeSSL and the per-user certificate store. Loading is
 * checked from a PFX file or PFX bytes under the OpenSSL, WinCrypt and CAPICOM libraries, along
 * with the error text for each missing or wrong input. The store imports PFX data into a private
 * folder, lists the certificates and serves them by serial number. The picker hook lets a selector
 * window, here scripted, import and choose a certificate. The fixture points the global store root
 * at a temporary folder and installs the scripted picker, then undoes both so no global state
 * leaks between tests.
 */
#include "fiscal/dfe/DFeCertPicker.h"
#include "fiscal/dfe/DFeCertStore.h"
#include "fiscal/dfe/DFeCertificado.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include "support/FiscalFixtures.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/Excecoes.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A picker window scripted by the test: it records what it was shown and
// acts on the selector as the user would.
class PickerRoteirizado : public DFeCertPicker {
public:
    // The scripted user action. Each test that reaches a picker sets it before the selection runs.
    std::function<QString(DFeSeletorCertificado &)> acao;
    QString titulo;
    QString texto;

    // Records the title and text before acting, so a test can check which wording the calling code
    // used.
    QString Selecionar(DFeSeletorCertificado &seletor) override
    {
        titulo = seletor.Titulo();
        texto = seletor.Texto();
        return acao(seletor);
    }
};

class DFeCertificadosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store root is global. Pointing it at a fresh temporary folder gives every test an
        // empty store, and it must be set before any DFeCertStore is made.
        DFeCertStore::DefinirPastaRaiz(pasta.file(QStringLiteral("store")));
        picker = std::make_shared<PickerRoteirizado>();
        DFeCertPicker::Definir(picker);
    }
    void TearDown() override
    {
        // Resetting both globals keeps the picker and folder of one test from reaching the next.
        DFeCertPicker::Definir(nullptr);
        DFeCertStore::DefinirPastaRaiz(QString());
    }
    // Writes the PFX bytes into the temporary folder and returns the file path.
    QString ArquivoPFX(const char *nome, const QByteArray &dados)
    {
        return TestCertificates::Gravar(pasta.file(QString::fromLatin1(nome)), dados);
    }

    const TestCertificates &certificados = TestCertificates::Instancia();
    TempDir pasta;
    // Held as shared_ptr so the test can swap acao and read titulo and texto after installing the
    // picker.
    std::shared_ptr<PickerRoteirizado> picker;
};


TEST_F(DFeCertificadosTest, PFXCarregadoEDescrito)
{
    struct Caso {
        TSSLCryptLib lib;
        bool legado;
        QString serie;
        int tipo;
    };
    // WinCrypt reports the serial with a leading "00" sign byte and type 1, while OpenSSL reports
    // it without and type 0. The legacy and current PFX encodings must both load under each
    // library.
    const Caso casos[] = {
        {cryOpenSSL, false, certificados.clienteSerie, 0},
        {cryOpenSSL, true, certificados.clienteSerie, 0},
        {cryWinCrypt, false, QStringLiteral("00") + certificados.clienteSerie, 1},
        {cryWinCrypt, true, QStringLiteral("00") + certificados.clienteSerie, 1},
    };
    for (const Caso &caso : casos) {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(caso.lib);
        // The same file name is rewritten on each pass.
        ssl.SetArquivoPFX(ArquivoPFX("a1.pfx", caso.legado ? certificados.clientePfxLegado : certificados.clientePfx));
        ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
        EXPECT_EQ(QString::fromLatin1(TestCertificates::kRazaoSocial), ssl.ObterRazaoSocialCertificado());
        EXPECT_EQ(QString::fromLatin1(TestCertificates::kCNPJ), ssl.ObterCNPJCertificado());
        EXPECT_EQ(certificados.clienteVencimentoUtc.toLocalTime(), ssl.ObterValidadeCertificado());
        // The expiry date comes back converted to local time, not UTC.
        EXPECT_EQ(Qt::LocalTime, ssl.ObterValidadeCertificado().timeSpec());
        const TDadosCertificado &dados = ssl.ObterDadosCertificado();
        EXPECT_EQ(caso.serie, dados.NumeroSerie);
        EXPECT_EQ(QStringLiteral("AC Raiz de Teste Ovani"), dados.Certificadora);
        EXPECT_TRUE(dados.Emissor().contains(QLatin1String("O=ICP-Brasil Teste")));
        EXPECT_TRUE(dados.Titular().contains(QLatin1String("CN=EMPRESA TESTE LTDA:11222333000181")));
        EXPECT_EQ(certificados.clienteImpressaoDigital, dados.ImpressaoDigital);
        EXPECT_EQ(certificados.clienteDERBase64, dados.DERBase64);
        EXPECT_EQ(caso.tipo, dados.Tipo);
        EXPECT_FALSE(ssl.DadosPFX().isEmpty()) << "the file's bytes became DadosPFX";
    }
}

TEST_F(DFeCertificadosTest, SenhaErradaEFaltaDeCertificado)
{
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetDadosPFX(certificados.clientePfx);
    ssl.SetSenha(QStringLiteral("errada"));
    EXPECT_EQ(QStringLiteral("Erro ao ler informações do Certificado.\nProvavelmente a senha está errada"),
              MensagemDe([&] { ssl.CarregarCertificado(); }));
    // Switches to WinCrypt with the same wrong password, and sets the data again so loading
    // restarts, which gives that library's own message.
    ssl.SetSSLCryptLib(cryWinCrypt);
    ssl.SetDadosPFX(certificados.clientePfx);
    EXPECT_EQ(QStringLiteral("PFXDataToCertContextWinApi: Senha informada está errada"),
              MensagemDe([&] { ssl.CarregarCertificado(); }));
    ssl.SetDadosPFX(QByteArrayLiteral("não é um PFX"));
    EXPECT_EQ(QStringLiteral("PFXDataToCertContextWinApi: DadosPFX informado não são válidos"),
              MensagemDe([&] { ssl.CarregarCertificado(); }));

    // Each call below changes one input, pinning which message wins: nothing set; serial only,
    // which OpenSSL rejects; a serial absent from the empty store under WinCrypt; nothing again; a
    // missing file; then PFX bytes, which CAPICOM refuses.
    TDFeSSL vazio;
    vazio.SetSSLCryptLib(cryOpenSSL);
    EXPECT_EQ(QStringLiteral("Certificado não informado.\nUtilize \"ArquivoPFX\" ou \"DadosPFX\""),
              MensagemDe([&] { vazio.CarregarCertificado(); }));
    vazio.SetNumeroSerie(QStringLiteral("01"));
    EXPECT_EQ(QStringLiteral("TDFeOpenSSL não suporta carga de Certificado pelo número de série.\n"
                             "Utilize \"ArquivoPFX\" ou \"DadosPFX\""),
              MensagemDe([&] { vazio.CarregarCertificado(); }));
    vazio.SetSSLCryptLib(cryWinCrypt);
    EXPECT_EQ(QStringLiteral("Certificado \"01\" não encontrado!"), MensagemDe([&] { vazio.CarregarCertificado(); }));
    vazio.SetNumeroSerie(QString());
    EXPECT_EQ(QStringLiteral("DadosPFX, ArquivoPFX ou NumeroSerie não especificados !"),
              MensagemDe([&] { vazio.CarregarCertificado(); }));
    vazio.SetArquivoPFX(pasta.file(QStringLiteral("falta.pfx")));
    EXPECT_EQ(QStringLiteral("Arquivo: ") + pasta.file(QStringLiteral("falta.pfx")) + QStringLiteral(" não encontrado"),
              MensagemDe([&] { vazio.CarregarCertificado(); }));
    vazio.SetSSLCryptLib(cryCapicom);
    vazio.SetArquivoPFX(QString());
    vazio.SetDadosPFX(certificados.clientePfx);
    EXPECT_EQ(QStringLiteral("TDFeCapicom não suporta carga de Certificado por DadosPFX.\n"
                             "Utilize \"NumeroSerie\" ou \"ArquivoPFX\""),
              MensagemDe([&] { vazio.CarregarCertificado(); }));
}

TEST_F(DFeCertificadosTest, CertificadoExpiradoTemCPFDaExtensao)
{
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetDadosPFX(certificados.expiradoPfx);
    ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
    // For the expired certificate the CNPJ getter returns an 11-digit CPF. Loading still succeeds
    // although the validity date is in the past.
    EXPECT_EQ(QString::fromLatin1(TestCertificates::kCPFExpirado), ssl.ObterCNPJCertificado());
    EXPECT_EQ(QStringLiteral("FULANO DE TAL"), ssl.ObterRazaoSocialCertificado());
    EXPECT_LT(ssl.ObterValidadeCertificado(), QDateTime::currentDateTime());
}

TEST_F(DFeCertificadosTest, CertificadoPublicoRealDaAssinatura)
{
    const QString xml = FiscalFixtures::LerDados(QStringLiteral("35180834128745000152550010000476121675985748-procNFe.xml"));
    // 17 is the length of "<X509Certificate>", so inicio points at the first base64 character.
    const qsizetype inicio = xml.indexOf(QLatin1String("<X509Certificate>")) + 17;
    const QString der = xml.mid(inicio, xml.indexOf(QLatin1String("</X509Certificate>")) - inicio);
    for (TSSLCryptLib lib : {cryOpenSSL, cryWinCrypt}) {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(lib);
        // An empty certificate text returns false instead of throwing.
        EXPECT_FALSE(ssl.CarregarCertificadoPublico(QString()));
        ASSERT_TRUE(ssl.CarregarCertificadoPublico(der));
        const TDadosCertificado &dados = ssl.ObterDadosCertificado();
        EXPECT_EQ(QStringLiteral("GRINGS E FILHOS LTDA"), dados.RazaoSocial);
        EXPECT_EQ(QStringLiteral("03102452000172"), dados.CNPJ);
        EXPECT_EQ(QStringLiteral("AC Imprensa Oficial SP"), dados.Certificadora);
        EXPECT_EQ(QDateTime(QDate(2019, 5, 2), QTime(11, 54, 15), Qt::UTC).toLocalTime(), dados.DataVencimento);
        // Only the suffix is compared, because the libraries differ in the leading sign byte.
        EXPECT_TRUE(dados.NumeroSerie.endsWith(QLatin1String("01235C2F033E08448C")));
    }
}

TEST_F(DFeCertificadosTest, StoreImportaListaEEscolhePorSerie)
{
    DFeCertStore store;
    TDadosCertificado importado;
    store.Importar(certificados.clientePfxLegado, QString::fromUtf8(TestCertificates::kSenha), importado);
    EXPECT_EQ(QStringLiteral("00") + certificados.clienteSerie, importado.NumeroSerie);
    // The expired certificate imports without error, so the store takes certificates whatever
    // their validity.
    EXPECT_EQ(QStringLiteral("<nenhuma exceção>"), MensagemDe([&] {
                  TDadosCertificado outro;
                  store.Importar(certificados.expiradoPfx, QString::fromUtf8(TestCertificates::kSenha), outro);
              }));
    // A wrong password fails the import with the WinCrypt message and adds nothing, leaving two
    // stored certificates.
    EXPECT_EQ(QStringLiteral("PFXDataToCertContextWinApi: Senha informada está errada"), MensagemDe([&] {
                  TDadosCertificado outro;
                  store.Importar(certificados.estrangeiroPfx, QStringLiteral("x"), outro);
              }));

    // The folder is the user's alone and holds no key in clear.
    EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                  | QFileDevice::WriteUser | QFileDevice::ExeUser,
              QFileInfo(store.Pasta()).permissions());
    // Two .p12 files, one per successful import.
    const QStringList arquivos = QDir(store.Pasta()).entryList({QStringLiteral("*.p12")}, QDir::Files);
    ASSERT_EQ(2, arquivos.size());
    QFile guardado(QDir(store.Pasta()).filePath(arquivos.first()));
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser,
              guardado.permissions());
    const QByteArray conteudo = guardado.readAll();
    // The stored bytes hold no PEM private key and do not open as a PFX under the original
    // password, so the file is not the imported PFX kept as is.
    EXPECT_FALSE(conteudo.contains("PRIVATE KEY"));
    DFeContextoCertificado tentativa;
    EXPECT_NE(DFeCrypt::ResultadoPFX::Ok, DFeCrypt::LerPFX(conteudo, QByteArray(TestCertificates::kSenha), tentativa));

    TListaCertificados lista;
    store.Listar(lista);
    ASSERT_EQ(2, lista.Count());

    // Picked by serial, with or without the sign byte.
    for (const QString &serie : {certificados.clienteSerie, QStringLiteral("00") + certificados.clienteSerie}) {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(cryWinCrypt);
        ssl.SetNumeroSerie(serie);
        EXPECT_EQ(QString::fromLatin1(TestCertificates::kCNPJ), ssl.ObterCNPJCertificado());
        EXPECT_FALSE(ssl.ObterDadosCertificado().DERBase64.isEmpty());
    }
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryWinCrypt);
    // Fills ListaCertificados from the store, giving the two imported entries.
    ssl.LerCertificadosStore();
    EXPECT_EQ(2, ssl.ListaCertificados().Count());
}

TEST_F(DFeCertificadosTest, PickerImportaEEscolhe)
{
    const QString arquivo = ArquivoPFX("empresa.pfx", certificados.clientePfx);
    // The store starts empty in each test. ImportarPFX returns the position of the new entry, and
    // the value from Escolher becomes the result of SelecionarCertificado.
    picker->acao = [&](DFeSeletorCertificado &seletor) {
        EXPECT_EQ(0, seletor.Certificados().Count());
        EXPECT_EQ(QStringLiteral("Arquivo: /nao/existe.pfx não encontrado"),
                  MensagemDe([&] { seletor.ImportarPFX(QStringLiteral("/nao/existe.pfx"), QString()); }));
        const int posicao = seletor.ImportarPFX(arquivo, QString::fromUtf8(TestCertificates::kSenha));
        EXPECT_EQ(1, seletor.Certificados().Count());
        EXPECT_EQ(QString::fromLatin1(TestCertificates::kRazaoSocial), seletor.Certificados()[posicao].RazaoSocial);
        return seletor.Escolher(posicao);
    };
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryWinCrypt);
    // Returns the chosen serial in its "00" form and leaves that certificate loaded.
    EXPECT_EQ(QStringLiteral("00") + certificados.clienteSerie, ssl.SelecionarCertificado());
    EXPECT_EQ(QStringLiteral("Selecione um Certificado"), picker->titulo);
    EXPECT_EQ(QStringLiteral("Selecione o Certificado que deseja utilizar:"), picker->texto);
    EXPECT_TRUE(ssl.CertificadoCarregado());
    EXPECT_EQ(QString::fromLatin1(TestCertificates::kCNPJ), ssl.ObterCNPJCertificado());

    // The CAPICOM picker of the settings windows, then a cancelled choice.
    TDFeSSL capicom;
    capicom.SetSSLCryptLib(cryCapicom);
    // Index 0 is the certificate imported by the first script, since the store folder lasts for
    // the whole test.
    picker->acao = [](DFeSeletorCertificado &seletor) { return seletor.Escolher(0); };
    EXPECT_EQ(QStringLiteral("00") + certificados.clienteSerie, capicom.SelecionarCertificado());
    EXPECT_EQ(QStringLiteral("Certificado(s) Digital(is) disponível(is)"), picker->titulo);
    EXPECT_EQ(QStringLiteral("Selecione o Certificado Digital para uso no aplicativo"), picker->texto);
    EXPECT_EQ(QString::fromLatin1(TestCertificates::kRazaoSocial), capicom.ObterRazaoSocialCertificado());
    // Escolher(-1) cancels the choice. The selection returns empty and the certificate loaded
    // before is no longer loaded.
    picker->acao = [](DFeSeletorCertificado &seletor) { return seletor.Escolher(-1); };
    EXPECT_EQ(QString(), capicom.SelecionarCertificado());
    EXPECT_FALSE(capicom.CertificadoCarregado());
}

} // namespace
