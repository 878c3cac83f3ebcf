/*
 * Reads a snapshot of the user schema from Firebird's system tables and answers later questions
 * from memory without going back to the server. read runs one query for each kind of object:
 * relations, columns, indexes with their segments and constraints, followed by domains,
 * generators, exceptions, procedures and triggers. Names are stored trimmed and upper-cased.
 * Indexes are read before constraints because a constraint's columns are copied from its index.
 * The satisfies overloads compare a wanted index or constraint against the snapshot.
 */
#include "platform/db/DatabaseCatalog.h"

#include "platform/db/Query.h"

#include <functional>

namespace {

// Runs a query and hands each row to `row`.
void forEachCatalogRow(Connection &connection, const QString &sql, const std::function<void(Query &)> &row)
{
    Query query(connection);
    query.SetSQL(sql);
    query.Open();
    // The query is closed only after the loop ends, so a callback that throws skips the Close
    // call.
    for (query.First(); !query.Eof(); query.Next())
        row(query);
    query.Close();
}

QString catalogText(Query &query, const char *field)
{
    // System-table names are padded CHAR values. Upper-casing them means every lookup key must be
    // upper-case too.
    return query.FieldByName(QString::fromLatin1(field)).AsString().trimmed().toUpper();
}

QString catalogTextType(int fieldType)
{
    switch (fieldType) {
    case 37: // varying
        return QStringLiteral("VARCHAR");
    case 14: // text
        return QStringLiteral("CHAR");
    default:
        // An empty string marks a column that is not of one of the two text types.
        return QString();
    }
}

} // namespace

DatabaseCatalog DatabaseCatalog::read(Connection &connection)
{
    DatabaseCatalog catalog;
    forEachCatalogRow(connection,
               QStringLiteral("SELECT RDB$RELATION_NAME AS NOME, RDB$VIEW_SOURCE AS FONTE, "
                              "CASE WHEN RDB$VIEW_BLR IS NULL THEN 0 ELSE 1 END AS VISAO FROM RDB$RELATIONS "
                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
               [&](Query &q) {
                   const QString name = catalogText(q, "NOME");
                   catalog.m_relations.insert(name);
                   // Views are the relations that have BLR. Their source text is kept exactly as
                   // read, without trimming or upper-casing.
                   if (q.FieldByName(QStringLiteral("VISAO")).AsInteger() == 1)
                       catalog.m_viewSources.insert(name, q.FieldByName(QStringLiteral("FONTE")).AsString());
               });
    forEachCatalogRow(connection,
               QStringLiteral("SELECT RF.RDB$RELATION_NAME AS TABELA, RF.RDB$FIELD_NAME AS COLUNA, "
                              "COALESCE(RF.RDB$NULL_FLAG, 0) + COALESCE(F.RDB$NULL_FLAG, 0) AS OBRIGATORIA, "
                              "F.RDB$FIELD_TYPE AS TIPO, F.RDB$CHARACTER_LENGTH AS LARGURA "
                              "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                              "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 "
                              "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"),
               [&](Query &q) {
                   const QString table = catalogText(q, "TABELA");
                   const QString name = catalogText(q, "COLUNA");
                   Column column;
                   // A column is required when its own flag or its domain's flag is set, so either
                   // flag makes the sum greater than 0.
                   column.notNull = q.FieldByName(QStringLiteral("OBRIGATORIA")).AsInteger() > 0;
                   column.textType = catalogTextType(q.FieldByName(QStringLiteral("TIPO")).AsInteger());
                   column.textLength = q.FieldByName(QStringLiteral("LARGURA")).AsInteger();
                   // Columns are keyed as "TABLE.COLUMN", for example "CLIENTE.NOME", the same
                   // form that column() builds for a lookup.
                   catalog.m_columns.insert(table + u'.' + name, column);
                   // Rows arrive ordered by field position, so each table's list keeps its
                   // declared column order.
                   catalog.m_columnOrder[table] << name;
               });
    forEachCatalogRow(connection,
               QStringLiteral("SELECT I.RDB$INDEX_NAME AS NOME, I.RDB$RELATION_NAME AS TABELA, "
                              "COALESCE(I.RDB$UNIQUE_FLAG, 0) AS UNICO, COALESCE(I.RDB$INDEX_TYPE, 0) AS DESCENDENTE, "
                              "S.RDB$FIELD_NAME AS COLUNA FROM RDB$INDICES I "
                              "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                              "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
                              "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"),
               [&](Query &q) {
                   // The first row of an index creates its entry, and later rows of the same index
                   // append their columns in segment order.
                   Index &index = catalog.m_indexes[catalogText(q, "NOME")];
                   index.table = catalogText(q, "TABELA");
                   index.unique = q.FieldByName(QStringLiteral("UNICO")).AsInteger() == 1;
                   index.descending = q.FieldByName(QStringLiteral("DESCENDENTE")).AsInteger() == 1;
                   const QString column = catalogText(q, "COLUNA");
                   // The left join yields an index without segments as one row with an empty
                   // column, which adds nothing.
                   if (!column.isEmpty())
                       index.columns << column;
               });
    forEachCatalogRow(connection,
               QStringLiteral("SELECT C.RDB$CONSTRAINT_NAME AS NOME, C.RDB$CONSTRAINT_TYPE AS TIPO, "
                              "C.RDB$RELATION_NAME AS TABELA, C.RDB$INDEX_NAME AS INDICE, "
                              "U.RDB$RELATION_NAME AS REFERENCIA, U.RDB$INDEX_NAME AS INDICE_REFERENCIA "
                              "FROM RDB$RELATION_CONSTRAINTS C "
                              "LEFT JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
                              "LEFT JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ"),
               [&](Query &q) {
                   Constraint constraint;
                   constraint.name = catalogText(q, "NOME");
                   constraint.type = catalogText(q, "TIPO");
                   constraint.table = catalogText(q, "TABELA");
                   // A constraint without an index, such as a check, finds an empty Index in
                   // value() and gets no columns.
                   constraint.columns = catalog.m_indexes.value(catalogText(q, "INDICE")).columns;
                   constraint.referencedTable = catalogText(q, "REFERENCIA");
                   // For anything but a foreign key the left joins give an empty referenced table
                   // and an empty column list.
                   constraint.referencedColumns = catalog.m_indexes.value(catalogText(q, "INDICE_REFERENCIA")).columns;
                   catalog.m_constraints << constraint;
               });
    const QList<std::pair<SchemaObjectKind, QString>> objects = {
        {SchemaObjectKind::Domain, QStringLiteral("SELECT RDB$FIELD_NAME AS NOME FROM RDB$FIELDS "
                                                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                                  "AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$'")},
        {SchemaObjectKind::Generator, QStringLiteral("SELECT RDB$GENERATOR_NAME AS NOME FROM RDB$GENERATORS "
                                                     "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {SchemaObjectKind::Exception, QStringLiteral("SELECT RDB$EXCEPTION_NAME AS NOME FROM RDB$EXCEPTIONS")},
        {SchemaObjectKind::Procedure, QStringLiteral("SELECT RDB$PROCEDURE_NAME AS NOME FROM RDB$PROCEDURES "
                                                     "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {SchemaObjectKind::Trigger, QStringLiteral("SELECT RDB$TRIGGER_NAME AS NOME FROM RDB$TRIGGERS "
                                                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
    };
    for (const auto &[kind, sql] : objects)
        forEachCatalogRow(connection, sql,
                          [&, kind = kind](Query &q) { catalog.m_objects[int(kind)].insert(catalogText(q, "NOME")); });
    return catalog;
}

std::optional<DatabaseCatalog::Column> DatabaseCatalog::column(const QString &table, const QString &name) const
{
    auto found = m_columns.constFind(table + u'.' + name);
    if (found == m_columns.constEnd())
        return std::nullopt;
    return *found;
}

QStringList DatabaseCatalog::primaryKey(const QString &table) const
{
    // Returns the columns of the first primary key found for the table, or an empty list when the
    // table has none.
    for (const Constraint &c : m_constraints)
        if (c.table == table && c.type == u"PRIMARY KEY")
            return c.columns;
    return {};
}

bool DatabaseCatalog::hasConstraintNamed(const QString &name) const
{
    for (const Constraint &c : m_constraints)
        if (c.name == name)
            return true;
    return false;
}

bool DatabaseCatalog::hasObject(SchemaObjectKind kind, const QString &name) const
{
    return m_objects.value(int(kind)).contains(name);
}

bool DatabaseCatalog::satisfies(const SchemaIndex &wanted) const
{
    for (const Index &index : m_indexes)
        if (index.table == wanted.table && index.columns == wanted.columns && index.unique == wanted.unique
            && index.descending == wanted.descending)
            return true;
    return false;
}

bool DatabaseCatalog::satisfies(const SchemaConstraint &wanted) const
{
    switch (wanted.kind) {
    case SchemaConstraintKind::PrimaryKey:
        // Checks only that some primary key exists on the table, not which columns it covers.
        return !primaryKey(wanted.table).isEmpty();
    case SchemaConstraintKind::Unique:
        for (const Index &index : m_indexes)
            if (index.table == wanted.table && index.columns == wanted.columns && index.unique)
                return true;
        return false;
    case SchemaConstraintKind::ForeignKey:
        for (const Constraint &c : m_constraints)
            if (c.type == u"FOREIGN KEY" && c.table == wanted.table && c.columns == wanted.columns
                && c.referencedTable == wanted.referencedTable
                && (wanted.referencedColumns.isEmpty() || c.referencedColumns == wanted.referencedColumns))
                return true;
        return false;
    case SchemaConstraintKind::Check:
        // Check constraints are matched by name only, never by their condition.
        return hasConstraintNamed(wanted.name);
    }
    // Reached only for a kind value outside the enum's listed cases.
    return false;
}
