// Stock at a date: the last processed inventory of the place and the
// movements since, with their signs; the sum over the places; the quantity
// on open orders.

#include "OvaniTestSupport.h"

class OvaniEstoqueTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO, TP_SITUACAO) VALUES (1, 'LOJA', 'A')");
        executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO, TP_SITUACAO) VALUES (2, 'DEPOSITO', 'I')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (10, '10', 'PARAFUSO')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (20, '20', 'KIT')");
    }

    // The stock of product 10 in place 1 on 15/03/2024.
    double estoque(const QString &lote = QString()) { return ovani().EstoqueData(10, 1, dia(15, 3, 2024), lote); }

    int m_id = 100;
    int proximo() { return ++m_id; }

    void inventario(const QString &data, const QString &situacao, double contagem, const QString &lote = "NULL",
                    int estoque = 1)
    {
        const int id = proximo();
        executar(QStringLiteral("INSERT INTO OVN_INVENTARIO (ID_INVENTARIO, ID_ESTOQUE, DT_INVENTARIO, TP_SITUACAO) "
                                "VALUES (%1, %2, '%3', '%4')")
                     .arg(id)
                     .arg(estoque)
                     .arg(data, situacao));
        executar(QStringLiteral("INSERT INTO OVN_INVENTARIO_PRODUTOS (ID_ITEM, ID_INVENTARIO, ID_PRODUTO, NR_CONTAGEM, "
                                "CD_LOTE) VALUES (%1, %1, 10, %2, %3)")
                     .arg(id)
                     .arg(contagem)
                     .arg(lote));
    }
    void compra(const QString &data, double quantidade, const QString &unidade = "UN", const QString &situacao = "A")
    {
        const int id = proximo();
        executar(QStringLiteral("INSERT INTO OVN_COMPRAS (ID_COMPRA, ID_ESTOQUE, DT_LANCAMENTO, TP_SITUACAO) "
                                "VALUES (%1, 1, '%2', '%3')")
                     .arg(id)
                     .arg(data, situacao));
        executar(QStringLiteral("INSERT INTO OVN_COMPRAS_PRODUTOS (ID_ITEM, ID_COMPRA, ID_PRODUTO, NR_QUANTIDADE, "
                                "TX_UNIDADE, CD_LOTE) VALUES (%1, %1, 10, %2, '%3', '000001')")
                     .arg(id)
                     .arg(quantidade)
                     .arg(unidade));
    }
    // A sale of product 10 (or of the kit holding it as a component).
    int venda(const QString &data, double quantidade, const QString &situacao = "A", const QString &tipo = "V",
              const QString &lote = "NULL", int estoque = 1, int produto = 10)
    {
        const int id = proximo();
        executar(QStringLiteral("INSERT INTO OVN_VENDAS (ID_VENDA, ID_ESTOQUE, DT_VENDA, TP_SITUACAO) "
                                "VALUES (%1, %2, '%3', '%4')")
                     .arg(id)
                     .arg(estoque)
                     .arg(data, situacao));
        executar(QStringLiteral("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, "
                                "TP_PRODUTO, CD_LOTE) VALUES (%1, %1, %2, %3, '%4', %5)")
                     .arg(id)
                     .arg(produto)
                     .arg(quantidade)
                     .arg(tipo, lote));
        return id;
    }
    // A movement with one item of product 10: header table, its key, place
    // and date columns, items table.
    void movimento(const QString &tabela, const QString &chave, const QString &colunas, const QString &valores,
                   const QString &itens, double quantidade, const QString &lote = "NULL")
    {
        const int id = proximo();
        executar(QStringLiteral("INSERT INTO %1 (%2, TP_SITUACAO, %3) VALUES (%4, 'A', %5)")
                     .arg(tabela, chave, colunas)
                     .arg(id)
                     .arg(valores));
        executar(QStringLiteral("INSERT INTO %1 (ID_ITEM, %2, ID_PRODUTO, NR_QUANTIDADE, CD_LOTE) "
                                "VALUES (%3, %3, 10, %4, %5)")
                     .arg(itens, chave)
                     .arg(id)
                     .arg(quantidade)
                     .arg(lote));
    }
    void entrada(const QString &data, double quantidade, const QString &lote = "NULL")
    {
        movimento("OVN_ENTRADAS", "ID_ENTRADA", "ID_ESTOQUE, DT_ENTRADA", "1, '" + data + "'", "OVN_ENTRADAS_PRODUTOS",
                  quantidade, lote);
    }
    // A production order of place 1: closed on a date with a status, making
    // product 10 (or consuming it as a component).
    int ordem(const QString &situacao, const QString &encerramento, double fabricada, int produto = 10,
              const QString &lote = "NULL")
    {
        const int id = proximo();
        executar(QStringLiteral("INSERT INTO GRV_ORDENS (ID_ORDEM, ID_PRODUTO, ID_ESTOQUE_ENTRADA, TP_SITUACAO, "
                                "DT_ENCERRAMENTO, NR_FABRICADA, CD_LOTE) VALUES (%1, %2, 1, '%3', %4, %5, %6)")
                     .arg(id)
                     .arg(produto)
                     .arg(situacao, encerramento)
                     .arg(fabricada)
                     .arg(lote));
        return id;
    }
};

TEST_F(OvaniEstoqueTest, WithoutInventoryEveryMovementUpToTheDateCountsWithItsSign)
{
    compra("2024-01-05", 1000);
    venda("2024-01-06", 200);
    const int kit = venda("2024-01-07", 3, "A", "V", "NULL", 1, 20);
    executar(QStringLiteral("INSERT INTO OVN_VENDAS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, "
                            "NR_QUANTIDADE) VALUES (1, %1, 10, 4)")
                 .arg(kit)); // 3 kits of 4 screws
    movimento("OVN_TRANSFERENCIAS", "ID_TRANSFERENCIA",
              "ID_ESTOQUE_ENTRADA, DT_ENTRADA, ID_ESTOQUE_SAIDA, DT_TRANSFERENCIA", "1, '2024-02-01', 2, '2024-01-30'",
              "OVN_TRANSFERENCIAS_PRODUTOS", 50);
    movimento("OVN_TRANSFERENCIAS", "ID_TRANSFERENCIA",
              "ID_ESTOQUE_ENTRADA, DT_ENTRADA, ID_ESTOQUE_SAIDA, DT_TRANSFERENCIA", "2, '2024-02-03', 1, '2024-02-02'",
              "OVN_TRANSFERENCIAS_PRODUTOS", 30);
    entrada("2024-02-05", 7);
    movimento("OVN_SAIDAS", "ID_SAIDA", "ID_ESTOQUE, DT_SAIDA", "1, '2024-02-06'", "OVN_SAIDAS_PRODUTOS", 5);
    movimento("OVN_DEVOLUCOES", "ID_DEVOLUCAO", "ID_ESTOQUE, DT_DEVOLUCAO", "1, '2024-02-07'",
              "OVN_DEVOLUCOES_PRODUTOS", 2);
    // Production: components consumed by closed orders ('E' and 'P'), the
    // output of finished ones, and partial productions whatever the status.
    const int consumo = ordem("P", "'2024-02-10'", 0, 20);
    executar(QStringLiteral("INSERT INTO GRV_ORDENS_COMPOSICAO (ID_ITEM, ID_ORDEM, ID_COMPONENTE, NR_TOTAL) "
                            "VALUES (1, %1, 10, 40)")
                 .arg(consumo));
    ordem("E", "'2024-02-11'", 100);
    ordem("P", "'2024-02-11'", 999); // not finished: its output does not count
    const int parcial = ordem("A", "NULL", 0);
    executar(QStringLiteral("INSERT INTO GRV_ORDENS_PARCIAIS (ID_ITEM, ID_ORDEM, DT_FABRICACAO, NR_QUANTIDADE) "
                            "VALUES (1, %1, '2024-03-01', 9)")
                 .arg(parcial));
    // Outside the place, after the date, or cancelled: nothing.
    venda("2024-01-06", 300, "A", "V", "NULL", 2);
    venda("2024-03-16", 300);
    venda("2024-01-06", 300, "X");
    compra("2024-01-05", 500, "UN", "X");
    entrada("2024-03-16", 500);

    EXPECT_DOUBLE_EQ(estoque(), 1000 - 200 - 12 + 50 - 30 + 7 - 5 + 2 - 40 + 100 + 9);
}

TEST_F(OvaniEstoqueTest, TheLastProcessedInventoryIsTheStartAndItsDayCountsAgain)
{
    compra("2024-01-05", 1000);         // before the count: gone
    inventario("2024-01-10", "P", 999); // an older count
    inventario("2024-03-01", "P", 60);
    inventario("2024-03-01", "P", 5); // both counts of that day
    inventario("2024-03-12", "A", 1); // not processed: ignored
    inventario("2024-03-20", "P", 1); // after the date
    entrada("2024-03-01", 3);         // the inventory's day counts on top
    venda("2024-03-15", 8);           // and so does the date itself
    EXPECT_DOUBLE_EQ(estoque(), 60 + 5 + 3 - 8);

    // An inventory dated on the date itself.
    inventario("2024-03-15", "P", 40);
    EXPECT_DOUBLE_EQ(estoque(), 40 - 8);
    // Another place's inventory does not move this place's start.
    inventario("2024-03-15", "P", 70, "NULL", 2);
    EXPECT_DOUBLE_EQ(ovani().EstoqueData(10, 2, dia(15, 3, 2024), QString()), 70);
}

TEST_F(OvaniEstoqueTest, PurchasesInThePurchaseUnitAreConverted)
{
    struct Caso {
        const char *fator;
        const char *tipo;
        const char *unidade;
        double esperado;
    };
    const Caso casos[] = {
        {"12", "X", "CX", 24},   // 2 boxes of 12
        {"12", "D", "CX", 0.16}, // 2 / 12 = 0,1666..., truncated
        {"12", "X", "UN", 2},    // bought in another unit: as it is
        {"12", "X", " CX ", 24}, // units compared trimmed
        {"12", "X", "cx", 2},    // and with their case
        {"0", "X", "CX", 2},     // no factor
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.fator) + caso.tipo + caso.unidade);
        executar("DELETE FROM OVN_COMPRAS_PRODUTOS");
        executar("DELETE FROM OVN_COMPRAS");
        executar(QStringLiteral("UPDATE OVN_PRODUTOS SET NR_FATOR_COMPRA = %1, TP_FATOR_COMPRA = '%2', "
                                "TX_UNIDADE_COMPRA = 'CX' WHERE ID_PRODUTO = 10")
                     .arg(caso.fator, caso.tipo));
        compra("2024-03-01", 2, caso.unidade);
        EXPECT_NEAR(estoque(), caso.esperado, 1e-9);
    }
    // Each purchase row is truncated on its own: 2 x 0,16.
    compra("2024-03-02", 2, "CX");
    executar("UPDATE OVN_PRODUTOS SET NR_FATOR_COMPRA = 12, TP_FATOR_COMPRA = 'D' WHERE ID_PRODUTO = 10");
    EXPECT_NEAR(estoque(), 0.32, 1e-9);
}

TEST_F(OvaniEstoqueTest, ALotFiltersTheMovementsButNotPurchasesNorProductionComponents)
{
    inventario("2024-03-01", "P", 10, "'000123'");
    inventario("2024-03-01", "P", 20, "'000999'");
    compra("2024-03-02", 5); // its own lot 000001, counted for every lot
    venda("2024-03-03", 2, "A", "V", "'000123'");
    venda("2024-03-03", 4, "A", "V", "'000999'");
    entrada("2024-03-04", 1, "'000123'");
    const int consumo = ordem("E", "'2024-03-05'", 0, 20);
    executar(QStringLiteral("INSERT INTO GRV_ORDENS_COMPOSICAO (ID_ITEM, ID_ORDEM, ID_COMPONENTE, NR_TOTAL) "
                            "VALUES (1, %1, 10, 3)")
                 .arg(consumo));
    ordem("E", "'2024-03-06'", 6, 10, "'000123'");

    EXPECT_DOUBLE_EQ(estoque("000123"), 10 + 5 - 2 + 1 - 3 + 6);
    const double todos = 10 + 20 + 5 - 2 - 4 + 1 - 3 + 6;
    EXPECT_DOUBLE_EQ(estoque(), todos);
    EXPECT_DOUBLE_EQ(estoque("000000"), todos);
    EXPECT_DOUBLE_EQ(estoque("   "), todos);
    // A lot with a quote in it is a value like any other.
    EXPECT_DOUBLE_EQ(estoque("0'1"), 5 - 3);
}

TEST_F(OvaniEstoqueTest, ConsignedSalesLowerTheStockAndEntryInvoiceItemsRaiseIt)
{
    compra("2024-03-01", 100);
    venda("2024-03-02", 10, "C"); // consigned
    venda("2024-03-02", 20, "E"); // issued
    venda("2024-03-02", 40, "X"); // cancelled
    venda("2024-03-02", 1, "A", "D");
    venda("2024-03-02", -3, "A", "D"); // an item returned on the note
    venda("2024-03-03", 7, "A", "E");  // an entry invoice
    EXPECT_DOUBLE_EQ(estoque(), 100 - 10 - 20 - 1 + 3 + 7);
}

TEST_F(OvaniEstoqueTest, TheBoundsAreDaysWhateverTheTimeOfTheDate)
{
    compra("2024-03-15", 5);
    executar("UPDATE OVN_COMPRAS SET DT_LANCAMENTO = '2024-03-15 00:00:00'");
    const TDateTime tarde = dia(15, 3, 2024) + 0.75; // 18:00
    EXPECT_DOUBLE_EQ(ovani().EstoqueData(10, 1, tarde, QString()), 5);
    EXPECT_DOUBLE_EQ(ovani().EstoqueData(10, 1, dia(14, 3, 2024) + 0.99, QString()), 0);
}

TEST_F(OvaniEstoqueTest, TheTotalAddsEveryPlaceAndLeavesThePlacesAtTheirEnd)
{
    compra("2024-03-01", 100);
    venda("2024-03-02", 30, "A", "V", "NULL", 2); // the inactive place counts too
    EXPECT_DOUBLE_EQ(ovani().EstoqueTotal(10, dia(15, 3, 2024)), 70);
    EXPECT_TRUE(ovani().tblEstoques.Active());
    EXPECT_TRUE(ovani().tblEstoques.Eof());
}

TEST_F(OvaniEstoqueTest, OpenOrdersHoldTheirItemsNotYetInvoiced)
{
    executar("INSERT INTO OVN_VENDAS (ID_VENDA) VALUES (1)");
    auto pedido = [this](int id, const char *situacao, int estoque) {
        executar(QStringLiteral("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, TP_SITUACAO, ID_ESTOQUE) VALUES (%1, '%2', %3)")
                     .arg(id)
                     .arg(situacao)
                     .arg(estoque));
    };
    auto item = [this](int id, int pedido, int produto, double quantidade, const char *venda) {
        executar(QStringLiteral("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, NR_QUANTIDADE, "
                                "ID_VENDA) VALUES (%1, %2, %3, %4, %5)")
                     .arg(id)
                     .arg(pedido)
                     .arg(produto)
                     .arg(quantidade)
                     .arg(venda));
    };
    pedido(1, "A", 1);
    item(1, 1, 10, 5, "NULL");
    pedido(2, "P", 2);
    item(2, 2, 10, 7, "NULL");
    item(3, 2, 10, 100, "1"); // invoiced
    pedido(3, "T", 1);
    item(4, 3, 10, 100, "NULL");
    pedido(4, "X", 1);
    item(5, 4, 10, 100, "NULL");
    // Two kits holding the screw as a component, in two component rows: the
    // kit quantity counts once per row.
    item(6, 1, 20, 2, "NULL");
    executar("INSERT INTO OVN_PEDIDOS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, NR_QUANTIDADE) "
             "VALUES (1, 6, 10, 4)");
    executar("INSERT INTO OVN_PEDIDOS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, NR_QUANTIDADE) "
             "VALUES (2, 6, 10, 1)");

    EXPECT_DOUBLE_EQ(ovani().QuantidadePedidos(10, 0), 5 + 7 + 2 + 2);
    EXPECT_DOUBLE_EQ(ovani().QuantidadePedidos(10, 1), 5 + 2 + 2);
    EXPECT_DOUBLE_EQ(ovani().QuantidadePedidos(10, 2), 7);
    EXPECT_DOUBLE_EQ(ovani().QuantidadePedidos(20, 0), 2);
}
