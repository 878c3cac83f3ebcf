/*
 * Reads the six price-table names from the settings row and turns them into lists;
 * TabelasPrecoNomeadas builds on NomesTabelasPreco.
 */
#include "data/comercial/TabelasPreco.h"

#include "data/comercial/udtmOvani.h"

using namespace Qt::StringLiterals;

QStringList NomesTabelasPreco()
{
    Query &configuracao = dtmOvani()->tblConfiguracao;
    if (!configuracao.Active())
        configuracao.Open();
    QStringList nomes;
    for (QChar letra : u"ABCDEF"_s)
        nomes << configuracao.FieldByName(u"TX_TABELA_"_s + letra).AsString();
    return nomes;
}

TabelasNomeadas TabelasPrecoNomeadas()
{
    TabelasNomeadas tabelas;
    const QStringList nomes = NomesTabelasPreco();
    for (int i = 0; i < nomes.size(); ++i) {
        if (nomes[i].isEmpty())
            continue;
        tabelas.nomes << nomes[i];
        // The letter comes from the position, so skipping empty names keeps each letter right,
        // e.g. names "X", "", "Y" give letters A and C.
        tabelas.letras << QString(QChar(u'A' + i));
    }
    return tabelas;
}
