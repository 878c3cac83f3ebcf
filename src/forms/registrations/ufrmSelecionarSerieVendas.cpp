/*
 * Provides the sales-series picker over tblSeries, with code and description columns, and the gate
 * EscolherSerieVendas run before the sales window. The gate filters the series to active ones for
 * the length of the call. It returns false after a message when there are none, true when there is
 * one, and otherwise the accepted state of the modal picker.
 */
#include "forms/registrations/ufrmSelecionarSerieVendas.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"

#include <QPointer>

using namespace Qt::StringLiterals;

TfrmSelecionarSerieVendas::TfrmSelecionarSerieVendas(QWidget *owner)
    : TmstMaster(u"frmSelecionarSerieVendas"_s, owner)
{
    setWindowTitle(u"Selecionar Série de Notas de Vendas"_s);
    const PartesEscolha partes = MontarEscolha(this, ClientArea(), &dtmOvani()->tblSeries, u"btnOK"_s, u"OK"_s,
                                               u"btnFechar"_s, u"&Fechar"_s);
    grdLista = partes.grade;
    btnOK = partes.aceitar;
    btnFechar = partes.recusar;
    grdLista->AddColumn(u"CD_SERIE"_s, 10, u"Série"_s);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 68, u"Descrição"_s);
    resize(700, 360);
}

bool EscolherSerieVendas(QWidget *dono)
{
    Query &series = dtmOvani()->tblSeries;
    AbrirDatasets({&series});
    // Scope-bound filter, limited to this call.
    FiltroTemporario ativas(series, u"TP_SITUACAO = 'A'"_s, u"ID_SERIE"_s);
    if (series.IsEmpty()) {
        Dialogs().ShowMessage(u"VOCÊ DEVE CADASTRAR UMA SÉRIE PARA AS NOTAS DE VENDA."_s);
        return false;
    }
    // A single active series is already the current row, so no picker is needed.
    if (series.RecordCount() == 1)
        return true;
    // The QPointer guards the delete in case the dialog was destroyed while it was modal.
    QPointer<TfrmSelecionarSerieVendas> seletor = new TfrmSelecionarSerieVendas(dono);
    const int resultado = seletor->ShowModal();
    delete seletor.data();
    return resultado == QDialog::Accepted;
}
