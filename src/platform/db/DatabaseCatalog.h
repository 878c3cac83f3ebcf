#pragma once

#include "platform/db/SchemaDefinition.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// What a database holds, read from its system tables in one go: tables and
// views with their columns, primary keys, unique and foreign keys, checks,
// indexes and named objects. Names are compared in upper case.
class DatabaseCatalog {
public:
    struct Column {
        bool notNull = false;
        QString textType; // "VARCHAR" or "CHAR" for text columns, else empty
        int textLength = 0;
    };

    struct Index {
        QString table;
        QStringList columns;
        bool unique = false;
        bool descending = false;
    };

    struct Constraint {
        QString name;
        QString type; // "PRIMARY KEY", "UNIQUE", "FOREIGN KEY", "CHECK", "NOT NULL"
        QString table;
        QStringList columns;
        QString referencedTable;
        QStringList referencedColumns;
    };

    static DatabaseCatalog read(Connection &connection);

    bool hasRelation(const QString &name) const { return m_relations.contains(name); }
    bool isView(const QString &name) const { return m_viewSources.contains(name); }
    QString viewSource(const QString &name) const { return m_viewSources.value(name); }
    QStringList columnNames(const QString &relation) const { return m_columnOrder.value(relation); }
    std::optional<Column> column(const QString &table, const QString &column) const;

    QStringList primaryKey(const QString &table) const;
    bool hasIndexNamed(const QString &name) const { return m_indexes.contains(name); }
    bool hasConstraintNamed(const QString &name) const;
    bool hasObject(SchemaObjectKind kind, const QString &name) const;

    // Whether the database already holds what a definition declares, under
    // whatever name: an index or key on the same columns, a foreign key to the
    // same table, a check of the same name.
    bool satisfies(const SchemaIndex &index) const;
    bool satisfies(const SchemaConstraint &constraint) const;

private:
    QSet<QString> m_relations;
    QHash<QString, QString> m_viewSources;
    QHash<QString, QStringList> m_columnOrder;
    QHash<QString, Column> m_columns; // "TABLE.COLUMN"
    QHash<QString, Index> m_indexes;
    QList<Constraint> m_constraints;
    QHash<int, QSet<QString>> m_objects; // by SchemaObjectKind
};
