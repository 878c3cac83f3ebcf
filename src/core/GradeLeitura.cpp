/*
 * Creates a grid through NovaGrade, marks every column read-only before SetColumns, then locks the
 * grid itself with SetReadOnly.
 */
#include "core/GradeLeitura.h"

#include "core/JanelasCadastro.h"

#include <utility>

DBGrid *NovaGradeLeitura(QWidget *pai, const QString &nome, Dataset *dataset, std::vector<DBGrid::Column> colunas)
{
    DBGrid *grade = NovaGrade(pai, nome, dataset);
    for (DBGrid::Column &coluna : colunas)
        coluna.readOnly = true;
    grade->SetColumns(colunas);
    grade->SetReadOnly(true);
    return grade;
}
