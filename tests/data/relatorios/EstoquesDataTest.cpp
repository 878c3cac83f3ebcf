// The stock of every product at once agrees with the per-product routine:
// every kind of movement, a processed inventory in one place only, kits,
// converted purchases, production, cancelled documents and movements after
// the date, consigned goods settled by a final sale, at dates before, on and
// after the inventory.

#include "data/OvaniTestSupport.h"

#include "data/relatorios/EstoquesData.h"
#include "data/relatorios/MovimentacaoProdutos.h"
#include "core/EncerrarPrograma.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

class EstoquesDataTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        for (int lugar : {1, 2, 3})
            executar(u"INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO, TP_SITUACAO) VALUES (%1, 'LOCAL %1', '%2')"_s
                         .arg(lugar)
                         .arg(lugar == 3 ? u"I"_s : u"A"_s));
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, NR_FATOR_COMPRA, TP_FATOR_COMPRA, "
                 "TX_UNIDADE_COMPRA) VALUES (10, '10', 'PARAFUSO', 12, 'D', 'CX')"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (20, '20', 'KIT')"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (30, '30', 'PORCA')"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (40, '40', 'PARADO')"_s);
    }

    int m_id = 100;

    // A document with one item: header table, key, the place-and-date
    // columns with their values, status, items table, product, quantity.
    int documento(const QString &tabela, const QString &chave, const QString &colunas, const QString &valores,
                  const QString &situacao, const QString &itens, int produto, double quantidade,
                  const QString &maisColunas = {}, const QString &maisValores = {})
    {
        const int id = ++m_id;
        executar(u"INSERT INTO %1 (%2, TP_SITUACAO, %3) VALUES (%4, '%5', %6)"_s.arg(tabela, chave, colunas)
                     .arg(id)
                     .arg(situacao, valores));
        executar(u"INSERT INTO %1 (ID_ITEM, %2, ID_PRODUTO, NR_QUANTIDADE%3) VALUES (%4, %4, %5, %6%7)"_s
                     .arg(itens, chave, maisColunas)
                     .arg(id)
                     .arg(produto)
                     .arg(quantidade)
                     .arg(maisValores));
        return id;
    }
    int venda(int lugar, const QString &dia, int produto, double quantidade, const QString &situacao = u"E"_s,
              const QString &tipo = u"V"_s)
    {
        return documento(u"OVN_VENDAS"_s, u"ID_VENDA"_s, u"ID_ESTOQUE, DT_VENDA"_s, u"%1, '%2'"_s.arg(lugar).arg(dia),
                         situacao, u"OVN_VENDAS_PRODUTOS"_s, produto, quantidade, u", TP_PRODUTO"_s,
                         u", '%1'"_s.arg(tipo));
    }
    void simples(const char *tabela, const char *chave, const char *coluna, int lugar, const QString &dia, int produto,
                 double quantidade, const QString &situacao = u"A"_s)
    {
        const QString nome = QString::fromLatin1(tabela);
        documento(nome, QString::fromLatin1(chave), u"ID_ESTOQUE, "_s + QString::fromLatin1(coluna),
                  u"%1, '%2'"_s.arg(lugar).arg(dia), situacao, nome + u"_PRODUTOS"_s, produto, quantidade);
    }
    void transferencia(int de, int para, const QString &saida, const QString &entrada, int produto, double quantidade)
    {
        documento(u"OVN_TRANSFERENCIAS"_s, u"ID_TRANSFERENCIA"_s,
                  u"ID_ESTOQUE_SAIDA, DT_TRANSFERENCIA, ID_ESTOQUE_ENTRADA, DT_ENTRADA"_s,
                  u"%1, '%2', %3, '%4'"_s.arg(de).arg(saida).arg(para).arg(entrada), u"A"_s,
                  u"OVN_TRANSFERENCIAS_PRODUTOS"_s, produto, quantidade);
    }
    void compra(int lugar, const QString &dia, int produto, double quantidade, const QString &unidade,
                const QString &situacao = u"A"_s)
    {
        documento(u"OVN_COMPRAS"_s, u"ID_COMPRA"_s, u"ID_ESTOQUE, DT_LANCAMENTO"_s, u"%1, '%2'"_s.arg(lugar).arg(dia),
                  situacao, u"OVN_COMPRAS_PRODUTOS"_s, produto, quantidade, u", TX_UNIDADE"_s,
                  u", '%1'"_s.arg(unidade));
    }
    int ordem(int lugar, const QString &situacao, const QString &encerramento, int produto, double fabricada)
    {
        const int id = ++m_id;
        executar(u"INSERT INTO GRV_ORDENS (ID_ORDEM, ID_PRODUTO, ID_ESTOQUE_ENTRADA, TP_SITUACAO, DT_ENCERRAMENTO, "
                 "NR_FABRICADA) VALUES (%1, %2, %3, '%4', %5, %6)"_s.arg(id)
                     .arg(produto)
                     .arg(lugar)
                     .arg(situacao, encerramento)
                     .arg(fabricada));
        return id;
    }
    void inventario(int lugar, const QString &dia, const QString &situacao, int produto, double contagem)
    {
        const int id = ++m_id;
        executar(u"INSERT INTO OVN_INVENTARIO (ID_INVENTARIO, ID_ESTOQUE, DT_INVENTARIO, TP_SITUACAO) "
                 "VALUES (%1, %2, '%3', '%4')"_s.arg(id)
                     .arg(lugar)
                     .arg(dia, situacao));
        executar(u"INSERT INTO OVN_INVENTARIO_PRODUTOS (ID_ITEM, ID_INVENTARIO, ID_PRODUTO, NR_CONTAGEM) "
                 "VALUES (%1, %1, %2, %3)"_s.arg(id)
                     .arg(produto)
                     .arg(contagem));
    }

    // The movement sheet of a period, its stock at a date, in some places.
    static FiltroMovimentacaoProdutos filtroPlanilha(const QDate &inicio, const QDate &fim, const QDate &data,
                                                     const std::optional<QVariantList> &estoques)
    {
        FiltroMovimentacaoProdutos filtro;
        filtro.inicio = inicio;
        filtro.fim = fim;
        filtro.dataEstoque = data;
        filtro.estoques = estoques;
        return filtro;
    }

    // Every kind of movement in places 1 to 3 over January to March 2024,
    // place 1 counted on 01/02.
    void movimentosDeTodosOsTipos()
    {
        // Place 1: purchases (in boxes, converted, and in units), sales of every
        // kind, a kit with its components, exits, entries, returns.
        compra(1, u"2024-01-05"_s, 10, 30, u"CX"_s);  // 30 / 12, truncated: 2,5
        compra(1, u"2024-01-05"_s, 10, 100, u"UN"_s);
        compra(1, u"2024-01-05"_s, 30, 500, u"UN"_s, u"X"_s);
        compra(1, u"2024-01-06"_s, 30, 80, u"UN"_s);
        venda(1, u"2024-01-10 15:30:00"_s, 10, 7);  // DATE holds a time too
        venda(1, u"2024-01-10"_s, 10, 3, u"C"_s);
        venda(1, u"2024-01-11"_s, 10, 50, u"X"_s);
        venda(1, u"2024-01-11"_s, 30, 4, u"E"_s, u"E"_s);  // an entry invoice raises it
        venda(1, u"2024-01-12"_s, 30, -2);                  // returned on the note
        const int kit = venda(1, u"2024-01-12"_s, 20, 3);
        for (const auto &[id, componente, quantidade] : {std::tuple{1, 10, 4}, std::tuple{2, 30, 2}})
            executar(u"INSERT INTO OVN_VENDAS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, NR_QUANTIDADE) "
                     "VALUES (%1, %2, %3, %4)"_s.arg(id)
                         .arg(kit)
                         .arg(componente)
                         .arg(quantidade));
        // Consigned goods settled: counted by their final sale from its day
        // on (4 of the 5 kept), no longer by the consignment; a consignment
        // whose final sale was cancelled counts still.
        const int consignada = venda(1, u"2024-01-12"_s, 30, 5, u"C"_s);
        const int definitiva = venda(1, u"2024-01-21"_s, 30, 4, u"A"_s);
        const int outraConsignada = venda(1, u"2024-01-13"_s, 30, 7, u"C"_s);
        const int cancelada = venda(1, u"2024-01-14"_s, 30, 7, u"X"_s);
        for (const auto &[venda, final] : {std::pair{consignada, definitiva}, std::pair{outraConsignada, cancelada}})
            executar(u"UPDATE OVN_VENDAS SET ID_VENDA_DEFINITIVA = %1 WHERE ID_VENDA = %2"_s.arg(final).arg(venda));
        simples("OVN_SAIDAS", "ID_SAIDA", "DT_SAIDA", 1, u"2024-01-15"_s, 30, 6);
        simples("OVN_ENTRADAS", "ID_ENTRADA", "DT_ENTRADA", 1, u"2024-01-16"_s, 10, 9);
        simples("OVN_ENTRADAS", "ID_ENTRADA", "DT_ENTRADA", 1, u"2024-01-16"_s, 10, 900, u"X"_s);
        simples("OVN_DEVOLUCOES", "ID_DEVOLUCAO", "DT_DEVOLUCAO", 1, u"2024-01-17"_s, 10, 1);
        // Transfers both ways between places 1 and 2, left and entered on different days.
        transferencia(1, 2, u"2024-01-20"_s, u"2024-01-22"_s, 10, 15);
        transferencia(2, 1, u"2024-01-21 08:00:00"_s, u"2024-01-21 08:00:00"_s, 30, 5);
        // Production in place 2: a component consumed, a finished order, an
        // unfinished one, a partial production.
        const int consumo = ordem(2, u"P"_s, u"'2024-01-25'"_s, 20, 0);
        executar(u"INSERT INTO GRV_ORDENS_COMPOSICAO (ID_ITEM, ID_ORDEM, ID_COMPONENTE, NR_TOTAL) VALUES (1, %1, 10, 4)"_s
                     .arg(consumo));
        ordem(2, u"E"_s, u"'2024-01-26'"_s, 20, 6);
        ordem(2, u"P"_s, u"'2024-01-26'"_s, 20, 999);
        const int parcial = ordem(2, u"A"_s, u"NULL"_s, 30, 0);
        executar(u"INSERT INTO GRV_ORDENS_PARCIAIS (ID_ITEM, ID_ORDEM, DT_FABRICACAO, NR_QUANTIDADE) "
                 "VALUES (1, %1, '2024-01-27', 11)"_s.arg(parcial));
        // Place 1 counted on 01/02: the movements before it no longer count
        // there, those of its day do; an unprocessed count in place 2 is ignored.
        inventario(1, u"2024-02-01"_s, u"P"_s, 10, 40);
        inventario(1, u"2024-02-01"_s, u"P"_s, 30, 12);
        inventario(2, u"2024-02-01"_s, u"A"_s, 10, 1000);
        venda(1, u"2024-02-01"_s, 10, 2);
        venda(1, u"2024-02-05"_s, 30, 1);
        venda(2, u"2024-02-05"_s, 10, 3);
        // The inactive place 3, and movements after every date asked.
        simples("OVN_ENTRADAS", "ID_ENTRADA", "DT_ENTRADA", 3, u"2024-01-03"_s, 30, 13);
        venda(1, u"2024-03-01"_s, 10, 100);
        venda(2, u"2024-03-01"_s, 30, 100);
    }
};

TEST_F(EstoquesDataTest, EveryProductAgreesWithThePerProductRoutineInEachPlaceAndInTotal)
{
    movimentosDeTodosOsTipos();

    const QDate datas[] = {{2024, 1, 4}, {2024, 1, 20}, {2024, 1, 21}, {2024, 1, 31}, {2024, 2, 1}, {2024, 2, 10}};
    const int produtos[] = {10, 20, 30, 40};
    bool algumNaoZero = false;
    for (const QDate &data : datas) {
        SCOPED_TRACE(data.toString(Qt::ISODate).toStdString());
        const TDateTime dataDelphi = TDateTime::fromQDate(data);
        for (int lugar : {1, 2, 3}) {
            const EstoquesProdutos estoques = EstoquesNaData(database().connection(), data, QVariantList{lugar});
            for (int produto : produtos) {
                const double esperado = ovani().EstoqueData(produto, lugar, dataDelphi, QString());
                EXPECT_NEAR(estoques.value(produto), esperado, 1e-9) << "produto " << produto << " local " << lugar;
                algumNaoZero = algumNaoZero || esperado != 0;
            }
        }
        const EstoquesProdutos todos = EstoquesNaData(database().connection(), data, std::nullopt);
        const EstoquesProdutos doisLugares = EstoquesNaData(database().connection(), data, QVariantList{1, 3});
        for (int produto : produtos) {
            EXPECT_NEAR(todos.value(produto), ovani().EstoqueTotal(produto, dataDelphi), 1e-9) << produto;
            EXPECT_NEAR(doisLugares.value(produto),
                        ovani().EstoqueData(produto, 1, dataDelphi, QString())
                            + ovani().EstoqueData(produto, 3, dataDelphi, QString()),
                        1e-9)
                << produto;
        }
    }
    EXPECT_TRUE(algumNaoZero);
    // Two figures worked out by hand, so that both routines are checked
    // against the rule and not only against each other.
    const EstoquesProdutos fimJaneiro = EstoquesNaData(database().connection(), {2024, 1, 31}, QVariantList{1});
    EXPECT_NEAR(fimJaneiro.value(10), 2.5 + 100 - 7 - 3 - 12 + 9 + 1 - 15, 1e-9);
    EXPECT_NEAR(fimJaneiro.value(30), 80 + 4 + 2 - 6 - 6 + 5 - 4 - 7, 1e-9);
    // The day before the final sale (and the transfer in) the consignment
    // counts instead.
    const EstoquesProdutos antesDaBaixa = EstoquesNaData(database().connection(), {2024, 1, 20}, QVariantList{1});
    EXPECT_NEAR(antesDaBaixa.value(30), 80 + 4 + 2 - 6 - 6 - 5 - 7, 1e-9);
    const EstoquesProdutos fevereiro = EstoquesNaData(database().connection(), {2024, 2, 10}, QVariantList{1});
    EXPECT_NEAR(fevereiro.value(10), 40 - 2, 1e-9);
    EXPECT_NEAR(fevereiro.value(30), 12 - 1, 1e-9);
    EXPECT_FALSE(fevereiro.contains(40));
}

// The movement sheet takes the stock of its period's documents from its own
// sums and the rest from the stock routine: each document counts once
// wherever the period lies against the stock date and the inventory.
TEST_F(EstoquesDataTest, TheMovementSheetStockIsTheStockRoutineWhereverThePeriodLies)
{
    movimentosDeTodosOsTipos();
    const struct {
        const char *caso;
        QDate inicio, fim, data;
        std::optional<QVariantList> estoques;
    } casos[] = {
        {"the year, stock at its end", {2024, 1, 1}, {2024, 12, 31}, {2024, 12, 31}, std::nullopt},
        {"stock after the period, inventory after it", {2024, 1, 11}, {2024, 1, 21}, {2024, 2, 10}, std::nullopt},
        {"inventory and stock date inside the period", {2024, 1, 15}, {2024, 2, 5}, {2024, 2, 3}, QVariantList{1, 2}},
        {"stock before the period", {2024, 2, 2}, {2024, 3, 31}, {2024, 1, 21}, QVariantList{1}},
        {"period ending before it starts", {2024, 3, 1}, {2024, 1, 1}, {2024, 2, 1}, std::nullopt},
        {"empty period pickers", {}, {}, {2024, 2, 10}, QVariantList{2, 3}},
        {"no place", {2024, 1, 1}, {2024, 12, 31}, {2024, 12, 31}, QVariantList{}},
        {"a sale at 15:30 the day before the period", {2024, 1, 11}, {2024, 1, 20}, {2024, 1, 31}, QVariantList{1}},
        {"a transfer at 08:00 the period's last day", {2024, 1, 5}, {2024, 1, 21}, {2024, 1, 31}, std::nullopt},
    };
    int comEstoque = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        FiltroMovimentacaoProdutos filtro = filtroPlanilha(caso.inicio, caso.fim, caso.data, caso.estoques);
        filtro.somenteVendidos = false;
        const auto linhas = CalcularMovimentacaoProdutos(database().connection(), filtro, [](const QString &) {});
        const EstoquesProdutos esperados = EstoquesNaData(database().connection(), caso.data, caso.estoques);
        ASSERT_EQ(linhas.size(), 4u);
        for (const LinhaMovimentoProduto &linha : linhas) {
            EXPECT_NEAR(linha.estoque, esperados.value(linha.idProduto), 1e-9) << "produto " << linha.idProduto;
            comEstoque += linha.estoque != 0;
        }
    }
    EXPECT_GT(comEstoque, 6);
}

TEST_F(EstoquesDataTest, NoPlaceChosenGivesNoStock)
{
    simples("OVN_ENTRADAS", "ID_ENTRADA", "DT_ENTRADA", 1, u"2024-01-03"_s, 30, 13);
    EXPECT_TRUE(EstoquesNaData(database().connection(), {2024, 2, 1}, QVariantList{}).isEmpty());
    EXPECT_DOUBLE_EQ(EstoquesNaData(database().connection(), {2024, 2, 1}, std::nullopt).value(30), 13);
}

TEST_F(EstoquesDataTest, TheStepRunsBeforeEachPlaceAndCanStopTheRun)
{
    int passos = 0;
    EstoquesNaData(database().connection(), {2024, 2, 1}, std::nullopt, [&] { ++passos; });
    EXPECT_EQ(passos, 3);
    struct Parado {};
    passos = 0;
    EXPECT_THROW(EstoquesNaData(database().connection(), {2024, 2, 1}, QVariantList{1, 2},
                                [&] {
                                    if (++passos == 2)
                                        throw Parado();
                                }),
                 Parado);
    EXPECT_EQ(passos, 2);
}

// The sheet's statements run at the same time; one that fails in the
// database (two transfers whose quantities add up past what a number holds)
// stops the sheet at that statement's step and reaches the program's
// handler once, as a failure on the program's connection does (for this
// error: the message and the end of the program), and the sheet gives
// nothing. The same sheet reads whole once the transfers are gone.
TEST_F(EstoquesDataTest, AFailingStatementStopsTheSheetWithTheDatabasesErrorToldOnce)
{
    movimentosDeTodosOsTipos();
    transferencia(1, 2, u"2024-01-23"_s, u"2024-01-23"_s, 30, 1e308);
    transferencia(1, 2, u"2024-01-24"_s, u"2024-01-24"_s, 30, 1e308);
    ovani();
    const FiltroMovimentacaoProdutos filtro = filtroPlanilha({2024, 1, 1}, {2024, 3, 31}, {2024, 3, 31}, std::nullopt);
    QStringList passos;
    const auto passo = [&](const QString &status) { passos << status; };
    dialogs->Answer(DialogService::Ok);
    EXPECT_THROW(CalcularMovimentacaoProdutos(sistema().IBODatabase, filtro, passo), EProgramaEncerrado);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_TRUE(dialogs->lastText().startsWith(u"Ocorreu uma inconsistência ao realizar esta operação."_s));
    EXPECT_TRUE(terminador.encerrou());
    EXPECT_EQ(passos.last(), u"Pesquisando as transferências de saída de produtos no período..."_s);

    executar(u"DELETE FROM OVN_TRANSFERENCIAS_PRODUTOS WHERE NR_QUANTIDADE > 1e300"_s);
    passos.clear();
    EXPECT_EQ(CalcularMovimentacaoProdutos(sistema().IBODatabase, filtro, passo).size(), 3u);
    EXPECT_EQ(passos.last(), u"Verificando os produtos sem movimentação..."_s);
    EXPECT_EQ(dialogs->shown().size(), 1u);
}

}  // namespace

namespace {

// One sheet row as text: product, stock, sales (quantity, gross, net),
// returns, tables A and B (quantity, value), entries, purchases, exits,
// transfers in and out (quantity, value each).
QString resumoLinha(const LinhaMovimentoProduto &l)
{
    const auto q = [](double v) { return QString::number(v, 'g', 12); };
    const auto m = [](const Currency &v) { return QString::number(v.toDouble(), 'f', 2); };
    return u"%1 e%2 v%3/%4/%5 d%6/%7 a%8/%9 b%10/%11 en%12/%13 co%14/%15 sa%16/%17 te%18/%19 ts%20/%21"_s
        .arg(l.idProduto ? QString::number(l.idProduto) : l.descricao)
        .arg(q(l.estoque), q(l.vendas), m(l.valorVendas), m(l.valorLiquido), q(l.devolucoes), m(l.valorDevolucoes),
             q(l.vendasTabela[0]), m(l.valorTabela[0]))
        .arg(q(l.vendasTabela[1]), m(l.valorTabela[1]), q(l.entradas), m(l.valorEntradas), q(l.compras),
             m(l.valorCompras), q(l.saidas), m(l.valorSaidas), q(l.transfEntradas))
        .arg(m(l.valorTransfEntradas), q(l.transfSaidas), m(l.valorTransfSaidas));
}

}  // namespace

// Every figure of the sheet on the movements of every kind, with values on
// the items and two price tables: a period without inventory in the stock's
// span, one with the inventory inside it, one starting on the inventory's
// day, one whose stock starts near its end, one ending before the inventory
// with the stock after it; every place or some; every place over all the
// movements' days, or with their first and last days left out.
TEST_F(EstoquesDataTest, TheMovementSheetFiguresOfEachKindOfMovement)
{
    movimentosDeTodosOsTipos();
    for (const char *itens : {"OVN_VENDAS_PRODUTOS", "OVN_ENTRADAS_PRODUTOS", "OVN_SAIDAS_PRODUTOS",
                              "OVN_TRANSFERENCIAS_PRODUTOS", "OVN_COMPRAS_PRODUTOS"})
        executar(u"UPDATE %1 SET VL_TOTAL = NR_QUANTIDADE * 3"_s.arg(QLatin1String(itens)));
    executar(u"UPDATE OVN_VENDAS_PRODUTOS SET VL_VENDA = NR_QUANTIDADE * 2.5"_s);
    executar(u"UPDATE OVN_VENDAS SET TP_TABELA = CASE WHEN MOD(ID_VENDA, 2) = 0 THEN 'A' ELSE 'B' END, "
             "VL_VALE = 1.25, VL_DESCONTO = 0.5"_s);
    const struct {
        const char *caso;
        QDate inicio, fim, data;
        std::optional<QVariantList> estoques;
        std::vector<QString> linhas;
    } casos[] = {
        {"January, stock at its end: no inventory in the span", {2024, 1, 1}, {2024, 1, 31}, {2024, 1, 31},
         std::nullopt,
         {
             u"10 e86.5 v10/30.00/25.00 d0/0.00 a3/7.50 b7/17.50 en9/27.00 co130/390.00 sa0/0.00 te15/45.00 ts15/45.00"_s,
             u"20 e3 v3/9.00/7.50 d0/0.00 a3/7.50 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"30 e87 v20/60.00/50.00 d2/6.00 a8/20.00 b10/25.00 en13/39.00 co80/240.00 sa6/18.00 te5/15.00 ts5/15.00"_s,
             u"VALES RECEBIDOS e0 v0/0.00/0.00 d0/5.00 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"DESCONTOS CONCEDIDOS e0 v0/0.00/0.00 d0/2.00 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
         }},
        {"the quarter, the inventory inside it", {2024, 1, 1}, {2024, 3, 31}, {2024, 3, 31}, QVariantList{1, 2},
         {
             u"10 e-54 v115/345.00/287.50 d0/0.00 a108/270.00 b7/17.50 en9/27.00 co130/390.00 sa0/0.00 te15/45.00 ts15/45.00"_s,
             u"20 e6 v3/9.00/7.50 d0/0.00 a3/7.50 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"30 e-83 v121/363.00/302.50 d2/6.00 a8/20.00 b111/277.50 en0/0.00 co80/240.00 sa6/18.00 te5/15.00 ts5/15.00"_s,
             u"VALES RECEBIDOS e0 v0/0.00/0.00 d0/11.25 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"DESCONTOS CONCEDIDOS e0 v0/0.00/0.00 d0/4.50 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
         }},
        {"February from the inventory's day, place 1", {2024, 2, 1}, {2024, 2, 29}, {2024, 2, 29}, QVariantList{1},
         {
             u"10 e38 v2/6.00/5.00 d0/0.00 a2/5.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"30 e11 v1/3.00/2.50 d0/0.00 a0/0.00 b1/2.50 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"VALES RECEBIDOS e0 v0/0.00/0.00 d0/2.50 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"DESCONTOS CONCEDIDOS e0 v0/0.00/0.00 d0/1.00 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
         }},
        {"the quarter in place 1, stock ten days after its inventory", {2024, 1, 1}, {2024, 3, 31}, {2024, 2, 10},
         QVariantList{1},
         {
             u"10 e38 v112/336.00/280.00 d0/0.00 a105/262.50 b7/17.50 en9/27.00 co130/390.00 sa0/0.00 te0/0.00 ts15/45.00"_s,
             u"20 e0 v3/9.00/7.50 d0/0.00 a3/7.50 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"30 e11 v21/63.00/52.50 d2/6.00 a8/20.00 b11/27.50 en0/0.00 co80/240.00 sa6/18.00 te5/15.00 ts0/0.00"_s,
             u"VALES RECEBIDOS e0 v0/0.00/0.00 d0/8.75 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"DESCONTOS CONCEDIDOS e0 v0/0.00/0.00 d0/3.50 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
         }},
        {"mid January, stock after the inventory", {2024, 1, 11}, {2024, 1, 21}, {2024, 2, 10}, std::nullopt,
         {
             u"10 e46 v0/0.00/0.00 d0/0.00 a0/0.00 b0/0.00 en9/27.00 co0/0.00 sa0/0.00 te0/0.00 ts15/45.00"_s,
             u"20 e6 v3/9.00/7.50 d0/0.00 a3/7.50 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"30 e30 v20/60.00/50.00 d2/6.00 a8/20.00 b10/25.00 en0/0.00 co0/0.00 sa6/18.00 te0/0.00 ts0/0.00"_s,
             u"VALES RECEBIDOS e0 v0/0.00/0.00 d0/3.75 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"DESCONTOS CONCEDIDOS e0 v0/0.00/0.00 d0/1.50 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
         }},
        {"the quarter, every place", {2024, 1, 1}, {2024, 3, 31}, {2024, 3, 31},
         std::nullopt,
         {
             u"10 e-54 v115/345.00/287.50 d0/0.00 a108/270.00 b7/17.50 en9/27.00 co130/390.00 sa0/0.00 te15/45.00 ts15/45.00"_s,
             u"20 e6 v3/9.00/7.50 d0/0.00 a3/7.50 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"30 e-70 v121/363.00/302.50 d2/6.00 a8/20.00 b111/277.50 en13/39.00 co80/240.00 sa6/18.00 te5/15.00 ts5/15.00"_s,
             u"VALES RECEBIDOS e0 v0/0.00/0.00 d0/11.25 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"DESCONTOS CONCEDIDOS e0 v0/0.00/0.00 d0/4.50 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
         }},
        {"every place, the first and last days of the movements left out", {2024, 1, 5}, {2024, 2, 29}, {2024, 2, 29},
         std::nullopt,
         {
             u"10 e46 v15/45.00/37.50 d0/0.00 a8/20.00 b7/17.50 en9/27.00 co130/390.00 sa0/0.00 te15/45.00 ts15/45.00"_s,
             u"20 e6 v3/9.00/7.50 d0/0.00 a3/7.50 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"30 e30 v21/63.00/52.50 d2/6.00 a8/20.00 b11/27.50 en0/0.00 co80/240.00 sa6/18.00 te5/15.00 ts5/15.00"_s,
             u"VALES RECEBIDOS e0 v0/0.00/0.00 d0/8.75 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
             u"DESCONTOS CONCEDIDOS e0 v0/0.00/0.00 d0/3.50 a0/0.00 b0/0.00 en0/0.00 co0/0.00 sa0/0.00 te0/0.00 ts0/0.00"_s,
         }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const FiltroMovimentacaoProdutos filtro = filtroPlanilha(caso.inicio, caso.fim, caso.data, caso.estoques);
        std::vector<QString> linhas;
        for (const LinhaMovimentoProduto &linha :
             CalcularMovimentacaoProdutos(database().connection(), filtro, [](const QString &) {}))
            linhas.push_back(resumoLinha(linha));
        EXPECT_EQ(linhas, caso.linhas);
    }
}
