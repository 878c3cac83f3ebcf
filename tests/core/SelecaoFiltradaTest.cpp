/*
 * Tests SelecaoFiltrada, which extends a base SELECT with one bound condition for each filled
 * filter and skips the empty ones. Ordenar appends ORDER BY, and Aplicar opens a Query and returns
 * whether rows came back. When none come back, it shows a message through dialogs. The fixture
 * inserts three clients that differ in city, state, situation, profile and birth date. nomes reads
 * TX_NOME from each row in order.
 */
#include "SistemaTestSupport.h"

#include "core/SelecaoFiltrada.h"

#include <QDate>

namespace {

using namespace Qt::StringLiterals;

class SelecaoFiltradaTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_CIDADE, TX_ESTADO, TP_SITUACAO, ID_PERFIL, "
                 "DT_NASCIMENTO) VALUES (1, 'Ana Souza', 'Campinas', 'SP', 'A', 3, '1990-05-20')"_s);
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_CIDADE, TX_ESTADO, TP_SITUACAO, ID_PERFIL, "
                 "DT_NASCIMENTO) VALUES (2, 'Bruno D''Ávila', 'Campo Grande', 'MS', 'I', 3, '1985-05-02')"_s);
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_CIDADE, TX_ESTADO, TP_SITUACAO, ID_PERFIL) "
                 "VALUES (3, 'Carla Lima', 'Natal', 'RN', 'A', 4)"_s);
    }
    // The loop starts at First, so earlier cursor moves do not matter, and it leaves the query at
    // its end.
    QStringList nomes(Query &clientes)
    {
        QStringList lidos;
        for (clientes.First(); !clientes.Eof(); clientes.Next())
            lidos << clientes.FieldByName(u"TX_NOME"_s).AsString();
        return lidos;
    }
};

TEST_F(SelecaoFiltradaTest, EachFilledBoxAddsOneBoundConditionAndEmptyOnesNone)
{
    Query clientes(database().connection());
    SelecaoFiltrada selecao(u"SELECT * FROM QSV_CLIENTES WHERE 1=1"_s);
    // " camp " is trimmed and matched within the city regardless of case. The empty name, the
    // blank state, ID_VENDEDOR 0 and the null situation add nothing. The city, profile 3 and birth
    // month 5 add one condition each, which makes 3. Clients 1 and 2 match, and sorting by birth
    // date puts client 2, the older, first.
    selecao.Contem(u"TX_CIDADE"_s, u" camp "_s)
        .Contem(u"TX_NOME"_s, u""_s)
        .IgualTexto(u"TX_ESTADO"_s, u"   "_s)
        .Igual(u"ID_PERFIL"_s, 3)
        .Igual(u"ID_VENDEDOR"_s, 0)
        .Igual(u"TP_SITUACAO"_s, QVariant())
        .Comparar(u"EXTRACT(MONTH FROM DT_NASCIMENTO)"_s, u"="_s, 5)
        .Ordenar(u"DT_NASCIMENTO"_s);
    EXPECT_EQ(selecao.Condicoes(), 3);
    // The typed value never appears in the SQL text, so it is bound as a parameter.
    EXPECT_FALSE(selecao.Sql().contains(u"camp"_s, Qt::CaseInsensitive)) << "values are parameters, not text";
    EXPECT_TRUE(selecao.Sql().endsWith(u" ORDER BY DT_NASCIMENTO"_s));
    EXPECT_TRUE(selecao.Aplicar(clientes));
    EXPECT_EQ(nomes(clientes), (QStringList{u"Bruno D'Ávila"_s, u"Ana Souza"_s}));
    // No message is shown when rows are found.
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

TEST_F(SelecaoFiltradaTest, TypedQuotesAndWildcardsStayText)
{
    Query clientes(database().connection());
    // A quote closes no literal: the text is looked for as it stands.
    EXPECT_TRUE(SelecaoFiltrada(u"SELECT * FROM QSV_CLIENTES WHERE 1=1"_s)
                    .Contem(u"TX_NOME"_s, u"d'ávila"_s)
                    .Aplicar(clientes));
    EXPECT_EQ(nomes(clientes), QStringList{u"Bruno D'Ávila"_s});

    // This queues the Ok that closes the "no rows" message Aplicar shows next.
    dialogs->Answer(DialogService::Ok);
    // The quotes and OR are searched for as plain text, which matches no name, so Aplicar returns
    // false.
    EXPECT_FALSE(SelecaoFiltrada(u"SELECT * FROM QSV_CLIENTES WHERE 1=1"_s)
                     .Contem(u"TX_NOME"_s, u"x' OR '1'='1"_s)
                     .Aplicar(clientes));
    EXPECT_EQ(dialogs->lastText(), u"NÃO EXISTEM REGISTROS PARA ESTA SELEÇÃO"_s);
    // An empty result still leaves the query open and empty, not holding the rows of the earlier
    // selection.
    EXPECT_TRUE(clientes.Active()) << "an empty selection still replaces the rows";
    EXPECT_TRUE(clientes.IsEmpty());
}

TEST_F(SelecaoFiltradaTest, AConditionOfTheWindowsOwnTakesItsValuesOnlyWhenAllAreFilled)
{
    executar(u"INSERT INTO OVN_CLIENTES_MOVIMENTO (ID_ITEM, ID_CLIENTE, DT_VENDA) VALUES (1, 3, '2024-03-10')"_s);
    // The condition holds two '?' placeholders, which take the listed values in order.
    const QString periodo =
        u"ID_CLIENTE IN (SELECT ID_CLIENTE FROM OVN_CLIENTES_MOVIMENTO WHERE DT_VENDA >= ? AND DT_VENDA <= ?)"_s;
    Query clientes(database().connection());
    SelecaoFiltrada meioPeriodo(u"SELECT * FROM QSV_CLIENTES WHERE 1=1"_s);
    // One null date drops the whole condition, so none is counted.
    meioPeriodo.Condicao(periodo, {QDate(2024, 3, 1), QDate()});
    EXPECT_EQ(meioPeriodo.Condicoes(), 0);

    SelecaoFiltrada selecao(u"SELECT * FROM QSV_CLIENTES WHERE 1=1"_s);
    // Only client 3 has a movement inside the period.
    selecao.Condicao(periodo, {QDate(2024, 3, 1), QDate(2024, 3, 31)}).Ordenar(u"TX_NOME"_s);
    ASSERT_TRUE(selecao.Aplicar(clientes));
    EXPECT_EQ(nomes(clientes), QStringList{u"Carla Lima"_s});
}

} // namespace
