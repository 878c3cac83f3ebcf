#pragma once

#include "fiscal/dfe/EFiscalDFeException.h"

// The failures that the MDF-e layer raises itself (the manifest list, the
// environment and digest checks of the services, an event request refused);
// the framework's error routine raises EFiscalDFeException, so one handler of
// that class catches both.
class EFiscalMDFeException : public EFiscalDFeException {
public:
    explicit EFiscalMDFeException(const QString &message) : EFiscalDFeException(message) {}
};
