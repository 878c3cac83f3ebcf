#pragma once

class Report;
class ReportPipeline;

// The manufacturing printouts of the products window, each kept by its
// layout name in the database (a stored layout replaces the one built
// here): "Formulário de Composição de Produtos" (company, the product's code
// and description; the composition rows: code, description, unit,
// quantity) and "Formulário de Processo de Fabricação" (the product's code,
// description and process version; the steps: sequence, machine,
// operation, time, description). `produto` prints its current row only;
// the pipelines are the caller's, read while the report renders.
void MontarFormularioComposicao(Report &relatorio, ReportPipeline &produto, ReportPipeline &composicao);
void MontarFormularioProcesso(Report &relatorio, ReportPipeline &produto, ReportPipeline &processos);
