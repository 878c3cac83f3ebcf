/*
 * List window over tblRotas, attached through dtsDB, showing a description column and a situation
 * column.
 */
#include "forms/registrations/ucadRotas.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadRotas::TcadRotas(QWidget *owner)
    : TmstLista(u"cadRotas"_s, owner)
{
    setWindowTitle(u"Rotas"_s);
    Query &rotas = dtmOvani()->tblRotas;
    MostrarCadastro(dtsDB, rotas);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 60, u"Descrição"_s);
    ColunaSituacao(grdLista);
}
