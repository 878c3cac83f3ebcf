/*
 * Provides the manufacturer picker and the gate run before windows that work in representation
 * mode. The constructor builds the shared choice layout over tblFabricantes with a single name
 * column. EscolherFabricanteRepresentado reads TP_APLICACAO and filters the manufacturers to
 * active ones for the length of the call. It then returns false after a message when there are
 * none, and true at once when there is one. With several, it shows the picker modally and returns
 * whether it was accepted.
 */
#include "forms/registrations/ufrmSelecionarFabricante.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"

#include <QPointer>

using namespace Qt::StringLiterals;

TfrmSelecionarFabricante::TfrmSelecionarFabricante(QWidget *owner)
    : TmstMaster(u"frmSelecionarFabricante"_s, owner)
{
    setWindowTitle(u"Selecionar Fabricante"_s);
    const PartesEscolha partes = MontarEscolha(this, ClientArea(), &dtmOvani()->tblFabricantes, u"btnConfirmar"_s,
                                               u"Con&firmar"_s, u"btnCancelar"_s, u"&Cancelar"_s);
    grdLista = partes.grade;
    btnConfirmar = partes.aceitar;
    btnCancelar = partes.recusar;
    grdLista->AddColumn(u"TX_NOME"_s, 50, u"Nome"_s);
    resize(480, 360);
}

bool EscolherFabricanteRepresentado(QWidget *dono, const QString &mensagem)
{
    TdtmOvani *ovani = dtmOvani();
    AbrirDatasets({&ovani->tblConfiguracao});
    // Any value other than "R" skips the manufacturers entirely.
    if (ovani->tblConfiguracao.FieldByName(u"TP_APLICACAO"_s).AsString() != u"R")
        return true;
    Query &fabricantes = ovani->tblFabricantes;
    AbrirDatasets({&fabricantes});
    // The filter is held by a scope object, so it applies only while this function runs.
    FiltroTemporario ativos(fabricantes, u"TP_SITUACAO = 'A'"_s, u"ID_FABRICANTE"_s);
    if (fabricantes.IsEmpty()) {
        Dialogs().ShowMessage(mensagem);
        return false;
    }
    // With a single active manufacturer, that row is already current and no window is shown.
    if (fabricantes.RecordCount() == 1)
        return true;
    // The QPointer turns null if the dialog is destroyed during ShowModal, and deleting null is a
    // no-op.
    QPointer<TfrmSelecionarFabricante> seletor = new TfrmSelecionarFabricante(dono);
    const int resultado = seletor->ShowModal();
    delete seletor.data();
    return resultado == QDialog::Accepted;
}
