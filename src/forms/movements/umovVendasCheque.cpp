/*
 * Builds the cheque dialog over the instalments dataset of the Ovani data module: nine edits bound
 * through dtsParcela to the current instalment's cheque fields, laid out in five labelled rows
 * with the two buttons below. FormShow puts the current row in edit unless the dataset is empty.
 * "Confirmar" posts inside RunEvent and closes only when the post throws nothing, "Cancelar"
 * cancels and closes. FormClose cancels any edit still pending, so after a successful post it
 * finds nothing left to drop.
 */
#include "forms/movements/umovVendasCheque.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/EventErrors.h"

#include <QGridLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

TmovVendasCheque::TmovVendasCheque(QWidget *owner) : TmstMaster(u"movVendasCheque"_s, owner)
{
    setWindowTitle(u"Informações do Cheque"_s);
    // A reference to the module's own dataset, captured by reference in the button lambdas, so
    // every edit, post and cancel acts on that dataset directly.
    Query &parcelas = dtmOvani()->tblVendasRecebimentos;
    QWidget *area = ClientArea();
    dtsParcela = NovaFonte(this, u"dtsParcela"_s, &parcelas);
    auto *grade = new QGridLayout(area);
    // Each edit gets its object name and is bound to one field of the instalment through the
    // single data source.
    const auto caixa = [&](const char16_t *nome, const char16_t *campo) {
        return NovoEdit(area, QString::fromUtf16(nome), dtsParcela, QString::fromUtf16(campo));
    };
    LinhaRotulada(grade, 0, {{u"Documento Emitente"_s, caixa(u"edtDocumento", u"TX_DOCUMENTO")},
                             {u"Emitente"_s, caixa(u"edtEmitente", u"TX_EMITENTE")}});
    LinhaRotulada(grade, 1, {{u"Valor"_s, caixa(u"edtValor", u"VL_DOCUMENTO")},
                             {u"Cheque"_s, caixa(u"edtCheque", u"TX_CHEQUE")}});
    LinhaRotulada(grade, 2, {{u"Conta"_s, caixa(u"edtConta", u"TX_CONTA")},
                             {u"Ag"_s, caixa(u"edtAgencia", u"TX_AGENCIA")}});
    LinhaRotulada(grade, 3, {{u"Banco"_s, caixa(u"edtBanco", u"TX_BANCO")},
                             {u"Data Vencimento"_s, caixa(u"edtVencimento", u"DT_VENCIMENTO")}});
    LinhaRotulada(grade, 4, {{u"Observação"_s, caixa(u"edtObservacao", u"TX_CHEQUE_OBSERVACAO")}});
    btnConfirmar = NovoBotao(area, u"btnConfirmar"_s, u"Confirmar"_s);
    btnCancelar = NovoBotao(area, u"btnCancelar"_s, u"Cancelar"_s);
    connect(btnConfirmar, &QPushButton::clicked, this, [this, &parcelas] {
        // If Post throws, close() is never reached, so a rejected cheque leaves the dialog open
        // for the user to correct it.
        RunEvent([this, &parcelas] {
            parcelas.Post();
            close();
        });
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this, &parcelas] {
        parcelas.Cancel();
        close();
    });
    grade->addLayout(LinhaBotoes({btnConfirmar, btnCancelar}), 5, 0, 1, 4);
}

void TmovVendasCheque::FormShow()
{
    TmstMaster::FormShow();
    Query &parcelas = dtmOvani()->tblVendasRecebimentos;
    // An empty dataset has no instalment to edit, so Edit is skipped rather than called with no
    // row.
    if (!parcelas.IsEmpty())
        parcelas.Edit();
}

void TmovVendasCheque::FormClose()
{
    // Esc or the frame: what was typed is dropped, no edit stays pending.
    Query &parcelas = dtmOvani()->tblVendasRecebimentos;
    // Checked first, since after "Confirmar" posted there is no edit left to cancel.
    if (EmEdicao(parcelas))
        parcelas.Cancel();
    TmstMaster::FormClose();
}
