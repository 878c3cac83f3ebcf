// Registrations and documents of the commercial module: ids from their
// counters, defaults, codes, stamps, masters posted first, lookups and
// calculated captions.

#include "OvaniTestSupport.h"

// Exercises the registration and document datasets of TdtmOvani through Append and Post. It checks
// keys taken from counters, default values, generated codes, user and date stamps, masters posted
// before their details, status captions and lookup fields. The fixture sets the current user id to
// 42 before each test, and every stamp check expects that value. novo opens a dataset on first use
// and then appends, so most tests can loop over a table of cases. In each loop, SCOPED_TRACE names
// the dataset or table, so a failure shows which case broke.
class OvaniCadastrosTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        // 42 can be told apart from the 0 that COALESCE gives to rows with no user.
        sistema().IdUsuario = 42;
    }

    // A new row of the dataset, opened when needed.
    Query &novo(Query &dataset)
    {
        // Only an inactive dataset is opened. An active one is appended to as it stands.
        if (!dataset.Active())
            dataset.Open();
        dataset.Append();
        return dataset;
    }
};

TEST_F(OvaniCadastrosTest, RegistrationsTakeTheirIdDefaultsAndStamps)
{
    TdtmOvani &o = ovani();
    // The counter name also serves as the table name in the check query. carimbo tells whether the
    // table stores the user and the update time.
    struct Caso {
        Query *dataset;
        const char *chave;
        const char *contador;
        std::vector<std::pair<const char *, const char *>> padroes;
        bool carimbo;
        // What a row needs typed before it posts.
        std::vector<std::pair<const char *, const char *>> digitados = {};
    };
    // tblIcms cannot post until TX_ESTADO is typed. tblClientesMovimento is the only case with no
    // stamp.
    const Caso casos[] = {
        {&o.tblEstoques, "ID_ESTOQUE", "OVN_ESTOQUES", {}, true},
        {&o.tblFabricantes, "ID_FABRICANTE", "OVN_FABRICANTES", {{"TP_SITUACAO", "A"}}, true},
        {&o.tblClasses, "ID_CLASSE", "OVN_CLASSES", {}, true},
        {&o.tblGrupos, "ID_GRUPO", "OVN_GRUPOS", {}, true},
        {&o.tblUnidades, "ID_UNIDADE", "OVN_UNIDADES", {}, true},
        {&o.tblTipos, "ID_TIPO", "OVN_TIPOS", {{"TP_SITUACAO", "A"}}, true},
        {&o.tblVendedores, "ID_VENDEDOR", "OVN_VENDEDORES", {{"TP_VENDEDOR", "V"}, {"TP_SITUACAO", "A"}}, true},
        {&o.tblComissoes, "ID_COMISSAO", "OVN_COMISSOES", {}, true},
        {&o.tblIndicacoes, "ID_INDICACAO", "OVN_INDICACOES", {{"ID_CENTROCUSTO", ""}}, true},
        {&o.tblRotas, "ID_ROTA", "OVN_ROTAS", {}, true},
        {&o.tblTransportadoras, "ID_TRANSPORTADORA", "OVN_TRANSPORTADORAS", {}, true},
        {&o.tblCFOP, "ID_CFOP", "OVN_CFOP", {{"TP_ICMS", "S"}, {"TP_IPI", "S"}}, true},
        {&o.tblAliquotas, "ID_ALIQUOTA", "OVN_ALIQUOTAS", {}, true},
        {&o.tblIcms, "ID_ICMS", "OVN_ICMS", {}, true, {{"TX_ESTADO", "SC"}}},
        {&o.tblSeries, "ID_SERIE", "OVN_SERIES", {{"CD_SERIE", "A-1"}, {"TP_SITUACAO", "A"}}, true},
        {&o.tblPontosVenda, "ID_PONTOVENDA", "OVN_PONTOSVENDA", {}, true},
        {&o.tblHistorico, "ID_HISTORICO", "OVN_HISTORICO", {{"TP_SITUACAO", "A"}}, true},
        {&o.tblAcabamentos, "ID_ACABAMENTO", "OVN_ACABAMENTOS", {}, true},
        {&o.tblAplicacoes, "ID_APLICACAO", "OVN_APLICACOES", {{"TP_SITUACAO", "A"}}, true},
        {&o.tblMotoristas, "ID_MOTORISTA", "OVN_MOTORISTAS", {}, true},
        {&o.tblTamanhos, "ID_TAMANHO", "OVN_TAMANHOS", {}, true},
        {&o.tblClientesMovimento, "ID_ITEM", "OVN_CLIENTES_MOVIMENTO", {}, false},
    };
    // Two seconds are taken off so that a stamp stored with coarser time precision still compares
    // as not earlier.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.dataset->Name().toStdString());
        // GerarID uses up one value of the same counter, so the new row must take the next one.
        // For example, if GerarID returns 5, the appended row must hold 6.
        const int esperado = sistema().GerarID(caso.contador) + 1;
        Query &d = novo(*caso.dataset);
        EXPECT_EQ(d.FieldByName(caso.chave).AsInteger(), esperado);
        for (const auto &[campo, valor] : caso.padroes)
            EXPECT_EQ(d.FieldByName(campo).AsString(), valor) << campo;
        for (const auto &[campo, valor] : caso.digitados)
            d.FieldByName(campo).SetAsString(valor);
        d.Post();
        // COALESCE turns a missing user into 0, so an unstamped table compares as "0".
        EXPECT_EQ(valores(QStringLiteral("SELECT COALESCE(ID_USUARIO, 0) FROM %1 WHERE %2 = %3")
                              .arg(caso.contador, caso.chave)
                              .arg(esperado)),
                  QStringList{caso.carimbo ? "42" : "0"});
        if (caso.carimbo) {
            EXPECT_GE(d.FieldByName("DT_ATUALIZACAO").AsDateTime(), antes);
        }
    }
}

TEST_F(OvaniCadastrosTest, DetailsPostTheirNewMasterFirstAndTakeItsId)
{
    TdtmOvani &o = ovani();
    struct Caso {
        Query *mestre;
        Query *detalhe;
        const char *tabela;
        const char *ligacao;
    };
    // Groups are the detail of classes but are stored in OVN_GRUPOS itself.
    const Caso casos[] = {
        {&o.tblProdutos, &o.tblProdutosLotes, "OVN_PRODUTOS_LOTES", "ID_PRODUTO"},
        {&o.tblProdutos, &o.tblProdutosFotos, "OVN_PRODUTOS_FOTOS", "ID_PRODUTO"},
        {&o.tblProdutos, &o.tblProdutosPrecos, "OVN_PRODUTOS_PRECOS", "ID_PRODUTO"},
        {&o.tblProdutos, &o.tblProdutosAplicacoes, "OVN_PRODUTOS_APLICACOES", "ID_PRODUTO"},
        {&o.tblProdutos, &o.tblProdutosEAN, "OVN_PRODUTOS_EAN", "ID_PRODUTO"},
        {&o.tblClasses, &o.tblClassesGrupos, "OVN_GRUPOS", "ID_CLASSE"},
        {&o.tblVendedores, &o.tblVendedoresPDV, "OVN_VENDEDORES_PDV", "ID_VENDEDOR"},
        {&o.tblAliquotas, &o.tblAliquotasCFOP, "OVN_ALIQUOTAS_CFOP", "ID_ALIQUOTA"},
        {&o.tblOrcamentos, &o.tblOrcamentosProdutos, "OVN_ORCAMENTOS_PRODUTOS", "ID_ORCAMENTO"},
        {&o.tblInventario, &o.tblInventarioProdutos, "OVN_INVENTARIO_PRODUTOS", "ID_INVENTARIO"},
        {&o.tblTransferencias, &o.tblTransferenciasProdutos, "OVN_TRANSFERENCIAS_PRODUTOS", "ID_TRANSFERENCIA"},
        {&o.tblSaidas, &o.tblSaidasProdutos, "OVN_SAIDAS_PRODUTOS", "ID_SAIDA"},
        {&o.tblConsultas, &o.tblConsultasProdutos, "SHP_CONSULTAS_PRODUTOS", "ID_CONSULTA"},
    };
    // Product 900 satisfies ID_PRODUTO in details whose own master is not the product.
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (900, '900', 'AAA')");
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.detalhe->Name().toStdString());
        // The master is only appended here, not posted. Its link id is read before the detail
        // exists.
        novo(*caso.mestre);
        const int mestre = caso.mestre->FieldByName(caso.ligacao).AsInteger();
        // Appending the detail posts the new master and leaves it in Edit, and the detail takes
        // the master's id.
        Query &d = novo(*caso.detalhe);
        EXPECT_EQ(caso.mestre->State(), DatasetState::Edit);
        EXPECT_EQ(d.FieldByName(caso.ligacao).AsInteger(), mestre);
        if (Field *produto = d.FindField("ID_PRODUTO"); produto && caso.mestre != &o.tblProdutos)
            produto->SetAsInteger(900);
        // The detail is posted first, then the master is posted again to leave edit mode.
        d.Post();
        caso.mestre->Post();
        // One row in the detail table carries the master's id.
        EXPECT_EQ(
            valores(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(caso.tabela, caso.ligacao).arg(mestre)),
            QStringList{"1"});
    }
}

TEST_F(OvaniCadastrosTest, DocumentsTakeTheirDefaultsAndTheirCodes)
{
    executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
    executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (2, 'COMPRAS')");
    executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (3, 'PEDIDOS')");
    // The module already exists when configurar writes the settings. The defaults expected below
    // (order stock 3, table B, commission 8) are the values written there.
    ovani();
    configurar("ID_ESTOQUE_VENDA = 1, ID_ESTOQUE_COMPRA = 2, ID_ESTOQUE_PEDIDO = 3, TP_TABELA = 'B', ID_COMISSAO = 8");
    TdtmOvani &o = ovani();
    struct Caso {
        Query *dataset;
        const char *data;
        const char *codigo;
        std::vector<std::pair<const char *, const char *>> padroes;
    };
    // Purchases get no generated code, so CD_COMPRA stays empty after posting. Transfers, entries
    // and outputs default to table A even though the settings say B.
    const Caso casos[] = {
        {&o.tblOrcamentos, "DT_ORCAMENTO", "CD_ORCAMENTO", {{"TP_SITUACAO", "A"}, {"TP_TABELA", "B"}}},
        {&o.tblPedidos,
         "DT_PEDIDO",
         "CD_PEDIDO",
         {{"TP_SITUACAO", "A"}, {"ID_ESTOQUE", "3"}, {"TP_TABELA", "B"}, {"ID_COMISSAO", "8"}, {"ID_FABRICANTE", ""}}},
        {&o.tblDevolucoes,
         "DT_DEVOLUCAO",
         "CD_DEVOLUCAO",
         {{"TP_SITUACAO", "A"}, {"TP_TABELA", "B"}, {"ID_ESTOQUE", "1"}}},
        {&o.tblRequisicoes, "DT_REQUISICAO", "CD_REQUISICAO", {{"TP_SITUACAO", "A"}}},
        {&o.tblCotacoes, "DT_COTACAO", "CD_COTACAO", {{"TP_SITUACAO", "A"}}},
        {&o.tblOrdensCompra, "DT_ORDEMCOMPRA", "CD_ORDEMCOMPRA", {{"TP_SITUACAO", "A"}, {"ID_ESTOQUE", "2"}}},
        {&o.tblCompras,
         "DT_COMPRA",
         nullptr,
         {{"TP_SITUACAO", "A"}, {"ID_ESTOQUE", "2"}, {"PR_DESCONTO", "0"}, {"CD_COMPRA", ""}}},
        {&o.tblRetorno, "DT_RETORNO", "CD_RETORNO", {{"TP_SITUACAO", "A"}, {"ID_ESTOQUE", "1"}}},
        {&o.tblInventario, "DT_INVENTARIO", "CD_INVENTARIO", {{"TP_SITUACAO", "A"}}},
        {&o.tblTransferencias,
         "DT_TRANSFERENCIA",
         "CD_TRANSFERENCIA",
         {{"TP_SITUACAO", "A"}, {"TP_TABELA", "A"}, {"ID_ESTOQUE_SAIDA", ""}}},
        {&o.tblEntradas, "DT_ENTRADA", "CD_ENTRADA", {{"TP_SITUACAO", "A"}, {"TP_TABELA", "A"}, {"ID_ESTOQUE", "1"}}},
        {&o.tblSaidas, "DT_SAIDA", "CD_SAIDA", {{"TP_SITUACAO", "A"}, {"TP_TABELA", "A"}, {"ID_ESTOQUE", "1"}}},
        {&o.tblConsultas, "DT_CONSULTA", "CD_CONSULTA", {{"TP_SITUACAO", "A"}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.dataset->Name().toStdString());
        Query &d = novo(*caso.dataset);
        // The document date is today, at midnight.
        EXPECT_EQ(d.FieldByName(caso.data).AsDateTime(), Date().toQDateTime());
        for (const auto &[campo, valor] : caso.padroes)
            EXPECT_EQ(d.FieldByName(campo).AsString(), valor) << campo;
        d.Post();
        if (caso.codigo) {
            // Each document's numbering is unused in the fresh database, so the first code is
            // 00001.
            EXPECT_EQ(d.FieldByName(caso.codigo).AsString(), "00001");
        }
        EXPECT_EQ(d.FieldByName("ID_USUARIO").AsInteger(), 42);
    }
    // The purchase's entry date counts for the stock: today too.
    EXPECT_EQ(o.tblCompras.FieldByName("DT_LANCAMENTO").AsDateTime(), Date().toQDateTime());
    EXPECT_EQ(o.tblOrcamentos.FieldByName("TX_SITUACAO").AsString(), "Aguardando");
    EXPECT_EQ(o.tblPedidos.FieldByName("TX_SITUACAO").AsString(), "Aguardando");
    // The stock name stays empty until tblEstoques is open, even though ID_ESTOQUE is 3.
    EXPECT_EQ(o.tblPedidos.FieldByName("TX_ESTOQUE").AsString(), "");
    o.tblEstoques.Open();
    EXPECT_EQ(o.tblPedidos.FieldByName("TX_ESTOQUE").AsString(), "PEDIDOS");
}

TEST_F(OvaniCadastrosTest, StatusCaptionsOfDocumentsAndViews)
{
    TdtmOvani &o = ovani();
    struct Caso {
        Query *dataset;
        const char *tabela;
        const char *chave;
        std::vector<std::pair<const char *, const char *>> legendas;
    };
    // A letter with no caption of its own gives an empty text, as with Q for orders, T for budgets
    // and P for quotations.
    const Caso casos[] = {
        {&o.tblPedidos,
         "OVN_PEDIDOS",
         "ID_PEDIDO",
         {{"A", "Aguardando"}, {"P", "Faturado Parcial"}, {"T", "Faturado Total"}, {"X", "Cancelado"}, {"Q", ""}}},
        {&o.tblOrcamentos,
         "OVN_ORCAMENTOS",
         "ID_ORCAMENTO",
         {{"A", "Aguardando"}, {"P", "Aprovado"}, {"R", "Reprovado"}, {"X", "Cancelado"}, {"T", ""}}},
        {&o.tblConsultas, "SHP_CONSULTAS", "ID_CONSULTA", {{"P", "Aprovado"}, {"R", "Reprovado"}}},
        {&o.tblCotacoes,
         "OVN_COTACOES",
         "ID_COTACAO",
         {{"A", "Aguardando"}, {"V", "Aprovada"}, {"X", "Cancelada"}, {"P", ""}}},
        {&o.tblOrdensCompra,
         "OVN_ORDENSCOMPRA",
         "ID_ORDEMCOMPRA",
         {{"A", "Aguardando"}, {"P", "Entregue Parcial"}, {"T", "Entregue Total"}, {"X", "Cancelada"}}},
    };
    // One id counts across all cases, so each inserted row has its own key and can be located.
    int id = 0;
    for (const Caso &caso : casos)
        for (const auto &[letra, legenda] : caso.legendas) {
            SCOPED_TRACE(std::string(caso.tabela) + " " + letra);
            executar(QStringLiteral("INSERT INTO %1 (%2, TP_SITUACAO) VALUES (%3, '%4')")
                         .arg(caso.tabela, caso.chave)
                         .arg(++id)
                         .arg(letra));
            // Reopening makes the row inserted through SQL visible to the dataset.
            caso.dataset->Close();
            caso.dataset->Open();
            ASSERT_TRUE(caso.dataset->Locate(caso.chave, id));
            EXPECT_EQ(caso.dataset->FieldByName("TX_SITUACAO").AsString(), legenda);
        }
}

TEST_F(OvaniCadastrosTest, LinkedDocumentsAreListedOnceWithTheirCaptions)
{
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (10, '10', 'PARAFUSO')");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO) VALUES (1, '00007', 'P')");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO) VALUES (2, '00003', 'T')");
    executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, TP_SITUACAO) VALUES (5, '00050', 'E')");
    executar(
        "INSERT INTO ZNT_ORDENS (ID_ORDEMSERVICO, CD_ORDEMSERVICO, TP_SITUACAO_PRODUTOS) VALUES (4, '00004', 'A')");
    int item = 0;
    // Two items come from order 1, one from order 2 and one from service order 4. section splits
    // each string, so "ID_PEDIDO = 1" gives the column ID_PEDIDO and the value 1.
    for (const char *origem : {"ID_PEDIDO = 1", "ID_PEDIDO = 1", "ID_PEDIDO = 2", "ID_ORDEMSERVICO = 4"})
        executar(
            QStringLiteral("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, %1) VALUES (%2, 5, 10, %3)")
                .arg(QString(origem).section(' ', 0, 0))
                .arg(++item)
                .arg(QString(origem).section(' ', 2)));
    // The order's two items point back to sale 5, which is how the order side lists that sale.
    executar("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, ID_VENDA) VALUES (1, 1, 10, 5)");
    executar("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, ID_VENDA) VALUES (2, 1, 10, 5)");
    TdtmOvani &o = ovani();
    o.tblVendas.Open();
    o.tblVendasPedidos.Open();
    o.tblVendasOrdens.Open();
    auto linhas = [](Query &d, const char *codigo) {
        QStringList resultado;
        for (d.First(); !d.Eof(); d.Next())
            resultado << d.FieldByName(codigo).AsString() + " " + d.FieldByName("TX_SITUACAO").AsString();
        return resultado;
    };
    // Order 1 appears once even though it has two items, and the orders are sorted by code, so
    // 00003 comes before 00007. The captions come from P and T.
    EXPECT_EQ(linhas(o.tblVendasPedidos, "CD_PEDIDO"), QStringList({"00003 Faturado Total", "00007 Faturado Parcial"}));
    // The service order's caption comes from its TP_SITUACAO_PRODUTOS value, 'A'.
    EXPECT_EQ(linhas(o.tblVendasOrdens, "CD_ORDEMSERVICO"), QStringList{"00004 Aguardando"});
    o.tblPedidos.Open();
    ASSERT_TRUE(o.tblPedidos.Locate("ID_PEDIDO", 1));
    o.tblPedidosVendas.Open();
    // The sale's state E is captioned Emitida.
    EXPECT_EQ(linhas(o.tblPedidosVendas, "CD_VENDA"), QStringList{"00050 Emitida"});

    // A sale posted with its orders open records their codes.
    o.tblVendas.Edit();
    o.tblVendas.Post();
    EXPECT_EQ(valores("SELECT TX_PEDIDOS FROM OVN_VENDAS"), QStringList{"00003/00007"});
    // After the post, the order list is back on its first record.
    EXPECT_EQ(o.tblVendasPedidos.RecNo(), 1);
}

TEST_F(OvaniCadastrosTest, ProductDetailsWithTheirOwnRules)
{
    executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_FABRICACAO) "
             "VALUES (10, 'P10', 'CHAPA', 'S')");
    TdtmOvani &o = ovani();
    // The product KIT stays unposted and is the master of every detail below.
    novo(o.tblProdutos).FieldByName("TX_DESCRICAO").SetAsString("KIT");
    o.tblEstoques.Open();
    o.tblListagemProdutos.Open();

    // A stock-place row without its place is dropped silently.
    novo(o.tblProdutosEstoques);
    // Posting with no ID_ESTOQUE aborts, and the row is discarded instead of left in insert state.
    EXPECT_THROW(o.tblProdutosEstoques.Post(), EAbort);
    EXPECT_EQ(o.tblProdutosEstoques.State(), DatasetState::Browse);
    EXPECT_TRUE(o.tblProdutosEstoques.IsEmpty());
    novo(o.tblProdutosEstoques).FieldByName("ID_ESTOQUE").SetAsInteger(1);
    o.tblProdutosEstoques.Post();
    EXPECT_EQ(o.tblProdutosEstoques.FieldByName("TX_ESTOQUE").AsString(), "LOJA");
    // The stock name is looked up, but the current stock quantity stays null for the new row.
    EXPECT_TRUE(o.tblProdutosEstoques.FieldByName("NR_ESTOQUE_ATUAL").IsNull());

    // Components show the code and description of the manufactured product.
    novo(o.tblProdutosComponentes).FieldByName("ID_COMPONENTE").SetAsInteger(10);
    EXPECT_EQ(o.tblProdutosComponentes.FieldByName("CD_PRODUTO").AsString(), "P10");
    EXPECT_EQ(o.tblProdutosComponentes.FieldByName("TX_PRODUTO").AsString(), "CHAPA");
    o.tblProdutosComponentes.Post();
    // The product listing refuses edits to its fields.
    EXPECT_ANY_THROW(o.tblListagemProdutos.FieldByName("TX_DESCRICAO").SetAsString("X"));

    // Formats describe themselves.
    Query &formato = novo(o.tblProdutosFormatos);
    formato.FieldByName("NR_QUANTIDADE").SetAsInteger(12);
    formato.FieldByName("NR_LARGURA").SetAsFloat(1.5);
    formato.FieldByName("NR_COMPRIMENTO").SetAsFloat(2);
    // The description is the quantity, then the width and length with two decimals and a decimal
    // comma: 12, 1.5 and 2 give "12 - 1,50 x 2,00".
    EXPECT_EQ(formato.FieldByName("TX_DESCRICAO").AsString(), "12 - 1,50 x 2,00");
    formato.Post();

    // Serial numbers belong to the current lot.
    novo(o.tblProdutosLotes).FieldByName("CD_LOTE").SetAsString("000001");
    o.tblProdutosLotes.Post();
    Query &serie = novo(o.tblProdutosSeries);
    // A new serial number takes the id of the current lot and of the current product.
    EXPECT_EQ(serie.FieldByName("ID_LOTE").AsInteger(), o.tblProdutosLotes.FieldByName("ID_LOTE").AsInteger());
    EXPECT_EQ(serie.FieldByName("ID_PRODUTO").AsInteger(), o.tblProdutos.FieldByName("ID_PRODUTO").AsInteger());
    serie.FieldByName("CD_SERIE").SetAsString("SN-1");
    serie.Post();
    o.tblProdutos.Post();
    // The join confirms that the saved serial points at a lot of the same product.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM OVN_PRODUTOS_SERIES S JOIN OVN_PRODUTOS_LOTES L ON L.ID_LOTE = S.ID_LOTE "
                      "AND L.ID_PRODUTO = S.ID_PRODUTO"),
              QStringList{"1"});
}

TEST_F(OvaniCadastrosTest, ManifestsAndVehiclesTakeTheirIdWhenPosted)
{
    TdtmOvani &o = ovani();
    Query &manifesto = novo(o.tblManifestos);
    // The id stays null while appending and is given only when the row is posted.
    EXPECT_TRUE(manifesto.FieldByName("ID_MANIFESTO").IsNull());
    manifesto.Post();
    EXPECT_EQ(manifesto.FieldByName("ID_MANIFESTO").AsInteger(), 1);
    EXPECT_EQ(manifesto.FieldByName("CD_MANIFESTO").AsString(), "00001");
    // The user stamp is left null here, unlike the registrations above.
    EXPECT_TRUE(manifesto.FieldByName("ID_USUARIO").IsNull()); // not stamped
    manifesto.Edit();
    manifesto.Post();
    // Posting again keeps an existing code, while a cleared code takes the next one, 00002.
    EXPECT_EQ(manifesto.FieldByName("CD_MANIFESTO").AsString(), "00001");
    manifesto.Edit();
    manifesto.FieldByName("CD_MANIFESTO").Clear();
    manifesto.Post();
    EXPECT_EQ(manifesto.FieldByName("CD_MANIFESTO").AsString(), "00002");
    // Under manual numbering a manifest without a code stays without one.
    executar("UPDATE SIS_NUMERACAO SET TP_AUTOMATICO = 'N' WHERE TX_TABELA = 'OVN_MANIFESTOS'");
    novo(o.tblManifestos).Post();
    EXPECT_TRUE(o.tblManifestos.FieldByName("CD_MANIFESTO").AsString().isEmpty());

    Query &vendas = novo(o.tblManifestosVendas);
    // Manifest items number from 1 and take the id of the current manifest.
    EXPECT_EQ(vendas.FieldByName("ID_ITEM").AsInteger(), 1);
    EXPECT_EQ(vendas.FieldByName("ID_MANIFESTO").AsInteger(), o.tblManifestos.FieldByName("ID_MANIFESTO").AsInteger());
    vendas.Post();
    o.tblManifestos.Close();
    // Closing the manifests closes their sale items as well.
    EXPECT_FALSE(o.tblManifestosVendas.Active());

    Query &veiculo = novo(o.tblVeiculos);
    EXPECT_TRUE(veiculo.FieldByName("ID_VEICULO").IsNull());
    veiculo.Post();
    EXPECT_EQ(veiculo.FieldByName("ID_VEICULO").AsInteger(), 1);
    // Unlike manifests, vehicles are stamped with the user 42.
    EXPECT_EQ(veiculo.FieldByName("ID_USUARIO").AsInteger(), 42);
}

TEST_F(OvaniCadastrosTest, InstalmentsOfOrdersAndPurchasesTakeTheirAccounts)
{
    executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (501, 'ANA')");
    executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (502, 'ACME')");
    executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (701, 'VENDAS')");
    executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (801, 'COMPRAS')");
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (30, 'ANA', 501)");
    executar("INSERT INTO QSV_FORNECEDORES (ID_FORNECEDOR, TX_NOME, ID_PLANOCONTA) VALUES (40, 'ACME', 502)");
    executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO, ID_CENTROCUSTO) VALUES (1, 'LOJA', 9)");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, ID_CLIENTE, ID_ESTOQUE, ID_CONTA_RECEITA, "
             "ID_FORMARECEBIMENTO, ID_TIPODOCUMENTO) VALUES (1, '00012', 30, 1, 701, 5, 6)");
    executar("INSERT INTO OVN_ORDENSCOMPRA (ID_ORDEMCOMPRA, CD_ORDEMCOMPRA, DT_ORDEMCOMPRA, ID_FORNECEDOR, "
             "ID_CONTA_DESPESA, ID_CENTROCUSTO, ID_FORMAPAGAMENTO, ID_TIPODOCUMENTO) "
             "VALUES (2, '00034', '2024-03-01', 40, 801, 9, 3, 6)");
    executar("INSERT INTO OVN_COMPRAS (ID_COMPRA, ID_FORNECEDOR, ID_CONTA_DESPESA, ID_CENTROCUSTO, "
             "ID_FORMAPAGAMENTO, ID_TIPODOCUMENTO) VALUES (3, 40, 801, 9, 3, 6)");
    TdtmOvani &o = ovani();
    // Joins the listed fields with '/' so a whole instalment compares as one string.
    auto valoresDe = [](Query &d, std::initializer_list<const char *> campos) {
        QStringList resultado;
        for (const char *campo : campos)
            resultado << d.FieldByName(campo).AsString();
        return resultado.join('/');
    };

    o.tblPedidos.Open();
    Query &pedido = novo(o.tblPedidosRecebimentos);
    pedido.Post();
    // The order receipt takes the order id as ID_LANCAMENTO, and its debit account is the client's
    // account 501. It also gets the order's revenue account, form and document type, and cost
    // centre 9 from stock 1. The description includes the order code 00012.
    EXPECT_EQ(
        valoresDe(pedido, {"ID_LANCAMENTO", "TP_LANCAMENTO", "TP_RECEBIMENTO", "ID_CONTA_DEBITO", "ID_CONTA_RECEITA",
                           "ID_FORMA_DEBITO", "ID_TIPODOCUMENTO", "ID_CENTROCUSTO", "TX_DESCRICAO"}),
        QString::fromUtf8("1/SPD/P/501/701/5/6/9/Pedido nº 00012"));

    o.tblOrdensCompra.Open();
    Query &ordem = novo(o.tblOrdensCompraPagamentos);
    // These values are filled in before posting. The credit account is the supplier's account 502,
    // and the expense account, cost centre, form and document type come from the purchase order.
    EXPECT_EQ(valoresDe(ordem,
                        {"ID_LANCAMENTO", "TP_LANCAMENTO", "TP_PAGAMENTO", "TP_SITUACAO", "ID_CONTA_CREDITO",
                         "ID_CONTA_DESPESA", "ID_CENTROCUSTO", "ID_FORMA_CREDITO", "ID_TIPODOCUMENTO", "TX_DESCRICAO"}),
              QString::fromUtf8("2/SOC/P/A/502/801/9/3/6/O.C. nº 00034"));
    // The issue date comes from the purchase order's date, while the entry date is today.
    EXPECT_EQ(ordem.FieldByName("DT_EMISSAO").AsDateTime(), dia(1, 3, 2024).toQDateTime());
    EXPECT_EQ(ordem.FieldByName("DT_LANCAMENTO").AsDateTime(), Date().toQDateTime());
    ordem.Post();

    o.tblCompras.Open();
    Query &compra = novo(o.tblComprasPagamentos);
    compra.Post();
    // The purchase instalment takes purchase id 3 with launch type SCP and payment type R.
    EXPECT_EQ(valoresDe(compra, {"ID_LANCAMENTO", "TP_LANCAMENTO", "TP_PAGAMENTO", "ID_CONTA_CREDITO",
                                 "ID_CONTA_DESPESA", "ID_CENTROCUSTO", "ID_FORMA_CREDITO", "ID_TIPODOCUMENTO"}),
              "3/SCP/R/502/801/9/3/6");
    // The three posts create one receipt and two payments in the financial tables.
    EXPECT_EQ(contar("QSV_RECEBIMENTOS"), 1);
    EXPECT_EQ(contar("QSV_PAGAMENTOS"), 2);
}

TEST_F(OvaniCadastrosTest, NamesKeptByTheFinancialModuleShowBesideTheirIds)
{
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (30, 'ANA')");
    executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) VALUES (5, 'BOLETO')");
    executar("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO) VALUES (9, 'LOJA CENTRO', 'A')");
    executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO, ID_CENTROCUSTO) VALUES (1, 'LOJA', 9)");
    executar("INSERT INTO OVN_VENDAS (ID_VENDA, ID_CLIENTE, ID_FORMARECEBIMENTO) VALUES (1, 30, 5)");
    executar("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, TP_RECEBIMENTO, "
             "ID_FORMA_DEBITO) VALUES (1, 1, 'OVN', 'R', 5)");
    executar("INSERT INTO OVN_CLIENTES_MOVIMENTO (ID_ITEM, ID_CLIENTE, TX_VENDEDOR) VALUES (1, 30, 'BETO')");
    TdtmOvani &o = ovani();
    TdtmQuistavell &q = quistavell();
    // The financial module's lists are opened before the commercial datasets whose names come from
    // them.
    for (Query *lista : {&q.tblClientes, &q.tblFormasRecebimento, &q.tblCentrosCusto})
        lista->Open();
    for (Query *dataset : {&o.tblVendas, &o.tblVendasRecebimentos, &o.tblEstoques, &o.tblClientesMovimento})
        dataset->Open();
    // The client and receipt form names appear beside the ids stored in the sale.
    EXPECT_EQ(o.tblVendas.FieldByName("TX_CLIENTE").AsString(), "ANA");
    EXPECT_EQ(o.tblVendas.FieldByName("TX_FORMARECEBIMENTO").AsString(), "BOLETO");
    EXPECT_EQ(o.tblVendasRecebimentos.FieldByName("TX_FORMA_DEBITO").AsString(), "BOLETO");
    // The stock shows the title of cost centre 9.
    EXPECT_EQ(o.tblEstoques.FieldByName("TX_CENTROCUSTO").AsString(), "LOJA CENTRO");
    // The client history follows the current client.
    ASSERT_TRUE(q.tblClientes.Locate("ID_CLIENTE", 30));
    EXPECT_EQ(o.tblClientesMovimento.FieldByName("TX_VENDEDOR").AsString(), "BETO");
}
