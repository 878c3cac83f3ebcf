/*
 * Tests the writers of outgoing NFe requests and the readers of the authority's answers, one
 * message type per test. A request is filled field by field, and GerarXML builds its text into
 * Gerador.ArquivoFormatoXML and gathers problems in Gerador.ListaDeAlertas. That text is then
 * compared verbatim or checked against the XSD. Answers go to LerResposta as inline XML from the
 * helpers below or as stored samples, and the tests check the parsed fields. They also check the
 * cases where a reader must leave parts empty or refuse the input.
 */
#include "AssinaturaNFe.h"
#include "TesteNFeComum.h"
#include "ValidadorEsquema.h"

#include "support/FiscalFixtures.h"
#include "support/QtGTest.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/nfe/uAdmCSCNFCe.h"
#include "fiscal/nfe/uConsCad.h"
#include "fiscal/nfe/uConsSitNFe.h"
#include "fiscal/nfe/uInutNFe.h"
#include "fiscal/nfe/uRetAdmCSCNFCe.h"
#include "fiscal/nfe/uRetConsCad.h"
#include "fiscal/nfe/uRetConsSitNFe.h"
#include "fiscal/nfe/uRetEnvNFe.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {


// A protNFe for chaveAmostra in which only cStat varies; the fixed protocol number and receipt
// time are asserted by the reading test.
QString Protocolo(int cStat)
{
    return QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                          "<chNFe>%1</chNFe><dhRecbto>2018-08-16T11:55:39-03:00</dhRecbto><nProt>135180553190074</nProt>"
                          "<digVal>9f4hJBfPb+BkiQks0WI7zrdf6WU=</digVal><cStat>%2</cStat><xMotivo>Protocolo</xMotivo>"
                          "</infProt></protNFe>")
        .arg(chaveAmostra)
        .arg(cStat);
}

// Wraps Corpo in a retConsSitNFe with the given cStat. The two-argument arg fills %2 and %3 in one
// pass, so Corpo is not scanned again for placeholders.
QString Situacao(int cStat, const QString &Corpo)
{
    return QStringLiteral("<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>1</tpAmb>"
                          "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>%1</cStat><xMotivo>Situacao</xMotivo>"
                          "<cUF>35</cUF><dhRecbto>2024-03-05T10:00:00-03:00</dhRecbto><chNFe>%2</chNFe>%3"
                          "</retConsSitNFe>")
        .arg(cStat)
        .arg(chaveAmostra, Corpo);
}

// A 2.00-layout cancellation return with cStat 101 and a protocol number distinct from the
// authorisation's, so the test can tell which one was read.
QString RetornoCancelamento()
{
    return QStringLiteral("<retCancNFe versao=\"2.00\"><infCanc><tpAmb>1</tpAmb><verAplic>SP</verAplic>"
                          "<cStat>101</cStat><xMotivo>Cancelamento homologado</xMotivo><cUF>35</cUF><chNFe>%1</chNFe>"
                          "<dhRecbto>2018-08-17T09:00:00</dhRecbto><nProt>135180553190999</nProt></infCanc>"
                          "</retCancNFe>")
        .arg(chaveAmostra);
}

// The sequence appears twice: after the key in the Id, zero-padded to two digits (1 gives 01), and
// as is in nSeqEvento. The inner arg does the padding, and the last arg fills %3, the lowest
// placeholder left.
QString EventoProcessado(int Sequencia)
{
    return QStringLiteral("<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110110%1%2\">"
                          "<cOrgao>35</cOrgao><chNFe>%1</chNFe><tpEvento>110110</tpEvento><nSeqEvento>%3</nSeqEvento>"
                          "</infEvento></evento><retEvento versao=\"1.00\"><infEvento><cStat>135</cStat>"
                          "<chNFe>%1</chNFe><nSeqEvento>%3</nSeqEvento></infEvento></retEvento></procEventoNFe>")
        .arg(chaveAmostra, QStringLiteral("%1").arg(Sequencia, 2, 10, QLatin1Char('0')))
        .arg(Sequencia);
}

} // namespace

// The query must come out exactly as written, with tpAmb 2 and the fixed CONSULTAR service, and
// validate against the consSitNFe 4.00 schema.
TEST(TConsSitNFe, WritesAValidQuery)
{
    TConsSitNFe pedido;
    pedido.tpAmb = TfscTipoAmbiente::taHomologacao;
    pedido.chNFe = chaveAmostra;
    ASSERT_TRUE(pedido.GerarXML()) << pedido.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_EQ(pedido.Gerador.ArquivoFormatoXML,
              QStringLiteral("<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                             "<xServ>CONSULTAR</xServ><chNFe>")
                  + chaveAmostra + QStringLiteral("</chNFe></consSitNFe>"));
    EXPECT_EQ(ValidarContraEsquema(pedido.Gerador.ArquivoFormatoXML, FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/consSitNFe_v4.00.xsd"))), QStringList());

    // A key containing a letter makes GerarXML fail with a content alert.
    pedido.chNFe = QStringLiteral("3518083412874500015255001000047612167598574X");
    EXPECT_FALSE(pedido.GerarXML());
    EXPECT_TRUE(pedido.Gerador.ListaDeAlertas.join('\n').contains(QStringLiteral("Conteúdo inválido")));
}

// With situation 101 the reader keeps the authorisation protocol, the cancellation return and
// every processed event.
TEST(TRetConsSitNFe, ACancelledInvoiceCarriesProtocolCancellationAndEvents)
{
    TRetConsSitNFe r;
    ASSERT_TRUE(LerResposta(r, Situacao(101, Protocolo(100) + RetornoCancelamento() + EventoProcessado(1) + EventoProcessado(2))));
    EXPECT_EQ(r.cStat, 101);
    EXPECT_EQ(r.xMotivo, "Situacao");
    EXPECT_EQ(r.cUF, 35);
    EXPECT_EQ(r.chNFe, chaveAmostra);
    EXPECT_EQ(r.dhRecbto, Quando(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(r.versao, "4.00");
    EXPECT_EQ(r.protNFe.nProt, "135180553190074");
    EXPECT_EQ(r.protNFe.cStat, 100);
    EXPECT_EQ(r.protNFe.dhRecbto, Quando(2018, 8, 16, 11, 55, 39));
    // XMLprotNFe keeps the protNFe element's own text from its opening tag.
    EXPECT_TRUE(r.XMLprotNFe.startsWith(QLatin1String("<protNFe versao=\"4.00\">")));
    EXPECT_EQ(r.retCancNFe.cStat, 101);
    EXPECT_EQ(r.retCancNFe.nProt, "135180553190999");
    ASSERT_EQ(r.procEventoNFe.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TRetEventoNFe &e = r.procEventoNFe[i].RetEventoNFe;
        EXPECT_EQ(e.InfEvento.nSeqEvento, i + 1);
        // Each event's XML is kept exactly as received, padded Id included.
        EXPECT_EQ(e.XML, EventoProcessado(i + 1));
        ASSERT_EQ(e.retEvento.Count(), 1);
        EXPECT_EQ(e.retEvento[0].RetInfEvento.cStat, 135);
    }
}

// With cStat 217 the protocol, its raw text, the cancellation and the events all stay at their
// defaults, even though the answer carries them.
TEST(TRetConsSitNFe, ADeniedQueryReadsNeitherProtocolNorCancellation)
{
    TRetConsSitNFe r;
    ASSERT_TRUE(LerResposta(r, Situacao(217, Protocolo(100) + RetornoCancelamento())));
    EXPECT_EQ(r.cStat, 217);
    EXPECT_EQ(r.protNFe.nProt, "");
    EXPECT_EQ(r.XMLprotNFe, "");
    EXPECT_EQ(r.retCancNFe.cStat, 0);
    EXPECT_EQ(r.procEventoNFe.Count(), 0);
}

// A synchronous batch answer is read as a situation answer once its root
// is renamed, as the authorisation service does.
TEST(TRetConsSitNFe, ReadsTheAuthorisedSynchronousBatch)
{
    for (const char *amostra : {"retEnviNFe-sync-authorised.xml", "soap-response-retEnviNFe.xml"}) {
        QString texto = LerAmostraNFe(QString::fromUtf8(amostra));
        ASSERT_FALSE(texto.isEmpty());
        // Opening and closing tags are both renamed, so the document stays well formed.
        texto.replace(QLatin1String("retEnviNFe"), QLatin1String("retConsSitNFe"));
        TRetConsSitNFe r;
        ASSERT_TRUE(LerResposta(r, texto)) << amostra;
        // The batch status 104 becomes the situation's cStat, while the invoice's own 100 is read
        // from its protNFe.
        EXPECT_EQ(r.cStat, 104);
        EXPECT_EQ(r.cUF, 43);
        EXPECT_EQ(r.tpAmb, TfscTipoAmbiente::taHomologacao);
        EXPECT_EQ(r.protNFe.chNFe, "43211105730928000145650010000002401717268120");
        EXPECT_EQ(r.protNFe.cStat, 100);
        EXPECT_EQ(r.protNFe.digVal, "aWpBMlDjIlWUn2ALNSdwzLi2ntE=");
        EXPECT_FALSE(r.protNFe.nProt.isEmpty());
    }
}

// The synchronous answer gives its status and receipt time, and the asynchronous one gives nRec
// and tMed in infRec. A SOAP fault with no retEnviNFe element is refused.
TEST(TretEnvNFe, ReadsTheBatchAnswers)
{
    TretEnvNFe sincrono;
    ASSERT_TRUE(LerResposta(sincrono, LerAmostraNFe(QStringLiteral("soap-response-retEnviNFe.xml"))));
    EXPECT_EQ(sincrono.versao, "4.00");
    EXPECT_EQ(sincrono.cStat, 104);
    EXPECT_EQ(sincrono.xMotivo, "Lote processado");
    EXPECT_EQ(sincrono.verAplic, "RSnfce202110201401");
    EXPECT_EQ(sincrono.infRec.dhRecbto, Quando(2021, 11, 11, 19, 2, 28));

    TretEnvNFe assincrono;
    ASSERT_TRUE(LerResposta(assincrono, QStringLiteral("<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                                               "<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>"
                                               "<cUF>35</cUF><dhRecbto>2024-03-05T10:00:00-03:00</dhRecbto><infRec>"
                                               "<nRec>351000012345678</nRec><tMed>1</tMed></infRec></retEnviNFe>")));
    EXPECT_EQ(assincrono.cStat, 103);
    EXPECT_EQ(assincrono.infRec.nRec, "351000012345678");
    EXPECT_EQ(assincrono.infRec.tMed, 1);

    TretEnvNFe falha;
    EXPECT_FALSE(LerResposta(falha, QStringLiteral("<soap:Fault>Erro</soap:Fault>")));
}

// Only one identifier is written: IE when filled, then CNPJ once IE is cleared, then CPF once CNPJ
// is cleared as well.
TEST(TConsCad, WritesOneIdentifierOnly)
{
    TConsCad pedido;
    pedido.UF = QStringLiteral("SP");
    pedido.IE = QStringLiteral("111111111111");
    pedido.CNPJ = QStringLiteral("11222333000181");
    ASSERT_TRUE(pedido.GerarXML()) << pedido.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_EQ(pedido.Gerador.ArquivoFormatoXML,
              QStringLiteral("<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
                             "<xServ>CONS-CAD</xServ><UF>SP</UF><IE>111111111111</IE></infCons></ConsCad>"));
    pedido.IE.clear();
    ASSERT_TRUE(pedido.GerarXML());
    EXPECT_TRUE(pedido.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<CNPJ>11222333000181</CNPJ>")));
    pedido.CNPJ.clear();
    pedido.CPF = QStringLiteral("52998224725");
    ASSERT_TRUE(pedido.GerarXML());
    EXPECT_TRUE(pedido.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<CPF>52998224725</CPF>")));
}

// The queried CNPJ, given as 123, is padded with zeros to 14 digits. The absent IE reads as empty,
// and CNAE and CEP are read as numbers.
TEST(TRetConsCad, ReadsEstablishmentsAndPadsDocuments)
{
    TRetConsCad r;
    ASSERT_TRUE(LerResposta(r, QStringLiteral(
                           "<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>111</cStat>"
                           "<xMotivo>Consulta cadastro com uma ocorrência</xMotivo><UF>SP</UF><CNPJ>123</CNPJ>"
                           "<dhCons>2024-03-05T10:00:00-03:00</dhCons><cUF>35</cUF><infCad><IE>111111111111</IE>"
                           "<CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>1</cSit><indCredNFe>1</indCredNFe>"
                           "<xNome>EMPRESA TESTE</xNome><CNAE>4711302</CNAE><dIniAtiv>2001-02-03</dIniAtiv>"
                           "<ender><xLgr>RUA A</xLgr><nro>10</nro><cMun>3550308</cMun><xMun>SAO PAULO</xMun>"
                           "<CEP>1001000</CEP></ender></infCad></infCons></retConsCad>")));
    EXPECT_EQ(r.versao, "2.00");
    EXPECT_EQ(r.cStat, 111);
    EXPECT_EQ(r.CNPJ, "00000000000123");
    EXPECT_EQ(r.IE, "");
    EXPECT_EQ(r.cUF, 35);
    EXPECT_EQ(r.dhCons, Quando(2024, 3, 5, 10, 0, 0));
    ASSERT_EQ(r.InfCad.Count(), 1);
    const TInfCadCollectionItem &c = r.InfCad[0];
    EXPECT_EQ(c.IE, "111111111111");
    EXPECT_EQ(c.CNPJ, "11222333000181");
    EXPECT_EQ(c.CNAE, 4711302);
    EXPECT_EQ(c.dIniAtiv.date(), QDate(2001, 2, 3));
    EXPECT_EQ(c.xLgr, "RUA A");
    EXPECT_EQ(c.CEP, 1001000);

    // An answer without infCad still yields one establishment, with empty fields.
    TRetConsCad vazio;
    ASSERT_TRUE(LerResposta(vazio, QStringLiteral("<retConsCad versao=\"2.00\"><infCons><cStat>259</cStat>"
                                          "<xMotivo>Rejeição: CNPJ da consulta não cadastrado</xMotivo></infCons>"
                                          "</retConsCad>")));
    EXPECT_EQ(vazio.cStat, 259);
    ASSERT_EQ(vazio.InfCad.Count(), 1);
    EXPECT_EQ(vazio.InfCad[0].IE, "");

    // Without the retConsCad root the reader refuses the text.
    TRetConsCad semRaiz;
    EXPECT_FALSE(LerResposta(semRaiz, QStringLiteral("<infCons><cStat>111</cStat></infCons>")));
}

// The Id joins ID, cUF 35, the year as 24, the CNPJ without punctuation, 55, the series on three
// digits and the first and last numbers on nine each. That is 2+2+2+14+2+3+9+9, or 43 characters.
TEST(TinutNFe, TheIdAndTheYear)
{
    TinutNFe pedido;
    pedido.tpAmb = TfscTipoAmbiente::taHomologacao;
    pedido.cUF = 35;
    pedido.ano = 2024;
    pedido.CNPJ = QStringLiteral("11.222.333/0001-81");
    pedido.serie = 1;
    pedido.nNFIni = 10;
    pedido.nNFFin = 12;
    pedido.xJust = QStringLiteral("Numeros pulados\r\npor falha do sistema");
    ASSERT_TRUE(pedido.GerarXML()) << pedido.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_EQ(pedido.Id, QStringLiteral("ID35241122233300018155001000000010000000012"));
    EXPECT_EQ(pedido.Id.size(), 43);
    // GerarXML shortens the four-digit year in the field itself, not only in the output.
    EXPECT_EQ(pedido.ano, 24);
    const QString &xml = pedido.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains(QStringLiteral("<ano>24</ano>")));
    // The line break in the justification is written as a semicolon.
    EXPECT_TRUE(xml.contains(QStringLiteral("<xJust>Numeros pulados;por falha do sistema</xJust>")));

    // The request is signed over infInut before schema validation, since the schema expects the
    // signature.
    const QString assinado = AssinarXml(xml, QStringLiteral("inutNFe"), QStringLiteral("infInut"));
    EXPECT_EQ(ValidarContraEsquema(assinado, FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/inutNFe_v4.00.xsd"))), QStringList());

    // Written again, the two-digit year gives the same Id.
    ASSERT_TRUE(pedido.GerarXML());
    EXPECT_EQ(pedido.Id, QStringLiteral("ID35241122233300018155001000000010000000012"));
}

// An 11-digit number in CNPJ shortens the Id by three, to 40 characters. Several alerts pile up in
// one call: an invalid Id, a CNPJ below the minimum length, and a final number below the initial
// one.
TEST(TinutNFe, Alerts)
{
    TinutNFe cpf;
    cpf.cUF = 35;
    cpf.ano = 24;
    cpf.CNPJ = QStringLiteral("52998224725");
    cpf.serie = 1;
    cpf.nNFIni = 9;
    cpf.nNFFin = 5;
    cpf.xJust = QStringLiteral("Numeros pulados por falha");
    EXPECT_FALSE(cpf.GerarXML());
    EXPECT_EQ(cpf.Id.size(), 40);
    const QString alertas = cpf.Gerador.ListaDeAlertas.join('\n');
    EXPECT_TRUE(alertas.contains(QStringLiteral("DP04"))) << alertas.toStdString();
    EXPECT_TRUE(alertas.contains(QStringLiteral("ID de inutilização inválido")));
    EXPECT_TRUE(alertas.contains(QStringLiteral("ID:DP09/CNPJ(CNPJ(MF)) - Tamanho menor que o mínimo permitido")))
        << alertas.toStdString();
    EXPECT_TRUE(alertas.contains(QStringLiteral("O numero final não pode ser menor que o inicial")));

    // A five-letter justification is refused with an alert that names Justificativa.
    TinutNFe curta;
    curta.cUF = 35;
    curta.CNPJ = QStringLiteral("11222333000181");
    curta.nNFIni = curta.nNFFin = 1;
    curta.xJust = QStringLiteral("curta");
    EXPECT_FALSE(curta.GerarXML());
    EXPECT_TRUE(curta.Gerador.ListaDeAlertas.join('\n').contains(QStringLiteral("Justificativa")));
}

// The SOAP sample is read through to the protocol, and its CNPJ reads as fourteen zeros.
TEST(TRetInutNFe, ReadsTheSoapAnswerAndAProcessedVoiding)
{
    TRetInutNFe r;
    ASSERT_TRUE(LerResposta(r, LerAmostraNFe(QStringLiteral("soap-response-retInutNFe.xml"))));
    EXPECT_EQ(r.versao, "4.00");
    EXPECT_EQ(r.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(r.verAplic, "GO4.0");
    EXPECT_EQ(r.cStat, 102);
    EXPECT_EQ(r.xMotivo, "Inutilização de número homologado");
    EXPECT_EQ(r.cUF, 52);
    EXPECT_EQ(r.ano, 25);
    EXPECT_EQ(r.CNPJ, "00000000000000");
    EXPECT_EQ(r.mod, 55);
    EXPECT_EQ(r.serie, 3);
    EXPECT_EQ(r.nNFIni, 53);
    EXPECT_EQ(r.nNFFin, 53);
    EXPECT_EQ(r.dhRecbto, Quando(2025, 2, 10, 14, 31, 1));
    EXPECT_EQ(r.nProt, "152250025831513");

    TRetInutNFe proc;
    // In a processed voiding, the Id and xJust come from the request inside, and cStat and nProt
    // from the return.
    ASSERT_TRUE(LerResposta(proc, QStringLiteral(
                              "<ProcInutNFe versao=\"4.00\"><inutNFe versao=\"4.00\"><infInut Id=\"ID35241122233300"
                              "018155001000000010000000012\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF>"
                              "<xJust>Numeros pulados por falha</xJust></infInut></inutNFe><retInutNFe versao=\"4.00\">"
                              "<infInut><tpAmb>2</tpAmb><cStat>102</cStat><xMotivo>Homologado</xMotivo>"
                              "<nProt>135240000000001</nProt></infInut></retInutNFe></ProcInutNFe>")));
    EXPECT_EQ(proc.Id, "ID35241122233300018155001000000010000000012");
    EXPECT_EQ(proc.cStat, 102);
    EXPECT_EQ(proc.nProt, "135240000000001");
    EXPECT_EQ(proc.xJust, "Numeros pulados por falha");

    // An answer of another kind is refused.
    TRetInutNFe nada;
    EXPECT_FALSE(LerResposta(nada, QStringLiteral("<retConsStatServ><cStat>107</cStat></retConsStatServ>")));
}

// A consultation is the default operation: it writes indOp 1 with no dadosCsc. A revocation writes
// indOp 3 and the code, with its id padded to six digits (2 gives 000002).
TEST(TAdmCSCNFCe, ConsultAndRevoke)
{
    TAdmCSCNFCe consulta;
    consulta.tpAmb = TfscTipoAmbiente::taHomologacao;
    consulta.raizCNPJ = QStringLiteral("11222333");
    ASSERT_TRUE(consulta.GerarXML()) << consulta.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_EQ(consulta.Gerador.ArquivoFormatoXML,
              QStringLiteral("<admCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><tpAmb>2</tpAmb>"
                             "<indOp>1</indOp><raizCNPJ>11222333</raizCNPJ></admCscNFCe>"));

    TAdmCSCNFCe revoga;
    revoga.indOp = TfscOperacaoCSC::ocRevogaCSC;
    revoga.raizCNPJ = QStringLiteral("11222333");
    revoga.idCsc = 2;
    revoga.codigoCsc = QStringLiteral("0123456789ABCDEF");
    ASSERT_TRUE(revoga.GerarXML()) << revoga.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_TRUE(revoga.Gerador.ArquivoFormatoXML.contains(
        QStringLiteral("<indOp>3</indOp><raizCNPJ>11222333</raizCNPJ><dadosCsc><idCsc>000002</idCsc>"
                       "<codigoCsc>0123456789ABCDEF</codigoCsc></dadosCsc>")));
}

// Each dadosCsc becomes an item, and the padded id is read back as a number (000002 gives 2).
TEST(TRetAdmCSCNFCe, ReadsTheCodes)
{
    TRetAdmCSCNFCe r;
    ASSERT_TRUE(LerResposta(r, QStringLiteral("<retAdmCscNFCe versao=\"1.00\"><tpAmb>2</tpAmb><indOp>1</indOp>"
                                      "<cStat>150</cStat><xMotivo>Consulta realizada</xMotivo><dadosCsc><idCsc>000001"
                                      "</idCsc><codigoCsc>AAAA</codigoCsc></dadosCsc><dadosCsc><idCsc>000002</idCsc>"
                                      "<codigoCsc>BBBB</codigoCsc></dadosCsc></retAdmCscNFCe>")));
    EXPECT_EQ(r.cStat, 150);
    EXPECT_EQ(r.indOp, TfscOperacaoCSC::ocConsultaCSC);
    ASSERT_EQ(r.dadosCsc.Count(), 2);
    EXPECT_EQ(r.dadosCsc[1].idCsc, 2);
    EXPECT_EQ(r.dadosCsc[1].CSC, "BBBB");

    // With no dadosCsc the list still holds one empty item, with id 0 and an empty code.
    TRetAdmCSCNFCe semCodigos;
    ASSERT_TRUE(LerResposta(semCodigos, QStringLiteral("<retAdmCscNFCe versao=\"1.00\"><cStat>153</cStat></retAdmCscNFCe>")));
    ASSERT_EQ(semCodigos.dadosCsc.Count(), 1);
    EXPECT_EQ(semCodigos.dadosCsc[0].idCsc, 0);
    EXPECT_EQ(semCodigos.dadosCsc[0].CSC, "");

    // An empty text is refused.
    TRetAdmCSCNFCe semRaiz;
    EXPECT_FALSE(LerResposta(semRaiz, QString()));
}
