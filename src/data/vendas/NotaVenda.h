#pragma once

#include "platform/report/ReportTablePipeline.h"

#include <QList>
#include <QString>

class Report;

// The sale note of the sale current in the Ovani data module: its data
// ("Venda": the sale with its client, seller, carrier, payment form and
// term; "Itens"; "Configuracao": the total in words and the orders billed
// into it) and its built-in layout, kept per series by name.
struct PipelinesNotaVenda {
    ReportTablePipeline venda;
    ReportTablePipeline itens;
    ReportTablePipeline configuracao;
};

// "Nota de Venda " and the series id in three digits.
QString LayoutNotaVenda(int serie);

// Fills the pipelines from the current sale, hands them to the report and
// gives it the built-in layout (which a layout stored under its name
// replaces when the preview loads it).
void PrepararNotaVenda(Report &relatorio, PipelinesNotaVenda &dados);
// The same for the given sales, one note after the other.
void PrepararNotasVenda(Report &relatorio, PipelinesNotaVenda &dados, const QList<int> &vendas);

// After the note was shown: the sale is issued ("E"), unless it is
// consigned or cancelled.
void MarcarVendaEmitida();
// The same for the given sales, in one transaction.
void MarcarVendasEmitidas(const QList<int> &vendas);
