/*
 * Tests the readers of the authority's MDF-e answers: event answers, the situation query, the
 * not-closed query and the reception receipt. Each test puts a text into Leitor.Arquivo, calls
 * LerXml and checks the fields read; most first check the text against its schema with
 * ErrosDeEsquema, where an empty list means no errors. RespostaEvento builds one event answer, and
 * EventoRegistradoInclusaoDFe wraps a request written by the event writer together with its
 * answer. RespostaSituacao combines a protocol and two such events into a situation answer.
 * Several tests read the same text twice to prove that the lists are rebuilt on each read and not
 * appended to.
 */
#include "ManifestoTeste.h"
#include "ValidadorEsquema.h"
#include "support/FiscalFixtures.h"
#include "support/QtGTest.h"
#include "fiscal/mdfe/uEventoMDFe.h"
#include "fiscal/mdfe/uRetConsMDFeNaoEnc.h"
#include "fiscal/mdfe/uRetConsSitMDFe.h"
#include "fiscal/mdfe/uRetEnvMDFe.h"
#include "fiscal/mdfe/uRetEventoMDFe.h"

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

// The manifest key used in every built answer; it also goes into the event Id and the signature
// URI.
const QString chaveRetorno = QStringLiteral("43240186933033000100580010000045181240181540");
// Default namespace attribute put on each built root, so that the texts can pass the schema
// checks.
const QString ns = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/mdfe\"");

// Raiz names the root, so one body can serve as retEventoMDFe, retEnvEvento or a throwaway root.
// Protocolo fills both the Id, as "ID" + Protocolo, and nProt. The status is always 135 and the
// registration time is fixed with offset -03:00.
QString RespostaEvento(const QString &Raiz, const QString &Codigo, int Sequencia, const QString &Protocolo)
{
    // Example: Protocolo "943240000123457" gives Id="ID943240000123457", the value checked in the
    // first test.
    return QLatin1Char('<') + Raiz + QLatin1Char(' ') + ns + QStringLiteral(" versao=\"3.00\"><infEvento Id=\"ID")
           + Protocolo + QStringLiteral("\"><tpAmb>2</tpAmb><verAplic>RS20240124120530</verAplic><cOrgao>43</cOrgao>"
                                        "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a MDF-e</xMotivo><chMDFe>")
           + chaveRetorno + QStringLiteral("</chMDFe><tpEvento>") + Codigo + QStringLiteral("</tpEvento><xEvento>Evento")
           + QStringLiteral("</xEvento><nSeqEvento>") + QString::number(Sequencia)
           + QStringLiteral("</nSeqEvento><dhRegEvento>2024-02-01T10:00:05-03:00</dhRegEvento><nProt>") + Protocolo
           + QStringLiteral("</nProt></infEvento></") + Raiz + QLatin1Char('>');
}

// A registered DF-e inclusion: the signed request written by the event
// writer and the authority's answer, as the situation query hands it out.
QString EventoRegistradoInclusaoDFe()
{
    // Kept alive until the request is written, so that dhEvento is written with the state's
    // offset; the previous mode comes back when the function returns.
    FusoHorarioPorEstado fuso;
    TEventoMDFe evento;
    evento.Versao = QStringLiteral("3.00");
    TInfEventoCollectionItem &item = evento.Evento.Add();
    TInfEvento &e = item.InfEvento;
    e.tpAmb = TfscTipoAmbiente::taHomologacao;
    e.CNPJ = QStringLiteral("86933033000100");
    e.chMDFe = chaveRetorno;
    // Local clock time; its read-back value is compared in the test of the registered inclusion.
    e.dhEvento = QDateTime(QDate(2024, 2, 1), QTime(10, 0));
    e.tpEvento = TfscTpEvento::teInclusaoDFe;
    e.nSeqEvento = 2;
    e.detEvento.nProt = QStringLiteral("943240000123456");
    e.detEvento.cMunCarrega = 4302105;
    e.detEvento.xMunCarrega = QStringLiteral("Bento Goncalves");
    // Two documents, each with its own unloading municipality and an NF-e key of model 55 with
    // number 1 or 2.
    for (int i = 1; i <= 2; ++i) {
        TInfDocEventoCollectionItem &doc = e.detEvento.infDoc.Add();
        doc.cMunDescarga = i == 1 ? 3518800 : 3550308;
        doc.xMunDescarga = i == 1 ? QStringLiteral("Guarulhos") : QStringLiteral("Sao Paulo");
        doc.chNFe = ChaveValida(55, i);
    }
    // "#ID" + event code 110115 + key + sequence as two digits ("02"); the reading test expects
    // the event Id to be this same text without the "#".
    item.signature.URI = QStringLiteral("#ID110115") + chaveRetorno + QStringLiteral("02");
    item.signature.DigestValue = QStringLiteral("N/dR+GeBFNsmL37jipe8Vg0jUFs=");
    item.signature.SignatureValue = QStringLiteral("V3CapBVtFzx9ndD7N7lbD+s=");
    item.signature.X509Certificate = QStringLiteral("MIIHSDCCBTCgAwIBAgIIcBk=");
    // Writes the signed request into Gerador.ArquivoFormatoXML, with the signature fields set
    // above.
    evento.GerarXML();
    // The answer has the same code (110115) and sequence (2) as the request, but its own protocol,
    // which differs from the manifest protocol in detEvento.nProt.
    return QStringLiteral("<procEventoMDFe ") + ns + QStringLiteral(" versao=\"3.00\">") + evento.Gerador.ArquivoFormatoXML
           + RespostaEvento(QStringLiteral("retEventoMDFe"), QStringLiteral("110115"), 2, QStringLiteral("943240000123458"))
           + QStringLiteral("</procEventoMDFe>");
}

} // namespace

// A single retEventoMDFe answer gives the totals on the object and one item in retEvento.
TEST(RetEventoMDFe, AnswerToAnEventRequest)
{
    const QString resposta =
        RespostaEvento(QStringLiteral("retEventoMDFe"), QStringLiteral("110111"), 1, QStringLiteral("943240000123457"));
    EXPECT_EQ(ErrosDeEsquema(resposta, QStringLiteral("mdfe/retEventoMDFe_v3.00.xsd")), QStringList());
    TRetEventoMDFe ret;
    ret.Leitor.Arquivo = resposta;
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.versao, QStringLiteral("3.00"));
    EXPECT_EQ(ret.cStat, 135);
    EXPECT_EQ(ret.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.xMotivo, QStringLiteral("Evento registrado e vinculado a MDF-e"));
    ASSERT_EQ(ret.retEvento.Count(), 1);
    const TRetInfEvento &r = ret.retEvento[0];
    EXPECT_EQ(r.Id, QStringLiteral("ID943240000123457"));
    EXPECT_EQ(r.verAplic, QStringLiteral("RS20240124120530"));
    EXPECT_EQ(r.cOrgao, 43);
    EXPECT_EQ(r.chMDFe, chaveRetorno);
    // Code 110111 in the text is read as teCancelamento.
    EXPECT_EQ(r.tpEvento, TfscTpEvento::teCancelamento);
    EXPECT_EQ(r.xEvento, QStringLiteral("Evento"));
    EXPECT_EQ(r.nSeqEvento, 1);
    // Only the date and the clock time are compared, not the offset.
    EXPECT_EQ(r.dhRegEvento.date(), QDate(2024, 2, 1));
    EXPECT_EQ(r.dhRegEvento.time(), QTime(10, 0, 5));
    EXPECT_EQ(r.nProt, QStringLiteral("943240000123457"));
    // The item keeps the raw infEvento element as text.
    EXPECT_TRUE(r.XML.startsWith(QLatin1String("<infEvento Id=")));
    EXPECT_TRUE(r.XML.endsWith(QLatin1String("</infEvento>")));
}

// Two infEvento under one retEnvEvento root. The second is built under the root "x": section()
// drops everything up to its opening tag, its status becomes 136, and "</x>" becomes the real
// closing tag. The result then replaces the first answer's closing tag.
TEST(RetEventoMDFe, BatchAnswerRootIsReadTheSameWayAndTheLastItemWins)
{
    // Code 110112; the second item uses 110114 with sequence 3.
    QString resposta = RespostaEvento(QStringLiteral("retEnvEvento"), QStringLiteral("110112"), 1, QStringLiteral("1"));
    resposta.replace(QStringLiteral("</retEnvEvento>"),
                     RespostaEvento(QStringLiteral("x"), QStringLiteral("110114"), 3, QStringLiteral("2"))
                         .section(QStringLiteral("versao=\"3.00\">"), 1)
                         .replace(QStringLiteral("<cStat>135</cStat>"), QStringLiteral("<cStat>136</cStat>"))
                         .replace(QStringLiteral("</x>"), QStringLiteral("</retEnvEvento>")));
    TRetEventoMDFe ret;
    ret.Leitor.Arquivo = resposta;
    ASSERT_TRUE(ret.LerXml());
    ASSERT_EQ(ret.retEvento.Count(), 2);
    EXPECT_EQ(ret.retEvento[0].tpEvento, TfscTpEvento::teEncerramento);
    EXPECT_EQ(ret.retEvento[1].tpEvento, TfscTpEvento::teInclusaoCondutor);
    EXPECT_EQ(ret.retEvento[1].nSeqEvento, 3);
    // The status of the whole answer is the one of the last item read (136), not that of the first
    // (135).
    EXPECT_EQ(ret.cStat, 136);
}

// A root with no infEvento still gives one item, with status 0 and an empty protocol.
TEST(RetEventoMDFe, AnswerWithoutEventItemsGivesOneEmptyItem)
{
    TRetEventoMDFe ret;
    ret.Leitor.Arquivo = QStringLiteral("<retEventoMDFe versao=\"3.00\"></retEventoMDFe>");
    ASSERT_TRUE(ret.LerXml());
    ASSERT_EQ(ret.retEvento.Count(), 1);
    EXPECT_EQ(ret.retEvento[0].cStat, 0);
    EXPECT_TRUE(ret.retEvento[0].nProt.isEmpty());
    // Reading again rebuilds the list.
    ASSERT_TRUE(ret.LerXml());
    // Still one item after the second read, so the list is cleared before it is filled.
    EXPECT_EQ(ret.retEvento.Count(), 1);
}

// Both an empty text and a SOAP fault make LerXml return false; the text is printed if it does
// not.
TEST(RetEventoMDFe, TextWithoutRequestOrAnswerIsNotRead)
{
    for (const QString &texto : {QString(), QStringLiteral("<soap:Fault><faultstring>Erro</faultstring></soap:Fault>")}) {
        TRetEventoMDFe ret;
        ret.Leitor.Arquivo = texto;
        EXPECT_FALSE(ret.LerXml()) << texto.toStdString();
    }
}

// A procEventoMDFe fills InfEvento from the request, signature from the request's signature and
// retEvento from the answer.
TEST(RetEventoMDFe, RegisteredDFeInclusionEchoesTheRequestAndItsSignature)
{
    const QString registrado = EventoRegistradoInclusaoDFe();
    EXPECT_EQ(ErrosDeEsquema(registrado, QStringLiteral("mdfe/procEventoMDFe_v3.00.xsd")), QStringList());
    TRetEventoMDFe ret;
    ret.Leitor.Arquivo = registrado;
    ASSERT_TRUE(ret.LerXml());
    const TInfEvento &e = ret.InfEvento;
    // The Id, cOrgao, versaoEvento and descEvento were not set in the builder, so they come from
    // the text the writer produced.
    EXPECT_EQ(e.Id, QStringLiteral("ID110115") + chaveRetorno + QStringLiteral("02"));
    EXPECT_EQ(e.cOrgao, 43);
    EXPECT_EQ(e.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(e.CNPJ, QStringLiteral("86933033000100"));
    EXPECT_EQ(e.chMDFe, chaveRetorno);
    EXPECT_EQ(e.dhEvento, QDateTime(QDate(2024, 2, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(e.tpEvento, TfscTpEvento::teInclusaoDFe);
    EXPECT_EQ(e.nSeqEvento, 2);
    EXPECT_EQ(e.versaoEvento, QStringLiteral("3.00"));
    EXPECT_EQ(e.detEvento.descEvento, QStringLiteral("Inclusao DF-e"));
    EXPECT_EQ(e.detEvento.nProt, QStringLiteral("943240000123456"));
    EXPECT_EQ(e.detEvento.cMunCarrega, 4302105);
    EXPECT_EQ(e.detEvento.xMunCarrega, QStringLiteral("Bento Goncalves"));
    ASSERT_EQ(e.detEvento.infDoc.Count(), 2);
    // The second document is checked, so both documents are known to be read and kept in order.
    EXPECT_EQ(e.detEvento.infDoc[1].cMunDescarga, 3550308);
    EXPECT_EQ(e.detEvento.infDoc[1].xMunDescarga, QStringLiteral("Sao Paulo"));
    EXPECT_EQ(e.detEvento.infDoc[1].chNFe, ChaveValida(55, 2));
    EXPECT_EQ(ret.signature.URI, QStringLiteral("#ID110115") + chaveRetorno + QStringLiteral("02"));
    EXPECT_EQ(ret.signature.DigestValue, QStringLiteral("N/dR+GeBFNsmL37jipe8Vg0jUFs="));
    EXPECT_EQ(ret.signature.SignatureValue, QStringLiteral("V3CapBVtFzx9ndD7N7lbD+s="));
    EXPECT_EQ(ret.signature.X509Certificate, QStringLiteral("MIIHSDCCBTCgAwIBAgIIcBk="));
    ASSERT_EQ(ret.retEvento.Count(), 1);
    EXPECT_EQ(ret.retEvento[0].nProt, QStringLiteral("943240000123458"));
    EXPECT_EQ(ret.cStat, 135);
}

// A forged event put before the signed one, or a forged copy of its signed
// element, is not read in its place: the reading fails.
TEST(RetEventoMDFe, AForgedCopyOfTheSignedEventGivesFalse)
{
    // EventosForjados makes variants of the registered text for the element eventoMDFe from the
    // replacement pairs: the municipality name becomes "Forjado", and the event code in the Id
    // goes from 110115 to 110116.
    const QStringList casos = FiscalFixtures::EventosForjados(
        EventoRegistradoInclusaoDFe(), QStringLiteral("eventoMDFe"),
        {{QStringLiteral("Bento Goncalves"), QStringLiteral("Forjado")},
         {QStringLiteral("Id=\"ID110115"), QStringLiteral("Id=\"ID110116")}});
    for (const QString &texto : casos) {
        TRetEventoMDFe ret;
        ret.Leitor.Arquivo = texto;
        EXPECT_FALSE(ret.LerXml());
        // Even when reading fails, the forged municipality must not have been copied into
        // InfEvento.
        EXPECT_NE(ret.InfEvento.detEvento.xMunCarrega, QStringLiteral("Forjado"));
    }
}

namespace {

// cStat goes on the root. ComProtocolo adds protMDFe with infProt and infFisco. Two events are
// always appended: the registered DF-e inclusion, and a closing answer (110112) with no request.
QString RespostaSituacao(int cStat, bool ComProtocolo)
{
    QString texto = QStringLiteral("<retConsSitMDFe ") + ns
                    + QStringLiteral(" versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>RS20240201</verAplic><cStat>")
                    + QString::number(cStat) + QStringLiteral("</cStat><xMotivo>Situacao</xMotivo><cUF>43</cUF>");
    if (ComProtocolo)
        texto += QStringLiteral("<protMDFe versao=\"3.00\"><infProt Id=\"MDFe943240000123456\"><tpAmb>2</tpAmb>"
                                "<verAplic>RS20240124120530</verAplic><chMDFe>")
                 + chaveRetorno
                 + QStringLiteral("</chMDFe><dhRecbto>2024-01-30T14:44:02-03:00</dhRecbto><nProt>943240000123456</nProt>"
                                  "<digVal>N/dR+GeBFNsmL37jipe8Vg0jUFs=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso"
                                  " do MDF-e</xMotivo></infProt><infFisco><cMsg>200</cMsg><xMsg>Aviso do fisco</xMsg>"
                                  "</infFisco></protMDFe>");
    texto += EventoRegistradoInclusaoDFe();
    // The second procEventoMDFe holds only an answer, so its InfEvento comes from no request.
    texto += QStringLiteral("<procEventoMDFe ") + ns + QStringLiteral(" versao=\"3.00\">")
             + RespostaEvento(QStringLiteral("retEventoMDFe"), QStringLiteral("110112"), 1, QStringLiteral("943240000123459"))
             + QStringLiteral("</procEventoMDFe>");
    return texto + QStringLiteral("</retConsSitMDFe>");
}

} // namespace

// With status 100 the protocol is read into protMDFe, its key into chMDFe and its raw text into
// XMLprotMDFe.
TEST(RetConsSitMDFe, AuthorisedManifestWithItsProtocolAndEvents)
{
    const QString resposta = RespostaSituacao(100, true);
    TRetConsSitMDFe ret;
    ret.Leitor.Arquivo = resposta;
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.versao, QStringLiteral("3.00"));
    EXPECT_EQ(ret.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.verAplic, QStringLiteral("RS20240201"));
    EXPECT_EQ(ret.cStat, 100);
    EXPECT_EQ(ret.xMotivo, QStringLiteral("Situacao"));
    EXPECT_EQ(ret.cUF, 43);
    EXPECT_EQ(ret.chMDFe, chaveRetorno);
    const TProcMDFe &p = ret.protMDFe;
    EXPECT_EQ(p.verAplic, QStringLiteral("RS20240124120530"));
    EXPECT_EQ(p.dhRecbto.time(), QTime(14, 44, 2));
    EXPECT_EQ(p.nProt, QStringLiteral("943240000123456"));
    EXPECT_EQ(p.digVal, QStringLiteral("N/dR+GeBFNsmL37jipe8Vg0jUFs="));
    EXPECT_EQ(p.cStat, 100);
    EXPECT_EQ(p.xMotivo, QStringLiteral("Autorizado o uso do MDF-e"));
    // cMsg and xMsg come from infFisco inside protMDFe.
    EXPECT_EQ(p.cMsg, 200);
    EXPECT_EQ(p.xMsg, QStringLiteral("Aviso do fisco"));
    EXPECT_TRUE(ret.XMLprotMDFe.startsWith(QLatin1String("<protMDFe versao=\"3.00\">")));
    ASSERT_EQ(ret.procEventoMDFe.Count(), 2);
    EXPECT_EQ(ret.procEventoMDFe[0].InfEvento.tpEvento, TfscTpEvento::teInclusaoDFe);
    EXPECT_EQ(ret.procEventoMDFe[0].InfEvento.detEvento.infDoc.Count(), 2);
    EXPECT_TRUE(ret.procEventoMDFe[0].XML.startsWith(QLatin1String("<procEventoMDFe ")));
    // The answer-only event still gives its protocol through retEvento.
    EXPECT_EQ(ret.procEventoMDFe[1].retEvento[0].nProt, QStringLiteral("943240000123459"));
    // Reading again rebuilds the event list.
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.procEventoMDFe.Count(), 2);
}

// With status 217 the protocol present in the text is not read and chMDFe stays empty, but both
// events are.
TEST(RetConsSitMDFe, OtherStatusReadsNoProtocolButStillTheEvents)
{
    TRetConsSitMDFe ret;
    ret.Leitor.Arquivo = RespostaSituacao(217, true);
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.cStat, 217);
    EXPECT_TRUE(ret.protMDFe.nProt.isEmpty());
    EXPECT_TRUE(ret.XMLprotMDFe.isEmpty());
    EXPECT_TRUE(ret.chMDFe.isEmpty());
    EXPECT_EQ(ret.procEventoMDFe.Count(), 2);

    // The root of another answer makes the read fail.
    ret.Leitor.Arquivo = QStringLiteral("<retConsReciMDFe/>");
    EXPECT_FALSE(ret.LerXml());
}

// Two infMDFe items; tpAmb 1 is read as production. A second read keeps two items, and a text
// without XML gives false.
TEST(RetConsMDFeNaoEnc, ManifestsNotClosed)
{
    const QString resposta =
        QStringLiteral("<retConsMDFeNaoEnc ") + ns
        + QStringLiteral(" versao=\"3.00\"><tpAmb>1</tpAmb><verAplic>RS20240201</verAplic><cStat>111</cStat><xMotivo>"
                         "Consulta nao encerrados localizou MDF-e nessa situacao</xMotivo><cUF>43</cUF><infMDFe><chMDFe>")
        + chaveRetorno + QStringLiteral("</chMDFe><nProt>943240000123456</nProt></infMDFe><infMDFe><chMDFe>")
        + ChaveValida(58, 7) + QStringLiteral("</chMDFe><nProt>943240000123999</nProt></infMDFe></retConsMDFeNaoEnc>");
    EXPECT_EQ(ErrosDeEsquema(resposta, QStringLiteral("mdfe/retConsMDFeNaoEnc_v3.00.xsd")), QStringList());
    TRetConsMDFeNaoEnc ret;
    ret.Leitor.Arquivo = resposta;
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.versao, QStringLiteral("3.00"));
    EXPECT_EQ(ret.tpAmb, TfscTipoAmbiente::taProducao);
    EXPECT_EQ(ret.cStat, 111);
    EXPECT_EQ(ret.cUF, 43);
    ASSERT_EQ(ret.InfMDFe.Count(), 2);
    EXPECT_EQ(ret.InfMDFe[0].chMDFe, chaveRetorno);
    EXPECT_EQ(ret.InfMDFe[1].nProt, QStringLiteral("943240000123999"));
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.InfMDFe.Count(), 2);
    ret.Leitor.Arquivo = QStringLiteral("sem resposta");
    EXPECT_FALSE(ret.LerXml());
}

// Receipt of an asynchronous reception: the status 103 and infRec with the receipt number,
// reception time and tMed.
TEST(RetEnvMDFe, ReceiptOfAManifestReception)
{
    const QString resposta =
        QStringLiteral("<retEnviMDFe ") + ns
        + QStringLiteral(" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>43</cUF><verAplic>RS20240201</verAplic><cStat>103</cStat>"
                         "<xMotivo>Arquivo recebido com sucesso</xMotivo><infRec><nRec>431000012345678</nRec>"
                         "<dhRecbto>2024-01-30T14:44:00-03:00</dhRecbto><tMed>1</tMed></infRec></retEnviMDFe>");
    EXPECT_EQ(ErrosDeEsquema(resposta, QStringLiteral("mdfe/retEnviMDFe_v3.00.xsd")), QStringList());
    TretEnvMDFe ret;
    ret.Leitor.Arquivo = resposta;
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.versao, QStringLiteral("3.00"));
    EXPECT_EQ(ret.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.cUF, 43);
    EXPECT_EQ(ret.verAplic, QStringLiteral("RS20240201"));
    EXPECT_EQ(ret.cStat, 103);
    EXPECT_EQ(ret.xMotivo, QStringLiteral("Arquivo recebido com sucesso"));
    EXPECT_EQ(ret.infRec.nRec, QStringLiteral("431000012345678"));
    EXPECT_EQ(ret.infRec.dhRecbto, QDateTime(QDate(2024, 1, 30), QTime(14, 44), Qt::UTC));
    EXPECT_EQ(ret.infRec.tMed, 1);
    // The root of the situation answer is not accepted by this reader.
    ret.Leitor.Arquivo = QStringLiteral("<retConsSitMDFe/>");
    EXPECT_FALSE(ret.LerXml());
}
