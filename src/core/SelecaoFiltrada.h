#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

class Query;

// The "Selecionar" page of a registration or movement window: the filter
// boxes the user filled become one SELECT with one condition per filled
// box, every typed or chosen value a bound parameter (never SQL text), and
// the window's dataset is reopened with it.
//
//   SelecaoFiltrada selecao("SELECT * FROM QSV_CLIENTES WHERE 1=1");
//   selecao.Contem("TX_NOME", edtNome->text())              // UPPER(..) LIKE '%TEXT%'
//          .Igual("ID_PERFIL", cmbPerfil->currentData())    // nothing when empty
//          .Ordenar("TX_NOME");
//   selecao.Aplicar(dtmQuistavell()->tblClientes);           // warns when no row
//
// The column expressions are the window's own text; only values come from
// the user. Empty texts, null variants and unchosen ids (0) add nothing.
class SelecaoFiltrada {
public:
    // `prefixo` names the parameters (prefixo1, prefixo2 ...): two
    // selections joined into one statement need different ones.
    explicit SelecaoFiltrada(QString inicio, QString prefixo = QStringLiteral("FILTRO_"));

    // UPPER(expr COLLATE PXW_INTL850) LIKE the upper-case text between "%".
    SelecaoFiltrada &Contem(const QString &expressao, const QString &texto);
    // UPPER(expr COLLATE PXW_INTL850) = the upper-case text.
    SelecaoFiltrada &IgualTexto(const QString &expressao, const QString &texto);
    // expr <operador> value ("=", ">=", "<="): a text is trimmed, an id of 0
    // counts as no choice.
    SelecaoFiltrada &Igual(const QString &expressao, const QVariant &valor) { return Comparar(expressao, "=", valor); }
    SelecaoFiltrada &Comparar(const QString &expressao, const QString &operador, const QVariant &valor);
    // A condition of the window's own with one parameter written "?" (as
    // "ID_CLIENTE IN (SELECT ... WHERE DT_VENDA >= ? AND DT_VENDA <= ?)"),
    // each "?" taking the next value; added only when every value is filled.
    SelecaoFiltrada &Condicao(const QString &condicao, const QVariantList &valores);
    // " ORDER BY ..." closing the statement.
    SelecaoFiltrada &Ordenar(const QString &ordem);

    // How many conditions the filled boxes gave.
    int Condicoes() const { return m_condicoes; }
    QString Sql() const;
    const QVariantMap &Parametros() const { return m_parametros; }

    // Replaces the dataset's statement by this one with its values and opens
    // it; with no row, "NÃO EXISTEM REGISTROS PARA ESTA SELEÇÃO" (a warning)
    // and false.
    bool Aplicar(Query &dataset) const;
    // Only sets and binds (for a dataset that another step opens).
    void Preparar(Query &dataset) const;

    static QString TextoSemRegistros();

private:
    QString novoParametro(const QVariant &valor);

    QString m_sql;
    QString m_prefixo;
    QString m_ordem;
    QVariantMap m_parametros;
    int m_condicoes = 0;
};

// Whether a filter box's value counts as filled: a non-blank text, a valid
// date, a non-zero id.
bool FiltroPreenchido(const QVariant &valor);
