#pragma once

#include "data/relatorios/ConsultaRelatorio.h"
#include "platform/base/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

class Connection;

// A client's account over a period (or every client's): what was charged
// (the sales, or the receivables falling due) against what was received,
// with the debt carried from before the period as the first line.
struct FiltroMovimentacaoFinanceira {
    QDate inicio;
    QDate fim;
    // The client chosen (invalid: every client) and its account in the
    // chart of accounts, which its receivables are booked against.
    QVariant cliente;
    QVariant contaCliente;
    // "Movimentação de Recebimentos": the receivables due are the charges,
    // of any origin; otherwise the sales are, and only the sales'
    // receivables count as receipts.
    bool recebimentos = false;
    // One line per receipt or receivable instead of one per day.
    bool detalhado = false;
};

struct LinhaMovimentoFinanceiro {
    QDate data;
    QString descricao;
    Currency credito;
    Currency debito;
    Currency saldo;  // the running balance: credits less debits so far
};

inline const QString DescricaoSaldoDevedor = QStringLiteral("SALDO DEVEDOR");

// The lines in date order: the opening debt ("SALDO DEVEDOR", when
// positive) first, then per day the charges before the receipts.
std::vector<LinhaMovimentoFinanceiro> CalcularMovimentacaoFinanceira(Connection &conexao,
                                                                     const FiltroMovimentacaoFinanceira &filtro);

// The clients ranked by what they bought in a period (sales neither
// cancelled nor of value 0), largest first; sales without a client are
// ranked together under an empty name.
struct FiltroMaioresClientes {
    QDate inicio;
    QDate fim;
    QVariant estoque;  // the stock place chosen; invalid: every one
};
ConsultaRelatorio SqlMaioresClientes(const FiltroMaioresClientes &filtro);
