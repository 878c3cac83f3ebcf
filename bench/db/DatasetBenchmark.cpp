// The dataset layer against the same work done straight through the Firebird
// API: opening and fetching 100 000 rows (every value read into C++ types),
// and posting 10 000 rows one by one, each committed at once as the default
// transaction does and each returning its stored columns, as the dataset's
// INSERT does. Target: the dataset costs at most 1.5 times the raw API.

#include "BenchDatabase.h"
#include "TimesReporter.h"

#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <cstring>
#include <iostream>
#include <map>

namespace {

using namespace Firebird;

// Builds a temporary Firebird database with a filled read table and an empty write table, then
// times the dataset layer's Query against hand-written raw Firebird API calls doing the same fetch
// and the same one-row-at-a-time inserts. setUp must run before any benchmark. It creates the file
// through the shared RawDatabase `raw`, and it opens the shared Connection the dataset side uses,
// so both sides work on one file. The fetch benchmarks add every column into a Totals, so each
// value really is decoded. The post benchmarks empty BENCH_POST outside the timed region. A
// TimesReporter records each run's real time, and printRatios prints the dataset/raw ratios after
// the table.
constexpr int FetchRows = 100000;
// Each post iteration inserts IDs 1 to PostRows, so BENCH_POST has to be emptied before every
// iteration, or the primary key would collide.
constexpr int PostRows = 10000;

// The two tables have identical columns: BENCH is only read and BENCH_POST only written, so the
// posts never change what the fetches see.
const char *CreateTables[] = {
    "CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(60), VL_PRECO NUMERIC(15,4), "
    "NR_QUANTIDADE DOUBLE PRECISION, DT_CADASTRO DATE, TP_SITUACAO CHAR(1))",
    "CREATE TABLE BENCH_POST (ID INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(60), VL_PRECO NUMERIC(15,4), "
    "NR_QUANTIDADE DOUBLE PRECISION, DT_CADASTRO DATE, TP_SITUACAO CHAR(1))",
};

// The loop bound 100000 must equal FetchRows, because both fetch benchmarks skip with an error on
// any other count. For example, row I = 4 gets name 'Produto de teste número 4', price 5.0,
// quantity 1.333…, date 2024-01-05 and status 'A'.
const char *Fill =
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
    "INSERT INTO BENCH VALUES (:I, 'Produto de teste número ' || :I, :I * 1.25, :I / 3.0, "
    "CAST('2024-01-01' AS DATE) + MOD(:I, 365), 'A'); I = I + 1; END END";

// These globals are shared by setUp, the benchmarks and main. main tears them down in this order:
// the connection, then the raw attachment, then the folder, which removes the file.
QTemporaryDir *folder;
QString databasePath;
RawDatabase raw;
Connection *connection;

// Each raw.exec commits its own transaction, so the rows are committed before the Connection
// attaches. `raw` stays attached afterwards, because the raw benchmarks use it.
void setUp()
{
    folder = new QTemporaryDir;
    databasePath = folder->filePath("bench.fdb");
    raw.create(databasePath);
    for (const char *sql : CreateTables)
        raw.exec(sql);
    raw.exec(Fill);
    connection = new Connection;
    connection->SetDatabaseName(databasePath);
    connection->Connect();
}

// Accumulators over all six columns. The fetch loop cannot skip decoding any value, and
// DoNotOptimize keeps the totals from being discarded.
struct Totals {
    qint64 ids = 0;
    qint64 textLength = 0;
    Currency prices;
    double quantities = 0;
    qint64 days = 0;
};

// Each iteration creates, prepares, opens and walks a new Query, so statement preparation is timed
// along with the fetch. The Field references are looked up once per open and then read on every
// row.
void BM_FetchDataset(benchmark::State &state)
{
    for (auto _ : state) {
        Query query(*connection);
        query.SetSQL("SELECT * FROM BENCH");
        query.Open();
        Field &id = query.FieldByName("ID");
        Field &name = query.FieldByName("TX_NOME");
        Field &price = query.FieldByName("VL_PRECO");
        Field &quantity = query.FieldByName("NR_QUANTIDADE");
        Field &date = query.FieldByName("DT_CADASTRO");
        Field &status = query.FieldByName("TP_SITUACAO");
        Totals totals;
        for (query.First(); !query.Eof(); query.Next()) {
            totals.ids += id.AsInteger();
            totals.textLength += name.AsString().size() + status.AsString().size();
            totals.prices += price.AsCurrency();
            totals.quantities += quantity.AsFloat();
            totals.days += date.AsDateTime().date().day();
        }
        // RecordCount is checked only after the walk reaches Eof.
        if (query.RecordCount() != FetchRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(totals);
    }
}

// Each iteration starts its own read-only transaction and prepares the statement again, mirroring
// the dataset side. Column offsets come from the output metadata once, before fetching.
void BM_FetchRaw(benchmark::State &state)
{
    ThrowStatusWrapper &st = *raw.status;
    for (auto _ : state) {
        ITransaction *tx = raw.start(true);
        IStatement *statement = raw.attachment->prepare(&st, tx, 0, "SELECT * FROM BENCH", 1,
                                                        IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata *meta = statement->getOutputMetadata(&st);
        // These arrays assume SELECT * yields exactly BENCH's six columns, in table order.
        unsigned offsets[6], nulls[6], lengths[6];
        for (unsigned i = 0; i < 6; ++i) {
            offsets[i] = meta->getOffset(&st, i);
            nulls[i] = meta->getNullOffset(&st, i);
            lengths[i] = meta->getLength(&st, i);
        }
        std::vector<char> buffer(meta->getMessageLength(&st));
        IResultSet *cursor = statement->openCursor(&st, tx, nullptr, nullptr, meta, 0);
        Totals totals;
        int rows = 0;
        const char *b = buffer.data();
        // Each column's null indicator is a short at its null offset; a nonzero value means NULL.
        auto isNull = [&](int i) { return *reinterpret_cast<const short *>(b + nulls[i]) != 0; };
        while (cursor->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK) {
            ++rows;
            if (!isNull(0))
                totals.ids += *reinterpret_cast<const int *>(b + offsets[0]);
            if (!isNull(1)) {
                // A VARCHAR in the message is a 2-byte length followed by the bytes. The bytes are
                // read as Latin-1, one byte per character, which matches the WIN1252 attachment
                // for 'ú'.
                unsigned short n = *reinterpret_cast<const unsigned short *>(b + offsets[1]);
                totals.textLength += QString::fromLatin1(b + offsets[1] + 2, n).size();
            }
            if (!isNull(2))
                totals.prices += Currency::fromDouble(*reinterpret_cast<const double *>(b + offsets[2]));
            if (!isNull(3))
                totals.quantities += *reinterpret_cast<const double *>(b + offsets[3]);
            if (!isNull(4)) {
                // A dialect-1 DATE arrives as a timestamp. The date is counted in days from
                // 1858-11-17, so adding 2400001 gives the Julian day number; for example, 60310
                // becomes 2460311, which is 2024-01-01. The time is in ten-thousandths of a
                // second, hence the division by 10 to get milliseconds.
                ISC_TIMESTAMP ts;
                std::memcpy(&ts, b + offsets[4], sizeof ts);
                QDateTime value(QDate::fromJulianDay(ts.timestamp_date + 2400001),
                                QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)));
                totals.days += value.date().day();
            }
            if (!isNull(5)) {
                // CHAR(1) arrives blank-padded to its full length, so trailing blanks are trimmed
                // before counting. For 'A', n stays 1.
                int n = int(lengths[5]);
                while (n > 0 && b[offsets[5] + n - 1] == ' ')
                    --n;
                totals.textLength += QString::fromLatin1(b + offsets[5], n).size();
            }
        }
        // The cursor, the metadata and the statement are released before the transaction commits.
        cursor->close(&st);
        meta->release();
        statement->free(&st);
        tx->commit(&st);
        if (rows != FetchRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(totals);
    }
}

// This runs through the raw attachment in its own committed transaction, so the emptied table is
// what the following Open or INSERT sees.
void clearPosts()
{
    raw.exec("DELETE FROM BENCH_POST");
}

// Clearing the table and opening the query are paused out of the timing. Only the Append, field
// assignments and Post of each row are timed.
void BM_PostDataset(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        clearPosts();
        Query query(*connection);
        // WHERE 1=2 opens the table's columns with no rows, so appending starts without fetching
        // anything.
        query.SetSQL("SELECT * FROM BENCH_POST WHERE 1=2");
        query.Open();
        QDateTime when(QDate(2024, 5, 1), QTime(10, 0));
        state.ResumeTiming();
        for (int i = 1; i <= PostRows; ++i) {
            query.Append();
            query.FieldByName("ID").SetAsInteger(i);
            query.FieldByName("TX_NOME").SetAsString("Produto gravado número " + QString::number(i));
            // For the same row the raw side writes double(i * 125) / 10000.0, for example 0.05 for
            // i = 4.
            query.FieldByName("VL_PRECO").SetAsCurrency(Currency::fromRaw(i * 125));
            query.FieldByName("NR_QUANTIDADE").SetAsFloat(i / 3.0);
            query.FieldByName("DT_CADASTRO").SetAsDateTime(when);
            query.FieldByName("TP_SITUACAO").SetAsString("A");
            query.Post();
        }
    }
}

// The prepare is timed, once per iteration, in a read-only transaction committed straight away;
// the statement itself is used after that commit. Each row then gets its own write transaction,
// committed at once.
void BM_PostRaw(benchmark::State &state)
{
    ThrowStatusWrapper &st = *raw.status;
    for (auto _ : state) {
        state.PauseTiming();
        clearPosts();
        state.ResumeTiming();
        ITransaction *prepareTx = raw.start(true);
        IStatement *statement = raw.attachment->prepare(
            &st, prepareTx, 0,
            "INSERT INTO BENCH_POST (ID, TX_NOME, VL_PRECO, NR_QUANTIDADE, DT_CADASTRO, TP_SITUACAO) "
            "VALUES (?, ?, ?, ?, ?, ?) RETURNING ID, TX_NOME, VL_PRECO, NR_QUANTIDADE, DT_CADASTRO, TP_SITUACAO",
            1, IStatement::PREPARE_PREFETCH_METADATA);
        prepareTx->commit(&st);
        IMessageMetadata *meta = statement->getInputMetadata(&st);
        IMessageMetadata *returnedMeta = statement->getOutputMetadata(&st);
        // Receives each row from the RETURNING clause; its contents are never read.
        std::vector<char> returned(returnedMeta->getMessageLength(&st), 0);
        std::vector<char> buffer(meta->getMessageLength(&st), 0);
        char *b = buffer.data();
        unsigned offsets[6], lengths[6];
        // No column is ever NULL, so the indicators are cleared once. Only the values are
        // rewritten per row.
        for (unsigned i = 0; i < 6; ++i) {
            offsets[i] = meta->getOffset(&st, i);
            lengths[i] = meta->getLength(&st, i);
            *reinterpret_cast<short *>(b + meta->getNullOffset(&st, i)) = 0;
        }
        QDateTime when(QDate(2024, 5, 1), QTime(10, 0));
        for (int i = 1; i <= PostRows; ++i) {
            *reinterpret_cast<int *>(b + offsets[0]) = i;
            // The name is encoded as Latin-1 to match the WIN1252 attachment. The longest name,
            // "Produto gravado número 10000", is 28 bytes, which fits VARCHAR(60).
            QByteArray name = ("Produto gravado número " + QString::number(i)).toLatin1();
            *reinterpret_cast<unsigned short *>(b + offsets[1]) = quint16(name.size());
            std::memcpy(b + offsets[1] + 2, name.constData(), name.size());
            *reinterpret_cast<double *>(b + offsets[2]) = double(i * 125) / 10000.0;
            *reinterpret_cast<double *>(b + offsets[3]) = i / 3.0;
            // This is the inverse of the fetch conversion. For example, 10:00 is 36 000 000 ms,
            // which gives 360 000 000 ten-thousandths of a second.
            ISC_TIMESTAMP ts{ISC_DATE(when.date().toJulianDay() - 2400001),
                             ISC_TIME(when.time().msecsSinceStartOfDay() * 10)};
            std::memcpy(b + offsets[4], &ts, sizeof ts);
            // CHAR(1) must be blank-padded to its full length before 'A' is written into its first
            // byte.
            std::memset(b + offsets[5], ' ', lengths[5]);
            b[offsets[5]] = 'A';
            ITransaction *tx = raw.start(false);
            statement->execute(&st, tx, meta, b, returnedMeta, returned.data());
            tx->commit(&st);
        }
        returnedMeta->release();
        meta->release();
        statement->free(&st);
    }
}

// Each pair's ratio after the usual table.
void printRatios(const TimesReporter::Times &times)
{
    // Pairs with a missing entry, or with a raw time of zero, are skipped silently. For example,
    // 300 ms against 240 ms gives 1.25, which is reported as within 1.5.
    auto ratio = [&](const char *layer, const char *direct) {
        auto a = times.find(layer), b = times.find(direct);
        if (a == times.end() || b == times.end() || b->second == 0)
            return;
        double r = a->second / b->second;
        std::cout << layer << " / " << direct << " = " << r << (r <= 1.5 ? "  (within 1.5)" : "  (ABOVE 1.5)")
                  << std::endl;
    };
    // These keys carry "/iterations:N" because the registrations below set fixed iteration counts.
    // The names here must change whenever those counts change.
    ratio("BM_FetchDataset/iterations:5", "BM_FetchRaw/iterations:5");
    ratio("BM_PostDataset/iterations:3", "BM_PostRaw/iterations:3");
}

} // namespace

// In each pair, the raw side runs before its dataset counterpart, each with a fixed number of
// iterations.
BENCHMARK(BM_FetchRaw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FetchDataset)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PostRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PostDataset)->Unit(benchmark::kMillisecond)->Iterations(3);

// The database is built after flag parsing and before any run. Teardown closes the Connection
// before detaching `raw` and removing the folder.
int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    setUp();
    TimesReporter reporter(printRatios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    delete connection;
    raw.detach();
    delete folder;
    return 0;
}
