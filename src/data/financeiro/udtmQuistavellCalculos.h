#pragma once

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"

#include <QString>

#include <optional>

class TExtenso;

// The financial module's calculations, apart from the datasets that run
// them: settling an instalment, what a late receivable costs, the next
// cheque number, the limits of a payment term and the group of an account.
// Money is compared and computed on its exact four decimals.

// Whether a receivable is settled by what was received: the difference
// between the amount received and the amount due (document - discount +
// fine + interest) must be exactly zero, or within five cents either way
// when the receivable allows the tolerance (TP_PRIORIDADE 'S').
bool RecebimentoQuitado(Currency recebido, Currency documento, Currency desconto, Currency multa, Currency juros,
                        bool comTolerancia);

// Whole days a receivable is late on `hoje` (today minus the due date,
// truncated); a due date on a Saturday moves to the Monday (two days off),
// on a Sunday likewise (one day off). Never below 0.
int DiasAtrasoRecebimento(TDateTime vencimento, TDateTime hoje);

// What an open receivable costs today.
struct EncargosRecebimento {
    int diasAtraso = 0;
    Currency juros;
    Currency multa;
    Currency desconto;
    Currency devido;
};
// Late (diasAtraso > 0): simple interest of `juros` percent a day and a
// one-off fine of `multa` percent over the document, each rounded to cents
// half up; no discount. Not late: the fixed discount, no interest, no fine.
EncargosRecebimento CalcularEncargosRecebimento(Currency documento, Currency descontoFixo, double juros,
                                                double multa, int diasAtraso);

// The client list's figures: days late without the weekend rule, interest
// of `taxaJuros` percent a day and a fine of `taxaMulta` percent, kept to
// four decimals.
EncargosRecebimento CalcularEncargosCliente(Currency documento, TDateTime vencimento, TDateTime hoje,
                                            double taxaJuros, double taxaMulta);

// "(" + the amount in words + ")"; a negative amount gives the words of its
// magnitude followed by " negativo" when `marcarNegativo`.
QString ValorPorExtenso(TExtenso &extenso, Currency valor, bool marcarNegativo);

// The number of the cheque after `ultimo` (the account's last cheque
// number), with at least six digits ("000123" gives "000124", "999999"
// gives "1000000"); an empty number counts as 0. Nothing when `ultimo` is
// not a number or the next one needs more than `largura` characters.
std::optional<QString> ProximoNumeroCheque(const QString &ultimo, int largura);

// The limits of payment terms: instalments of a term of receipt 0 to 12,
// of a term of payment 1 to 12, a fixed day 1 to 31.
int LimitarParcelasRecebimento(int parcelas);
int LimitarParcelasPagamento(int parcelas);
int LimitarDiaFixo(int dia);

// The group (TP_GRUPO) of an account: the first character of its
// classification compared with the whole code of each group (assets "A",
// liabilities "P", revenue "R", expenses "D", a later match winning); empty
// when none matches. An empty classification belongs to no group.
QString GrupoDaClassificacao(const QString &classificacao, const QString &ativo, const QString &passivo,
                             const QString &receitas, const QString &despesas);
