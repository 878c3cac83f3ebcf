/*
 * Lists the manufacturers by name, code, representation commission and situation. Apart from the
 * columns, all behaviour comes from the base list window.
 */
#include "forms/registrations/ucadFabricantes.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadFabricantes::TcadFabricantes(QWidget *owner)
    : TmstLista(u"cadFabricantes"_s, owner)
{
    setWindowTitle(u"Fabricantes"_s);
    MostrarCadastro(dtsDB, dtmOvani()->tblFabricantes);
    grdLista->AddColumn(u"TX_NOME"_s, 40, u"Nome"_s);
    grdLista->AddColumn(u"CD_FABRICANTE"_s, 10, u"Código"_s);
    // The commission is a percentage column, given 11 characters so that its caption fits.
    grdLista->AddColumn(u"PR_REPRESENTANTE"_s, 11, u"Comissão(%)"_s);
    ColunaSituacao(grdLista);
}
