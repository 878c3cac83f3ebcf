/*
 * Provides the product-type picker over tblTipos and the gate EscolherTipoProduto run before the
 * products window. The gate shows the picker only when there is more than one type. On acceptance
 * it loads the products of the chosen type into tblProdutos. A cancel returns false and leaves the
 * products untouched.
 */
#include "forms/registrations/ufrmSelecionarTipo.h"

#include "data/comercial/ConsultasProdutos.h"
#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"

#include <QPointer>

using namespace Qt::StringLiterals;

TfrmSelecionarTipo::TfrmSelecionarTipo(QWidget *owner)
    : TmstMaster(u"frmSelecionarTipo"_s, owner)
{
    setWindowTitle(u"Selecionar Tipo"_s);
    const PartesEscolha partes = MontarEscolha(this, ClientArea(), &dtmOvani()->tblTipos, u"btnConfirmar"_s,
                                               u"Con&firmar"_s, u"btnCancelar"_s, u"&Cancelar"_s);
    grdLista = partes.grade;
    btnConfirmar = partes.aceitar;
    btnCancelar = partes.recusar;
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 50, u"Descrição"_s);
    resize(480, 360);
}

bool EscolherTipoProduto(QWidget *dono)
{
    TdtmOvani *ovani = dtmOvani();
    Query &tipos = ovani->tblTipos;
    AbrirDatasets({&tipos});
    // Both an empty type table and a single type return true without loading anything.
    if (tipos.RecordCount() <= 1)
        return true;
    QPointer<TfrmSelecionarTipo> seletor = new TfrmSelecionarTipo(dono);
    const int resultado = seletor->ShowModal();
    delete seletor.data();
    if (resultado != QDialog::Accepted)
        return false;
    // After acceptance, the current row of tblTipos is the chosen type. Its ID_TIPO and "A" are
    // passed to the loader.
    SelecionarProdutosTipo(ovani->tblProdutos, ovani->tblTiposID_TIPO.AsInteger(), u"A"_s);
    return true;
}
