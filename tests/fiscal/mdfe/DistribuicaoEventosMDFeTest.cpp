// A DF-e distribution answer with an MDF-e event, read by a program that
// registers no event converter itself: the MDF-e layer has registered its
// own when the program started.

#include "support/DistribuicaoDFeTeste.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

// Feeds one procEventoMDFe through DistribuicaoLida under the "MDFe" kind and checks that the
// document read back carries the manifest key and the closing kind.
TEST(DistribuicaoEventosMDFe, TheEventOfTheAnswerComesWithItsKind)
{
    const QString chave = QStringLiteral("43240186933033000100580010000045181240181540");
    // %1 is replaced by the key in the event Id and in both chMDFe tags, so the event and its
    // return agree on the manifest.
    const QString procEvento = QStringLiteral(
        "<procEventoMDFe versao=\"3.00\"><eventoMDFe versao=\"3.00\"><infEvento Id=\"ID110112%1001\">"
        "<cOrgao>43</cOrgao><tpAmb>1</tpAmb><CNPJ>86933033000100</CNPJ><chMDFe>%1</chMDFe>"
        "<dhEvento>2024-01-20T18:00:00-03:00</dhEvento><tpEvento>110112</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<detEvento versaoEvento=\"3.00\"><evEncMDFe><descEvento>Encerramento</descEvento>"
        "<nProt>943240000000001</nProt><dtEnc>2024-01-20</dtEnc><cUF>43</cUF><cMun>4314902</cMun></evEncMDFe>"
        "</detEvento></infEvento></eventoMDFe><retEventoMDFe versao=\"3.00\"><infEvento><tpAmb>1</tpAmb>"
        "<cStat>135</cStat><chMDFe>%1</chMDFe><tpEvento>110112</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<nProt>943240000000002</nProt></infEvento></retEventoMDFe></procEventoMDFe>").arg(chave);

    // DistribuicaoLida sets this to whether the answer could be read.
    bool leu = false;
    // Each pair gives the schema name the document is packed under and the document text.
    const auto resposta = DistribuicaoLida(QStringLiteral("MDFe"), {{QStringLiteral("procEventoMDFe_v3.00.xsd"), procEvento}},
                                           leu);
    const TRetDistDFeInt &r = *resposta;
    // ASSERT stops before docZip is read when reading failed, and prints the answer's error
    // message.
    ASSERT_TRUE(leu) << r.MensagemErro.toStdString();
    ASSERT_EQ(r.docZip.Count(), 1);
    EXPECT_EQ(r.docZip[0].procEvento.chDFe, chave);
    // Code 110112 in the event and in its return both map to teEncerramento, so the converter read
    // both parts.
    EXPECT_EQ(r.docZip[0].procEvento.tpEvento, TfscTpEvento::teEncerramento);
    EXPECT_EQ(r.docZip[0].procEvento.RetInfEvento.tpEvento, TfscTpEvento::teEncerramento);
}
