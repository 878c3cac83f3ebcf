/*
 * Client registration window spanning the financial, commercial, prospecting and service modules.
 * The constructor opens every lookup and detail table and switches the chart-of-accounts mode for
 * the window's lifetime. It then builds each page with a montar method in a fixed order and wires
 * the exit checks. All controls read and write the one clients query of the financial data module
 * through dtsDB. dtsDBDataChange relabels and rebinds the document fields by client type on each
 * record change. The menus and the Selecionar page change which clients that query holds, mark
 * them, or pass them to reports and label sheets.
 */
#include "forms/registrations/ucadClientes.h"

#include "core/BuscaCep.h"
#include "core/CaixasFiltro.h"
#include "core/FuncoesDocumentos.h"
#include "core/udtmSistema.h"
#include "data/comercial/ConsultasClientes.h"
#include "data/comercial/EtiquetasClientes.h"
#include "data/comercial/TabelasPreco.h"
#include "data/comercial/udtmOvani.h"
#include "data/comum/AcrescentarNaLista.h"
#include "data/comum/MarcacaoLinhas.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/prospeccao/udtmPalinkor.h"
#include "data/servicos/udtmZenthor.h"
#include "fiscal/dfe/fscValidarIE.h"
#include "core/GradeLeitura.h"
#include "core/JanelasCadastro.h"
#include "forms/registrations/FichasClientes.h"
#include "forms/registrations/RelatoriosClientes.h"
#include "forms/registrations/ucadAtividades.h"
#include "forms/registrations/ucadClientesRegistro.h"
#include "forms/registrations/ucadPerfisClientes.h"
#include "forms/registrations/ucadSegmentos.h"
#include "forms/registrations/ufrmExportarClientes.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/FocusTracker.h"
#include "platform/ui/IncrementalSearch.h"
#include "platform/ui/StatusBar.h"
#include "platform/base/ExternalProgram.h"
#include "platform/db/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

#include <QActionGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QIntValidator>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Every control, menu action and check of the window works on this one query, which belongs to the
// financial data module, not to the window.
Query &clientesDaJanela()
{
    return dtmQuistavell()->tblClientes;
}

// Reads a field of the clients' current row as text; the checks validate through it rather than
// through the contents of the controls.
QString textoCliente(const QString &campo)
{
    return clientesDaJanela().FieldByName(campo).AsString();
}

// A combo over a lookup field the data module declares on the clients.
DBLookupCombo *lookupCliente(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campoLookup)
{
    return NovoLookup(pai, nome, fonte, clientesDaJanela().FieldByName(campoLookup));
}

// A "new" button beside a lookup, opening the code table's list window;
// the combo's list is read again afterwards.
template <class Lista>
QPushButton *botaoNovaLista(QWidget *pai, const QString &nome, QWidget *janela, const QString &campoLookup)
{
    // The window passed in becomes the parent of the list. janela and campoLookup are copied into
    // the click handler, which looks up the lookup dataset anew on each click and refreshes it
    // only when there is one and it is open.
    QPushButton *botao = NovoBotao(pai, nome, u"..."_s);
    botao->setFixedWidth(28);
    OnClick(botao, [janela, campoLookup] {
        auto *lista = new Lista(janela);
        lista->ShowModal();
        if (Dataset *nomes = clientesDaJanela().FieldByName(campoLookup).LookupDataSet(); nomes && nomes->Active())
            nomes->Refresh();
    });
    return botao;
}

QLineEdit *caixaFiltroCliente(QWidget *pai, const QString &nome)
{
    // A free text box with no data binding; it only feeds the filters that LerFiltros reads when
    // Selecionar is clicked.
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    return caixa;
}

DBLookupCombo *lookupFiltroCliente(QWidget *pai, const QString &nome, const QString &campoLookup)
{
    // A choice list over the lookup field's values, not bound to the record; LerFiltros reads its
    // KeyValue.
    return NovaEscolhaLookup(pai, nome, clientesDaJanela().FieldByName(campoLookup));
}

} // namespace

// The chart-of-accounts mode the window found, put back once when it closes
// (or is destroyed without closing).
class TcadClientes::ModoAnterior {
public:
    // Saves the mode it finds and sets C; the constructor creates it only after opening the
    // tables.
    ModoAnterior() : m_modo(dtmQuistavell()->ModoPlanoContas) { dtmQuistavell()->ModoPlanoContas = u"C"_s; }
    ~ModoAnterior()
    {
        // When dtmQuistavell returns null at destruction, nothing is restored.
        if (TdtmQuistavell *quistavell = dtmQuistavell())
            quistavell->ModoPlanoContas = m_modo;
    }
    // Not copyable, so only one object ever puts the mode back.
    ModoAnterior(const ModoAnterior &) = delete;
    ModoAnterior &operator=(const ModoAnterior &) = delete;

private:
    QString m_modo;
};

TcadClientes::TcadClientes(QWidget *owner)
    : TmstCadastro(u"cadClientes"_s, owner)
{
    setWindowTitle(u"Clientes"_s);
    TdtmQuistavell *quistavell = dtmQuistavell();
    TdtmOvani *ovani = dtmOvani();
    TdtmPalinkor *palinkor = dtmPalinkor();
    TdtmSistema *sistema = dtmSistema();
    AbrirUsuarios();
    // The lookup sources for every combo the pages build below are opened before the controls are
    // made.
    AbrirDatasets({&sistema->tblEmpresa, &quistavell->tblConfiguracao, &quistavell->tblCentrosCusto,
                   &quistavell->tblContasReceitas, &quistavell->tblContasCorrente,
                   &quistavell->tblPrazosRecebimento, &quistavell->tblFormasRecebimento, &ovani->tblConfiguracao,
                   &ovani->tblVendedores, &ovani->tblPontosVenda, &ovani->tblCFOP, &ovani->tblRotas,
                   &ovani->tblIndicacoes, &palinkor->tblAtendentes, &palinkor->tblPerfisClientes,
                   &palinkor->tblAcoes, &palinkor->tblSegmentos, &palinkor->tblAtividades,
                   &palinkor->tblSituacoes});
    // An already open clients query keeps its current selection; only a closed one is loaded with
    // the active clients (A).
    if (!quistavell->tblClientes.Active())
        SelecionarClientesSituacao(quistavell->tblClientes, u"A"_s);
    // The client detail tables are opened only after the clients query is open.
    AbrirDatasets({&quistavell->tblClientesContatos, &quistavell->tblClientesComerciais,
                   &quistavell->tblClientesBancos, &quistavell->tblClientesRecebimentos,
                   &palinkor->tblClientesHistorico, &dtmZenthor()->tblClientesEquipamentos});
    // From here until FormClose or destruction, the chart-of-accounts mode is C.
    m_modoAnterior = std::make_unique<ModoAnterior>();

    // The montar calls run in this order because each inserts its page at a fixed index that
    // assumes the pages before it exist: Informações at 1, Endereços at 2, Financeiro at 3,
    // Faturamento at 4, Histórico at 5 and Selecionar at 6. ligarVerificacoes comes last, since it
    // hooks controls these methods create.
    montarCabecalho();
    montarCadastro();
    montarInformacoes();
    montarEnderecos();
    montarFinanceiro();
    montarFaturamento();
    montarHistorico();
    montarSelecionar();
    montarProcurar();
    montarMenu();
    ligarVerificacoes();

    // The confirmation text, the detail tables deleted along with the client, and the message for
    // a client still referenced elsewhere.
    SetDeleteCascade({u"Todos dados desse CLIENTE serão apagados. Confirma?"_s,
                      {&quistavell->tblClientesContatos, &quistavell->tblClientesComerciais,
                       &quistavell->tblClientesBancos, &palinkor->tblClientesHistorico},
                      u"Este CLIENTE está sendo referenciado no sistema e não pode ser apagado"_s});
    // The pages inside "Informações" one by one (their tabs can be chosen
    // while browsing), and of "Financeiro" the limit alone (the open
    // receivables scroll while browsing).
    SetEditingControls({GroupBox1, TabSheet1, tsAdicionais, tsComerciais, tsEquipamentos, tsHistorico, tsEnderecos,
                        edtLimite, tsFaturamento});
    // Last: the record's display shows or hides the controls made above.
    // Above the pages: "A" to "Z".
    if (auto *principal = qobject_cast<QBoxLayout *>(layout()))
        principal->insertWidget(principal->indexOf(pcClientes), NovaLinhaLetras(this, &quistavell->tblClientes, u"TX_NOME"_s));
    ShowRecords(quistavell->tblClientes);
    resize(1000, 680);
}

// Defined here, where ModoAnterior is complete, so the unique_ptr can destroy it.
TcadClientes::~TcadClientes() = default;

void TcadClientes::montarCabecalho()
{
    edtNome = NovoEdit(GroupBox1, u"edtNome"_s, dtsDB, u"TX_NOME"_s);
    cmbSituacao = NovaSituacao(GroupBox1, dtsDB, {u"Ativo"_s, u"Inativo"_s, u"Bloqueado"_s}, {u"A"_s, u"I"_s, u"B"_s});
    edtFantasia = NovoEdit(GroupBox1, u"edtFantasia"_s, dtsDB, u"TX_FANTASIA"_s);
    edtCodigo = NovoEdit(GroupBox1, u"edtCodigo"_s, dtsDB, u"CD_CLIENTE"_s);
    // Kept as a member so dtsDBDataChange can switch it between Nome and Razão Social.
    lblNome = Rotulo(u"Nome"_s, edtNome);
    auto *cabecalho = new QGridLayout(GroupBox1);
    LinhaRotulada(cabecalho, 0, {{lblNome, edtNome}, {u"Situação"_s, cmbSituacao}});
    LinhaRotulada(cabecalho, 1, {{u"Nome Fantasia"_s, edtFantasia}, {u"Código"_s, edtCodigo}});
    cabecalho->setColumnStretch(1, 1);
}

void TcadClientes::montarCadastro()
{
    TdtmQuistavell *quistavell = dtmQuistavell();
    // The helper fills the five address members, which the layout below and ligarVerificacoes use.
    NovosControlesEndereco(TabSheet1, dtsDB, {edtEndereco, edtBairro, edtCidade, cmbEstado, edtCEP});
    edtNumero = NovoEdit(TabSheet1, u"edtNumero"_s, dtsDB, u"NR_NUMERO"_s);
    edtComplemento = NovoEdit(TabSheet1, u"edtComplemento"_s, dtsDB, u"TX_COMPLEMENTO"_s);
    edtPais = NovoEdit(TabSheet1, u"edtPais"_s, dtsDB, u"TX_PAIS"_s);
    edtCodigoPais = NovoEdit(TabSheet1, u"edtCodigoPais"_s, dtsDB, u"CD_PAIS"_s);
    edtEmail = NovoEdit(TabSheet1, u"edtEmail"_s, dtsDB, u"TX_EMAIL"_s);
    btnEmail = NovoBotao(TabSheet1, u"btnEmail"_s, u"@"_s);
    btnEmail->setFixedWidth(28);
    // Opens the default mail handler on the current client's stored e-mail; dtsDBDataChange
    // disables the button while that e-mail is empty.
    OnClick(btnEmail, [] { ShellOpen(u"mailto:"_s + textoCliente(u"TX_EMAIL"_s)); });
    edtWebsite = NovoEdit(TabSheet1, u"edtWebsite"_s, dtsDB, u"TX_WEBSITE"_s);
    edtTelefone = NovoEdit(TabSheet1, u"edtTelefone"_s, dtsDB, u"TX_TELEFONE"_s);
    edtCelular = NovoEdit(TabSheet1, u"edtCelular"_s, dtsDB, u"TX_CELULAR"_s);
    edtFax = NovoEdit(TabSheet1, u"edtFax"_s, dtsDB, u"TX_FAX"_s);
    cmbTipo = NovoCombo(TabSheet1, u"cmbTipo"_s, dtsDB, u"TP_CLIENTE"_s, {u"Física"_s, u"Jurídica"_s},
                        {u"F"_s, u"J"_s});
    // Bound to TX_CNPJ only until dtsDBDataChange sees a record. That method rebinds this edit,
    // the identity edit and the date edit by client type, and switches the three labels kept here.
    edtDocumento = NovoEdit(TabSheet1, u"edtDocumento"_s, dtsDB, u"TX_CNPJ"_s);
    lblDocumento = Rotulo(u"CNPJ"_s, edtDocumento);
    edtIdentidade = NovoEdit(TabSheet1, u"edtIdentidade"_s, dtsDB, u"TX_IE"_s);
    lblIdentidade = Rotulo(u"Inscrição Estadual"_s, edtIdentidade);
    edtInscricaoMunicipal = NovoEdit(TabSheet1, u"edtInscricaoMunicipal"_s, dtsDB, u"TX_IM"_s);
    edtData = NovoEdit(TabSheet1, u"edtData"_s, dtsDB, u"DT_FUNDACAO"_s);
    lblData = Rotulo(u"Data de Fundação"_s, edtData);
    cmbPerfil = lookupCliente(TabSheet1, u"cmbPerfil"_s, dtsDB, u"TX_PERFIL"_s);
    btnNovoPerfil = botaoNovaLista<TcadPerfisClientes>(TabSheet1, u"btnNovoPerfil"_s, this, u"TX_PERFIL"_s);
    edtCadastro = NovoEdit(TabSheet1, u"edtCadastro"_s, dtsDB, u"DT_CADASTRO"_s);
    // The registration date is shown but cannot be typed.
    edtCadastro->setReadOnly(true);

    const PartesContatos contatos = MontarContatos(TabSheet1, &quistavell->tblClientesContatos);
    QGroupBox *grpContatos = contatos.grupo;
    grdContatos = contatos.partes.grade;
    navContatos = contatos.partes.navegador;
    // Two checkbox columns: the label flag and the main-contact flag.
    ColunasMarcadas(grdContatos, {{u"TP_IMPRESSAO"_s, u"Etiqueta"_s}, {u"TP_PRINCIPAL"_s, u"Principal"_s}});
    btnEmailContato = NovoBotao(grpContatos, u"btnEmailContato"_s, u"Enviar e-mail"_s);
    // Uses the contact row under the grid's cursor, and does nothing when the client has no
    // contacts.
    OnClick(btnEmailContato, [] {
        Dataset &contatos = dtmQuistavell()->tblClientesContatos;
        if (!contatos.IsEmpty())
            ShellOpen(u"mailto:"_s + contatos.FieldByName(u"TX_EMAIL"_s).AsString());
    });
    grpContatos->layout()->addWidget(btnEmailContato);

    auto *cadastro = new QGridLayout(TabSheet1);
    LinhaRotulada(cadastro, 0, {{u"Endereço"_s, edtEndereco}, {u"Número"_s, edtNumero},
                                {u"Complemento"_s, edtComplemento}});
    LinhaRotulada(cadastro, 1, {{u"Bairro"_s, edtBairro}, {u"Cidade"_s, edtCidade}, {u"Estado"_s, cmbEstado}});
    LinhaRotulada(cadastro, 2, {{u"Cep [F2]"_s, edtCEP}, {u"País"_s, edtPais}, {u"Código do País"_s, edtCodigoPais}});
    LinhaRotulada(cadastro, 3, {{Rotulo(u"E-mail"_s, edtEmail), ComBotao(TabSheet1, edtEmail, btnEmail)},
                                {u"Website"_s, edtWebsite},
                                {u"Telefone"_s, edtTelefone}});
    LinhaRotulada(cadastro, 4, {{u"Celular"_s, edtCelular}, {u"Fax"_s, edtFax}, {u"Tipo"_s, cmbTipo}});
    LinhaRotulada(cadastro, 5, {{lblDocumento, edtDocumento}, {lblIdentidade, edtIdentidade},
                                {u"Inscrição Municipal"_s, edtInscricaoMunicipal}});
    LinhaRotulada(cadastro, 6, {{lblData, edtData},
                                {Rotulo(u"Perfil"_s, cmbPerfil), ComBotao(TabSheet1, cmbPerfil, btnNovoPerfil)},
                                {u"Cadastro"_s, edtCadastro}});
    // Spans all six columns, which hold three label and field pairs, and takes the spare height.
    cadastro->addWidget(grpContatos, 7, 0, 1, 6);
    cadastro->setRowStretch(7, 1);
    // Field columns 1, 3 and 5 widen in a 2:1:1 ratio, while the label columns keep their natural
    // width.
    cadastro->setColumnStretch(1, 2);
    cadastro->setColumnStretch(3, 1);
    cadastro->setColumnStretch(5, 1);
}

void TcadClientes::montarInformacoes()
{
    TdtmQuistavell *quistavell = dtmQuistavell();
    // Informações holds its own page control of three pages, each listed separately as an editing
    // control.
    tsInformacoes = pcClientes->InsertPage(1, u"tsInformacoes"_s, u"Informações"_s);
    pcInformacoes = new PageControl(tsInformacoes);
    pcInformacoes->setObjectName(u"pcInformacoes"_s);
    (new QVBoxLayout(tsInformacoes))->addWidget(pcInformacoes);

    tsAdicionais = pcInformacoes->AddPage(u"tsAdicionais"_s, u"Adicionais"_s);
    edtSocios = NovoMemo(tsAdicionais, u"edtSocios"_s, dtsDB, u"TL_SOCIOS"_s);
    cmbSegmento = lookupCliente(tsAdicionais, u"cmbSegmento"_s, dtsDB, u"TX_SEGMENTO"_s);
    btnNovoSegmento = botaoNovaLista<TcadSegmentos>(tsAdicionais, u"btnNovoSegmento"_s, this, u"TX_SEGMENTO"_s);
    cmbAtividade = lookupCliente(tsAdicionais, u"cmbAtividade"_s, dtsDB, u"TX_ATIVIDADE"_s);
    btnNovaAtividade = botaoNovaLista<TcadAtividades>(tsAdicionais, u"btnNovaAtividade"_s, this, u"TX_ATIVIDADE"_s);
    edtObservacoes1 = NovoMemo(tsAdicionais, u"edtObservacoes1"_s, dtsDB, u"TL_OBSERVACOES_1"_s);
    QGroupBox *grpInternet = NovoGrupo(tsAdicionais, u"grpInternet"_s, u" Acesso On-Line "_s);
    edtLogin = NovoEdit(grpInternet, u"edtLogin"_s, dtsDB, u"TX_LOGIN"_s);
    edtSenha = NovoEdit(grpInternet, u"edtSenha"_s, dtsDB, u"TX_SENHA"_s);
    edtSenha->setEchoMode(QLineEdit::Password);
    chkInternet = NovoCheck(grpInternet, u"chkInternet"_s, u"Acesso On-Line"_s, dtsDB, u"TP_INTERNET"_s);
    auto *internet = new QGridLayout(grpInternet);
    LinhaRotulada(internet, 0, {{u"Login"_s, edtLogin}, {u"Senha"_s, edtSenha}});
    // The check goes in column 4, after the login and password pairs in columns 0 to 3.
    internet->addWidget(chkInternet, 0, 4);
    auto *adicionais = new QGridLayout(tsAdicionais);
    adicionais->addWidget(new QLabel(u"Sócios"_s, tsAdicionais), 0, 0);
    adicionais->addWidget(edtSocios, 0, 1, 1, 4);
    LinhaRotulada(adicionais, 1, {{u"Segmento"_s, cmbSegmento}});
    // The new-entry buttons sit in column 2, to the right of the combo that LinhaRotulada put in
    // column 1.
    adicionais->addWidget(btnNovoSegmento, 1, 2);
    LinhaRotulada(adicionais, 2, {{u"Atividade"_s, cmbAtividade}});
    adicionais->addWidget(btnNovaAtividade, 2, 2);
    adicionais->addWidget(new QLabel(u"Observações"_s, tsAdicionais), 3, 0);
    adicionais->addWidget(edtObservacoes1, 3, 1, 1, 4);
    adicionais->addWidget(grpInternet, 4, 0, 1, 5);
    adicionais->setColumnStretch(1, 1);
    adicionais->setColumnStretch(4, 1);

    tsComerciais = pcInformacoes->AddPage(u"tsComerciais"_s, u"Comerciais"_s);
    edtObservacoes2 = NovoMemo(tsComerciais, u"edtObservacoes2"_s, dtsDB, u"TL_OBSERVACOES_2"_s);
    QGroupBox *grpComerciais = NovoGrupo(tsComerciais, u"grpComerciais"_s, u" Referências Comerciais "_s);
    // Only the grid is kept; the navigator made with it stays in the group box without a member.
    grdComerciais = MontarGradeEditavel(grpComerciais, &quistavell->tblClientesComerciais, u"Comerciais"_s,
                                        u"btnNovoComercial"_s, u"Comercial"_s)
                        .grade;
    grdComerciais->SetColumns({{u"TX_EMPRESA"_s, 24, u"Empresa"_s},
                               {u"TX_TELEFONE"_s, 12, u"Telefone"_s},
                               {u"TX_CONTATO"_s, 16, u"Contato"_s},
                               {u"TX_DESDE"_s, 8, u"Desde"_s},
                               {u"TX_OBSERVACOES"_s, 24, u"Observações"_s}});
    QGroupBox *grpBancos = NovoGrupo(tsComerciais, u"grpBancos"_s, u" Referências Bancárias "_s);
    grdBancos = MontarGradeEditavel(grpBancos, &quistavell->tblClientesBancos, u"Bancos"_s, u"btnNovoBanco"_s,
                                    u"Banco"_s)
                    .grade;
    grdBancos->SetColumns({{u"TX_BANCO"_s, 18, u"Banco"_s},
                           {u"CD_BANCO"_s, 5, u"Código"_s},
                           {u"CD_AGENCIA"_s, 8, u"Agência"_s},
                           {u"CD_CONTA"_s, 10, u"Conta"_s},
                           {u"TP_CHEQUE"_s, 6, u"Cheque"_s},
                           {u"TX_DESDE"_s, 8, u"Desde"_s},
                           {u"TX_CONTATO"_s, 16, u"Contato"_s}});
    auto *comerciais = new QVBoxLayout(tsComerciais);
    comerciais->addWidget(new QLabel(u"Observações"_s, tsComerciais));
    comerciais->addWidget(edtObservacoes2);
    comerciais->addWidget(grpComerciais, 1);
    comerciais->addWidget(grpBancos, 1);

    tsEquipamentos = pcInformacoes->AddPage(u"tsEquipamentos"_s, u"Equipamentos"_s);
    grdEquipamentos = MontarGradeEditavel(tsEquipamentos, &dtmZenthor()->tblClientesEquipamentos,
                                          u"Equipamentos"_s, u"btnNovoEquipamento"_s, u"Equipamento"_s)
                          .grade;
    grdEquipamentos->SetColumns({{u"TX_DESCRICAO"_s, 30, u"Descrição"_s},
                                 {u"CD_SERIE"_s, 14, u"Série"_s},
                                 {u"DT_COMPRA"_s, 10, u"Compra"_s},
                                 {u"DT_GARANTIA"_s, 10, u"Garantia"_s}});
}

void TcadClientes::montarEnderecos()
{
    tsEnderecos = pcClientes->InsertPage(2, u"tsEnderecos"_s, u"&Endereços"_s);
    auto *enderecos = new QVBoxLayout(tsEnderecos);
    // Grupo ties each address block to the member that receives its Igual ao endereço principal
    // check. principal is a reference, so assigning through it in the loop writes
    // chkCobrancaPrincipal or chkEntregaPrincipal even though grupo is const.
    struct Grupo {
        const char16_t *prefixo;
        const char16_t *titulo;
        DBCheckBox *&principal;
    };
    for (const Grupo &grupo : {Grupo{u"COB", u" Cobrança ", chkCobrancaPrincipal},
                               Grupo{u"ENT", u" Entrega ", chkEntregaPrincipal}}) {
        const QString p = QString::fromUtf16(grupo.prefixo);
        // The prefix picks both the field names and the object-name suffix: COB gives
        // TX_COB_ENDERECO and edtEnderecoCobranca, and ENT gives TX_ENT_ENDERECO and
        // edtEnderecoEntrega.
        const QString sufixo = p == u"COB" ? u"Cobranca"_s : u"Entrega"_s;
        QGroupBox *caixa = NovoGrupo(tsEnderecos, u"grp"_s + sufixo, QString::fromUtf16(grupo.titulo));
        // Captures caixa and sufixo by reference, so it is only valid inside this pass of the
        // loop.
        const auto edit = [&](const QString &nome, const QString &campo) {
            return NovoEdit(caixa, u"edt"_s + nome + sufixo, dtsDB, campo);
        };
        DBEdit *endereco = edit(u"Endereco"_s, u"TX_%1_ENDERECO"_s.arg(p));
        DBEdit *numero = edit(u"Numero"_s, u"NR_%1_NUMERO"_s.arg(p));
        DBEdit *complemento = edit(u"Complemento"_s, u"TX_%1_COMPLEMENTO"_s.arg(p));
        DBEdit *bairro = edit(u"Bairro"_s, u"TX_%1_BAIRRO"_s.arg(p));
        DBEdit *cidade = edit(u"Cidade"_s, u"TX_%1_CIDADE"_s.arg(p));
        DBComboBox *estado = NovoCombo(caixa, u"cmbEstado"_s + sufixo, dtsDB, u"TX_%1_ESTADO"_s.arg(p),
                                       SiglasEstados(), SiglasEstados());
        DBEdit *cep = edit(u"CEP"_s, u"TX_%1_CEP"_s.arg(p));
        DBEdit *contato = edit(u"Contato"_s, u"TX_%1_CONTATO"_s.arg(p));
        grupo.principal = NovoCheck(caixa, u"chk"_s + sufixo + u"Principal"_s, u"Igual ao endereço principal"_s,
                                    dtsDB, u"TP_%1_PRINCIPAL"_s.arg(p));
        auto *grade = new QGridLayout(caixa);
        grade->addWidget(grupo.principal, 0, 0, 1, 6);
        LinhaRotulada(grade, 1, {{u"Endereço"_s, endereco}, {u"Número"_s, numero}, {u"Complemento"_s, complemento}});
        LinhaRotulada(grade, 2, {{u"Bairro"_s, bairro}, {u"Cidade"_s, cidade}, {u"Estado"_s, estado}});
        LinhaRotulada(grade, 3, {{u"Cep"_s, cep}, {u"Contato"_s, contato}});
        grade->setColumnStretch(1, 2);
        grade->setColumnStretch(3, 1);
        grade->setColumnStretch(5, 1);
        enderecos->addWidget(caixa);
    }
    // The stretch keeps both blocks at the top of the page.
    enderecos->addStretch(1);
}

void TcadClientes::montarFinanceiro()
{
    tsFinanceiro = pcClientes->InsertPage(3, u"tsFinanceiro"_s, u"&Financeiro"_s);
    // Limite is the page's only typed value and the only part of this page in SetEditingControls;
    // its enter and exit handlers recompute the credit.
    edtLimite = NovoEdit(tsFinanceiro, u"edtLimite"_s, dtsDB, u"VL_LIMITE"_s);
    edtDisponivel = NovoEdit(tsFinanceiro, u"edtDisponivel"_s, dtsDB, u"VL_DISPONIVEL"_s);
    // Makes a read-only edit bound to a field of the client; the balance and purchase figures are
    // shown this way.
    const auto somenteLeitura = [this](const QString &nome, const QString &campo) {
        DBEdit *edit = NovoEdit(tsFinanceiro, nome, dtsDB, campo);
        edit->setReadOnly(true);
        return edit;
    };
    edtDisponivel->setReadOnly(true);
    auto *financeiro = new QGridLayout(tsFinanceiro);
    LinhaRotulada(financeiro, 0, {{u"Limite"_s, edtLimite}, {u"Disponível"_s, edtDisponivel},
                                  {u"Saldo"_s, somenteLeitura(u"edtSaldo"_s, u"VL_SALDO"_s)},
                                  {u"Data do Saldo"_s, somenteLeitura(u"edtDataSaldo"_s, u"DT_SALDO"_s)}});
    LinhaRotulada(financeiro, 1,
                  {{u"Compras Total"_s, somenteLeitura(u"edtComprasTotal"_s, u"VL_COMPRAS_TOTAL"_s)},
                   {u"Compra Média"_s, somenteLeitura(u"edtComprasMedio"_s, u"VL_COMPRAS_MEDIO"_s)},
                   {u"Última Compra"_s, somenteLeitura(u"edtComprasUltima"_s, u"VL_COMPRAS_ULTIMA"_s)},
                   {u"Data"_s, somenteLeitura(u"edtDataCompra"_s, u"DT_COMPRA"_s)}});
    // Read-only grid of the client's receivables, spanning the eight columns of the four label and
    // field pairs above.
    grdRecebimentos = NovaGradeLeitura(tsFinanceiro, u"grdRecebimentos"_s, &dtmQuistavell()->tblClientesRecebimentos,
                                       {{u"DT_EMISSAO"_s, 10, u"Emissão"_s},
                                        {u"TX_DESCRICAO"_s, 24, u"Descrição"_s},
                                        {u"CD_CREDITO"_s, 8, u"Crédito"_s},
                                        {u"DT_VENCIMENTO"_s, 10, u"Vencimento"_s},
                                        {u"VL_DOCUMENTO"_s, 10, u"Valor"_s},
                                        {u"DT_RECEBIMENTO"_s, 10, u"Recebimento"_s},
                                        {u"CD_DEBITO"_s, 8, u"Débito"_s},
                                        {u"VL_RECEBIMENTO"_s, 10, u"Recebido"_s},
                                        {u"NR_PARCELAS"_s, 4, u"Parc."_s},
                                        {u"NR_PARCELA"_s, 4, u"Nº"_s}});
    financeiro->addWidget(grdRecebimentos, 2, 0, 1, 8);
    financeiro->setRowStretch(2, 1);
}

void TcadClientes::montarFaturamento()
{
    tsFaturamento = pcClientes->InsertPage(4, u"tsFaturamento"_s, u"Faturamento"_s);
    QWidget *p = tsFaturamento;
    // The price-table combo starts with no entries; FormShow fills it with names and letters each
    // time the window is shown.
    cmbTabela = NovoCombo(p, u"cmbTabela"_s, dtsDB, u"TP_TABELA"_s, {}, {});
    // Stores 1, 2 or 3. It is shown only for legal-entity clients (J), with its label kept in
    // lblRegimeTributario for the same switch.
    cmbRegimeTributario = NovoCombo(p, u"cmbRegimeTributario"_s, dtsDB, u"TP_NFE_CRT"_s,
                                    {u"Simples Nacional"_s, u"Simples Nacional - excesso de sublimite da receita bruta"_s,
                                     u"Regime Normal"_s},
                                    {u"1"_s, u"2"_s, u"3"_s});
    lblRegimeTributario = Rotulo(u"Regime Tributário"_s, cmbRegimeTributario);
    auto *faturamento = new QGridLayout(p);
    LinhaRotulada(faturamento, 0,
                  {{u"Tipo de Venda"_s, NovoCombo(p, u"cmbTipoVenda"_s, dtsDB, u"TP_VENDA"_s,
                                                  {u"Consumidor"_s, u"Revenda"_s}, {u"C"_s, u"R"_s})},
                   {u"Beneficiamento"_s,
                    NovoCombo(p, u"cmbBeneficiamento"_s, dtsDB, u"TP_BENEFICIAMENTO"_s,
                              {u"Total por Nota"_s, u"Total por Quantidade"_s}, {u"N"_s, u"Q"_s})}});
    LinhaRotulada(faturamento, 1,
                  {{u"Ponto de Venda"_s, lookupCliente(p, u"cmbPontoVenda"_s, dtsDB, u"TX_PONTOVENDA"_s)},
                   {u"Tabela de Preço"_s, cmbTabela}});
    LinhaRotulada(faturamento, 2,
                  {{u"Forma de Recebimento"_s,
                    lookupCliente(p, u"cmbFormaRecebimento"_s, dtsDB, u"TX_FORMARECEBIMENTO"_s)},
                   {u"Prazo de Recebimento"_s,
                    lookupCliente(p, u"cmbPrazoRecebimento"_s, dtsDB, u"TX_PRAZORECEBIMENTO"_s)}});
    LinhaRotulada(faturamento, 3,
                  {{u"Vendedor"_s, lookupCliente(p, u"cmbVendedor"_s, dtsDB, u"TX_VENDEDOR"_s)},
                   {u"Centro de Custo"_s, lookupCliente(p, u"cmbCentroCusto"_s, dtsDB, u"TX_CENTROCUSTO"_s)}});
    LinhaRotulada(faturamento, 4,
                  {{u"Rota"_s, lookupCliente(p, u"cmbRota"_s, dtsDB, u"TX_ROTA"_s)},
                   {u"Código IBGE da Cidade"_s, NovoEdit(p, u"edtCodigoCidade"_s, dtsDB, u"CD_CIDADE"_s)}});
    LinhaRotulada(faturamento, 5,
                  {{u"CFOP"_s, lookupCliente(p, u"cmbCFOP"_s, dtsDB, u"TX_CFOP"_s)},
                   {u"Indicação"_s, lookupCliente(p, u"cmbIndicacao"_s, dtsDB, u"TX_NOME_INDICACAO"_s)}});
    LinhaRotulada(faturamento, 6,
                  {{u"Conta de Receita"_s, lookupCliente(p, u"cmbContaReceita"_s, dtsDB, u"TX_CONTA_RECEITA"_s)},
                   {u"Conta Corrente"_s, lookupCliente(p, u"cmbContaCredito"_s, dtsDB, u"TX_CONTA_CREDITO"_s)}});
    LinhaRotulada(faturamento, 7,
                  {{u"Vencimento"_s, NovoEdit(p, u"edtVencimento"_s, dtsDB, u"NR_VENCIMENTO_1"_s)},
                   {u"Mensalidade"_s, NovoEdit(p, u"edtMensalidade"_s, dtsDB, u"VL_MENSALIDADE_1"_s)}});
    // The monthly-billing check sits alone in row 8, under the fields of column 1.
    faturamento->addWidget(NovoCheck(p, u"chkCobranca"_s, u"Cobrança Mensal"_s, dtsDB, u"TP_COBRANCA"_s), 8, 1);
    LinhaRotulada(faturamento, 9, {{lblRegimeTributario, cmbRegimeTributario}});
    // Row 10 is empty and stretches, which keeps rows 0 to 9 at the top.
    faturamento->setRowStretch(10, 1);
    faturamento->setColumnStretch(1, 1);
    faturamento->setColumnStretch(3, 1);
}

void TcadClientes::montarHistorico()
{
    TdtmPalinkor *palinkor = dtmPalinkor();
    tsHistorico = pcClientes->InsertPage(5, u"tsHistorico"_s, u"&Histórico"_s);
    // Only the grid is kept; FormShow hides this page outside the PALINKOR module.
    grdHistorico = MontarGradeEditavel(tsHistorico, &palinkor->tblClientesHistorico, u"Historico"_s,
                                       u"btnNovoHistorico"_s, u"Historico"_s)
                       .grade;
    grdHistorico->SetColumns({{u"DT_HISTORICO"_s, 10, u"Data"_s}, {u"HR_HISTORICO"_s, 6, u"Hora"_s}});
    // Action, attendant and situation are added through ColunaLookup, and the remaining fields as
    // plain columns.
    ColunaLookup(grdHistorico, u"TX_ACAO"_s, 16, u"Ação"_s);
    ColunaLookup(grdHistorico, u"TX_ATENDENTE"_s, 16, u"Atendente"_s);
    grdHistorico->AddColumn(u"TX_CONTATO"_s, 14, u"Contato"_s);
    ColunaLookup(grdHistorico, u"TX_SITUACAO"_s, 14, u"Situação"_s);
    // TP_SELECIONADO marks the history rows that the Ficha Cadastral prints; ImprimirFicha filters
    // on it being S.
    ColunasMarcadas(grdHistorico, {{u"TP_SELECIONADO"_s, u"Sel."_s}});
    grdHistorico->AddColumn(u"TL_OBSERVACOES"_s, 30, u"Observações"_s);
}

void TcadClientes::montarSelecionar()
{
    tsSelecionar = pcClientes->InsertPage(6, u"tsSelecionar"_s, u"Selecionar"_s);
    QWidget *p = tsSelecionar;
    edtSelNome = caixaFiltroCliente(p, u"edtSelNome"_s);
    edtSelEndereco = caixaFiltroCliente(p, u"edtSelEndereco"_s);
    edtSelTelefone = caixaFiltroCliente(p, u"edtSelTelefone"_s);
    edtSelBairro = caixaFiltroCliente(p, u"edtSelBairro"_s);
    edtSelCidade = caixaFiltroCliente(p, u"edtSelCidade"_s);
    cmbSelEstado = new QComboBox(p);
    cmbSelEstado->setObjectName(u"cmbSelEstado"_s);
    // An empty first entry comes before the state acronyms; LerFiltros reads the current text, so
    // that entry gives an empty state.
    cmbSelEstado->addItems(QStringList{QString()} + SiglasEstados());
    edtSelMes = caixaFiltroCliente(p, u"edtSelMes"_s);
    edtSelDiaInicial = caixaFiltroCliente(p, u"edtSelDiaInicial"_s);
    edtSelDiaFinal = caixaFiltroCliente(p, u"edtSelDiaFinal"_s);
    // Month and the two days accept two characters and whole numbers from 1 to 31; LerFiltros
    // still parses them with LerNumeroFiltro.
    for (QLineEdit *numero : {edtSelMes, edtSelDiaInicial, edtSelDiaFinal}) {
        numero->setValidator(new QIntValidator(1, 31, numero));
        numero->setMaxLength(2);
    }
    cmbSelPerfil = lookupFiltroCliente(p, u"cmbSelPerfil"_s, u"TX_PERFIL"_s);
    cmbSelVendedor = lookupFiltroCliente(p, u"cmbSelVendedor"_s, u"TX_VENDEDOR"_s);
    cmbSelSegmento = lookupFiltroCliente(p, u"cmbSelSegmento"_s, u"TX_SEGMENTO"_s);
    cmbSelLoja = lookupFiltroCliente(p, u"cmbSelLoja"_s, u"TX_CENTROCUSTO"_s);
    edtSelVendasInicio = NovaDataOpcional(p, u"edtSelVendasInicio"_s);
    edtSelVendasFim = NovaDataOpcional(p, u"edtSelVendasFim"_s);
    cmbSelSituacao = NovoFiltroSituacao(p, u"cmbSelSituacao"_s, u"Todos"_s,
                                        {{u"Ativos"_s, u"A"_s}, {u"Inativos"_s, u"I"_s}, {u"Bloqueados"_s, u"B"_s}});
    btnSelecionar = NovoBotao(p, u"btnSelecionar"_s, u"&Selecionar"_s);
    OnClick(btnSelecionar, [this] { btnSelecionarClick(); });
    btnMarcarTodos = NovoBotao(p, u"btnMarcarTodos"_s, u"Marcar Todos"_s);
    OnClick(btnMarcarTodos, [this] { MarcarTodos(u"S"_s); });
    btnDesmarcarTodos = NovoBotao(p, u"btnDesmarcarTodos"_s, u"Desmarcar Todos"_s);
    OnClick(btnDesmarcarTodos, [this] { MarcarTodos(u"N"_s); });
    // Shares dtsDB with the rest of the window, so it lists the same clients and moves the same
    // current row. It is read-only; marks change by double-click or through the two buttons.
    grdSelecionados = new DBGrid(p);
    grdSelecionados->setObjectName(u"grdSelecionados"_s);
    grdSelecionados->SetDataSource(dtsDB);
    grdSelecionados->SetReadOnly(true);
    grdSelecionados->SetColumns({{u"TX_NOME"_s, 36, u"Nome"_s}, {u"TX_FANTASIA"_s, 24, u"Fantasia"_s},
                                 {u"TP_SELECIONADO"_s, 4, u"Sel."_s}});
    grdSelecionados->OnDblClick = [this] { alternarMarca(); };

    auto *selecionar = new QGridLayout(p);
    LinhaRotulada(selecionar, 0, {{u"Nome"_s, edtSelNome}, {u"Endereço"_s, edtSelEndereco},
                                  {u"Telefone"_s, edtSelTelefone}});
    LinhaRotulada(selecionar, 1, {{u"Bairro"_s, edtSelBairro}, {u"Cidade"_s, edtSelCidade},
                                  {u"Estado"_s, cmbSelEstado}});
    LinhaRotulada(selecionar, 2, {{u"Mês de Aniversário"_s, edtSelMes}, {u"Dia Inicial"_s, edtSelDiaInicial},
                                  {u"Dia Final"_s, edtSelDiaFinal}});
    LinhaRotulada(selecionar, 3, {{u"Perfil"_s, cmbSelPerfil}, {u"Vendedor"_s, cmbSelVendedor},
                                  {u"Segmento"_s, cmbSelSegmento}});
    LinhaRotulada(selecionar, 4, {{u"Loja"_s, cmbSelLoja}, {u"Vendas de"_s, edtSelVendasInicio},
                                  {u"até"_s, edtSelVendasFim}});
    LinhaRotulada(selecionar, 5, {{u"Situação"_s, cmbSelSituacao}});
    selecionar->addLayout(LinhaBotoes({btnSelecionar, btnMarcarTodos, btnDesmarcarTodos}), 5, 2, 1, 4);
    selecionar->addWidget(grdSelecionados, 6, 0, 1, 6);
    selecionar->setRowStretch(6, 1);
    selecionar->setColumnStretch(1, 1);
    selecionar->setColumnStretch(3, 1);
    selecionar->setColumnStretch(5, 1);
}

void TcadClientes::montarProcurar()
{
    // Base search columns; TabSheet2Show then sets the sort and the search field from rgpProcurar.
    SetSearchColumns({{u"TX_NOME"_s, 40, u"Nome"_s}, {u"TX_FANTASIA"_s, 24, u"Fantasia"_s},
                      {u"CD_CLIENTE"_s, 10, u"Código"_s}},
                     u"TX_NOME"_s);
    rgpProcurar = new QComboBox(TabSheet2);
    rgpProcurar->setObjectName(u"rgpProcurar"_s);
    // The five choices index the procuras table in TabSheet2Show, so both must keep the same order
    // and count.
    rgpProcurar->addItems({u"Nome"_s, u"Fantasia"_s, u"Código"_s, u"CPF"_s, u"CNPJ"_s});
    // The row with the choice is added only when TabSheet2 has a box layout.
    if (QLayout *procurar = TabSheet2->layout()) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(new QLabel(u" Procurar por: "_s, TabSheet2));
        linha->addWidget(rgpProcurar);
        linha->addStretch(1);
        if (auto *caixa = qobject_cast<QBoxLayout *>(procurar))
            caixa->insertLayout(0, linha);
    }
    // Changing the choice reruns TabSheet2Show through RunEvent, which re-sorts the clients and
    // points the search box at the new field.
    connect(rgpProcurar, &QComboBox::currentIndexChanged, this, [this] { RunEvent([this] { TabSheet2Show(); }); });
    ControlEvents::Of(edtProcurar).OnKeyPress = [this](QChar &tecla) {
        // Enter is swallowed by clearing the key, and the first page is shown on whatever client
        // the search has reached.
        if (tecla == u'\r') {
            tecla = QChar();
            pcClientes->SetActivePageIndex(0);
        }
    };
}

void TcadClientes::montarMenu()
{
    mnuPrincipal = new QMenuBar(this);
    mnuPrincipal->setObjectName(u"mnuPrincipal"_s);
    // Every menu action built by item runs its handler through RunEvent.
    const auto item = [this](QMenu *menu, const QString &nome, const QString &texto, std::function<void()> acao) {
        QAction *novo = menu->addAction(texto);
        novo->setObjectName(nome);
        connect(novo, &QAction::triggered, this, [this, acao] { RunEvent(acao); });
        return novo;
    };
    QMenu *opcoes = mnuPrincipal->addMenu(u"Opções"_s);
    mnuBuscarCep = item(opcoes, u"mnuBuscarCep"_s, u"Buscar pelo CEP"_s, [this] { BuscarEndereco(); });
    // F2 is also handled by FormKeyDown through AtenderBuscaCep; the Cep [F2] label on the first
    // page refers to it.
    mnuBuscarCep->setShortcut(Qt::Key_F2);
    mnuBuscarCep->setShortcutContext(Qt::WidgetShortcut);

    QMenu *selecionar = mnuPrincipal->addMenu(u"Selecionar"_s);
    // The group makes Ativos, Inativos, Bloqueados and Sem E-Mail mutually exclusive checked
    // entries.
    auto *situacoes = new QActionGroup(this);
    mnuAtivos = item(selecionar, u"mnuAtivos"_s, u"Ativos"_s, [this] { SelecionarSituacao(u"A"_s); });
    mnuInativos = item(selecionar, u"mnuInativos"_s, u"Inativos"_s, [this] { SelecionarSituacao(u"I"_s); });
    mnuBloqueados = item(selecionar, u"mnuBloqueados"_s, u"Bloqueados"_s, [this] { SelecionarSituacao(u"B"_s); });
    mnuSemEmail = item(selecionar, u"mnuSemEmail"_s, u"Clientes sem E-Mail"_s, [this] {
        RefuseWhileEditing();
        Dataset &clientes = clientesDaJanela();
        // Replaces the query's filter with the no-e-mail filter over the clients currently loaded;
        // SelecionarSituacao clears it again.
        clientes.SetFilter(FiltroClientesSemEmail());
        clientes.SetFiltered(true);
        mnuSemEmail->setChecked(true);
        stbStatus->SetPanelText(4, u"Sem E-Mail"_s);
    });
    for (QAction *acao : {mnuAtivos, mnuInativos, mnuBloqueados, mnuSemEmail}) {
        acao->setCheckable(true);
        situacoes->addAction(acao);
    }

    QMenu *operacoes = mnuPrincipal->addMenu(u"Operações"_s);
    mnuConverterPotencial =
        item(operacoes, u"mnuConverterPotencial"_s, u"Converter Cliente para Potencial"_s, [this] {
            RefuseWhileEditing();
            Query &clientes = clientesDaJanela();
            // Nothing is converted when there are no clients. Otherwise the current client, its
            // contacts and its history go to ConverterClienteParaPotencial under a wait cursor.
            if (clientes.IsEmpty())
                return;
            WaitCursor ampulheta;
            dtmPalinkor()->ConverterClienteParaPotencial(clientes, dtmQuistavell()->tblClientesContatos,
                                                         dtmPalinkor()->tblClientesHistorico);
        });

    QMenu *ferramentas = mnuPrincipal->addMenu(u"Ferramentas"_s);
    QAction *importar = ferramentas->addAction(u"Importar Histórico"_s);
    importar->setObjectName(u"mnuImportarHistorico"_s);
    importar->setEnabled(false);
    // Checks the IBGE codes of the clients currently loaded; the next entry replaces the selection
    // with the clients that lack a code.
    mnuVerificarIbge = item(ferramentas, u"mnuVerificarIbge"_s, u"Verificar Códigos IBGE"_s, [this] {
        RefuseWhileEditing();
        WaitCursor ampulheta;
        VerificarCodigosIbge(clientesDaJanela());
    });
    mnuSemIbge = item(ferramentas, u"mnuSemIbge"_s, u"Mostrar Clientes sem Codigo IBGE"_s, [this] {
        RefuseWhileEditing();
        SelecionarClientesSemIbge(clientesDaJanela());
    });
    QMenu *impressao = mnuPrincipal->addMenu(u"Impressão"_s);
    // The letter picks the sheet in ImprimirFicha: D the cadastral sheet, F the financial sheet,
    // and any other letter, here C, the client sheet.
    mnuRelacao = item(impressao, u"mnuRelacao"_s, u"Relação de Clientes"_s, [this] { ImprimirRelacao(); });
    mnuFichaCliente = item(impressao, u"mnuFichaCliente"_s, u"Ficha do Cliente"_s, [this] { ImprimirFicha(u'C'); });
    mnuFichaCadastral =
        item(impressao, u"mnuFichaCadastral"_s, u"Ficha Cadastral"_s, [this] { ImprimirFicha(u'D'); });
    mnuFichaFinanceira =
        item(impressao, u"mnuFichaFinanceira"_s, u"Ficha Financeira"_s, [this] { ImprimirFicha(u'F'); });
    // false prints labels by client name and true by contacts; the flag is passed through to
    // PreencherEtiquetasClientes.
    mnuEtiquetasNome = item(impressao, u"mnuEtiquetasNome"_s, u"Etiquetas para Mala Direta (Nome)"_s,
                            [this] { ImprimirEtiquetas(false); });
    mnuEtiquetasContatos = item(impressao, u"mnuEtiquetasContatos"_s, u"Etiquetas para Mala Direta (Contatos)"_s,
                                [this] { ImprimirEtiquetas(true); });

    QMenu *exportar = mnuPrincipal->addMenu(u"Exportar"_s);
    // Refused while editing; the export window is shown modal with this window as its parent.
    mnuExportarLista = item(exportar, u"mnuExportarLista"_s, u"Lista de Clientes"_s, [this] {
        RefuseWhileEditing();
        (new TfrmExportarClientes(this))->ShowModal();
    });
    // Set as the layout's menu bar, so Qt places it at the top of the window above the header
    // group.
    layout()->setMenuBar(mnuPrincipal);
}

void TcadClientes::ligarVerificacoes()
{
    ControlEvents::Of(edtDocumento).OnExit = [this] { verificarDocumento(); };
    ControlEvents::Of(edtIdentidade).OnExit = [this] { verificarIdentidade(); };
    // The state is checked first, and only a known acronym is added to the prospect module's list
    // of states.
    ControlEvents::Of(cmbEstado).OnExit = [this] {
        verificarEstado();
        if (SiglasEstados().contains(textoCliente(u"TX_ESTADO"_s)))
            AcrescentarNaLista(dtmPalinkor()->tblEstados, u"TX_NOME"_s, textoCliente(u"TX_ESTADO"_s));
    };
    // A district, city or country typed that its list lacks joins it.
    const auto lista = [](QWidget *controle, Query &tabela) {
        // tabela is captured by reference; the tables live in the data module, not in this
        // function.
        ControlEvents::Of(controle).OnExit = [controle, &tabela] {
            if (auto *edit = qobject_cast<QLineEdit *>(controle))
                AcrescentarNaLista(tabela, u"TX_NOME"_s, edit->text());
        };
    };
    lista(edtBairro, dtmPalinkor()->tblBairros);
    lista(edtCidade, dtmPalinkor()->tblCidades);
    lista(edtPais, dtmPalinkor()->tblPaises);
    // The district and city boxes of the Selecionar page also feed the lists, from their own typed
    // text.
    lista(edtSelBairro, dtmPalinkor()->tblBairros);
    lista(edtSelCidade, dtmPalinkor()->tblCidades);
    ControlEvents::Of(edtNome).OnExit = [this] { verificarNomeDuplicado(u"TX_NOME"_s, u"Nome em DUPLICIDADE: "_s); };
    ControlEvents::Of(edtFantasia).OnExit = [this] {
        verificarNomeDuplicado(u"TX_FANTASIA"_s, u"Nome Fantasia em DUPLICIDADE: "_s);
    };
    // Limite's text on entry is kept, so the exit handler acts only on a real change.
    ControlEvents::Of(edtLimite).OnEnter = [this] { m_limiteAntes = textoCliente(u"VL_LIMITE"_s); };
    ControlEvents::Of(edtLimite).OnExit = [this] { verificarLimite(); };
    ControlEvents::Of(grdHistorico).OnExit = [] {
        // History rows left without a date are dropped.
        Query &historico = dtmPalinkor()->tblClientesHistorico;
        // Skipped while a history row is being edited, so a row still being typed is not deleted
        // from under the editor.
        if (!historico.Active() || EmEdicao(historico))
            return;
        // Example: on row 5 of 6, with rows 2 and 4 undated, four rows remain and the cursor
        // returns to row min(5, 4) = 4.
        const int linha = historico.RecNo();
        // Next is called only for a row that is kept, never after Delete.
        for (historico.First(); !historico.Eof();) {
            if (historico.FieldByName(u"DT_HISTORICO"_s).IsNull())
                historico.Delete();
            else
                historico.Next();
        }
        if (!historico.IsEmpty())
            historico.SetRecNo(std::min(linha, historico.RecordCount()));
    };
}

void TcadClientes::FormShow()
{
    TmstCadastro::FormShow();
    TdtmSistema *sistema = dtmSistema();
    PrepararCaixaNumero(edtCodigo, u"QSV_CLIENTES"_s);
    const TabelasNomeadas tabelas = TabelasPrecoNomeadas();
    // The price tables are read again on every show, so tables added in the meantime appear.
    cmbTabela->SetItems(tabelas.nomes, tabelas.letras);
    // The equipment page shows only in the ZENTHOR module and the history page only in PALINKOR.
    tsEquipamentos->SetTabVisible(sistema->Modulo == u"ZENTHOR");
    tsHistorico->SetTabVisible(sistema->Modulo == u"PALINKOR");
    pcClientes->SetTabWidth(96);
    // Each show resets the query to the active clients, dropping any earlier selection or filter.
    SelecionarSituacao(u"A"_s);
    struct Codigos {
        const char16_t *modulo;
        const char16_t *adicionar;
        const char16_t *modificar;
        const char16_t *apagar;
    };
    // Each module has its own access codes for adding, modifying and deleting. Only the row
    // matching the current module changes the buttons' visibility; with no match, the buttons keep
    // what the base class left.
    for (const Codigos &codigos : {Codigos{u"QUISTAVELL", u"02.01.05.01", u"02.01.05.02", u"02.01.05.03"},
                                   Codigos{u"OVANI", u"05.01.01.01", u"05.01.01.02", u"05.01.01.03"},
                                   Codigos{u"ZENTHOR", u"06.01.01.01", u"06.01.01.02", u"06.01.01.03"}}) {
        if (sistema->Modulo != QStringView(codigos.modulo))
            continue;
        btnNovo->setVisible(sistema->TemAcesso(QString::fromUtf16(codigos.adicionar)));
        btnModificar->setVisible(sistema->TemAcesso(QString::fromUtf16(codigos.modificar)));
        btnApagar->setVisible(sistema->TemAcesso(QString::fromUtf16(codigos.apagar)));
    }
}

void TcadClientes::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    TmstCadastro::FormKeyDown(key, modifiers);
    // After the base key handling, F2 starts the postal-code lookup.
    AtenderBuscaCep(key, [this] { BuscarEndereco(); });
}

void TcadClientes::FormClose()
{
    TmstCadastro::FormClose();
    // Restores the chart-of-accounts mode at close; the emptied pointer makes the later
    // destruction skip the restore.
    m_modoAnterior.reset();
}

void TcadClientes::dtsDBDataChange()
{
    TmstCadastro::dtsDBDataChange();
    Dataset &clientes = clientesDaJanela();
    const bool ativo = clientes.Active();
    // With the query closed the type is empty, so the labels and fields take the legal-entity
    // form, while the tax regime, which needs J, stays hidden.
    const QString tipo = ativo ? clientes.FieldByName(u"TP_CLIENTE"_s).AsString() : QString();
    // A person (F) shows Nome, CPF, Carteira Identidade and Data Nascimento; any other type shows
    // Razão Social, CNPJ, Inscrição Estadual and Data de Fundação.
    const bool fisica = tipo == u"F";
    lblNome->setText(fisica ? u"Nome"_s : u"Razão Social"_s);
    lblDocumento->setText(fisica ? u"CPF"_s : u"CNPJ"_s);
    lblIdentidade->setText(fisica ? u"Carteira Identidade"_s : u"Inscrição Estadual"_s);
    lblData->setText(fisica ? u"Data Nascimento"_s : u"Data de Fundação"_s);
    const QString documento = fisica ? u"TX_CPF"_s : u"TX_CNPJ"_s;
    // Rebinding happens only when the type changes the document field, so moving between two
    // clients of the same type leaves the bindings and masks untouched.
    if (edtDocumento->DataField() != documento) {
        edtDocumento->SetDataField(documento);
        edtDocumento->SetEditMask(fisica ? u"###.###.###-##;1;_"_s : u"##.###.###/####-##;1;_"_s);
        edtIdentidade->SetDataField(fisica ? u"TX_CI"_s : u"TX_IE"_s);
        edtData->SetDataField(fisica ? u"DT_NASCIMENTO"_s : u"DT_FUNDACAO"_s);
    }
    const bool juridica = tipo == u"J";
    cmbRegimeTributario->setVisible(juridica);
    lblRegimeTributario->setVisible(juridica);
    // The e-mail button is enabled only when the client has an e-mail.
    btnEmail->setEnabled(ativo && !clientes.FieldByName(u"TX_EMAIL"_s).AsString().isEmpty());
    QPalette cores = edtDisponivel->palette();
    // Disponível turns red when VL_LIMITE is below zero; otherwise it takes the window's text
    // colour.
    const bool negativo = ativo && clientes.FieldByName(u"VL_LIMITE"_s).AsFloat() < 0;
    cores.setColor(QPalette::Text, negativo ? Qt::red : palette().color(QPalette::Text));
    edtDisponivel->setPalette(cores);
    Query &historico = dtmPalinkor()->tblClientesHistorico;
    // The history is moved to its last row unless it is closed or a row is being edited.
    if (historico.Active() && !EmEdicao(historico))
        historico.Last();
}

void TcadClientes::TabSheet2Show()
{
    struct Procura {
        const char16_t *ordem;
        const char16_t *campo;
    };
    static const Procura procuras[] = {{u"TX_NOME", u"TX_NOME"},
                                       {u"TX_FANTASIA", u"TX_FANTASIA"},
                                       {u"CD_CLIENTE", u"CD_CLIENTE"},
                                       {u"TX_NOME", u"TX_CPF"},
                                       {u"TX_NOME", u"TX_CNPJ"}};
    // An index of -1 (no choice) falls back to Nome. CPF and CNPJ keep the name order but search
    // the document field: choice 3 sorts by TX_NOME and searches TX_CPF.
    const Procura &procura = procuras[std::max(0, rgpProcurar->currentIndex())];
    // The order is not changed while a record is being edited.
    if (!Editing())
        clientesDaJanela().SetSortField(QString::fromUtf16(procura.ordem));
    edtProcurar->SetSearchField(QString::fromUtf16(procura.campo));
    TmstCadastro::TabSheet2Show();
}

void TcadClientes::btnNovoClick()
{
    TmstCadastro::btnNovoClick();
    // Cancelling the prompt adds nothing. An empty answer adds a blank client; anything else is
    // checked as a document.
    const std::optional<QString> documento =
        Dialogs().InputQuery(u"Novo Cliente"_s, u"Digite sem pontos e traços o CNPJ ou CPF"_s, QString());
    if (documento)
        adicionarPorDocumento(*documento);
    // Reached on every path after the prompt, whether or not a client was appended.
    Abort();
}

void TcadClientes::adicionarPorDocumento(const QString &documento)
{
    Dataset &clientes = clientesDaJanela();
    struct Tipo {
        qsizetype tamanho;
        const char16_t *mascara;
        const char16_t *campo;
        const char16_t *invalido;
        const char16_t *tipo;
        bool (*valido)(const QString &);
    };
    // The length picks the kind: 11 characters means a CPF of a person (F), 14 a CNPJ of a company
    // (J). A length of 12 or 13 matches neither row and reaches the final warning.
    static const Tipo tipos[] = {
        {11, u"###.###.###-##;0;_", u"TX_CPF", u"CPF Inválido", u"F", CPFValido},
        {14, u"##.###.###/####-##;0;_", u"TX_CNPJ", u"CNPJ Inválido", u"J", CNPJValido},
    };
    if (documento.isEmpty()) {
        clientes.Append();
        edtNome->setFocus();
        return;
    }
    for (const Tipo &tipo : tipos) {
        if (documento.size() != tipo.tamanho)
            continue;
        // The typed digits are formatted by the row's mask before the lookup and before they are
        // stored.
        const QString formatado = FormatMaskText(QString::fromUtf16(tipo.mascara), documento);
        const QString campo = QString::fromUtf16(tipo.campo);
        // The whole table, not only the clients of the current selection.
        if (DocumentoClienteCadastrado(campo, formatado)) {
            Dialogs().Error(u"Este cliente já está cadastrado"_s);
            return;
        }
        // A document that is already registered is refused before it is validated.
        if (!tipo.valido(documento)) {
            Dialogs().Warning(QString::fromUtf16(tipo.invalido));
            return;
        }
        // The new row gets the document and the type; the type lets dtsDBDataChange bind the
        // document edit to the matching field.
        clientes.Append();
        clientes.FieldByName(campo).SetAsString(formatado);
        clientes.FieldByName(u"TP_CLIENTE"_s).SetAsString(QString::fromUtf16(tipo.tipo));
        // The first page is shown so that the name edit can take focus.
        pcClientes->SetActivePageIndex(0);
        edtNome->setFocus();
        return;
    }
    Dialogs().Warning(u"Documento inválido. Digite sem pontos e traços."_s);
}

void TcadClientes::btnModificarClick()
{
    TmstCadastro::btnModificarClick();
    // After the navigator's own edit has enabled the header.
    QTimer::singleShot(0, edtNome, [this] { edtNome->setFocus(); });
}

void TcadClientes::btnConfirmarClick()
{
    TmstCadastro::btnConfirmarClick();
    // A name made only of blanks counts as missing; it is refused, and focus goes back to the name
    // on the first page.
    if (textoCliente(u"TX_NOME"_s).trimmed().isEmpty()) {
        Dialogs().Warning(u"Não é possível cadastrar um cliente sem o NOME"_s);
        pcClientes->SetActivePageIndex(0);
        FocusRefused(edtNome);
        Abort();
    }
    // Missing address, district, city, state or CEP only produce a warning, and the break limits
    // it to one warning however many are blank.
    for (const char16_t *campo : {u"TX_ENDERECO", u"TX_BAIRRO", u"TX_CIDADE", u"TX_ESTADO", u"TX_CEP"}) {
        if (textoCliente(QString::fromUtf16(campo)).trimmed().isEmpty()) {
            Dialogs().Warning(u"ATENÇÃO: existem campos principais em branco, clique OK para prosseguir."_s);
            break;
        }
    }
}

void TcadClientes::verificarDocumento()
{
    Dataset &clientes = clientesDaJanela();
    // As in the other verificar methods, nothing is checked unless the client is being added or
    // edited.
    if (!EmEdicao(clientes))
        return;
    const bool fisica = textoCliente(u"TP_CLIENTE"_s) == u"F";
    const QString documento = textoCliente(fisica ? u"TX_CPF"_s : u"TX_CNPJ"_s);
    if (documento.trimmed().isEmpty())
        return;
    QString numeros = documento;
    // Punctuation is removed before validating, so 12.345.678/0001-90 becomes 12345678000190.
    numeros.remove(u'.').remove(u'/').remove(u'-');
    if (fisica ? CPFValido(numeros) : CNPJValido(numeros))
        return;
    Dialogs().Warning(fisica ? u"CPF Inválido"_s : u"CNPJ Inválido"_s);
    FocusRefused(edtDocumento);
}

void TcadClientes::verificarIdentidade()
{
    Dataset &clientes = clientesDaJanela();
    // Only the state registration of legal entities is checked, against the client's state; a
    // blank one passes.
    if (!EmEdicao(clientes) || textoCliente(u"TP_CLIENTE"_s) != u"J")
        return;
    const QString ie = textoCliente(u"TX_IE"_s);
    if (!ie.trimmed().isEmpty() && !ValidarIE(ie, textoCliente(u"TX_ESTADO"_s)))
        Dialogs().Warning(u"Inscrição Estadual Inválida"_s);
}

void TcadClientes::verificarEstado()
{
    if (!EmEdicao(clientesDaJanela()))
        return;
    const QString estado = textoCliente(u"TX_ESTADO"_s);
    // A blank state passes; any other value must be one of the acronyms.
    if (estado.isEmpty() || SiglasEstados().contains(estado))
        return;
    Dialogs().Warning(u"Estado Inválido"_s);
    FocusRefused(cmbEstado);
}

void TcadClientes::verificarNomeDuplicado(const QString &campo, const QString &rotulo)
{
    // Duplicates are looked for only when adding a client, not when modifying one.
    if (clientesDaJanela().State() != DatasetState::Insert)
        return;
    const QString texto = textoCliente(campo).trimmed();
    if (texto.isEmpty())
        return;
    // NomeClienteSemelhante gives back the name it found, which is appended to the warning.
    if (const std::optional<QString> achado = NomeClienteSemelhante(campo, texto))
        Dialogs().Warning(rotulo + *achado);
}

void TcadClientes::verificarLimite()
{
    Dataset &clientes = clientesDaJanela();
    // Leaving Limite while browsing, or without a change, does nothing.
    if (!EmEdicao(clientes) || textoCliente(u"VL_LIMITE"_s) == m_limiteAntes)
        return;
    // The new value becomes the reference first, so leaving the edit again without a change does
    // nothing. The credit is then recomputed, and dtsDBDataChange repaints Disponível.
    m_limiteAntes = textoCliente(u"VL_LIMITE"_s);
    dtmOvani()->AtualizarCreditoCliente(clientes);
    dtsDBDataChange();
}

void TcadClientes::BuscarEndereco()
{
    // When BuscarCep gives no address, nothing changes.
    const std::optional<PostalAddress> endereco = BuscarCep(false);
    if (!endereco)
        return;
    Dataset &clientes = clientesDaJanela();
    // While browsing, the current client is put in edit mode so the address can be written.
    if (!Editing())
        clientes.Edit();
    // PreencherEndereco writes the shared address fields; the complement and the IBGE city code
    // are written here on top of them.
    PreencherEndereco(clientes, *endereco);
    clientes.FieldByName(u"TX_COMPLEMENTO"_s).SetAsString(endereco->complement);
    clientes.FieldByName(u"CD_CIDADE"_s).SetAsString(endereco->ibgeCode);
    // Focus moves to the number only when the first page is showing.
    if (pcClientes->ActivePage() == TabSheet1)
        edtNumero->setFocus();
}

void TcadClientes::SelecionarSituacao(const QString &situacao)
{
    RefuseWhileEditing();
    Query &clientes = clientesDaJanela();
    // Any Sem E-Mail filter is dropped before the new selection is loaded.
    clientes.SetFiltered(false);
    SelecionarClientesSituacao(clientes, situacao);
    struct Item {
        QAction *acao;
        const char16_t *letra;
        const char16_t *texto;
    };
    for (const Item &item : {Item{mnuAtivos, u"A", u"Ativos"}, Item{mnuInativos, u"I", u"Inativos"},
                             Item{mnuBloqueados, u"B", u"Bloqueados"}})
        if (situacao == QStringView(item.letra)) {
            item.acao->setChecked(true);
            stbStatus->SetPanelText(4, QString::fromUtf16(item.texto));
        }
}

bool TcadClientes::LerFiltros(FiltrosClientes &filtros) const
{
    filtros.situacao = cmbSelSituacao->currentData().toString();
    filtros.nome = edtSelNome->text();
    filtros.endereco = edtSelEndereco->text();
    filtros.telefone = edtSelTelefone->text();
    filtros.bairro = edtSelBairro->text();
    filtros.cidade = edtSelCidade->text();
    filtros.estado = cmbSelEstado->currentText();
    filtros.perfil = cmbSelPerfil->KeyValue().toInt();
    filtros.vendedor = cmbSelVendedor->KeyValue().toInt();
    filtros.segmento = cmbSelSegmento->KeyValue().toInt();
    filtros.centroCusto = cmbSelLoja->KeyValue().toInt();
    // An empty date box gives a null QDate.
    filtros.vendasInicio = DataOpcional(edtSelVendasInicio).value_or(QDate());
    filtros.vendasFim = DataOpcional(edtSelVendasFim).value_or(QDate());
    // The three numbers are read in order, stopping at the first bad one. A single Valor inválido
    // warning follows, and false tells the caller to select nothing.
    if (LerNumeroFiltro(edtSelMes->text(), filtros.mes) && LerNumeroFiltro(edtSelDiaInicial->text(), filtros.diaInicial)
        && LerNumeroFiltro(edtSelDiaFinal->text(), filtros.diaFinal))
        return true;
    Dialogs().Warning(u"Valor inválido"_s);
    return false;
}

void TcadClientes::btnSelecionarClick()
{
    RefuseWhileEditing();
    FiltrosClientes filtros;
    if (!LerFiltros(filtros))
        return;
    Query &clientes = clientesDaJanela();
    clientes.SetFiltered(false);
    // SelecaoClientes applies the filters to the query once any earlier filter has been cleared.
    SelecaoClientes(filtros).Aplicar(clientes);
    // The selection no longer matches any menu entry, so all four are unchecked.
    for (QAction *acao : {mnuAtivos, mnuInativos, mnuBloqueados, mnuSemEmail})
        acao->setChecked(false);
    stbStatus->SetPanelText(4, u"Selecionados"_s);
}

void TcadClientes::MarcarTodos(const QString &marca)
{
    RefuseWhileEditing();
    Query &clientes = clientesDaJanela();
    if (clientes.IsEmpty())
        return;
    WaitCursor ampulheta;
    // Controls off: the grid does not follow each row, nor do the details.
    clientes.DisableControls();
    // The guard turns the controls back on however the marking ends, including by an exception.
    const auto fim = qScopeGuard([&clientes] { clientes.EnableControls(); });
    MarcarTodasAsLinhas(clientes.connection(), clientes, {u"ID_CLIENTE"_s, u"TP_SELECIONADO"_s, marca, {}, {}});
}

void TcadClientes::alternarMarca()
{
    Query &clientes = clientesDaJanela();
    // Ignored while editing, since the toggle edits and posts the current row itself.
    if (Editing() || clientes.IsEmpty())
        return;
    clientes.Edit();
    Field &marca = clientes.FieldByName(u"TP_SELECIONADO"_s);
    // S becomes N, and any other value, blank included, becomes S; the row is posted at once.
    marca.SetAsString(marca.AsString() == u"S" ? u"N"_s : u"S"_s);
    clientes.Post();
}

void TcadClientes::ImprimirRelacao()
{
    RefuseWhileEditing();
    WaitCursor ampulheta;
    // The pipeline wraps the clients as currently selected and filtered; declared before the
    // report, it is destroyed after it.
    ReportDatasetPipeline clientes(&clientesDaJanela());
    Report relatorio;
    MontarRelacaoClientes(relatorio, clientes);
    // A layout stored under the report's name replaces the built one before the preview.
    dtmSistema()->CarregarLayoutRelatorio(relatorio);
    dtmSistema()->VisualizarRelatorio(relatorio);
}

void TcadClientes::ImprimirFicha(QChar ficha)
{
    RefuseWhileEditing();
    Query &clientes = clientesDaJanela();
    if (clientes.IsEmpty())
        return;
    WaitCursor ampulheta;
    TdtmQuistavell *quistavell = dtmQuistavell();
    Query &historico = dtmPalinkor()->tblClientesHistorico;
    ReportDatasetPipeline cliente(&clientes);
    Report relatorio;
    // Loads any stored layout and opens the preview; each branch calls it while its pipelines and
    // its temporary filter are still in scope.
    const auto mostrar = [&relatorio] {
        dtmSistema()->CarregarLayoutRelatorio(relatorio);
        dtmSistema()->VisualizarRelatorio(relatorio);
    };
    if (ficha == u'D') {
        // The history's marked rows only, while the sheet is shown.
        FiltroTemporario marcados(historico, u"TP_SELECIONADO = 'S'"_s, u"ID_HISTORICO"_s);
        ReportDatasetPipeline contatos(&quistavell->tblClientesContatos);
        ReportDatasetPipeline linhas(&historico);
        MontarFichaCadastral(relatorio, cliente, contatos, linhas);
        mostrar();
    } else if (ficha == u'F') {
        ReportDatasetPipeline recebimentos(&quistavell->tblClientesRecebimentos);
        MontarFichaFinanceira(relatorio, cliente, recebimentos);
        mostrar();
    } else {
        // The purchase movement of this client alone.
        Query &movimento = dtmOvani()->tblClientesMovimento;
        // The movement table is opened here, only when this sheet is asked for.
        AbrirDatasets({&movimento});
        // Example: for a client whose ID_CLIENTE is 42, the filter text is ID_CLIENTE = 42.
        FiltroTemporario doCliente(
            movimento, u"ID_CLIENTE = %1"_s.arg(clientes.FieldByName(u"ID_CLIENTE"_s).AsInteger()), u"ID_ITEM"_s);
        ReportDatasetPipeline bancos(&quistavell->tblClientesBancos);
        ReportDatasetPipeline comerciais(&quistavell->tblClientesComerciais);
        ReportDatasetPipeline compras(&movimento);
        MontarFichaCliente(relatorio, cliente, bancos, comerciais, compras);
        mostrar();
    }
}

void TcadClientes::ImprimirEtiquetas(bool porContatos)
{
    RefuseWhileEditing();
    // The prompt starts at 1, and cancelling stops here.
    const std::optional<QString> resposta =
        Dialogs().InputQuery(u"Impressão de Etiquetas"_s, u"Posição de Impressão"_s, u"1"_s);
    if (!resposta)
        return;
    bool numero = false;
    const int posicao = resposta->trimmed().toInt(&numero);
    // The answer is trimmed first, so " 3 " gives 3, while 0, -2 or text are refused.
    if (!numero || posicao < 1) {
        Dialogs().Warning(u"Posição de Impressão inválida"_s);
        return;
    }
    // The block below ends before any further window opens, so the label table, its pipeline and
    // the report are gone by then. The pipeline is declared before the report and so outlives it.
    Query &clientes = clientesDaJanela();
    {
        WaitCursor ampulheta;
        MemTable etiquetas;
        PrepararTabelaEtiquetas(etiquetas);
        // The starting position and the choice between names and contacts are passed on to
        // PreencherEtiquetasClientes.
        PreencherEtiquetasClientes(etiquetas, clientes, dtmQuistavell()->tblClientesContatos, posicao, porContatos);
        ReportDatasetPipeline pipeline(&etiquetas);
        Report relatorio;
        MontarEtiquetasClientes(relatorio, pipeline);
        dtmSistema()->CarregarLayoutRelatorio(relatorio);
        dtmSistema()->VisualizarRelatorio(relatorio);
    }
    // In PALINKOR the registration window opens next, with the clients limited to the marked ones
    // while it is shown.
    if (dtmSistema()->Modulo == u"PALINKOR") {
        FiltroTemporario marcados(clientes, u"TP_SELECIONADO = 'S'"_s, u"ID_CLIENTE"_s);
        (new TcadClientesRegistro(this))->ShowModal();
    }
}
