/*
 * Tests TSignature, which holds a reference URI, a digest, a signature value and a certificate,
 * and whose GerarXML writes an xmldsig Signature group through its Gerador. The cases check the
 * exact text for fixed values, validity against the NF-e signature schema using libxml2, a
 * byte-exact rewrite of the signatures of two real documents, indentation, empty values, the size
 * alert for a certificate longer than 999 characters, and Assign.
 */
#include "support/FiscalFixtures.h"
#include "support/QtGTest.h"

#include "fiscal/dfe/uLeitor.h"
#include "fiscal/dfe/uSignature.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace {

// Short fixed values, so the expected group can be written out in full.
TSignature Assinatura()
{
    TSignature s;
    s.URI = QStringLiteral("#NFe35240312345678000195550010000001231123456789");
    s.DigestValue = QStringLiteral("8505jqAtQHMa3p3MeE9817tVRGs=");
    s.SignatureValue = QStringLiteral("m5ajl6oG+IdCR+En1KUehILUXvr2gTO2QwMMR1wYb2BD");
    s.X509Certificate = QStringLiteral("MIIHzTCCBbWgAwIBAgIIBj4=");
    return s;
}

} // namespace

TEST(TSignature, WritesTheSignatureGroup)
{
    TSignature s = Assinatura();
    EXPECT_TRUE(s.GerarXML());
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML,
              "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
              "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
              "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
              "<Reference URI=\"#NFe35240312345678000195550010000001231123456789\"><Transforms>"
              "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
              "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
              "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
              "<DigestValue>8505jqAtQHMa3p3MeE9817tVRGs=</DigestValue></Reference></SignedInfo>"
              "<SignatureValue>m5ajl6oG+IdCR+En1KUehILUXvr2gTO2QwMMR1wYb2BD</SignatureValue>"
              "<KeyInfo><X509Data><X509Certificate>MIIHzTCCBbWgAwIBAgIIBj4=</X509Certificate></X509Data>"
              "</KeyInfo></Signature>");
    // After a good run there are no alerts and no tag is left open in the level stack.
    EXPECT_TRUE(s.Gerador.ListaDeAlertas.isEmpty());
    EXPECT_EQ(s.Gerador.TagNivel(), "");
}

TEST(TSignature, TheGroupIsValidByTheSignatureSchemaOfTheNFe)
{
    TSignature s = Assinatura();
    ASSERT_TRUE(s.GerarXML());
    const QByteArray esquema = FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/xmldsig-core-schema_v1.01.xsd")).toUtf8();
    // The schema is loaded from a fixture file path, then parsed, and the document is validated in
    // memory. The libxml2 objects are freed in reverse order of creation.
    xmlSchemaParserCtxtPtr contextoEsquema = xmlSchemaNewParserCtxt(esquema.constData());
    xmlSchemaPtr schema = xmlSchemaParse(contextoEsquema);
    ASSERT_NE(schema, nullptr);
    const QByteArray xml = s.Gerador.ArquivoFormatoXML.toUtf8();
    // XML_PARSE_NONET stops libxml2 from loading anything over the network while parsing.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "Signature.xml", "UTF-8", XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    xmlSchemaValidCtxtPtr validacao = xmlSchemaNewValidCtxt(schema);
    EXPECT_EQ(xmlSchemaValidateDoc(validacao, doc), 0);
    xmlSchemaFreeValidCtxt(validacao);
    xmlFreeDoc(doc);
    xmlSchemaFree(schema);
    xmlSchemaFreeParserCtxt(contextoEsquema);
}

TEST(TSignature, WritesBackTheSignatureOfARealDocument)
{
    // One sample is a signed cancel event and the other a correction-letter event process.
    for (const char *amostra : {"nfe/envEvento-cancel-signed.xml", "nfe/procEventoNFe-cce-real-production.xml"}) {
        TLeitor leitor;
        ASSERT_TRUE(leitor.CarregarArquivo(FiscalFixtures::AmostraFiscal(QLatin1String(amostra))));
        const QString original = leitor.ExtrairGrupo(1, QStringLiteral("Signature"));
        ASSERT_FALSE(original.isEmpty()) << amostra;

        TSignature s;
        // Rebuilds the signature from the four values read out of the real group. Rewriting them
        // must reproduce the original text exactly.
        s.URI = leitor.LerAtributo(QStringLiteral("URI"), QStringLiteral("Reference"));
        s.DigestValue = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("DigestValue")).toString();
        s.SignatureValue = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("SignatureValue")).toString();
        s.X509Certificate = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("X509Certificate")).toString();
        EXPECT_TRUE(s.URI.startsWith(QStringLiteral("#ID110"))) << amostra;
        // A real certificate passes the 999 characters of the layout field:
        // it is written whole, with its size alert.
        ASSERT_GT(s.X509Certificate.size(), 999);
        // GerarXML returns false only because of the size alert; the text is still written in
        // full.
        EXPECT_FALSE(s.GerarXML()) << amostra;
        EXPECT_EQ(s.Gerador.ArquivoFormatoXML, original) << amostra;
        ASSERT_EQ(s.Gerador.ListaDeAlertas.size(), 1);
        EXPECT_TRUE(s.Gerador.ListaDeAlertas[0].contains(
            QStringLiteral("ID:XS21/X509Certificate(X509 Certificate) - Tamanho maior que o máximo permitido [")));
    }
}

TEST(TSignature, IndentsWithTheDocument)
{
    TSignature s = Assinatura();
    s.Gerador.Opcoes.IdentarXML = true;
    ASSERT_TRUE(s.GerarXML());
    const QStringList linhas = s.Gerador.ArquivoFormatoXML.split(QStringLiteral("\r\n"));
    // Each entry is the expected nesting depth of one output line, in order, indented at three
    // spaces per level.
    const int niveis[] = {0, 1, 2, 2, 2, 3, 4, 4, 3, 3, 4, 2, 1, 1, 1, 2, 3, 2, 1, 0};
    // The output ends with a CRLF, so the split yields one extra, empty item after the last tag.
    ASSERT_EQ(linhas.size(), int(std::size(niveis)) + 1);
    for (int i = 0; i < int(std::size(niveis)); ++i) {
        const QString esperado = QString(3 * niveis[i], QLatin1Char(' '));
        EXPECT_TRUE(linhas[i].startsWith(esperado + QLatin1Char('<'))) << linhas[i].toStdString();
    }
    EXPECT_EQ(linhas.last(), "");
    // The generator's indentation level is back to zero once the group is closed.
    EXPECT_EQ(s.Gerador.Opcoes.NivelIdentacao, 0);
}

TEST(TSignature, EmptyValuesAndAnOverlongCertificate)
{
    TSignature vazia;
    vazia.URI = QStringLiteral("#ID1");
    // Empty values still produce empty elements, and no alert is raised for them.
    EXPECT_TRUE(vazia.GerarXML());
    EXPECT_TRUE(vazia.Gerador.ArquivoFormatoXML.contains("<DigestValue></DigestValue></Reference>"));
    EXPECT_TRUE(vazia.Gerador.ArquivoFormatoXML.contains("<SignatureValue></SignatureValue>"));
    EXPECT_TRUE(vazia.Gerador.ArquivoFormatoXML.contains("<X509Certificate></X509Certificate>"));

    TSignature longa = Assinatura();
    longa.X509Certificate = QString(1200, QLatin1Char('A'));
    // 1200 characters exceed the 999 limit, so the text keeps the whole value and one alert is
    // added. The alert names the open tag path, the field ID, and the value itself.
    EXPECT_FALSE(longa.GerarXML());
    EXPECT_TRUE(longa.Gerador.ArquivoFormatoXML.contains("<X509Certificate>" + longa.X509Certificate + "</X509Certificate>"));
    EXPECT_EQ(longa.Gerador.ListaDeAlertas,
              QStringList{"TAG:<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><KeyInfo><X509Data> "
                          "ID:XS21/X509Certificate(X509 Certificate) - Tamanho maior que o máximo permitido ["
                          + longa.X509Certificate + "]."});

    // Written again with a good certificate, the group is good again.
    longa.X509Certificate = QStringLiteral("MIIB");
    // Returning true here shows the alerts of the previous run do not carry over into the next
    // GerarXML.
    EXPECT_TRUE(longa.GerarXML());
}

TEST(TSignature, AssignCopiesTheFourValues)
{
    TSignature copia;
    // Each Assinatura() call builds a new value, so the comparisons below are against fresh copies
    // of the same fixture.
    copia.Assign(Assinatura());
    EXPECT_EQ(copia.URI, Assinatura().URI);
    EXPECT_EQ(copia.DigestValue, Assinatura().DigestValue);
    EXPECT_EQ(copia.SignatureValue, Assinatura().SignatureValue);
    EXPECT_EQ(copia.X509Certificate, Assinatura().X509Certificate);
}
