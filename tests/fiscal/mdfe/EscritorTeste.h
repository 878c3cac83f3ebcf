#pragma once

#include "ManifestoTeste.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uMDFeW.h"

#include <gtest/gtest.h>

#include <QStringList>

// A manifest and its writer, with per-state offsets; each test fills the
// model (or a derived fixture does it in SetUp) and writes it.
class EscritorTeste : public ::testing::Test {
protected:
    FusoHorarioPorEstado fuso;
    mdfe::TMDFe mdfe;
    mdfe::TMDFeW escritor{mdfe};

    QString Gerar()
    {
        escritor.GerarXml();
        return escritor.Gerador.ArquivoFormatoXML;
    }
    const QStringList &Alertas() const { return escritor.Gerador.ListaDeAlertas; }
};

// The writer over the complete road manifest.
class EscritorRodoviarioTeste : public EscritorTeste {
protected:
    void SetUp() override { PreencherManifestoRodoviario(mdfe); }
};
