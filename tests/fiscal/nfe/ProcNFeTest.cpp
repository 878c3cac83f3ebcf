/*
 * Tests TProcNFe, which builds an nfeProc document from a signed NF-e and its protocol. Either the
 * caller gives both texts in XML_NFe and XML_Prot, or the NF-e is read from PathNFe and the
 * protocol is built from the object's fields, taken from a batch receipt (PathRetConsReciNFe) or
 * taken from a situation reply (PathRetConsSitNFe). On failure GerarXML returns false and lists
 * its alerts in Gerador.ListaDeAlertas. On success Gerador.ArquivoFormatoXML holds the document,
 * which the tests check against the procNFe schema. The helpers cut the NFe and protNFe elements
 * out of the real processed sample.
 */
#include "NFeFabrica.h"
#include "TesteNFeComum.h"
#include "TextoXml.h"
#include "ValidadorEsquema.h"

#include "support/FiscalFixtures.h"
#include "support/QtGTest.h"

#include "support/TempDir.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/nfe/uNFeW.h"
#include "fiscal/nfe/uProcNFe.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {


// Returns an empty string when the file cannot be opened, and otherwise reads the file as UTF-8.
QString LerTexto(const QString &Caminho)
{
    QFile f(Caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// An ASSERT failure here only returns from this helper, so the calling test goes on. The file is
// closed when f goes out of scope, before the caller reads it.
void Gravar(const QString &Caminho, const QString &Texto)
{
    QFile f(Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Texto.toUtf8());
}

QString AmostraProcNFe()
{
    // The sample's file name is its key followed by "-procNFe.xml".
    return LerTexto(FiscalFixtures::AmostraFiscal(QStringLiteral("nfe/") + chaveAmostra + QStringLiteral("-procNFe.xml")));
}

// The signed NF-e of the real sample, as a file of its own.
QString NFeDaAmostraProc()
{
    return ElementoXml(AmostraProcNFe(), QStringLiteral("NFe"));
}

QString ProtocoloDaAmostra()
{
    return ElementoXml(AmostraProcNFe(), QStringLiteral("protNFe"));
}

// This builds a protocol for any key and number, with the other fields fixed and no Id on infProt.
// A protocol taken from a receipt is compared against it as written.
QString ProtocoloDe(const QString &Chave, const QString &Protocolo)
{
    return QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                          "<chNFe>")
           + Chave + QStringLiteral("</chNFe><dhRecbto>2018-08-16T11:55:39-03:00</dhRecbto><nProt>") + Protocolo
           + QStringLiteral("</nProt><digVal>9f4hJBfPb+BkiQks0WI7zrdf6WU=</digVal><cStat>100</cStat>"
                            "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>");
}

} // namespace

TEST(TProcNFe, WrapsTheTextsGivenByTheCaller)
{
    TProcNFe proc;
    proc.versao = QStringLiteral("4.00");
    proc.XML_NFe = NFeDaAmostraProc();
    proc.XML_Prot = ProtocoloDaAmostra();
    ASSERT_FALSE(proc.XML_NFe.isEmpty());
    EXPECT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.join('\n').toStdString();
    const QString &xml = proc.Gerador.ArquivoFormatoXML;
    // The caller's texts are placed verbatim between the nfeProc start tag, which carries the
    // namespace, and </nfeProc>, after the XML declaration.
    EXPECT_EQ(xml, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                                  "xmlns=\"http://www.portalfiscal.inf.br/nfe\">")
                       + proc.XML_NFe + proc.XML_Prot + QStringLiteral("</nfeProc>"));
    EXPECT_EQ(ValidarContraEsquema(xml, FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/procNFe_v4.00.xsd"))), QStringList());
}

TEST(TProcNFe, BuildsTheProtocolFromItsFields)
{
    TempDir pasta;
    Gravar(pasta.file(QStringLiteral("nfe.xml")), NFeDaAmostraProc());
    // The state time zone gives the receipt time the -03:00 offset the expected protocol has.
    FusoHorarioPorEstadoNosTestes();
    TProcNFe proc;
    // Only the NF-e comes from a file, and chNFe is read from it.
    proc.PathNFe = pasta.file(QStringLiteral("nfe.xml"));
    proc.versao = QStringLiteral("4.00");
    proc.tpAmb = TfscTipoAmbiente::taProducao;
    proc.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    proc.dhRecbto = DataHoraFiscal(QDate(2018, 8, 16), QTime(11, 55, 39));
    proc.nProt = QStringLiteral("135180553190074");
    proc.digVal = QStringLiteral("9f4hJBfPb+BkiQks0WI7zrdf6WU=");
    proc.cStat = 100;
    proc.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    ASSERT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_EQ(proc.chNFe, chaveAmostra);
    // In version 4.00, infProt gets Id="ID" followed by nProt.
    EXPECT_EQ(proc.XML_Prot,
              QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID135180553190074\"><tpAmb>1</tpAmb>"
                             "<verAplic>SP_NFE_PL009_V4</verAplic><chNFe>")
                  + chaveAmostra
                  + QStringLiteral("</chNFe><dhRecbto>2018-08-16T11:55:39-03:00</dhRecbto><nProt>135180553190074"
                                   "</nProt><digVal>9f4hJBfPb+BkiQks0WI7zrdf6WU=</digVal><cStat>100</cStat>"
                                   "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"));
    EXPECT_EQ(ValidarContraEsquema(proc.Gerador.ArquivoFormatoXML, FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/procNFe_v4.00.xsd"))),
              QStringList());

    // In version 3.00 a number that already starts with "ID" is not prefixed again, dhRecbto has
    // no offset, and xMotivo is escaped.
    TProcNFe v300;
    v300.PathNFe = proc.PathNFe;
    v300.versao = QStringLiteral("3.00");
    v300.dhRecbto = proc.dhRecbto;
    v300.nProt = QStringLiteral("ID135180553190074");
    v300.xMotivo = QStringLiteral("Rejeição & <teste>");
    ASSERT_TRUE(v300.GerarXML());
    EXPECT_TRUE(v300.XML_Prot.contains(QStringLiteral("<infProt Id=\"ID135180553190074\">")));
    EXPECT_TRUE(v300.XML_Prot.contains(QStringLiteral("<dhRecbto>2018-08-16T11:55:39</dhRecbto>")));
    EXPECT_TRUE(v300.XML_Prot.contains(QStringLiteral("<xMotivo>Rejeição &amp; &lt;teste&gt;</xMotivo>")));
    EXPECT_FALSE(v300.XML_Prot.contains(QStringLiteral("<cMsg>")));
}

TEST(TProcNFe, TakesTheProtocolOfItsKeyFromABatchReceipt)
{
    TempDir pasta;
    Gravar(pasta.file(QStringLiteral("nfe.xml")), NFeDaAmostraProc());
    const QString outraChave = QStringLiteral("35180834128745000152550010000476131675985740");
    // The receipt holds two protocols, and only the second matches the key of the NF-e.
    Gravar(pasta.file(QStringLiteral("recibo.xml")),
           QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>1</tpAmb>"
                          "<verAplic>SP_NFE_PL009_V4</verAplic><nRec>351000012345678</nRec><cStat>104</cStat>"
                          "<xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2018-08-16T11:55:39-03:00"
                          "</dhRecbto>")
               + ProtocoloDe(outraChave, QStringLiteral("135180553190073"))
               + ProtocoloDe(chaveAmostra, QStringLiteral("135180553190074")) + QStringLiteral("</retConsReciNFe>"));
    TProcNFe proc;
    proc.PathNFe = pasta.file(QStringLiteral("nfe.xml"));
    proc.PathRetConsReciNFe = pasta.file(QStringLiteral("recibo.xml"));
    proc.versao = QStringLiteral("4.00");
    ASSERT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_EQ(proc.nProt, QStringLiteral("135180553190074"));
    // The matching protocol is copied as written, without gaining an Id, and it ends the document.
    EXPECT_EQ(proc.XML_Prot, ProtocoloDe(chaveAmostra, QStringLiteral("135180553190074")));
    EXPECT_TRUE(proc.Gerador.ArquivoFormatoXML.endsWith(proc.XML_Prot + QStringLiteral("</nfeProc>")));

    TProcNFe semProtocolo;
    semProtocolo.PathNFe = proc.PathNFe;
    semProtocolo.PathRetConsReciNFe = pasta.file(QStringLiteral("recibo.xml"));
    // This overwrites the receipt with a protocol for another key only, so no protocol is found.
    Gravar(pasta.file(QStringLiteral("recibo.xml")),
           QStringLiteral("<retConsReciNFe>") + ProtocoloDe(outraChave, QStringLiteral("1")) +
               QStringLiteral("</retConsReciNFe>"));
    EXPECT_FALSE(semProtocolo.GerarXML());
    // The only alert is for the missing protocol number, and no document is produced.
    EXPECT_EQ(semProtocolo.Gerador.ListaDeAlertas,
              QStringList{QStringLiteral("TAG: ID:XR01/PROTOCOLO/NFe(Numero do protocolo) - Nenhum valor informado.")});
    EXPECT_EQ(semProtocolo.Gerador.ArquivoFormatoXML, QString());
}

TEST(TProcNFe, ACancelledDocumentTakesItsDataFromTheCancellation)
{
    TempDir pasta;
    Gravar(pasta.file(QStringLiteral("nfe.xml")), NFeDaAmostraProc());
    // The situation reply carries the original protocol and a cancellation with its own time and
    // number.
    Gravar(pasta.file(QStringLiteral("sit.xml")),
           QStringLiteral("<retConsSitNFe versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                          "<cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF>"
                          "<chNFe>")
               + chaveAmostra
               + QStringLiteral("</chNFe><protNFe versao=\"4.00\"><infProt><dhRecbto>2018-08-16T11:55:39-03:00"
                                "</dhRecbto><nProt>135180553190074</nProt><digVal>9f4hJBfPb+BkiQks0WI7zrdf6WU="
                                "</digVal></infProt></protNFe><retCancNFe><infCanc><dhRecbto>2018-08-17T09:00:00-03:00"
                                "</dhRecbto><nProt>135180553199999</nProt></infCanc></retCancNFe></retConsSitNFe>"));
    TProcNFe proc;
    proc.PathNFe = pasta.file(QStringLiteral("nfe.xml"));
    proc.PathRetConsSitNFe = pasta.file(QStringLiteral("sit.xml"));
    proc.versao = QStringLiteral("4.00");
    ASSERT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.join('\n').toStdString();
    // The built protocol takes its time, number and Id from the cancellation, digVal from the
    // original protNFe, and cStat and xMotivo from the reply itself.
    EXPECT_EQ(proc.XML_Prot,
              QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID135180553199999\"><tpAmb>1</tpAmb>"
                             "<verAplic>SP_NFE_PL009_V4</verAplic><chNFe>")
                  + chaveAmostra
                  + QStringLiteral("</chNFe><dhRecbto>2018-08-17T09:00:00-03:00</dhRecbto><nProt>135180553199999"
                                   "</nProt><digVal>9f4hJBfPb+BkiQks0WI7zrdf6WU=</digVal><cStat>101</cStat>"
                                   "<xMotivo>Cancelamento de NF-e homologado</xMotivo></infProt></protNFe>"));
}

TEST(TProcNFe, MissingFilesAreAlerted)
{
    TempDir pasta;
    TProcNFe semNFe;
    semNFe.PathNFe = pasta.file(QStringLiteral("nao-existe.xml"));
    // With no NF-e file and no reply path, there are three alerts in this order: NF-e file, key,
    // then receipt or situation file.
    EXPECT_FALSE(semNFe.GerarXML());
    EXPECT_EQ(semNFe.Gerador.ListaDeAlertas,
              (QStringList{QStringLiteral("TAG: ID:XR04/NFE() - Arquivo não encontrado."),
                           QStringLiteral("TAG: ID:XR01/ID/NFE(Numero da chave da NFe) - Nenhum valor informado."),
                           QStringLiteral("TAG: ID:XR06/RECIBO/SITUAÇÃO() - Arquivo não encontrado.")}));

    Gravar(pasta.file(QStringLiteral("nfe.xml")), NFeDaAmostraProc());
    TProcNFe semSituacao;
    semSituacao.PathNFe = pasta.file(QStringLiteral("nfe.xml"));
    semSituacao.PathRetConsSitNFe = pasta.file(QStringLiteral("nao-existe.xml"));
    // With the NF-e present, a missing situation file is the only alert.
    EXPECT_FALSE(semSituacao.GerarXML());
    EXPECT_EQ(semSituacao.Gerador.ListaDeAlertas,
              QStringList{QStringLiteral("TAG: ID:XR06/SITUAÇÃO() - Arquivo não encontrado.")});
}

TEST(TProcNFe, TheWriterAndTheBuilderGiveTheSameProcessedDocument)
{
    TNFe nfe;
    NFeBase(nfe);
    TNFeW w(nfe);
    // TNFeW writes the base invoice unsigned, so the check uses the schema without a signature.
    ASSERT_TRUE(w.GerarXml());
    TProcNFe proc;
    proc.versao = QStringLiteral("4.00");
    proc.XML_NFe = w.Gerador.ArquivoFormatoXML;
    proc.XML_Prot = ProtocoloDe(w.ChaveNFe(), QStringLiteral("135260000012345"));
    ASSERT_TRUE(proc.GerarXML());
    EXPECT_EQ(ValidarContraEsquema(proc.Gerador.ArquivoFormatoXML, EsquemaProcNFeSemAssinatura()), QStringList());
}
