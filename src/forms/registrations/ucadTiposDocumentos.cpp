/*
 * Lists the financial module's document types with their description, numbering, automatic flag
 * and situation.
 */
#include "forms/registrations/ucadTiposDocumentos.h"

#include "data/financeiro/udtmQuistavell.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadTiposDocumentos::TcadTiposDocumentos(QWidget *owner)
    : TmstLista(u"cadTiposDocumentos"_s, owner)
{
    setWindowTitle(u"Tipos de Documentos"_s);
    MostrarCadastro(dtsDB, dtmQuistavell()->tblTiposDocumentos);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 40, u"Descrição"_s);
    grdLista->AddColumn(u"CD_DOCUMENTO"_s, 10, u"Numeração"_s);
    // TP_AUTOMATICO is the only marked column, titled "Auto".
    ColunasMarcadas(grdLista, {{u"TP_AUTOMATICO"_s, u"Auto"_s}});
    // The shared situation column helper adds the active/inactive column, the last column of the
    // grid.
    ColunaSituacao(grdLista);
}
