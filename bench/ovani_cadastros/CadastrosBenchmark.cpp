// The clients' selection and the products' code-reading box on large
// registrations. SelecaoClientes with four filled boxes (situation, name,
// city, state) reopening a dataset over 100 000 clients; ProdutoPorCodigo
// finding a product by EAN, by stock code and by maker's code, and missing
// an unknown code, over 10 000 and over 100 000 products.
//
// Targets: a selection under 50 ms, a code read under 5 ms, and the cost of
// a code read the same on both product tables (the look-ups use the
// columns' indexes).

#include "BenchDatabase.h"

#include "data/comercial/ConsultasClientes.h"
#include "data/comercial/ProdutoPorCodigo.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

// {N} clients: one in ten in Campinas/SP, names "Cliente <i>", one in seven
// inactive.
const char *const Clientes =
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < {N}) DO BEGIN I = I + 1; "
    "INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_CIDADE, TX_ESTADO, TP_SITUACAO, TX_TELEFONE) "
    "VALUES (:I, :I, 'Cliente ' || :I, IIF(MOD(:I, 10) = 0, 'Campinas', 'Cidade ' || MOD(:I, 97)), "
    "IIF(MOD(:I, 10) = 0, 'SP', 'MG'), IIF(MOD(:I, 7) = 0, 'I', 'A'), '(19) 3' || :I); END END";

// {N} products with an EAN, a stock code and a maker's code of their own.
const char *const Produtos =
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < {N}) DO BEGIN I = I + 1; "
    "INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, CD_PRODUTO_FABRICANTE, TX_DESCRICAO, TP_SITUACAO) "
    "VALUES (:I, 'P' || :I, '789' || LPAD(:I, 10, '0'), 'F-' || :I, 'Produto ' || :I, 'A'); END END";

// The rows go in through the raw attachment (the blocks' variables are no
// parameters); the measures run on the program's connection.
struct Banco {
    QTemporaryDir pasta;
    RawDatabase bruto;
    Connection conexao;

    Banco(int clientes, int produtos)
    {
        const QString arquivo = pasta.filePath(QStringLiteral("cadastros.fdb"));
        bruto.create(arquivo);
        conexao.SetDatabaseName(arquivo);
        conexao.Connect();
        SchemaInstaller::apply(conexao, QStringLiteral(OVANI_SCHEMA_DIR));
        conexao.CommitAndRefresh();
        executar(Clientes, clientes);
        executar(Produtos, produtos);
    }
    ~Banco()
    {
        conexao.Disconnect();
        bruto.detach();
    }
    void executar(const char *modelo, int linhas)
    {
        bruto.exec(QString::fromLatin1(modelo).replace(QStringLiteral("{N}"), QString::number(linhas)).toLatin1().constData());
    }
};

std::unique_ptr<Banco> banco;
int produtosAtuais = 0;

Banco &bancoCom(int produtos)
{
    if (produtosAtuais != produtos) {
        banco.reset();
        banco = std::make_unique<Banco>(100000, produtos);
        produtosAtuais = produtos;
    }
    return *banco;
}

void BM_SelecaoClientes(benchmark::State &state)
{
    Banco &b = bancoCom(10000);
    FiltrosClientes filtros;
    filtros.situacao = QStringLiteral("A");
    filtros.nome = QStringLiteral("cliente 1");
    filtros.cidade = QStringLiteral("campinas");
    filtros.estado = QStringLiteral("sp");
    Query clientes(b.conexao);
    int lidos = 0;
    for (auto _ : state) {
        SelecaoClientes(filtros).Preparar(clientes);
        clientes.Open();
        lidos = clientes.FetchedCount();
        clientes.Close();
    }
    if (lidos == 0)
        state.SkipWithError("a selecao nao achou clientes");
    state.counters["linhas"] = lidos;
}

void BM_LeituraCodigo(benchmark::State &state)
{
    const int produtos = int(state.range(0));
    Banco &b = bancoCom(produtos);
    const int alvo = produtos / 2;
    const QString codigos[] = {QStringLiteral("789%1").arg(alvo, 10, 10, QLatin1Char('0')),
                               QStringLiteral("P%1").arg(alvo), QStringLiteral("F-%1").arg(alvo)};
    int i = 0;
    for (auto _ : state) {
        const std::optional<int> achado = ProdutoPorCodigo(b.conexao, codigos[i++ % 3]);
        if (achado != alvo) {
            state.SkipWithError("codigo nao achado");
            break;
        }
    }
}

void BM_LeituraCodigoDesconhecido(benchmark::State &state)
{
    Banco &b = bancoCom(int(state.range(0)));
    for (auto _ : state)
        if (ProdutoPorCodigo(b.conexao, QStringLiteral("0000000000000")))
            state.SkipWithError("codigo desconhecido achado");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_SelecaoClientes", BM_SelecaoClientes)->Unit(benchmark::kMillisecond);
    for (const int produtos : {10000, 100000}) {
        benchmark::RegisterBenchmark("BM_LeituraCodigo", BM_LeituraCodigo)
            ->Arg(produtos)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_LeituraCodigoDesconhecido", BM_LeituraCodigoDesconhecido)
            ->Arg(produtos)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    banco.reset();
    return 0;
}
