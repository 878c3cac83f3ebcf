#pragma once

#include "platform/base/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

// A named parameter (":NAME") of a query's SQL text. Values are always bound
// to the statement, never pasted into its text.
class Param {
public:
    explicit Param(QString name) : m_name(std::move(name)) {}

    const QString &Name() const { return m_name; }
    bool IsNull() const { return !m_value.isValid() || m_value.isNull(); }
    const QVariant &Value() const { return m_value; }
    QString AsString() const;
    int AsInteger() const { return m_value.toInt(); }
    double AsFloat() const { return m_value.toDouble(); }
    QDateTime AsDateTime() const { return m_value.toDateTime(); }

    void SetValue(const QVariant &value) { m_value = value; }
    void SetAsString(const QString &value) { m_value = value; }
    void SetAsInteger(std::int64_t value) { m_value = qint64(value); }
    void SetAsFloat(double value) { m_value = value; }
    void SetAsCurrency(Currency value) { m_value = QVariant::fromValue(value); }
    void SetAsDateTime(const QDateTime &value) { m_value = value; }
    void SetAsBoolean(bool value) { m_value = value; }
    void Clear() { m_value = QVariant(); }

private:
    QString m_name;
    QVariant m_value;
};

// The SQL text with its ":NAME" parameters replaced by "?", and the name of
// each "?" in order (a name may appear more than once). Quoted text and
// comments are left alone.
struct ParsedSql {
    QString text;
    std::vector<QString> names;

    static ParsedSql parse(const QString &sql);
};
