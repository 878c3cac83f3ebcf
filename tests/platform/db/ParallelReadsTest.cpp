#include "DbTestSupport.h"

#include "platform/base/Exception.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ParallelReads.h"
#include "platform/db/TransactionScope.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The attachment a read runs on and what it counts of the products.
struct Lido {
    int conexao = 0;
    int produtos = -1;
};

Lido ler(Connection &conexao)
{
    Query consulta(conexao);
    consulta.SetSQL(QStringLiteral("SELECT CURRENT_CONNECTION, (SELECT COUNT(*) FROM TST_PRODUTOS) FROM RDB$DATABASE"));
    consulta.Open();
    const Lido lido{consulta.Fields().at(0)->AsInteger(), consulta.Fields().at(1)->AsInteger()};
    consulta.Close();
    return lido;
}

class ParallelReadsTest : public DbLayerTest {
protected:
    void SetUp() override
    {
        DbLayerTest::SetUp();
        addProduct(1, QStringLiteral("A1"), QStringLiteral("Água"));
        addProduct(2, QStringLiteral("A2"), QStringLiteral("Açúcar"));
    }
    int conexaoPrincipal() { return scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toInt(); }
};

// Two reads that each wait for the other to begin: they end only when they
// run at the same time, on different attachments (the caller's runs the one
// it waits for, a helper's the other), and both see what is committed.
TEST_F(ParallelReadsTest, ReadsRunAtTheSameTimeOnAttachmentsOfTheirOwn)
{
    std::atomic<int> comecadas = 0;
    Lido lidos[2];
    bool juntas[2] = {false, false};
    {
        ParallelReads leituras(connection(), 4, std::chrono::milliseconds(0));
        ASSERT_TRUE(leituras.Concurrent());
        int numeros[2];
        for (int i = 0; i < 2; ++i)
            numeros[i] = leituras.Start([&, i](Connection &conexao) {
                ++comecadas;
                const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (comecadas < 2 && std::chrono::steady_clock::now() < limite)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                juntas[i] = comecadas == 2;
                lidos[i] = ler(conexao);
            });
        for (int numero : numeros)
            leituras.Wait(numero);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(juntas[i]) << i;
        EXPECT_EQ(lidos[i].produtos, 2) << i;
    }
    EXPECT_EQ(lidos[0].conexao, conexaoPrincipal());
    EXPECT_NE(lidos[0].conexao, lidos[1].conexao);
}

// Reads that end before the helpers' delay run on the caller's connection
// alone, each at its Wait.
TEST_F(ParallelReadsTest, ShortReadsRunOnTheConnectionAlone)
{
    std::vector<int> conexoes;
    ParallelReads leituras(connection(), 4, std::chrono::hours(1));
    std::vector<int> numeros;
    for (int i = 0; i < 3; ++i)
        numeros.push_back(leituras.Start([&](Connection &conexao) { conexoes.push_back(ler(conexao).conexao); }));
    for (int numero : numeros)
        leituras.Wait(numero);
    EXPECT_EQ(conexoes, std::vector<int>(3, conexaoPrincipal()));
}

// Inside a scope the reads see its writes not yet committed: they run on
// the connection itself, each at its Wait, in the order started.
TEST_F(ParallelReadsTest, InsideAScopeTheReadsRunInItInTheOrderStarted)
{
    TransactionScope escopo(connection());
    exec(QStringLiteral("INSERT INTO TST_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, ID_GRUPO) "
                        "VALUES (3, 'A3', 'Sal', 1)"));
    std::vector<int> ordem;
    Lido lidos[3];
    ParallelReads leituras(connection());
    EXPECT_FALSE(leituras.Concurrent());
    int numeros[3];
    for (int i = 0; i < 3; ++i)
        numeros[i] = leituras.Start([&, i](Connection &conexao) {
            ordem.push_back(i);
            lidos[i] = ler(conexao);
        });
    EXPECT_TRUE(ordem.empty());
    leituras.Wait(numeros[1]);
    EXPECT_EQ(ordem, (std::vector<int>{0, 1}));
    leituras.Wait(numeros[2]);
    leituras.Wait(numeros[0]);
    EXPECT_EQ(ordem, (std::vector<int>{0, 1, 2}));
    for (const Lido &lido : lidos) {
        EXPECT_EQ(lido.produtos, 3);
        EXPECT_EQ(lido.conexao, conexaoPrincipal());
    }
    escopo.Rollback();
}

// A read that fails on a helper's attachment: its error reaches the
// connection's handler once, at its Wait, and what the handler decided is
// thrown there; the other reads keep their results. Without a handler the
// error itself is raised.
TEST_F(ParallelReadsTest, AFailedReadReachesTheConnectionsHandlerAtItsWait)
{
    std::vector<DatabaseError> erros;
    for (const bool comTratador : {true, false}) {
        SCOPED_TRACE(comTratador ? "handler" : "no handler");
        erros.clear();
        if (comTratador)
            connection().SetErrorHandler([&](const DatabaseError &erro) {
                erros.push_back(erro);
                return ErrorDecision::Abort;
            });
        else
            connection().SetErrorHandler({});
        Lido lido;
        std::atomic<bool> falhaComecou = false;
        ParallelReads leituras(connection(), 4, std::chrono::milliseconds(0));
        const int falha = leituras.Start([&](Connection &conexao) {
            falhaComecou = true;
            Query consulta(conexao);
            consulta.SetSQL(QStringLiteral("SELECT NADA FROM TST_PRODUTOS"));
            consulta.Open();
        });
        // Run by the caller, it holds the caller until a helper took the other.
        const int outra = leituras.Start([&](Connection &conexao) {
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!falhaComecou && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            lido = ler(conexao);
        });
        leituras.Wait(outra);
        ASSERT_TRUE(falhaComecou);
        EXPECT_TRUE(erros.empty());
        if (comTratador) {
            EXPECT_THROW(leituras.Wait(falha), EAbort);
            ASSERT_EQ(erros.size(), 1u);
            EXPECT_TRUE(erros[0].sqlText().contains(QStringLiteral("SELECT NADA")));
            EXPECT_TRUE(erros[0].handled());
        } else {
            try {
                leituras.Wait(falha);
                ADD_FAILURE() << "the failure was not raised";
            } catch (const DatabaseError &erro) {
                EXPECT_TRUE(erro.sqlText().contains(QStringLiteral("SELECT NADA")));
            }
        }
        EXPECT_EQ(lido.produtos, 2);
    }
}

// Dropped while a helper runs a read (a stop): that read ends, those not
// begun never run.
TEST_F(ParallelReadsTest, DroppedWhileReadingTheReadsNotBegunNeverRun)
{
    std::atomic<bool> comecou = false;
    std::atomic<bool> terminou = false;
    std::atomic<int> outras = 0;
    {
        ParallelReads leituras(connection(), 2, std::chrono::milliseconds(0));
        leituras.Start([&](Connection &conexao) {
            comecou = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            ler(conexao);
            terminou = true;
        });
        for (int i = 0; i < 3; ++i)
            leituras.Start([&](Connection &) { ++outras; });
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!comecou && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(comecou);
    }
    EXPECT_TRUE(terminou);
    EXPECT_EQ(outras, 0);
}

}  // namespace
