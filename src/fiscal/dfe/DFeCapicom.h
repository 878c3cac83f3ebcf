#pragma once

#include "fiscal/dfe/DFeWinCrypt.h"

// The store strategy as the CAPICOM signature strategy expects it: loads by
// serial number or from a PFX file (not from PFX bytes), and picks with its
// own titles.
class TDFeCapicom : public TDFeWinCrypt {
public:
    explicit TDFeCapicom(TDFeSSL &ssl);

    QString NomeClasse() const override { return QStringLiteral("TDFeCapicom"); }
    void CarregarCertificado() override;
    QString SelecionarCertificado() override;
};
