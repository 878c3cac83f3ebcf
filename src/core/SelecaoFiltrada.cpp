/*
 * Builds a filtered SELECT step by step. Each filter method skips itself when its value is empty
 * according to FiltroPreenchido; otherwise it appends an AND condition with a numbered named
 * parameter and stores the value under that name. The starting text must already end in a WHERE
 * clause for the appended ANDs to fit. Sql adds ORDER BY only at the end, so Ordenar can be called
 * anywhere in the chain. Preparar closes the query, sets its text and binds every stored
 * parameter, and Aplicar also opens it and shows a warning when no rows come back.
 */
#include "core/SelecaoFiltrada.h"

#include "platform/db/Query.h"
#include "platform/ui/DialogService.h"

#include <QDate>
#include <QDateTime>

using namespace Qt::StringLiterals;

bool FiltroPreenchido(const QVariant &valor)
{
    // Invalid and null values count as empty, and so does a zero integer, so id 0 means no filter;
    // other types such as double or bool always count as filled, even when false or 0.0.
    if (!valor.isValid() || valor.isNull())
        return false;
    switch (valor.typeId()) {
    case QMetaType::QString:
        return !valor.toString().trimmed().isEmpty();
    case QMetaType::QDate:
        return valor.toDate().isValid();
    case QMetaType::QDateTime:
        return valor.toDateTime().isValid();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return valor.toLongLong() != 0;
    default:
        return true;
    }
}

namespace {

QVariant valorDoFiltro(const QVariant &valor)
{
    // Text is trimmed, and a date becomes midnight of that day, so it compares against timestamp
    // columns from the start of the day.
    if (valor.typeId() == QMetaType::QString)
        return valor.toString().trimmed();
    if (valor.typeId() == QMetaType::QDate)
        return QDateTime(valor.toDate(), QTime(0, 0));
    return valor;
}

} // namespace

SelecaoFiltrada::SelecaoFiltrada(QString inicio, QString prefixo)
    : m_sql(std::move(inicio)), m_prefixo(std::move(prefixo))
{
}

QString SelecaoFiltrada::novoParametro(const QVariant &valor)
{
    // The name is the prefix plus a 1-based count, so with prefix "P" the values are bound as P1,
    // P2 and so on.
    const QString nome = m_prefixo + QString::number(m_parametros.size() + 1);
    m_parametros.insert(nome, valorDoFiltro(valor));
    return u":"_s + nome;
}

SelecaoFiltrada &SelecaoFiltrada::Contem(const QString &expressao, const QString &texto)
{
    if (!FiltroPreenchido(texto))
        return *this;
    // The text is wrapped in % for a substring match and upper-cased to match the UPPER on the
    // column side, so "ana " becomes "%ANA%".
    const QString parametro = novoParametro(u"%"_s + texto.trimmed().toUpper() + u"%"_s);
    m_sql += u" AND UPPER(%1 COLLATE PXW_INTL850) LIKE %2"_s.arg(expressao, parametro);
    ++m_condicoes;
    return *this;
}

SelecaoFiltrada &SelecaoFiltrada::IgualTexto(const QString &expressao, const QString &texto)
{
    if (!FiltroPreenchido(texto))
        return *this;
    const QString parametro = novoParametro(texto.trimmed().toUpper());
    m_sql += u" AND UPPER(%1 COLLATE PXW_INTL850) = %2"_s.arg(expressao, parametro);
    ++m_condicoes;
    return *this;
}

SelecaoFiltrada &SelecaoFiltrada::Comparar(const QString &expressao, const QString &operador, const QVariant &valor)
{
    if (!FiltroPreenchido(valor))
        return *this;
    const QString parametro = novoParametro(valor);
    m_sql += u" AND %1 %2 %3"_s.arg(expressao, operador, parametro);
    ++m_condicoes;
    return *this;
}

SelecaoFiltrada &SelecaoFiltrada::Condicao(const QString &condicao, const QVariantList &valores)
{
    // All or nothing: when any value is empty, the whole condition is dropped.
    for (const QVariant &valor : valores)
        if (!FiltroPreenchido(valor))
            return *this;
    QString texto;
    qsizetype usado = 0;
    for (qsizetype i = 0; i < condicao.size(); ++i) {
        // Each '?' takes the next value in turn; a '?' beyond the values is copied as it is, and
        // extra values are never bound.
        if (condicao[i] == u'?' && usado < valores.size())
            texto += novoParametro(valores[usado++]);
        else
            texto += condicao[i];
    }
    m_sql += u" AND "_s + texto;
    ++m_condicoes;
    return *this;
}

SelecaoFiltrada &SelecaoFiltrada::Ordenar(const QString &ordem)
{
    m_ordem = ordem;
    return *this;
}

QString SelecaoFiltrada::Sql() const
{
    return m_ordem.isEmpty() ? m_sql : m_sql + u" ORDER BY "_s + m_ordem;
}

QString SelecaoFiltrada::TextoSemRegistros()
{
    return u"NÃO EXISTEM REGISTROS PARA ESTA SELEÇÃO"_s;
}

void SelecaoFiltrada::Preparar(Query &dataset) const
{
    // Closing first lets the new SQL text and parameters replace any result that is already open.
    dataset.Close();
    dataset.SetSQL(Sql());
    for (auto it = m_parametros.begin(); it != m_parametros.end(); ++it)
        dataset.ParamByName(it.key()).SetValue(it.value());
}

bool SelecaoFiltrada::Aplicar(Query &dataset) const
{
    Preparar(dataset);
    dataset.Open();
    // True when rows came back; otherwise the warning is shown and the query stays open but empty.
    if (!dataset.IsEmpty())
        return true;
    Dialogs().Warning(TextoSemRegistros());
    return false;
}
