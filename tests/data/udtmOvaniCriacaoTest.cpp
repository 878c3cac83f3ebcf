// Creating the commercial data module: its fixed rows once, the fix-ups of
// older databases, and every dataset opening on the schema.

#include "OvaniTestSupport.h"

// Adds nothing to OvaniTest. Each test here works through its helpers: executar runs SQL, valores
// and contar read the database back, ovani and fecharOvani start and stop the module, and dialogs
// records the dialogs shown.
class OvaniCriacaoTest : public OvaniTest {};

TEST_F(OvaniCriacaoTest, ANewDatabaseGetsTheFirstSeriesTheFiveTypesAndTheSettingsRow)
{
    // These products are inserted before the first ovani() call so that the module's creation
    // finds them without ID_TIPO. The assertions below expect 'R' and NULL to map to Revenda, 'F'
    // to Fabricado, 'S' to Consumo, and 'Z' to no type.
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TP_PRODUTO) VALUES (1, 'R')");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TP_PRODUTO) VALUES (2, NULL)");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TP_PRODUTO) VALUES (3, 'F')");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TP_PRODUTO) VALUES (4, 'S')");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TP_PRODUTO) VALUES (5, 'Z')");
    // This first start on the empty database is when the series, the five types and the settings
    // row must be written.
    ovani();
    // Exactly one series is expected, concatenated as code/status/id: code A-1, status A, id 1.
    EXPECT_EQ(valores("SELECT CD_SERIE || '/' || TP_SITUACAO || '/' || ID_SERIE "
                      "FROM OVN_SERIES"),
              QStringList{"A-1/A/1"});
    // ORDER BY ID_TIPO ties each description to ids 1 to 5 in that order. The accented description
    // is built with fromUtf8 so that it compares equal to the stored text.
    EXPECT_EQ(
        valores("SELECT TX_DESCRICAO || '/' || TP_SITUACAO FROM OVN_TIPOS "
                "ORDER BY ID_TIPO"),
        QStringList({"Revenda/A", "Fabricado/A", QString::fromUtf8("Matéria-Prima/A"), "Componente/A", "Consumo/A"}));
    // The LEFT JOIN keeps product 5, whose 'Z' matches no type. COALESCE turns its missing
    // description into '-'.
    EXPECT_EQ(valores("SELECT P.ID_PRODUTO || ':' || COALESCE(T.TX_DESCRICAO, "
                      "'-') FROM OVN_PRODUTOS P "
                      "LEFT JOIN OVN_TIPOS T ON T.ID_TIPO = P.ID_TIPO ORDER BY "
                      "P.ID_PRODUTO"),
              QStringList({"1:Revenda", "2:Revenda", "3:Fabricado", "4:Consumo", "5:-"}));
    // One settings row is expected, with id 1 and TP_APLICACAO 'C'.
    EXPECT_EQ(valores("SELECT ID_CONFIGURACAO || '/' || TP_APLICACAO FROM "
                      "OVN_CONFIGURACAO"),
              QStringList{"1/C"});
    // Creation must not raise any dialog.
    EXPECT_TRUE(dialogs->shown().empty());

    // A second start finds them and adds nothing.
    fecharOvani();
    // Product 1's type is cleared between the two starts. The restart must leave it cleared, so 2
    // products end up with a NULL type: product 1 and product 5.
    executar("UPDATE OVN_PRODUTOS SET ID_TIPO = NULL WHERE ID_PRODUTO = 1");
    ovani();
    EXPECT_EQ(contar("OVN_SERIES"), 1);
    EXPECT_EQ(contar("OVN_TIPOS"), 5);
    EXPECT_EQ(contar("OVN_CONFIGURACAO"), 1);
    EXPECT_EQ(valores("SELECT COUNT(*) FROM OVN_PRODUTOS WHERE ID_TIPO IS NULL"), QStringList{"2"});
}

// This database looks like an older one: its counters are under singular table names, and its
// settings row, sale and point of sale lack the columns that later versions fill.
TEST_F(OvaniCriacaoTest, TheFixUpsMoveOldCountersAndFillOldRows)
{
    // The old quote counter stands at 41. The last part of the test expects the next quote id to
    // be 42.
    executar("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES "
             "('OVN_ORCAMENTO', 41)");
    executar("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES "
             "('OVN_ESTOQUE', 7)");
    executar("INSERT INTO OVN_CONFIGURACAO (ID_CONFIGURACAO) VALUES (1)");
    executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE) VALUES (1, '1')");
    executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA) VALUES (10, '00010')");
    executar("INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME) VALUES (3, "
             "'LOJA')");
    // A single start must run every fix-up. The settings row gets 'C', the sale with no series
    // gets series 1, and the point of sale gets 'B'.
    ovani();
    EXPECT_EQ(valores("SELECT TP_APLICACAO FROM OVN_CONFIGURACAO"), QStringList{"C"});
    EXPECT_EQ(valores("SELECT ID_SERIE FROM OVN_VENDAS"), QStringList{"1"});
    EXPECT_EQ(valores("SELECT TP_VENDA_INICIO FROM OVN_PONTOSVENDA"), QStringList{"B"});
    // Only the renamed counters and OVN_TIPOS may carry the OVN_ prefix, so no singular name
    // survives. ORDER BY 1 makes the comparison independent of insertion order.
    EXPECT_EQ(valores("SELECT TX_TABELA FROM SIS_CODIGOS WHERE TX_TABELA LIKE "
                      "'OVN_%' ORDER BY 1"),
              QStringList({"OVN_ESTOQUES", "OVN_ORCAMENTOS", "OVN_TIPOS"}));
    // The next quote continues from the old counter.
    ovani().tblOrcamentos.Open();
    // Appending a quote draws its id from the moved counter: 41 + 1 = 42.
    ovani().tblOrcamentos.Append();
    EXPECT_EQ(ovani().tblOrcamentos.FieldByName("ID_ORCAMENTO").AsInteger(), 42);
    // Cancel discards the appended row, so the test writes no quote.
    ovani().tblOrcamentos.Cancel();
}

TEST_F(OvaniCriacaoTest, EveryDatasetOpensOnTheSchema)
{
    TdtmOvani &o = ovani();
    // Only the datasets listed here are checked. A dataset added to the module is covered only
    // once it is listed too.
    for (Query *dataset : {&o.tblConfiguracao,
                           &o.tblEstoques,
                           &o.tblFabricantes,
                           &o.tblClasses,
                           &o.tblGrupos,
                           &o.tblClassesGrupos,
                           &o.tblUnidades,
                           &o.tblTipos,
                           &o.tblProdutos,
                           &o.tblListagemProdutos,
                           &o.tblProdutosEstoques,
                           &o.tblProdutosFornecedores,
                           &o.tblProdutosFotos,
                           &o.tblProdutosLotes,
                           &o.tblProdutosComponentes,
                           &o.tblProdutosPrecos,
                           &o.tblProdutosFormatos,
                           &o.tblProdutosAplicacoes,
                           &o.tblProdutosEAN,
                           &o.tblProdutosSeries,
                           &o.tblVendedores,
                           &o.tblVendedoresPDV,
                           &o.tblVendedoresFabricantes,
                           &o.tblComissoes,
                           &o.tblIndicacoes,
                           &o.tblRotas,
                           &o.tblTransportadoras,
                           &o.tblTransportadorasContatos,
                           &o.tblCFOP,
                           &o.tblAliquotas,
                           &o.tblAliquotasCFOP,
                           &o.tblIcms,
                           &o.tblSeries,
                           &o.tblPontosVenda,
                           &o.tblHistorico,
                           &o.tblAcabamentos,
                           &o.tblClientesProdutos,
                           &o.tblClientesMovimento,
                           &o.tblAplicacoes,
                           &o.tblMotoristas,
                           &o.tblTamanhos,
                           &o.tblVeiculos,
                           &o.tblOrcamentos,
                           &o.tblOrcamentosProdutos,
                           &o.tblOrcamentosComponentes,
                           &o.tblPedidos,
                           &o.tblPedidosProdutos,
                           &o.tblPedidosComponentes,
                           &o.tblPedidosRecebimentos,
                           &o.tblPedidosVendas,
                           &o.tblVendas,
                           &o.tblVendasProdutos,
                           &o.tblVendasComponentes,
                           &o.tblVendasRecebimentos,
                           &o.tblVendasPedidos,
                           &o.tblVendasOrdens,
                           &o.tblDevolucoes,
                           &o.tblDevolucoesProdutos,
                           &o.tblRequisicoes,
                           &o.tblRequisicoesProdutos,
                           &o.tblCotacoes,
                           &o.tblCotacoesProdutos,
                           &o.tblOrdensCompra,
                           &o.tblOrdensCompraProdutos,
                           &o.tblOrdensCompraPagamentos,
                           &o.tblCompras,
                           &o.tblComprasProdutos,
                           &o.tblComprasPagamentos,
                           &o.tblComprasOrdensCompra,
                           &o.tblRetorno,
                           &o.tblRetornoProdutos,
                           &o.tblInventario,
                           &o.tblInventarioProdutos,
                           &o.tblTransferencias,
                           &o.tblTransferenciasProdutos,
                           &o.tblEntradas,
                           &o.tblEntradasProdutos,
                           &o.tblSaidas,
                           &o.tblSaidasProdutos,
                           &o.tblConsultas,
                           &o.tblConsultasProdutos,
                           &o.tblManifestos,
                           &o.tblManifestosVendas}) {
        // The trace puts the dataset's name on any failure; without it the loop would not tell
        // which dataset failed.
        SCOPED_TRACE(dataset->Name().toStdString());
        EXPECT_NO_THROW(dataset->Open());
        // Not throwing is not enough: the dataset must also end up active.
        EXPECT_TRUE(dataset->Active());
    }
    // Checking for dialogs also catches an open error that is reported through a dialog instead of
    // thrown.
    EXPECT_TRUE(dialogs->shown().empty());
}
