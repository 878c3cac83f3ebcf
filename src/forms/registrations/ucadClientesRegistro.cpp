/*
 * A dialog that asks once for a date, action, attendant, situation and notes. It hands them, with
 * tblClientes, to RegistrarHistoricoClientes, which writes the history rows. The action, attendant
 * and situation lists are opened at construction so the lookup combos can list them. The date
 * starts as today.
 */
#include "forms/registrations/ucadClientesRegistro.h"

#include "data/financeiro/udtmQuistavell.h"
#include "data/prospeccao/udtmPalinkor.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DialogService.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TcadClientesRegistro::TcadClientesRegistro(QWidget *owner)
    : TmstMaster(u"cadClientesRegistro"_s, owner)
{
    setWindowTitle(u"Clientes - Registro no Histórico"_s);
    TdtmPalinkor *palinkor = dtmPalinkor();
    // The lookup combos read these three datasets, so they are opened before the combos are built.
    AbrirDatasets({&palinkor->tblAcoes, &palinkor->tblAtendentes, &palinkor->tblSituacoes});
    QWidget *area = ClientArea();
    edtData = new QDateEdit(QDate::currentDate(), area);
    edtData->setObjectName(u"edtData"_s);
    edtData->setDisplayFormat(u"dd/MM/yyyy"_s);
    edtData->setCalendarPopup(true);
    // The lists the history's rows name.
    const Dataset &historico = palinkor->tblClientesHistorico;
    cmbAcao = NovaEscolhaLookup(area, u"cmbAcao"_s, historico.FieldByName(u"TX_ACAO"_s));
    cmbAtendente = NovaEscolhaLookup(area, u"cmbAtendente"_s, historico.FieldByName(u"TX_ATENDENTE"_s));
    cmbSituacao = NovaEscolhaLookup(area, u"cmbSituacao"_s, historico.FieldByName(u"TX_SITUACAO"_s));
    edtObservacoes = new QPlainTextEdit(area);
    edtObservacoes->setObjectName(u"edtObservacoes"_s);
    btnRegistrar = NovoBotao(area, u"btnRegistrar"_s, u"Registrar"_s);
    OnClick(btnRegistrar, [this] { btnRegistrarClick(); });
    btnNaoRegistrar = NovoBotao(area, u"btnNaoRegistrar"_s, u"NÃO Registrar"_s);
    // Closes without calling RegistrarHistoricoClientes, so nothing is written.
    OnClick(btnNaoRegistrar, [this] { close(); });
    auto *layout = new QGridLayout(area);
    LinhaRotulada(layout, 0, {{u"Data"_s, edtData}, {u"Ação"_s, cmbAcao}});
    LinhaRotulada(layout, 1, {{u"Atendente"_s, cmbAtendente}, {u"Situação"_s, cmbSituacao}});
    layout->addWidget(Rotulo(u"Observações"_s, edtObservacoes), 2, 0, Qt::AlignTop);
    layout->addWidget(edtObservacoes, 2, 1, 1, 3);
    layout->addLayout(LinhaBotoes({btnRegistrar, btnNaoRegistrar}), 3, 0, 1, 4);
    // Only the value columns (1 and 3) widen with the dialog. The label columns keep their size.
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    resize(560, 320);
}

void TcadClientesRegistro::btnRegistrarClick()
{
    WaitCursor ampulheta;
    // The combos pass their key values, not their shown texts. The date is the one the QDateEdit
    // holds.
    dtmPalinkor()->RegistrarHistoricoClientes(dtmQuistavell()->tblClientes,
                                              {edtData->date(), cmbAcao->KeyValue(), cmbAtendente->KeyValue(),
                                               cmbSituacao->KeyValue(), edtObservacoes->toPlainText()});
    // Closes only after the call returns.
    close();
}
