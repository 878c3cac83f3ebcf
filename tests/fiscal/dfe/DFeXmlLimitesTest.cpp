/*
 * Checks the size and DOCTYPE limits that TDFeSSL applies when signing, verifying signatures and
 * validating against a schema, repeating each check for three XML signing libraries. Documents of
 * a chosen size are built from repeated items and validated against a schema of its own. Every
 * iteration builds a fresh TDFeSSL through ConfigurarLimites, so limits lowered in one iteration
 * do not carry into the next.
 */
#include "fiscal/dfe/DFeSSL.h"

#include "support/FiscalFixtures.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include "support/Excecoes.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

constexpr qsizetype kMega = 1024 * 1024;

// A schema of its own for a document of any size: the official ones cap the
// number of items.
const char *kEsquemaLivre = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:teste" xmlns="urn:teste"
           elementFormDefault="qualified">
  <xs:element name="doc">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="infDoc">
          <xs:complexType>
            <xs:sequence><xs:element name="item" type="xs:string" maxOccurs="unbounded"/></xs:sequence>
            <xs:attribute name="Id" type="xs:ID" use="required"/>
          </xs:complexType>
        </xs:element>
        <xs:any namespace="##other" processContents="skip"/>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

// Appends 103-character items ("<item>", ninety 'x', "</item>") until at least `bytes` characters
// are reached, so the body overshoots by less than one item. For example, 200 asks for two items,
// 206 characters. All text is ASCII, so characters equal UTF-8 bytes. The reserve keeps the loop
// from reallocating.
QString DocumentoDeTamanho(qsizetype bytes)
{
    const QString item = QStringLiteral("<item>%1</item>").arg(QString(90, QLatin1Char('x')));
    QString itens;
    itens.reserve(bytes + item.size());
    while (itens.size() < bytes)
        itens += item;
    return QStringLiteral("<doc xmlns=\"urn:teste\"><infDoc Id=\"D1\">") + itens + QStringLiteral("</infDoc></doc>");
}

// Only these three libraries are run through the limit tests.
const TSSLXmlSignLib kEstrategiasLimites[] = {xsXmlSec, xsLibXml2, xsMsXml};

// Uses OpenSSL for the cryptography and the test client's PFX and password, so every library signs
// with the same key.
void ConfigurarLimites(TDFeSSL &ssl, TSSLXmlSignLib lib)
{
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(lib);
    ssl.SetDadosPFX(TestCertificates::Instancia().clientePfx);
    ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
}

} // namespace

TEST(DFeXmlLimitesTest, DocumentoDeQuinzeMegasAssinadoVerificaEValida)
{
    TempDir pasta;
    const QString esquema = TestCertificates::Gravar(pasta.file(QStringLiteral("livre.xsd")), kEsquemaLivre);
    // Fifteen megabytes is below the 50 MB default maximum checked in the next test, so a large
    // document must still pass all three steps.
    const QString documento = DocumentoDeTamanho(15 * kMega);
    for (TSSLXmlSignLib lib : kEstrategiasLimites) {
        SCOPED_TRACE(int(lib));
        TDFeSSL ssl;
        ConfigurarLimites(ssl, lib);
        // "doc" is the element that receives the Signature and "infDoc" the element that is
        // signed. The free schema's xs:any allows the added Signature.
        const QString assinado = ssl.Assinar(documento, QStringLiteral("doc"), QStringLiteral("infDoc"));
        QString erro;
        EXPECT_TRUE(ssl.ValidarAssinatura(assinado, erro, QStringLiteral("infDoc"))) << erro.toStdString();
        EXPECT_TRUE(ssl.Validar(assinado, esquema, erro)) << erro.toStdString();
    }
}
// Documents the program signed itself pass its own verifier and validator up
// to one shared maximum, which is never below the bound on HTTPS answers.
TEST(DFeXmlLimitesTest, AcimaDoTamanhoMaximoRecusadoComAMensagem)
{
    TempDir pasta;
    const QString esquema = TestCertificates::Gravar(pasta.file(QStringLiteral("livre.xsd")), kEsquemaLivre);
    // The document is signed first under the default limit, so a signed text exists to check
    // against the lowered limit.
    const QString documento = DocumentoDeTamanho(2 * kMega);
    const QString esperado = QStringLiteral("O XML tem %1 bytes, acima do máximo aceito de %2 bytes");
    for (TSSLXmlSignLib lib : kEstrategiasLimites) {
        SCOPED_TRACE(int(lib));
        TDFeSSL ssl;
        ConfigurarLimites(ssl, lib);
        // Both maximums start at 50 MB.
        EXPECT_EQ(50 * kMega, ssl.TamanhoMaximoResposta());
        EXPECT_EQ(50 * kMega, ssl.TamanhoMaximoXML());
        const QString assinado = ssl.Assinar(documento, QStringLiteral("doc"), QStringLiteral("infDoc"));

        ssl.SetTamanhoMaximoResposta(kMega);
        ssl.SetTamanhoMaximoXML(kMega);
        // With both limits at 1 MB, the same 2 MB input is refused by the signer, and the message
        // gives its own size and 1048576.
        const QString recusado = MensagemDe([&] { ssl.Assinar(documento, QStringLiteral("doc"), QStringLiteral("infDoc")); });
        EXPECT_TRUE(recusado.startsWith(QLatin1String("O XML tem ")));
        EXPECT_TRUE(recusado.endsWith(QStringLiteral(" bytes, acima do máximo aceito de 1048576 bytes"))) << recusado.toStdString();
        QString erro;
        EXPECT_FALSE(ssl.ValidarAssinatura(assinado, erro, QStringLiteral("infDoc")));
        // The verifier reports the UTF-8 byte size of the signed text it received, not the
        // character count.
        EXPECT_EQ(esperado.arg(assinado.toUtf8().size()).arg(kMega), erro);
        EXPECT_FALSE(ssl.Validar(assinado, esquema, erro));
        EXPECT_EQ(esperado.arg(assinado.toUtf8().size()).arg(kMega), erro);

        // The answer bound raises the maximum with it.
        ssl.SetTamanhoMaximoResposta(4 * kMega);
        EXPECT_EQ(4 * kMega, ssl.TamanhoMaximoXML());
        // Four megabytes is above the signed 2 MB text, so verification and validation pass again.
        EXPECT_TRUE(ssl.ValidarAssinatura(assinado, erro, QStringLiteral("infDoc"))) << erro.toStdString();
        EXPECT_TRUE(ssl.Validar(assinado, esquema, erro)) << erro.toStdString();
    }
}

// A DOCTYPE that comes with the input is refused with its own message by the
// signer, the verifier and the validator.
TEST(DFeXmlLimitesTest, DoctypeDaEntradaRecusadoComAMensagem)
{
    TempDir pasta;
    const QString esquema = TestCertificates::Gravar(pasta.file(QStringLiteral("livre.xsd")), kEsquemaLivre);
    const QString mensagem = QStringLiteral("DOCTYPE não é aceito em XML fiscal");
    // Three forms are refused: a bare DOCTYPE, one after the declaration with an internal ATTLIST,
    // and one with nested entities that would expand to a hundred characters. All must give the
    // same message.
    const QString comDoctype[] = {
        QStringLiteral("<!DOCTYPE doc><doc xmlns=\"urn:teste\"><infDoc Id=\"D1\"><item>1</item></infDoc></doc>"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE doc [<!ATTLIST infDoc Id ID #IMPLIED>]>"
                       "<doc xmlns=\"urn:teste\"><infDoc Id=\"D1\"><item>1</item></infDoc></doc>"),
        QStringLiteral("<!DOCTYPE doc [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                       "<doc xmlns=\"urn:teste\"><infDoc Id=\"D1\"><item>&b;</item></infDoc></doc>"),
    };
    for (TSSLXmlSignLib lib : kEstrategiasLimites) {
        for (const QString &xml : comDoctype) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(lib)).arg(xml).toStdString());
            TDFeSSL ssl;
            ConfigurarLimites(ssl, lib);
            // The signer, the verifier and the validator each refuse the input with the same text,
            // whatever the library.
            EXPECT_EQ(mensagem, MensagemDe([&] { ssl.Assinar(xml, QStringLiteral("doc"), QStringLiteral("infDoc")); }));
            QString erro;
            EXPECT_FALSE(ssl.ValidarAssinatura(xml, erro, QStringLiteral("infDoc")));
            EXPECT_EQ(mensagem, erro);
            EXPECT_FALSE(ssl.Validar(xml, esquema, erro));
            EXPECT_EQ(mensagem, erro);
        }
    }
}
