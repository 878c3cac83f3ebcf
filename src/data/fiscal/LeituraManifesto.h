#pragma once

#include "platform/base/Currency.h"

#include <QList>
#include <QString>

class Connection;
class Query;

// The rows a manifest is built from, read by their ids: the manifest
// (OVN_MANIFESTOS) with its vehicle and driver, and every sale it carries
// (OVN_MANIFESTOS_VENDAS, OVN_VENDAS) with its client's municipality
// (QSV_CLIENTES). The issuer is data/fiscal/EmitenteFiscal.h's.

struct TVendaManifesto {
    int IdVenda = 0;
    // False when the manifest names a sale that does not exist.
    bool Encontrada = false;
    QString Codigo;
    int IdSerie = 0;
    // The NF-e access key as stored (separators and all).
    QString ChaveNFe;
    Currency Total;
    double PesoBruto = 0;
    // The client's municipality (IBGE code as text), name and state.
    QString CodigoCidade;
    QString Cidade;
    QString UF;
};

struct TDadosManifesto {
    int IdManifesto = 0;
    QString Codigo;
    QString Transporte;
    QString RNTRC;
    QString CIOT;
    bool VeiculoEncontrado = false;
    QString Placa;
    QString Renavam;
    int Tara = 0;
    int CapacidadeKg = 0;
    int CapacidadeM3 = 0;
    QString UFVeiculo;
    bool MotoristaEncontrado = false;
    QString Motorista;
    // In the order they were added to the manifest.
    QList<TVendaManifesto> Vendas;
};

// Reads the manifest of that id and the rows it names; every value is a
// bound parameter.
TDadosManifesto LerDadosManifesto(Connection &Conexao, int IdManifesto);

// The vehicles as the manifests' lookup shows them (ID_VEICULO and
// TX_VEICULO, make and model), by make and model.
void PrepararVeiculosManifesto(Query &Consulta);
