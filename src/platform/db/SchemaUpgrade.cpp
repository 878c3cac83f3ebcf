/*
 * Brings a connected database up to a parsed SchemaDefinition through a fixed series of steps.
 * Each step compares the schema with a DatabaseCatalog that is read lazily and shared, and it
 * issues only the statements that are missing. apply runs each statement, marks the catalog stale,
 * and handles a failure in one of three ways: if the catalog read again already shows the change,
 * it counts as done; a conflict is tried again after a growing wait; anything else goes to the log
 * and to leftOff. Before a key, unique index, NOT NULL, check or foreign key is added, rowsWhere
 * or repeatedValues counts the rows that would break it, and leaveOff logs up to
 * LinhasMostradasDoEsquema of them. ModoAtualizacao lives for the whole run, so every database
 * error raises instead of reaching the handler.
 */
#include "platform/db/SchemaUpgrade.h"

#include "platform/db/ConnectionImpl.h"
#include "platform/db/DatabaseCatalog.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaDefinition.h"

#include <QThread>

namespace {

// Tries of a statement that conflicts with another workstation's work.
constexpr int TentativasDoEsquema = 5;
// Rows of a violation written to the log.
constexpr int LinhasMostradasDoEsquema = 20;

// While alive, the connection's database errors travel up as exceptions
// instead of going to its handler, and a change that meets another
// transaction's lock fails at once instead of waiting for it (the upgrade
// tries again itself).
class ModoAtualizacao {
public:
    // The handler is moved out and kept, so the destructor can put it back however Run's try block
    // is left.
    explicit ModoAtualizacao(ConnectionImpl &impl)
        : m_impl(impl), m_tratador(std::move(impl.handler)), m_espera(impl.lockTimeout)
    {
        // Every error decides Raise, so failures reach apply and Run as DatabaseError exceptions
        // instead of going to the user.
        m_impl.handler = [](const DatabaseError &) { return ErrorDecision::Raise; };
        // Zero makes a lock conflict fail at once; apply's own tries and waits decide how long to
        // keep trying.
        m_impl.lockTimeout = 0;
    }
    ~ModoAtualizacao()
    {
        m_impl.handler = std::move(m_tratador);
        m_impl.lockTimeout = m_espera;
    }
    // A copy would restore the same saved handler twice.
    ModoAtualizacao(const ModoAtualizacao &) = delete;
    ModoAtualizacao &operator=(const ModoAtualizacao &) = delete;

private:
    ConnectionImpl &m_impl;
    Connection::ErrorHandler m_tratador;
    int m_espera;
};

QString juntas(const QStringList &colunas)
{
    return colunas.join(QStringLiteral(", "));
}

// "A IS NOT NULL AND B IS NOT NULL" over the columns of a table.
QString preenchidas(const QString &tabela, const QStringList &colunas)
{
    // Example: ("T", {"A", "B"}) gives "T.A IS NOT NULL AND T.B IS NOT NULL". The table prefix
    // keeps the names bound to the outer table inside addConstraint's NOT EXISTS subquery.
    QStringList partes;
    for (const QString &coluna : colunas)
        partes << QStringLiteral("%1.%2 IS NOT NULL").arg(tabela, coluna);
    return partes.join(QStringLiteral(" AND "));
}

bool mesmaVisao(const DatabaseCatalog &catalogo, const SchemaView &visao)
{
    // Comments are stripped from the stored source and whitespace is collapsed on both sides, so
    // layout alone never causes a rewrite. The column list is compared in order, and only when the
    // schema gives one.
    return catalogo.isView(visao.name)
        && WithoutSqlComments(catalogo.viewSource(visao.name)).simplified() == visao.select.simplified()
        && (visao.columns.isEmpty() || catalogo.columnNames(visao.name) == visao.columns);
}

// A failure caused by another transaction's work on the same objects
// (another workstation upgrading at the same moment), worth trying again.
bool conflito(const DatabaseError &erro)
{
    constexpr std::int32_t ObjetoEmUso = 335544453;
    constexpr std::int32_t TempoDeEsperaEsgotado = 335544510;
    return erro.kind() == DatabaseErrorKind::RecordInUse || erro.kind() == DatabaseErrorKind::UpdateConflict
        || erro.hasCode(DatabaseError::Deadlock) || erro.hasCode(DatabaseError::LockConflict)
        || erro.hasCode(DatabaseError::UpdateConflictCode) || erro.hasCode(DatabaseError::ConcurrentTransaction)
        || erro.hasCode(ObjetoEmUso) || erro.hasCode(TempoDeEsperaEsgotado);
}

QString mensagemDoBanco(const DatabaseError &erro)
{
    // Lines are joined with "\r\n", the same separator the log texts use.
    return erro.messageLines().join(QStringLiteral("\r\n"));
}

QString naoVerificado(const DatabaseError &erro)
{
    return QStringLiteral("não foi possível verificar os registros: %1").arg(mensagemDoBanco(erro));
}

} // namespace

// count is the total that the query found; rows holds at most LinhasMostradasDoEsquema formatted
// lines.
struct SchemaUpgrade::Violations {
    int count = 0;
    QStringList rows;
};

SchemaUpgrade::SchemaUpgrade(Connection &connection, Log log) : m_connection(connection), m_log(std::move(log)) {}

SchemaUpgrade::~SchemaUpgrade() = default;

SchemaUpgrade::Result SchemaUpgrade::Run(const SchemaDefinition &schema)
{
    // State is reset on each call, so an m_busy set by an earlier Run does not stop this run's
    // tries.
    m_result = Result();
    m_catalog.reset();
    m_busy = false;
    try {
        // Declared inside the try, so it is destroyed during unwinding before the catch below
        // runs.
        ModoAtualizacao modo(m_connection.impl());
        // Each step sees what the steps before it made.
        const std::function<void(SchemaUpgrade *, const SchemaDefinition &)> passos[] = {
            [](SchemaUpgrade *u, const SchemaDefinition &s) { u->createObjects(s, true); },
            &SchemaUpgrade::createTables,
            &SchemaUpgrade::createViews,
            &SchemaUpgrade::requireColumns,
            &SchemaUpgrade::addKeys,
            &SchemaUpgrade::addIndexes,
            &SchemaUpgrade::addReferences,
            [](SchemaUpgrade *u, const SchemaDefinition &s) { u->createObjects(s, false); },
        };
        // The order matters. Domains, generators and exceptions come first so that table columns
        // can use them. Keys come before indexes and references, since a foreign key needs the
        // referenced key. Procedures and triggers come last, after what they may refer to.
        for (const auto &passo : passos) {
            // The catalog is read again only when the previous step executed something; on an
            // up-to-date database one read serves every step.
            if (m_changed)
                m_catalog.reset();
            m_changed = false;
            passo(this, schema);
        }
    } catch (const DatabaseError &erro) {
        // By this point ModoAtualizacao has put back the original handler and lock timeout, so a
        // lost connection reaches the connection's own handling.
        if (erro.kind() == DatabaseErrorKind::LostConnection)
            m_connection.handleError(erro);
        m_log(QStringLiteral("Atualização do banco de dados interrompida:\r\n%1").arg(mensagemDoBanco(erro)));
        // The steps after the one that threw do not run; leftOff gets a single generic line for
        // all of them.
        m_result.leftOff << QStringLiteral("atualização interrompida");
    }
    // Dropped so that the next Run reads the catalog fresh.
    m_catalog.reset();
    return m_result;
}

const DatabaseCatalog &SchemaUpgrade::catalog()
{
    // Read on first use after any reset; apply and Run reset it whenever it may be stale.
    if (!m_catalog)
        m_catalog = std::make_unique<DatabaseCatalog>(DatabaseCatalog::read(m_connection));
    return *m_catalog;
}

bool SchemaUpgrade::apply(const QString &sql, const std::function<bool(const DatabaseCatalog &)> &done)
{
    ConnectionImpl &impl = m_connection.impl();
    for (int tentativa = 1;; ++tentativa) {
        try {
            // Metadata changes can invalidate prepared statements, so they are cleared before
            // every try.
            impl.clearStatements(); // the metadata changes under prepared statements
            impl.write(nullptr, [&](fb::ITransaction *tx) { impl.executeImmediate(sql, tx); });
            m_changed = true; // read again by the next step
            ++m_result.executed;
            return true;
        } catch (const DatabaseError &erro) {
            // Neither the catalog check nor a retry can work without the connection, so this error
            // goes straight up to Run.
            if (erro.kind() == DatabaseErrorKind::LostConnection)
                throw;
            // Another workstation starting at the same moment may have made
            // this very change, or be making it in a transaction not yet
            // committed.
            m_catalog.reset();
            // The check comes before the retry decision. Any failure, even one that is not a
            // conflict, counts as doneByOthers when the catalog now shows the intended state.
            if (done(catalog())) {
                ++m_result.doneByOthers;
                return true;
            }
            // Once a conflict outlasted every try, the database is in use by
            // work that a short wait does not see through: the next changes
            // it holds back are left for the next start at once.
            const bool tentarDeNovo = conflito(erro) && !m_busy && tentativa < TentativasDoEsquema;
            // Tries 1 to 4 of a conflict wait and go again; a conflict on try 5 sets m_busy. From
            // then on, every later conflict in this Run is left off at its first failure.
            if (!tentarDeNovo) {
                if (conflito(erro))
                    m_busy = true;
                m_log(QStringLiteral("Atualização do banco de dados: não foi possível executar\r\n%1\r\n%2")
                          .arg(sql.trimmed(), mensagemDoBanco(erro)));
                // The statement is collapsed to one line for the leftOff list.
                m_result.leftOff << sql.simplified();
                return false;
            }
            // The wait is 100·n² ms, giving 100, 400, 900 and 1600 ms after tries 1 to 4, about 3
            // s in all before the last try.
            QThread::msleep(unsigned(100 * tentativa * tentativa));
        }
    }
}

void SchemaUpgrade::createObjects(const SchemaDefinition &schema, bool beforeTables)
{
    for (const SchemaObject &objeto : schema.objects()) {
        // Domains, generators and exceptions are made in the first pass (beforeTables true);
        // procedures and triggers in the last. An object already present under the same kind and
        // name is never altered, even when its text differs.
        const bool antes = objeto.kind == SchemaObjectKind::Domain || objeto.kind == SchemaObjectKind::Generator
            || objeto.kind == SchemaObjectKind::Exception;
        if (antes != beforeTables || catalog().hasObject(objeto.kind, objeto.name))
            continue;
        apply(objeto.statement, [&](const DatabaseCatalog &c) { return c.hasObject(objeto.kind, objeto.name); });
    }
}

void SchemaUpgrade::createTables(const SchemaDefinition &schema)
{
    for (const SchemaTable &tabela : schema.tables()) {
        // A missing table is created whole from its statement, including its inline constraints,
        // and nothing else is done for it in this step.
        if (!catalog().hasRelation(tabela.name)) {
            apply(tabela.statement, [&](const DatabaseCatalog &c) { return c.hasRelation(tabela.name); });
            continue;
        }
        for (const SchemaColumn &coluna : tabela.columns) {
            // An existing column changes in one way only: a VARCHAR or CHAR widened within the
            // same type. For example, VARCHAR(40) in the database against VARCHAR(60) in the
            // schema gives "ALTER TABLE T ALTER C TYPE VARCHAR(60)". A narrower schema or a
            // different type is left as it is.
            const auto existente = catalog().column(tabela.name, coluna.name);
            if (!existente) {
                // The column is added without NOT NULL so that existing rows are accepted;
                // requireColumns adds NOT NULL later if the rows allow it.
                apply(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                          .arg(tabela.name, coluna.name, coluna.definitionForExistingRows()),
                      [&](const DatabaseCatalog &c) { return c.column(tabela.name, coluna.name).has_value(); });
            } else if (!coluna.textType.isEmpty() && existente->textType == coluna.textType
                       && existente->textLength < coluna.textLength) {
                // Widening keeps every value.
                apply(QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3(%4)")
                          .arg(tabela.name, coluna.name, coluna.textType)
                          .arg(coluna.textLength),
                      [&](const DatabaseCatalog &c) {
                          const auto agora = c.column(tabela.name, coluna.name);
                          // A width at least as large also counts, so a wider change made
                          // elsewhere is accepted.
                          return agora && agora->textLength >= coluna.textLength;
                      });
            }
        }
    }
}

void SchemaUpgrade::createViews(const SchemaDefinition &schema)
{
    for (const SchemaView &visao : schema.views()) {
        if (mesmaVisao(catalog(), visao))
            continue;
        // A table holding the view's name is never replaced; it is logged and left off.
        if (catalog().hasRelation(visao.name) && !catalog().isView(visao.name)) {
            leaveOff(QStringLiteral("a visão %1 não foi criada").arg(visao.name),
                     QStringLiteral("já existe uma tabela com esse nome."), {});
            continue;
        }
        const QString colunas =
            visao.columns.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(juntas(visao.columns));
        // The statement is rebuilt from the name, columns and select rather than taken from
        // visao.statement, so that CREATE OR ALTER changes an existing view in place. For example,
        // columns {A, B} give "CREATE OR ALTER VIEW V (A, B) AS ...".
        apply(QStringLiteral("CREATE OR ALTER VIEW %1%2 AS\n%3").arg(visao.name, colunas, visao.select),
              [&](const DatabaseCatalog &c) { return mesmaVisao(c, visao); });
    }
}

void SchemaUpgrade::requireColumns(const SchemaDefinition &schema)
{
    for (const SchemaTable &tabela : schema.tables()) {
        for (const SchemaColumn &coluna : tabela.columns) {
            const auto existente = catalog().column(tabela.name, coluna.name);
            // Only columns that the schema marks NOT NULL, that exist in the database, and that
            // still accept nulls there; missing columns were createTables' job.
            if (!coluna.notNull || !existente || existente->notNull)
                continue;
            const QString oQue =
                QStringLiteral("a coluna %1.%2 continua aceitando valores vazios").arg(tabela.name, coluna.name);
            try {
                // The key columns are shown with each offending row, so the log identifies which
                // rows lack a value.
                const Violations vazias =
                    rowsWhere(tabela.name, QStringLiteral("%1 IS NULL").arg(coluna.name), keyOf(schema, tabela.name));
                // No row is filled in: the column stays nullable, and the next run checks again.
                if (vazias.count > 0) {
                    leaveOff(oQue, QStringLiteral("%1 registro(s) não têm valor nela.").arg(vazias.count), vazias);
                    continue;
                }
            } catch (const DatabaseError &erro) {
                leaveOff(oQue, naoVerificado(erro), {});
                continue;
            }
            apply(QStringLiteral("ALTER TABLE %1 ALTER %2 SET NOT NULL").arg(tabela.name, coluna.name),
                  [&](const DatabaseCatalog &c) {
                      const auto agora = c.column(tabela.name, coluna.name);
                      return agora && agora->notNull;
                  });
        }
    }
}

void SchemaUpgrade::addKeys(const SchemaDefinition &schema)
{
    // Primary and unique keys are added here, before addIndexes; foreign keys and checks are added
    // in addReferences, after it.
    addConstraints(schema, {SchemaConstraintKind::PrimaryKey, SchemaConstraintKind::Unique});
}

void SchemaUpgrade::addReferences(const SchemaDefinition &schema)
{
    addConstraints(schema, {SchemaConstraintKind::ForeignKey, SchemaConstraintKind::Check});
}

void SchemaUpgrade::addConstraints(const SchemaDefinition &schema, const QList<SchemaConstraintKind> &kinds)
{
    // Inline constraints come first, in table order, followed by ALTER TABLE ones in statement
    // order; kinds then filters them.
    QList<SchemaConstraint> restricoes;
    for (const SchemaTable &tabela : schema.tables())
        restricoes << tabela.constraints;
    restricoes << schema.constraints();
    for (const SchemaConstraint &restricao : restricoes)
        if (kinds.contains(restricao.kind))
            addConstraint(schema, restricao);
}

void SchemaUpgrade::addConstraint(const SchemaDefinition &schema, const SchemaConstraint &restricao)
{
    // A table that is still missing (its creation was left off) and a constraint that the catalog
    // already satisfies are both skipped.
    if (!catalog().hasRelation(restricao.table) || catalog().satisfies(restricao))
        return;
    QString oQue;
    QString porQue;
    Violations violacoes;
    try {
        switch (restricao.kind) {
        case SchemaConstraintKind::PrimaryKey:
            oQue = QStringLiteral("a chave primária %1 não foi criada");
            // Duplicates are looked for first. repeatedValues ignores rows with a null, so only
            // when there are no duplicates are empty key values counted, e.g. "ID IS NULL OR SEQ
            // IS NULL".
            violacoes = repeatedValues(restricao.table, restricao.columns);
            if (violacoes.count == 0) {
                QStringList vazias;
                for (const QString &coluna : restricao.columns)
                    vazias << QStringLiteral("%1 IS NULL").arg(coluna);
                violacoes = rowsWhere(restricao.table, vazias.join(QStringLiteral(" OR ")),
                                      keyOf(schema, restricao.table) + restricao.columns);
                porQue = QStringLiteral("%1 registro(s) não têm valor na chave.");
            } else {
                porQue = QStringLiteral("%1 valor(es) se repetem.");
            }
            break;
        case SchemaConstraintKind::Unique:
            oQue = QStringLiteral("a chave única %1 não foi criada");
            porQue = QStringLiteral("%1 valor(es) se repetem.");
            violacoes = repeatedValues(restricao.table, restricao.columns);
            break;
        case SchemaConstraintKind::ForeignKey: {
            oQue = QStringLiteral("a chave estrangeira %1 não foi criada");
            // arg puts "%1" back in place of itself, so the count still fills it at leaveOff time:
            // "%1 registro(s) ... em CLIENTE".
            porQue = QStringLiteral("%1 registro(s) apontam para registros que não existem em %2.")
                         .arg(QStringLiteral("%1"), restricao.referencedTable);
            QStringList referenciadas = restricao.referencedColumns;
            // With no listed columns, the reference points to the referenced table's primary key,
            // as the database or the schema declares it.
            if (referenciadas.isEmpty())
                referenciadas = keyOf(schema, restricao.referencedTable);
            QStringList iguais;
            // Columns are paired by position, stopping at the shorter list. For example, (A, B)
            // referencing R(X, Y) gives "R.X = T.A AND R.Y = T.B".
            for (int i = 0; i < restricao.columns.size() && i < referenciadas.size(); ++i)
                iguais << QStringLiteral("R.%1 = %2.%3").arg(referenciadas[i], restricao.table, restricao.columns[i]);
            // Only rows whose reference columns are all filled and which have no match are
            // counted; a row with a null in any of them is not counted.
            violacoes = rowsWhere(restricao.table,
                                  QStringLiteral("%1 AND NOT EXISTS (SELECT 1 FROM %2 R WHERE %3)")
                                      .arg(preenchidas(restricao.table, restricao.columns), restricao.referencedTable,
                                           iguais.join(QStringLiteral(" AND "))),
                                  keyOf(schema, restricao.table) + restricao.columns);
            break;
        }
        case SchemaConstraintKind::Check:
            oQue = QStringLiteral("a verificação %1 não foi criada");
            porQue = QStringLiteral("%1 registro(s) não a atendem.");
            // A row where the condition evaluates to null is not counted, because NOT of null is
            // not true.
            violacoes = rowsWhere(restricao.table, QStringLiteral("NOT (%1)").arg(restricao.condition),
                                  keyOf(schema, restricao.table));
            break;
        }
    } catch (const DatabaseError &erro) {
        // Any count query that fails leaves the constraint off, with the database's message as the
        // reason.
        leaveOff(QStringLiteral("a restrição %1 não foi criada").arg(restricao.description()), naoVerificado(erro), {});
        return;
    }
    if (violacoes.count > 0) {
        // oQue's %1 takes the description and porQue's %1 takes the count, e.g. "2 valor(es) se
        // repetem.".
        leaveOff(oQue.arg(restricao.description()), porQue.arg(violacoes.count), violacoes);
        return;
    }
    if (restricao.kind == SchemaConstraintKind::PrimaryKey) {
        // A key's columns must refuse empty values first; the rows were
        // just found to have them all.
        for (const QString &coluna : restricao.columns) {
            const auto existente = catalog().column(restricao.table, coluna);
            if (existente && !existente->notNull)
                apply(QStringLiteral("ALTER TABLE %1 ALTER %2 SET NOT NULL").arg(restricao.table, coluna),
                      [&](const DatabaseCatalog &c) {
                          const auto agora = c.column(restricao.table, coluna);
                          return agora && agora->notNull;
                      });
        }
    }
    // This counts as done once the catalog satisfies the constraint, whoever made it.
    apply(restricao.addStatement(), [&](const DatabaseCatalog &c) { return c.satisfies(restricao); });
}

void SchemaUpgrade::addIndexes(const SchemaDefinition &schema)
{
    for (const SchemaIndex &indice : schema.indexes()) {
        if (!catalog().hasRelation(indice.table) || catalog().satisfies(indice))
            continue;
        const QString oQue = QStringLiteral("o índice %1 (%2.%3) não foi criado")
                                 .arg(indice.name, indice.table, juntas(indice.columns));
        // An existing index with this name that does not satisfy the schema's blocks creation. It
        // is logged, never dropped or renamed.
        if (catalog().hasIndexNamed(indice.name)) {
            leaveOff(oQue, QStringLiteral("já existe outro índice com esse nome."), {});
            continue;
        }
        // Only unique indexes need checking; rows with a null in any indexed column are not
        // counted as repeats.
        if (indice.unique) {
            try {
                const Violations repetidos = repeatedValues(indice.table, indice.columns);
                if (repetidos.count > 0) {
                    leaveOff(oQue, QStringLiteral("%1 valor(es) se repetem.").arg(repetidos.count), repetidos);
                    continue;
                }
            } catch (const DatabaseError &erro) {
                leaveOff(oQue, naoVerificado(erro), {});
                continue;
            }
        }
        // The index's own statement is used, so UNIQUE and ASC or DESC stay as written.
        apply(indice.statement, [&](const DatabaseCatalog &c) { return c.satisfies(indice); });
    }
}

SchemaUpgrade::Violations SchemaUpgrade::rowsWhere(const QString &table, const QString &condition,
                                                   const QStringList &columns)
{
    Violations violacoes;
    // The count comes first, and the second query runs only when rows match, so a clean table
    // costs one query.
    Query contagem(m_connection);
    contagem.SetSQL(QStringLiteral("SELECT COUNT(*) AS NR_REGISTROS FROM %1 WHERE %2").arg(table, condition));
    contagem.Open();
    violacoes.count = contagem.FieldByName(QStringLiteral("NR_REGISTROS")).AsInteger();
    contagem.Close();
    if (violacoes.count == 0)
        return violacoes;
    // keyOf plus the constraint columns can repeat a name, e.g. key ID with a foreign key on ID.
    QStringList mostradas = columns;
    mostradas.removeDuplicates();
    Query linhas(m_connection);
    // FIRST caps the listed rows at LinhasMostradasDoEsquema, while count keeps the full total.
    linhas.SetSQL(QStringLiteral("SELECT FIRST %1 %2 FROM %3 WHERE %4")
                      .arg(LinhasMostradasDoEsquema)
                      .arg(juntas(mostradas), table, condition));
    linhas.Open();
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        QStringList valores;
        for (const QString &coluna : mostradas)
            valores << QStringLiteral("%1=%2").arg(coluna, linhas.FieldByName(coluna).AsString());
        violacoes.rows << valores.join(QStringLiteral(", "));
    }
    return violacoes;
}

SchemaUpgrade::Violations SchemaUpgrade::repeatedValues(const QString &table, const QStringList &columns)
{
    Violations violacoes;
    // Both queries share this text. The count is of groups, not rows: values 5, 5, 5, 8, 8 give
    // count 2, and one listed line reads "A=5 (3 registros)".
    const QString grupos = QStringLiteral("FROM %1 WHERE %2 GROUP BY %3 HAVING COUNT(*) > 1")
                               .arg(table, preenchidas(table, columns), juntas(columns));
    Query contagem(m_connection);
    contagem.SetSQL(QStringLiteral("SELECT COUNT(*) AS NR_REGISTROS FROM (SELECT 1 AS X %1) D").arg(grupos));
    contagem.Open();
    violacoes.count = contagem.FieldByName(QStringLiteral("NR_REGISTROS")).AsInteger();
    contagem.Close();
    if (violacoes.count == 0)
        return violacoes;
    Query linhas(m_connection);
    linhas.SetSQL(QStringLiteral("SELECT FIRST %1 %2, COUNT(*) AS NR_REPETICOES %3")
                      .arg(LinhasMostradasDoEsquema)
                      .arg(juntas(columns), grupos));
    linhas.Open();
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        QStringList valores;
        for (const QString &coluna : columns)
            valores << QStringLiteral("%1=%2").arg(coluna, linhas.FieldByName(coluna).AsString());
        violacoes.rows << QStringLiteral("%1 (%2 registros)")
                              .arg(valores.join(QStringLiteral(", ")),
                                   linhas.FieldByName(QStringLiteral("NR_REPETICOES")).AsString());
    }
    return violacoes;
}

QStringList SchemaUpgrade::keyOf(const SchemaDefinition &schema, const QString &table)
{
    // The database's key is preferred; the schema's declared primary key is the fallback when the
    // table has none yet, e.g. while that key is still being added.
    QStringList chave = catalog().primaryKey(table);
    if (chave.isEmpty())
        if (const SchemaTable *definicao = schema.table(table))
            if (const SchemaConstraint *primaria = definicao->primaryKey())
                chave = primaria->columns;
    return chave;
}

void SchemaUpgrade::leaveOff(const QString &what, const QString &reason, const Violations &violations)
{
    QString texto = QStringLiteral("Atualização do banco de dados: %1: %2").arg(what, reason);
    // Each shown row goes on its own line under the message, in the single log entry.
    for (const QString &linha : violations.rows)
        texto += QStringLiteral("\r\n") + linha;
    // The tail appears only when rows were listed and more exist. For example, count 35 with 20
    // shown adds "(e mais 15)".
    if (violations.count > violations.rows.size() && !violations.rows.isEmpty())
        texto += QStringLiteral("\r\n(e mais %1)").arg(violations.count - violations.rows.size());
    m_log(texto);
    // leftOff gets only the short what text, while the log keeps the reason and the rows.
    m_result.leftOff << what;
}
