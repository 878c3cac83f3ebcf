#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a schema's SQL statements declare, read from their text: tables with
// their columns and constraints, indexes, foreign keys and checks added by
// ALTER TABLE, views, and named objects (domains, generators, exceptions,
// procedures, triggers). Each item keeps the statement that creates it.
//
// Understood statements: CREATE TABLE, ALTER TABLE ... ADD CONSTRAINT,
// CREATE [UNIQUE] [ASC|DESC] INDEX, CREATE VIEW, CREATE DOMAIN, CREATE
// GENERATOR / SEQUENCE, CREATE EXCEPTION, CREATE PROCEDURE, CREATE TRIGGER.
// Any other statement is refused with an Exception naming it, so that a
// schema file never holds something an existing database would not get.
struct SchemaColumn {
    QString name;
    QString definition; // the text after the name: "VARCHAR(60) NOT NULL"
    bool notNull = false;
    bool hasDefault = false;
    QString textType;   // "VARCHAR" or "CHAR" for text columns, else empty
    int textLength = 0;

    // The definition without NOT NULL, to add the column to a table that may
    // hold rows (a default fills them, so a column with one keeps it).
    QString definitionForExistingRows() const;
};

enum class SchemaConstraintKind { PrimaryKey, Unique, ForeignKey, Check };

struct SchemaConstraint {
    SchemaConstraintKind kind = SchemaConstraintKind::Check;
    QString name;           // empty when the statement names none
    QString table;
    QStringList columns;
    QString referencedTable;
    QStringList referencedColumns; // empty: the referenced table's primary key
    QString condition;      // of a check, without its parentheses
    QString body;           // "PRIMARY KEY (ID)", "FOREIGN KEY (A) REFERENCES T", ...

    // "ALTER TABLE T ADD [CONSTRAINT N] body".
    QString addStatement() const;
    // "FK_X (T.A -> R)" for messages.
    QString description() const;
};

struct SchemaTable {
    QString name;
    QList<SchemaColumn> columns;
    QList<SchemaConstraint> constraints; // declared inside CREATE TABLE
    QString statement;

    const SchemaColumn *column(const QString &name) const;
    const SchemaConstraint *primaryKey() const;
};

struct SchemaIndex {
    QString name;
    QString table;
    QStringList columns;
    bool unique = false;
    bool descending = false;
    QString statement;
};

struct SchemaView {
    QString name;
    QStringList columns; // empty when the statement lists none
    QString select;      // the text after AS
    QString statement;
};

// Objects known by their name alone.
enum class SchemaObjectKind { Domain, Generator, Exception, Procedure, Trigger };

struct SchemaObject {
    SchemaObjectKind kind = SchemaObjectKind::Generator;
    QString name;
    QString statement;
};

class SchemaDefinition {
public:
    // Every statement of the "*.sql" files of a folder, in name order.
    static SchemaDefinition fromFolder(const QString &folder);
    static SchemaDefinition fromText(const QString &text);

    // Adds one statement (comments allowed); throws Exception for a
    // statement of a kind not understood.
    void add(const QString &statement);

    const QList<SchemaTable> &tables() const { return m_tables; }
    // Constraints added by ALTER TABLE, in statement order.
    const QList<SchemaConstraint> &constraints() const { return m_constraints; }
    const QList<SchemaIndex> &indexes() const { return m_indexes; }
    const QList<SchemaView> &views() const { return m_views; }
    const QList<SchemaObject> &objects() const { return m_objects; }

    const SchemaTable *table(const QString &name) const;

private:
    QList<SchemaTable> m_tables;
    QList<SchemaConstraint> m_constraints;
    QList<SchemaIndex> m_indexes;
    QList<SchemaView> m_views;
    QList<SchemaObject> m_objects;
};

// The text with each comment replaced by a space; quoted text is kept.
QString WithoutSqlComments(const QString &text);
