/*
 * Builds NF-e event requests with two small helpers, turns them into XML through GerarXML, and
 * checks the Id, the element order, the text limits and the schema validity of each signed result.
 * NovoEvento appends one event to a TEventoNFe and returns a reference to it. Cancelamento fills
 * that event's protocol and reason, and Chave makes the access key both helpers use. The second
 * half reads authority answers and signed samples through TRetEventoNFe and LerResposta. It checks
 * every field taken, the order of a batch, and that bad or forged input gives false.
 */
#include "AssinaturaNFe.h"
#include "TesteNFeComum.h"
#include "NFeFabrica.h"
#include "TextoXml.h"
#include "ValidadorEsquema.h"

#include "support/FiscalFixtures.h"
#include "support/QtGTest.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/nfe/uEventoNFe.h"
#include "fiscal/nfe/uRetEventoNFe.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString Chave(const QString &Emitente = QStringLiteral("11222333000181"), int Serie = 1)
{
    // State 35 and model 55 are fixed, so only the issuer and series change the key; the default
    // issuer matches the CNPJ that NovoEvento writes.
    return GerarChaveAcesso(35, QDate(2024, 3, 1), Emitente, Serie, 12, 1, 12345678, 55);
}

TInfEvento &NovoEvento(TEventoNFe &Pedido, TfscTpEvento Tipo, int Sequencia = 1)
{
    // The reference points into the request's collection, so callers fill the event in place after
    // it is added.
    TInfEvento &e = Pedido.Evento.Add().InfEvento;
    // Homologation here is why the expected XML carries tpAmb 2.
    e.tpAmb = TfscTipoAmbiente::taHomologacao;
    e.CNPJ = QStringLiteral("11222333000181");
    e.chNFe = Chave();
    e.dhEvento = Quando(2024, 3, 5, 10, 20, 30);
    e.tpEvento = Tipo;
    e.nSeqEvento = Sequencia;
    return e;
}

TInfEvento &Cancelamento(TEventoNFe &Pedido, int Sequencia = 1)
{
    TInfEvento &e = NovoEvento(Pedido, TfscTpEvento::teCancelamento, Sequencia);
    e.detEvento.nProt = QStringLiteral("135240000012345");
    e.detEvento.xJust = QStringLiteral("Erro no valor dos produtos");
    return e;
}

} // namespace

TEST(TEventoNFe, TheIdJoinsCodeKeyAndSequence)
{
    TEventoNFe pedido;
    Cancelamento(pedido, 1);
    Cancelamento(pedido, 12);
    EXPECT_TRUE(pedido.GerarXML()) << pedido.Gerador.ListaDeAlertas.join('\n').toStdString();
    const QString id1 = pedido.Evento[0].InfEvento.Id;
    // The Id is ID, the six-digit event code, the 44-digit key and a two-digit sequence: 2 + 6 +
    // 44 + 2 = 54 characters, with sequence 1 padded to 01.
    EXPECT_EQ(id1, QStringLiteral("ID110111") + Chave() + QStringLiteral("01"));
    EXPECT_EQ(id1.size(), 54);
    EXPECT_TRUE(pedido.Evento[1].InfEvento.Id.endsWith(QLatin1String("12")));
    // The same Id appears as the attribute of infEvento in the generated text.
    EXPECT_TRUE(pedido.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<infEvento Id=\"") + id1 + QStringLiteral("\">")));

    TEventoNFe curto;
    // A four-character key makes both the Id and the key fail, and GerarXML then reports false.
    Cancelamento(curto).chNFe = QStringLiteral("3524");
    EXPECT_FALSE(curto.GerarXML());
    EXPECT_TRUE(curto.Gerador.ListaDeAlertas.join('\n').contains(QStringLiteral("ID de Evento inválido")));
    EXPECT_TRUE(curto.Gerador.ListaDeAlertas.join('\n').contains(QStringLiteral("Chave de NFe inválida")));
}

// A cancellation holds its elements in the layout's order; cOrgao and the
// offset of dhEvento come from the state of the key.
TEST(TEventoNFe, CancellationIsWrittenInOrderAndValidOnceSigned)
{
    // Called before GerarXML because the expected text pins the -03:00 offset of dhEvento.
    FusoHorarioPorEstadoNosTestes();
    TEventoNFe pedido;
    // idLote is written as the first child of envEvento.
    pedido.idLote = 42;
    const TInfEvento &e = Cancelamento(pedido);
    ASSERT_TRUE(pedido.GerarXML()) << pedido.Gerador.ListaDeAlertas.join('\n').toStdString();
    const QString esperado =
        QStringLiteral("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>42</idLote>"
                       "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"")
        + e.Id
        + QStringLiteral("\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>") + Chave()
        + QStringLiteral("</chNFe><dhEvento>2024-03-05T10:20:30-03:00</dhEvento><tpEvento>110111</tpEvento>"
                         "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                         "<descEvento>Cancelamento</descEvento><nProt>135240000012345</nProt>"
                         "<xJust>Erro no valor dos produtos</xJust></detEvento></infEvento></evento></envEvento>");
    // An exact comparison: any change in element order, namespaces or versions fails here, before
    // the schema check.
    EXPECT_EQ(pedido.Gerador.ArquivoFormatoXML, esperado);

    // The schema check below runs on the signed text, so an empty error list covers the generated
    // elements and the signature added to evento.
    const QString assinado = AssinarXml(pedido.Gerador.ArquivoFormatoXML, QStringLiteral("evento"),
                                        QStringLiteral("infEvento"));
    EXPECT_EQ(ValidarContraEsquema(assinado, FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/evento_cancel/envEventoCancNFe_v1.00.xsd"))), QStringList());
}

TEST(TEventoNFe, CorrectionLetterWithItsFixedConditionsIsValidOnceSigned)
{
    FusoHorarioPorEstadoNosTestes();
    TEventoNFe pedido;
    pedido.idLote = 1;
    TInfEvento &e = NovoEvento(pedido, TfscTpEvento::teCCe);
    e.detEvento.xCorrecao = QStringLiteral("Endereço de entrega: Rua das Flores, 10");
    // An empty xCondUso is replaced by the fixed 525-character text of the correction letter,
    // checked both on the field and in the XML.
    e.detEvento.SetxCondUso(QString());
    EXPECT_EQ(CondicoesDeUsoCCe().size(), 525);
    EXPECT_EQ(e.detEvento.xCondUso(), CondicoesDeUsoCCe());
    ASSERT_TRUE(pedido.GerarXML()) << pedido.Gerador.ListaDeAlertas.join('\n').toStdString();
    const QString &xml = pedido.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains(QStringLiteral("<tpEvento>110110</tpEvento>")));
    // The accent of Endereço is dropped in the written text, so the XML reads Endereco while the
    // field keeps the accent.
    EXPECT_TRUE(xml.contains(QStringLiteral("<descEvento>Carta de Correcao</descEvento>"
                                            "<xCorrecao>Endereco de entrega: Rua das Flores, 10</xCorrecao>"
                                            "<xCondUso>")
                             + CondicoesDeUsoCCe() + QStringLiteral("</xCondUso>")));
    const QString assinado = AssinarXml(xml, QStringLiteral("evento"), QStringLiteral("infEvento"));
    EXPECT_EQ(ValidarContraEsquema(assinado, FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/evento_cce/envCCe_v1.00.xsd"))), QStringList());
}

TEST(TEventoNFe, CorrectionTextLimits)
{
    struct TCaso {
        int tamanho;
        const char *alerta;
    };
    // Boundary cases: 15 and 1000 are the shortest and longest accepted texts, while 14 and 1001
    // fail with their alert.
    const TCaso casos[] = {{14, "Tamanho menor que o mínimo permitido"}, {15, nullptr}, {1000, nullptr},
                           {1001, "Tamanho maior que o máximo permitido"}};
    for (const TCaso &caso : casos) {
        // A fresh request each round, so the alerts of one size never carry into the next.
        TEventoNFe pedido;
        NovoEvento(pedido, TfscTpEvento::teCCe).detEvento.xCorrecao = QString(caso.tamanho, QLatin1Char('a'));
        const bool ok = pedido.GerarXML();
        const QString alertas = pedido.Gerador.ListaDeAlertas.join('\n');
        EXPECT_EQ(ok, caso.alerta == nullptr) << caso.tamanho << alertas.toStdString();
        if (caso.alerta) {
            EXPECT_TRUE(alertas.contains(QString::fromUtf8(caso.alerta))) << alertas.toStdString();
        }
    }
}

// On a key of series 920 to 969 the issuer is a person: the CPF is in the
// last eleven digits of a 14-digit author field.
TEST(TEventoNFe, PersonAuthorOnASeriesOfPersons)
{
    TEventoNFe pedido;
    TInfEvento &e = Cancelamento(pedido);
    e.chNFe = Chave(QStringLiteral("52998224725"), 920);
    // The key is checked first, so a failure below can only come from the author field.
    ASSERT_TRUE(ValidarChaveAcesso(e.chNFe));
    // Eleven digits padded with three zeros to the 14 of the field; on this series the writer
    // emits CPF and no CNPJ.
    e.CNPJ = QStringLiteral("00052998224725");
    EXPECT_TRUE(pedido.GerarXML()) << pedido.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_TRUE(pedido.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<CPF>52998224725</CPF>")));
    EXPECT_FALSE(pedido.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<CNPJ>")));
}

TEST(TEventoNFe, RecipientManifestationsAreValidOnceSigned)
{
    FusoHorarioPorEstadoNosTestes();
    struct TCaso {
        TfscTpEvento tipo;
        const char *codigo;
        const char *descricao;
    };
    const TCaso casos[] = {
        {TfscTpEvento::teManifDestConfirmacao, "210200", "Confirmacao da Operacao"},
        {TfscTpEvento::teManifDestCiencia, "210210", "Ciencia da Operacao"},
        {TfscTpEvento::teManifDestDesconhecimento, "210220", "Desconhecimento da Operacao"},
        {TfscTpEvento::teManifDestOperNaoRealizada, "210240", "Operacao nao Realizada"},
    };
    for (const TCaso &caso : casos) {
        TEventoNFe pedido;
        TInfEvento &e = NovoEvento(pedido, caso.tipo);
        // cOrgao is set by hand to 91, which takes the place of the code the key's state would
        // give.
        e.cOrgao = 91;
        // xJust is set on every case, but only the Operacao nao Realizada manifestation writes it,
        // as the check below expects.
        e.detEvento.xJust = QStringLiteral("Mercadoria nao recebida pelo cliente");
        ASSERT_TRUE(pedido.GerarXML()) << pedido.Gerador.ListaDeAlertas.join('\n').toStdString();
        const QString &xml = pedido.Gerador.ArquivoFormatoXML;
        EXPECT_TRUE(xml.contains(QStringLiteral("<tpEvento>%1</tpEvento>").arg(QLatin1String(caso.codigo))));
        EXPECT_TRUE(xml.contains(QStringLiteral("<descEvento>%1</descEvento>").arg(QLatin1String(caso.descricao))));
        EXPECT_EQ(xml.contains(QLatin1String("<xJust>")), caso.tipo == TfscTpEvento::teManifDestOperNaoRealizada);
        const QString assinado = AssinarXml(xml, QStringLiteral("evento"), QStringLiteral("infEvento"));
        EXPECT_EQ(ValidarContraEsquema(assinado, FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/evento_generico/envEvento_v1.00.xsd"))), QStringList())
            << caso.codigo;
    }
}

TEST(TEventoNFe, OtherKindsWriteTheirDetail)
{
    TEventoNFe pedido;
    TInfEvento &sub = NovoEvento(pedido, TfscTpEvento::teCancelamentoPorSubstituicao);
    // tpAutor is never set here, yet the XML below carries 1 after cOrgaoAutor.
    sub.detEvento.cOrgaoAutor = 35;
    sub.detEvento.verAplic = QStringLiteral("Ovani 2.80");
    sub.detEvento.nProt = QStringLiteral("135240000012345");
    sub.detEvento.xJust = QStringLiteral("Substituida por outra NFC-e");
    sub.detEvento.chNFeRef = Chave();
    TInfEvento &prorrogacao = NovoEvento(pedido, TfscTpEvento::tePedProrrog1);
    prorrogacao.detEvento.nProt = QStringLiteral("135240000012345");
    TitemPedidoCollectionItem &item = prorrogacao.detEvento.itemPedido.Add();
    item.numItem = 2;
    // Currency 3 is written with two decimals, 3.00, while numItem goes into an attribute.
    item.qtdeItem = Currency(3);
    ASSERT_TRUE(pedido.GerarXML()) << pedido.Gerador.ListaDeAlertas.join('\n').toStdString();
    const QString &xml = pedido.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains(QStringLiteral("<descEvento>Cancelamento por substituicao</descEvento><cOrgaoAutor>35"
                                            "</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>Ovani 2.80</verAplic>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<chNFeRef>") + Chave() + QStringLiteral("</chNFeRef>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<itemPedido numItem=\"2\"><qtdeItem>3.00</qtdeItem></itemPedido>")));

    TEventoNFe semTipo;
    // An unmapped kind fails, but it still leaves an empty descEvento element in the output.
    NovoEvento(semTipo, TfscTpEvento::teNaoMapeado);
    EXPECT_FALSE(semTipo.GerarXML());
    EXPECT_TRUE(semTipo.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<descEvento/>")));
}

TEST(TInfEvento, OrgaoDescriptionAndCode)
{
    TInfEvento e;
    e.chNFe = QStringLiteral("53181011028793000173550010000066701204276800");
    // With cOrgao still at its default, the code is taken from the first two digits of the key, 53
    // here.
    EXPECT_EQ(e.GetcOrgao(), 53);
    e.cOrgao = 91;
    EXPECT_EQ(e.GetcOrgao(), 91);
    // An explicit cOrgao wins over the key; with it back at 0 and a non-numeric key the result is
    // 0.
    e.cOrgao = 0;
    e.chNFe = QStringLiteral("AB");
    EXPECT_EQ(e.GetcOrgao(), 0);
    e.tpEvento = TfscTpEvento::teEPECNFe;
    EXPECT_EQ(e.GetTipoEvento(), "110140");
    EXPECT_EQ(e.GetDescEvento(), "EPEC");
    e.tpEvento = TfscTpEvento::teMDFeCancelado2;
    EXPECT_EQ(e.GetDescEvento(), "MDF-e Cancelado");
    e.tpEvento = TfscTpEvento::teGTV;
    // teGTV has no description here and yields an empty text.
    EXPECT_EQ(e.GetDescEvento(), "");
}

// The real correction letter of the samples, signed and answered by the
// tax authority.
TEST(TRetEventoNFe, ReadsTheProductionCorrectionLetter)
{
    TRetEventoNFe r;
    ASSERT_TRUE(LerResposta(r, LerAmostraNFe(QStringLiteral("procEventoNFe-cce-real-production.xml"))));
    const TInfEvento &e = r.InfEvento;
    // The Id is ID, 110110, the key and sequence 01, and the signature's URI below points to it
    // with a leading #.
    EXPECT_EQ(e.Id, "ID1101105318101102879300017355001000006670120427680001");
    EXPECT_EQ(e.cOrgao, 53);
    EXPECT_EQ(e.tpAmb, TfscTipoAmbiente::taProducao);
    EXPECT_EQ(e.CNPJ, "11028793000173");
    EXPECT_EQ(e.chNFe, "53181011028793000173550010000066701204276800");
    EXPECT_EQ(e.dhEvento, Quando(2018, 10, 5, 17, 34, 36));
    EXPECT_EQ(e.tpEvento, TfscTpEvento::teCCe);
    EXPECT_EQ(e.nSeqEvento, 1);
    // versaoEvento is kept as the text read, 1, not as 1.00.
    EXPECT_EQ(e.versaoEvento, "1");
    EXPECT_EQ(e.detEvento.descEvento, "Carta de Correcao");
    EXPECT_TRUE(e.detEvento.xCorrecao.startsWith(QStringLiteral("Nota 6670 referente a serviços de transportes")));
    EXPECT_EQ(e.detEvento.xCondUso(), CondicoesDeUsoCCe());
    EXPECT_EQ(r.signature.URI, "#ID1101105318101102879300017355001000006670120427680001");
    EXPECT_EQ(r.signature.DigestValue, "16mg1pw3Sea5wLFPm75yqJE+EKE=");
    EXPECT_TRUE(r.signature.X509Certificate.startsWith(QLatin1String("MIIH2jCCBcKgAwIBAgIJASHLtMdhxhEx")));

    ASSERT_EQ(r.retEvento.Count(), 1);
    const TRetInfEvento &ret = r.retEvento[0].RetInfEvento;
    EXPECT_EQ(ret.cStat, 135);
    EXPECT_EQ(ret.chNFe, e.chNFe);
    EXPECT_EQ(ret.tpEvento, TfscTpEvento::teCCe);
    EXPECT_EQ(ret.nSeqEvento, 1);
    EXPECT_FALSE(ret.nProt.isEmpty());
    EXPECT_FALSE(DataVazia(ret.dhRegEvento));
    // The raw text of the answer's infEvento is kept in XML.
    EXPECT_TRUE(ret.XML.startsWith(QLatin1String("<infEvento")));
}

// The signed cancellation request of the samples: the echo of the event,
// whose missing conditions of use read as the fixed text.
TEST(TRetEventoNFe, ReadsTheSignedCancellationRequest)
{
    TRetEventoNFe r;
    ASSERT_TRUE(LerResposta(r, LerAmostraNFe(QStringLiteral("envEvento-cancel-signed.xml"))));
    const TInfEvento &e = r.InfEvento;
    EXPECT_EQ(e.Id, "ID1101113515030082260200012455001000992346109923465601");
    EXPECT_EQ(e.cOrgao, 35);
    EXPECT_EQ(e.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(e.CNPJ, "93623057000128");
    EXPECT_EQ(e.dhEvento, Quando(2024, 2, 1, 14, 7, 5));
    EXPECT_EQ(e.tpEvento, TfscTpEvento::teCancelamento);
    EXPECT_EQ(e.detEvento.nProt, "123456789101234");
    EXPECT_EQ(e.detEvento.xJust, "Preenchimento incorreto dos dados");
    EXPECT_EQ(e.detEvento.xCondUso(), CondicoesDeUsoCCe());
    EXPECT_EQ(r.signature.DigestValue, "8505jqAtQHMa3p3MeE9817tVRGs=");
    // The request has no answer part, so retEvento stays empty while reading still succeeds.
    EXPECT_EQ(r.retEvento.Count(), 0);
}

TEST(TRetEventoNFe, ReadsEveryAnswerOfABatchInOrder)
{
    QString entradas;
    // Each round's arg calls fill %1 with cStat (573 on the second, 135 otherwise), then every %2
    // with i, then %3 with the recipient. Round 2 thus gives key K2, sequence 2 and protocol
    // 135240000000002.
    for (int i = 1; i <= 3; ++i)
        entradas += QStringLiteral("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                                   "<cOrgao>35</cOrgao><cStat>%1</cStat><xMotivo>Evento %2</xMotivo><chNFe>K%2</chNFe>"
                                   "<tpEvento>110111</tpEvento><nSeqEvento>%2</nSeqEvento>%3"
                                   "<dhRegEvento>2024-03-05T10:20:31-03:00</dhRegEvento><nProt>13524000000000%2</nProt>"
                                   "</infEvento></retEvento>")
                        .arg(i == 2 ? 573 : 135)
                        .arg(i)
                        .arg(i == 3 ? QStringLiteral("<CPFDest>52998224725</CPFDest>")
                                    : QStringLiteral("<CNPJDest>11222333000181</CNPJDest>"));
    TRetEventoNFe r;
    ASSERT_TRUE(LerResposta(r, QStringLiteral("<retEnvEvento versao=\"1.00\"><idLote>42</idLote><tpAmb>2</tpAmb>"
                                      "<verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>128</cStat>"
                                      "<xMotivo>Lote de Evento Processado</xMotivo>")
                           + entradas + QStringLiteral("</retEnvEvento>")));
    EXPECT_EQ(r.idLote, 42);
    EXPECT_EQ(r.cStat, 128);
    EXPECT_EQ(r.versao, "1.00");
    EXPECT_EQ(r.xMotivo, "Lote de Evento Processado");
    ASSERT_EQ(r.retEvento.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.retEvento[i].RetInfEvento.chNFe, QStringLiteral("K%1").arg(i + 1));
    EXPECT_EQ(r.retEvento[1].RetInfEvento.cStat, 573);
    // The third answer carries CPFDest, yet it is read into CNPJDest.
    EXPECT_EQ(r.retEvento[0].RetInfEvento.CNPJDest, "11222333000181");
    EXPECT_EQ(r.retEvento[2].RetInfEvento.CNPJDest, "52998224725");
    EXPECT_EQ(r.retEvento[2].RetInfEvento.dhRegEvento, Quando(2024, 3, 5, 10, 20, 31));
}

TEST(TRetEventoNFe, BadAnswersGiveFalse)
{
    // Empty text, a SOAP fault with no answer, and a date with month 13 and hour 99.
    const QString casos[] = {
        QString(),
        QStringLiteral("<soap:Fault><soap:Reason>erro</soap:Reason></soap:Fault>"),
        QStringLiteral("<retEvento><infEvento><dhRegEvento>2024-13-45T99:00:00</dhRegEvento></infEvento></retEvento>"),
    };
    for (const QString &texto : casos) {
        TRetEventoNFe r;
        EXPECT_FALSE(LerResposta(r, texto)) << texto.toStdString();
    }
}

// A forged event put before the signed one, or a forged copy of its signed
// element, is not read in its place: the reading fails.
TEST(TRetEventoNFe, AForgedCopyOfTheSignedEventGivesFalse)
{
    // Each replacement pair makes the forged copy differ from the signed original: one changes the
    // correction text, the other the event code inside the Id.
    const QStringList casos = FiscalFixtures::EventosForjados(
        LerAmostraNFe(QStringLiteral("procEventoNFe-cce-real-production.xml")), QStringLiteral("evento"),
        {{QStringLiteral("Nota 6670"), QStringLiteral("Nota 9999")},
         {QStringLiteral("Id=\"ID110110"), QStringLiteral("Id=\"ID110111")}});
    for (const QString &texto : casos) {
        TRetEventoNFe r;
        EXPECT_FALSE(LerResposta(r, texto));
        // Even when reading fails, the forged text must not be left in the result.
        EXPECT_FALSE(r.InfEvento.detEvento.xCorrecao.startsWith(QLatin1String("Nota 9999")));
    }
}
