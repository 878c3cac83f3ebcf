#pragma once

#include "fiscal/dfe/EFiscalDFeException.h"

// The failures that the NF-e layer raises itself (the invoice list, the
// environment and digest checks of the services); the framework's error
// routine raises EFiscalDFeException, so one handler of that class catches
// both.
class EFiscalNFeException : public EFiscalDFeException {
public:
    explicit EFiscalNFeException(const QString &message) : EFiscalDFeException(message) {}
};
