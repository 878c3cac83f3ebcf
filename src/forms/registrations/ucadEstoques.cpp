#include "forms/registrations/ucadEstoques.h"

#include "data/udtmQuistavell.h"
#include "data/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadEstoques::TcadEstoques(QWidget *owner)
    : TmstLista(u"cadEstoques"_s, owner)
{
    setWindowTitle(u"Estoques"_s);
    AbrirUsuarios();
    Query &estoques = dtmOvani()->tblEstoques;
    Query &centrosCusto = dtmQuistavell()->tblCentrosCusto;
    AbrirDatasets({&centrosCusto, &estoques});
    dtsDB->SetDataSet(&estoques);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 40, u"Descrição"_s);
    ColunaLookup(grdLista, u"ID_CENTROCUSTO"_s, 40, u"Centro de Custo"_s, &centrosCusto, u"ID_CENTROCUSTO"_s,
                 u"TX_TITULO"_s);
}
