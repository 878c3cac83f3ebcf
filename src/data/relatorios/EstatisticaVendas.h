#pragma once

#include "platform/base/Currency.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

class Connection;

// The sales statistics by payment form: the receivables of the sales of a
// period (neither cancelled nor of value 0) summed by the server per payment
// form and per cost centre ("Total") or per sale date ("Diário"), spread
// over up to 15 form columns (one per form, in the order of their
// descriptions), with each form's share of the row, the pieces sold and the
// number of sales.
//
// The layouts print ten form columns: with more than ten forms in the
// period, the 10th column holds the sum of the 10th form and all after it,
// captioned "OUTRAS", so that the printed columns add up to the row's total
// (columns 11 to 15 then stay empty); any number of forms runs.
struct FiltroEstatisticaVendas {
    QDate inicio;
    QDate fim;
    bool diario = false;
    // The cost centre chosen; invalid: every one. Receivables are summed by
    // the receivable's cost centre, pieces and sales counted by the sale's.
    QVariant centroCusto;
};

struct LinhaEstatisticaVendas {
    static constexpr int Formas = 15;

    QString centroCusto;  // "Total"
    QDate data;           // "Diário"
    std::array<std::optional<Currency>, Formas> valores;
    // Value over the row's total × 100, four decimals; empty while the row totals 0.
    std::array<std::optional<double>, Formas> percentuais;
    Currency total;
    qint64 quantidade = 0;
    qint64 vendas = 0;
};

struct EstatisticaVendas {
    static constexpr int FormasImpressas = 10;

    // The captions of the form columns: the first 12 characters of each
    // form's description ("OUTRAS" for the 10th when forms were summed).
    QStringList formas;
    // How many payment forms the period has.
    int formasNoPeriodo = 0;
    // One per cost centre, by title ("Total"), or one per day from the
    // start to the end date, days without sales included ("Diário").
    std::vector<LinhaEstatisticaVendas> linhas;

    bool formasSomadas() const { return formasNoPeriodo > FormasImpressas; }
};

inline const QString LegendaOutrasFormas = QStringLiteral("OUTRAS");

EstatisticaVendas CalcularEstatisticaVendas(Connection &conexao, const FiltroEstatisticaVendas &filtro);
