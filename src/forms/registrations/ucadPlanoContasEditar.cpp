/*
 * Builds the modal editor for one account of the financial chart, every control bound through
 * dtsPlanoContas to the same tblPlanoContas row that the list put in insert or edit. FormShow
 * opens or refreshes the analytic accounts list and sets the enabled state from the row;
 * rgpTipoClick and rgpApropriacaoClick keep that state in step as the type and apportionment
 * change. btnConfirmarClick checks and posts before accept, while FormClose cancels any edit still
 * open and closes the analytic list, so the list is read again on every show.
 */
#include "forms/registrations/ucadPlanoContasEditar.h"

#include "core/udtmSistema.h"
#include "data/financeiro/PlanoContasFerramentas.h"
#include "data/financeiro/udtmQuistavell.h"
#include "core/JanelasCadastro.h"
#include "platform/base/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

Query &contaEditada()
{
    return dtmQuistavell()->tblPlanoContas;
}

// Lays the options out in one row, one column per legend; legends and values are given in matching
// order, so the legend at index i stands for the value at index i.
DBRadioGroup *novoGrupoOpcoes(QWidget *pai, const QString &nome, const QString &titulo, DataSource *fonte,
                              const QString &campo, const QStringList &legendas, const QStringList &valores)
{
    auto *grupo = new DBRadioGroup(titulo, pai);
    grupo->setObjectName(nome);
    grupo->SetItems(legendas, valores);
    grupo->SetColumns(int(legendas.size()));
    grupo->Bind(fonte, campo);
    return grupo;
}

} // namespace

TcadPlanoContasEditar::TcadPlanoContasEditar(QWidget *owner)
    : TmstMaster(u"cadPlanoContasEditar"_s, owner)
{
    setWindowTitle(u"Plano de Contas"_s);
    QWidget *area = ClientArea();
    // Bound to the list's own query, so the row the opener left in insert or edit is the one
    // edited here.
    dtsPlanoContas = NovaFonte(this, u"dtsPlanoContas"_s, &contaEditada());

    edtClassificacao = NovoEdit(area, u"edtClassificacao"_s, dtsPlanoContas, u"CD_CLASSIFICACAO"_s);
    edtTitulo = NovoEdit(area, u"edtTitulo"_s, dtsPlanoContas, u"TX_TITULO"_s);
    edtCodigo = NovoEdit(area, u"edtCodigo"_s, dtsPlanoContas, u"CD_PLANOCONTA"_s);
    cmbSituacao = NovaSituacao(area, dtsPlanoContas);
    // TP_CONTA holds "S" for synthetic and "A" for analytic; rgpTipoClick reads this value.
    rgpTipo = novoGrupoOpcoes(area, u"rgpTipo"_s, u" Tipo "_s, dtsPlanoContas, u"TP_CONTA"_s,
                              {u"Sintética"_s, u"Analítica"_s}, {u"S"_s, u"A"_s});
    rgpOrigem = novoGrupoOpcoes(area, u"rgpOrigem"_s, u" Origem "_s, dtsPlanoContas, u"TP_ORIGEM"_s,
                                {u"Débito"_s, u"Crédito"_s, u"Indefinida"_s}, {u"D"_s, u"C"_s, u"I"_s});
    chkContabilizar = NovoCheck(area, u"chkContabilizar"_s, u"Contabilizar"_s, dtsPlanoContas, u"TP_CONTABILIZAR"_s);
    cmbExportacao = NovoCombo(area, u"cmbExportacao"_s, dtsPlanoContas, u"TP_EXPORTACAO"_s,
                              {u"Aceite"_s, u"Baixa"_s, u"Normal"_s}, {u"A"_s, u"B"_s, u"N"_s});
    // A new account's cost flag is "D" (not a cost account).
    chkCusto = NovoCheck(area, u"chkCusto"_s, u"Custo"_s, dtsPlanoContas, u"TP_CUSTO"_s, u"S"_s, u"D"_s);
    rgpApropriacao = novoGrupoOpcoes(area, u"rgpApropriacao"_s, u" Apropriação "_s, dtsPlanoContas,
                                     u"TP_APROPRIACAO"_s, {u"Conta Direta"_s, u"Conta Rateio"_s, u"Conta Calculada"_s},
                                     {u"D"_s, u"R"_s, u"C"_s});

    // The apportionment and calculation groups are shown, hidden and enabled by
    // rgpApropriacaoClick, not here.
    grpRateio = NovoGrupo(area, u"grpRateio"_s, u" Conta para Rateio "_s);
    cmbContaRateio = NovoLookup(grpRateio, u"cmbContaRateio"_s, dtsPlanoContas, u"TX_CONTA_RATEIO"_s);
    (new QVBoxLayout(grpRateio))->addWidget(cmbContaRateio);
    grpCalculo = NovoGrupo(area, u"grpCalculo"_s, u" Conta para Cálculo "_s);
    cmbContaCalculo = NovoLookup(grpCalculo, u"cmbContaCalculo"_s, dtsPlanoContas, u"TX_CONTA_CALCULO"_s);
    edtPercentual = NovoEdit(grpCalculo, u"edtPercentual"_s, dtsPlanoContas, u"PR_CALCULO"_s);
    auto *calculo = new QHBoxLayout(grpCalculo);
    calculo->addWidget(cmbContaCalculo, 3);
    calculo->addWidget(Rotulo(u"%"_s, edtPercentual));
    calculo->addWidget(edtPercentual, 1);

    btnConfirmar = NovoBotao(area, u"btnConfirmar"_s, u"Confirmar"_s);
    btnCancelar = NovoBotao(area, u"btnCancelar"_s, u"Cancelar"_s);
    OnClick(btnConfirmar, [this] { btnConfirmarClick(); });
    // Cancelar only rejects; dropping the changes is left to FormClose.
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Changing the type or the apportionment runs the enabling rules again.
    rgpTipo->OnClick = [this] { rgpTipoClick(); };
    rgpApropriacao->OnClick = [this] { rgpApropriacaoClick(); };

    auto *campos = new QGridLayout;
    LinhaRotulada(campos, 0, {{u"Classificação"_s, edtClassificacao}, {u"Código Reduzido"_s, edtCodigo}});
    campos->addWidget(Rotulo(u"Título"_s, edtTitulo), 1, 0);
    campos->addWidget(edtTitulo, 1, 1, 1, 3);
    LinhaRotulada(campos, 2, {{u"Situação"_s, cmbSituacao}, {u"Exportação"_s, cmbExportacao}});
    campos->addWidget(chkContabilizar, 3, 1);
    campos->addWidget(chkCusto, 3, 3);
    campos->setColumnStretch(1, 1);
    campos->setColumnStretch(3, 1);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(rgpTipo);
    grupos->addWidget(rgpOrigem);
    auto *layout = new QVBoxLayout(area);
    layout->addLayout(campos);
    layout->addLayout(grupos);
    layout->addWidget(rgpApropriacao);
    layout->addWidget(grpRateio);
    layout->addWidget(grpCalculo);
    layout->addStretch(1);
    layout->addLayout(LinhaBotoes({btnConfirmar, btnCancelar}));
    resize(600, 460);
}

void TcadPlanoContasEditar::FormShow()
{
    TmstMaster::FormShow();
    // The accounts as they are now (the chart may have changed since).
    Query &contas = dtmQuistavell()->lstContasAnaliticas;
    if (contas.Active())
        contas.Refresh();
    else
        contas.Open();
    // Sets the enabled state for the row as loaded, before any click; without it the controls keep
    // whatever state the constructor left.
    rgpTipoClick();
}

void TcadPlanoContasEditar::FormClose()
{
    TmstMaster::FormClose();
    // Closed without "Confirmar": every change is dropped.
    if (EmEdicao(contaEditada()))
        contaEditada().Cancel();
    // Closed on every close, so the next FormShow takes the Open branch and reads the list afresh.
    dtmQuistavell()->lstContasAnaliticas.Close();
}

// Example: TP_CONTA "S" disables the apportionment options and the two account combos and the
// percentage; "A" enables the options and leaves the rest to rgpApropriacaoClick.
void TcadPlanoContasEditar::rgpTipoClick()
{
    const bool sintetica = contaEditada().FieldByName(u"TP_CONTA"_s).AsString() == u"S";
    rgpApropriacao->setEnabled(!sintetica);
    if (!sintetica) {
        rgpApropriacaoClick();
        return;
    }
    for (QWidget *editor : {static_cast<QWidget *>(cmbContaRateio), static_cast<QWidget *>(cmbContaCalculo),
                            static_cast<QWidget *>(edtPercentual)})
        editor->setEnabled(false);
}

// Example: "R" shows the apportionment group with its combo enabled and hides the calculation
// group; "C" hides apportionment and shows calculation with its combo and percentage enabled; "D"
// or any other value shows the apportionment group with its combo disabled.
void TcadPlanoContasEditar::rgpApropriacaoClick()
{
    const QString apropriacao = contaEditada().FieldByName(u"TP_APROPRIACAO"_s).AsString();
    const bool rateio = apropriacao == u"R";
    const bool calculada = apropriacao == u"C";
    grpRateio->setVisible(!calculada);
    grpRateio->setEnabled(true);
    grpCalculo->setVisible(calculada);
    cmbContaRateio->setEnabled(rateio);
    cmbContaCalculo->setEnabled(calculada);
    edtPercentual->setEnabled(calculada);
}

// A calculated account with no calculation account gets a warning and Abort, leaving the dialog
// open with the row still in edit. Post runs only if the row is in insert or edit, and accept
// closes the dialog in both cases.
void TcadPlanoContasEditar::btnConfirmarClick()
{
    Query &conta = contaEditada();
    if (conta.FieldByName(u"TP_APROPRIACAO"_s).AsString() == u"C"
        && conta.FieldByName(u"ID_CONTA_CALCULO"_s).IsNull()) {
        Dialogs().Warning(u"Selecione a Conta para Cálculo."_s);
        Abort();
    }
    if (EmEdicao(conta))
        conta.Post();
    accept();
}
