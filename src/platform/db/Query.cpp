/*
 * Reads a statement's rows into the dataset and writes rows back through generated INSERT, UPDATE
 * and DELETE statements. SetSQL parses the text into ? placeholders and one Param per distinct
 * name. openData binds the parameters (from a master dataset when linked), then prepares and
 * describes the statement. It builds the fields and works out the table and key that writes
 * target, then reads either part by part through a statement of the query's own or, inside a
 * scope, whole. The store hooks build their statements from the writable fields and run them
 * through the connection's write with RETURNING and an optional refresh statement. A MasterLink
 * observer reloads the rows when the master's linked values change.
 */
#include "platform/db/Query.h"

#include "platform/base/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <optional>
#include <set>

namespace {

bool isDdl(const QString &sql)
{
    // Only the first word is checked, upper-cased, plus a leading SET GENERATOR. ExecSQL runs text
    // judged so without preparing it.
    static const QStringList keywords = {QStringLiteral("CREATE"), QStringLiteral("ALTER"),
                                         QStringLiteral("DROP"), QStringLiteral("RECREATE"),
                                         QStringLiteral("COMMENT"), QStringLiteral("GRANT"),
                                         QStringLiteral("REVOKE"), QStringLiteral("DECLARE")};
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    QString first = sql.trimmed().section(whitespace, 0, 0).toUpper();
    return keywords.contains(first) || sql.trimmed().toUpper().startsWith(QStringLiteral("SET GENERATOR"));
}

// The statement without its closing ORDER BY (outside parentheses and
// quotes): counting its rows needs no order, and sorting them costs.
QString withoutOrderBy(const QString &sql)
{
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Walks the text tracking quotes and parenthesis depth, and keeps the last ORDER BY found
    // outside both. A doubled quote toggles the quote state twice, which leaves it right.
    int depth = 0;
    QChar quote;
    int cut = -1;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar ch = sql.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'\'' || ch == u'"') {
            quote = ch;
        } else if (ch == u'(') {
            ++depth;
        } else if (ch == u')') {
            --depth;
        } else if (depth == 0 && (ch == u'O' || ch == u'o')) {
            // Tried only at an O outside quotes and parentheses, anchored at that character. The
            // \b boundaries keep words such as BORDER or ORDERS from matching.
            QRegularExpressionMatch match = orderBy.match(sql, i, QRegularExpression::NormalMatch,
                                                          QRegularExpression::AnchorAtOffsetMatchOption);
            if (match.hasMatch())
                cut = i;
        }
    }
    // "SELECT * FROM (SELECT A FROM T ORDER BY A) ORDER BY 1" becomes "SELECT * FROM (SELECT A
    // FROM T ORDER BY A) ".
    return cut < 0 ? sql : sql.left(cut);
}

} // namespace

class Query::MasterLink : public DatasetObserver {
public:
    explicit MasterLink(Query &query) : m_query(query) {}
    void datasetChanged(Dataset &, DatasetChange change, int) override
    {
        // A state change, a record update or more rows fetched leave the current master row's
        // values alone. Anything else, such as moving to another row, goes to masterChanged, which
        // still skips a reload when the linked values are unchanged.
        if (change != DatasetChange::StateChanged && change != DatasetChange::UpdateRecord
            && change != DatasetChange::RowsFetched)
            m_query.masterChanged();
    }
    // The master is gone, so its pointer is cleared and neither the destructor nor SetMasterSource
    // calls into it.
    void datasetDestroyed(Dataset &) override { m_query.m_master = nullptr; }

private:
    Query &m_query;
};

Query::Query(Connection &connection)
    : m_connection(connection)
{
    // Registered with the connection; the destructor forgets it again while the connection lives.
    connection.impl().datasets.push_back(this);
}

Query::~Query()
{
    // The reader goes first, so its statement is no longer in use when it is given back.
    m_reader.reset();
    if (m_master)
        m_master->removeObserver(m_masterLink.get());
    if (m_connectionAlive) {
        m_connection.impl().giveBackStatement(std::move(m_readStatement));
        m_connection.impl().forgetDataset(this);
    }
}

void Query::SetSQL(const QString &sql)
{
    // Closes before replacing the SQL, so the open rows never belong to a text that is no longer
    // the query's.
    Close();
    m_sql = sql;
    parse();
}

void Query::parse()
{
    ParsedSql parsed = ParsedSql::parse(m_sql);
    m_parsedText = parsed.text;
    m_placeholderNames = parsed.names;
    std::vector<std::unique_ptr<Param>> params;
    // Keeps one Param per distinct name, in order of first appearance. A name also in the old text
    // keeps its Param object and value, and names no longer in the text are dropped.
    for (const QString &name : m_placeholderNames) {
        if (std::any_of(params.begin(), params.end(), [&](const auto &p) { return p->Name() == name; }))
            continue;
        auto existing = std::find_if(m_params.begin(), m_params.end(), [&](const auto &p) { return p && p->Name() == name; });
        params.push_back(existing != m_params.end() ? std::move(*existing) : std::make_unique<Param>(name));
    }
    m_params = std::move(params);
}

Param &Query::ParamByName(const QString &name)
{
    // Parameter names are stored upper-cased, so ParamByName("id ") finds :ID.
    QString wanted = name.trimmed().toUpper();
    for (auto &param : m_params)
        if (param->Name() == wanted)
            return *param;
    throw Exception(QStringLiteral("Parâmetro %1 não encontrado em %2.").arg(name, Name()));
}

void Query::SetKeyLinks(const QString &keyLinks)
{
    m_keyLinks = keyLinks;
    // Clearing the described text makes the next open run resolveTarget again with the new
    // setting.
    m_describedSql.clear();
}

void Query::SetUpdateTable(const QString &table)
{
    m_updateTable = table.trimmed().toUpper();
    m_describedSql.clear();
}

void Query::SetMasterSource(Dataset *master, const QString &links)
{
    if (m_master)
        m_master->removeObserver(m_masterLink.get());
    m_master = master;
    m_links.clear();
    // Each link is PARAM=FIELD, or a bare name used for both: "ID_PEDIDO=ID;CLIENTE" binds
    // :ID_PEDIDO from the master's ID and :CLIENTE from its CLIENTE.
    for (const QString &link : links.split(u';', Qt::SkipEmptyParts)) {
        QString param = link.section(u'=', 0, 0).trimmed().toUpper();
        QString field = link.contains(u'=') ? link.section(u'=', 1).trimmed() : param;
        m_links.emplace_back(param, field);
    }
    // Created once and reused when the master changes.
    if (!m_masterLink)
        m_masterLink = std::make_unique<MasterLink>(*this);
    if (m_master)
        m_master->addObserver(m_masterLink.get());
}

QVariantList Query::masterValues() const
{
    QVariantList values;
    for (const auto &[param, field] : m_links) {
        // Without an active, non-empty master each link gets an invalid QVariant, which
        // Param::IsNull counts as null.
        bool hasRow = m_master && m_master->Active() && !m_master->IsEmpty();
        values << (hasRow ? m_master->FieldByName(field).Value() : QVariant());
    }
    return values;
}

void Query::applyMasterValues()
{
    if (!m_master)
        return;
    // Remembered so masterChanged can tell whether the master's values moved.
    m_appliedLinkValues = masterValues();
    for (size_t i = 0; i < m_links.size(); ++i)
        ParamByName(m_links[i].first).SetValue(m_appliedLinkValues[int(i)]);
}

bool Query::masterRowIsNew() const
{
    auto *master = dynamic_cast<const Query *>(m_master);
    // True only when the master is a Query inserting a row and every linked master field is one of
    // its key fields.
    if (!master || master->State() != DatasetState::Insert || m_links.empty())
        return false;
    const QStringList keys = master->keyFieldNames();
    return std::all_of(m_links.begin(), m_links.end(), [&](const auto &link) {
        return keys.contains(link.second, Qt::CaseInsensitive);
    });
}

void Query::masterChanged()
{
    if (!Active() || !m_master || masterValues() == m_appliedLinkValues)
        return;
    // During a rollback a pending edit is cancelled instead of checked.
    if (m_connection.impl().rollingBack)
        Cancel();
    else
        CheckBrowseMode();
    // After the reload the cursor is on the first row, or at -1 when there are none.
    reload({});
    m_cursor = IsEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = IsEmpty();
    scrolled();
}

Row Query::inputMessage(const PreparedStatement &statement) const
{
    Row message = m_connection.impl().messageFor(statement.inputLayout);
    // Placeholders in text order: a name used twice writes its Param's value into both positions.
    for (size_t i = 0; i < m_placeholderNames.size() && i < statement.inputLayout.columns.size(); ++i) {
        auto param = std::find_if(m_params.begin(), m_params.end(),
                                  [&](const auto &p) { return p->Name() == m_placeholderNames[i]; });
        RecordCodec::write(statement.inputLayout.columns[i], message, (*param)->Value());
    }
    return message;
}

void Query::openData()
{
    if (m_sql.trimmed().isEmpty())
        throw Exception(QStringLiteral("%1 não tem comando SQL.").arg(Name()));
    applyMasterValues();
    ConnectionImpl &impl = m_connection.impl();
    m_reader.reset();
    // Read a part at a time through a statement of this query's own (its
    // cursor stays open); inside a scope through the shared one, read whole.
    const bool inParts = !impl.scope;
    // The query's own statement is reused when its text matches; otherwise it is given back and an
    // idle one with this text is taken.
    if (inParts && (!m_readStatement || m_readStatement->sql != m_parsedText)) {
        impl.giveBackStatement(std::move(m_readStatement));
        m_readStatement = impl.takeIdleStatement(m_parsedText);
    }
    // A transaction only to prepare, or the scope's to read in.
    std::optional<ConnectionImpl::Transaction> tx;
    // A transaction is opened inside a scope, to read all rows, or outside when no idle statement
    // was found and one must be prepared.
    if (!inParts || !m_readStatement) {
        tx.emplace(impl, true);
        if (inParts)
            m_readStatement = impl.prepare(m_parsedText, tx->get(), false);
    }
    // Inside a scope the statement is prepared anew on each open.
    auto statement = inParts ? m_readStatement : impl.prepare(m_parsedText, tx->get());
    if (!statement->returnsRows())
        throw Exception(QStringLiteral("%1: o comando não devolve registros; use ExecSQL.").arg(Name()));
    const std::vector<ColumnDescription> &columns = impl.describe(*statement);
    std::vector<QString> names;
    std::vector<FieldType> types;
    std::vector<int> sizes;
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnLayout &c = statement->outputLayout.columns[i];
        names.push_back(columns[i].name);
        FieldType type = fieldTypeOf(c);
        types.push_back(type);
        // Only string and fixed-char fields carry a size, taken from the column's length.
        sizes.push_back(type == FieldType::String || type == FieldType::FixedChar ? int(c.length) : 0);
    }
    setLayout(statement->outputLayout, names, types, sizes);
    applyClientOrder();
    // resolveTarget runs only for a text not yet described; SetKeyLinks and SetUpdateTable force
    // it again.
    if (m_describedSql != m_parsedText) {
        resolveTarget(columns);
        m_describedSql = m_parsedText;
    }
    // The detail of a new master row opens empty: nothing stored refers to a key that is not
    // stored yet.
    if (masterRowIsNew()) {
        // A master row being added has a key nothing stored refers to yet.
        if (tx)
            tx->commit();
        return;
    }
    Row input = inputMessage(*statement);
    if (!inParts) {
        impl.fetchAll(
            *statement, input, tx->get(), [this] { return makeRow(); },
            [this](std::unique_ptr<Row> row) { appendFetchedRow(std::move(row)); });
        tx->commit();
        return;
    }
    if (tx)
        tx->commit();
    // Input and text are kept so countRows and lookupUnread can run the same statement with the
    // same values.
    m_openInput = input;
    m_readSql = m_parsedText;
    m_reader = std::make_unique<RowReader>(impl, statement, input);
    // More rows are assumed until the first batch shows the result has ended.
    setMoreRows(true);
    if (!fetchRows(FetchBatch))
        setMoreRows(false);
}

bool Query::fetchRows(int count)
{
    if (!m_reader)
        return false;
    bool more = m_reader->read(
        count, [this] { return makeRow(); }, [this](std::unique_ptr<Row> row) { appendFetchedRow(std::move(row)); });
    // The reader is dropped once the result ends, so later calls return false at once.
    if (!more)
        m_reader.reset();
    return more;
}

void Query::closeData()
{
    m_reader.reset();
}

void Query::dropReader(bool readRest)
{
    // With readRest every remaining row is loaded before the statement is released.
    if (m_reader && readRest)
        ensureRows(INT_MAX);
    m_readStatement.reset();
    if (m_reader) {
        m_reader.reset();
        setMoreRows(false);
    }
}

// The rows of the same statement in the database now, without reading them.
int Query::countRows() const
{
    // m_readSql is set only by a part-by-part open, so inside a scope this returns -1.
    if (m_readSql.isEmpty())
        return -1;
    // Built here, not on every open: most results are never counted.
    const QString countSql = QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(withoutOrderBy(m_readSql));
    ConnectionImpl &impl = m_connection.impl();
    int total = -1;
    try {
        ConnectionImpl::Transaction tx(impl, true);
        auto statement = impl.prepare(countSql, tx.get());
        Row input = m_openInput;
        // The open's input is reused only when the count takes a message of the same length.
        if (statement->inputLayout.length != m_openInput.data.size())
            return -1;
        impl.fetchAll(
            *statement, input, tx.get(), [&] { return std::make_unique<Row>(statement->outputLayout, 0); },
            [&](std::unique_ptr<Row> row) {
                total = int(RecordCodec::asInt64(statement->outputLayout.columns[0], *row));
            });
        tx.commit();
    } catch (const DatabaseError &) {
        return -1; // a statement that cannot be counted this way is read instead
    }
    return total;
}

// One row of the same statement by a column's value: the statement as a
// derived table, without its order, so the server reaches the row by the
// column's index instead of reading the result.
std::optional<QVariant> Query::lookupUnread(const Field &keyField, const QVariant &value,
                                            const Field &resultField) const
{
    // No lookup for a null key or without the query's own statement.
    if (m_readSql.isEmpty() || !m_readStatement || !value.isValid() || value.isNull())
        return std::nullopt;
    const QString sql = QStringLiteral("SELECT L.%1 FROM (%2) L WHERE L.%3 = ?")
                            .arg(resultField.FieldName(), withoutOrderBy(m_readSql), keyField.FieldName());
    ConnectionImpl &impl = m_connection.impl();
    std::optional<QVariant> found;
    try {
        ConnectionImpl::Transaction tx(impl, true);
        auto statement = impl.prepare(sql, tx.get());
        // The statement's own parameters, then the key.
        const auto &columns = statement->inputLayout.columns;
        // The wrapped statement must take exactly the open's parameters plus the key.
        if (columns.size() != m_readStatement->inputLayout.columns.size() + 1
            || m_openInput.data.size() != m_readStatement->inputLayout.length)
            return std::nullopt;
        Row input = impl.messageFor(statement->inputLayout);
        for (size_t i = 0; i + 1 < columns.size(); ++i)
            RecordCodec::copyValue(m_readStatement->inputLayout.columns[i], m_openInput, columns[i], input);
        RecordCodec::write(columns.back(), input, value);
        // Starts as an invalid QVariant, so no matching row returns that rather than nullopt. With
        // several matches the last row read wins.
        found = QVariant();
        impl.fetchAll(
            *statement, input, tx.get(), [&] { return std::make_unique<Row>(statement->outputLayout, 0); },
            [&](std::unique_ptr<Row> row) { found = RecordCodec::read(statement->outputLayout.columns[0], *row); });
        tx.commit();
    } catch (const DatabaseError &) {
        return std::nullopt; // a statement that cannot be wrapped so is read instead
    }
    return found;
}

void Query::resolveTarget(const std::vector<ColumnDescription> &columns)
{
    // Each field learns the table and column it comes from.
    for (size_t i = 0; i < columns.size(); ++i) {
        Field *field = fieldAt(int(i));
        field->m_origin = columns[i].origin;
        field->m_relation = columns[i].relation;
    }
    QString table = m_updateTable;
    QStringList keys;
    // A key link is KEY or TABLE.KEY. The first qualified one supplies the table when no update
    // table was set.
    for (const QString &link : m_keyLinks.split(u';', Qt::SkipEmptyParts)) {
        QString key = link.trimmed().toUpper();
        if (key.contains(u'.')) {
            if (table.isEmpty())
                table = key.section(u'.', 0, 0);
            key = key.section(u'.', 1);
        }
        keys << key;
    }
    // Next the table comes from the relation of the first key field.
    if (table.isEmpty() && !keys.isEmpty())
        if (Field *key = FindField(keys.first()))
            table = key->m_relation;
    if (table.isEmpty()) {
        std::set<QString> relations;
        for (const auto &c : columns)
            if (!c.relation.isEmpty())
                relations.insert(c.relation);
        // Last, when every column with a relation comes from one table, that table is used.
        if (relations.size() == 1)
            table = *relations.begin();
    }
    m_table = table;
    // Without key links the table's primary key is used.
    if (!table.isEmpty() && keys.isEmpty())
        keys = m_connection.impl().primaryKey(table);
    // Key columns named as the table names them; the dataset's fields may
    // carry aliases.
    m_keyFields.clear();
    bool keysFound = !keys.isEmpty();
    for (const QString &key : keys) {
        Field *match = nullptr;
        // Matched by table and original column first, so an aliased key is found; otherwise by
        // field name.
        for (size_t i = 0; i < columns.size() && !match; ++i)
            if (columns[i].relation == table && columns[i].origin == key)
                match = fieldAt(int(i));
        if (!match)
            match = FindField(key);
        if (match)
            m_keyFields << match->FieldName();
        else
            keysFound = false;
    }
    // Rows can be written only when the table is known and every key column was found.
    m_canModify = !table.isEmpty() && keysFound;
    for (size_t i = 0; i < columns.size(); ++i) {
        Field *field = fieldAt(int(i));
        bool writable = m_canModify && columns[i].relation == table && !columns[i].origin.isEmpty();
        // Read-only and required flags set explicitly on a field are kept.
        if (!field->m_readOnlySet)
            field->m_readOnly = !writable;
        if (!field->m_requiredSet)
            field->m_required = writable && !columns[i].nullable;
    }
}

std::vector<Field *> Query::writableFields() const
{
    std::vector<Field *> fields;
    for (Field *field : Fields())
        if (field->Kind() == FieldKind::Data && !field->m_readOnly && field->m_relation == m_table
            && !field->m_origin.isEmpty())
            fields.push_back(field);
    return fields;
}

QString Query::returningClause() const
{
    QStringList names;
    for (Field *field : writableFields())
        if (field->column().blobSlot < 0)
            names << field->m_origin;
    return names.isEmpty() ? QString() : QStringLiteral(" RETURNING ") + names.join(QStringLiteral(", "));
}

void Query::copyReturned(const PreparedStatement &statement, const Row &returned, Row &row) const
{
    // j walks the returned columns in writableFields order, matching returningClause.
    size_t j = 0;
    for (Field *field : writableFields()) {
        if (field->column().blobSlot >= 0)
            continue;
        if (j < statement.outputLayout.columns.size())
            RecordCodec::copyValue(statement.outputLayout.columns[j], returned, field->column(), row);
        ++j;
    }
}

void Query::copyRefreshed(const PreparedStatement &statement, const std::vector<ColumnDescription> &columns,
                          const Row &read, Row &row)
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (Field *target = FindField(columns[i].name); target && target->Kind() == FieldKind::Data)
            RecordCodec::write(target->column(), row, RecordCodec::read(statement.outputLayout.columns[i], read));
}

namespace {

// The input of a statement whose parameters take the values of a row's
// fields of the same name.
Row inputFromRow(Query &query, const ParsedSql &sql, const PreparedStatement &statement, ConnectionImpl &impl,
                 const Row &row)
{
    Row input = impl.messageFor(statement.inputLayout);
    for (size_t i = 0; i < sql.names.size() && i < statement.inputLayout.columns.size(); ++i)
        RecordCodec::write(statement.inputLayout.columns[i], input, query.FieldByName(sql.names[i]).valueOf(row));
    return input;
}

// The insert guard of a query, run in the insert's transaction: no row read
// (or, for an UPDATE, touched) refuses the insert as an update conflict.
void checkInsertGuard(Query &query, const ParsedSql &guard, const QString &table, ConnectionImpl &impl,
                      fb::ITransaction *tx, const Row &row)
{
    auto statement = impl.prepare(guard.text, tx);
    Row input = inputFromRow(query, guard, *statement, impl, row);
    bool found = false;
    // A guard that returns rows needs one row; a statement that returns none must touch at least
    // one row.
    if (statement->returnsRows())
        impl.fetchAll(
            *statement, input, tx, [&] { return std::make_unique<Row>(statement->outputLayout, 0); },
            [&](std::unique_ptr<Row>) { found = true; });
    else
        found = impl.execute(*statement, input, tx, nullptr) > 0;
    if (!found)
        throw DatabaseError::updateConflict(table, guard.text);
}

// The first row of the query's refresh statement for a row, read in the
// write's own transaction (which sees what it wrote); null when none.
std::unique_ptr<Row> readRowAgain(Query &query, const ParsedSql &refresh, ConnectionImpl &impl, fb::ITransaction *tx,
                                  PreparedStatement &statement, const Row &row)
{
    if (!statement.returnsRows())
        throw Exception(QStringLiteral("%1: o comando não devolve registros; use ExecSQL.").arg(query.Name()));
    Row input = inputFromRow(query, refresh, statement, impl, row);
    std::unique_ptr<Row> read;
    impl.fetchAll(
        statement, input, tx, [&] { return std::make_unique<Row>(statement.outputLayout, 0); },
        [&](std::unique_ptr<Row> fetched) {
            // Only the first row read is kept.
            if (!read)
                read = std::move(fetched);
        });
    return read;
}

} // namespace

void Query::SetRefreshSQL(const QString &sql)
{
    m_refreshSql = sql;
    m_refreshParsed = ParsedSql::parse(sql);
}

void Query::SetInsertGuard(const QString &sql)
{
    m_insertGuard = sql;
    m_insertGuardParsed = ParsedSql::parse(sql);
}

void Query::SetClientOrder(const QString &columns)
{
    m_clientOrder = columns.trimmed();
}

void Query::applyClientOrder()
{
    m_order = nullptr;
    if (m_clientOrder.isEmpty())
        return;
    std::vector<ColumnLayout> columns;
    for (const QString &name : m_clientOrder.split(u';', Qt::SkipEmptyParts)) {
        const Field &field = FieldByName(name.trimmed());
        if (field.Kind() != FieldKind::Data || field.column().blobSlot >= 0)
            throw Exception(QStringLiteral("%1: o campo %2 não serve para ordenar os registros.").arg(Name(), name.trimmed()));
        columns.push_back(field.column());
    }
    m_order = [columns](const Row &a, const Row &b) {
        for (const ColumnLayout &column : columns)
            if (const int order = RecordCodec::compareForOrder(column, a, b))
                return order < 0;
        return false;
    };
}

void Query::runStatement(const QString &sql, const std::vector<Binding> &bindings, bool mustTouchRow, Row *posted,
                         const Row *guarded)
{
    ConnectionImpl &impl = m_connection.impl();
    Row after;
    impl.write(this, [&](fb::ITransaction *tx) {
        // The guard runs only for inserts, in the same transaction, before the insert.
        if (guarded && !m_insertGuard.isEmpty())
            checkInsertGuard(*this, m_insertGuardParsed, m_table, impl, tx, *guarded);
        auto statement = impl.prepare(sql, tx);
        Row input = impl.messageFor(statement->inputLayout);
        // Bindings are in the order of the ? marks.
        for (size_t i = 0; i < bindings.size(); ++i)
            RecordCodec::copyValue(bindings[i].field->column(), *bindings[i].row, statement->inputLayout.columns[i],
                                   input);
        Row returned = impl.messageFor(statement->outputLayout);
        // An update that touches no row means the row changed or went away meanwhile, and is
        // refused as a conflict.
        if (impl.execute(*statement, input, tx, &returned) == 0 && mustTouchRow)
            throw DatabaseError::updateConflict(m_table, sql);
        if (!posted)
            return;
        // The row is built in a copy, so a write that fails leaves the posted row as it was.
        after = *posted;
        copyReturned(*statement, returned, after);
        if (m_refreshSql.isEmpty())
            return;
        auto refresh = impl.prepare(m_refreshParsed.text, tx);
        if (std::unique_ptr<Row> read = readRowAgain(*this, m_refreshParsed, impl, tx, *refresh, after))
            copyRefreshed(*refresh, impl.describe(*refresh), *read, after);
    });
    // The row changes once its write is stored.
    if (posted)
        *posted = std::move(after);
}

void Query::storeInsert(Row &row)
{
    QStringList columns, marks;
    std::vector<Binding> bindings;
    for (Field *field : writableFields()) {
        // Null fields are left out so the column's default applies; with every field null the
        // statement is DEFAULT VALUES.
        if (RecordCodec::isNull(field->column(), row))
            continue; // left to the column's default
        columns << field->m_origin;
        marks << QStringLiteral("?");
        bindings.push_back({field, &row});
    }
    QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(m_table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    sql += returningClause();
    runStatement(sql, bindings, false, &row, &row);
}

void Query::storeUpdate(Row &row, const Row &original)
{
    QStringList assignments, conditions;
    std::vector<Binding> bindings, checks;
    std::vector<Field *> changed;
    for (Field *field : writableFields())
        if (!RecordCodec::sameValue(field->column(), row, original))
            changed.push_back(field);
    // No changed column, no statement.
    if (changed.empty())
        return;
    auto condition = [&](Field *field) {
        // IS NULL, since "= ?" with a null never matches.
        if (RecordCodec::isNull(field->column(), original)) {
            conditions << field->m_origin + QStringLiteral(" IS NULL");
        } else {
            conditions << field->m_origin + QStringLiteral(" = ?");
            checks.push_back({field, &original});
        }
    };
    // For ID 5 with NOME 'A' changed to 'B': "UPDATE T SET NOME = ? WHERE ID = ? AND NOME = ?",
    // bound 'B', 5, 'A'.
    for (Field *field : changed) {
        assignments << field->m_origin + QStringLiteral(" = ?");
        bindings.push_back({field, &row});
    }
    for (const QString &key : m_keyFields)
        condition(&FieldByName(key));
    // Only when the changed columns still hold what this row was read with:
    // a change made meanwhile by someone else is never overwritten.
    for (Field *field : changed)
        if (field->column().blobSlot < 0 && !m_keyFields.contains(field->FieldName()))
            condition(field);
    // The check values follow the assignments, matching the order of the ? marks.
    bindings.insert(bindings.end(), checks.begin(), checks.end());
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(m_table, assignments.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" AND ")))
        + returningClause();
    runStatement(sql, bindings, true, &row);
}

void Query::storeDelete(Row &row)
{
    QStringList conditions;
    std::vector<Binding> bindings;
    for (const QString &key : m_keyFields) {
        Field *field = &FieldByName(key);
        if (RecordCodec::isNull(field->column(), row)) {
            conditions << field->m_origin + QStringLiteral(" IS NULL");
        } else {
            conditions << field->m_origin + QStringLiteral(" = ?");
            bindings.push_back({field, &row});
        }
    }
    // A delete matches the row by key alone, whatever its other columns hold now.
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, conditions.join(QStringLiteral(" AND ")));
    runStatement(sql, bindings, false, nullptr); // a row already gone is as good as deleted
}

void Query::initNewRow()
{
    // A new row takes the master's values into fields named like the link parameters.
    if (!m_master || !m_master->Active() || m_master->IsEmpty())
        return;
    for (const auto &[param, masterField] : m_links) {
        Field *field = FindField(param);
        if (field && field->Kind() == FieldKind::Data && !field->ReadOnly())
            field->SetValue(m_master->FieldByName(masterField).Value());
    }
}

void Query::ExecSQL()
{
    if (m_sql.trimmed().isEmpty())
        throw Exception(QStringLiteral("%1 não tem comando SQL.").arg(Name()));
    Close();
    ConnectionImpl &impl = m_connection.impl();
    m_returned.clear();
    m_connection.guarded([&] {
        impl.write(nullptr, [&](fb::ITransaction *tx) {
            // Statements judged DDL that have no parameters are run unprepared, and every cached
            // statement is dropped first.
            if (isDdl(m_parsedText) && m_placeholderNames.empty()) {
                impl.clearStatements(); // changed metadata: prepare everything anew
                impl.executeImmediate(m_parsedText, tx);
                m_rowsAffected = 0;
                return;
            }
            auto statement = impl.prepare(m_parsedText, tx);
            Row input = inputMessage(*statement);
            // Without output the count of rows touched is all there is.
            if (statement->outputLayout.length == 0) {
                m_rowsAffected = int(impl.execute(*statement, input, tx, nullptr));
                return;
            }
            // Left null by a RETURNING that touched no row.
            Row returned = impl.messageFor(statement->outputLayout);
            m_rowsAffected = int(impl.execute(*statement, input, tx, &returned));
            const std::vector<ColumnDescription> &columns = impl.describe(*statement);
            for (size_t i = 0; i < columns.size(); ++i)
                m_returned.insert(columns[i].name, RecordCodec::read(statement->outputLayout.columns[i], returned));
        });
    });
}

QVariant Query::Returned(const QString &column) const
{
    return m_returned.value(column.trimmed().toUpper());
}

void Query::Refresh()
{
    Dataset::Refresh();
}

void Query::failed(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (DatabaseError &e) {
        // An error already handled goes on as it is; any other goes to the handler. Exceptions
        // that are not DatabaseError pass through unchanged.
        if (e.handled())
            throw;
        m_connection.handleError(e);
    }
}
