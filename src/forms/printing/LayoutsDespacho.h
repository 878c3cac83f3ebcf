#pragma once

class Report;

// The built-in designs of the dispatch papers.
namespace LayoutsDespacho {
// "Minuta para Despacho": Letter, two minutes per page over the pipeline
// "Minuta" (one marked sale with its client and carrier): "MINUTA DE
// DESPACHO", "Remetente" (the company), "Destinatário", "Transportadora",
// "Nota Fiscal:", "Volumes:" and "Retirado em ____/____/____".
void Minuta(Report &relatorio);
// "Etiquetas para Despacho": 100 x 310 mm, one column, five labels a page
// over the pipeline "Etiquetas" (one record per volume).
void Etiquetas(Report &relatorio);
}  // namespace LayoutsDespacho
