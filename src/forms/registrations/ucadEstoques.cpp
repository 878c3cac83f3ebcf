/*
 * Lists the stock places by description and cost centre. The cost-centre dataset is opened
 * together with the stock dataset because the list shows a cost-centre lookup column.
 */
#include "forms/registrations/ucadEstoques.h"

#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadEstoques::TcadEstoques(QWidget *owner)
    : TmstLista(u"cadEstoques"_s, owner)
{
    setWindowTitle(u"Estoques"_s);
    MostrarCadastro(dtsDB, dtmOvani()->tblEstoques, {&dtmQuistavell()->tblCentrosCusto});
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 40, u"Descrição"_s);
    ColunaLookup(grdLista, u"TX_CENTROCUSTO"_s, 40, u"Centro de Custo"_s);
}
