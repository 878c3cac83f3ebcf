// Clients and suppliers: what a new client takes in each edition, the
// lists' orderings, related clients and a supplier's products.

#include "QuistavellTestSupport.h"

TEST_F(QuistavellTest, ANewClientTakesTheDefaultsOfTheEdition)
{
    // The company's city code, which only NIBRA is expected to copy.
    executar("UPDATE SIS_EMPRESA SET CD_CIDADE = '4209300'");
    dtm->NacionalidadePadrao = "Brasileira";
    dtm->NaturalidadePadrao = "Lages";
    // The callback yields cost centre 6, which only QZV is expected to take.
    dtm->CentroCustoPontoVenda = [] { return QVariant(6); };
    struct Caso {
        const char *modulo;
        const char *codigoDigitado;
        const char *esperado; // TP_CLIENTE|TX_NACIONALIDADE|ID_CENTROCUSTO|CD_CLIENTE|CD_CIDADE
    };
    // OVANI takes no defaults. MORVEK and VOLMERI take type F and the nationality. QZV takes the
    // cost centre. NIBRA pads the typed 42 to 000042 and takes the city.
    const Caso casos[] = {
        {"OVANI", "", "||||"},
        {"MORVEK", "", "F|Brasileira|||"},
        {"VOLMERI", "", "F|Brasileira|||"},
        {"QZV", "", "||6||"},
        {"NIBRA", "42", "|||000042|4209300"},
    };
    // Manual numbering: the typed code stays (formatted in NIBRA).
    executar("INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) VALUES ('QSV_CLIENTES', '0', 'N')");
    Query &clientes = dtm->tblClientes;
    clientes.Open();
    for (const Caso &caso : casos) {
        sistema().Modulo = caso.modulo;
        clientes.Append();
        clientes.FieldByName("TX_NOME").SetAsString(caso.modulo);
        clientes.FieldByName("CD_CLIENTE").SetAsString(caso.codigoDigitado);
        clientes.Post();
        // An unset field joins as empty text, so "||||" means none of the five fields was filled.
        const QString linha = clientes.FieldByName("TP_CLIENTE").AsString() + '|'
                              + clientes.FieldByName("TX_NACIONALIDADE").AsString() + '|'
                              + clientes.FieldByName("ID_CENTROCUSTO").AsString() + '|'
                              + clientes.FieldByName("CD_CLIENTE").AsString() + '|'
                              + clientes.FieldByName("CD_CIDADE").AsString();
        EXPECT_EQ(linha, caso.esperado) << caso.modulo;
    }
}

TEST_F(QuistavellTest, TheRegistrationListsAreOrderedByTheColumnsTheyOffer)
{
    // Names and fantasy names sort in opposite orders, so each ordering puts a different client
    // first.
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_FANTASIA, CD_CLIENTE) VALUES (1, 'Ana', 'Zeta', '2')");
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_FANTASIA, CD_CLIENTE) VALUES (2, 'Bia', 'Alfa', '1')");
    Query &clientes = dtm->tblClientes;
    clientes.Open();
    EXPECT_EQ(clientes.FieldByName("TX_NOME").AsString(), "Ana");
    // The dataset is reopened in the new order, and Bia comes first because her fantasy name is
    // Alfa.
    dtm->Ordenar(clientes, "TX_FANTASIA");
    EXPECT_TRUE(clientes.Active());
    EXPECT_EQ(clientes.FieldByName("TX_NOME").AsString(), "Bia");
    // The third argument reverses the order, which puts Zeta, Ana's fantasy name, first.
    dtm->Ordenar(clientes, "TX_FANTASIA", true);
    EXPECT_EQ(clientes.FieldByName("TX_NOME").AsString(), "Ana");
    // Only the offered columns, never text of the caller's.
    EXPECT_THROW(dtm->Ordenar(clientes, "TX_NOME; DELETE FROM QSV_CLIENTES"), Exception);
    // CD_CLIENTE is accepted for clients but not for suppliers, so the allowed columns are checked
    // per dataset.
    EXPECT_THROW(dtm->Ordenar(dtm->tblFornecedores, "CD_CLIENTE"), Exception);
    EXPECT_THROW(dtm->Ordenar(dtm->tblPagamentos, "TX_NOME"), Exception);
    // Both rows survive the rejected text.
    EXPECT_EQ(contar("QSV_CLIENTES"), 2);
    dtm->Ordenar(dtm->tblContasBancarias, "TX_BANCO");
    // A closed dataset stays closed after a valid reordering.
    EXPECT_FALSE(dtm->tblContasBancarias.Active());
}

TEST_F(QuistavellTest, AClientsRelationsAndASuppliersProductsShowTheOtherSidesNames)
{
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, CD_CLIENTE) VALUES (1, 'Ana', '00001')");
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_FANTASIA, CD_CLIENTE) "
             "VALUES (2, 'Bia', 'Doces da Bia', '00002')");
    executar("INSERT INTO QSV_FORNECEDORES (ID_FORNECEDOR, TX_NOME) VALUES (5, 'Moinho Sul')");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (30, '030', 'Farinha de trigo')");

    dtm->tblClientes.Open();
    ASSERT_TRUE(dtm->tblClientes.Locate("ID_CLIENTE", 1));
    Query &relacoes = dtm->tblClientesRelacoes;
    relacoes.Open();
    relacoes.Append();
    // Only the related client's key is typed; the name and fantasy name come from client 2.
    relacoes.FieldByName("ID_RELACAO").SetAsInteger(2);
    relacoes.Post();
    EXPECT_EQ(relacoes.FieldByName("TX_NOME").AsString(), "Bia");
    EXPECT_EQ(relacoes.FieldByName("TX_FANTASIA").AsString(), "Doces da Bia");
    // Stored with owner client 1, related client 2 and user 3.
    EXPECT_EQ(valor("SELECT ID_CLIENTE || '/' || ID_RELACAO || '/' || ID_USUARIO FROM QSV_CLIENTES_RELACOES"), "1/2/3");

    dtm->tblFornecedores.Open();
    Query &produtos = dtm->tblFornecedoresProdutos;
    produtos.Open();
    produtos.Append();
    // The product row takes its supplier key, 5, from the current supplier.
    EXPECT_EQ(produtos.FieldByName("ID_FORNECEDOR").AsInteger(), 5);
    produtos.FieldByName("ID_PRODUTO").SetAsInteger(30);
    produtos.FieldByName("CD_PRODUTO_FORNECEDOR").SetAsString("FT-25");
    produtos.Post();
    // The description is looked up in the products table by ID_PRODUTO.
    EXPECT_EQ(produtos.FieldByName("TX_DESCRICAO").AsString(), "Farinha de trigo");
    EXPECT_EQ(valor("SELECT ID_PRODUTO || '/' || ID_FORNECEDOR || '/' || CD_PRODUTO_FORNECEDOR "
                    "FROM OVN_PRODUTOS_FORNECEDORES"),
              "30/5/FT-25");
}
