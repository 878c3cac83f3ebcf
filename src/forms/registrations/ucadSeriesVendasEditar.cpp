/*
 * Modal editor for the current tblSeries row: the issuer's data and the NF-e certificate and
 * environment, all bound through dtsSeries. OK calls done, which posts a pending edit and keeps
 * the window open if the post fails. Any other close ends in FormClose, which cancels a pending
 * edit. F2 and the certificate button fill fields by code, so both first put the row in edit
 * through seriesEmEdicao.
 */
#include "forms/registrations/ucadSeriesVendasEditar.h"

#include "core/BuscaCep.h"
#include "data/comercial/udtmOvani.h"
#include "forms/registrations/EscolhaCertificado.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/StatusBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The series in edit, for the values the window fills itself.
Dataset &seriesEmEdicao()
{
    // Edit is called only when the row is not already in edit, so a second fill keeps the values
    // of the first.
    Dataset &series = dtmOvani()->tblSeries;
    if (!EmEdicao(series))
        series.Edit();
    return series;
}

} // namespace

TcadSeriesVendasEditar::TcadSeriesVendasEditar(QWidget *owner)
    : TmstMaster(u"cadSeriesVendasEditar"_s, owner)
{
    setWindowTitle(u"Séries de Notas de Venda"_s);
    QWidget *area = ClientArea();
    dtsSeries = NovaFonte(this, u"dtsSeries"_s, &dtmOvani()->tblSeries);

    grpEmpresa = NovoGrupo(area, u"grpEmpresa"_s, u" Empresa "_s);
    auto novo = [this](QWidget *pai, const char16_t *nome, const char16_t *campo) {
        return NovoEdit(pai, QString::fromUtf16(nome), dtsSeries, QString::fromUtf16(campo));
    };
    edtDescricao = novo(grpEmpresa, u"edtDescricao", u"TX_DESCRICAO");
    edtFantasia = novo(grpEmpresa, u"edtFantasia", u"TX_FANTASIA");
    edtCNPJ = novo(grpEmpresa, u"edtCNPJ", u"TX_CNPJ");
    // The certificate button formats its CNPJ with this same pattern, with 0 in place of 1 after
    // the first semicolon.
    edtCNPJ->SetEditMask(u"##.###.###/####-##;1;_"_s);
    edtIE = novo(grpEmpresa, u"edtIE", u"TX_IE");
    edtEndereco = novo(grpEmpresa, u"edtEndereco", u"TX_ENDERECO");
    edtNumero = novo(grpEmpresa, u"edtNumero", u"NR_NUMERO");
    edtComplemento = novo(grpEmpresa, u"edtComplemento", u"TX_COMPLEMENTO");
    edtBairro = novo(grpEmpresa, u"edtBairro", u"TX_BAIRRO");
    edtCidade = novo(grpEmpresa, u"edtCidade", u"TX_CIDADE");
    edtCodigoCidade = novo(grpEmpresa, u"edtCodigoCidade", u"CD_CIDADE");
    edtEstado = novo(grpEmpresa, u"edtEstado", u"TX_ESTADO");
    edtEstado->SetEditMask(u">LL;1;_"_s);
    edtCEP = novo(grpEmpresa, u"edtCEP", u"TX_CEP");
    edtCEP->SetEditMask(u"#####-###;1;_"_s);
    edtTelefone = novo(grpEmpresa, u"edtTelefone", u"TX_TELEFONE");

    auto *empresa = new QGridLayout(grpEmpresa);
    LinhaRotulada(empresa, 0, {{u"Nome / Razão Social"_s, edtDescricao}});
    // LinhaRotulada placed the edit in column 1; it is added again to span columns 1 to 5.
    empresa->addWidget(edtDescricao, 0, 1, 1, 5);
    LinhaRotulada(empresa, 1, {{u"Nome Fantasia"_s, edtFantasia}});
    empresa->addWidget(edtFantasia, 1, 1, 1, 5);
    LinhaRotulada(empresa, 2, {{u"CNPJ"_s, edtCNPJ}, {u"Inscrição Estadual"_s, edtIE}, {u"Telefone"_s, edtTelefone}});
    LinhaRotulada(empresa, 3, {{u"Endereço"_s, edtEndereco}});
    empresa->addWidget(edtEndereco, 3, 1, 1, 3);
    // Endereço spans columns 1 to 3, so the Número label and edit are placed by hand in columns 4
    // and 5.
    empresa->addWidget(Rotulo(u"Número"_s, edtNumero), 3, 4);
    empresa->addWidget(edtNumero, 3, 5);
    LinhaRotulada(empresa, 4, {{u"Complemento"_s, edtComplemento}, {u"Bairro"_s, edtBairro}});
    // Bairro is widened to columns 3 to 5, matching the line above.
    empresa->addWidget(edtBairro, 4, 3, 1, 3);
    LinhaRotulada(empresa, 5,
                  {{u"Cidade"_s, edtCidade}, {u"Código da Cidade"_s, edtCodigoCidade}, {u"Estado"_s, edtEstado}});
    LinhaRotulada(empresa, 6, {{u"CEP"_s, edtCEP}});
    empresa->setColumnStretch(1, 2);
    empresa->setColumnStretch(3, 2);
    empresa->setColumnStretch(5, 1);

    grpNFe = NovoGrupo(area, u"grpNFe"_s, u" NFe "_s);
    edtCertificado = novo(grpNFe, u"edtCertificado", u"TX_NFE_CERTIFICADO");
    btnCertificado = BotaoCertificado(grpNFe);
    // Labels and stored codes pair by position: Produção "P", Homologação "T".
    cmbAmbiente = NovoCombo(grpNFe, u"cmbAmbiente"_s, dtsSeries, u"TP_NFE_AMBIENTE"_s,
                            {u"Produção"_s, u"Homologação"_s}, {u"P"_s, u"T"_s});
    auto *nfe = new QGridLayout(grpNFe);
    nfe->addWidget(Rotulo(u"Número de Série do Certificado"_s, edtCertificado), 0, 0);
    nfe->addWidget(edtCertificado, 0, 1);
    nfe->addWidget(btnCertificado, 0, 2);
    nfe->addWidget(Rotulo(u"Ambiente"_s, cmbAmbiente), 0, 3);
    nfe->addWidget(cmbAmbiente, 0, 4);
    nfe->setColumnStretch(1, 1);

    btnOK = NovoBotao(area, u"btnOK"_s, u"OK"_s);
    btnCancelar = NovoBotao(area, u"btnCancelar"_s, u"Cancelar"_s);
    // OK goes to done with Accepted, where the post happens; Cancel rejects without posting.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    OnClick(btnCertificado, [this] { btnCertificadoClick(); });

    auto *layout = new QVBoxLayout(area);
    layout->addWidget(grpEmpresa);
    layout->addWidget(grpNFe);
    layout->addLayout(LinhaBotoes({btnOK, btnCancelar}));
    stbStatus->SetSimpleText(u"[F2] Preecher endereço pelo CEP"_s);
    resize(780, 420);
}

void TcadSeriesVendasEditar::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    // The base handler runs first and gets the key by reference; AtenderBuscaCep then sees the key
    // as the base left it.
    TmstMaster::FormKeyDown(key, modifiers);
    AtenderBuscaCep(key, [this] { BuscarEndereco(); });
}

void TcadSeriesVendasEditar::done(int resultado)
{
    Dataset &series = dtmOvani()->tblSeries;
    // Only an accepted close with a pending edit posts. If RunEvent reports that the post failed,
    // the window stays open with the edit intact.
    if (resultado == QDialog::Accepted && EmEdicao(series) && !RunEvent([&series] { series.Post(); }))
        return;
    TmstMaster::done(resultado);
}

void TcadSeriesVendasEditar::FormClose()
{
    TmstMaster::FormClose();
    // Closed without "OK": every change is dropped.
    Dataset &series = dtmOvani()->tblSeries;
    // After a successful OK the post has already left edit mode, so there is nothing left to
    // cancel.
    if (EmEdicao(series))
        series.Cancel();
}

void TcadSeriesVendasEditar::BuscarEndereco()
{
    const std::optional<PostalAddress> endereco = BuscarCep(true);
    // No address found means no field changes, and the row is not even put in edit.
    if (!endereco)
        return;
    Dataset &series = seriesEmEdicao();
    PreencherEndereco(series, *endereco);
    // Complement and IBGE city code are set here, beside the fields PreencherEndereco fills.
    series.FieldByName(u"TX_COMPLEMENTO"_s).SetAsString(endereco->complement);
    series.FieldByName(u"CD_CIDADE"_s).SetAsString(endereco->ibgeCode);
}

void TcadSeriesVendasEditar::btnCertificadoClick()
{
    const std::optional<CertificadoEscolhido> certificado = EscolherCertificado();
    // Choosing no certificate leaves the row untouched.
    if (!certificado)
        return;
    Dataset &series = seriesEmEdicao();
    series.FieldByName(u"TX_NFE_CERTIFICADO"_s).SetAsString(certificado->NumeroSerie);
    series.FieldByName(u"TX_DESCRICAO"_s).SetAsString(certificado->RazaoSocial);
    series.FieldByName(u"TX_CNPJ"_s).SetAsString(FormatMaskText(u"##.###.###/####-##;0;_"_s, certificado->CNPJ));
    // Picking a certificate also marks the series as NF-e ("S"), the value the series list shows
    // as checked.
    series.FieldByName(u"TP_NFE"_s).SetAsString(u"S"_s);
}
