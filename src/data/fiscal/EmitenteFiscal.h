#pragma once

#include "fiscal/dfe/fscConversao.h"

#include <QString>

class Connection;

// The issuer of the fiscal documents (NF-e of a sale, MDF-e of a manifest):
// the company row (SIS_EMPRESA) with the NF-e settings of OVN_CONFIGURACAO,
// or, in multi-company mode (OVN_CONFIGURACAO.TP_MULTI_EMPRESA "S"), the
// sales series whose documents it issues (OVN_SERIES).
struct TEmitenteFiscal {
    // Issuer data per sales series; the fiscal files then go into a folder
    // per CNPJ.
    bool MultiEmpresa = false;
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
    // The company's, in both modes.
    QString Email;

    bool Producao() const { return Ambiente == QLatin1String("P"); }
    TfscTipoAmbiente TipoAmbiente() const
    {
        return Producao() ? TfscTipoAmbiente::taProducao : TfscTipoAmbiente::taHomologacao;
    }
    // The state whose endpoints serve the issuer: the configured one, else
    // the state of its address.
    QString UFWebServices() const { return UFServico.isEmpty() ? UF : UFServico; }
};

// The issuer of the documents of a sales series: the company, or that
// series in multi-company mode (a series that does not exist leaves its
// fields empty). Every value is a bound parameter.
TEmitenteFiscal LerEmitenteFiscal(Connection &Conexao, int IdSerie);
