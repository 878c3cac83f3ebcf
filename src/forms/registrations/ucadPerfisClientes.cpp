/*
 * Lists the client profiles of the Palinkor data module in a grid with description, code and
 * status columns, all set up in the constructor on the shared list form.
 */
#include "forms/registrations/ucadPerfisClientes.h"

#include "data/prospeccao/udtmPalinkor.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadPerfisClientes::TcadPerfisClientes(QWidget *owner)
    : TmstLista(u"cadPerfisClientes"_s, owner)
{
    setWindowTitle(u"Perfis de Clientes"_s);
    MostrarCadastro(dtsDB, dtmPalinkor()->tblPerfisClientes);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 50, u"Descrição"_s);
    grdLista->AddColumn(u"CD_PERFIL"_s, 10, u"Código"_s);
    ColunaSituacao(grdLista);
}
