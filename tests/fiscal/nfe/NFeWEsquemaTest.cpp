#include "AssinaturaNFe.h"
#include "NFeFabrica.h"
#include "ValidadorEsquema.h"

#include "support/QtGTest.h"

#include "fiscal/nfe/uNFeW.h"
#include "support/FiscalFixtures.h"

#include <gtest/gtest.h>

// Every invoice of the table is written without alerts and validates
// against the official NF-e schema, the Signature (added later by the
// signer) being the only element the unsigned document lacks.
class NFeWEsquema : public ::testing::TestWithParam<TCenarioNFe> {};

TEST_P(NFeWEsquema, WritesAValidDocument)
{
    TNFe nfe;
    GetParam().montar(nfe);
    TNFeW w(nfe);
    EXPECT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    const QString &xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(ValidarContraEsquema(xml, EsquemaNFeSemAssinatura()), QStringList()) << xml.toStdString();
    // The official schema wants the signature the signer adds.
    const QStringList oficial = ValidarContraEsquema(xml, EsquemaNFe());
    ASSERT_EQ(oficial.size(), 1);
    EXPECT_TRUE(oficial.front().contains(QLatin1String("Signature"))) << oficial.front().toStdString();
}

// Signed as the invoice list signs it, the document validates whole and its
// signature verifies with the outside tool; wrapped with a protocol as
// nfeProc it still does both.
TEST_P(NFeWEsquema, SignedDocumentIsValidWholeAndVerifies)
{
    TNFe nfe;
    GetParam().montar(nfe);
    TNFeW w(nfe);
    ASSERT_TRUE(w.GerarXml());
    const QString assinado = AssinarNFe(w.Gerador.ArquivoFormatoXML);
    ASSERT_TRUE(assinado.contains(QStringLiteral("<Reference URI=\"#") + nfe.infNFe.Id + QStringLiteral("\">")));
    EXPECT_EQ(ValidarContraEsquema(assinado, EsquemaNFe()), QStringList());
    QString saida;
    EXPECT_TRUE(VerificadoPeloXmlSec1(assinado, saida)) << saida.toStdString();

    TProcNFe proc;
    proc.versao = QStringLiteral("4.00");
    proc.XML_NFe = assinado;
    proc.XML_Prot = QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                                   "<chNFe>")
                    + w.ChaveNFe()
                    + QStringLiteral("</chNFe><dhRecbto>2026-11-20T10:31:05-03:00</dhRecbto><nProt>135260000012345</nProt>"
                                     "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>");
    ASSERT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_EQ(ValidarContraEsquema(proc.Gerador.ArquivoFormatoXML,
                                   FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/procNFe_v4.00.xsd"))),
              QStringList());
    EXPECT_TRUE(VerificadoPeloXmlSec1(proc.Gerador.ArquivoFormatoXML, saida)) << saida.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Notas, NFeWEsquema, ::testing::ValuesIn(CenariosNFe()),
                         [](const ::testing::TestParamInfo<TCenarioNFe> &info) { return std::string(info.param.nome); });

