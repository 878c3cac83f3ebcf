/*
 * Edits the configuration row of the Ovani data module through bound controls: an environment
 * combo that stores P or T, the state (two letters, forced to upper case by the mask), the
 * certificate serial number with a button that picks a certificate, and the NF-e folder. The
 * dataset is opened when needed, and the row is put in edit on every activation. done posts on OK
 * and keeps the dialog open when the post fails, while FormClose cancels any edit still left, so a
 * close without OK drops the changes.
 */
#include "forms/movements/umovVendasConfiguracao.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "forms/registrations/EscolhaCertificado.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/EventErrors.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Opens the configuration dataset when it is closed and puts it in edit when it is not already, so
// a field can be written at any moment; a second call changes nothing.
Dataset &configuracaoNFeEmEdicao()
{
    Dataset &configuracao = dtmOvani()->tblConfiguracao;
    if (!configuracao.Active())
        configuracao.Open();
    if (!EmEdicao(configuracao))
        configuracao.Edit();
    return configuracao;
}

} // namespace

TmovVendasConfiguracao::TmovVendasConfiguracao(QWidget *parent)
    : TmstMaster(u"movVendasConfiguracao"_s, parent)
{
    setWindowTitle(u"Configuração"_s);
    Dataset &configuracao = dtmOvani()->tblConfiguracao;
    if (!configuracao.Active())
        configuracao.Open();
    QWidget *area = ClientArea();
    // The controls are bound to the same dataset the helper edits, so a field written in code
    // shows in its control.
    dtsConfiguracao = NovaFonte(this, u"dtsConfiguracao"_s, &dtmOvani()->tblConfiguracao);
    cmbAmbiente = NovoCombo(area, u"cmbAmbiente"_s, dtsConfiguracao, u"TP_NFE_AMBIENTE"_s,
                            {u"Produção"_s, u"Teste"_s}, {u"P"_s, u"T"_s});
    edtEstado = NovoEdit(area, u"edtEstado"_s, dtsConfiguracao, u"TX_NFE_ESTADO"_s);
    edtEstado->SetEditMask(u">LL;1;_"_s);
    edtCertificado = NovoEdit(area, u"edtCertificado"_s, dtsConfiguracao, u"TX_NFE_CERTIFICADO"_s);
    sbtnGetCert = BotaoCertificado(area);
    sbtnGetCert->setObjectName(u"sbtnGetCert"_s);
    edtPastaNFe = NovoEdit(area, u"edtPastaNFe"_s, dtsConfiguracao, u"TX_NFE_PASTA"_s);
    // Placeholder text only; nothing is written into the field.
    edtPastaNFe->setPlaceholderText(u"Pasta do programa + NFe"_s);
    btnConfirmar = NovoBotao(area, u"btnConfirmar"_s, u"OK"_s);
    btnCancelar = NovoBotao(area, u"btnCancelar"_s, u"Cancelar"_s);
    // Both buttons end the dialog through done, which is where the post happens.
    connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    OnClick(sbtnGetCert, [this] { sbtnGetCertClick(); });

    auto *campos = new QGridLayout;
    LinhaRotulada(campos, 0, {{u"Ambiente"_s, cmbAmbiente}, {u"Estado"_s, edtEstado}});
    campos->addWidget(Rotulo(u"Número de Série do Certificado"_s, edtCertificado), 1, 0);
    campos->addWidget(edtCertificado, 1, 1, 1, 2);
    campos->addWidget(sbtnGetCert, 1, 3);
    campos->addWidget(Rotulo(u"Pasta dos arquivos da NFe"_s, edtPastaNFe), 2, 0);
    campos->addWidget(edtPastaNFe, 2, 1, 1, 3);
    campos->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(area);
    layout->addLayout(campos);
    layout->addStretch();
    layout->addLayout(LinhaBotoes({btnConfirmar, btnCancelar}));
    area->setMinimumSize(504, 156);
}

void TmovVendasConfiguracao::FormActivate()
{
    TmstMaster::FormActivate();
    // Run on each activation, not only at show, so the row is back in edit whenever the dialog
    // regains focus after something posted or cancelled it.
    configuracaoNFeEmEdicao();
}

void TmovVendasConfiguracao::done(int resultado)
{
    Dataset &configuracao = dtmOvani()->tblConfiguracao;
    // RunEvent returning false means the post failed: the dialog then stays open. Cancelling, or
    // accepting with no edit pending, goes straight on to the base.
    if (resultado == QDialog::Accepted && EmEdicao(configuracao) && !RunEvent([&configuracao] { configuracao.Post(); }))
        return;
    TmstMaster::done(resultado);
}

void TmovVendasConfiguracao::FormClose()
{
    // The base close runs first; the cancel after it drops whatever OK did not post.
    TmstMaster::FormClose();
    // Closed without "OK": every change is dropped.
    Dataset &configuracao = dtmOvani()->tblConfiguracao;
    if (EmEdicao(configuracao))
        configuracao.Cancel();
}

void TmovVendasConfiguracao::sbtnGetCertClick()
{
    const std::optional<CertificadoEscolhido> certificado = EscolherCertificado();
    // No certificate chosen leaves the field as it was.
    if (!certificado)
        return;
    // Through the helper, so the write lands even if the row left edit after the last activation.
    configuracaoNFeEmEdicao().FieldByName(u"TX_NFE_CERTIFICADO"_s).SetAsString(certificado->NumeroSerie);
}
