#pragma once

#include "platform/base/Exception.h"

#include <QString>

// The message of the exception an action raises, or "<nenhuma exceção>".
template <typename Acao>
QString MensagemDe(Acao acao)
{
    try {
        acao();
    } catch (const Exception &e) {
        return e.message();
    }
    return QStringLiteral("<nenhuma exceção>");
}
