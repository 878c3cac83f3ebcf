/*
 * Tests of the road-modal part of the manifest writer, each starting from the sample manifest that
 * the EscritorRodoviarioTeste fixture exposes as mdfe and writes through escritor. A test changes
 * a few fields of the road group, calls Gerar or escritor.GerarXml, and checks the produced text,
 * the writer's alert list, or schema validation of the whole document and of the rodo element. The
 * tests cover owner registrations, when the owner group is written, occurrence limits that raise
 * alerts but still write every item, CPF versus CNPJ choice by length, and the different road
 * layout of version 1.00.
 */
#include "EscritorTeste.h"
#include "ValidadorEsquema.h"
#include "support/QtGTest.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uMDFeW.h"

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class MDFeWRodoviario : public EscritorRodoviarioTeste {};


TEST_F(MDFeWRodoviario, CompleteManifestValidatesAgainstTheManifestAndRoadSchemas)
{
    const QString xml = Gerar();
    EXPECT_EQ(escritor.Gerador.ListaDeAlertas, QStringList());
    // The document is not signed yet, so the manifest schema is expected to report only the
    // missing signature; the full error list is printed when that check fails.
    EXPECT_TRUE(SoFaltaAssinatura(ErrosDeEsquema(xml, QStringLiteral("mdfe/mdfe_v3.00.xsd"))))
        << ErrosDeEsquema(xml, QStringLiteral("mdfe/mdfe_v3.00.xsd")).join('\n').toStdString();
    const QString rodo = ElementoComNamespace(xml, QStringLiteral("rodo"));
    // The rodo element is validated on its own against the road-modal schema, where no error at
    // all is accepted.
    EXPECT_EQ(ErrosDeEsquema(rodo, QStringLiteral("mdfe/mdfeModalRodoviario_v3.00.xsd")), QStringList()) << xml.toStdString();
}

TEST_F(MDFeWRodoviario, OwnersExemptFromStateRegistrationKeepTheirOwnISENTO)
{
    // A reference, so the edits below change the first trailer of the model itself.
    TveicReboqueCollectionItem &reboque = mdfe.rodo.veicReboque[0];
    // Eleven digits, so the owner is written as a CPF element, as the expected text further down
    // shows.
    reboque.prop.CNPJCPF = QStringLiteral("27476766091");
    reboque.prop.RNTRC = QStringLiteral("87654321");
    reboque.prop.xNome = QStringLiteral("Flori Lorandi");
    reboque.prop.IE = QStringLiteral("ISENTO");
    reboque.prop.UF = QStringLiteral("SC");
    reboque.prop.tpProp = TfscTipoProprietario::tpTACIndependente;
    mdfe.rodo.veicTracao.prop.IE = QStringLiteral("ISENTO");
    const QString xml = Gerar();
    EXPECT_EQ(escritor.Gerador.ListaDeAlertas, QStringList());
    // ISENTO is written as it stands rather than reduced to digits; the accented owner name in the
    // model also comes out without its accent.
    EXPECT_TRUE(xml.contains(QStringLiteral("<xNome>Transportes Proprietaria Ltda</xNome><IE>ISENTO</IE><UF>RS</UF>")));
    // The owner group sits between capKG and tpCar, and the independent-carrier owner type is
    // written as 1.
    EXPECT_TRUE(xml.contains(QStringLiteral("<capKG>31000</capKG><prop><CPF>27476766091</CPF><RNTRC>87654321</RNTRC>"
                                            "<xNome>Flori Lorandi</xNome><IE>ISENTO</IE><UF>SC</UF><tpProp>1</tpProp>"
                                            "</prop><tpCar>02</tpCar>")));
    EXPECT_EQ(ErrosDeEsquema(ElementoComNamespace(xml, QStringLiteral("rodo")),
                             QStringLiteral("mdfe/mdfeModalRodoviario_v3.00.xsd")),
              QStringList());

    // Any other registration is written as its digits; an empty one as an empty element.
    mdfe.rodo.veicTracao.prop.IE = QStringLiteral("010.007.296-8");
    reboque.prop.IE.clear();
    const QString outro = Gerar();
    EXPECT_TRUE(outro.contains(QStringLiteral("<IE>0100072968</IE>")));
    EXPECT_TRUE(outro.contains(QStringLiteral("<xNome>Flori Lorandi</xNome><IE/><UF>SC</UF>")));
}

TEST_F(MDFeWRodoviario, OwnerGroupOnlyWithAnIdentificationRegistrationOrName)
{
    // The sample trailer has no owner; here it gets only a registration and a state, with no
    // document, RNTRC or name.
    TveicReboqueCollectionItem &reboque = mdfe.rodo.veicReboque[0];
    reboque.prop.IE = QStringLiteral("0100072968");
    reboque.prop.UF = QStringLiteral("RS");
    const QString xml = Gerar();
    // The trailer goes straight from capKG to tpCar, so a registration and state alone do not open
    // an owner group.
    EXPECT_TRUE(xml.contains(QStringLiteral("<capKG>31000</capKG><tpCar>02</tpCar><UF>RS</UF></veicReboque>")));
    // The single remaining owner group is the tractor's.
    EXPECT_EQ(xml.count(QStringLiteral("<prop>")), 1);
}

TEST_F(MDFeWRodoviario, FourTrailersAreAllWrittenWithOneLimitAlert)
{
    // The sample already has one trailer, so three more make four against a maximum of three.
    for (int i = 0; i < 3; ++i) {
        TveicReboqueCollectionItem &reboque = mdfe.rodo.veicReboque.Add();
        reboque.placa = QStringLiteral("ABC%1D23").arg(i);
        reboque.tara = 5000;
        reboque.capKG = 20000;
        reboque.UF = QStringLiteral("RS");
    }
    // GerarXml returns false once an alert has been raised, yet all four trailers are still in the
    // output.
    EXPECT_FALSE(escritor.GerarXml());
    EXPECT_EQ(escritor.Gerador.ArquivoFormatoXML.count(QStringLiteral("<veicReboque>")), 4);
    EXPECT_EQ(escritor.Gerador.ListaDeAlertas,
              QStringList{QStringLiteral("TAG:<infModal versaoModal=\"3.00\"><rodo> ID:#15/veicReboque(Dados dos reboques)"
                                         " - Número de ocorrências maior que o máximo permitido - Máximo 3.")});
}

TEST_F(MDFeWRodoviario, TollPayerOfElevenCharactersIsACPF)
{
    TdispCollectionItem &disp = mdfe.rodo.infANTT.valePed.disp[0];
    disp.CNPJPg = QStringLiteral("27476766091");
    // The payer value is held in CNPJPg, but at eleven characters it is written under the CPFPg
    // element.
    EXPECT_TRUE(Gerar().contains(QStringLiteral("<CNPJForn>04088208000165</CNPJForn><CPFPg>27476766091</CPFPg><nCompra>")));
    disp.CNPJPg = QStringLiteral("86933033000100");
    // At fourteen characters the same field is written as CNPJPg.
    EXPECT_TRUE(Gerar().contains(QStringLiteral("<CNPJForn>04088208000165</CNPJForn><CNPJPg>86933033000100</CNPJPg><nCompra>")));
}

TEST_F(MDFeWRodoviario, Layout100CarriesRegistrationCIOTAndVouchersInTheRoadGroup)
{
    // Version 1 selects the older layout, where RNTRC, CIOT and toll vouchers belong directly to
    // the road group.
    mdfe.infMDFe.versao = 1;
    mdfe.rodo.RNTRC = QStringLiteral("00043753");
    mdfe.rodo.CIOT = QStringLiteral("123456789012");
    TdispCollectionItem &disp = mdfe.rodo.valePed.disp.Add();
    disp.CNPJForn = QStringLiteral("04088208000165");
    disp.CNPJPg = QStringLiteral("86933033000100");
    disp.nCompra = QStringLiteral("104900248825669");
    disp.vValePed = 400.20;
    const QString xml = Gerar();
    // In this layout the voucher group follows the trailers and precedes codAgPorto, and the
    // voucher value is not written.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "</veicReboque><valePed><disp><CNPJForn>04088208000165</CNPJForn><CNPJPg>86933033000100</CNPJPg>"
        "<nCompra>104900248825669</nCompra></disp></valePed><codAgPorto>AG123</codAgPorto></rodo>")));
    EXPECT_FALSE(xml.contains(QLatin1String("infANTT")));
    EXPECT_FALSE(xml.contains(QLatin1String("lacRodo")));

    // Under 3.00 the road group's own registration and CIOT are not written.
    mdfe.infMDFe.versao = 3;
    // The infANTT group carries the same CIOT number, so it is emptied to make the check below
    // depend only on the road group's own CIOT.
    mdfe.rodo.infANTT.RNTRC.clear();
    mdfe.rodo.infANTT.infCIOT.Clear();
    mdfe.rodo.infANTT.valePed.disp.Clear();
    mdfe.rodo.infANTT.infContratante.Clear();
    const QString novo = Gerar();
    // With infANTT empty nothing is written before the tractor.
    EXPECT_TRUE(novo.contains(QStringLiteral("<rodo><veicTracao>")));
    EXPECT_FALSE(novo.contains(QLatin1String("123456789012")));
}

TEST_F(MDFeWRodoviario, DriversBeyondTenAndBadOwnerStateAreAlerts)
{
    // Ten drivers added to the sample's one make eleven against a maximum of ten.
    for (int i = 0; i < 10; ++i) {
        TcondutorCollectionItem &c = mdfe.rodo.veicTracao.condutor.Add();
        c.xNome = QStringLiteral("Condutor %1").arg(i);
        c.CPF = QStringLiteral("27476766091");
    }
    // A state code that is not a valid state raises its own alert on the owner.
    mdfe.rodo.veicTracao.prop.UF = QStringLiteral("ZZ");
    EXPECT_FALSE(escritor.GerarXml());
    EXPECT_EQ(escritor.Gerador.ArquivoFormatoXML.count(QStringLiteral("<condutor>")), 11);
    QStringList ids;
    for (const QString &alerta : escritor.Gerador.ListaDeAlertas)
        ids << alerta.section(QStringLiteral(" ID:"), 1).section(QStringLiteral(" - "), 0, 0);
    EXPECT_EQ(ids, (QStringList{"#16/UF(Sigla da UF)", "#18/condutor(Informações do(s) Condutor(es) do veículo)"}));
}

} // namespace
