#pragma once

#include <QString>

class Report;
class ReportBand;

// The page of the registration windows' printouts: A4 portrait, the
// company's name and the title above, the date and the page number below;
// the report is named `nome` (its layout's name) and its body walks
// `pipeline`. Gives the page header, `alturaCabecalho` mm high, the title
// ending 13 mm down.
ReportBand &PaginaRelatorioCadastro(Report &relatorio, const QString &nome, const QString &titulo,
                                    const QString &pipeline, double alturaCabecalho);
