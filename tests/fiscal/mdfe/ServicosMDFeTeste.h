#pragma once

#include "ManifestoTeste.h"

#include "fiscal/mdfe/uFiscalMDFe.h"

#include "support/TempDir.h"
#include "support/TestEnvironment.h"
#include "support/TestTaxAuthorityMDFe.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace mdfe {
class Manifesto;
class TInfEvento;
}

// The MDF-e component of a program whose folder is a temporary one, with the
// endpoint table of the test MDF-e authority written beside it, the test
// company's certificate, homologation in SP and the official schemas. Saved
// files go under the program folder ("MDFe/Emitidas", "MDFe/Eventos").
class ServicosMDFeTeste : public ::testing::Test {
protected:
    ServicosMDFeTeste();

    // A new road manifest of own cargo in the list, issued in SP by the
    // certificate's company with the given number, carrying the given NF-e
    // keys to one municipality.
    mdfe::Manifesto &NovoManifesto(int Numero, const QStringList &ChavesNFe);
    // Two valid NF-e keys of another company.
    static QStringList DuasChavesNFe(int Base);
    // Sends the list as one batch and polls its receipt; the polling's result.
    bool Autorizar(const QString &Lote = QStringLiteral("1"));
    // A closing or cancellation event of an authorised manifest, the only one
    // of the component's event request.
    mdfe::TInfEvento &NovoEvento(const mdfe::Manifesto &Item, TfscTpEvento Tipo);

    QString LerArquivo(const QString &Caminho) const;
    // Every file under a folder of the program, relative to it.
    QStringList ArquivosEm(const QString &Pasta) const;

    FusoHorarioPorEstado fuso;
    TempDir programa;
    ScopedEnvironmentVariable pastaPrograma;
    TestTaxAuthorityMDFe sefaz;
    mdfe::TFiscalMDFe fiscal;
    QStringList log;
    bool tratarErros = false;
};
