#pragma once

#include "platform/base/Exception.h"

// Every failure that stops a fiscal operation; the NF-e and MDF-e layers
// derive their own classes from it, so one handler catches them all.
class EFiscalDFeException : public Exception {
public:
    // Text is Unicode in memory, so the conversion to the native encoding that
    // the plain constructor would apply leaves the message unchanged; both
    // constructors keep it as given.
    explicit EFiscalDFeException(const QString &message) : Exception(message) {}
    static EFiscalDFeException CreateDireto(const QString &message) { return EFiscalDFeException(message); }
};

class EFiscalDFeExceptionNoPrivateKey : public EFiscalDFeException {
public:
    EFiscalDFeExceptionNoPrivateKey()
        : EFiscalDFeException(QStringLiteral("Certificado não permite Exportar Chave Privada."))
    {
    }
    explicit EFiscalDFeExceptionNoPrivateKey(const QString &message) : EFiscalDFeException(message) {}
};
