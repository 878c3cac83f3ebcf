#pragma once

#include "platform/base/Currency.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class Connection;

// The income statement over the active revenue and expense accounts of the
// chart of accounts for a period, as one total column or split into months
// (at most 12), weeks (at most 5) or days (at most 31): sales and the cost
// of the goods sold on the revenue accounts, payables paid on the expense
// accounts, shares of apportioned expenses, accounts calculated from
// others, the synthetic accounts summing their analytic ones, and the
// result line. The working rows live in memory, so any number of
// workstations may run it at once.
struct FiltroDemonstrativo {
    enum Formato { Total, Mensal, Semanal, Diario };
    QDate inicio;
    QDate fim;
    Formato formato = Total;
    QVariant centroCusto;   // invalid: every cost centre (no apportionment)
    QChar custo;            // 'S', 'N' or none: the payables' TP_CUSTO
    QChar contabilizado;    // 'S', 'N' or none: the payables' TP_CONTABILIZAR
    bool analitico = false; // keep the analytic accounts
    bool somenteMovimento = true;
};

struct ColunaDemonstrativo {
    QDate inicio;
    QDate fim;
    QString titulo;
};

// The columns of a period in a format: "Total"; months from the first date
// ("JAN/25", whole months); weeks to Sunday (the first one from the first
// date, up to eight days; "01 a 05/01/25"); days ("01/01").
std::vector<ColunaDemonstrativo> ColunasDemonstrativo(const QDate &inicio, const QDate &fim,
                                                      FiltroDemonstrativo::Formato formato);

struct LinhaDemonstrativo {
    static constexpr int Colunas = 31;
    static constexpr int Resultado = 99999;

    int idPlanoConta = 0;
    QChar grupo;  // 'R' revenue, 'D' expense, 'T' the result line
    QChar conta;  // 'A' analytic, 'S' synthetic
    QString classificacao;
    QString titulo;  // indented by the classification's length
    std::array<Currency, Colunas> valores{};
    Currency total;
    Currency medio;
    std::optional<double> distribuicao;  // share of its group's total, in percent
};

struct Demonstrativo {
    std::vector<ColunaDemonstrativo> colunas;
    std::vector<LinhaDemonstrativo> linhas;  // by classification, the result line first
};

// `passo` is called with the phase's text and the account's position, so a
// window can show the progress and serve its message loop.
using PassoDemonstrativo = std::function<void(const QString &status, int posicao, int total)>;

Demonstrativo CalcularDemonstrativo(Connection &conexao, const FiltroDemonstrativo &filtro,
                                    const PassoDemonstrativo &passo = {});
