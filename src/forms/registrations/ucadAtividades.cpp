/*
 * List window of the prospect module's activities: the data source is pointed at the activities
 * table and the grid shows one description column.
 */
#include "forms/registrations/ucadAtividades.h"

#include "data/prospeccao/udtmPalinkor.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadAtividades::TcadAtividades(QWidget *owner)
    : TmstLista(u"cadAtividades"_s, owner)
{
    setWindowTitle(u"Atividades"_s);
    MostrarCadastro(dtsDB, dtmPalinkor()->tblAtividades);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 60, u"Descrição"_s);
}
