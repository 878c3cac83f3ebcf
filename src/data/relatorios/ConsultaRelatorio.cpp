// The statement builder of the report queries: fixed text and bound values.

#include "data/relatorios/ConsultaRelatorio.h"

#include "platform/base/Exception.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace {

// Dates are bound as timestamps at midnight, as the text 'mm/dd/yyyy' reads.
QVariant valorConsultaRelatorio(const QVariant &valor)
{
    // A date becomes a timestamp at 00:00 and an invalid date becomes the empty picker's date; any
    // other value is bound unchanged.
    if (valor.typeId() == QMetaType::QDate) {
        const QDate data = valor.toDate();
        return QDateTime(data.isValid() ? data : ConsultaRelatorio::DataVazia(), QTime(0, 0));
    }
    return valor;
}

}  // namespace

ConsultaRelatorio::ConsultaRelatorio(QString inicio) : m_sql(std::move(inicio)) {}

ConsultaRelatorio &ConsultaRelatorio::Texto(const QString &fixo)
{
    m_sql += fixo;
    return *this;
}

QString ConsultaRelatorio::Parametro(const QVariant &valor)
{
    // Names follow the count bound so far: with two already bound, this one is P3, and ":P3" is
    // returned for the text.
    const QString nome = QStringLiteral("P%1").arg(m_parametros.size() + 1);
    m_parametros.emplace_back(nome, valorConsultaRelatorio(valor));
    return u':' + nome;
}

ConsultaRelatorio &ConsultaRelatorio::Igual(const QString &coluna, const QVariant &valor)
{
    return Compara(coluna, QStringLiteral("="), valor);
}

ConsultaRelatorio &ConsultaRelatorio::IgualSeHouver(const QString &coluna, const QVariant &valor)
{
    // Only these count as no filter; an integer 0 or a text of spaces is still compared.
    const bool vazio = !valor.isValid() || valor.isNull()
        || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty());
    return vazio ? *this : Igual(coluna, valor);
}

ConsultaRelatorio &ConsultaRelatorio::Compara(const QString &coluna, const QString &operador, const QVariant &valor)
{
    // The column and operator are pasted as text, so, like Texto, they take only the program's own
    // text.
    m_sql += QStringLiteral(" AND %1 %2 %3 ").arg(coluna, operador, Parametro(valor));
    return *this;
}

ConsultaRelatorio &ConsultaRelatorio::Periodo(const QString &coluna, const QDate &inicio, const QDate &fim)
{
    // Unlike Desde and Ate, both bounds are always written; a null fim keeps only rows dated up to
    // 30/12/1899.
    Compara(coluna, QStringLiteral(">="), inicio.isValid() ? inicio : DataVazia());
    return Compara(coluna, QStringLiteral("<="), fim.isValid() ? fim : DataVazia());
}

ConsultaRelatorio &ConsultaRelatorio::Desde(const QString &coluna, const QDate &inicio)
{
    return inicio.isValid() ? Compara(coluna, QStringLiteral(">="), inicio) : *this;
}

ConsultaRelatorio &ConsultaRelatorio::Ate(const QString &coluna, const QDate &fim)
{
    return fim.isValid() ? Compara(coluna, QStringLiteral("<="), fim) : *this;
}

ConsultaRelatorio &ConsultaRelatorio::EmLista(const QString &coluna, const QVariantList &valores)
{
    // Throws before adding anything, so the statement and its parameters are left as they were.
    if (valores.isEmpty())
        throw Exception(QStringLiteral("Lista vazia na condição de %1.").arg(coluna));
    QStringList nomes;
    for (const QVariant &valor : valores)
        nomes << Parametro(valor);
    m_sql += QStringLiteral(" AND %1 IN (%2) ").arg(coluna, nomes.join(QStringLiteral(", ")));
    return *this;
}

ConsultaRelatorio &ConsultaRelatorio::UmDe(const QString &coluna, const QVariantList &valores)
{
    m_sql += QStringLiteral(" AND ( ");
    // Each value adds " c = :Pn OR " and the closing 1=2 ends the chain; for example, [5, 7] with
    // two parameters already bound gives " AND (  c = :P3 OR  c = :P4 OR  1=2) ".
    for (const QVariant &valor : valores)
        m_sql += QStringLiteral(" %1 = %2 OR ").arg(coluna, Parametro(valor));
    m_sql += QStringLiteral(" 1=2) ");
    return *this;
}

ConsultaRelatorio &ConsultaRelatorio::Envolver(const QString &antes, const QString &depois)
{
    // Parameter names are kept as written, and any added later go on numbering after them.
    m_sql = antes + m_sql + depois;
    return *this;
}

ConsultaRelatorio &ConsultaRelatorio::OrdemNoCliente(const QString &colunas)
{
    m_ordemCliente = colunas;
    return *this;
}

void ConsultaRelatorio::Aplicar(Query &query) const
{
    // The text goes in before the values, as the parameters are looked up by the names it holds.
    query.SetSQL(m_sql);
    query.SetClientOrder(m_ordemCliente);
    for (const auto &[nome, valor] : m_parametros)
        query.ParamByName(nome).SetValue(valor);
}
