// The report statements: filter values bound as parameters (a name with a
// quote, dates as dates), the optional and the always-applied periods, the
// two forms of a multi-selection, and an order given to the client.

#include "core/SistemaTestSupport.h"

#include "data/relatorios/ConsultaRelatorio.h"
#include "platform/base/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Fixture that adds three orders, so each filter can be checked by the codes of the orders it
// keeps.
class ConsultaRelatorioTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        // Order 1 is dated 30/12/1899, the zero date that an empty picker stands for in the period
        // cases below.
        executar(u"INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, DT_PEDIDO, TX_CONTATO) "
                 "VALUES (1, '000001', '12/30/1899', 'ANA')"_s);
        // A contact with a quote in it, written doubled in the SQL, checks that filter values are
        // bound and not pasted into the text.
        executar(u"INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, DT_PEDIDO, TX_CONTATO) "
                 "VALUES (2, '000002', '03/01/2024', 'D''ÁGUA')"_s);
        executar(u"INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, DT_PEDIDO, TX_CONTATO) "
                 "VALUES (3, '000003', '03/31/2024', 'BRUNO')"_s);
    }

    // The order codes the statement gives, in its order.
    QStringList pedidos(ConsultaRelatorio &sql)
    {
        // Called after each test's filters are set, so the sort comes last; sorting by key lets
        // the lists be compared in a fixed order.
        sql.Texto(u" ORDER BY ID_PEDIDO"_s);
        Query consulta(database().connection());
        sql.Aplicar(consulta);
        consulta.Open();
        QStringList codigos;
        for (; !consulta.Eof(); consulta.Next())
            codigos << consulta.FieldByName(u"CD_PEDIDO"_s).AsString();
        return codigos;
    }
};

TEST_F(ConsultaRelatorioTest, ValuesAreBoundNeverWrittenIntoTheText)
{
    ConsultaRelatorio sql(u"SELECT * FROM OVN_PEDIDOS WHERE 1=1"_s);
    sql.Igual(u"TX_CONTATO"_s, u"D'ÁGUA"_s).Igual(u"ID_PEDIDO"_s, 2);
    // "GUA" is part of the contact's value, so its absence from the text, with two parameters for
    // two conditions, shows that both values were bound.
    EXPECT_FALSE(sql.Sql().contains(u"GUA"_s));
    EXPECT_EQ(sql.Parametros().size(), 2u);
    EXPECT_EQ(pedidos(sql), QStringList{u"000002"_s});
}

TEST_F(ConsultaRelatorioTest, PeriodsIncludeBothBoundsAndAnEmptyPickerIsTheZeroDate)
{
    struct Caso {
        const char *nome;
        QDate inicio, fim;
        bool opcional;
        QStringList esperados;
    };
    // Traced: bounds 01/03 and 31/03 keep orders 2 and 3; an empty Periodo keeps only order 1;
    // Desde with no start adds no lower bound, so Ate 01/03 keeps orders 1 and 2; with both empty,
    // nothing is filtered.
    const Caso casos[] = {
        {"both bounds included", {2024, 3, 1}, {2024, 3, 31}, false, {u"000002"_s, u"000003"_s}},
        {"empty end picker: up to 30/12/1899", {}, {}, false, {u"000001"_s}},
        {"optional period, no start", {}, {2024, 3, 1}, true, {u"000001"_s, u"000002"_s}},
        {"optional period, both empty", {}, {}, true, {u"000001"_s, u"000002"_s, u"000003"_s}},
    };
    for (const Caso &caso : casos) {
        ConsultaRelatorio sql(u"SELECT * FROM OVN_PEDIDOS WHERE 1=1"_s);
        if (caso.opcional)
            sql.Desde(u"DT_PEDIDO"_s, caso.inicio).Ate(u"DT_PEDIDO"_s, caso.fim);
        else
            sql.Periodo(u"DT_PEDIDO"_s, caso.inicio, caso.fim);
        EXPECT_EQ(pedidos(sql), caso.esperados) << caso.nome;
    }
}

TEST_F(ConsultaRelatorioTest, MultiSelectionsAsAnInListOrAnOrChain)
{
    ConsultaRelatorio lista(u"SELECT * FROM OVN_PEDIDOS WHERE 1=1"_s);
    // An IN list over keys 1 and 3, then an OR chain over two contacts; an empty chain selects
    // nothing, but an empty IN list raises an Exception.
    lista.EmLista(u"ID_PEDIDO"_s, {1, 3});
    EXPECT_EQ(pedidos(lista), (QStringList{u"000001"_s, u"000003"_s}));

    ConsultaRelatorio cadeia(u"SELECT * FROM OVN_PEDIDOS WHERE 1=1"_s);
    cadeia.UmDe(u"TX_CONTATO"_s, {u"BRUNO"_s, u"D'ÁGUA"_s});
    EXPECT_EQ(pedidos(cadeia), (QStringList{u"000002"_s, u"000003"_s}));

    ConsultaRelatorio nenhum(u"SELECT * FROM OVN_PEDIDOS WHERE 1=1"_s);
    nenhum.UmDe(u"TX_CONTATO"_s, {});
    EXPECT_TRUE(pedidos(nenhum).isEmpty()) << "an empty chain gives no rows";

    ConsultaRelatorio vazia(u"SELECT * FROM OVN_PEDIDOS WHERE 1=1"_s);
    EXPECT_THROW(vazia.EmLista(u"ID_PEDIDO"_s, {}), Exception);
}

TEST_F(ConsultaRelatorioTest, AClientOrderGoesWithItsStatementOnly)
{
    // One query for both statements, as a report window keeps one.
    Query consulta(database().connection());
    // Reopens the one shared query and reads its codes each time, so the two statements below run
    // through the same object.
    auto codigos = [&consulta] {
        consulta.Open();
        QStringList lidos;
        for (; !consulta.Eof(); consulta.Next())
            lidos << consulta.FieldByName(u"CD_PEDIDO"_s).AsString();
        return lidos;
    };
    ConsultaRelatorio porContato(u"SELECT * FROM OVN_PEDIDOS ORDER BY ID_PEDIDO"_s);
    // The client sorts by contact (ANA, BRUNO, D'ÁGUA), giving orders 1, 3, 2 even though the
    // statement orders by key.
    porContato.OrdemNoCliente(u"TX_CONTATO"_s).Aplicar(consulta);
    EXPECT_EQ(codigos(), (QStringList{u"000001"_s, u"000003"_s, u"000002"_s})) << "ANA, BRUNO, D'ÁGUA";
    // Applying a statement with no client order to the same query brings back the key order, so
    // the earlier sort did not stay on the query.
    ConsultaRelatorio(u"SELECT * FROM OVN_PEDIDOS ORDER BY ID_PEDIDO"_s).Aplicar(consulta);
    EXPECT_EQ(codigos(), (QStringList{u"000001"_s, u"000002"_s, u"000003"_s})) << "the statement's order";
}

}  // namespace
