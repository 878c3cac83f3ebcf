/*
 * Checks how the writer fills the document list of an unloading municipality. The fixture gives
 * one road manifest both transport documents (CT-e and CT) and invoices (NF-e and NF). The emitter
 * type then chooses which pair is written, and the tests compare only the text inside that
 * municipality. They also cover the alerts for bad keys, bad municipality codes and too many
 * municipalities. In each of these cases the XML is still produced while GerarXml reports false.
 */
#include "EscritorTeste.h"
#include "support/QtGTest.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uMDFeW.h"

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

// Each test starts from the same manifest: a header from PreencherCabecalho, a tractor, and under
// the first unloading municipality one CT-e, one CT, one NF-e and one NF.
class MDFeWInfDoc : public EscritorTeste {
protected:
    void SetUp() override
    {
        PreencherCabecalho(mdfe, TModalidadeMDFe::modRodoviario);
        mdfe.rodo.veicTracao.placa = QStringLiteral("JAZ7G43");
        mdfe.rodo.veicTracao.tara = 31000;
        mdfe.rodo.veicTracao.UF = QStringLiteral("RS");
        // Index 0 is used without Add, so this relies on PreencherCabecalho already leaving one
        // unloading municipality in place.
        TinfMunDescargaCollectionItem &m = mdfe.infDoc.infMunDescarga[0];
        m.infCTe.Add().chCTe = ChaveValida(57, 1);
        TinfCTCollectionItem &ct = m.infCT.Add();
        ct.nCT = QStringLiteral("123");
        ct.serie = 1;
        ct.subser = 2;
        // Dates with no time are written as the date alone, as in "2024-01-29".
        ct.dEmi = QDateTime(QDate(2024, 1, 29), QTime());
        ct.vCarga = 1500.5;
        m.infNFe.Add().chNFe = ChaveValida(55, 2);
        TinfNFCollectionItem &nf = m.infNF.Add();
        // The CNPJ is given with its punctuation. The expected output is digits only,
        // 04088208000165.
        nf.CNPJ = QStringLiteral("04.088.208/0001-65");
        nf.UF = QStringLiteral("RS");
        nf.nNF = 456;
        nf.serie = 3;
        nf.dEmi = QDateTime(QDate(2024, 1, 28), QTime());
        nf.vNF = 99.9;
        nf.PIN = 12345;
    }
    // The documents written for the unloading municipality.
    QString Documentos()
    {
        // section(…, 1) keeps what follows the first "Guarulhos" name, and the second section cuts
        // at the first closing infMunDescarga. If the name is missing, the result is empty and the
        // comparison fails visibly.
        return Gerar()
            .section(QStringLiteral("<xMunDescarga>Guarulhos</xMunDescarga>"), 1)
            .section(QStringLiteral("</infMunDescarga>"), 0, 0);
    }
};


TEST_F(MDFeWInfDoc, TransportServiceProvidersListTheirTransportDocuments)
{
    // With the header's emitter type, only CT-e and CT are written, and no invoices. The cargo
    // value is written with two decimals: 1500.5 becomes "1500.50".
    EXPECT_EQ(Documentos(),
              QStringLiteral("<infCTe><chCTe>") + ChaveValida(57, 1)
                  + QStringLiteral("</chCTe></infCTe><infCT><nCT>123</nCT><serie>1</serie><subser>2</subser>"
                                   "<dEmi>2024-01-29</dEmi><vCarga>1500.50</vCarga></infCT>"));
}

TEST_F(MDFeWInfDoc, OwnCargoAndConsolidatedCarriersListTheirInvoices)
{
    // Both own cargo and consolidated CT-e emitters write the NF-e and NF instead, and no CT-e or
    // CT. 99.9 becomes "99.90".
    for (const TTipoEmitenteMDFe tipo : {TTipoEmitenteMDFe::emiCargaPropria, TTipoEmitenteMDFe::emiCTeGlobalizado}) {
        mdfe.ide.tpEmit = tipo;
        EXPECT_EQ(Documentos(),
                  QStringLiteral("<infNFe><chNFe>") + ChaveValida(55, 2)
                      + QStringLiteral("</chNFe></infNFe><infNF><CNPJ>04088208000165</CNPJ><UF>RS</UF><nNF>456</nNF>"
                                       "<serie>3</serie><dEmi>2024-01-28</dEmi><vNF>99.90</vNF><PIN>12345</PIN></infNF>"))
            << int(tipo);
    }
}

TEST_F(MDFeWInfDoc, BadKeysAndMunicipalitiesAreAlertsAndStillWritten)
{
    mdfe.ide.tpEmit = TTipoEmitenteMDFe::emiCargaPropria;
    TinfMunDescargaCollectionItem &m = mdfe.infDoc.infMunDescarga[0];
    // The municipality code is changed in its last digit, and the key's final character is
    // replaced by '9', so each should raise one alert.
    m.cMunDescarga = 3518801;
    m.infNFe[0].chNFe = ChaveValida(55, 2).left(43) + QLatin1Char('9');
    // With the NF removed, the only alerts come from the code and the key. They appear in document
    // order: the municipality first, then the key.
    m.infNF.Clear();
    EXPECT_FALSE(escritor.GerarXml());
    // A failing check still leaves the bad key in the generated text.
    EXPECT_TRUE(escritor.Gerador.ArquivoFormatoXML.contains(m.infNFe[0].chNFe));
    QStringList ids;
    for (const QString &alerta : escritor.Gerador.ListaDeAlertas)
        ids << alerta.section(QStringLiteral(" ID:"), 1).section(QStringLiteral(" - "), 0, 0);
    EXPECT_EQ(ids, (QStringList{"#045/cMunDescarga(Código do Município)",
                                "#058/chNFe(Chave de acesso das NF-e referenciadas)"}));
}

TEST_F(MDFeWInfDoc, OverOneHundredUnloadingMunicipalitiesIsAnAlert)
{
    // Without its documents, the first municipality adds no alert of its own. The only problem
    // left is the count: 1 + 100 = 101, one over the limit of 100.
    mdfe.infDoc.infMunDescarga[0].infCTe.Clear();
    mdfe.infDoc.infMunDescarga[0].infCT.Clear();
    for (int i = 0; i < 100; ++i) {
        TinfMunDescargaCollectionItem &m = mdfe.infDoc.infMunDescarga.Add();
        m.cMunDescarga = 3518800;
        m.xMunDescarga = QStringLiteral("Guarulhos");
    }
    EXPECT_FALSE(escritor.GerarXml());
    // The alert text has a fixed shape: the parent TAG, the ID with its field description, the
    // problem, and the limit.
    EXPECT_EQ(escritor.Gerador.ListaDeAlertas,
              QStringList{QStringLiteral("TAG:<infDoc> ID:#045/infMunDescarga(Informações dos Municípios de "
                                         "descarregamento) - Número de ocorrências maior que o máximo permitido - Máximo 100.")});
}

TEST_F(MDFeWInfDoc, UnitsSealsAndDangerousGoodsOfAnInvoice)
{
    mdfe.ide.tpEmit = TTipoEmitenteMDFe::emiCargaPropria;
    TinfMunDescargaCollectionItem &m = mdfe.infDoc.infMunDescarga[0];
    m.infNF.Clear();
    TinfNFeCollectionItem &nfe = m.infNFe[0];
    // A 44-character barcode segment is written right after the key.
    nfe.SegCodBarra = QString(44, QLatin1Char('1'));
    TinfUnidTranspCollectionItem &u = nfe.infUnidTransp.Add();
    // The road tractor unit type is written as code 1.
    u.tpUnidTransp = TfscTipoUnidadeTransporte::utRodoviarioTracao;
    u.idUnidTransp = QStringLiteral("JAZ7G43");
    TperiCollectionItem &p = nfe.peri.Add();
    p.nONU = QStringLiteral("1203");
    p.xNomeAE = QStringLiteral("GASOLINA");
    p.xClaRisco = QStringLiteral("3");
    p.qTotProd = QStringLiteral("10");
    EXPECT_EQ(Documentos(),
              QStringLiteral("<infNFe><chNFe>") + ChaveValida(55, 2)
                  + QStringLiteral("</chNFe><SegCodBarra>") + nfe.SegCodBarra
                  + QStringLiteral("</SegCodBarra><infUnidTransp><tpUnidTransp>1</tpUnidTransp><idUnidTransp>JAZ7G43"
                                   "</idUnidTransp></infUnidTransp><peri><nONU>1203</nONU><xNomeAE>GASOLINA</xNomeAE>"
                                   "<xClaRisco>3</xClaRisco><qTotProd>10</qTotProd></peri></infNFe>"));
    // Layout 1.00 has no dangerous goods.
    mdfe.infMDFe.versao = 1;
    EXPECT_FALSE(Gerar().contains(QLatin1String("<peri>")));
}

} // namespace
