/*
 * Exercises TDFeSSL as a facade over three swappable strategies (crypto, HTTP, XML signing). The
 * enum setters pick the class that serves each strategy, and the base classes refuse every
 * operation with a message naming both the operation and the class. The remaining tests cover how
 * certificate settings unload a loaded certificate, the output forms of CalcHash and signed hashes
 * on both OpenSSL and WinCrypt, and stream and digest errors. They also cover CNPJ checks against
 * the certificate, the AntesDeAssinar hook, and the schema file checks in Validar.
 */
#include "fiscal/dfe/DFeCertificado.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/DFeSSLCryptClass.h"
#include "fiscal/dfe/DFeSSLHttpClass.h"
#include "fiscal/dfe/DFeSSLXmlSignClass.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <QBuffer>
#include <QFile>

#include "support/Excecoes.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, used where a path that does not exist is needed.
class DFeSSLTest : public ::testing::Test {
protected:
    // Gives the facade the PFX bytes in memory with their password, defaulting to the client
    // certificate.
    void UsarPFX(TDFeSSL &ssl, const QByteArray &pfx = TestCertificates::Instancia().clientePfx)
    {
        ssl.SetDadosPFX(pfx);
        ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
    }

    TempDir pasta;
};


TEST_F(DFeSSLTest, EstrategiasEscolhidasPelosValores)
{
    TDFeSSL ssl;
    EXPECT_EQ(QStringLiteral("TDFeSSLCryptClass"), ssl.SSLCryptClass().NomeClasse());
    // Each pair holds an enum value and the name NomeClasse must report after setting it; the None
    // values fall back to the base classes.
    const std::pair<TSSLCryptLib, const char *> cryptos[] = {
        {cryOpenSSL, "TDFeOpenSSL"}, {cryCapicom, "TDFeCapicom"}, {cryWinCrypt, "TDFeWinCrypt"}, {cryNone, "TDFeSSLCryptClass"}};
    for (const auto &[valor, nome] : cryptos) {
        ssl.SetSSLCryptLib(valor);
        EXPECT_EQ(QString::fromLatin1(nome), ssl.SSLCryptClass().NomeClasse());
    }
    // httpWinINet maps to the same WinHttp class as httpWinHttp.
    const std::pair<TSSLHttpLib, const char *> https[] = {{httpWinINet, "TDFeHttpWinHttp"}, {httpWinHttp, "TDFeHttpWinHttp"},
                                                          {httpOpenSSL, "TDFeHttpOpenSSL"}, {httpIndy, "TDFeHttpIndy"},
                                                          {httpNone, "TDFeSSLHttpClass"}};
    for (const auto &[valor, nome] : https) {
        ssl.SetSSLHttpLib(valor);
        EXPECT_EQ(QString::fromLatin1(nome), ssl.SSLHttpClass().NomeClasse());
    }
    const std::pair<TSSLXmlSignLib, const char *> assinaturas[] = {
        {xsXmlSec, "TDFeSSLXmlSignXmlSec"}, {xsMsXml, "TDFeSSLXmlSignMsXml"},
        {xsMsXmlCapicom, "TDFeSSLXmlSignMsXmlCapicom"}, {xsLibXml2, "TDFeSSLXmlSignLibXml2"}, {xsNone, "TDFeSSLXmlSignClass"}};
    for (const auto &[valor, nome] : assinaturas) {
        ssl.SetSSLXmlSignLib(valor);
        EXPECT_EQ(QString::fromLatin1(nome), ssl.SSLXmlSignClass().NomeClasse());
    }

    // The same value again keeps the object.
    ssl.SetSSLCryptLib(cryOpenSSL);
    // Setting the value already in effect must not rebuild the strategy, so the address taken
    // before is still the one returned after.
    TDFeSSLCryptClass *antes = &ssl.SSLCryptClass();
    ssl.SetSSLCryptLib(cryOpenSSL);
    EXPECT_EQ(antes, &ssl.SSLCryptClass());

    // SetSSLLib sets all three strategy values at once; libCapicomDelphiSoap gives Capicom crypto,
    // Indy HTTP and MsXml with Capicom signing.
    ssl.SetSSLLib(libCapicomDelphiSoap);
    EXPECT_EQ(cryCapicom, ssl.SSLCryptLib());
    EXPECT_EQ(httpIndy, ssl.SSLHttpLib());
    EXPECT_EQ(xsMsXmlCapicom, ssl.SSLXmlSignLib());
}

TEST_F(DFeSSLTest, EstrategiasBaseRecusamNomeandoAOperacao)
{
    TDFeSSL ssl;
    EXPECT_EQ(QStringLiteral("\"CalcHash\" não suportado em: TDFeSSLCryptClass"),
              MensagemDe([&] { ssl.CalcHash(QByteArrayLiteral("abc"), dgstSHA1); }));
    EXPECT_EQ(QStringLiteral("\"SelecionarCertificado\" não suportado em: TDFeSSLCryptClass"),
              MensagemDe([&] { ssl.SelecionarCertificado(); }));
    QString envelope = QStringLiteral("<a/>");
    // Enviar fails at the HTTP strategy's ConfigurarHTTP step, so the message names that step
    // rather than Enviar.
    EXPECT_EQ(QStringLiteral("Método \"ConfigurarHTTP\" não implementado em: TDFeSSLHttpClass"),
              MensagemDe([&] { ssl.Enviar(envelope, QStringLiteral("https://127.0.0.1/"), QString()); }));
    EXPECT_EQ(QStringLiteral("TDFeSSLXmlSignClass.Assinar, não implementado"),
              MensagemDe([&] { ssl.Assinar(QStringLiteral("<a/>"), QStringLiteral("a"), QString()); }));
}

// Certificate settings decide what stays loaded: the same password keeps the certificate and a
// different one unloads it. A serial number empties the PFX bytes and unloads. A file path
// discards the bytes set before it.
TEST_F(DFeSSLTest, AjustesDoCertificadoDescarregamEDescartamDadosPFX)
{
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    UsarPFX(ssl);
    ssl.CarregarCertificado();
    ASSERT_TRUE(ssl.CertificadoCarregado());

    ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
    EXPECT_TRUE(ssl.CertificadoCarregado()) << "same password keeps the certificate";
    ssl.SetSenha(QStringLiteral("outra"));
    EXPECT_FALSE(ssl.CertificadoCarregado());
    EXPECT_EQ(QStringLiteral("outra"), ssl.Senha());

    UsarPFX(ssl);
    ssl.CarregarCertificado();
    // The serial is stored with its spaces stripped and its letters upper-cased: " 8a 1b 2c "
    // becomes "8A1B2C".
    ssl.SetNumeroSerie(QStringLiteral(" 8a 1b 2c "));
    EXPECT_EQ(QStringLiteral("8A1B2C"), ssl.NumeroSerie());
    EXPECT_TRUE(ssl.DadosPFX().isEmpty());
    EXPECT_FALSE(ssl.CertificadoCarregado());

    // Bytes and a file are exclusive; the later SetArquivoPFX leaves DadosPFX empty.
    ssl.SetDadosPFX(QByteArrayLiteral("x"));
    ssl.SetArquivoPFX(QStringLiteral("/tmp/a.pfx"));
    EXPECT_TRUE(ssl.DadosPFX().isEmpty());
}

TEST_F(DFeSSLTest, CalcHashDeAbcNasDuasFormas)
{
    // The third CalcHash argument picks the form of one digest: 0 gives upper-case hex, 1 gives
    // Base64 and 2 gives raw bytes. Both crypto strategies must return the same results.
    for (TSSLCryptLib lib : {cryOpenSSL, cryWinCrypt}) {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(lib);
        EXPECT_EQ(QByteArrayLiteral("A9993E364706816ABA3E25717850C26C9CD0D89D"),
                  ssl.CalcHash(QByteArrayLiteral("abc"), dgstSHA1, 0));
        EXPECT_EQ(QByteArrayLiteral("qZk+NkcGgWq6PiVxeFDCbJzQ2J0="), ssl.CalcHash(QByteArrayLiteral("abc"), dgstSHA1, 1));
        EXPECT_EQ(QByteArray::fromHex("a9993e364706816aba3e25717850c26c9cd0d89d"),
                  ssl.CalcHash(QByteArrayLiteral("abc"), dgstSHA1, 2));
        EXPECT_EQ(QByteArrayLiteral("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"),
                  ssl.CalcHash(QByteArrayLiteral("abc"), dgstSHA256, 0));
        EXPECT_TRUE(ssl.ValidarHash(QByteArrayLiteral("abc"), dgstSHA1,
                                    QByteArray::fromHex("a9993e364706816aba3e25717850c26c9cd0d89d")));
        EXPECT_FALSE(ssl.ValidarHash(QByteArrayLiteral("abd"), dgstSHA1,
                                     QByteArray::fromHex("a9993e364706816aba3e25717850c26c9cd0d89d")));
        // A prefix of the hash is not the hash.
        EXPECT_FALSE(ssl.ValidarHash(QByteArrayLiteral("abc"), dgstSHA1, QByteArray::fromHex("a9993e36")));
    }
}

TEST_F(DFeSSLTest, StreamsEHashInvalidos)
{
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    QByteArray vazio;
    QBuffer buffer(&vazio);
    buffer.open(QIODevice::ReadOnly);
    // A null device and an empty one are told apart by their messages.
    EXPECT_EQ(QStringLiteral("Stream inválido"), MensagemDe([&] { ssl.CalcHash(static_cast<QIODevice *>(nullptr), dgstSHA1); }));
    EXPECT_EQ(QStringLiteral("Stream vazio"), MensagemDe([&] { ssl.CalcHash(&buffer, dgstSHA1); }));
    EXPECT_EQ(QStringLiteral("Hash vazio"), MensagemDe([&] { ssl.ValidarHash(QByteArrayLiteral("abc"), dgstSHA1, QByteArray()); }));
    // OpenSSL fails to load MD2 and names it in lower case. RIPEMD-160 gives 40 characters there,
    // the hex of its 20-byte digest.
    EXPECT_EQ(QStringLiteral("Erro ao carregar Digest: md2"), MensagemDe([&] { ssl.CalcHash(QByteArrayLiteral("abc"), dgstMD2); }));
    EXPECT_EQ(40, ssl.CalcHash(QByteArrayLiteral("abc"), dgstRMD160).size()) << "RIPEMD-160 works on OpenSSL";
    // WinCrypt refuses RIPEMD-160 and names the digest by its enum name.
    ssl.SetSSLCryptLib(cryWinCrypt);
    EXPECT_EQ(QStringLiteral("Digest dgstRMD160 não suportado em TDFeWinCrypt"),
              MensagemDe([&] { ssl.CalcHash(QByteArrayLiteral("abc"), dgstRMD160); }));
}

TEST_F(DFeSSLTest, HashAssinadoConfereComACertificadoPublico)
{
    for (TSSLCryptLib lib : {cryOpenSSL, cryWinCrypt}) {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(lib);
        UsarPFX(ssl);
        // With the fourth argument true, the digest is signed with the PFX's key, and in raw form
        // the result is 256 bytes. ValidarHash with true checks the signature against the
        // certificate, so changing one letter of the content fails the check.
        const QByteArray assinatura = ssl.CalcHash(QByteArrayLiteral("conteúdo"), dgstSHA256, 2, true);
        EXPECT_EQ(256, assinatura.size());
        EXPECT_TRUE(ssl.ValidarHash(QByteArrayLiteral("conteúdo"), dgstSHA256, assinatura, true));
        EXPECT_FALSE(ssl.ValidarHash(QByteArrayLiteral("contexto"), dgstSHA256, assinatura, true));
        // Unsigned Base64 of a 20-byte SHA-1 digest is 28 characters: 7 groups of 4, the last one
        // padded.
        EXPECT_EQ(28, ssl.CalcHash(QByteArrayLiteral("abc"), dgstSHA1, 1).size());
    }
}

TEST_F(DFeSSLTest, ValidarCNPJDoDocumentoContraOCertificado)
{
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    UsarPFX(ssl);
    // The punctuated form is accepted as well as bare digits.
    EXPECT_EQ(QStringLiteral("<nenhuma exceção>"), MensagemDe([&] { ssl.ValidarCNPJCertificado(QStringLiteral("11.222.333/0001-81")); }));
    // Another branch of the same company passes.
    EXPECT_EQ(QStringLiteral("<nenhuma exceção>"), MensagemDe([&] { ssl.ValidarCNPJCertificado(QStringLiteral("11222333000262")); }));
    // A malformed number gets its own message, distinct from the mismatch with the certificate
    // below.
    EXPECT_EQ(QStringLiteral("Erro CNPJ Documento: CNPJ inválido"),
              MensagemDe([&] { ssl.ValidarCNPJCertificado(QStringLiteral("11222333000180")); }));
    EXPECT_EQ(QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"),
              MensagemDe([&] { ssl.ValidarCNPJCertificado(QStringLiteral("34128745000152")); }));
    // An 11-digit number raises nothing here.
    EXPECT_EQ(QStringLiteral("<nenhuma exceção>"), MensagemDe([&] { ssl.ValidarCNPJCertificado(QStringLiteral("52998224725")); }));
}

TEST_F(DFeSSLTest, AntesDeAssinarSubstituiOuDeixaAssinar)
{
    TDFeSSL ssl;
    // When the hook rewrites the XML, Assinar returns that text and never reaches the base signer,
    // which would throw.
    ssl.AntesDeAssinar = [](QString &xml, const QString &, const QString &, const QString &, const QString &,
                            const QString &) { xml = QStringLiteral("<assinado-fora/>"); };
    EXPECT_EQ(QStringLiteral("<assinado-fora/>"), ssl.Assinar(QStringLiteral("<a/>"), QStringLiteral("a"), QString()));
    // A hook that leaves the XML alone lets the call fall through to the base signer and its
    // refusal.
    ssl.AntesDeAssinar = [](QString &, const QString &, const QString &, const QString &, const QString &,
                            const QString &) {};
    EXPECT_EQ(QStringLiteral("TDFeSSLXmlSignClass.Assinar, não implementado"),
              MensagemDe([&] { ssl.Assinar(QStringLiteral("<a/>"), QStringLiteral("a"), QString()); }));
}

TEST_F(DFeSSLTest, ValidarExigeArquivoDeSchema)
{
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsLibXml2);
    QString erro;
    // An empty schema path is refused first; a path to a missing file is named between line breaks
    // in the message.
    EXPECT_EQ(QStringLiteral("Arquivo de Schema não especificado"), MensagemDe([&] { ssl.Validar(QStringLiteral("<a/>"), QString(), erro); }));
    const QString inexistente = pasta.file(QStringLiteral("nada_v1.00.xsd"));
    EXPECT_EQ(QStringLiteral("Arquivo \n") + inexistente + QStringLiteral("\nNão encontrado"),
              MensagemDe([&] { ssl.Validar(QStringLiteral("<a/>"), inexistente, erro); }));
}

} // namespace
