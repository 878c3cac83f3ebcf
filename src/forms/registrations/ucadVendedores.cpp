/*
 * Builds and drives the seller register. The header holds code, situation, type and either a typed
 * name or an employee lookup in the same cell. The registration tab holds commission, discount
 * limits, a masked authorisation password, the point-of-sale flag and two detail grids, points of
 * sale and manufacturers with their commission. An extra "Observações" page holds the notes. The
 * employee list is refreshed before the datasets open. On each data change, TP_VENDEDOR decides
 * which name control is visible, and TP_PDV decides whether the points-of-sale grid can be used.
 */
#include "forms/registrations/ucadVendedores.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataSource.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TcadVendedores::TcadVendedores(QWidget *owner)
    : TmstCadastro(u"cadVendedores"_s, owner)
{
    setWindowTitle(u"Vendedores"_s);
    TdtmOvani *ovani = dtmOvani();
    AbrirUsuarios();
    // The employees as the people module has them now.
    if (ovani->lstFuncionarios.Active())
        ovani->lstFuncionarios.Refresh();
    // The configuration, manufacturer, point-of-sale and employee datasets open together with the
    // sellers and their two detail tables, because the lookups and grids built below read them.
    AbrirDatasets({&ovani->tblConfiguracao, &ovani->tblFabricantes, &ovani->tblPontosVenda,
                   &ovani->lstFuncionarios, &ovani->tblVendedores, &ovani->tblVendedoresPDV,
                   &ovani->tblVendedoresFabricantes});

    // Header.
    edtCodigo = NovoEdit(GroupBox1, u"edtCodigo"_s, dtsDB, u"CD_VENDEDOR"_s);
    cmbSituacao = NovaSituacao(GroupBox1, dtsDB);
    cmbTipo = NovoCombo(GroupBox1, u"cmbTipo"_s, dtsDB, u"TP_VENDEDOR"_s, {u"Funcionário"_s, u"Vendedor"_s},
                        {u"F"_s, u"V"_s});
    edtNome = NovoEdit(GroupBox1, u"edtNome"_s, dtsDB, u"TX_NOME"_s);
    // The lookup is bound to the seller's TX_FUNCIONARIO field, which is taken straight from
    // tblVendedores and not through the data source.
    cmbFuncionario = NovoLookup(GroupBox1, u"cmbFuncionario"_s, dtsDB, ovani->tblVendedores.FieldByName(u"TX_FUNCIONARIO"_s));
    auto *cabecalho = new QGridLayout(GroupBox1);
    LinhaRotulada(cabecalho, 0, {{u"Código"_s, edtCodigo}, {u"Situação"_s, cmbSituacao}, {u"Tipo"_s, cmbTipo}});
    cabecalho->addWidget(new QLabel(u"Nome"_s, GroupBox1), 1, 0);
    // edtNome and cmbFuncionario share this cell; dtsDBDataChange makes exactly one of them
    // visible.
    cabecalho->addWidget(edtNome, 1, 1, 1, 5);
    cabecalho->addWidget(cmbFuncionario, 1, 1, 1, 5);
    cabecalho->setColumnStretch(5, 1);

    // "&Cadastro".
    edtComissao = NovoEdit(TabSheet1, u"edtComissao"_s, dtsDB, u"PR_COMISSAO"_s);
    edtDesconto = NovoEdit(TabSheet1, u"edtDesconto"_s, dtsDB, u"PR_DESCONTO"_s);
    edtAutorizacao = NovoEdit(TabSheet1, u"edtAutorizacao"_s, dtsDB, u"TX_AUTORIZACAO"_s);
    // The authorisation password is masked only on screen; the field holds what was typed.
    edtAutorizacao->setEchoMode(QLineEdit::Password);
    edtDescontoAutorizado = NovoEdit(TabSheet1, u"edtDescontoAutorizado"_s, dtsDB, u"PR_AUTORIZACAO"_s);
    cmbComissao = NovoCombo(TabSheet1, u"cmbComissao"_s, dtsDB, u"TP_COMISSAO"_s,
                            {u"Venda"_s, u"Geral"_s, u"Geral + Venda"_s}, {u"V"_s, u"G"_s, u"T"_s});
    // The commission type combo stays bound to TP_COMISSAO but is hidden, so the stored value is
    // kept without being shown.
    cmbComissao->setVisible(false);
    // This flag is what dtsDBDataChange reads as "S" to enable the points-of-sale group.
    chkPDV = NovoCheck(TabSheet1, u"chkPDV"_s, u"Vendedor Específico por PDV"_s, dtsDB, u"TP_PDV"_s);

    grpPontosVenda = NovoGrupo(TabSheet1, u"grpPontosVenda"_s, u" Pontos de Venda "_s);
    grdPontosVenda = NovaGrade(grpPontosVenda, u"grdPontosVenda"_s, &ovani->tblVendedoresPDV);
    // Each point-of-sale row is chosen through its TX_PONTOVENDA lookup.
    ColunaLookup(grdPontosVenda, u"TX_PONTOVENDA"_s, 30, u"Ponto de Venda"_s);
    (new QVBoxLayout(grpPontosVenda))->addWidget(grdPontosVenda);

    grpFabricantes = NovoGrupo(TabSheet1, u"grpFabricantes"_s, u" Fabricantes "_s);
    grdFabricantes = NovaGrade(grpFabricantes, u"grdFabricantes"_s, &ovani->tblVendedoresFabricantes);
    ColunaLookup(grdFabricantes, u"TX_FABRICANTE"_s, 30, u"Fabricante"_s);
    // The per-manufacturer commission is a plain editable percentage next to the manufacturer
    // lookup.
    grdFabricantes->AddColumn(u"PR_COMISSAO"_s, 12, u"Comissão (%)"_s);
    (new QVBoxLayout(grpFabricantes))->addWidget(grdFabricantes);

    auto *cadastro = new QGridLayout(TabSheet1);
    LinhaRotulada(cadastro, 0, {{u"Comissão (%)"_s, edtComissao}, {u"Desconto Máximo"_s, edtDesconto}});
    LinhaRotulada(cadastro, 1,
                  {{u"Senha de Autorização"_s, edtAutorizacao}, {u"Desconto Autorizado"_s, edtDescontoAutorizado}});
    cadastro->addWidget(chkPDV, 2, 0, 1, 4);
    cadastro->addWidget(grpPontosVenda, 3, 0, 1, 2);
    cadastro->addWidget(grpFabricantes, 3, 2, 1, 2);
    cadastro->setRowStretch(3, 1);
    cadastro->setColumnStretch(1, 1);
    cadastro->setColumnStretch(3, 1);

    // "Observações".
    tsObservacoes = pcClientes->InsertPage(1, u"tsObservacoes"_s, u"Observações"_s);
    edtObservacoes = NovoMemo(tsObservacoes, u"edtObservacoes"_s, dtsDB, u"TL_OBSERVACOES"_s);
    (new QVBoxLayout(tsObservacoes))->addWidget(edtObservacoes);

    // Both detail tables are named as details of the seller for deletion.
    SetDeleteDetails({&ovani->tblVendedoresPDV, &ovani->tblVendedoresFabricantes});
    SetEditingControls({GroupBox1, TabSheet1});
    ShowRecords(ovani->tblVendedores);
}

void TcadVendedores::dtsDBDataChange()
{
    TmstCadastro::dtsDBDataChange();
    Dataset &vendedores = dtmOvani()->tblVendedores;
    const bool ativo = vendedores.Active();
    // Example: TP_VENDEDOR "V" shows the typed name; "F", an empty value or an inactive dataset
    // shows the employee lookup.
    const bool vendedor = ativo && vendedores.FieldByName(u"TP_VENDEDOR"_s).AsString() == u"V";
    edtNome->setVisible(vendedor);
    cmbFuncionario->setVisible(!vendedor);
    // The group is disabled when the dataset is inactive or TP_PDV is anything other than "S".
    grpPontosVenda->setEnabled(ativo && vendedores.FieldByName(u"TP_PDV"_s).AsString() == u"S");
}
