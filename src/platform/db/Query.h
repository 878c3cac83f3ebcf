#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <vector>

class Connection;
class RowReader;
struct PreparedStatement;
struct ColumnDescription;

// A dataset over an SQL statement of a Connection: opening reads the first
// rows, and the rest are read as they are needed (moving past them, a grid
// scrolling, a search, Last); counting asks the server. Inside a
// TransactionScope the rows are read whole at open. Each post or delete
// writes its row at once through INSERT, UPDATE and DELETE statements
// generated for the table being updated.
//
//   Query sales(connection);
//   sales.SetSQL("SELECT V.*, C.TX_NOME FROM OVN_VENDAS V LEFT JOIN QSV_CLIENTES C "
//                "ON C.ID_CLIENTE = V.ID_CLIENTE WHERE V.ID_SERIE = :ID_SERIE");
//   sales.SetKeyLinks("OVN_VENDAS.ID_VENDA");   // table and key
//   sales.ParamByName("ID_SERIE").SetAsInteger(1);
//   sales.Open();
//
// The table is the one named in KeyLinks or UpdateTable, else the only table
// of the statement; the key, when KeyLinks names none, is the table's primary
// key. Columns of other tables and expressions are read-only. A statement
// without table or key gives a read-only dataset.
//
// An UPDATE writes only the columns that changed, and only when none of them
// changed in the database since the row was read: otherwise the post fails
// as an update conflict and nothing is overwritten.
class Query : public Dataset {
public:
    explicit Query(Connection &connection);
    ~Query() override;

    Connection &connection() const { return m_connection; }

    // Replacing the text closes the dataset; parameters of the same name
    // keep their values.
    void SetSQL(const QString &sql);
    const QString &SQL() const { return m_sql; }

    Param &ParamByName(const QString &name);
    const std::vector<std::unique_ptr<Param>> &Params() const { return m_params; }

    // "ID_VENDA", "ID_GRUPO;ID_ACESSO" or with the table: "OVN_VENDAS.ID_VENDA".
    void SetKeyLinks(const QString &keyLinks);
    const QString &KeyLinks() const { return m_keyLinks; }
    void SetUpdateTable(const QString &table);
    // A statement that reads one row again after it is posted, so that
    // joined, calculated-by-the-server and read-only columns show what the
    // post made of them; its parameters take the values of the fields of
    // the same name:
    //   SetRefreshSQL("SELECT P.*, G.TX_DESCRICAO AS TX_GRUPO FROM OVN_PRODUTOS P "
    //                 "LEFT JOIN OVN_GRUPOS G ON G.ID_GRUPO = P.ID_GRUPO WHERE P.ID_PRODUTO = :ID_PRODUTO");
    void SetRefreshSQL(const QString &sql);
    const QString &RefreshSQL() const { return m_refreshSql; }
    // Whether rows can be written, as far as known after opening.
    bool CanModify() const { return canModify(); }
    // A statement run before each insert of a row, in the insert's own
    // transaction, its parameters taking the values of the new row's fields
    // of the same name: the insert goes on only when it reads a row (an
    // UPDATE: touches one), and fails as an update conflict otherwise (what
    // the row belongs to was removed or changed by another workstation
    // meanwhile). An UPDATE that changes nothing holds its row until the
    // insert's transaction ends, so that a change of it by another
    // transaction waits for the insert, or the insert for the change and
    // then reads its condition again:
    //   items.SetInsertGuard("UPDATE OVN_VENDAS SET ID_VENDA = ID_VENDA WHERE ID_VENDA = :ID_VENDA "
    //                        "AND TP_SITUACAO <> 'X'");
    void SetInsertGuard(const QString &sql);
    const QString &InsertGuard() const { return m_insertGuard; }

    // The rows ordered here instead of by an ORDER BY of the statement:
    // every row is read at open, and the rows are shown ordered by these
    // columns, each as the server orders it (RecordCodec::compareForOrder);
    // rows alike in all of them keep the order they were read in. The
    // server sorts whole records, the columns shown with the keys, in a
    // sort of its own: for a result of a few thousand rows, read whole
    // anyway, ordering them here costs a fraction of that. Empty: the
    // statement's own order. Takes effect at the next open; a column not
    // in the result, or a blob, fails the open.
    //   summary.SetClientOrder("CD_PRODUTO;ID_PRODUTO");
    void SetClientOrder(const QString &columns);
    const QString &ClientOrder() const { return m_clientOrder; }

    // Makes this query a detail of `master`: each parameter named in `links`
    // takes the value of the master's field of the same name
    // ("ID_VENDA"), or of the field named after "=" ("ID_VENDA=ID"; several
    // separated by ";"). The query reads its rows again when the master
    // moves to another row or its linking fields change, and a new row
    // takes the linking values. While the master adds a row and the link is
    // its key, the detail is empty without a read.
    void SetMasterSource(Dataset *master, const QString &links);
    Dataset *MasterSource() const { return m_master; }

    // Runs a statement that returns no rows (INSERT, UPDATE, DELETE, DDL,
    // EXECUTE PROCEDURE) in the default transaction (committed at once) or
    // in the active TransactionScope.
    void ExecSQL();
    int RowsAffected() const { return m_rowsAffected; }
    // What the last ExecSQL's RETURNING gave, by the column's name (null
    // when it touched no row or returned no such column): a counter moved
    // and read in one statement.
    //   counter.SetSQL("UPDATE SIS_CODIGOS SET ID_CODIGO = ID_CODIGO + 1 "
    //                  "WHERE TX_TABELA = :CHAVE RETURNING ID_CODIGO");
    //   counter.ExecSQL();
    //   int id = counter.Returned("ID_CODIGO").toInt();
    QVariant Returned(const QString &column) const;

    void Refresh() override;

    // The connection is being destroyed: this query can no longer read.
    void connectionDestroyed() { m_connectionAlive = false; }
    // The database's metadata is about to change (`readRest`: the rows not
    // read yet are read now) or the attachment goes (they are read no
    // more); the statement is prepared again at the next open.
    void dropReader(bool readRest);

protected:
    void openData() override;
    void closeData() override;
    bool fetchRows(int count) override;
    int countRows() const override;
    std::optional<QVariant> lookupUnread(const Field &keyField, const QVariant &value,
                                         const Field &resultField) const override;
    void storeInsert(Row &row) override;
    void storeUpdate(Row &row, const Row &original) override;
    void storeDelete(Row &row) override;
    void initNewRow() override;
    bool canModify() const override { return m_canModify; }
    QStringList keyFieldNames() const override { return m_keyFields; }
    [[noreturn]] void failed(std::exception_ptr error) override;

private:
    class MasterLink;
    // A value to bind: a field of a row.
    struct Binding {
        Field *field;
        const Row *row;
    };

    void parse();
    // The comparator of the client order over the columns just laid out.
    void applyClientOrder();
    Row inputMessage(const PreparedStatement &statement) const;
    void resolveTarget(const std::vector<ColumnDescription> &columns);
    std::vector<Field *> writableFields() const;
    QString returningClause() const;
    // Runs a write of the dataset in one try of its transaction (after the
    // insert guard, for the `guarded` row). `posted`, the row written,
    // takes what the statement returned and what the refresh statement
    // reads, in the same transaction, once that is stored.
    void runStatement(const QString &sql, const std::vector<Binding> &bindings, bool mustTouchRow, Row *posted,
                      const Row *guarded = nullptr);
    void copyReturned(const PreparedStatement &statement, const Row &returned, Row &row) const;
    // Each column the refresh statement read goes to the data field of the
    // same name.
    void copyRefreshed(const PreparedStatement &statement, const std::vector<ColumnDescription> &columns,
                       const Row &read, Row &row);
    QVariantList masterValues() const;
    void applyMasterValues();
    void masterChanged();
    // The master is adding a row and the link is its key: no detail row is
    // stored for it, so none is read.
    bool masterRowIsNew() const;

    Connection &m_connection;
    QString m_sql;
    QString m_parsedText;
    std::vector<QString> m_placeholderNames;
    std::vector<std::unique_ptr<Param>> m_params;
    QString m_keyLinks;
    QString m_updateTable;
    QString m_refreshSql;
    ParsedSql m_refreshParsed;
    QString m_insertGuard;
    ParsedSql m_insertGuardParsed;
    QString m_clientOrder;

    QString m_describedSql;
    QString m_table;
    QStringList m_keyFields;
    bool m_canModify = false;

    Dataset *m_master = nullptr;
    std::vector<std::pair<QString, QString>> m_links; // parameter, master field
    std::unique_ptr<MasterLink> m_masterLink;
    QVariantList m_appliedLinkValues;

    // The open result while rows remain to be read; its statement and
    // input, for counting.
    std::unique_ptr<RowReader> m_reader;
    std::shared_ptr<PreparedStatement> m_readStatement; // this query's own
    QString m_readSql; // the statement read in parts (what is counted)
    Row m_openInput;

    int m_rowsAffected = 0;
    QVariantMap m_returned; // the last ExecSQL's RETURNING, by column
    bool m_connectionAlive = true;
};
