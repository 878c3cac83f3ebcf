#pragma once

#include "fiscal/nfe/uNFe.h"

#include <QString>
#include <QStringList>

#include <functional>

class TNFeW;

// Invoices of the tests, built in memory. NFeBase gives a complete,
// schema-valid NF-e 4.00 (model 55, homologation, issuer in São Paulo, one
// item under ICMS 00, cash payment); the scenarios change it into the
// documents a shop issues. Every scenario is valid by the official schema
// once signed, and writes without alerts.

// A money value from a decimal literal.
Currency Moeda(double Valor);

// One run of the writer over a model, with the writer's settings adjusted
// first.
struct TEscritaNFe {
    bool ok = false;
    QString xml;
    QStringList alertas;
};
TEscritaNFe EscreverNFe(TNFe &NFe, const std::function<void(TNFeW &)> &Ajustar = {});

// The UTC offsets of the tests come from the state ("-03:00" in SP).
void FusoHorarioPorEstadoNosTestes();

void NFeBase(TNFe &NFe);
// Adds one item with its product and taxes filled from the arguments.
TDetCollectionItem &NovoItem(TNFe &NFe, const QString &CFOP, const Currency &Quantidade, double ValorUnitario,
                             const Currency &ValorProduto);
// The access key that the writer will give the model.
QString ChaveDoModelo(const TNFe &NFe);

// The interstate sale with ST and the partition, grown (with plain items of
// EAN and additional text) or cut to the given number of items; for the
// benchmarks of writing, signing and validating.
void NFeInterestadualComItens(TNFe &NFe, int Itens);

void NFeVendaConsumidor(TNFe &NFe);
void NFeInterestadualComST(TNFe &NFe);
void NFeSimplesNacional(TNFe &NFe);
void NFeExportacao(TNFe &NFe);
void NFeImportacao(TNFe &NFe);
void NFeServicoISSQN(TNFe &NFe);
void NFeDevolucao(TNFe &NFe);
void NFeCombustivel(TNFe &NFe);
void NFeVeiculo(TNFe &NFe);

struct TCenarioNFe {
    const char *nome;
    std::function<void(TNFe &)> montar;
};

// Every scenario above, by name.
const std::vector<TCenarioNFe> &CenariosNFe();
