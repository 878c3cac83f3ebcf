#pragma once

#include <QString>

class DBGrid;

// Six grid columns of a rate per price table (`prefixo` + the letter,
// "PR_MARGEM_A" ...), and their titles: the tables' names (NomesTabelasPreco),
// read when the window is shown (an empty name gives an empty title).
void ColunasPorTabelaPreco(DBGrid *grid, const QString &prefixo);
void TitularColunasPorTabelaPreco(DBGrid *grid, const QString &prefixo);
