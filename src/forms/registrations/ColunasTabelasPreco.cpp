#include "forms/registrations/TabelasPreco.h"

#include "data/udtmOvani.h"
#include "platform/ui/DBGrid.h"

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
        tabelas.letras << QString(QChar(u'A' + i));
    }
    return tabelas;
}

void ColunasPorTabelaPreco(DBGrid *grid, const QString &prefixo)
{
    for (QChar letra : u"ABCDEF"_s)
        grid->AddColumn(prefixo + letra, 10, u"Tabela "_s + letra);
}

void TitularColunasPorTabelaPreco(DBGrid *grid, const QString &prefixo)
{
    const QStringList nomes = NomesTabelasPreco();
    // A blank: an empty title would show the field's name.
    for (int i = 0; i < nomes.size(); ++i)
        grid->SetColumnTitle(grid->ColumnOf(prefixo + QChar(u'A' + i)), nomes[i].isEmpty() ? u" "_s : nomes[i]);
}
