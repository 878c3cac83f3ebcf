#pragma once

#include "data/relatorios/PlanilhaMovimentacao.h"

#include <QString>
#include <QStringList>

// Writes the movement summary as a workbook of one sheet, "Planilha de
// Movimentação": the period in A1; three columns per point of sale
// ("ESTOQUE", "VALOR", "VENDA") under its name, then the totals; per class
// its name, one row per product (description, code, the cells, the
// product's totals) and the class's totals; thin borders over the whole
// range. Any number of points of sale. Raises Exception when the file
// cannot be written.
void GravarPlanilhaMovimentacao(const QString &arquivo, const QString &periodo, const QStringList &pontos,
                                const std::vector<ClassePlanilha> &classes);
