/*
 * Edits the details of the current form of receipt on one window. Lookup combos pick its accounts
 * and default term, edits hold its fee and discount, and checks hold its options. Below them, two
 * grids keep its fee per cost centre and its allowed terms. FormShow puts the form into edit,
 * "Confirmar" posts it and "Cancelar" cancels it. FormClose then drops any pending form, fee or
 * term change, including fee and term rows that were still unconfirmed when "Confirmar" was
 * pressed.
 */
#include "forms/registrations/ucadFormasRecebimentoEditar.h"

#include "data/financeiro/udtmQuistavell.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataSource.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A group with a grid of detail rows and its confirm and cancel buttons.
QGroupBox *grupoDetalhes(QWidget *pai, const QString &titulo, Dataset *detalhe, const QString &prefixo,
                         DBGrid *&grade, DBNavigator *&navegador)
{
    auto *grupo = new QGroupBox(titulo, pai);
    // The navigator has only Post and Cancel buttons, and their names carry the prefix, as in
    // "btnConfirmarTaxas". This keeps them apart from the window's own btnConfirmar and
    // btnCancelar.
    const PartesGrade partes = MontarGradeNavegavel(grupo, detalhe, prefixo,
                                                    {{DBNavigator::Post, u"btnConfirmar"_s + prefixo, u"Confirmar"_s},
                                                     {DBNavigator::Cancel, u"btnCancelar"_s + prefixo, u"Cancelar"_s}},
                                                    Qt::AlignRight);
    // Both are returned through the reference parameters so the caller can add the grid's columns
    // and later cancel its pending row.
    grade = partes.grade;
    navegador = partes.navegador;
    return grupo;
}

} // namespace

TcadFormasRecebimentoEditar::TcadFormasRecebimentoEditar(QWidget *owner)
    : TmstMaster(u"cadFormasRecebimentoEditar"_s, owner)
{
    setWindowTitle(u"Formas de Recebimento"_s);
    TdtmQuistavell *quistavell = dtmQuistavell();
    QWidget *area = ClientArea();
    dtsFormas = NovaFonte(this, u"dtsFormas"_s, &quistavell->tblFormasRecebimento);

    struct Conta {
        const char16_t *nome;
        const char16_t *legenda;
        const char16_t *campo; // the lookup field of the form of receipt
    };
    const Conta contas[] = {
        {u"edtContaReceita", u"Conta de Receita", u"TX_CONTA_RECEITA"},
        {u"edtPrazo", u"Prazo de Recebimento Padrão", u"TX_PRAZORECEBIMENTO"},
        {u"edtContaDespesa", u"Descrição da Despesa da Taxa Administrativa", u"TX_CONTA_DESPESA"},
        {u"edtContaCredito", u"Favorecido da Taxa Administrativa", u"TX_CONTA_CREDITO"},
        {u"edtContaCorrente", u"Conta de Crédito/Débito Padrão", u"TX_CONTA_CORRENTE"},
    };
    auto *campos = new QGridLayout;
    int linha = 0;
    // Each account takes one row, with its label in column 0 and its combo across columns 1 to 3.
    // After the five accounts linha is 5, so fee and discount share row 5.
    for (const Conta &conta : contas) {
        DBLookupCombo *combo =
            NovoLookup(area, QString::fromUtf16(conta.nome), dtsFormas, QString::fromUtf16(conta.campo));
        campos->addWidget(Rotulo(QString::fromUtf16(conta.legenda), combo), linha, 0);
        campos->addWidget(combo, linha++, 1, 1, 3);
    }
    DBEdit *edtTaxa = NovoEdit(area, u"edtTaxa"_s, dtsFormas, u"PR_ADMINISTRACAO"_s);
    DBEdit *edtDesconto = NovoEdit(area, u"edtDesconto"_s, dtsFormas, u"PR_DESCONTO"_s);
    campos->addWidget(Rotulo(u"Taxa (%)"_s, edtTaxa), linha, 0);
    campos->addWidget(edtTaxa, linha, 1);
    campos->addWidget(Rotulo(u"Desconto"_s, edtDesconto), linha, 2);
    campos->addWidget(edtDesconto, linha++, 3);
    const std::pair<const char16_t *, const char16_t *> opcoes[] = {
        {u"TP_IMPRESSAO", u"Imprimir na Venda"},
        {u"TP_CLIENTE", u"Vincular a Cliente"},
        {u"TP_MULTA", u"Aplicar Multa"},
        {u"TP_JUROS", u"Aplicar Juros"},
    };
    int coluna = 0;
    for (const auto &[campo, legenda] : opcoes) {
        // The check's name comes from the field: "TP_IMPRESSAO" gives "IMPRESSAO" and then
        // "chkImpressao". The four options fill columns 0 to 3 of row 6.
        const QString nome = QString::fromUtf16(campo).mid(3);
        campos->addWidget(NovoCheck(area, u"chk"_s + nome.left(1) + nome.mid(1).toLower(), QString::fromUtf16(legenda),
                                    dtsFormas, QString::fromUtf16(campo)),
                          linha, coluna++);
    }
    // Only the editing columns take spare width, so the labels keep their size.
    campos->setColumnStretch(1, 1);
    campos->setColumnStretch(3, 1);

    QGroupBox *taxas = grupoDetalhes(area, u" Taxas por Centro de Custo  (%) "_s,
                                     &quistavell->tblFormasRecebimentoTaxas, u"Taxas"_s, grdTaxas, navTaxas);
    // The active cost centres only.
    ColunaLookup(grdTaxas, u"TX_CENTROCUSTO"_s, 22, u"Centro de Custo"_s,
                 {&quistavell->tblCentrosCusto, u"ID_CENTROCUSTO"_s, u"TX_TITULO"_s});
    grdTaxas->AddColumn(u"PR_TAXA_CREDITO"_s, 9, u"Crédito"_s);
    grdTaxas->AddColumn(u"PR_TAXA_PARCELADO"_s, 9, u"Parcelado"_s);
    QGroupBox *prazos = grupoDetalhes(area, u" Prazos de Recebimento "_s, &quistavell->tblFormasRecebimentoPrazos,
                                      u"Prazos"_s, grdPrazos, navPrazos);
    // The terms by instalments or on a fixed day only.
    ColunaLookup(grdPrazos, u"TX_PRAZORECEBIMENTO"_s, 30, u"Prazo de Recebimento"_s,
                 {&quistavell->tblPrazosRecebimento, u"ID_PRAZORECEBIMENTO"_s, u"TX_DESCRICAO"_s});

    btnConfirmar = NovoBotao(area, u"btnConfirmar"_s, u"Confirmar"_s);
    btnCancelar = NovoBotao(area, u"btnCancelar"_s, u"Cancelar"_s);
    OnClick(btnConfirmar, [this] { btnConfirmarClick(); });
    OnClick(btnCancelar, [this] { btnCancelarClick(); });

    auto *detalhes = new QHBoxLayout;
    // The fee and term groups split the width equally, and with stretch 1 below they take all the
    // extra height.
    detalhes->addWidget(taxas, 1);
    detalhes->addWidget(prazos, 1);
    auto *layout = new QVBoxLayout(area);
    layout->addLayout(campos);
    layout->addLayout(detalhes, 1);
    layout->addLayout(LinhaBotoes({btnConfirmar, btnCancelar}));
    resize(860, 540);
}

void TcadFormasRecebimentoEditar::FormShow()
{
    TmstMaster::FormShow();
    Dataset &formas = dtmQuistavell()->tblFormasRecebimento;
    // An empty table is never put into edit, and a form already being edited is left as it is.
    if (!dtsFormas->Editing() && !formas.IsEmpty())
        formas.Edit();
}

void TcadFormasRecebimentoEditar::FormClose()
{
    // Closed without "Confirmar": the changes not confirmed are dropped.
    for (DBGrid *grade : {grdTaxas, grdPrazos})
        if (grade->GetDataSource()->Editing())
            grade->DataSet()->Cancel();
    if (dtsFormas->Editing())
        dtmQuistavell()->tblFormasRecebimento.Cancel();
    TmstMaster::FormClose();
}

void TcadFormasRecebimentoEditar::btnConfirmarClick()
{
    // Only the form is posted here. FormClose then finds it no longer editing, but it still
    // cancels any pending fee or term row.
    dtmQuistavell()->tblFormasRecebimento.Post();
    close();
}

void TcadFormasRecebimentoEditar::btnCancelarClick()
{
    // Cancelling here leaves nothing pending on the form for FormClose.
    dtmQuistavell()->tblFormasRecebimento.Cancel();
    close();
}
