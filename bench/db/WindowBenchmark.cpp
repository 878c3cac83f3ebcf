// A register window over a data module that keeps clients and products
// open, at 10 000 and at 100 000 rows per table: activating the window (the
// commit and refresh of every open dataset, and its status bar, whose record
// count asks the server for one COUNT), the first screen of a products grid
// after the products are opened, and scrolling that grid from the first row
// to the last. Targets: activation under 50 ms and the first screen under
// 30 ms, the first screen whatever the row count.

#include "BenchDatabase.h"
#include "TimesReporter.h"

#include "core/BaseFormServices.h"
#include "core/umstCadastro.h"
#include "platform/db/Connection.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFormLayout>
#include <QTemporaryDir>

#include <iostream>
#include <map>
#include <memory>

namespace {

// For each row count, builds a Fixture holding a filled Firebird file, a Connection, two open
// ordered Queries, a TmstCadastro clients window and a standalone products DBGrid, and times
// window activation, the grid's first screen and a scroll to its last row. fixture() builds each
// Fixture only on first request and caches it in `fixtures` by row count. Filling the database and
// making the widgets therefore stay out of the timing, and all benchmarks with the same argument
// share one Fixture. BenchServices is installed before the window is created and removed after the
// window is deleted. printRowCountRatios shows how each benchmark's time grows from 10 000 to 100
// 000 rows.
const char *Tables[] = {
    "CREATE TABLE BENCH_USUARIOS (ID_USUARIO INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(60))",
    "CREATE TABLE BENCH_IDENTIFICACOES (ID_IDENTIFICACAO INTEGER NOT NULL PRIMARY KEY, "
    "TX_FORMULARIO VARCHAR(60), TX_IDENTIFICACAO VARCHAR(100))",
    "CREATE TABLE BENCH_CLIENTES (ID_CLIENTE INTEGER NOT NULL PRIMARY KEY, CD_CLIENTE VARCHAR(10), "
    "TX_NOME VARCHAR(60), TX_CIDADE VARCHAR(60), VL_LIMITE NUMERIC(15,4), DT_CADASTRO DATE, "
    "ID_USUARIO INTEGER, DT_ATUALIZACAO DATE)",
    "CREATE INDEX IX_BENCH_CLIENTES_NOME ON BENCH_CLIENTES (TX_NOME)",
    "CREATE TABLE BENCH_PRODUTOS (ID_PRODUTO INTEGER NOT NULL PRIMARY KEY, CD_PRODUTO VARCHAR(20), "
    "TX_DESCRICAO VARCHAR(100), VL_VENDA_A NUMERIC(15,4), NR_ESTOQUE DOUBLE PRECISION, "
    "ID_USUARIO INTEGER, DT_ATUALIZACAO DATE)",
    "CREATE INDEX IX_BENCH_PRODUTOS_DESCRICAO ON BENCH_PRODUTOS (TX_DESCRICAO)",
    "INSERT INTO BENCH_USUARIOS VALUES (1, 'ADMINISTRADOR')",
};

// A single block fills both tables with `rows` rows each. Names count down from the ID, so name
// order differs from ID order: for rows = 10000, I = 1 gives 'Cliente 9999', and the first row by
// name is 'Cliente 0', from I = 10000.
QByteArray fill(int rows)
{
    return QStringLiteral(
               "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
               "INSERT INTO BENCH_CLIENTES VALUES (:I, :I, 'Cliente ' || (%1 - :I), 'Cidade ' || MOD(:I, 50), "
               ":I * 10, CAST('2024-01-01' AS DATE) + MOD(:I, 365), 1, CAST('2024-06-01' AS DATE)); "
               "INSERT INTO BENCH_PRODUTOS VALUES (:I, :I, 'Produto ' || (%1 - :I), :I * 1.5, :I / 4.0, 1, "
               "CAST('2024-06-01' AS DATE)); I = I + 1; END END")
        .arg(rows)
        .toLatin1();
}

// The base windows' services over the benchmark's tables.
class BenchServices : public BaseFormServices {
public:
    // Only Usuarios is opened; IdentificacaoISO is handed over closed, and SetFormulario ignores
    // its argument.
    explicit BenchServices(Connection &connection)
        : m_connection(connection), m_usuarios(connection), m_identificacoes(connection)
    {
        m_usuarios.SetSQL("SELECT * FROM BENCH_USUARIOS");
        m_identificacoes.SetSQL("SELECT * FROM BENCH_IDENTIFICACOES");
        m_usuarios.Open();
    }
    void SetFormulario(const QString &) override {}
    Dataset &Usuarios() override { return m_usuarios; }
    Dataset &IdentificacaoISO() override { return m_identificacoes; }
    Connection &Conexao() override { return m_connection; }

private:
    // This holds a reference, so the Fixture's connection must outlive these services.
    Connection &m_connection;
    Query m_usuarios;
    Query m_identificacoes;
};

// A data module holding both registrations open, and a clients window.
struct Fixture {
    // Members are destroyed in reverse order, so the queries and services go before the
    // connection, and the folder holding the file goes last.
    QTemporaryDir folder;
    RawDatabase raw;
    Connection connection;
    std::unique_ptr<BenchServices> services;
    std::unique_ptr<Query> tblClientes;
    std::unique_ptr<Query> tblProdutos;
    TmstCadastro *window = nullptr;
    std::unique_ptr<DBGrid> grdProdutos;

    explicit Fixture(int rows)
    {
        raw.create(folder.filePath("bench.fdb"));
        for (const char *sql : Tables)
            raw.exec(sql);
        raw.exec(fill(rows).constData());
        // The raw attachment is detached once the fill is committed, so only the Connection stays
        // attached during the runs.
        raw.detach();
        connection.SetDatabaseName(folder.filePath("bench.fdb"));
        connection.Connect();
        services = std::make_unique<BenchServices>(connection);
        tblClientes = std::make_unique<Query>(connection);
        tblClientes->SetName("tblClientes");
        tblClientes->SetSQL("SELECT * FROM BENCH_CLIENTES ORDER BY TX_NOME");
        tblClientes->Open();
        tblProdutos = std::make_unique<Query>(connection);
        tblProdutos->SetName("tblProdutos");
        tblProdutos->SetSQL("SELECT * FROM BENCH_PRODUTOS ORDER BY TX_DESCRICAO");
        tblProdutos->Open();

        // The services must be installed before TmstCadastro is constructed.
        SetBaseFormServices(services.get());
        window = new TmstCadastro("cadClientes");
        window->setWindowTitle("Clientes");
        window->dtsDB->SetDataSet(tblClientes.get());
        auto *form = new QFormLayout(window->TabSheet1);
        auto *edtNome = new DBEdit(window->TabSheet1);
        edtNome->Bind(window->dtsDB, "TX_NOME");
        form->addRow("Nome", edtNome);
        auto *edtLimite = new DBEdit(window->TabSheet1);
        edtLimite->Bind(window->dtsDB, "VL_LIMITE");
        form->addRow("Limite", edtLimite);
        window->SetSearchColumns({{"CD_CLIENTE", 8, "Código"}, {"TX_NOME", 40, "Nome"}, {"VL_LIMITE", 12, "Limite"}},
                                 "TX_NOME");
        window->resize(780, 560);
        window->show();
        window->pcClientes->SetActivePageIndex(1);

        // The grid has no parent, so it is a top-level window of its own, fed directly from
        // tblProdutos.
        grdProdutos = std::make_unique<DBGrid>();
        grdProdutos->SetDataSet(tblProdutos.get());
        grdProdutos->SetColumns({{"CD_PRODUTO", 10, "Código"}, {"TX_DESCRICAO", 50, "Descrição"},
                                 {"VL_VENDA_A", 12, "Preço"}, {"NR_ESTOQUE", 10, "Estoque"}});
        grdProdutos->resize(760, 500);
        grdProdutos->show();
        // Pending show and layout events are handled here, so they are not charged to the first
        // timed iteration.
        QApplication::processEvents();
    }
    // The grid and the window are destroyed before the services are removed and before the queries
    // and the connection are destroyed.
    ~Fixture()
    {
        grdProdutos.reset();
        delete window;
        SetBaseFormServices(nullptr);
    }
};

// Cleared in main while the QApplication still exists, because the fixtures own widgets.
std::map<int, std::unique_ptr<Fixture>> fixtures;

// operator[] creates an empty slot on first use, and the Fixture is built then. For example,
// BM_ActivateWindow/10000 builds the 10 000-row fixture, and BM_FirstScreen/10000 reuses it. After
// the first 100 000-row run, both fixtures stay alive together.
Fixture &fixture(int rows)
{
    auto &slot = fixtures[rows];
    if (!slot)
        slot = std::make_unique<Fixture>(rows);
    return *slot;
}

// grab() renders the search grid's viewport to a pixmap, so painting after activation is part of
// each iteration.
void BM_ActivateWindow(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        f.window->FormActivate();
        f.window->grdProcurar->viewport()->grab();
    }
    state.counters["registros"] = f.tblClientes->RecordCount();
}

// Close and Open reload tblProdutos from the server; grab() then paints the rows visible in the
// 760×500 grid.
void BM_FirstScreen(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        f.tblProdutos->Close();
        f.tblProdutos->Open();
        f.grdProdutos->viewport()->grab();
    }
}

void BM_ScrollFirstToLast(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    DBGrid *grid = f.grdProdutos.get();
    for (auto _ : state) {
        f.tblProdutos->Close();
        f.tblProdutos->Open();
        // As the scroll bar reaches its end, the view asks for the next part.
        while (grid->model()->canFetchMore(QModelIndex())) {
            grid->model()->fetchMore(QModelIndex());
            grid->scrollToBottom();
        }
        // Selecting the model's last row is expected to move tblProdutos to its last record; the
        // RecNo check below verifies this against the row count.
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0));
        grid->viewport()->grab();
        if (f.tblProdutos->RecNo() != state.range(0))
            state.SkipWithError("not on the last row");
    }
}

// The 100 000 / 10 000 ratio of each benchmark after the table.
void printRowCountRatios(const TimesReporter::Times &times)
{
    // The keys come from the Arg suffix, for example "BM_FirstScreen/100000". A ratio near 1 means
    // the time does not depend on the row count.
    for (const char *name : {"BM_ActivateWindow", "BM_FirstScreen", "BM_ScrollFirstToLast"}) {
        auto small = times.find(std::string(name) + "/10000");
        auto large = times.find(std::string(name) + "/100000");
        if (small != times.end() && large != times.end() && small->second > 0)
            std::cout << name << ": 100 000 rows / 10 000 rows = " << large->second / small->second << std::endl;
    }
}

} // namespace

BENCHMARK(BM_ActivateWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstScreen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFirstToLast)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The platform is chosen when QApplication is constructed, so offscreen has to be set before
    // it unless the environment already names a platform.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter(printRowCountRatios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The fixtures, and with them their widgets, are destroyed before `app` goes out of scope.
    fixtures.clear();
    return 0;
}
