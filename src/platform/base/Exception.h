#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Base of the program's own exceptions: a message text and nothing else.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A silent cancellation of the current action: whoever catches it at the
// event loop shows nothing and logs nothing (a refusal has already said why).
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

// A text that is not a number or a date, a date that does not exist, a text
// with a character the target encoding lacks.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

[[noreturn]] inline void Abort()
{
    throw EAbort();
}
