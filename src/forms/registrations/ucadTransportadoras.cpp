/*
 * Builds and drives the carrier register: a header with name, situation and trade name, and a tab
 * with address, documents, contact data, plate and a contacts grid. Carrier and contact datasets
 * are opened first, the controls are created on the header and tab, and the record is shown last.
 * Each data change switches the document field, its mask and both labels between the person and
 * company cases. F2 runs the postal-code lookup, which writes the address into the carrier record.
 */
#include "forms/registrations/ucadTransportadoras.h"

#include "core/BuscaCep.h"
#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TcadTransportadoras::TcadTransportadoras(QWidget *owner)
    : TmstCadastro(u"cadTransportadoras"_s, owner)
{
    setWindowTitle(u"Transportadoras"_s);
    TdtmOvani *ovani = dtmOvani();
    AbrirUsuarios();
    // The contacts dataset is opened with the carriers, because the contacts grid and the
    // delete-details list below both use it.
    AbrirDatasets({&ovani->tblTransportadoras, &ovani->tblTransportadorasContatos});

    // Header.
    edtNome = NovoEdit(GroupBox1, u"edtNome"_s, dtsDB, u"TX_NOME"_s);
    cmbSituacao = NovaSituacao(GroupBox1, dtsDB);
    edtFantasia = NovoEdit(GroupBox1, u"edtFantasia"_s, dtsDB, u"TX_FANTASIA"_s);
    auto *cabecalho = new QGridLayout(GroupBox1);
    LinhaRotulada(cabecalho, 0, {{u"Razão Social / Nome"_s, edtNome}, {u"Situação"_s, cmbSituacao}});
    cabecalho->addWidget(Rotulo(u"Nome Fantasia"_s, edtFantasia), 1, 0);
    cabecalho->addWidget(edtFantasia, 1, 1, 1, 3);
    cabecalho->setColumnStretch(1, 1);

    // "&Cadastro".
    NovosControlesEndereco(TabSheet1, dtsDB, {edtEndereco, edtBairro, edtCidade, cmbEstado, edtCEP});
    cmbTipo = NovoCombo(TabSheet1, u"cmbTipo"_s, dtsDB, u"TP_TRANSPORTADORA"_s, {u"Física"_s, u"Jurídica"_s},
                        {u"F"_s, u"J"_s});
    edtDocumento = NovoEdit(TabSheet1, u"edtDocumento"_s, dtsDB, u"TX_CNPJ"_s);
    // The company mask is the starting one; dtsDBDataChange switches field and mask once the
    // record's type is known.
    edtDocumento->SetEditMask(u"##.###.###/####-##;1;_"_s);
    lblDocumento = Rotulo(u"CNPJ"_s, edtDocumento);
    edtIdentidade = NovoEdit(TabSheet1, u"edtIdentidade"_s, dtsDB, u"TX_IE"_s);
    lblIdentidade = Rotulo(u"Inscrição Estadual"_s, edtIdentidade);
    edtEmail = NovoEdit(TabSheet1, u"edtEmail"_s, dtsDB, u"TX_EMAIL"_s);
    edtSite = NovoEdit(TabSheet1, u"edtSite"_s, dtsDB, u"TX_SITE"_s);
    edtTelefones = NovoEdit(TabSheet1, u"edtTelefones"_s, dtsDB, u"TX_TELEFONES"_s);
    edtPlaca = NovoEdit(TabSheet1, u"edtPlaca"_s, dtsDB, u"TX_PLACA"_s);
    cmbPlacaEstado = NovoCombo(TabSheet1, u"cmbPlacaEstado"_s, dtsDB, u"TX_PLACA_ESTADO"_s, SiglasEstados(),
                               SiglasEstados());

    const PartesContatos contatos = MontarContatos(TabSheet1, &ovani->tblTransportadorasContatos);
    grpContatos = contatos.grupo;
    grdContatos = contatos.partes.grade;
    navContatos = contatos.partes.navegador;

    auto *cadastro = new QGridLayout(TabSheet1);
    LinhaRotulada(cadastro, 0, {{u"Endereço"_s, edtEndereco}, {u"Bairro"_s, edtBairro}});
    // Bairro is placed again spanning columns 3 to 5, so it fills the rest of a row that has only
    // two labelled pairs while the rows below have three.
    cadastro->addWidget(edtBairro, 0, 3, 1, 3);
    LinhaRotulada(cadastro, 1, {{u"Cidade"_s, edtCidade}, {u"Estado"_s, cmbEstado}, {u"Cep [F2]"_s, edtCEP}});
    LinhaRotulada(cadastro, 2, {{u"Tipo"_s, cmbTipo}, {lblDocumento, edtDocumento}, {lblIdentidade, edtIdentidade}});
    LinhaRotulada(cadastro, 3,
                  {{u"E-mail"_s, edtEmail}, {u"Site"_s, edtSite}, {u"Telefones"_s, edtTelefones}});
    LinhaRotulada(cadastro, 4, {{u"Placa"_s, edtPlaca}, {u"UF da Placa"_s, cmbPlacaEstado}});
    cadastro->addWidget(grpContatos, 5, 0, 1, 6);
    cadastro->setRowStretch(5, 1);
    cadastro->setColumnStretch(1, 2);
    cadastro->setColumnStretch(3, 1);
    cadastro->setColumnStretch(5, 1);

    // The contacts are named as details of the carrier for deletion.
    SetDeleteDetails({&ovani->tblTransportadorasContatos});
    // The header and the registration tab are the controls handled as editing controls.
    SetEditingControls({GroupBox1, TabSheet1});
    ShowRecords(ovani->tblTransportadoras);

    resize(860, 600);
}

void TcadTransportadoras::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    TmstCadastro::FormKeyDown(key, modifiers);
    // The postal-code key is checked after the base key handling has run.
    AtenderBuscaCep(key, [this] { BuscarEndereco(); });
}

void TcadTransportadoras::dtsDBDataChange()
{
    TmstCadastro::dtsDBDataChange();
    Dataset &transportadoras = dtmOvani()->tblTransportadoras;
    // An inactive dataset counts as a company. TP_TRANSPORTADORA "F" gives TX_CPF with mask
    // ###.###.###-##; "J", empty or any other value gives TX_CNPJ with the CNPJ mask.
    const bool pessoaFisica =
        transportadoras.Active() && transportadoras.FieldByName(u"TP_TRANSPORTADORA"_s).AsString() == u"F";
    const QString campo = pessoaFisica ? u"TX_CPF"_s : u"TX_CNPJ"_s;
    // The field and mask are set only when the bound field actually changes, so moving between two
    // records of the same type leaves the editor binding alone.
    if (edtDocumento->DataField() != campo) {
        edtDocumento->SetDataField(campo);
        edtDocumento->SetEditMask(pessoaFisica ? u"###.###.###-##;1;_"_s : u"##.###.###/####-##;1;_"_s);
    }
    // The labels are set on every change, whether or not the field switched.
    lblDocumento->setText(pessoaFisica ? u"CPF"_s : u"CNPJ"_s);
    lblIdentidade->setText(pessoaFisica ? u"Carteira Identidade"_s : u"Inscrição Estadual"_s);
}

void TcadTransportadoras::BuscarEndereco()
{
    // When no address comes back, the record is left untouched.
    const std::optional<PostalAddress> endereco = BuscarCep(false);
    if (!endereco)
        return;
    Dataset &transportadoras = dtmOvani()->tblTransportadoras;
    // Edit is called only when the form is not already editing, so values typed so far stay in
    // place.
    if (!Editing())
        transportadoras.Edit();
    PreencherEndereco(transportadoras, *endereco);
    // After the address is written, the modify path runs with the record already in edit.
    btnModificarClick();
}
