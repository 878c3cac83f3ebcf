/*
 * Lists the units of measure with their name and the number of decimal places of their quantities.
 */
#include "forms/registrations/ucadUnidades.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadUnidades::TcadUnidades(QWidget *owner)
    : TmstLista(u"cadUnidades"_s, owner)
{
    setWindowTitle(u"Unidades"_s);
    MostrarCadastro(dtsDB, dtmOvani()->tblUnidades);
    grdLista->AddColumn(u"TX_UNIDADE"_s, 10, u"Unidade"_s);
    // NR_DECIMAIS is shown as a plain column beside the unit.
    grdLista->AddColumn(u"NR_DECIMAIS"_s, 10, u"Decimais"_s);
}
