// The refresh of every active client's credit: the clients left with a
// negative available credit listed, all of it or nothing.

#include "OvaniTestSupport.h"

#include "data/comercial/LimitesCredito.h"

using namespace Qt::StringLiterals;

class LimitesCreditoTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, TP_LIMITE) "
                 "VALUES (5, 'CREDIARIO', 'S')");
        // ANA owes 1150.50 on a limit of 1000; BETO exactly his limit;
        // CARLOS, inactive, is not refreshed; DIANA has no limit.
        cliente(30, "ANA", 1000, "A", 1150.5);
        cliente(31, "BETO", 500, "A", 500);
        cliente(32, "CARLOS", 100, "I", 900);
        cliente(33, "DIANA", 0, "A", 0);
    }
    void cliente(int id, const char *nome, int limite, const char *situacao, double devido)
    {
        executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (%1, '%2')"_s.arg(id).arg(nome));
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA, VL_LIMITE, VL_DISPONIVEL, TP_SITUACAO) "
                 "VALUES (%1, '%2', %1, %3, 7, '%4')"_s.arg(id).arg(nome).arg(limite).arg(situacao));
        if (devido > 0)
            executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, ID_FORMA_DEBITO, DT_VENCIMENTO, "
                     "VL_DOCUMENTO, TP_SITUACAO) VALUES (%1, %1, 5, '%2', %3, 'A')"_s.arg(id)
                         .arg(QDate::currentDate().addDays(3).toString(u"yyyy-MM-dd"_s))
                         .arg(devido));
    }
    QStringList disponiveis()
    {
        return valores("SELECT TX_NOME || '/' || VL_DISPONIVEL FROM QSV_CLIENTES ORDER BY TX_NOME");
    }
};

TEST_F(LimitesCreditoTest, EveryActiveClientIsRefreshedAndOnlyTheNegativeOnesAreListed)
{
    std::vector<std::pair<int, int>> passos;
    const ResultadoLimites resultado =
        AtualizarLimitesClientes(ovani(), quistavell().tblClientes, [&](int posicao, int total) {
            passos.emplace_back(posicao, total);
            return true;
        });
    EXPECT_TRUE(resultado.concluida);
    EXPECT_EQ(resultado.criticas, QStringList{u"ANA - -150,50"_s}); // BETO at 0 is not listed
    EXPECT_EQ(disponiveis(), (QStringList{u"ANA/-150.5000"_s, u"BETO/0.0000"_s, u"CARLOS/7.0000"_s,
                                          u"DIANA/7.0000"_s}));
    EXPECT_EQ(passos, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(TextoProgressoLimites(1, 3), u"Verificando Clientes: 33,33%"_s);
    EXPECT_EQ(TextoProgressoLimites(0, 0), u"Verificando Clientes: 0,00%"_s);
}

TEST_F(LimitesCreditoTest, AStoppedRefreshLeavesEveryClientAsItWas)
{
    const QStringList antes = disponiveis();
    const ResultadoLimites resultado =
        AtualizarLimitesClientes(ovani(), quistavell().tblClientes, [](int posicao, int) { return posicao < 2; });
    EXPECT_FALSE(resultado.concluida);
    EXPECT_TRUE(resultado.criticas.isEmpty());
    EXPECT_EQ(disponiveis(), antes);
}

TEST_F(LimitesCreditoTest, ADatabaseErrorIsReportedAndNothingIsStored)
{
    // BETO's refresh to 0 collides with CARLOS under a unique index.
    executar("UPDATE QSV_CLIENTES SET VL_DISPONIVEL = ID_CLIENTE - 32");
    executar("CREATE UNIQUE INDEX IX_TESTE_DISPONIVEL ON QSV_CLIENTES (VL_DISPONIVEL)");
    const QStringList antes = disponiveis();
    dialogs->Answer(DialogService::Ok);
    EXPECT_ANY_THROW(AtualizarLimitesClientes(ovani(), quistavell().tblClientes, {}));
    EXPECT_EQ(dialogs->texts().size(), 1); // the database error handler's message
    EXPECT_EQ(arquivosLog().size(), 1);     // and its log
    EXPECT_EQ(disponiveis(), antes); // ANA's refresh went with the rest
}
