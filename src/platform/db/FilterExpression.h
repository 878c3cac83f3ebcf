#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// A client-side filter expression, as the windows write them:
//   TP_SITUACAO = 'A' AND (ID_CLIENTE = 5 OR TX_EMAIL IS NULL)
//   CD_PRODUTO LIKE '%ABC%'     NOT (TP_SITUACAO <> 'A')     1=1
// Comparisons with NULL are false; text compares with regard to case.
class FilterExpression {
public:
    using FieldReader = std::function<QVariant(const QString &fieldName)>;

    // Throws Exception for text that is not a valid expression.
    explicit FilterExpression(const QString &text);
    ~FilterExpression();

    bool matches(const FieldReader &field) const;
    // Field names the expression reads (upper case).
    QStringList fieldNames() const;

    // Orders two values of possibly different types (numbers, text, dates);
    // nullopt when either is NULL.
    static std::optional<int> compare(const QVariant &a, const QVariant &b, bool caseInsensitive = false);
    // SQL LIKE with % (any run) and _ (one character).
    static bool like(const QString &text, const QString &pattern, bool caseInsensitive = false);

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};
