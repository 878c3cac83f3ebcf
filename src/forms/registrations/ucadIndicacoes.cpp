/*
 * Edits the referrals. The header holds name, situation, commission and store (a cost-centre
 * lookup), and the tab holds address and phones. The cost-centre dataset is opened with the
 * referrals for the store lookup. Each time the window is shown, the store choice is disabled
 * under the "QZV" module.
 */
#include "forms/registrations/ucadIndicacoes.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataSource.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using namespace Qt::StringLiterals;

TcadIndicacoes::TcadIndicacoes(QWidget *owner)
    : TmstCadastro(u"cadIndicacoes"_s, owner)
{
    setWindowTitle(u"Indicações"_s);
    MostrarCadastro(dtsDB, dtmOvani()->tblIndicacoes, {&dtmQuistavell()->tblCentrosCusto});

    cmbSituacao = NovaSituacao(GroupBox1, dtsDB);
    edtNome = NovoEdit(GroupBox1, u"edtNome"_s, dtsDB, u"TX_NOME"_s);
    // PR_COMISSAO is the referral's commission percentage.
    edtComissao = NovoEdit(GroupBox1, u"edtComissao"_s, dtsDB, u"PR_COMISSAO"_s);
    cmbLoja = NovoLookup(GroupBox1, u"cmbLoja"_s, dtsDB, u"TX_CENTROCUSTO"_s);
    auto *cabecalho = new QGridLayout(GroupBox1);
    cabecalho->addWidget(Rotulo(u"Nome"_s, edtNome), 0, 0);
    cabecalho->addWidget(edtNome, 0, 1, 1, 3);
    cabecalho->addWidget(Rotulo(u"Situação"_s, cmbSituacao), 0, 4);
    cabecalho->addWidget(cmbSituacao, 0, 5);
    cabecalho->addWidget(Rotulo(u"Comissão (%)"_s, edtComissao), 1, 0);
    cabecalho->addWidget(edtComissao, 1, 1);
    cabecalho->addWidget(Rotulo(u"Loja"_s, cmbLoja), 1, 2);
    // The store combo spans columns 3 to 5, lining up its right edge with the situation combo
    // above.
    cabecalho->addWidget(cmbLoja, 1, 3, 1, 3);
    cabecalho->setColumnStretch(3, 1);

    // The five address editors are created into the members given. The layout below places them,
    // so this call must come before it.
    NovosControlesEndereco(TabSheet1, dtsDB, {edtEndereco, edtBairro, edtCidade, cmbEstado, edtCEP});
    edtTelefone = NovoEdit(TabSheet1, u"edtTelefone"_s, dtsDB, u"TX_TELEFONE"_s);
    edtCelular = NovoEdit(TabSheet1, u"edtCelular"_s, dtsDB, u"TX_CELULAR"_s);
    auto *cadastro = new QGridLayout(TabSheet1);
    cadastro->addWidget(Rotulo(u"Endereço"_s, edtEndereco), 0, 0);
    cadastro->addWidget(edtEndereco, 0, 1, 1, 3);
    cadastro->addWidget(Rotulo(u"Bairro"_s, edtBairro), 1, 0);
    cadastro->addWidget(edtBairro, 1, 1, 1, 3);
    LinhaRotulada(cadastro, 2, {{u"Cidade"_s, edtCidade}, {u"Estado"_s, cmbEstado}});
    LinhaRotulada(cadastro, 3, {{u"CEP"_s, edtCEP}});
    LinhaRotulada(cadastro, 4, {{u"Telefone"_s, edtTelefone}, {u"Celular"_s, edtCelular}});
    cadastro->setColumnStretch(1, 1);
    cadastro->setColumnStretch(3, 1);
    // The empty row 5 takes the spare height, keeping the fields at the top of the tab.
    cadastro->setRowStretch(5, 1);

    // Both the header group and the tab are registered as the editing controls, not the combos one
    // by one.
    SetEditingControls({GroupBox1, TabSheet1});
    resize(720, 460);
}

void TcadIndicacoes::FormShow()
{
    TmstCadastro::FormShow();
    // This is checked on every show rather than once in the constructor, so the store combo
    // follows the module current at that moment.
    cmbLoja->setEnabled(dtmSistema()->Modulo != u"QZV");
}
