/*
 * Checks the XML written by TEventoMDFe for each MDF-e event kind: cancellation, closing, driver
 * inclusion and DF-e inclusion. The fixture fills one event through PreencherEvento, writes it
 * with GerarXML, and checks the text, the computed Id and the alerts. It also validates the
 * envelope against eventoMDFe_v3.00.xsd, which may only complain of the missing Signature, and
 * validates the detail element alone against its own schema. Further tests cover the authority
 * code taken from the key, a CPF author, layout 1.00 dates, the one-event limit, bad keys and an
 * appended signature. A last table test checks the fixed description and code of each event kind.
 */
#include "ManifestoTeste.h"
#include "ValidadorEsquema.h"
#include "support/QtGTest.h"
#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/mdfe/uEventoMDFe.h"

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

const QString chaveEvento = QStringLiteral("43240186933033000100580010000045181240181540");

// Each test gets a fresh event; FusoHorarioPorEstado lives as long as the test and supplies the
// per-state offsets used in dhEvento.
class EventoMDFe : public ::testing::Test {
protected:
    FusoHorarioPorEstado fuso;
    TEventoMDFe evento;

    // Adds an event of the given kind filled with the test data and returns its info, so a test
    // can change fields before writing.
    TInfEvento &Novo(TfscTpEvento Tipo) { return PreencherEvento(evento, Tipo); }
    QString Gerar()
    {
        // The success flag is ignored here; tests that need it call GerarXML themselves.
        evento.GerarXML();
        return evento.Gerador.ArquivoFormatoXML;
    }
    // The unsigned event lacks only its Signature (the signed ones are
    // checked in the signing tests) and its detail validates.
    void ValidarContraEsquemas(const QString &Detalhe, const QString &EsquemaDetalhe)
    {
        const QString xml = Gerar();
        EXPECT_EQ(evento.Gerador.ListaDeAlertas, QStringList());
        const QStringList erros = ErrosDeEsquema(xml, QStringLiteral("mdfe/eventoMDFe_v3.00.xsd"));
        EXPECT_TRUE(SoFaltaAssinatura(erros)) << erros.join('\n').toStdString();
        // ElementoComNamespace lifts the detail element out of the event with its namespace, so it
        // can be checked alone against its own schema.
        EXPECT_EQ(ErrosDeEsquema(ElementoComNamespace(xml, Detalhe), QStringLiteral("mdfe/") + EsquemaDetalhe),
                  QStringList())
            << xml.toStdString();
    }
};


TEST_F(EventoMDFe, CancellationIsWrittenWithItsIdAndTheStatesOffset)
{
    TInfEvento &e = Novo(TfscTpEvento::teCancelamento);
    // The date carries -03:00, the offset of the event's state, and the Id is built while writing.
    EXPECT_EQ(Gerar(), QStringLiteral(
        "<eventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
        "<infEvento Id=\"ID1101114324018693303300010058001000004518124018154001\"><cOrgao>43</cOrgao><tpAmb>2</tpAmb>"
        "<CNPJ>86933033000100</CNPJ><chMDFe>43240186933033000100580010000045181240181540</chMDFe>"
        "<dhEvento>2024-02-01T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<detEvento versaoEvento=\"3.00\"><evCancMDFe><descEvento>Cancelamento</descEvento><nProt>943240000123456</nProt>"
        "<xJust>Erro na digitacao do manifesto</xJust></evCancMDFe></detEvento></infEvento></eventoMDFe>"));
    // Worked length: "ID" (2) + event code 110111 (6) + key (44) + sequence "01" (2) = 54.
    EXPECT_EQ(e.Id.size(), 54);
    EXPECT_EQ(e.Id, QStringLiteral("ID110111") + chaveEvento + QStringLiteral("01"));
    ValidarContraEsquemas(QStringLiteral("evCancMDFe"), QStringLiteral("evCancMDFe_v3.00.xsd"));
}

TEST_F(EventoMDFe, ClosingValidatesAgainstItsSchemas)
{
    TInfEvento &e = Novo(TfscTpEvento::teEncerramento);
    // Closing adds the closing date and the state and city codes after the authorization protocol.
    EXPECT_TRUE(Gerar().contains(QStringLiteral(
        "<evEncMDFe><descEvento>Encerramento</descEvento><nProt>943240000123456</nProt><dtEnc>2024-02-01</dtEnc>"
        "<cUF>35</cUF><cMun>3518800</cMun></evEncMDFe>")));
    EXPECT_TRUE(e.Id.startsWith(QLatin1String("ID110112")));
    ValidarContraEsquemas(QStringLiteral("evEncMDFe"), QStringLiteral("evEncMDFe_v3.00.xsd"));
}

TEST_F(EventoMDFe, DriverInclusionIsWrittenWithItsWholeDescriptionAndNoAlert)
{
    Novo(TfscTpEvento::teInclusaoCondutor);
    EXPECT_TRUE(Gerar().contains(QStringLiteral(
        "<detEvento versaoEvento=\"3.00\"><evIncCondutorMDFe><descEvento>Inclusao Condutor</descEvento><condutor>"
        "<xNome>FLORI LORANDI</xNome><CPF>27476766091</CPF></condutor></evIncCondutorMDFe></detEvento>")));
    // Writing again must succeed, showing the whole description raised no size alert.
    EXPECT_TRUE(evento.GerarXML());
    ValidarContraEsquemas(QStringLiteral("evIncCondutorMDFe"), QStringLiteral("evIncCondutorMDFe_v3.00.xsd"));
}

TEST_F(EventoMDFe, DFeInclusionWritesEachDocument)
{
    TInfEvento &e = Novo(TfscTpEvento::teInclusaoDFe);
    const QString xml = Gerar();
    EXPECT_TRUE(xml.contains(QStringLiteral("<evIncDFeMDFe><descEvento>Inclusao DF-e</descEvento><nProt>943240000123456"
                                            "</nProt><cMunCarrega>4302105</cMunCarrega><xMunCarrega>Bento Goncalves"
                                            "</xMunCarrega><infDoc><cMunDescarga>3518800</cMunDescarga>")));
    // The filled event has two documents, each written in its own infDoc.
    EXPECT_EQ(xml.count(QStringLiteral("<infDoc>")), 2);
    EXPECT_TRUE(e.Id.startsWith(QLatin1String("ID110115")));
    ValidarContraEsquemas(QStringLiteral("evIncDFeMDFe"), QStringLiteral("evInclusaoDFeMDFe_v3.00.xsd"));
}

TEST_F(EventoMDFe, AuthorityCodeComesFromTheKeyUnlessGiven)
{
    TInfEvento &e = Novo(TfscTpEvento::teCancelamento);
    // A key built for state 41 makes cOrgao 41 when no code is set, even though the fixture's data
    // is for another state.
    e.chMDFe = GerarChaveAcesso(41, QDate(2024, 1, 15), QStringLiteral("86933033000100"), 1, 10, 1, 12345678, 58);
    EXPECT_TRUE(Gerar().contains(QStringLiteral("<cOrgao>41</cOrgao>")));
    // An explicit code takes precedence over the one derived from the key.
    e.cOrgao = 91;
    EXPECT_TRUE(Gerar().contains(QStringLiteral("<cOrgao>91</cOrgao>")));
    EXPECT_EQ(e.cOrgaoEfetivo(), 91);
}

TEST_F(EventoMDFe, PersonIssuersKeyMakesTheAuthorsCNPJACPF)
{
    TInfEvento &e = Novo(TfscTpEvento::teCancelamento);
    // Series 920 is inside 910 to 969, so the issuer in the key is a person; the zero-padded
    // 14-digit value is written as an 11-digit CPF.
    e.chMDFe = GerarChaveAcesso(43, QDate(2024, 1, 15), QStringLiteral("27476766091"), 920, 10, 1, 12345678, 58);
    e.CNPJ = QStringLiteral("00027476766091");
    const QString xml = Gerar();
    EXPECT_TRUE(xml.contains(QStringLiteral("<tpAmb>2</tpAmb><CPF>27476766091</CPF><chMDFe>"))) << xml.toStdString();
    EXPECT_EQ(evento.Gerador.ListaDeAlertas, QStringList());
    // Series outside 910 to 969: the 14 digits stay a CNPJ (and this one fails its check).
    e.chMDFe = chaveEvento;
    EXPECT_TRUE(Gerar().contains(QStringLiteral("<CNPJ>00027476766091</CNPJ>")));
    ASSERT_EQ(evento.Gerador.ListaDeAlertas.size(), 1);
    // The author's value, kept as a CNPJ here, fails validation and gives exactly one alert under
    // HP10.
    EXPECT_TRUE(evento.Gerador.ListaDeAlertas.front().contains(QLatin1String("ID:HP10/CNPJ")));
}

TEST_F(EventoMDFe, Layout100DateHasNoOffset)
{
    Novo(TfscTpEvento::teCancelamento);
    // Layout 1.00 drops the UTC offset from dhEvento and is written as the version of both the
    // envelope and the detail.
    evento.Versao = QStringLiteral("1.00");
    const QString xml = Gerar();
    EXPECT_TRUE(xml.contains(QStringLiteral("<dhEvento>2024-02-01T10:00:00</dhEvento>")));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<eventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"1.00\">")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<detEvento versaoEvento=\"1.00\">")));
}

TEST_F(EventoMDFe, OnlyTheFirstEventOfTheListIsWritten)
{
    // Three events are queued, but only the first is written.
    Novo(TfscTpEvento::teCancelamento);
    Novo(TfscTpEvento::teEncerramento);
    Novo(TfscTpEvento::teInclusaoCondutor);
    const QString xml = Gerar();
    EXPECT_EQ(xml.count(QStringLiteral("<infEvento ")), 1);
    EXPECT_TRUE(xml.contains(QLatin1String("evCancMDFe")));
    EXPECT_FALSE(xml.contains(QLatin1String("evEncMDFe")));
    // The second item's Id stays empty, because the Id is filled only for the event that gets
    // written.
    EXPECT_TRUE(evento.Evento[1].InfEvento.Id.isEmpty());
}

TEST_F(EventoMDFe, BadKeyAndShortIdAreAlerts)
{
    TInfEvento &e = Novo(TfscTpEvento::teCancelamento);
    // A 40-digit key breaks the Id, its minimum size and its validity, and each gives its own
    // alert.
    e.chMDFe = chaveEvento.left(40);
    EXPECT_FALSE(evento.GerarXML());
    QStringList mensagens;
    for (const QString &alerta : evento.Gerador.ListaDeAlertas)
        mensagens << alerta.section(QStringLiteral(" ID:"), 1);
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("EP04/ID() - ID de Evento inválido."),
                                      QStringLiteral("EP08/chMDFe(Chave do DFe) - Tamanho menor que o mínimo permitido [")
                                          + chaveEvento.left(40) + QStringLiteral("]."),
                                      QStringLiteral("EP08/chMDFe(Chave do DFe) - Chave de MDFe inválida.")}));
}

TEST_F(EventoMDFe, SignatureIsAppendedWhenItHasAReference)
{
    Novo(TfscTpEvento::teCancelamento);
    TSignature &assinatura = evento.Evento[0].signature;
    // A non-empty URI makes the writer append the Signature after infEvento.
    assinatura.URI = QStringLiteral("#ID110111") + chaveEvento + QStringLiteral("01");
    assinatura.DigestValue = QStringLiteral("N/dR+GeBFNsmL37jipe8Vg0jUFs=");
    assinatura.SignatureValue = QStringLiteral("V3CapBVtFzx9ndD7N7lbD+s=");
    assinatura.X509Certificate = QStringLiteral("MIIHSDCCBTCgAwIBAgIIcBk=");
    const QString xml = Gerar();
    EXPECT_TRUE(xml.contains(QStringLiteral("</infEvento><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")));
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</Signature></eventoMDFe>")));
    // With the Signature present, the whole event validates with no errors at all, unlike the
    // unsigned events above.
    EXPECT_EQ(ErrosDeEsquema(xml, QStringLiteral("mdfe/eventoMDFe_v3.00.xsd")), QStringList());
}

TEST(InfEventoMDFe, FixedDescriptionsAndCodesOfTheEventKinds)
{
    using enum TfscTpEvento;
    // Kinds outside the MDF-e events take their code from TipoEventoToCodigo; tePedProrrog1 has no
    // description.
    const std::tuple<TfscTpEvento, QString, QString> casos[] = {
        {teCancelamento, "Cancelamento", "110111"},
        {teEncerramento, "Encerramento", "110112"},
        {teInclusaoCondutor, "Inclusao Condutor", "110114"},
        {teInclusaoDFe, "Inclusao DF-e", "110115"},
        {teCCe, "Carta de Correcao", "110110"},
        {teEPECNFe, "EPEC", TipoEventoToCodigo(teEPECNFe)},
        {teMDFeCancelado2, "MDF-e Cancelado", TipoEventoToCodigo(teMDFeCancelado2)},
        {tePedProrrog1, "", TipoEventoToCodigo(tePedProrrog1)},
    };
    // One info object is reused, so only tpEvento decides each description and code.
    TInfEvento e;
    for (const auto &[tipo, descricao, codigo] : casos) {
        e.tpEvento = tipo;
        // Prints the kind's number so a failing row can be found.
        EXPECT_EQ(e.DescricaoEvento(), descricao) << int(tipo);
        EXPECT_EQ(e.CodigoEvento(), codigo) << int(tipo);
    }
}

} // namespace
