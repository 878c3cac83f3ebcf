/*
 * Lists the product groups by code, description, class and a "Site" check column. The classes
 * dataset is opened with the groups because the class column is a lookup.
 */
#include "forms/registrations/ucadGrupos.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadGrupos::TcadGrupos(QWidget *owner)
    : TmstLista(u"cadGrupos"_s, owner)
{
    setWindowTitle(u"Grupos"_s);
    Query &grupos = dtmOvani()->tblGrupos;
    MostrarCadastro(dtsDB, grupos, {&dtmOvani()->tblClasses});
    grdLista->AddColumn(u"CD_GRUPO"_s, 10, u"Código"_s);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 40, u"Descrição"_s);
    ColunaLookup(grdLista, u"TX_CLASSE"_s, 30, u"Classe"_s);
    ColunasMarcadas(grdLista, {{u"TP_SITE"_s, u"Site"_s}});
}
