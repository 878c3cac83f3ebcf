/*
 * Lists the product types with their description, one marked column per purpose flag and an active
 * checkbox.
 */
#include "forms/registrations/ucadTipos.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadTipos::TcadTipos(QWidget *owner)
    : TmstLista(u"cadTipos"_s, owner)
{
    setWindowTitle(u"Tipos de Produtos"_s);
    Query &tipos = dtmOvani()->tblTipos;
    MostrarCadastro(dtsDB, tipos);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 28, u"Descrição"_s);
    // Each pair is a field and its column title; each of the six flags is shown as a marked
    // column.
    ColunasMarcadas(grdLista, {{u"TP_VENDA"_s, u"Venda"_s},
                               {u"TP_COMPRA"_s, u"Compra"_s},
                               {u"TP_SERVICO"_s, u"Serviço"_s},
                               {u"TP_COMPONENTE"_s, u"Componente"_s},
                               {u"TP_FABRICACAO"_s, u"Fabricação"_s},
                               {u"TP_IMOBILIZADO"_s, u"Imobilizado"_s}});
    grdLista->AddColumn(u"TP_SITUACAO"_s, 5, u"Ativo"_s);
    // The situation column is edited as a checkbox over the two stored values "A" and "I", unlike
    // the list in other windows that uses ColunaSituacao.
    grdLista->SetCheckBoxEditor(u"TP_SITUACAO"_s, u"A"_s, u"I"_s);
}
