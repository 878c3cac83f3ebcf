#pragma once

#include "data/relatorios/ConsultaRelatorio.h"

#include <optional>

// The sales of a period with their client, payment form and term, for the
// twelve formats of the sales financial report; the format "Vendas com
// Recebimentos em Aberto" lists instead each receivable not yet received of
// the sales of the period (neither cancelled nor of value 0), one line per
// instalment, and leaves out the status, consigned, series and CFOP choices.
struct FiltroVendasFinanceiro {
    enum Formato {
        Relacao,
        ResumoDiario,
        PorCliente,
        PorVendedor,
        PorCentroCusto,
        PorTipoVenda,
        PorFormaRecebimento,
        PorPrazoRecebimento,
        RecebimentosAberto,
        PorCidade,
        PorEstado,
        PorPais,
    };
    Formato formato = Relacao;
    QDate inicio;
    QDate fim;
    bool canceladas = false;  // only the cancelled sales, instead of all others
    bool consignadas = false; // only the consigned sales, instead of all others
    QVariant serie;
    // The CFOP list in use replaces the single CFOP.
    std::optional<QVariantList> cfops;
    QVariant cfop;
    QVariant cliente;
    QVariant vendedor;
    QVariant centroCusto;
    QVariant tipoVenda;
    QVariant formaRecebimento;
    QVariant prazoRecebimento;
    QString cidade;  // the client's city and state, compared exactly
    QString estado;
};
ConsultaRelatorio SqlVendasFinanceiro(const FiltroVendasFinanceiro &filtro);
