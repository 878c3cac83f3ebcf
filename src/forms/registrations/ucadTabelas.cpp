/*
 * Builds the price-table list: a description column and one margin column per price table, with
 * those columns titled again each time the window is shown.
 */
#include "forms/registrations/ucadTabelas.h"

#include "core/JanelasCadastro.h"
#include "forms/registrations/ColunasTabelasPreco.h"
#include "platform/ui/DBGrid.h"

using namespace Qt::StringLiterals;

TcadTabelas::TcadTabelas(QWidget *owner)
    : TmstLista(u"cadTabelas"_s, owner)
{
    setWindowTitle(u"Tabelas de Preços"_s);
    AbrirUsuarios();
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 30, u"Descrição"_s);
    ColunasPorTabelaPreco(grdLista, u"PR_MARGEM_"_s);
}

void TcadTabelas::FormShow()
{
    TmstLista::FormShow();
    // Titling runs after the base show, so the margin columns take the table names the settings
    // hold at that moment.
    TitularColunasPorTabelaPreco(grdLista, u"PR_MARGEM_"_s);
}
