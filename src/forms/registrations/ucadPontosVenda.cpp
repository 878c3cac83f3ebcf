/*
 * Builds the point-of-sale register: a header with name, status and the read-only last send and
 * load dates, then pages for configuration, options, printing, integration and the list of points,
 * all bound to dtsDB over tblPontosVenda. The constructor opens the tables the lookups read,
 * builds each page with its own montar method, names the editing controls and fills the default
 * price table combo before ShowRecords. FormShow fills that combo again and labels the six price
 * table checkboxes with the current names. The menu's database initialisation opens its modal
 * window only for a saved, non-empty record; Gerar Senha puts the record in edit when needed.
 */
#include "forms/registrations/ucadPontosVenda.h"

#include "core/FuncoesSistema.h"
#include "data/comercial/TabelasPreco.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "core/GradeLeitura.h"
#include "core/JanelasCadastro.h"
#include "forms/registrations/ucadPontosVendaInicializar.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The six price table letters in order: the checkbox at index i is bound to TP_TABELA_ plus the
// letter at i, so index 2 is TP_TABELA_C.
QStringList letrasTabelasPreco()
{
    return {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s};
}

} // namespace

TcadPontosVenda::TcadPontosVenda(QWidget *owner)
    : TmstCadastro(u"cadPontosVenda"_s, owner)
{
    setWindowTitle(u"Pontos de Venda"_s);
    TdtmOvani *ovani = dtmOvani();
    TdtmQuistavell *quistavell = dtmQuistavell();
    AbrirUsuarios();
    // Each table the lookups and the record read is opened here, before the pages are built.
    AbrirDatasets({&ovani->tblConfiguracao, &ovani->tblPontosVenda, &quistavell->tblContasCorrente,
                   &quistavell->tblContasReceitas, &quistavell->tblClientes, &quistavell->tblCentrosCusto,
                   &quistavell->tblFormasRecebimento, &ovani->tblComissoes, &ovani->tblVendedores,
                   &ovani->tblEstoques});

    mnuPrincipal = new QMenuBar(this);
    mnuPrincipal->setObjectName(u"mnuPrincipal"_s);
    mnuInicializarBanco = mnuPrincipal->addAction(u"Inicializar Banco de Dados"_s);
    mnuInicializarBanco->setObjectName(u"mnuInicializarBanco"_s);
    // The click runs inside RunEvent, like the other menu handlers.
    connect(mnuInicializarBanco, &QAction::triggered, this,
            [this] { RunEvent([this] { mnuInicializarBancoClick(); }); });
    layout()->setMenuBar(mnuPrincipal);

    // Header.
    edtNome = NovoEdit(GroupBox1, u"edtNome"_s, dtsDB, u"TX_NOME"_s);
    DBEdit *exportacao = NovoEdit(GroupBox1, u"edtExportacao"_s, dtsDB, u"DT_EXPORTACAO"_s);
    DBEdit *importacao = NovoEdit(GroupBox1, u"edtImportacao"_s, dtsDB, u"DT_IMPORTACAO"_s);
    // The last send and load dates are shown, never typed in.
    exportacao->setReadOnly(true);
    importacao->setReadOnly(true);
    // Three statuses here, a blocked "B" beside active "A" and inactive "I".
    cmbSituacao = NovaSituacao(GroupBox1, dtsDB, {u"Ativo"_s, u"Inativo"_s, u"Bloqueado"_s}, {u"A"_s, u"I"_s, u"B"_s});
    auto *cabecalho = new QGridLayout(GroupBox1);
    cabecalho->addWidget(Rotulo(u"Nome"_s, edtNome), 0, 0);
    // The name spans columns 1 to 5 of the header grid.
    cabecalho->addWidget(edtNome, 0, 1, 1, 5);
    LinhaRotulada(cabecalho, 1,
                  {{u"Último Envio de Dados"_s, exportacao}, {u"Última Carga de Dados"_s, importacao},
                   {u"Situação"_s, cmbSituacao}});
    cabecalho->setColumnStretch(1, 1);
    cabecalho->setColumnStretch(3, 1);

    // The first page keeps its widget and gets a new caption; the & makes C its keyboard mnemonic.
    pcClientes->setTabText(pcClientes->indexOf(TabSheet1), u"&Configuração"_s);
    auto *configuracao = new QWidget(TabSheet1);
    configuracao->setObjectName(u"pnlConfiguracao"_s);
    montarConfiguracao(configuracao);
    edtSenha = NovoEdit(TabSheet1, u"edtSenha"_s, dtsDB, u"TX_SENHA"_s);
    // The authorisation password is masked as it is typed.
    edtSenha->setEchoMode(QLineEdit::Password);
    btnGerarSenha = NovoBotao(TabSheet1, u"btnGerarSenha"_s, u"Gerar Senha"_s);
    OnClick(btnGerarSenha, [this] { btnGerarSenhaClick(); });
    auto *senha = new QHBoxLayout;
    senha->addWidget(Rotulo(u"Senha de Autorização"_s, edtSenha));
    senha->addWidget(edtSenha);
    senha->addWidget(btnGerarSenha);
    senha->addStretch(1);
    auto *pagina = new QVBoxLayout(TabSheet1);
    pagina->addWidget(configuracao, 1);
    pagina->addLayout(senha);

    // Each inserts its page at a fixed index, 1 to 4, in this order.
    montarOpcoes();
    montarImpressao();
    montarIntegracao();
    montarCaixas();

    // Lists the parts edited with the record; the Caixas page is not among them.
    SetEditingControls({GroupBox1, configuracao, edtSenha, tsOpcoes, tsImpressao, tsIntegracao});
    // Filled here, again on each show and again on each entry into the combo, so the names follow
    // changes to the price tables.
    MontarTabelaPadrao();
    ShowRecords(ovani->tblPontosVenda);
    resize(820, 600);
}

void TcadPontosVenda::montarConfiguracao(QWidget *pagina)
{
    // Splits the page into two columns of equal stretch, each a grid filled row by row through
    // LinhasPagina.
    auto *colunas = new QHBoxLayout(pagina);
    colunas->setContentsMargins(0, 0, 0, 0);
    auto *esquerda = new QGridLayout;
    auto *direita = new QGridLayout;
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);
    // The source is given its dataset last (see the constructor).
    auto lookup = [this, pagina](const char16_t *nome, const char16_t *campo) {
        // The lookups get the field object from tblPontosVenda itself, while the plain editors and
        // combos get only a field name.
        return NovoLookup(pagina, QString::fromUtf16(nome), dtsDB,
                          dtmOvani()->tblPontosVenda.FieldByName(QString::fromUtf16(campo)));
    };
    {
        LinhasPagina linhas(pagina, esquerda);
        linhas.campo(u"Centro de Custo"_s, lookup(u"cmbCentroCusto", u"TX_CENTROCUSTO"));
        linhas.campo(u"Cliente Padrão ou Cliente Varejo"_s,
                     lookup(u"cmbCliente", u"TX_CLIENTE"));
        linhas.campo(u"Conta de Receita"_s, lookup(u"cmbContaReceita", u"TX_CONTA_RECEITA"));
        linhas.campo(u"Conta de Recebimento Padrão"_s,
                     lookup(u"cmbContaCredito", u"TX_CONTA_CREDITO"));
        linhas.campo(u"Estoque Padrão"_s,
                     lookup(u"cmbEstoque", u"TX_ESTOQUE"));
        linhas.campo(u"Autenticação"_s,
                     NovoCombo(pagina, u"cmbAutenticacao"_s, dtsDB, u"TP_AUTENTICACAO"_s,
                               {u"A cada venda"_s, u"Na entrada do PDV"_s, u"Não autenticar"_s},
                               {u"V"_s, u"E"_s, u"N"_s}));
        linhas.campo(u"Forma de Recebimento do Crediário"_s,
                     lookup(u"cmbFormaCrediario", u"TX_FORMA_CREDIARIO"));
        linhas.campo(u"Digitação"_s, NovoCombo(pagina, u"cmbDigitacao"_s, dtsDB, u"TP_DIGITACAO"_s,
                                               {u"Produto + Quantidade"_s, u"Quantidade + Produto"_s},
                                               {u"P"_s, u"Q"_s}));
    }
    {
        LinhasPagina linhas(pagina, direita);
        linhas.campo(u"Data do Caixa"_s, NovoEdit(pagina, u"edtDataCaixa"_s, dtsDB, u"DT_CAIXA"_s));
        linhas.campo(u"Valor Caixa"_s, NovoEdit(pagina, u"edtSaldoInicial"_s, dtsDB, u"VL_SALDO_INICIAL"_s));
        linhas.campo(u"Validade Vale (Dias)"_s,
                     NovoEdit(pagina, u"edtValidadeVale"_s, dtsDB, u"NR_VALIDADE_VALE"_s));
        linhas.campo(u"Mensagem ECF"_s, NovoEdit(pagina, u"edtMensagemECF"_s, dtsDB, u"TX_MENSAGEM_ECF"_s));
        linhas.campo(u"Vendedor Padrão"_s,
                     lookup(u"cmbVendedor", u"TX_VENDEDOR"));
        // Built with no items; MontarTabelaPadrao fills its names and letters.
        cmbTabelaPadrao = NovoCombo(pagina, u"cmbTabelaPadrao"_s, dtsDB, u"TP_TABELA_PADRAO"_s, {}, {});
        // Filled again each time the combo is entered, so price tables renamed meanwhile show
        // their new names.
        ControlEvents::Of(cmbTabelaPadrao).OnEnter = [this] { MontarTabelaPadrao(); };
        linhas.campo(u"Tabela de Preços Padrão"_s, cmbTabelaPadrao);
        linhas.campo(u"Início da Venda"_s, NovoCombo(pagina, u"cmbVendaInicio"_s, dtsDB, u"TP_VENDA_INICIO"_s,
                                                     {u"Venda Balcão"_s, u"Venda Cupom"_s}, {u"B"_s, u"C"_s}));
        linhas.campo(u"Gerente Padrão"_s,
                     lookup(u"cmbGerente", u"TX_GERENTE"));
    }
}

void TcadPontosVenda::montarOpcoes()
{
    tsOpcoes = pcClientes->InsertPage(1, u"tsOpcoes"_s, u"Opções"_s);
    const std::pair<const char16_t *, const char16_t *> opcoes[] = {
        {u"TP_CLIENTE", u"Solicitar Cliente"},
        {u"TP_CONTROLE", u"Solicitar Controle"},
        {u"TP_GERENTE", u"Solicitar Gerente"},
        {u"TP_VENDEDOR", u"Solicitar Vendedor"},
        {u"TP_QUANTIDADE", u"Solicitar Quantidade"},
        {u"TP_VALOR", u"Modificar Valor Unitário"},
        {u"TP_INVENTARIO", u"Habilitar Inventário"},
        {u"TP_TRANSFERENCIAS", u"Habilitar Transferências"},
        {u"TP_IMPORTAR", u"Habilitar Importação de Dados"},
        {u"TP_EXPORTAR", u"Habilitar Exportação de Dados"},
        {u"TP_PRECOS", u"Modificar Cadastro de Produtos"},
        {u"TP_CREDIARIO", u"Habilitar Crediário"},
        {u"TP_INICIAR_VENDA", u"Iniciar Venda Automáticamente"},
        {u"TP_TABELA", u"Solicitar Tabela de Preços"},
        {u"TP_CONSIGNADO", u"Habilitar Venda Consignado"},
        {u"TP_CADASTRO_CLIENTE", u"Sugerir cadastro do cliente "},
        {u"TP_CONFIGURACAO", u"Habilitar Configuração do PDV"},
    };
    auto *grade = new QGridLayout(tsOpcoes);
    int linha = 0;
    for (const auto &[campo, legenda] : opcoes) {
        const QString nomeCampo = QString::fromUtf16(campo);
        // Each box is named chk plus the field without its TP_ prefix, so TP_CLIENTE gives
        // chkCLIENTE.
        DBCheckBox *marca = NovoCheck(tsOpcoes, u"chk"_s + nomeCampo.mid(3), QString::fromUtf16(legenda), dtsDB,
                                      nomeCampo);
        // TP_CONFIGURACAO gets a bound box like the rest, but it is hidden.
        marca->setVisible(nomeCampo != u"TP_CONFIGURACAO");
        // Nine boxes per column: box n goes to row n % 9, column n / 9. TP_EXPORTAR, the tenth (n
        // = 9), lands at row 0 of column 1, and TP_CONFIGURACAO, the seventeenth (n = 16), at row
        // 7 of column 1.
        grade->addWidget(marca, linha % 9, linha / 9);
        ++linha;
    }
    auto *tabelas = NovoGrupo(tsOpcoes, u"grpTabelas"_s, u" Tabelas de Preços "_s);
    auto *colunaTabelas = new QVBoxLayout(tabelas);
    const QStringList letras = letrasTabelasPreco();
    for (int i = 0; i < letras.size(); ++i) {
        // Captioned with a space until FormShow sets the table names.
        chkTabelas[i] = NovoCheck(tabelas, u"chkTabela"_s + letras[i], u" "_s, dtsDB, u"TP_TABELA_"_s + letras[i]);
        colunaTabelas->addWidget(chkTabelas[i]);
    }
    // The price tables group fills column 2 across the nine option rows; row 9 takes the spare
    // height, keeping the boxes at the top.
    grade->addWidget(tabelas, 0, 2, 9, 1);
    grade->setRowStretch(9, 1);
}

void TcadPontosVenda::montarImpressao()
{
    tsImpressao = pcClientes->InsertPage(2, u"tsImpressao"_s, u"Impressão"_s);
    LinhasPagina linhas(tsImpressao);
    linhas.campo(u"Cabeçalho"_s, NovoEdit(tsImpressao, u"edtCabecalho"_s, dtsDB, u"TX_CABECALHO"_s));
    linhas.campo(u"Rodapé"_s, NovoEdit(tsImpressao, u"edtRodape"_s, dtsDB, u"TX_RODAPE"_s));
    QGroupBox *grupo = NovoGrupo(tsImpressao, u"grpConfiguracaoImpressao"_s, u" Configuração "_s);
    {
        LinhasPagina opcoes(grupo);
        opcoes.campo(u"Venda Balcão"_s, NovoCombo(grupo, u"cmbVendaBalcao"_s, dtsDB, u"TP_VENDA_BALCAO"_s,
                                                  {u"Não"_s, u"Sim"_s}, {u"N"_s, u"S"_s}));
        // Each combo stores the one-letter value at the same index as its caption, so "Perguntar
        // se deseja imprimir" is stored as "P".
        opcoes.campo(u"Impressão do Cupom"_s,
                     NovoCombo(grupo, u"cmbImpressaoCupom"_s, dtsDB, u"TP_IMPRESSAO_CUPOM"_s,
                               {u"Imprimir no fechamento da venda"_s, u"Não imprimir a venda"_s,
                                u"Perguntar se deseja imprimir"_s},
                               {u"F"_s, u"N"_s, u"P"_s}));
        opcoes.campo(u"Venda Cupom"_s, NovoCombo(grupo, u"cmbVendaCupom"_s, dtsDB, u"TP_VENDA_CUPOM"_s,
                                                 {u"Não"_s, u"Sim"_s}, {u"N"_s, u"S"_s}));
    }
    linhas.inteira(grupo);
}

void TcadPontosVenda::montarIntegracao()
{
    tsIntegracao = pcClientes->InsertPage(3, u"tsIntegracao"_s, u"Integração"_s);
    LinhasPagina linhas(tsIntegracao);
    const std::pair<const char16_t *, const char16_t *> campos[] = {
        {u"TX_EMAIL_CONTA", u"Conta de E-mail"},  {u"TX_EMAIL_USUARIO", u"Usuário"},
        {u"TX_EMAIL_SENHA", u"Senha"},            {u"TX_EMAIL_SMTP", u"Servidor SMTP"},
        {u"TX_EMAIL_SMTP_PORTA", u"Porta SMTP"}, {u"TX_EMAIL_POP", u"Servidor POP"},
        {u"TX_EMAIL_POP_PORTA", u"Porta POP"},   {u"TX_EMAIL_DESTINO", u"E-mail de Destino"},
    };
    for (const auto &[campo, legenda] : campos) {
        const QString nomeCampo = QString::fromUtf16(campo);
        // Editors are named edt plus the field without its TX_ prefix, so TX_EMAIL_SMTP gives
        // edtEMAIL_SMTP.
        DBEdit *edit = NovoEdit(tsIntegracao, u"edt"_s + nomeCampo.mid(3), dtsDB, nomeCampo);
        // Only the e-mail password is masked and kept in a member, edtEmailSenha.
        if (nomeCampo == u"TX_EMAIL_SENHA") {
            edit->setEchoMode(QLineEdit::Password);
            edtEmailSenha = edit;
        }
        linhas.campo(QString::fromUtf16(legenda), edit);
    }
}

void TcadPontosVenda::montarCaixas()
{
    tsCaixas = pcClientes->InsertPage(4, u"tsCaixas"_s, u"Caixas"_s);
    // Lists the name of each record of the same tblPontosVenda the form edits.
    grdCaixas = NovaGradeLeitura(tsCaixas, u"grdCaixas"_s, &dtmOvani()->tblPontosVenda, {{u"TX_NOME"_s, 60, u"Nome"_s}});
    btnImprimir = NovoBotao(tsCaixas, u"btnImprimir"_s, u"Imprimir"_s);
    // The printout of the list was never made: the button stays, doing
    // nothing.
    btnImprimir->setEnabled(false);
    auto *layout = new QVBoxLayout(tsCaixas);
    layout->addWidget(grdCaixas, 1);
    layout->addLayout(LinhaBotoes({btnImprimir}));
}

void TcadPontosVenda::FormShow()
{
    TmstCadastro::FormShow();
    // Filled again on each show so a price table renamed elsewhere appears under its new name.
    MontarTabelaPadrao();
    const QStringList nomes = NomesTabelasPreco();
    // nomes.value(i) gives an empty string past the end of the list, so with four names the boxes
    // for E and F show only spaces.
    for (int i = 0; i < int(chkTabelas.size()); ++i)
        chkTabelas[i]->setText(u" "_s + nomes.value(i) + u" "_s);
}

void TcadPontosVenda::MontarTabelaPadrao()
{
    // The combo's captions are the tables' names and its stored values their letters.
    const TabelasNomeadas tabelas = TabelasPrecoNomeadas();
    cmbTabelaPadrao->SetItems(tabelas.nomes, tabelas.letras);
}

// Does nothing when there is no record; otherwise a record not in insert or edit is put in edit
// first so the new value can be written.
void TcadPontosVenda::btnGerarSenhaClick()
{
    Dataset &pontosVenda = dtmOvani()->tblPontosVenda;
    if (!EmEdicao(pontosVenda)) {
        if (pontosVenda.IsEmpty())
            return;
        pontosVenda.Edit();
    }
    // The value comes from NumeroAleatorio(4) and is only written to the record, not posted.
    pontosVenda.FieldByName(u"TX_SENHA"_s).SetAsString(NumeroAleatorio(4));
}

void TcadPontosVenda::mnuInicializarBancoClick()
{
    Dataset &pontosVenda = dtmOvani()->tblPontosVenda;
    // Refused while the record is in insert or edit and skipped when there is none, so the window
    // opens only over a record that is neither.
    if (EmEdicao(pontosVenda)) {
        RefuseWhileEditing();
        return;
    }
    if (pontosVenda.IsEmpty())
        return;
    // The wait cursor object lives until the method returns, covering the opening of the window.
    WaitCursor ampulheta;
    (new TcadPontosVendaInicializar(this))->ShowModal();
}
