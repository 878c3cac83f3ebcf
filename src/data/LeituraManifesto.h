#pragma once

#include "platform/base/Currency.h"

#include <QList>
#include <QString>

class Connection;
class Query;

// The rows a manifest is built from, read by their ids, and the model they
// make: the manifest (OVN_MANIFESTOS) with its vehicle and driver, every
// sale it carries (OVN_MANIFESTOS_VENDAS, OVN_VENDAS) with its client's
// municipality (QSV_CLIENTES), and the issuer (the company, or in
// multi-company mode the sales series of the sales).

// The issuer of the manifests.
struct TEmitenteManifesto {
    QString Certificado;
    // State of the tax authority's endpoints and environment ("P" production).
    QString UFServico;
    QString Ambiente;
    QString CNPJ;
    QString IE;
    QString Nome;
    QString Fantasia;
    QString Telefone;
    QString CEP;
    QString Endereco;
    QString Complemento;
    QString Bairro;
    // IBGE municipality code, as text.
    QString CodigoCidade;
    QString Cidade;
    QString UF;
    QString Numero;
    QString Email;

    bool Producao() const { return Ambiente == QLatin1String("P"); }
};

// Issuer data per sales series (OVN_CONFIGURACAO.TP_MULTI_EMPRESA "S").
bool MultiEmpresa(Connection &Conexao);
// The company row (SIS_EMPRESA) with the NF-e settings of OVN_CONFIGURACAO.
TEmitenteManifesto EmitenteDaEmpresa(Connection &Conexao);
// The issuer data of a sales series (OVN_SERIES); the company's e-mail.
TEmitenteManifesto EmitenteDaSerie(Connection &Conexao, int IdSerie);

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
