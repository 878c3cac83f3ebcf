// A sale turned into the NF-e model: the cases a shop meets (returns,
// complementary invoices, instalments, exempt clients, freight, interstate
// sales, products without a bar code).
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/nfe/uNFe.h"
#include "data/fiscal/MontagemNFeVenda.h"
#include "platform/base/Exception.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Currency::fromDouble turns plain numbers into Currency, so the expectations compare Currency to
// Currency.
Currency ValorNFe(double v)
{
    return Currency::fromDouble(v);
}

// The CFOP is given with a dot ("5.102"); the NF-e carries it without the dot, as "5102".
TCfopVendaNFe CfopVenda()
{
    TCfopVendaNFe cfop;
    cfop.Encontrado = true;
    cfop.Codigo = QStringLiteral("5.102");
    cfop.Titulo = QStringLiteral("Venda de mercadoria adquirida ou recebida de terceiros");
    cfop.TipoNF = QStringLiteral("S");
    return cfop;
}

// Quantity 2 at 50 gives a subtotal and total of 100, and ICMS at 18% on a base of 100 gives 18,
// which are the values VendaBase also uses for the whole sale.
TItemVendaNFe ItemBase(const QString &Codigo)
{
    TItemVendaNFe item;
    item.CodigoProduto = Codigo;
    item.Descricao = QStringLiteral("PARAFUSO ") + Codigo;
    item.Unidade = QStringLiteral("UN");
    item.NCM = QStringLiteral("7318.15.00");
    item.Cfop = CfopVenda();
    item.Quantidade = 2;
    item.Unitario = ValorNFe(50);
    item.Subtotal = ValorNFe(100);
    item.Total = ValorNFe(100);
    item.CST = QStringLiteral("000");
    item.PercentualICMS = 18;
    item.BaseICMS = ValorNFe(100);
    item.ValorICMS = ValorNFe(18);
    item.PISCST = QStringLiteral("01");
    item.COFINSCST = QStringLiteral("01");
    return item;
}

// The due date is day Dia of January 2027. Aberta marks a parcel still to be paid. The form is
// marked as found, with code "1" by default.
TParcelaVendaNFe Parcela(int Dia, double Valor, bool Aberta, const QString &Forma = QStringLiteral("1"))
{
    TParcelaVendaNFe parcela;
    parcela.Vencimento = DataHoraFiscal(QDate(2027, 1, Dia));
    parcela.Valor = ValorNFe(Valor);
    parcela.Aberta = Aberta;
    parcela.FormaEncontrada = true;
    parcela.CodigoForma = Forma;
    return parcela;
}

// The code "000123" becomes invoice number 123. The sale has one item of 100 and two open parcels
// of 50 that add up to the total.
TDadosVendaNFe VendaBase()
{
    TDadosVendaNFe venda;
    venda.Encontrada = true;
    venda.IdVenda = 1;
    venda.Codigo = QStringLiteral("000123");
    venda.Data = DataHoraFiscal(QDate(2026, 12, 1), QTime(10, 0));
    venda.CRT = QStringLiteral("3");
    venda.Cfop = CfopVenda();
    venda.Subtotal = ValorNFe(100);
    venda.Total = ValorNFe(100);
    venda.BaseICMS = ValorNFe(100);
    venda.ValorICMS = ValorNFe(18);
    venda.PrazoParcelas = 2;
    venda.PrazoPrimeiro = 30;
    TClienteVendaNFe &c = venda.Cliente;
    c.Encontrado = true;
    c.Tipo = QStringLiteral("F");
    c.Nome = QStringLiteral("ANA LIMA");
    // Given with punctuation; dest.CNPJCPF keeps only the digits.
    c.CPF = QStringLiteral("529.982.247-25");
    c.CEP = QStringLiteral("01305-100");
    c.CodigoCidade = QStringLiteral("3550308");
    c.Cidade = QStringLiteral("São Paulo");
    c.UF = QStringLiteral("SP");
    c.Endereco = QStringLiteral("Rua Augusta");
    c.Numero = QStringLiteral("1500");
    c.Bairro = QStringLiteral("Consolação");
    c.Pais = QStringLiteral("BRASIL");
    venda.Itens = {ItemBase(QStringLiteral("10"))};
    venda.Parcelas = {Parcela(10, 50, true), Parcela(20, 50, true)};
    return venda;
}

// The issuer is in SP, like the base client, so the base sale is an internal operation. CEP
// "01302-000" becomes the integer 1302000, losing its leading zero.
TEmitenteFiscal EmitenteBase()
{
    TEmitenteFiscal e;
    e.CNPJ = QStringLiteral("11.222.333/0001-81");
    e.IE = QStringLiteral("111.111.111.111");
    e.Nome = QStringLiteral("EMPRESA TESTE LTDA");
    e.CEP = QStringLiteral("01302-000");
    e.CodigoCidade = QStringLiteral("3550308");
    e.Cidade = QStringLiteral("São Paulo");
    e.UF = QStringLiteral("SP");
    e.Numero = QStringLiteral("100");
    e.Endereco = QStringLiteral("Rua da Consolação");
    e.Bairro = QStringLiteral("Centro");
    e.Ambiente = QStringLiteral("T");
    return e;
}

// Holds the filled NF-e together with the list of texts PreencherNFeVenda returns.
struct Montagem {
    TNFe nfe;
    QStringList saida;
};

// Builds the base sale, issuer and default options, lets Ajustar change any of them, then fills a
// fresh NF-e. Without Ajustar the base data are used as they are.
std::unique_ptr<Montagem> Montar(const std::function<void(TDadosVendaNFe &, TEmitenteFiscal &, TOpcoesNFeVenda &)>
                                     &Ajustar = {})
{
    TDadosVendaNFe venda = VendaBase();
    TEmitenteFiscal emitente = EmitenteBase();
    TOpcoesNFeVenda opcoes;
    if (Ajustar)
        Ajustar(venda, emitente, opcoes);
    auto m = std::make_unique<Montagem>();
    m->saida = PreencherNFeVenda(venda, emitente, opcoes, m->nfe);
    return m;
}

} // namespace

TEST(MontagemNFeVenda, VendaComumAPrazo)
{
    const auto m = Montar();
    TNFe &nfe = m->nfe;
    EXPECT_EQ(123, nfe.ide.nNF);
    EXPECT_EQ(35, nfe.ide.cUF);
    EXPECT_EQ(TfscFinalidadeNFe::fnNormal, nfe.ide.finNFe);
    // The open parcels make the payment indicator ipPrazo.
    EXPECT_EQ(TfscIndicadorPagamento::ipPrazo, nfe.ide.indPag);
    EXPECT_EQ(QStringLiteral("11222333000181"), nfe.emit.CNPJCPF);
    EXPECT_EQ(1302000, nfe.emit.enderEmit.CEP);
    EXPECT_EQ(QStringLiteral("52998224725"), nfe.dest.CNPJCPF);
    EXPECT_EQ(TfscIndicadorIEDestinatario::inNaoContribuinte, nfe.dest.indIEDest);
    EXPECT_EQ(TfscDestinoOperacao::doInterna, nfe.ide.idDest);
    ASSERT_EQ(1, nfe.det.Count());
    EXPECT_EQ(QStringLiteral("5102"), nfe.det[0].prod.CFOP);
    EXPECT_EQ(QStringLiteral("73181500"), nfe.det[0].prod.NCM);
    EXPECT_EQ(ValorNFe(18), nfe.det[0].imposto.ICMS.vICMS);
    // An item without an IPI framework code takes "999", which the schema needs.
    EXPECT_EQ(QStringLiteral("999"), nfe.det[0].imposto.IPI.cEnq);
    // Duplicates are numbered with three digits.
    ASSERT_EQ(2, nfe.cobr.dup.Count());
    EXPECT_EQ(QStringLiteral("001"), nfe.cobr.dup[0].nDup);
    EXPECT_EQ(QStringLiteral("002"), nfe.cobr.dup[1].nDup);
    // Both parcels also appear as payment entries.
    EXPECT_EQ(2, nfe.pag.Count());
    EXPECT_EQ(ValorNFe(100), nfe.total.ICMSTot.vNF);
    // The invoice number keeps the sale code as text, leading zeros and all, while nNF holds it as
    // the number 123.
    EXPECT_EQ(QStringLiteral("000123"), nfe.cobr.fat.nFat);
}

TEST(MontagemNFeVenda, DevolucaoTemPagamento90ESemDuplicatas)
{
    // Only the CFOP is marked as a return. Even with the two open parcels the note gets a single
    // "90" payment and no duplicates.
    const auto m = Montar([](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) { v.Cfop.Devolucao = true; });
    EXPECT_EQ(TfscFinalidadeNFe::fnDevolucao, m->nfe.ide.finNFe);
    ASSERT_EQ(1, m->nfe.pag.Count());
    EXPECT_EQ(TfscFormaPagamento::fpSemPagamento, m->nfe.pag[0].tPag);
    EXPECT_EQ(0, m->nfe.cobr.dup.Count());
}

TEST(MontagemNFeVenda, ComplementarGanhaOPagamento90QueOEsquemaExige)
{
    const QString chave = QStringLiteral("35261211222333000181550010000001231000001230");
    const auto m = Montar([&](TDadosVendaNFe &, TEmitenteFiscal &, TOpcoesNFeVenda &o) {
        o.Complementar = true;
        o.Referencia = chave;
    });
    EXPECT_EQ(TfscFinalidadeNFe::fnComplementar, m->nfe.ide.finNFe);
    ASSERT_EQ(1, m->nfe.ide.NFref.Count());
    EXPECT_EQ(chave, m->nfe.ide.NFref[0].refNFe);
    // The Part left it without any payment entry, which the schema refuses.
    ASSERT_EQ(1, m->nfe.pag.Count());
    EXPECT_EQ(TfscFormaPagamento::fpSemPagamento, m->nfe.pag[0].tPag);
    EXPECT_EQ(0, m->nfe.cobr.dup.Count());
}

TEST(MontagemNFeVenda, ParcelaQuitadaNaoViraDuplicataMasEntraNoPagamento)
{
    const auto m = Montar([](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) {
        // The first parcel of 40 is already paid and the second of 60 is open. Only the open one
        // becomes a duplicate, keeping its position number "002", while the payment lists both,
        // the paid one first.
        v.Parcelas = {Parcela(5, 40, false), Parcela(25, 60, true)};
    });
    ASSERT_EQ(1, m->nfe.cobr.dup.Count());
    EXPECT_EQ(QStringLiteral("002"), m->nfe.cobr.dup[0].nDup);
    EXPECT_EQ(ValorNFe(60), m->nfe.cobr.dup[0].vDup);
    ASSERT_EQ(2, m->nfe.pag.Count());
    EXPECT_EQ(ValorNFe(40), m->nfe.pag[0].vPag);
}

TEST(MontagemNFeVenda, FormasDePagamentoPorCodigo)
{
    const struct {
        bool encontrada;
        const char *codigo;
        TfscFormaPagamento esperado;
    } casos[] = {
        {true, "1", TfscFormaPagamento::fpDinheiro},         {true, "03", TfscFormaPagamento::fpCartaoCredito},
        {true, "5", TfscFormaPagamento::fpCreditoLoja},      {true, "10", TfscFormaPagamento::fpValeAlimentacao},
        {true, "14", TfscFormaPagamento::fpDuplicataMercantil}, {true, "15", TfscFormaPagamento::fpBoletoBancario},
        {true, "90", TfscFormaPagamento::fpSemPagamento},    {true, "99", TfscFormaPagamento::fpOutro},
        {true, "7", TfscFormaPagamento::fpOutro},            {true, "CARTAO", TfscFormaPagamento::fpOutro},
        {false, "", TfscFormaPagamento::fpOutro},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(caso.esperado, FormaPagamentoNFe(caso.encontrada, QString::fromLatin1(caso.codigo))) << caso.codigo;
}

// A payment "99" carries the description the authorities require (441):
// the form's, cut to the layout's 60 characters, or "Outros" when there is
// no form or its description is shorter than the layout's two characters.
TEST(MontagemNFeVenda, PagamentoOutrosComDescricao)
{
    const struct {
        bool encontrada;
        QString descricao;
        QString esperado;
    } casos[] = {
        {true, QStringLiteral("  CREDIÁRIO   DA LOJA "), QStringLiteral("CREDIÁRIO DA LOJA")},
        {true, QString(61, u'X'), QString(60, u'X')},
        {true, QStringLiteral("X"), QStringLiteral("Outros")},
        {true, QString(), QStringLiteral("Outros")},
        {false, QStringLiteral("QUALQUER"), QStringLiteral("Outros")},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(caso.esperado, DescricaoPagamentoOutrosNFe(caso.encontrada, caso.descricao)) << caso.descricao.toStdString();

    // In the invoice: only the "99" entries get one.
    const auto m = Montar([](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) {
        // Only the second parcel changes to "99"; the first keeps code "1", so its xPag stays
        // empty.
        v.Parcelas[1].CodigoForma = QStringLiteral("99");
        v.Parcelas[1].DescricaoForma = QStringLiteral("CARNÊ PRÓPRIO");
    });
    ASSERT_EQ(2, m->nfe.pag.Count());
    EXPECT_TRUE(m->nfe.pag[0].xPag.isEmpty());
    EXPECT_EQ(TfscFormaPagamento::fpOutro, m->nfe.pag[1].tPag);
    EXPECT_EQ(QStringLiteral("CARNÊ PRÓPRIO"), m->nfe.pag[1].xPag);
}

TEST(MontagemNFeVenda, EmpresaIsentaEContribuinte)
{
    // A mixed-case IE, a padded uppercase IE and an empty IE all make the client exempt with no IE
    // in the note, and the returned list reports "Isento".
    for (const char *ie : {"Isento", " ISENTO ", ""}) {
        const auto m = Montar([&](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) {
            v.Cliente.Tipo = QStringLiteral("J");
            v.Cliente.CNPJ = QStringLiteral("34.128.745/0001-52");
            v.Cliente.IE = QString::fromLatin1(ie);
        });
        EXPECT_EQ(TfscIndicadorIEDestinatario::inIsento, m->nfe.dest.indIEDest) << ie;
        EXPECT_TRUE(m->nfe.dest.IE.isEmpty()) << ie;
        EXPECT_EQ(QStringList{QStringLiteral("Isento")}, m->saida);
    }
    // A company client with an IE is a contributor. The returned list gives "Contribuinte" and the
    // IE reduced to its digits.
    const auto contribuinte = Montar([](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) {
        v.Cliente.Tipo = QStringLiteral("J");
        v.Cliente.IE = QStringLiteral("110.042.490.114");
    });
    EXPECT_EQ(TfscIndicadorIEDestinatario::inContribuinte, contribuinte->nfe.dest.indIEDest);
    EXPECT_EQ((QStringList{QStringLiteral("Contribuinte"), QStringLiteral("110042490114")}), contribuinte->saida);
}

TEST(MontagemNFeVenda, PlacasDaTransportadora)
{
    // The dash is removed.
    EXPECT_EQ(QStringLiteral("ABC1234"), PlacaNFe(QStringLiteral("ABC-1234")));
    // A Mercosul plate has no dash and keeps every character.
    EXPECT_EQ(QStringLiteral("BRA2E19"), PlacaNFe(QStringLiteral("BRA2E19")));
    const auto m = Montar([](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) {
        v.Transportadora.Encontrada = true;
        v.Transportadora.Tipo = QStringLiteral("J");
        v.Transportadora.Nome = QStringLiteral("RAPIDO LTDA");
        v.Transportadora.CNPJ = QStringLiteral("34.128.745/0001-52");
        v.Transportadora.Placa = QStringLiteral("ABC-1234");
        v.Transportadora.PlacaUF = QStringLiteral("SP");
    });
    EXPECT_EQ(QStringLiteral("ABC1234"), m->nfe.transp.veicTransp.placa);
    EXPECT_EQ(QStringLiteral("34128745000152"), m->nfe.transp.transporta.CNPJCPF);
}

TEST(MontagemNFeVenda, FretePeloEmitenteRetemICMS)
{
    const auto m = Montar([](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) {
        // Freight type "1" puts the freight on the issuer's account. The sale now has two items,
        // so the sharing of the freight is visible.
        v.TipoFrete = QStringLiteral("1");
        v.Frete = ValorNFe(100);
        v.Itens.append(ItemBase(QStringLiteral("11")));
    });
    const TTransp &transp = m->nfe.transp;
    EXPECT_EQ(TfscModalidadeFrete::mfContaEmitente, transp.modFrete);
    EXPECT_EQ(ValorNFe(100), transp.retTransp.vServ);
    EXPECT_EQ(ValorNFe(19), transp.retTransp.vICMSRet);
    EXPECT_EQ(QStringLiteral("5352"), transp.retTransp.CFOP);
    // The whole 100 of freight lands on the first item and none on the second; the total freight
    // is still 100.
    EXPECT_EQ(ValorNFe(100), m->nfe.det[0].prod.vFrete);
    EXPECT_EQ(Currency(), m->nfe.det[1].prod.vFrete);
    EXPECT_EQ(ValorNFe(100), m->nfe.total.ICMSTot.vFrete);
}

TEST(MontagemNFeVenda, AliquotaInterestadualDoConsumidorFinal)
{
    const struct {
        const char *origem, *destino;
        int aliquota;
    } casos[] = {{"SP", "BA", 7}, {"SP", "MG", 12}, {"BA", "SP", 12}, {"RS", "ES", 7}, {"ES", "BA", 12}};
    for (const auto &caso : casos)
        EXPECT_EQ(caso.aliquota, AliquotaInterestadualNFe(QString::fromLatin1(caso.origem), QString::fromLatin1(caso.destino)))
            << caso.origem << "->" << caso.destino;

    const auto m = Montar([](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) {
        // Moving the client to BA makes the operation interstate, and the item takes the SP to BA
        // rate of 7 from the table above.
        v.Cliente.UF = QStringLiteral("BA");
        v.Cliente.CodigoCidade = QStringLiteral("2927408");
    });
    EXPECT_EQ(TfscDestinoOperacao::doInterestadual, m->nfe.ide.idDest);
    EXPECT_EQ(ValorNFe(7), m->nfe.det[0].imposto.ICMSUFDest.pICMSInter);
    EXPECT_EQ(ValorNFe(100), m->nfe.det[0].imposto.ICMSUFDest.pICMSInterPart);
}

TEST(MontagemNFeVenda, GTINECESTDoProduto)
{
    const auto m = Montar([](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) {
        // The base item has no EAN, so both of its GTIN fields become "SEM GTIN". Item 11 has an
        // EAN that is kept. Item 12's EAN is rejected and also becomes "SEM GTIN".
        TItemVendaNFe comEan = ItemBase(QStringLiteral("11"));
        comEan.EAN = QStringLiteral("7891234567895");
        comEan.CEST = QStringLiteral("01.003.00");
        v.Itens.append(comEan);
        TItemVendaNFe eanInvalido = ItemBase(QStringLiteral("12"));
        eanInvalido.EAN = QStringLiteral("7891234567890");
        v.Itens.append(eanInvalido);
    });
    ASSERT_EQ(3, m->nfe.det.Count());
    EXPECT_EQ(QStringLiteral("SEM GTIN"), m->nfe.det[0].prod.cEAN);
    EXPECT_EQ(QStringLiteral("SEM GTIN"), m->nfe.det[0].prod.cEANTrib);
    EXPECT_EQ(QStringLiteral("7891234567895"), m->nfe.det[1].prod.cEAN);
    EXPECT_EQ(QStringLiteral("SEM GTIN"), m->nfe.det[2].prod.cEAN);
    // The CEST is the product's, never the three-digit tax situation code.
    EXPECT_TRUE(m->nfe.det[0].prod.CEST.isEmpty());
    // The CEST's dots are removed.
    EXPECT_EQ(QStringLiteral("0100300"), m->nfe.det[1].prod.CEST);
}

TEST(MontagemNFeVenda, NumeroQueNaoEhNumeroParaAEmissao)
{
    // Invoice code "A12" cannot become a number, and neither can an empty city code; both fail
    // with EConvertError.
    EXPECT_THROW(Montar([](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) { v.Codigo = QStringLiteral("A12"); }),
                 EConvertError);
    EXPECT_THROW(Montar([](TDadosVendaNFe &, TEmitenteFiscal &e, TOpcoesNFeVenda &) { e.CodigoCidade.clear(); }),
                 EConvertError);
}

TEST(MontagemNFeVenda, ImportacaoEExportacaoVaoParaOExterior)
{
    const auto importacao = Montar([](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) {
        // The import client has a country code but no CPF or CNPJ. The item's declaration number,
        // addition and sequence are copied into a single DI with a single addition.
        v.Cfop.Importacao = true;
        v.Cliente.CodigoPais = QStringLiteral("1600");
        v.Cliente.Pais = QStringLiteral("CHINA");
        v.DI = QStringLiteral("2612345678");
        v.Itens[0].Adicao = 2;
        v.Itens[0].SequencialAdicao = 5;
        v.Itens[0].Fabricante = QStringLiteral("FAB01");
    });
    const TenderDest &exterior = importacao->nfe.dest.enderDest;
    // A foreign address gets city code 9999999 and state "EX", with the country code taken as a
    // number from CodigoPais.
    EXPECT_EQ(9999999, exterior.cMun);
    EXPECT_EQ(QStringLiteral("EX"), exterior.UF);
    EXPECT_EQ(1600, exterior.cPais);
    EXPECT_TRUE(importacao->nfe.dest.CNPJCPF.isEmpty());
    ASSERT_EQ(1, importacao->nfe.det[0].prod.DI.Count());
    const TDICollectionItem &di = importacao->nfe.det[0].prod.DI[0];
    EXPECT_EQ(QStringLiteral("2612345678"), di.nDI);
    ASSERT_EQ(1, di.adi.Count());
    EXPECT_EQ(2, di.adi[0].nAdicao);
    EXPECT_EQ(5, di.adi[0].nSeqAdic);
    // The item's origin stays oeNacional even for an import.
    EXPECT_EQ(TfscOrigemMercadoria::oeNacional, importacao->nfe.det[0].imposto.ICMS.orig);

    const auto exportacao = Montar([](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) {
        v.Cfop.Exportacao = true;
        v.Cliente.CodigoPais = QStringLiteral("2496");
        v.Cliente.Pais = QStringLiteral("ESTADOS UNIDOS");
    });
    EXPECT_EQ(TfscDestinoOperacao::doExterior, exportacao->nfe.ide.idDest);
    // The shipping state comes out as "RJ", although neither the issuer nor the client set in this
    // test is in RJ.
    EXPECT_EQ(QStringLiteral("RJ"), exportacao->nfe.exporta.UFEmbarq);
    // An export carries no interstate rate.
    EXPECT_EQ(0, exportacao->nfe.det[0].imposto.ICMSUFDest.pICMSInter.toDouble());
    // A foreign client's country must be a number.
    EXPECT_THROW(Montar([](TDadosVendaNFe &v, TEmitenteFiscal &, TOpcoesNFeVenda &) {
                     v.Cfop.Exportacao = true;
                     // A foreign client with an empty country code fails with EConvertError.
                     v.Cliente.CodigoPais.clear();
                 }),
                 EConvertError);
}
