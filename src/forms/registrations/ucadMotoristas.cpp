/*
 * Lists the drivers of the Ovani data module in a grid with a name column and the status column,
 * all set up in the constructor.
 */
#include "forms/registrations/ucadMotoristas.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadMotoristas::TcadMotoristas(QWidget *owner)
    : TmstLista(u"cadMotoristas"_s, owner)
{
    setWindowTitle(u"Motoristas"_s);
    MostrarCadastro(dtsDB, dtmOvani()->tblMotoristas);
    grdLista->AddColumn(u"TX_NOME"_s, 40, u"Nome"_s);
    ColunaSituacao(grdLista);
}
