/*
 * Checks the writer's modal groups for air, waterway and rail manifests. Each one is validated
 * against the general schema and against its own modal schema. The tests also cover the elements
 * that change between layouts 1.00 and 3.00, which document lists belong only to certain modals,
 * and the alerts for lists longer than their limits. In those cases every item is still written.
 */
#include "EscritorTeste.h"
#include "ValidadorEsquema.h"
#include "support/QtGTest.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uMDFeW.h"

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

// The fixture adds one helper that runs both schema checks on the text the writer produced.
class MDFeWModais : public EscritorTeste {
protected:
    // The unsigned manifest lacks only its Signature (the signed ones are
    // checked in the signing tests) and its modal group validates.
    void ValidarContraEsquemas(const QString &Xml, const QString &Modal, const QString &EsquemaModal)
    {
        // The full manifest is checked with the layout 3.00 schema. SoFaltaAssinatura accepts the
        // error list only when the missing Signature is all it holds.
        const QStringList erros = ErrosDeEsquema(Xml, QStringLiteral("mdfe/mdfe_v3.00.xsd"));
        EXPECT_TRUE(SoFaltaAssinatura(erros)) << erros.join('\n').toStdString();
        // ElementoComNamespace takes the modal element out of the manifest with its namespace, so
        // the modal's own schema can validate it on its own. That check must give no errors at
        // all.
        EXPECT_EQ(ErrosDeEsquema(ElementoComNamespace(Xml, Modal), QStringLiteral("mdfe/") + EsquemaModal),
                  QStringList())
            << Xml.toStdString();
    }
};


TEST_F(MDFeWModais, AirManifestValidatesAgainstItsSchemas)
{
    PreencherManifestoAereo(mdfe);
    const QString xml = Gerar();
    // A fully filled air manifest must produce no alerts.
    EXPECT_EQ(Alertas(), QStringList());
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<infModal versaoModal=\"3.00\"><aereo><nac>1234</nac><matr>123456</matr><nVoo>AB1234</nVoo>"
        "<cAerEmb>SBPA</cAerEmb><cAerDes>SBGR</cAerDes><dVoo>2024-01-31</dVoo></aereo></infModal>")));
    // Partial delivery quantities are written with four decimals: 4.5 becomes "4.5000".
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<infEntregaParcial><qtdTotal>10.0000</qtdTotal><qtdParcial>4.5000</qtdParcial></infEntregaParcial></infCTe>")));
    ValidarContraEsquemas(xml, QStringLiteral("aereo"), QStringLiteral("mdfeModalAereo_v3.00.xsd"));
}

TEST_F(MDFeWModais, PartialDeliveryOnlyForAirManifestsOfLayout300WithAQuantity)
{
    // Each row holds the modal, the version, the partial quantity and whether the group is
    // expected. A version of 0 counts as layout 1.00 and a quantity of 0 as absent, so only the
    // first row writes the group.
    const std::tuple<TModalidadeMDFe, double, double, bool> casos[] = {
        {TModalidadeMDFe::modAereo, 3, 10, true},
        {TModalidadeMDFe::modAereo, 0, 10, false},
        {TModalidadeMDFe::modAereo, 3, 0, false},
        {TModalidadeMDFe::modRodoviario, 3, 10, false},
    };
    for (const auto &[modal, versao, quantidade, esperado] : casos) {
        // Each case uses a new manifest and writer, so no state carries over from the fixture or
        // from the earlier rows.
        TMDFe m;
        TMDFeW w(m);
        PreencherCabecalho(m, modal);
        m.infMDFe.versao = versao;
        m.infDoc.infMunDescarga[0].infCTe.Add().infEntregaParcial.qtdParcial = quantidade;
        // The result of GerarXml is ignored, since only whether the group is present matters here.
        w.GerarXml();
        EXPECT_EQ(w.Gerador.ArquivoFormatoXML.contains(QLatin1String("infEntregaParcial")), esperado)
            << int(modal) << ' ' << versao << ' ' << quantidade;
    }
}

TEST_F(MDFeWModais, WaterwayManifestWritesCarriedManifestsAfterTheDocumentsOfItsEmitterType)
{
    PreencherManifestoAquaviario(mdfe);
    const TinfMDFeTranspCollectionItem &transportado = mdfe.infDoc.infMunDescarga[0].infMDFeTransp[0];
    const QString xml = Gerar();
    EXPECT_EQ(Alertas(), QStringList());
    EXPECT_TRUE(xml.contains(QStringLiteral("<aquav><irin>PPXY</irin><tpEmb>01</tpEmb>")));
    // In layout 3.00 the IRIN is written and the shipping agency's CNPJ is left out.
    EXPECT_FALSE(xml.contains(QLatin1String("CNPJAgeNav")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<prtTrans>Porto de Itajai</prtTrans><tpNav>1</tpNav><infTermCarreg>")));
    // Carried manifests come after the invoices and close the municipality. Each one is written
    // with its reload indicator.
    EXPECT_TRUE(xml.contains(QStringLiteral("</infNFe><infMDFeTransp><chMDFe>") + transportado.chMDFe
                             + QStringLiteral("</chMDFe><indReentrega>1</indReentrega></infMDFeTransp></infMunDescarga>")));
    // The totals count the carried manifests in qMDFe, next to qNFe.
    EXPECT_TRUE(xml.contains(QStringLiteral("<qNFe>1</qNFe><qMDFe>1</qMDFe><vCarga>")));
    ValidarContraEsquemas(xml, QStringLiteral("aquav"), QStringLiteral("mdfeModalAquaviario_v3.00.xsd"));

    // Layout 1.00: the agency's CNPJ instead of the IRIN, none of the 3.00 fields.
    mdfe.infMDFe.versao = 1;
    const QString antigo = Gerar();
    // Layout 1.00 writes the agency's CNPJ in place of the IRIN.
    EXPECT_TRUE(antigo.contains(QStringLiteral("<aquav><CNPJAgeNav>04088208000165</CNPJAgeNav><tpEmb>")));
    for (const char *ausente : {"irin", "prtTrans", "tpNav", "xBalsa", "infUnidTranspVazia", "indReentrega"})
        EXPECT_FALSE(antigo.contains(QLatin1String(ausente))) << ausente;
    // Carried manifests are still written in 1.00, only without indReentrega.
    EXPECT_TRUE(antigo.contains(QLatin1String("<infMDFeTransp>")));
}

TEST_F(MDFeWModais, CarriedManifestsOnlyInWaterwayManifests)
{
    PreencherManifestoRodoviario(mdfe);
    mdfe.infDoc.infMunDescarga[0].infMDFeTransp.Add().chMDFe = ChaveValida(58, 77);
    // In a road manifest the carried manifests are dropped even when they are filled.
    EXPECT_FALSE(Gerar().contains(QLatin1String("infMDFeTransp")));
}

TEST_F(MDFeWModais, WaterwayListsOverTheirLimitsAreAllWrittenWithAnAlertEach)
{
    PreencherCabecalho(mdfe, TModalidadeMDFe::modAquaviario);
    // Six loading terminals are one over the limit of 5, and 1000 empty cargo units are one over
    // 999.
    for (int i = 0; i < 6; ++i)
        mdfe.aquav.infTermCarreg.Add().cTermCarreg = QStringLiteral("T%1").arg(i);
    for (int i = 0; i < 1000; ++i)
        mdfe.aquav.infUnidCargaVazia.Add().idUnidCargaVazia = QStringLiteral("C%1").arg(i);
    const QString xml = Gerar();
    // Even past the limit every item is written; the alert is the only sign of the excess.
    EXPECT_EQ(xml.count(QStringLiteral("<infTermCarreg>")), 6);
    EXPECT_EQ(xml.count(QStringLiteral("<infUnidCargaVazia>")), 1000);
    QStringList limites;
    for (const QString &alerta : Alertas())
        if (alerta.contains(QStringLiteral("Número de ocorrências")))
            limites << alerta.section(QStringLiteral(" ID:"), 1).section(QLatin1Char('('), 0, 0) + QLatin1Char(' ')
                           + alerta.section(QLatin1Char(' '), -2);
    EXPECT_EQ(limites, (QStringList{"#12/infTermCarreg Máximo 5.", "#19/infUnidCargaVazia Máximo 999."}));
}

TEST_F(MDFeWModais, RailManifestValidatesAgainstItsSchemas)
{
    PreencherManifestoFerroviario(mdfe);
    Tferrov &ferrov = mdfe.ferrov;
    const QString xml = Gerar();
    EXPECT_EQ(Alertas(), QStringList());
    // Wagon weights are written with three decimals. The train time is written with a -03:00
    // offset.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<ferrov><trem><xPref>A123</xPref><dhTrem>2024-01-30T18:00:00-03:00</dhTrem><xOri>POA</xOri><xDest>SPO</xDest>"
        "<qVag>1</qVag></trem><vag><pesoBC>80.500</pesoBC><pesoR>79.250</pesoR><tpVag>HFE</tpVag><serie>ABC</serie>"
        "<nVag>1234567</nVag><nSeq>1</nSeq><TU>60.000</TU></vag></ferrov>")));
    ValidarContraEsquemas(xml, QStringLiteral("ferrov"), QStringLiteral("mdfeModalFerroviario_v3.00.xsd"));

    mdfe.infMDFe.versao = 1;
    // The train time is cleared. Layout 1.00 also leaves out the base and real weights and the
    // wagon type.
    ferrov.dhTrem = QDateTime();
    EXPECT_TRUE(Gerar().contains(QStringLiteral(
        "<qVag>1</qVag></trem><vag><serie>ABC</serie><nVag>1234567</nVag><nSeq>1</nSeq><TU>60.000</TU></vag>")));
    // This checks the text from the last Gerar call, the one for layout 1.00.
    EXPECT_FALSE(escritor.Gerador.ArquivoFormatoXML.contains(QLatin1String("dhTrem")));
}

} // namespace
