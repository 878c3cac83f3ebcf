#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class Query;

// The statement a report window runs, built as the report Parts build it
// (a fixed SELECT, one " AND ..." condition per active filter in a fixed
// order, a fixed ORDER BY) but with every filter value bound as a
// parameter: dates as dates, texts as texts, ids as integers. The rows
// returned are those of the statement with the values pasted in.
//
//   ConsultaRelatorio sql(" SELECT * FROM OVN_PEDIDOS WHERE 1=1");
//   sql.Desde("OVN_PEDIDOS.DT_PEDIDO", inicio)          // nothing when inicio is null
//      .Igual("OVN_PEDIDOS.ID_CLIENTE", idCliente)
//      .UmDe("OVN_PRODUTOS.ID_CLASSE", classes)          // AND ( c = :P3 OR c = :P4 OR 1=2)
//      .Texto(" ORDER BY OVN_PEDIDOS.DT_PEDIDO");
//   sql.Aplicar(qryPedidos);                             // SetSQL and the parameters
//
// Texto takes only the program's own fixed text, never a value typed or
// read from outside. Parameters are named P1, P2 ... in order of use.
class ConsultaRelatorio {
public:
    explicit ConsultaRelatorio(QString inicio = {});

    ConsultaRelatorio &Texto(const QString &fixo);
    // A parameter of the value, for a piece written by hand: Texto(" AND X >= " + Parametro(v)).
    QString Parametro(const QVariant &valor);

    // " AND coluna = :Pn" (likewise <>, >, >= ...).
    ConsultaRelatorio &Igual(const QString &coluna, const QVariant &valor);
    // Igual when there is a value: not invalid, NULL or an empty text (a
    // filter left at "Todos").
    ConsultaRelatorio &IgualSeHouver(const QString &coluna, const QVariant &valor);
    ConsultaRelatorio &Compara(const QString &coluna, const QString &operador, const QVariant &valor);
    // Both bounds, included: " AND coluna >= :Pn AND coluna <= :Pm". A null
    // date stands for the empty picker's zero date, 30/12/1899.
    ConsultaRelatorio &Periodo(const QString &coluna, const QDate &inicio, const QDate &fim);
    // One bound, left out when the date is null (the optional periods).
    ConsultaRelatorio &Desde(const QString &coluna, const QDate &inicio);
    ConsultaRelatorio &Ate(const QString &coluna, const QDate &fim);
    // " AND coluna IN (:Pn, ...)". The caller refuses an empty list before
    // (an empty list here throws, as the database would refuse "IN ()").
    ConsultaRelatorio &EmLista(const QString &coluna, const QVariantList &valores);
    // "AND ( coluna = :Pn OR ... 1=2)": no row when the list is empty.
    ConsultaRelatorio &UmDe(const QString &coluna, const QVariantList &valores);

    // This statement inside another (a derived table the server sums):
    // `antes` + the statement so far + `depois`, the parameters kept.
    ConsultaRelatorio &Envolver(const QString &antes, const QString &depois);

    // The rows ordered by the program once read, by these result columns
    // ("CD_PRODUTO;ID_PRODUTO"), instead of by an ORDER BY: cheaper for a
    // summary of some thousand rows, which the server would sort with
    // every column shown (Query::SetClientOrder). Only for columns the
    // server orders alike (text of the default collation, numbers, dates).
    ConsultaRelatorio &OrdemNoCliente(const QString &colunas);

    const QString &Sql() const { return m_sql; }
    const std::vector<std::pair<QString, QVariant>> &Parametros() const { return m_parametros; }
    const QString &OrdemCliente() const { return m_ordemCliente; }
    // The statement replaces the query's SQL text (closing it), the
    // parameters get their values, and the query takes the statement's
    // client order (none unless given). The query is not opened.
    void Aplicar(Query &query) const;

    // The date the Delphi programs give an empty date picker.
    static QDate DataVazia() { return QDate(1899, 12, 30); }

private:
    QString m_sql;
    std::vector<std::pair<QString, QVariant>> m_parametros;
    QString m_ordemCliente;
};
