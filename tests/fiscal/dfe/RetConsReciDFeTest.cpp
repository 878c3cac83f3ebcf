/*
 * Tests TRetConsReciDFe, which reads a batch receipt answer from the text in Leitor.Arquivo
 * through LerXml and fills the header fields and the ProtDFe list. Two helpers build that text:
 * Protocolo builds one prot group and Resposta wraps the groups in a retConsReci root. Both take
 * the document-kind suffix, so the same reader is checked for NF-e and MDF-e. The cases cover a
 * processed batch with protocols in order, a batch still in processing, inputs that are no answer
 * at all, a bad date inside a protocol, and a real protocol taken from a sample SOAP answer.
 */
#include "support/FiscalFixtures.h"
#include "support/QtGTest.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/uRetConsReciDFe.h"

#include <gtest/gtest.h>

namespace {

// Builds one protocol group for the given suffix with Id "ID" plus the key. The chained arg calls
// fill %1 to %3 first, then cStat fills every %4, so nProt ends with the status digits: 302 gives
// "14322000000302".
QString Protocolo(const QString &sufixo, const QString &chave, int cStat, const QString &xMotivo,
                  const QString &dhRecbto = QStringLiteral("2022-01-06T17:07:34-03:00"))
{
    return QStringLiteral("<prot%1 versao=\"4.00\"><infProt Id=\"ID%2\"><tpAmb>2</tpAmb><verAplic>SVRS2022</verAplic>"
                          "<ch%1>%2</ch%1><dhRecbto>%3</dhRecbto><nProt>14322000000%4</nProt>"
                          "<digVal>aWpBMlDjIlWUn2ALNSdwzLi2ntE=</digVal><cStat>%4</cStat><xMotivo>%5</xMotivo>"
                          "</infProt></prot%1>")
        .arg(sufixo, chave, dhRecbto)
        .arg(cStat)
        .arg(xMotivo);
}

// Builds a full retConsReci answer with fixed tpAmb, nRec, cUF, cMsg and an escaped xMsg, then
// appends the protocol groups as given. The second arg call fills %2 with cStat and the third
// fills %3 and %4.
QString Resposta(const QString &sufixo, int cStat, const QString &xMotivo, const QString &protocolos = QString())
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsReci%1 xmlns=\"http://www.portalfiscal.inf.br/"
                          "nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS202201</verAplic><nRec>431000123456789"
                          "</nRec><cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>43</cUF>"
                          "<dhRecbto>2022-01-06T17:07:34-03:00</dhRecbto><cMsg>7</cMsg><xMsg>Aviso &amp; nota</xMsg>%4"
                          "</retConsReci%1>")
        .arg(sufixo)
        .arg(cStat)
        .arg(xMotivo, protocolos);
}

} // namespace

// Three protocols are concatenated, so the reader must split them and keep each one's exact text
// in XMLprotDFe.
TEST(TRetConsReciDFe, ReadsAProcessedBatchWithItsProtocolsInOrder)
{
    const QString p1 = Protocolo("NFe", "43220105730928000145550010000002401717268121", 100, "Autorizado o uso da NF-e");
    const QString p2 = Protocolo("NFe", "43220105730928000145550010000002411717268122", 302,
                                 "Uso Denegado: Irregularidade fiscal do destinatário");
    const QString p3 = Protocolo("NFe", "43220105730928000145550010000002421717268123", 100, "Autorizado o uso da NF-e",
                                 "2022-01-06T17:08:01-03:00");
    TRetConsReciDFe r(QStringLiteral("NFe"));
    r.Leitor.Arquivo = Resposta("NFe", 104, "Lote processado", p1 + p2 + p3);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.versao, "4.00");
    EXPECT_EQ(r.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(r.verAplic, "SVRS202201");
    EXPECT_EQ(r.nRec, "431000123456789");
    EXPECT_EQ(r.cStat, 104);
    EXPECT_EQ(r.xMotivo, "Lote processado");
    EXPECT_EQ(r.cUF, 43);
    EXPECT_EQ(r.cMsg, 7);
    // The answer carries "&amp;", so this checks that entities are unescaped when read.
    EXPECT_EQ(r.xMsg, "Aviso & nota");

    ASSERT_EQ(r.ProtDFe.Count(), 3);
    EXPECT_EQ(r.ProtDFe.Items(0).XMLprotDFe, p1);
    EXPECT_EQ(r.ProtDFe.Items(1).XMLprotDFe, p2);
    EXPECT_EQ(r.ProtDFe.Items(2).XMLprotDFe, p3);
    const TProtDFeCollectionItem &segundo = r.ProtDFe.Items(1);
    EXPECT_EQ(segundo.Id, "ID43220105730928000145550010000002411717268122");
    EXPECT_EQ(segundo.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(segundo.verAplic, "SVRS2022");
    EXPECT_EQ(segundo.chDFe, "43220105730928000145550010000002411717268122");
    // The dhRecbto field keeps only the date and time parts.
    EXPECT_EQ(segundo.dhRecbto, DataHoraFiscal(QDate(2022, 1, 6), QTime(17, 7, 34)));
    EXPECT_EQ(segundo.nProt, "14322000000302");
    EXPECT_EQ(segundo.digVal, "aWpBMlDjIlWUn2ALNSdwzLi2ntE=");
    EXPECT_EQ(segundo.cStat, 302);
    EXPECT_EQ(segundo.xMotivo, "Uso Denegado: Irregularidade fiscal do destinatário");
    EXPECT_EQ(r.ProtDFe.Items(2).dhRecbto, DataHoraFiscal(QDate(2022, 1, 6), QTime(17, 8, 1)));

    // Read again, the protocols are not counted twice.
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.ProtDFe.Count(), 3);
}

// With cStat 105 the protocol group in the answer is left unread and the list stays empty.
TEST(TRetConsReciDFe, ABatchInProcessingHasNoProtocols)
{
    TRetConsReciDFe r(QStringLiteral("NFe"));
    r.Leitor.Arquivo = Resposta("NFe", 105, "Lote em processamento",
                                Protocolo("NFe", "43220105730928000145550010000002401717268121", 100, "x"));
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 105);
    EXPECT_EQ(r.xMotivo, "Lote em processamento");
    EXPECT_EQ(r.ProtDFe.Count(), 0);
}

// A SOAP fault has no retConsReci root, so LerXml returns false and cStat keeps its zero start
// value.
TEST(TRetConsReciDFe, ASoapFaultIsNoAnswer)
{
    TRetConsReciDFe r(QStringLiteral("NFe"));
    r.Leitor.Arquivo = QStringLiteral(
        "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
        "<soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"en\">"
        "Server was unable to process request.</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>");
    EXPECT_FALSE(r.LerXml());
    EXPECT_EQ(r.cStat, 0);
    // Empty input is also rejected.
    r.Leitor.Arquivo.clear();
    EXPECT_FALSE(r.LerXml());
}

// Month 13 makes the protocol date unreadable. LerXml returns false, but header fields read before
// the protocol keep their values.
TEST(TRetConsReciDFe, AReadingErrorGivesFalseAndKeepsWhatWasRead)
{
    TRetConsReciDFe r(QStringLiteral("NFe"));
    r.Leitor.Arquivo = Resposta("NFe", 104, "Lote processado",
                                Protocolo("NFe", "43220105730928000145550010000002401717268121", 100, "x",
                                          "2022-13-06T17:07:34-03:00"));
    EXPECT_FALSE(r.LerXml());
    EXPECT_EQ(r.cStat, 104);
    EXPECT_EQ(r.nRec, "431000123456789");
}

TEST(TRetConsReciDFe, ReadsManifestProtocolsByTheirSuffix)
{
    // The suffix given to the constructor selects protMDFe and chMDFe instead of the NF-e tags.
    TRetConsReciDFe r(QStringLiteral("MDFe"));
    r.Leitor.Arquivo = Resposta("MDFe", 104, "Lote processado",
                                Protocolo("MDFe", "43240186933033000100580010000045181240181540", 100,
                                          "Autorizado o uso do MDF-e"));
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.ProtDFe.Count(), 1);
    EXPECT_EQ(r.ProtDFe.Items(0).chDFe, "43240186933033000100580010000045181240181540");
    EXPECT_TRUE(r.ProtDFe.Items(0).XMLprotDFe.startsWith("<protMDFe versao=\"4.00\">"));
}

TEST(TRetConsReciDFe, ReadsTheRealProtocolOfTheAuthority)
{
    TLeitor amostra;
    ASSERT_TRUE(amostra.CarregarArquivo(FiscalFixtures::AmostraFiscal(QStringLiteral("nfe/soap-response-retEnviNFe.xml"))));
    // Takes the first protNFe group out of a real synchronous-send answer and wraps it in a built
    // receipt answer.
    const QString protocolo = amostra.ExtrairGrupo(1, QStringLiteral("protNFe"));
    ASSERT_FALSE(protocolo.isEmpty());

    TRetConsReciDFe r(QStringLiteral("NFe"));
    r.Leitor.Arquivo = Resposta("NFe", 104, "Lote processado", protocolo);
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.ProtDFe.Count(), 1);
    const TProtDFeCollectionItem &p = r.ProtDFe.Items(0);
    EXPECT_EQ(p.XMLprotDFe, protocolo);
    // For this sample the reader yields an empty Id.
    EXPECT_EQ(p.Id, "");
    EXPECT_EQ(p.verAplic, "RSnfce202110201401");
    EXPECT_EQ(p.chDFe, "43211105730928000145650010000002401717268120");
    EXPECT_EQ(p.dhRecbto, DataHoraFiscal(QDate(2021, 11, 11), QTime(19, 2, 28)));
    EXPECT_EQ(p.nProt, "143210000624926");
    EXPECT_EQ(p.cStat, 100);
    EXPECT_EQ(p.xMotivo, "Autorizado o uso da NF-e");

    // The synchronous answer itself is no receipt answer.
    TRetConsReciDFe sincrona(QStringLiteral("NFe"));
    // The whole SOAP answer of the synchronous send has no retConsReci root, so it is rejected.
    sincrona.Leitor.Arquivo = amostra.Arquivo;
    EXPECT_FALSE(sincrona.LerXml());
}
