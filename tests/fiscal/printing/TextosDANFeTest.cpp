// The rules that turn NF-e fields into the texts of every DANFE layout.
#include "NFeFabrica.h"
#include "TesteNFeComum.h"

#include "support/QtGTest.h"

#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/uFiscalNFeDANFEClass.h"

#include <gtest/gtest.h>

namespace {

// Multi-part cell texts put this CRLF between their lines.
const QString quebra = QStringLiteral("\r\n");

// The item is added as the invoice's first, index 0, and returned so each test sets only the
// fields it checks. Its product value of 20 is the base of the 25% tribute percentage further
// down.
TDetCollectionItem &itemSimples(TNFe &NFe)
{
    return NovoItem(NFe, QStringLiteral("5102"), Moeda(2), 10.0, Moeda(20));
}

}  // namespace

TEST(TextosDANFe, CodigoNomeUnidadeQuantidadeEValores)
{
    TFiscalNFeDANFEClass danfe;
    // The code is trimmed. The product code prints by default, and with ImprimeCodigoEan the EAN
    // prints unless it is "SEM GTIN" or empty.
    EXPECT_EQ(danfe.TextoCodigoItem(" 7897846901683 ", " P1 "), "P1");
    danfe.ImprimeCodigoEan = true;
    EXPECT_EQ(danfe.TextoCodigoItem(" 7897846901683 ", "P1"), "7897846901683");
    EXPECT_EQ(danfe.TextoCodigoItem("SEM GTIN", " P1 "), "P1");
    EXPECT_EQ(danfe.TextoCodigoItem("", "P1"), "P1");

    // The trade name replaces the legal name only when its flag is on and the trade name is not
    // empty.
    EXPECT_EQ(danfe.TextoNomeEmitente("Alimentos Ltda", "Saudáveis"), "Alimentos Ltda");
    danfe.ImprimeNomeFantasia = true;
    EXPECT_EQ(danfe.TextoNomeEmitente("Alimentos Ltda", "Saudáveis"), QStringLiteral("Saudáveis"));
    EXPECT_EQ(danfe.TextoNomeEmitente("Alimentos Ltda", ""), "Alimentos Ltda");

    danfe.CasasDecimais().SetqCom(3);
    danfe.CasasDecimais().SetvUnCom(4);
    // The commercial and taxable units are joined by CRLF, and a blank second unit is dropped.
    // Quantities follow the three qCom places, and unit values the four vUnCom places.
    EXPECT_EQ(danfe.TextoUnidadeItem(" CX ", " UN "), "CX" + quebra + "UN");
    EXPECT_EQ(danfe.TextoUnidadeItem("CX", " "), "CX");
    EXPECT_EQ(danfe.TextoQuantidadeItem(Moeda(2), Moeda(24)), "2,000" + quebra + "24,000");
    EXPECT_EQ(danfe.TextoQuantidadeItem(Moeda(2), Currency()), "2,000");
    EXPECT_EQ(danfe.TextoValorUnitarioItem(12.0, 1.0), "12,0000" + quebra + "1,0000");

    // By default the net total prints, 21 − 1.5 = 19.50. With ImprimeTotalLiquido off, the gross
    // 21.00 prints.
    EXPECT_EQ(danfe.TextoValorTotalItem(Moeda(1.5), Moeda(21)), "19,50");
    danfe.ImprimeTotalLiquido = false;
    EXPECT_EQ(danfe.TextoValorTotalItem(Moeda(1.5), Moeda(21)), "21,00");
    // The flag chooses between the CST code and the CSOSN code.
    EXPECT_EQ(danfe.TextoCSTItem(true, TfscCSOSN::csosn102, TfscCSTICMS::cst60), "60");
    EXPECT_EQ(danfe.TextoCSTItem(false, TfscCSOSN::csosn102, TfscCSTICMS::cst60), "102");
    // The item's tributes print as zero unless ExibeTotalTributosItem is set.
    EXPECT_EQ(danfe.TextoTributosItem(Moeda(3.2)), "0,00");
    danfe.ExibeTotalTributosItem = true;
    EXPECT_EQ(danfe.TextoTributosItem(Moeda(3.2)), "3,20");
    // 14 digits get a CNPJ label and 11 a CPF label, each with a leading space, and an empty
    // document gives an empty text.
    EXPECT_EQ(danfe.TextoDocumentoRotulado(""), "");
    EXPECT_EQ(danfe.TextoDocumentoRotulado("34128745000152"), " CNPJ: 34.128.745/0001-52");
    EXPECT_EQ(danfe.TextoDocumentoRotulado("68834846982"), " CPF: 688.348.469-82");
}

TEST(TextosDANFe, InformacaoAdicionalDoItemComOSeparadorEscolhido)
{
    TNFe nfe;
    TDetCollectionItem &item = itemSimples(nfe);
    item.prod.xProd = QStringLiteral("Cookies");
    // The additional text is trimmed and its ";" becomes the separator: CRLF by default, " - "
    // when QuebraLinhaEmDetalhamentos is off.
    item.infAdProd = QStringLiteral(" a;b ");
    TFiscalNFeDANFEClass danfe;
    EXPECT_EQ(danfe.DescricaoProdutoImpressa(nfe, 0), "Cookies" + quebra + "a" + quebra + "b");
    danfe.QuebraLinhaEmDetalhamentos = false;
    EXPECT_EQ(danfe.DescricaoProdutoImpressa(nfe, 0), "Cookies - a - b");
    // Printed separately, the description stands alone. An index outside the items gives an empty
    // text, both past the end and at -1.
    danfe.ExibeInforAdicProduto = TinfAdcProd::infSeparadamente;
    EXPECT_EQ(danfe.DescricaoProdutoImpressa(nfe, 0), "Cookies");
    EXPECT_EQ(danfe.DescricaoProdutoImpressa(nfe, 1), "");
    EXPECT_EQ(danfe.TextoInfAdProduto(nfe, -1), "");
}

TEST(TextosDANFe, ObservacoesProcessosEInformacoesDoFisco)
{
    TNFe nfe;
    TFiscalNFeDANFEClass danfe;
    EXPECT_EQ(danfe.TextoObsContribuinte(nfe), "");
    EXPECT_EQ(danfe.TextoInfAdFisco(nfe), "");

    // Each observation prints as "xCampo: xTexto;", and the list ends with a trailing space.
    auto &obs1 = nfe.infAdic.obsCont.Add();
    obs1.xCampo = QStringLiteral("Pedido");
    obs1.xTexto = QStringLiteral("123");
    auto &obs2 = nfe.infAdic.obsCont.Add();
    obs2.xCampo = QStringLiteral("Vendedor");
    obs2.xTexto = QStringLiteral("Ana");
    EXPECT_EQ(danfe.TextoObsContribuinte(nfe), "Pedido: 123;Vendedor: Ana; ");

    // indProc becomes its origin label in each entry.
    auto &p1 = nfe.infAdic.procRef.Add();
    p1.nProc = QStringLiteral("0001");
    p1.indProc = TfscOrigemProcesso::opSEFAZ;
    auto &p2 = nfe.infAdic.procRef.Add();
    p2.nProc = QStringLiteral("0002");
    p2.indProc = TfscOrigemProcesso::opJusticaFederal;
    EXPECT_EQ(danfe.TextoProcessosReferenciados(nfe),
              QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: 0001 - ORIGEM: SEFAZ;"
              "PROCESSO OU ATO CONCESSÓRIO Nº: 0002 - ORIGEM: JUSTIÇA FEDERAL; "));

    // infAdFisco alone prints unchanged. When infCpl follows, "; " is appended unless the text
    // already ends with ";".
    nfe.infAdic.infAdFisco = QStringLiteral("Regime especial");
    EXPECT_EQ(danfe.TextoInfAdFisco(nfe), "Regime especial");
    nfe.infAdic.infCpl = QStringLiteral("Obrigado");
    EXPECT_EQ(danfe.TextoInfAdFisco(nfe), "Regime especial; ");
    nfe.infAdic.infAdFisco = QStringLiteral("Regime especial;");
    EXPECT_EQ(danfe.TextoInfAdFisco(nfe), "Regime especial;");
}

TEST(TextosDANFe, DocumentosReferenciadosAgrupadosPorRotulo)
{
    // Keys print in groups of four. References with the same label share one parenthesised list, a
    // different kind opens a new label after a comma, and the whole text ends with " - ".
    const QString nfe1 = QStringLiteral("35180834128745000152550010000476121675985748");
    const QString nfe2 = QStringLiteral("35180834128745000152550010000476131675985741");
    const QString cte = QStringLiteral("35180834128745000152570010000000011000000017");
    TFiscalNFeDANFEClass danfe;
    danfe.QuebraLinhaEmDetalhamentos = false;

    TNFe duas;
    duas.ide.NFref.Add().refNFe = nfe1;
    duas.ide.NFref.Add().refNFe = nfe2;
    EXPECT_EQ(danfe.TextoDocumentosReferenciados(duas), "NFe Ref.:(3518 0834 1287 4500 0152 5500 1000 0476 1216 7598 "
                                                       "5748), (3518 0834 1287 4500 0152 5500 1000 0476 1316 7598 "
                                                       "5741) - ");

    TNFe nfeECte;
    nfeECte.ide.NFref.Add().refNFe = nfe1;
    nfeECte.ide.NFref.Add().refCTe = cte;
    EXPECT_EQ(danfe.TextoDocumentosReferenciados(nfeECte),
              "NFe Ref.:(3518 0834 1287 4500 0152 5500 1000 0476 1216 7598 5748), CTe Ref.:(3518 0834 1287 4500 "
              "0152 5700 1000 0000 0110 0000 0017) - ");

    TNFe papel;
    // A paper note prints its series, number, formatted CNPJ and model.
    TNFrefCollectionItem &nf = papel.ide.NFref.Add();
    nf.refNF.CNPJ = QStringLiteral("34128745000152");
    nf.refNF.serie = 1;
    nf.refNF.nNF = 77;
    nf.refNF.mod = 1;
    EXPECT_EQ(danfe.TextoDocumentosReferenciados(papel),
              QStringLiteral("NF Ref.:(série: 1 número: 77 emit: 34.128.745/0001-52 modelo: 1) - "));

    // Turning ExibeDadosDocReferenciados off empties the text even when references exist.
    danfe.ExibeDadosDocReferenciados = false;
    EXPECT_EQ(danfe.TextoDocumentosReferenciados(duas), "");
}

TEST(TextosDANFe, DescontoPorPercentualETributosAproximados)
{
    TFiscalNFeDANFEClass danfe;
    // By default the discount comes back unchanged. With the percentage on, doubling the quantity
    // from 2 to 4 halves the result from 10 to 5.
    EXPECT_EQ(danfe.TextoDescontoItem(Moeda(2), 50.0, Moeda(10)), Moeda(10));
    danfe.ImprimeDescPorPercentual = true;
    EXPECT_EQ(danfe.TextoDescontoItem(Moeda(2), 50.0, Moeda(10)), Moeda(10));
    EXPECT_EQ(danfe.TextoDescontoItem(Moeda(4), 50.0, Moeda(10)), Moeda(5));
    // A quantity of 0 gives 0, not a division by zero.
    EXPECT_EQ(danfe.TextoDescontoItem(Currency(), 50.0, Moeda(10)), Currency());

    TNFe nfe;
    TDetCollectionItem &item = itemSimples(nfe);
    item.prod.xProd = QStringLiteral("Cookies");
    item.imposto.vTotTrib = Moeda(5);
    // No tributes text prints without the flag. With it, tributes of 5 over a product value of 20
    // give 25%. The ptValorNF base adds the freight of 5, giving 5 / 25 = 20%.
    EXPECT_EQ(danfe.TextoTributosAproximados(nfe, 0), "");
    danfe.ExibeTotalTributosItem = true;
    EXPECT_EQ(danfe.TextoTributosAproximados(nfe, 0), quebra + "Val Aprox Tributos: 5,00 (25,00%)");
    danfe.SetTributosPercentual(TfscPercentualTributos::ptValorNF);
    item.prod.vFrete = Moeda(5);
    EXPECT_EQ(danfe.TextoTributosAproximados(nfe, 0), quebra + "Val Aprox Tributos: 5,00 (20,00%)");
    // A zero base prints the value without the percentage.
    item.prod.vProd = Currency();
    item.prod.vFrete = Currency();
    EXPECT_EQ(danfe.TextoTributosAproximados(nfe, 0), quebra + "Val Aprox Tributos: 5,00");

    // Under ptValorNF the first value is the base: 20 / 200 × 100 = 10.
    EXPECT_DOUBLE_EQ(danfe.CalcularPercentualTributos(Moeda(200), Moeda(100), Moeda(20)), 10.0);
    // A custom percentage is dropped, reading 0, unless the mode is ptPersonalizado, and switching
    // away resets it. Under ptValorProdutos a zero product value gives 0.
    danfe.SetTributosPercentualPersonalizado(7.5);
    EXPECT_DOUBLE_EQ(danfe.TributosPercentualPersonalizado(), 0.0);
    danfe.SetTributosPercentual(TfscPercentualTributos::ptPersonalizado);
    danfe.SetTributosPercentualPersonalizado(7.5);
    EXPECT_DOUBLE_EQ(danfe.CalcularPercentualTributos(Moeda(200), Moeda(100), Moeda(20)), 7.5);
    danfe.SetTributosPercentual(TfscPercentualTributos::ptValorProdutos);
    EXPECT_DOUBLE_EQ(danfe.TributosPercentualPersonalizado(), 0.0);
    EXPECT_DOUBLE_EQ(danfe.CalcularPercentualTributos(Moeda(200), Currency(), Moeda(20)), 0.0);
}

TEST(TextosDANFe, DetalhesDeVeiculoMedicamentoRastroArmaECombustivel)
{
    TNFe nfe;
    // Version 3.10 selects the medicine format with lot fields, while 4.0 below prints the ANVISA
    // code instead.
    nfe.infNFe.versao = 3.10;
    TDetCollectionItem &item = itemSimples(nfe);
    item.prod.xProd = QStringLiteral("Produto");
    TFiscalNFeDANFEClass danfe;
    danfe.QuebraLinhaEmDetalhamentos = false;
    EXPECT_EQ(danfe.TextoInfAdProduto(nfe, 0), "");

    TveicProd &v = item.prod.veicProd;
    v.chassi = QStringLiteral("9BWZZZ377VT004251");
    v.xCor = QStringLiteral("PRATA");
    // The fuel code is printed with its label. Empty fields still print their captions, as the
    // engine number does here.
    v.tpComb = QStringLiteral("16");
    v.anoMod = 2026;
    v.anoFab = 2025;
    EXPECT_EQ(danfe.TextoDetalheVeiculo(nfe, 0), QStringLiteral(" - CHASSI: 9BWZZZ377VT004251 - NOME DA COR: PRATA - NÚMERO DE SÉRIE: "
                                                 " - COMBUSTÍVEL: 16-ÁLCOOL/GASOLINA - NÚMERO DO MOTOR:  - ANO DO "
                                                 "MODELO: 2026 - ANO DE FABRICAÇÃO: 2025 - "));

    TmedCollectionItem &med = item.prod.med.Add();
    med.nLote = QStringLiteral("L12");
    med.qLote = Moeda(1.5);
    med.dFab = Quando(2026, 1, 2);
    med.dVal = Quando(2027, 1, 2);
    med.vPMC = Moeda(19.9);
    med.cProdANVISA = QStringLiteral("1234567890123");
    EXPECT_EQ(danfe.TextoDetalheMedicamento(nfe, 0),
              " - LOTE: L12 - QTD: 1,500 - FAB: 02/01/2026 - VAL: 02/01/2027 - PMC: R$19,90 - ");
    nfe.infNFe.versao = 4.0;
    EXPECT_EQ(danfe.TextoDetalheMedicamento(nfe, 0), " - C.P. ANVISA 1234567890123 - PMC: R$19,90 - ");

    TRastroCollectionItem &rastro = item.prod.rastro.Add();
    rastro.nLote = QStringLiteral("R1");
    rastro.qLote = Moeda(3);
    rastro.cAgreg = QStringLiteral("A9");
    // DetRastros chooses which trace fields print, and an empty set prints nothing.
    danfe.DetRastros = {TDetRastro::dr_nLote, TDetRastro::dr_cAgreg};
    EXPECT_EQ(danfe.TextoDetalheRastro(nfe, 0), QStringLiteral(" - LOTE: R1 - C.AGREGAÇÃO: A9 - "));
    danfe.DetRastros.clear();
    EXPECT_EQ(danfe.TextoDetalheRastro(nfe, 0), "");

    TarmaCollectionItem &arma = item.prod.arma.Add();
    arma.tpArma = TfscTipoArma::taUsoRestrito;
    arma.nSerie = QStringLiteral("S1");
    arma.nCano = QStringLiteral("C1");
    arma.descr = QStringLiteral("Pistola");
    EXPECT_EQ(danfe.TextoDetalheArma(nfe, 0), QStringLiteral(" - TIPO DE ARMA: 1-USO RESTRITO - No. SÉRIE ARMA: S1 - No. SÉRIE CANO: "
                                              "C1 - DESCRIÇÃO ARMA: Pistola - "));

    TComb &comb = item.prod.comb;
    comb.cProdANP = 320102001;
    comb.UFcons = QStringLiteral("SP");
    comb.encerrante.nBico = 2;
    comb.encerrante.nTanque = 1;
    // The pump readings print with three decimals, so 1000.5 shows as "1.000,500".
    comb.encerrante.vEncIni = Moeda(1000.5);
    comb.encerrante.vEncFin = Moeda(1040.5);
    EXPECT_EQ(danfe.TextoDetalheCombustivel(nfe, 0),
              QStringLiteral(" - CÓD. PRODUTO ANP: 320102001 - UF DE CONSUMO: SP - ENCERRANTE - BICO: 2 - TANQUE: 1 - NO INÍCIO: "
              "1.000,500 - NO FINAL: 1.040,500 - "));

    // Everything after the description, in the Part's order; none without
    // ImprimeDetalhamentoEspecifico.
    const QString todos = danfe.TextoInfAdProduto(nfe, 0);
    EXPECT_LT(todos.indexOf("CHASSI"), todos.indexOf("ANVISA"));
    EXPECT_LT(todos.indexOf("ANVISA"), todos.indexOf("ARMA"));
    EXPECT_LT(todos.indexOf("ARMA"), todos.indexOf("ANP"));
    danfe.ImprimeDetalhamentoEspecifico = false;
    EXPECT_EQ(danfe.TextoInfAdProduto(nfe, 0), "");
}

TEST(TextosDANFe, AvisoDeContingenciaPorTipoDeEmissao)
{
    TNFe nfe;
    TFiscalNFeDANFEClass danfe;
    // Normal emission has no notice. DPEC prints start and reason captions that stay empty until
    // dhCont and xJust are set.
    EXPECT_EQ(danfe.TextoAvisoContingencia(nfe), "");
    nfe.ide.tpEmis = TfscTipoEmissao::teFSDA;
    EXPECT_EQ(danfe.TextoAvisoContingencia(nfe),
              QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;"));
    nfe.ide.tpEmis = TfscTipoEmissao::teDPEC;
    EXPECT_EQ(danfe.TextoAvisoContingencia(nfe),
              QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL;"
              "DATA/HORA INÍCIO:  ;MOTIVO CONTINGÊNCIA:  ;"));
    nfe.ide.dhCont = Quando(2026, 11, 20, 8, 0);
    nfe.ide.xJust = QStringLiteral("Sefaz fora do ar");
    EXPECT_TRUE(danfe.TextoAvisoContingencia(nfe).endsWith(
        "DATA/HORA INÍCIO: 20/11/2026 08:00:00;MOTIVO CONTINGÊNCIA: Sefaz fora do ar;"));
}
