#pragma once

#include "platform/report/ReportListLayout.h"

#include <QRectF>

class Report;

// The built-in layouts of the report windows follow one convention: the
// company name (pipeline "Empresa", TX_NOME) at top left and "Sistema " with
// the program's name (pipeline "Sistema", TX_SISTEMA) at top right; below,
// the document title with the period text (TX_PERIODO of the window's
// pipeline "Configuracao") beside it, "Página n de m" and the print date at
// the right; the filter text (TX_TITULO) under the title; then the column
// captions, the lines, the groups and the total of the column table
// (buildReportListLayout).
//
//   ReportListDefinition definition;
//   definition.title = "Relatório de Orçamentos de Venda";
//   definition.columns = {...};
//   definition.totalCaption = "Total";
//   RelatorioLista(repOrcamentos, "Orcamentos", definition);
//
// Items added here: "dbtEmpresa", "lblSistema", "dbtSistema", "dbtPeriodo"
// (beside the title) and "dbtTitulo" (under it). The report's body walks
// `pipeline`; the layout asks for the no-data message when `mensagemSemDados`.
ReportListBands RelatorioLista(Report &relatorio, const QString &pipeline, ReportListDefinition definition,
                               bool mensagemSemDados = false);

// The data text of a field of the window's configuration pipeline
// ("TX_TABELA_A" as a column caption ...), added to a band.
class ReportItemDataText &TextoConfiguracao(class ReportBand &banda, const QString &nome, const QString &campo,
                                            const QRectF &area);
