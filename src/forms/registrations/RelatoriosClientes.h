#pragma once

class Report;
class ReportPipeline;

// The client printouts of the clients window, each kept by its layout name
// in the database (the stored layout, when there is one, replaces the one
// built here): "Relação de Clientes" (every loaded client) and
// "Etiquetas de Clientes" (the label table, three labels across a Letter
// sheet).
// The pipelines are the caller's, read while the report renders.
void MontarRelacaoClientes(Report &relatorio, ReportPipeline &clientes);
void MontarEtiquetasClientes(Report &relatorio, ReportPipeline &etiquetas);
