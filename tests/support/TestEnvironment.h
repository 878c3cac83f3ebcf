#pragma once

#include "platform/base/FormatSettings.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Sets an environment variable for the life of the object, then puts back
// what was there before.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char *name, const QByteArray &value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_previous = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnvironmentVariable()
    {
        if (m_previous)
            qputenv(m_name, *m_previous);
        else
            qunsetenv(m_name);
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable &) = delete;
    ScopedEnvironmentVariable &operator=(const ScopedEnvironmentVariable &) = delete;

private:
    const char *m_name;
    std::optional<QByteArray> m_previous;
};

// Makes the given settings the process-wide ones for the life of the object.
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const FormatSettings &settings) : m_previous(FormatSettings::current())
    {
        FormatSettings::setCurrent(settings);
    }
    ~ScopedFormatSettings() { FormatSettings::setCurrent(m_previous); }
    ScopedFormatSettings(const ScopedFormatSettings &) = delete;
    ScopedFormatSettings &operator=(const ScopedFormatSettings &) = delete;

private:
    FormatSettings m_previous;
};
