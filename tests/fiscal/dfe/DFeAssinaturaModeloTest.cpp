/*
 * Tests the pieces that build and address an XML signature. MontarModeloAssinatura takes a
 * reference Id, a flag for including the certificate, extra Signature attributes and a digest, and
 * produces a Signature skeleton. Its DigestValue, SignatureValue and X509Certificate are left
 * empty for signing to fill. ExtrairURI reads an attribute value, Id by default, and throws
 * EFiscalDFeException when the quotes around a found value are malformed. CalcularHashCSRT is
 * pinned to one fixed input and output.
 */
#include "fiscal/dfe/DFeAssinaturaModelo.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include "support/QtGTest.h"

#include <gtest/gtest.h>

TEST(DFeAssinaturaModelo, ModeloSha1ComCertificado)
{
    const QString esperado = QStringLiteral(
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Ass1\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
        "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
        "<Reference URI=\"#NFe123\"><Transforms>"
        "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
        "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
        "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />"
        "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
        "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>");
    // The Id is passed without '#', and the builder adds it in the Reference URI. The third
    // argument goes verbatim into the start tag, leading space included. true yields the X509Data
    // block.
    EXPECT_EQ(esperado, MontarModeloAssinatura(QStringLiteral("NFe123"), true, QStringLiteral(" Id=\"Ass1\""), dgstSHA1));
}

TEST(DFeAssinaturaModelo, AlgoritmosPorDigestEUriVazia)
{
    struct Caso {
        TSSLDgst digest;
        const char *assinatura;
        const char *digestMetodo;
    };
    // dgstMD5 gets no algorithm of its own and falls back to the sha1 pair.
    const Caso casos[] = {
        {dgstSHA256, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", "http://www.w3.org/2001/04/xmlenc#sha256"},
        {dgstSHA512, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", "http://www.w3.org/2001/04/xmlenc#sha512"},
        {dgstMD5, "http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"},
    };
    for (const Caso &caso : casos) {
        // An empty Id yields URI="", and false for the certificate leaves KeyInfo empty, as the
        // last two checks show.
        const QString modelo = MontarModeloAssinatura(QString(), false, QString(), caso.digest);
        EXPECT_TRUE(modelo.contains(QStringLiteral("<SignatureMethod Algorithm=\"%1\" />").arg(QLatin1String(caso.assinatura))))
            << caso.assinatura;
        EXPECT_TRUE(modelo.contains(QStringLiteral("<DigestMethod Algorithm=\"%1\" />").arg(QLatin1String(caso.digestMetodo))));
        EXPECT_TRUE(modelo.contains(QLatin1String("<Reference URI=\"\">")));
        EXPECT_TRUE(modelo.endsWith(QLatin1String("<KeyInfo></KeyInfo></Signature>")));
    }
}

TEST(DFeAssinaturaModelo, ExtrairURI)
{
    const QString xml = QStringLiteral("<NFe><infNFe versao=\"4.00\" Id=\"NFe3518\"><x Id=\"outro\"/></infNFe></NFe>");
    // Returns the Id of infNFe and not of the inner x element, so the first attribute found in the
    // text wins.
    EXPECT_EQ(QStringLiteral("NFe3518"), ExtrairURI(xml));
    EXPECT_EQ(QStringLiteral("4.00"), ExtrairURI(xml, QStringLiteral("versao")));
    // The lookup is case-sensitive: "ID" is absent although "Id" exists. A missing attribute gives
    // an empty string and no exception.
    EXPECT_EQ(QString(), ExtrairURI(xml, QStringLiteral("ID")));

    const struct {
        const char *xml;
        const char *mensagem;
    } falhas[] = {
        {"<a Id=semaspas></a>", "Não encontrei inicio do URI: aspas inicial"},
        {"<a Id=\"aberto></a>", "Não encontrei inicio do URI: aspas final"},
    };
    for (const auto &falha : falhas) {
        try {
            ExtrairURI(QString::fromUtf8(falha.xml));
            // Reached only when ExtrairURI did not throw for a malformed value.
            ADD_FAILURE() << falha.xml;
        } catch (const EFiscalDFeException &e) {
            EXPECT_EQ(QString::fromUtf8(falha.mensagem), e.message());
        }
    }
}

TEST(DFeAssinaturaModelo, HashCSRT)
{
    // Fixed vector: a given CSRT and document key must always produce this base64 text.
    EXPECT_EQ(QStringLiteral("ku77dzEU3mO7Kz/pX1iIxaQBxu8="),
              CalcularHashCSRT(QStringLiteral("CSRT123"), QStringLiteral("35180834128745000152550010000476121675985748")));
}
