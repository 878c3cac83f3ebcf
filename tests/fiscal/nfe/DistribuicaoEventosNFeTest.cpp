// A DF-e distribution answer with NF-e events, read by a program that
// registers no event converter itself: the NF-e layer has registered its own
// when the program started.

#include "TesteNFeComum.h"

#include "support/DistribuicaoDFeTeste.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

TEST(DistribuicaoEventosNFe, EventsOfTheAnswerComeWithTheirKinds)
{
    const QString procEvento = QStringLiteral(
        "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110111%101\"><cOrgao>35</cOrgao>"
        "<tpAmb>1</tpAmb><CNPJ>34128745000152</CNPJ><chNFe>%1</chNFe><dhEvento>2018-08-20T09:00:00-03:00</dhEvento>"
        "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
        "<descEvento>Cancelamento</descEvento><nProt>135180553190074</nProt><xJust>Pedido cancelado pelo cliente"
        "</xJust></detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb>"
        "<cStat>135</cStat><chNFe>%1</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<nProt>135180000000002</nProt></infEvento></retEvento></procEventoNFe>").arg(chaveAmostra);
    const QString resEvento = QStringLiteral(
        "<resEvento versao=\"1.01\"><cOrgao>91</cOrgao><CPF>52998224725</CPF><chNFe>%1</chNFe>"
        "<dhEvento>2018-08-21T08:00:00-03:00</dhEvento><tpEvento>210200</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<xEvento>Confirmacao da Operacao</xEvento><dhRecbto>2018-08-21T08:00:01-03:00</dhRecbto>"
        "<nProt>891180000000001</nProt></resEvento>").arg(chaveAmostra);

    bool leu = false;
    // Each entry pairs a schema file name with the document text; leu reports whether the whole
    // answer was read.
    const auto resposta = DistribuicaoLida(QStringLiteral("NFe"),
                                           {{QStringLiteral("procEventoNFe_v1.00.xsd"), procEvento},
                                            {QStringLiteral("resEvento_1.01.xsd"), resEvento}},
                                           leu);
    const TRetDistDFeInt &r = *resposta;
    // On failure the reader's MensagemErro is printed with the assertion.
    ASSERT_TRUE(leu) << r.MensagemErro.toStdString();
    // Both documents come back, in the order they were given.
    ASSERT_EQ(r.docZip.Count(), 2);
    // The kind comes from tpEvento 110111, read both in the event and in the authority's answer
    // inside the same procEventoNFe.
    EXPECT_EQ(r.docZip[0].procEvento.tpEvento, TfscTpEvento::teCancelamento);
    EXPECT_EQ(r.docZip[0].procEvento.RetInfEvento.tpEvento, TfscTpEvento::teCancelamento);
    // A summary event gets its kind too: tpEvento 210200 reads as teManifDestConfirmacao, though
    // this test registers no converter.
    EXPECT_EQ(r.docZip[1].resEvento.tpEvento, TfscTpEvento::teManifDestConfirmacao);
}
