// The selections of the deliveries-by-lot and commission management
// windows: the rows they list, the lot written on a delivery item, and the
// commission rows edited in place.

#include "OvaniTestSupport.h"

#include "core/udtmSistema.h"
#include "data/estoque/EntregasLotes.h"
#include "data/vendas/GerenciamentoComissoes.h"
#include "platform/db/MemTable.h"

using namespace Qt::StringLiterals;

// Builds two products and four sales with five items. Only items 1 to 3 belong to non-cancelled
// deliveries of 10/03.
class EntregasLotesTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        sistema();
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE) "
                 "VALUES (10, '10', 'PARAFUSO', 'UN')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE) "
                 "VALUES (11, '11', 'ARRUELA', 'PC')");
        // Deliveries on 10/03: sale 1 route 1, sale 2 route 2, sale 3
        // cancelled, sale 4 on another day.
        venda(1, "2024-03-10", "E", 1);
        // Sale 2 is in situation 'A' and its items are still listed, so among these rows only the
        // cancelled 'X' sale drops out.
        venda(2, "2024-03-10", "A", 2);
        venda(3, "2024-03-10", "X", 1);
        venda(4, "2024-03-12", "E", 1);
        item(1, 1, 10, 2);
        item(2, 2, 10, 3);
        item(3, 2, 11, 1);
        item(4, 3, 10, 9);
        item(5, 4, 10, 9);
    }
    // The id doubles as the sale code, and the delivery date as the sale date.
    void venda(int id, const char *entrega, const char *situacao, int rota)
    {
        executar(u"INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, DT_VENDA, DT_ENTREGA, TP_SITUACAO, ID_ROTA) "
                 "VALUES (%1, '%1', '%2', '%2', '%3', %4)"_s.arg(id).arg(entrega, situacao).arg(rota));
    }
    // The quantity goes through QString::arg(double), so 2 is written as 2.
    void item(int id, int venda, int produto, double quantidade)
    {
        executar(u"INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE) "
                 "VALUES (%1, %2, %3, %4)"_s.arg(id).arg(venda).arg(produto).arg(quantidade));
    }
    // Builds the selection on a fresh query for the filter. Each row becomes
    // item/product/unit/quantity, in the order the selection returns; the tests expect ARRUELA's
    // item before the PARAFUSO ones.
    QStringList listar(const FiltroEntregasLotes &filtro)
    {
        Query itens(sistema().IBODatabase);
        SelecionarItensEntregas(itens, filtro);
        itens.Open();
        QStringList linhas;
        for (itens.First(); !itens.Eof(); itens.Next())
            linhas << itens.FieldByName("ID_ITEM").AsString() + u'/' + itens.FieldByName("TX_PRODUTO").AsString() + u'/'
                          + itens.FieldByName("TX_UNIDADE").AsString() + u'/'
                          + itens.FieldByName("NR_QUANTIDADE").AsString();
        return linhas;
    }
};

TEST_F(EntregasLotesTest, EachItemOfThePeriodsDeliveriesIsOneRowAndCancelledSalesNever)
{
    const QDate dia10(2024, 3, 10);
    const struct {
        QVariant rota;
        QStringList esperado;
    } casos[] = {
        {QVariant(), {u"3/ARRUELA/PC/1"_s, u"1/PARAFUSO/UN/2"_s, u"2/PARAFUSO/UN/3"_s}},
        {QVariant(2), {u"3/ARRUELA/PC/1"_s, u"2/PARAFUSO/UN/3"_s}},
        {QVariant(9), {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rota.toString().toStdString());
        // The filter is built by position: the same day as start and end, the case's route third,
        // and the fourth left null. A null route lists every route, and route 9 lists nothing.
        EXPECT_EQ(listar({dia10, dia10, caso.rota, QVariant()}), caso.esperado);
    }
    // From 10/03 to 12/03 on route 1, the list holds item 1 of sale 1 and item 5 of sale 4. Item 4
    // stays out because sale 3 is cancelled, and items 2 and 3 because sale 2 is on route 2.
    EXPECT_EQ(listar({dia10, QDate(2024, 3, 12), QVariant(1), QVariant()}),
              (QStringList{u"1/PARAFUSO/UN/2"_s, u"5/PARAFUSO/UN/9"_s}));
}

TEST_F(EntregasLotesTest, TheLotIsWrittenAsTypedOnThatItemAlone)
{
    // The quote in the first lot checks that it is written as typed. The empty lot is then stored
    // as an empty string, not NULL, since COALESCE maps only NULL to '-' and item 2 reads "2=".
    // Item 1 is never touched and stays NULL.
    for (const QString &lote : {u"L-9'X"_s, QString()}) {
        LancarLoteEntrega(sistema().IBODatabase, 2, lote);
        EXPECT_EQ(valores("SELECT ID_ITEM || '=' || COALESCE(CD_LOTE, '-') FROM OVN_VENDAS_PRODUTOS "
                          "WHERE ID_ITEM IN (1, 2) ORDER BY ID_ITEM"),
                  (QStringList{u"1=-"_s, u"2="_s + lote}));
    }
}

TEST_F(EntregasLotesTest, ALotTheDatabaseRefusesIsReportedAndNothingIsWritten)
{
    // The constraint makes the database reject 'VENCIDO', so the error path runs.
    executar("ALTER TABLE OVN_VENDAS_PRODUTOS ADD CONSTRAINT CK_TESTE_LOTE CHECK (CD_LOTE <> 'VENCIDO')");
    // The error dialog is answered in advance, and exactly one message must be shown.
    dialogs->Answer(DialogService::Ok);
    EXPECT_ANY_THROW(LancarLoteEntrega(sistema().IBODatabase, 2, u"VENCIDO"_s));
    EXPECT_EQ(dialogs->texts().size(), 1); // the database error handler's message
    // No item carries a lot afterwards, so the refused write left nothing behind.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM OVN_VENDAS_PRODUTOS WHERE CD_LOTE IS NOT NULL"), QStringList{u"0"_s});
}

// Builds two sellers and six sales. Only sales 1 to 3 are expected in the March selection.
class GerenciamentoComissoesTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        sistema();
        executar("INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME) VALUES (1, 'JOSE')");
        executar("INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME) VALUES (2, 'MARIA')");
        // Issued sales of March: 1 complete, 2 without seller, 3 without
        // manager nor cost centre; 4 waiting, 5 at 0, 6 in April.
        venda(1, "2024-03-01", "E", "100", "1", "2", "7");
        // The nullable ids are passed as SQL text, so "NULL" goes in as a literal null and "50.5"
        // as a decimal.
        venda(2, "2024-03-02", "E", "50.5", "NULL", "2", "7");
        venda(3, "2024-03-03", "E", "30", "1", "NULL", "NULL");
        venda(4, "2024-03-04", "A", "70", "NULL", "NULL", "NULL");
        venda(5, "2024-03-05", "E", "0", "NULL", "NULL", "NULL");
        venda(6, "2024-04-01", "E", "90", "NULL", "NULL", "NULL");
        // centros is an in-memory table with only an id and a title, opened empty. The commission
        // query is declared against it and the sellers table opened here.
        centros.AddField("ID_CENTROCUSTO", FieldType::Integer);
        centros.AddField("TX_TITULO", FieldType::String, 60);
        centros.Open();
        ovani().tblVendedores.Open();
    }
    void venda(int id, const char *data, const char *situacao, const char *total, const char *vendedor,
               const char *gerente, const char *centro)
    {
        executar(u"INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, DT_VENDA, TP_SITUACAO, VL_TOTAL, ID_VENDEDOR, "
                 "ID_GERENTE, ID_CENTROCUSTO) VALUES (%1, '%1', '%2', '%3', %4, %5, %6, %7)"_s.arg(id)
                     .arg(data, situacao, total, vendedor, gerente, centro));
    }
    // Covers 1 to 31 March 2024 inclusive, with every other filter field left at its default.
    FiltroGerenciamentoComissoes marco() const
    {
        FiltroGerenciamentoComissoes filtro;
        filtro.inicio = QDate(2024, 3, 1);
        filtro.fim = QDate(2024, 3, 31);
        return filtro;
    }
    MemTable centros; // the names of cost centres are the window's business
};

TEST_F(GerenciamentoComissoesTest, TheIssuedSalesOfThePeriodAreListedWithTheirCountAndSum)
{
    const struct {
        const char *nome;
        void (*ajustar)(FiltroGerenciamentoComissoes &);
        QStringList vendas;
        const char *soma;
    } casos[] = {
        {"all", [](FiltroGerenciamentoComissoes &) {}, {u"1"_s, u"2"_s, u"3"_s}, "180.5"},
        {"without seller", [](FiltroGerenciamentoComissoes &f) { f.semVendedor = true; }, {u"2"_s}, "50.5"},
        {"without manager", [](FiltroGerenciamentoComissoes &f) { f.semGerente = true; }, {u"3"_s}, "30"},
        {"without cost centre", [](FiltroGerenciamentoComissoes &f) { f.semCentroCusto = true; }, {u"3"_s}, "30"},
        {"of cost centre 7", [](FiltroGerenciamentoComissoes &f) { f.centroCusto = 7; }, {u"1"_s, u"2"_s}, "150.5"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Query comissoes(sistema().IBODatabase);
        DeclararConsultaComissoes(comissoes, centros, ovani().tblVendedores);
        FiltroGerenciamentoComissoes filtro = marco();
        caso.ajustar(filtro);
        SelecionarComissoes(comissoes, filtro);
        comissoes.Open();
        // The cursor is put on the last row before summing. RecNo equal to the row count
        // afterwards shows SomarComissoes leaves the cursor where it found it.
        comissoes.Last();
        const TotaisComissoes totais = SomarComissoes(comissoes);
        EXPECT_EQ(totais.vendas, caso.vendas.size());
        // The expected sum is parsed with '.' as the decimal separator, so "50.5" compares as an
        // exact amount.
        EXPECT_EQ(totais.valor, *Currency::parse(QString::fromLatin1(caso.soma), u'.'));
        EXPECT_EQ(comissoes.RecNo(), caso.vendas.size()); // the row stays
        QStringList lidas;
        for (comissoes.First(); !comissoes.Eof(); comissoes.Next())
            lidas << comissoes.FieldByName("CD_VENDA").AsString();
        EXPECT_EQ(lidas, caso.vendas);
    }
}

TEST_F(GerenciamentoComissoesTest, ASellerFilledInTheSelectionIsKeptOnTheSale)
{
    Query comissoes(sistema().IBODatabase);
    DeclararConsultaComissoes(comissoes, centros, ovani().tblVendedores);
    FiltroGerenciamentoComissoes filtro = marco();
    filtro.semVendedor = true;
    SelecionarComissoes(comissoes, filtro);
    comissoes.Open();
    // Sale 2 is the only row without a seller. Its manager id 2 reads as MARIA through the sellers
    // table.
    EXPECT_EQ(comissoes.FieldByName("TX_GERENTE").AsString(), u"MARIA"_s);
    comissoes.Edit();
    // Posting seller 2 writes it to sale 2 in OVN_VENDAS. The name then follows the new id, and
    // sales 1 and 3 keep seller 1.
    comissoes.FieldByName("ID_VENDEDOR").SetAsInteger(2);
    comissoes.Post();
    EXPECT_EQ(comissoes.FieldByName("TX_VENDEDOR").AsString(), u"MARIA"_s);
    EXPECT_EQ(valores("SELECT ID_VENDA || '/' || COALESCE(ID_VENDEDOR, 0) FROM OVN_VENDAS WHERE ID_VENDA <= 3 "
                      "ORDER BY ID_VENDA"),
              (QStringList{u"1/1"_s, u"2/2"_s, u"3/1"_s}));
}
