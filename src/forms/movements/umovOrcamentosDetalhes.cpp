/*
 * Builds the quote items dialog on the shared items base over the quote products table. It shows
 * code, description, unit and quantity columns with their widths.
 */
#include "forms/movements/umovOrcamentosDetalhes.h"

#include "data/comercial/udtmOvani.h"
#include "platform/ui/DBGrid.h"

using namespace Qt::StringLiterals;

TmovOrcamentosDetalhes::TmovOrcamentosDetalhes(QWidget *parent)
    : TmstItensDocumento(u"movOrcamentosDetalhes"_s, u"Orcamentos  - Detalhes"_s, dtmOvani()->tblOrcamentosProdutos,
                         parent)
{
    // Code and description pass true as the fourth argument; unit and quantity leave it out.
    grdItens->AddColumn(u"CD_PRODUTO"_s, 12, u"Código"_s, true);
    grdItens->AddColumn(u"TX_PRODUTO"_s, 48, u"Descrição"_s, true);
    grdItens->AddColumn(u"TX_UNIDADE"_s, 4, u"Un."_s);
    grdItens->AddColumn(u"NR_QUANTIDADE"_s, 8, u"Quantidade"_s);
}
