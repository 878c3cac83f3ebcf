/*
 * Builds one grid column for each price-table letter A to F over `prefixo` plus the letter, and
 * later gives those columns the tables' names as titles.
 */
#include "forms/registrations/ColunasTabelasPreco.h"

#include "data/comercial/TabelasPreco.h"
#include "platform/ui/DBGrid.h"

using namespace Qt::StringLiterals;

void ColunasPorTabelaPreco(DBGrid *grid, const QString &prefixo)
{
    for (QChar letra : u"ABCDEF"_s)
        grid->AddColumn(prefixo + letra, 10, u"Tabela "_s + letra);
}

void TitularColunasPorTabelaPreco(DBGrid *grid, const QString &prefixo)
{
    // Name i titles the column of letter 'A' + i, so index 2 titles `prefixo` + "C".
    const QStringList nomes = NomesTabelasPreco();
    // A blank: an empty title would show the field's name.
    for (int i = 0; i < nomes.size(); ++i)
        grid->SetColumnTitle(grid->ColumnOf(prefixo + QChar(u'A' + i)), nomes[i].isEmpty() ? u" "_s : nomes[i]);
}
