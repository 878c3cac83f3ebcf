#pragma once

#include "fiscal/nfe/uFiscalNFe.h"

#include "support/TempDir.h"
#include "support/TestEnvironment.h"
#include "support/TestTaxAuthorityNFe.h"

#include <QStringList>

#include <gtest/gtest.h>

class NotaFiscal;

// The NF-e component of a program whose folder is a temporary one, with the
// endpoint table of the test tax authority written beside it (as a real
// installation holds the authority's table), the test company's
// certificate, homologation in SP and the official schemas. Saved files go
// under the program folder ("NFe", "Eventos", "Inutilizadas").
class ServicosNFeTeste : public ::testing::Test {
protected:
    ServicosNFeTeste();

    // A new invoice of the list: the tests' base invoice, issued by the
    // certificate's company with the given number.
    NotaFiscal &NovaNota(int Numero);
    // The file a processed invoice is saved in.
    QString ArquivoDaNota(const NotaFiscal &Nota) const;
    QString LerArquivo(const QString &Caminho) const;
    // Every file under a folder of the program, relative to it.
    QStringList ArquivosEm(const QString &Pasta) const;

    TempDir programa;
    ScopedEnvironmentVariable pastaPrograma;
    TestTaxAuthorityNFe sefaz;
    TFiscalNFe fiscal;
    QStringList log;
    bool tratarErros = false;
};
