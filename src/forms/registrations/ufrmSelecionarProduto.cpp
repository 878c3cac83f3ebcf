/*
 * Builds the product picker over whatever dataset the caller passes, using the shared choice
 * layout with an OK/Cancel pair and a single description column.
 */
#include "forms/registrations/ufrmSelecionarProduto.h"

#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"

using namespace Qt::StringLiterals;

TfrmSelecionarProduto::TfrmSelecionarProduto(Dataset *lista, QWidget *owner)
    : TmstMaster(u"frmSelecionarProduto"_s, owner)
{
    setWindowTitle(u"Selecione o Produto"_s);
    const PartesEscolha partes =
        MontarEscolha(this, ClientArea(), lista, u"btnOK"_s, u"&OK"_s, u"btnCancelar"_s, u"&Cancelar"_s);
    grdLista = partes.grade;
    btnOK = partes.aceitar;
    btnCancelar = partes.recusar;
    // The list given must therefore carry a TX_DESCRICAO field.
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 50, u"Descrição"_s);
    resize(480, 400);
}
