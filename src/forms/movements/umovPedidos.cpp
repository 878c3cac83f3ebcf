#include "forms/movements/umovPedidos.h"

#include "core/CaixaLeituraCodigo.h"
#include "core/Documento.h"
#include "core/EditoresItensGrade.h"
#include "core/ItensDocumento.h"
#include "core/PaginaSelecaoDocumento.h"
#include "core/udtmSistema.h"
#include "core/ufrmSenha.h"
#include "data/comercial/ProdutoPorCodigo.h"
#include "data/comercial/TabelasPreco.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/ProdutosItemGrade.h"
#include "data/documentos/RegrasDocumentoVenda.h"
#include "data/documentos/SituacaoClientePedido.h"
#include "data/documentos/SituacoesDocumento.h"
#include "data/financeiro/udtmQuistavell.h"
#include "forms/movements/FormulariosVenda.h"
#include "forms/movements/ufrmSelecionarSerie.h"
#include "forms/movements/umovPedidosComponentes.h"
#include "forms/movements/umovPedidosDetalhes.h"
#include "forms/registrations/ucadCFOP.h"
#include "forms/registrations/ucadClientes.h"
#include "forms/registrations/ucadComissoes.h"
#include "forms/registrations/ucadEstoques.h"
#include "forms/registrations/ucadFormasRecebimento.h"
#include "forms/registrations/ucadPlanoContas.h"
#include "forms/registrations/ucadPrazosRecebimento.h"
#include "forms/registrations/ucadProdutos.h"
#include "forms/registrations/ucadTabelas.h"
#include "forms/registrations/ucadTiposDocumentos.h"
#include "forms/registrations/ucadTransportadoras.h"
#include "forms/registrations/ucadVendedores.h"
#include "platform/base/DateTime.h"
#include "platform/base/Exception.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/FocusTracker.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/StatusBar.h"

#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {


Query &pedidoAtual()
{
    return dtmOvani()->tblPedidos;
}

} // namespace

TmovPedidos::TmovPedidos(QWidget *parent)
    : TmstDocumento(u"movPedidos"_s, dtmOvani()->Pedido, parent), qryOrcamentos(dtmSistema()->IBODatabase)
{
    setWindowTitle(u"Pedidos"_s);
    TdtmOvani &ovani = *dtmOvani();
    TdtmQuistavell &quistavell = *dtmQuistavell();
    m_abertos.Abrir({&ovani.tblConfiguracao, &quistavell.tblClientes, &ovani.tblVendedores, &ovani.tblTransportadoras,
                     &ovani.tblEstoques, &ovani.tblComissoes, &ovani.tblCFOP, &quistavell.tblFormasRecebimento,
                     &quistavell.tblPrazosRecebimento, &quistavell.tblTiposDocumentos, &quistavell.tblContasReceitas,
                     &ovani.tblProdutos});
    qryOrcamentos.SetName(u"qryOrcamentos"_s);
    AbrirOrcamentosOferecidos(qryOrcamentos, 0);
    AbrirPedidosIniciais(ovani.tblPedidos, 0);
    for (Dataset *detalhe : std::initializer_list<Dataset *>{&ovani.tblPedidosProdutos, &ovani.tblPedidosComponentes,
                                                            &ovani.tblPedidosRecebimentos, &ovani.tblPedidosVendas})
        if (!detalhe->Active())
            detalhe->Open();

    montarCabecalho();
    montarItens();
    montarCondicoes();
    montarRecebimentos();
    montarVendasHistorico();
    montarMenu();
    montarSelecao();
    SetEditingControls({GroupBox1, tsProdutos, tsCondicoes, tsRecebimentos});
    SetImpressao(u"O PEDIDO DE VENDA deve ser confirmado antes da impressão"_s, [] {
        Dataset &p = pedidoAtual();
        if (p.Active() && !p.IsEmpty())
            ImprimirPedidoVenda(p.FieldByName(u"ID_PEDIDO"_s).AsInteger(), dtmOvani()->tblPedidosProdutos);
    });
    SetTeclas({{QKeySequence(Qt::Key_F10), [this] {
                    if (cmbCliente->hasFocus())
                        procurarClientePorCodigo();
                }}});
    ovani.SelecionarSeriePedido = [this](int produto) { return SelecionarSerieProduto(this, produto); };
    // A restricted client's release asks for a password.
    ovani.AutorizarAcesso = [this](const QString &acesso) { return TfrmSenha::Autorizar(this, acesso); };
}

TmovPedidos::~TmovPedidos()
{
    if (TdtmOvani *ovani = dtmOvani()) {
        ovani->SelecionarSeriePedido = nullptr;
        ovani->AutorizarAcesso = nullptr;
    }
}

void TmovPedidos::montarCabecalho()
{
    edtCodigo = NovoEdit(GroupBox1, u"edtCodigo"_s, dtsDB, u"CD_PEDIDO"_s);
    edtData = new DBDateEdit(GroupBox1);
    edtData->setObjectName(u"edtData"_s);
    edtData->Bind(dtsDB, u"DT_PEDIDO"_s);
    cmbSituacao = NovoCombo(GroupBox1, u"cmbSituacao"_s, dtsDB, u"TP_SITUACAO"_s, SituacoesPedido().Legendas(),
                            SituacoesPedido().Letras());
    cmbOrcamento = NovoLookup(GroupBox1, u"cmbOrcamento"_s, dtsDB, u"CD_ORCAMENTO"_s,
                              ListaRestrita{&qryOrcamentos, u"ID_ORCAMENTO"_s, u"CD_ORCAMENTO"_s});
    // Only the waiting and approved quotes of the order's client.
    ControlEvents::Of(cmbOrcamento).OnEnter = [this] {
        if (documento().Editando())
            AbrirOrcamentosOferecidos(qryOrcamentos, pedidoAtual().FieldByName(u"ID_CLIENTE"_s).AsInteger());
    };
    ControlEvents::Of(cmbOrcamento).OnExit = [this] {
        const int orcamento = pedidoAtual().FieldByName(u"ID_ORCAMENTO"_s).AsInteger();
        if (documento().Editando() && orcamento != 0)
            Focar(dtmOvani()->ImportarOrcamentoPedido(orcamento));
    };
    cmbCliente = NovoLookup(GroupBox1, u"cmbCliente"_s, dtsDB, u"TX_CLIENTE"_s);
    ControlEvents::Of(cmbCliente).OnExit = [this] { clienteEscolhido(); };
    lblSituacaoCliente = new QLabel(GroupBox1);
    lblSituacaoCliente->setObjectName(u"lblSituacaoCliente"_s);
    lblSituacaoCliente->setStyleSheet(u"color: red; font-weight: bold"_s);
    cmbTabela = new DBComboBox(GroupBox1);
    cmbTabela->setObjectName(u"cmbTabela"_s);
    cmbTabela->Bind(dtsDB, u"TP_TABELA"_s);
    AplicarAoMudar(cmbTabela, u"TP_TABELA"_s, [] { return dtmOvani()->AplicarTabelaPedido(); });
    cmbVendedor = NovoLookup(GroupBox1, u"cmbVendedor"_s, dtsDB, u"TX_VENDEDOR"_s);
    edtPrazo = NovoEdit(GroupBox1, u"edtPrazo"_s, dtsDB, u"NR_PRAZO"_s);
    // The delivery date follows the term.
    ControlEvents::Of(edtPrazo).OnExit = [] { dtmOvani()->AplicarPrazoPedido(); };
    edtEntrega = new DBDateEdit(GroupBox1);
    edtEntrega->setObjectName(u"edtEntrega"_s);
    edtEntrega->Bind(dtsDB, u"DT_ENTREGA"_s);
    cmbEstoque = NovoLookup(GroupBox1, u"cmbEstoque"_s, dtsDB, u"TX_ESTOQUE"_s);

    auto *cliente = new QWidget(GroupBox1);
    auto *linhaCliente = new QHBoxLayout(cliente);
    linhaCliente->setContentsMargins(0, 0, 0, 0);
    linhaCliente->addWidget(cmbCliente, 1);
    linhaCliente->addWidget(BotaoCadastro<TcadClientes>(GroupBox1, u"btnClientes"_s, u"..."_s));
    linhaCliente->addWidget(lblSituacaoCliente);
    // Three fields a line, so that the items keep their room on the screen.
    auto *cabecalho = new QGridLayout(GroupBox1);
    LinhaRotulada(cabecalho, 0, {{u"Número"_s, edtCodigo}, {u"Data"_s, edtData}, {u"Situação"_s, cmbSituacao}});
    LinhaRotulada(cabecalho, 1,
                  {{u"Cliente"_s, cliente},
                   {u"Orçamento"_s, cmbOrcamento},
                   {u"Tabela"_s, ComBotao(GroupBox1, cmbTabela, BotaoCadastro<TcadTabelas>(GroupBox1, u"btnTabelas"_s, u"..."_s))}});
    LinhaRotulada(cabecalho, 2,
                  {{u"Vendedor"_s,
                    ComBotao(GroupBox1, cmbVendedor, BotaoCadastro<TcadVendedores>(GroupBox1, u"btnVendedores"_s, u"..."_s))},
                   {u"Prazo Entrega"_s, edtPrazo},
                   {u"Data Entrega"_s, edtEntrega}});
    LinhaRotulada(cabecalho, 3, {{u"Estoque"_s, ComBotao(GroupBox1, cmbEstoque, BotaoCadastro<TcadEstoques>(GroupBox1,
                                                                                                 u"btnEstoques"_s, u"..."_s))}});
    cabecalho->setColumnStretch(1, 2);
    cabecalho->setColumnStretch(3, 1);
    cabecalho->setColumnStretch(5, 1);
}

void TmovPedidos::montarItens()
{
    grdProdutos->SetCheckBoxEditor(u"TP_PERDA"_s, u"S"_s, u"N"_s);
    // The active products the shop sells; in representation mode the
    // manufacturer's.
    MontarGradeItensDocumento(
        *this,
        [this](Query &lista, OrdemProdutos ordem) {
            ProdutosOferecidos oferecidos;
            oferecidos.vendidos = true;
            if (representacao())
                oferecidos.fabricante = IdFabricante;
            AbrirProdutosItem(lista, ordem, oferecidos);
        },
        UnidadesProdutoItem, RecusaQuantidadeItem, [this] { stbStatus->SetPanelText(4, QString()); },
        [] { dtmOvani()->CalcularProdutoPedido(); });
    edtCodigoBarras = CriarCaixaCodigo(u"edtCodigoBarras"_s, [](const QString &codigo) {
        return ProdutoPorCodigo(codigo);
    });
    ContarLinhas([] { return dtmOvani()->tblConfiguracao.FieldByName(u"NR_LINHAS_PEDIDO"_s).AsInteger(); }, 3,
                 edtCodigoBarras);

    btnDetalhes = BotaoDetalhesItem<TmovPedidosDetalhes>();
    btnProdutos = BotaoCadastro<TcadProdutos>(tsProdutos, u"btnProdutos"_s, u"&Produtos"_s, true);
    btnComponentes = NovoBotao(tsProdutos, u"btnComponentes"_s, u"Componentes"_s);
    OnClick(btnComponentes, [this] {
        if (dtmOvani()->PrepararComponentesPedido().Feito())
            MostrarModal<TmovPedidosComponentes>(this);
    });
    btnApagarProduto = NovoBotao(tsProdutos, u"btnApagarProduto"_s, u"Apagar Produto"_s);
    OnClick(btnApagarProduto, [this] { Focar(dtmOvani()->ApagarItemPedido()); });
    BotoesItens({btnDetalhes, btnProdutos, btnComponentes, btnApagarProduto});

    // The quantity cell shows the product's stock in the order's stock
    // place today while it is being typed.
    grdProdutos->OnColEnter = [this] {
        Dataset &item = dtmOvani()->tblPedidosProdutos;
        if (grdProdutos->SelectedField() != u"NR_QUANTIDADE" || item.FieldByName(u"ID_PRODUTO"_s).IsNull()) {
            stbStatus->SetPanelText(4, QString());
            return;
        }
        const double estoque = dtmOvani()->EstoqueData(item.FieldByName(u"ID_PRODUTO"_s).AsInteger(),
                                                       pedidoAtual().FieldByName(u"ID_ESTOQUE"_s).AsInteger(), Date(),
                                                       QString());
        stbStatus->SetPanelText(4, u"Estoque: "_s + FloatToStr(estoque));
    };
}

void TmovPedidos::montarCondicoes()
{
    tsCondicoes = pcClientes->InsertPage(2, u"tsCondicoes"_s, u"&Condições"_s);
    auto *condicoes = new QFormLayout(tsCondicoes);
    cmbTransportadora = NovoLookup(tsCondicoes, u"cmbTransportadora"_s, dtsDB, u"TX_TRANSPORTADORA"_s);
    edtPedidoCliente = NovoEdit(tsCondicoes, u"edtPedidoCliente"_s, dtsDB, u"CD_PEDIDO_CLIENTE"_s);
    edtValorFrete = NovoEdit(tsCondicoes, u"edtValorFrete"_s, dtsDB, u"VL_FRETE"_s);
    RecalcularAoSair(edtValorFrete);
    cmbFrete = NovoCombo(tsCondicoes, u"cmbFrete"_s, dtsDB, u"TP_FRETE"_s,
                         {u"Emitente"_s, u"Destinatário"_s, u"Terceiros"_s}, {u"1"_s, u"2"_s, u"3"_s});
    RecalcularAoSair(cmbFrete);
    cmbTransporte = NovoCombo(tsCondicoes, u"cmbTransporte"_s, dtsDB, u"TP_TRANSPORTE"_s,
                              {u"Rodoviário"_s, u"Aéreo"_s, u"Ferroviário"_s, u"Marítimo"_s},
                              {u"R"_s, u"A"_s, u"F"_s, u"M"_s});
    edtContato = NovoEdit(tsCondicoes, u"edtContato"_s, dtsDB, u"TX_CONTATO"_s);
    mmoObservacoes = NovoMemo(tsCondicoes, u"mmoObservacoes"_s, dtsDB, u"TL_OBSERVACOES"_s);
    cmbContaReceita = NovoLookup(tsCondicoes, u"cmbContaReceita"_s, dtsDB, u"TX_CONTA_RECEITA"_s);
    cmbTipoDocumento = NovoLookup(tsCondicoes, u"cmbTipoDocumento"_s, dtsDB, u"TX_TIPODOCUMENTO"_s);
    cmbComissao = NovoLookup(tsCondicoes, u"cmbComissao"_s, dtsDB, u"TX_COMISSAO"_s);
    cmbCFOP = NovoLookup(tsCondicoes, u"cmbCFOP"_s, dtsDB, u"TX_CFOP"_s);
    condicoes->addRow(u"Transportadora"_s,
                      ComBotao(tsCondicoes, cmbTransportadora,
                               BotaoCadastro<TcadTransportadoras>(tsCondicoes, u"btnTransportadoras"_s, u"..."_s)));
    condicoes->addRow(u"Pedido do Cliente"_s, edtPedidoCliente);
    condicoes->addRow(u"Valor do Frete"_s, edtValorFrete);
    condicoes->addRow(u"Frete por Conta"_s, cmbFrete);
    condicoes->addRow(u"Transporte"_s, cmbTransporte);
    condicoes->addRow(u"Contato"_s, edtContato);
    condicoes->addRow(u"Observações"_s, mmoObservacoes);
    condicoes->addRow(u"Conta de Receita"_s,
                      ComBotao(tsCondicoes, cmbContaReceita,
                               BotaoCadastro<TcadPlanoContas>(tsCondicoes, u"btnPlanoContas"_s, u"..."_s)));
    condicoes->addRow(u"Tipo de Documento"_s,
                      ComBotao(tsCondicoes, cmbTipoDocumento,
                               BotaoCadastro<TcadTiposDocumentos>(tsCondicoes, u"btnTiposDocumentos"_s, u"..."_s)));
    condicoes->addRow(u"Comissão"_s,
                      ComBotao(tsCondicoes, cmbComissao, BotaoCadastro<TcadComissoes>(tsCondicoes, u"btnComissoes"_s, u"..."_s)));
    condicoes->addRow(u"CFOP"_s, ComBotao(tsCondicoes, cmbCFOP, BotaoCadastro<TcadCFOP>(tsCondicoes, u"btnCFOP"_s, u"..."_s)));
}

void TmovPedidos::montarRecebimentos()
{
    tsRecebimentos = pcClientes->InsertPage(3, u"tsRecebimentos"_s, u"&Recebimentos"_s);
    auto *pagina = new QVBoxLayout(tsRecebimentos);
    auto *campos = new QFormLayout;
    cmbFormaRecebimento = NovoLookup(tsRecebimentos, u"cmbFormaRecebimento"_s, dtsDB, u"TX_FORMARECEBIMENTO"_s);
    cmbPrazoRecebimento = NovoLookup(tsRecebimentos, u"cmbPrazoRecebimento"_s, dtsDB, u"TX_PRAZORECEBIMENTO"_s);
    campos->addRow(u"Forma de Recebimento"_s, cmbFormaRecebimento);
    campos->addRow(u"Prazo de Recebimento"_s, cmbPrazoRecebimento);
    pagina->addLayout(campos);
    pagina->addLayout(LinhaBotoes(
        {BotaoCadastro<TcadFormasRecebimento>(tsRecebimentos, u"btnFormasRecebimento"_s, u"Formas"_s),
         BotaoCadastro<TcadPrazosRecebimento>(tsRecebimentos, u"btnPrazosRecebimento"_s, u"Prazos"_s)}));
    btnLancarRecebimentos = NovoBotao(tsRecebimentos, u"btnLancarRecebimentos"_s, u"Lançar Recebimentos"_s);
    OnClick(btnLancarRecebimentos, [this] { Focar(dtmOvani()->LancarRecebimentosPedido()); });
    pagina->addWidget(btnLancarRecebimentos);
    grdRecebimentos = NovaGrade(tsRecebimentos, u"grdRecebimentos"_s, &dtmOvani()->tblPedidosRecebimentos);
    grdRecebimentos->AddColumn(u"CD_DEBITO"_s, 14, u"Documento"_s, true);
    grdRecebimentos->AddColumn(u"DT_VENCIMENTO"_s, 10, u"Vencimento"_s, true);
    grdRecebimentos->AddColumn(u"VL_DOCUMENTO"_s, 12, u"Valor Documento"_s, true);
    grdRecebimentos->AddColumn(u"NR_PARCELA"_s, 5, u"Num.Parc."_s, true);
    grdRecebimentos->AddColumn(u"NR_PARCELAS"_s, 5, u"Qtd.Parc."_s, true);
    grdRecebimentos->SetReadOnly(true);
    pagina->addWidget(grdRecebimentos, 1);
}

void TmovPedidos::montarVendasHistorico()
{
    tsVendas = pcClientes->InsertPage(4, u"tsVendas"_s, u"Notas de Venda"_s);
    auto *vendas = new QVBoxLayout(tsVendas);
    grdVendas = NovaGrade(tsVendas, u"grdVendas"_s, &dtmOvani()->tblPedidosVendas);
    grdVendas->AddColumn(u"CD_VENDA"_s, 10, u"Número"_s, true);
    grdVendas->AddColumn(u"DT_VENDA"_s, 10, u"Data"_s, true);
    grdVendas->AddColumn(u"TX_SITUACAO"_s, 20, u"Situação"_s, true);
    grdVendas->SetReadOnly(true);
    vendas->addWidget(grdVendas);

    tsHistorico = pcClientes->InsertPage(5, u"tsHistorico"_s, u"Histórico"_s);
    auto *historico = new QVBoxLayout(tsHistorico);
    mmoHistorico = NovoMemo(tsHistorico, u"mmoHistorico"_s, dtsDB, u"TL_ALTERACOES"_s);
    mmoHistorico->setReadOnly(true);
    QFont fixa(u"Monospace"_s);
    fixa.setStyleHint(QFont::TypeWriter);
    mmoHistorico->setFont(fixa);
    historico->addWidget(mmoHistorico);
}

void TmovPedidos::montarMenu()
{
    QMenu *operacoes = Menu(u"Operações"_s);
    mnuCancelarPedido = ItemMenu(operacoes, u"mnuCancelarPedido"_s, u"Cancelar Pedido de Venda"_s,
                                 [this] { Focar(dtmOvani()->CancelarPedido()); });
    mnuExcluirNaoEntregues = ItemMenu(operacoes, u"mnuExcluirNaoEntregues"_s, u"Excluir Produtos não Entregues"_s,
                                      [this] { Focar(dtmOvani()->ExcluirProdutosNaoEntregues()); });
    QMenu *impressao = Menu(u"Impressão"_s);
    mnuImprimirPedido = ItemMenu(impressao, u"mnuImprimirPedido"_s, u"Pedido de Venda Atual"_s,
                                 [this] { btnImprimirClick(); });
    mnuImprimirSelecionados = ItemMenu(impressao, u"mnuImprimirSelecionados"_s, u"Pedidos de Venda Selecionados"_s,
                                       [this] { imprimirSelecionados(); });
}

void TmovPedidos::montarSelecao()
{
    tsSelecionar = pcClientes->InsertPage(6, u"tsSelecionar"_s, u"Selecionar"_s);
    selecao = std::make_unique<PaginaSelecaoDocumento>(tsSelecionar, dtmQuistavell()->tblClientes,
                                                       SituacoesPedido().Filtro(), QString(), [this] {
                                                           FiltroPedidos filtro;
                                                           selecao->Ler(filtro);
                                                           filtro.fabricante = IdFabricante;
                                                           m_filtro = filtro;
                                                           m_legendaSelecao =
                                                               LegendaSelecaoPedidos(selecao->LegendaSituacao());
                                                           Selecionar(SelecaoPedidos(filtro));
                                                       });
}

void TmovPedidos::imprimirSelecionados()
{
    RefuseWhileEditing();
    ImprimirRelacaoPedidos(m_filtro, m_legendaSelecao);
}

void TmovPedidos::clienteEscolhido()
{
    Dataset &p = pedidoAtual();
    if (!documento().Editando() || p.FieldByName(u"ID_CLIENTE"_s).IsNull())
        return;
    const QString situacao = dtmOvani()->AplicarClientePedido();
    lblSituacaoCliente->setText(situacao);
    const ResultadoDocumento liberacao = dtmOvani()->LiberarClientePedido(situacao);
    if (liberacao.Feito())
        return;
    Focar(liberacao);
    Abort();
}

void TmovPedidos::procurarClientePorCodigo()
{
    if (!documento().Editando())
        return;
    const std::optional<QString> digitado =
        Dialogs().InputQuery(u"Procurar Cliente"_s, u"Digite o codigo do cliente"_s, QString());
    if (!digitado || digitado->trimmed().isEmpty())
        return;
    const std::optional<int> cliente = ClienteAtivoPorCodigo(dtmSistema()->IBODatabase, *digitado);
    if (!cliente) {
        Dialogs().Warning(u"Código Inexistente"_s);
        return;
    }
    pedidoAtual().FieldByName(u"ID_CLIENTE"_s).SetAsInteger(*cliente);
    clienteEscolhido();
}

// The items grid's columns by the kind of business: the representatives'
// item complement, the lumber yard's dimensions.
void TmovPedidos::colunasItens(const QString &aplicacao)
{
    ColunasItensDocumento(*this, aplicacao,
                          {{{u"CD_PRODUTO", 12}, {u"TX_PRODUTO", 55}, {u"TX_UNIDADE", 3}, {u"NR_QUANTIDADE", 6},
                            {u"VL_UNITARIO", 10}, {u"PR_DESCONTO", 5}, {u"VL_TOTAL", 12}, {u"PR_IPI", 5}},
                           {{u"CD_PRODUTO", 12}, {u"TX_PRODUTO", 40}, {u"TX_COMPLEMENTO", 15}, {u"TX_UNIDADE", 3},
                            {u"NR_QUANTIDADE", 6}, {u"VL_UNITARIO", 12}, {u"PR_DESCONTO", 5}, {u"VL_TOTAL", 12}},
                           {{u"CD_PRODUTO", 12}, {u"TX_PRODUTO", 40}, {u"TX_UNIDADE", 3}, {u"NR_COMPRIMENTO", 5},
                            {u"NR_LARGURA", 5}, {u"NR_ALTURA", 5}, {u"NR_QUANTIDADE", 6}, {u"VL_UNITARIO", 12},
                            {u"PR_DESCONTO", 5}, {u"VL_TOTAL", 12}},
                           {{u"CD_PRODUTO", 12}, {u"TX_PRODUTO", 48}, {u"TX_UNIDADE", 3}, {u"NR_QUANTIDADE", 6},
                            {u"VL_UNITARIO", 15}, {u"PR_DESCONTO", 5}, {u"VL_TOTAL", 12}, {u"PR_IPI", 5}}});
}

bool TmovPedidos::representacao() const
{
    return dtmOvani()->tblConfiguracao.FieldByName(u"TP_APLICACAO"_s).AsString().trimmed() == u"R";
}

ResultadoDocumento TmovPedidos::Confirmar()
{
    return dtmOvani()->ConfirmarPedido();
}

void TmovPedidos::dtsDBDataChange()
{
    TmstDocumento::dtsDBDataChange();
    if (!lblSituacaoCliente || !cmbSituacao)
        return; // still being built
    Dataset &p = pedidoAtual();
    const bool ativo = p.Active();
    // Another order: its client's situation is not known yet.
    const QVariant pedido = ativo ? p.FieldByName(u"ID_PEDIDO"_s).Value() : QVariant();
    if (pedido != m_pedidoMostrado)
        lblSituacaoCliente->clear();
    m_pedidoMostrado = pedido;
    const QString situacao = ativo ? p.FieldByName(u"TP_SITUACAO"_s).AsString() : QString();
    const QString cor = situacao == u"T" ? u"yellow"_s : situacao == u"P" ? u"aqua"_s : situacao == u"X" ? u"red"_s : QString();
    cmbSituacao->setStyleSheet(cor.isEmpty() ? QString() : u"background-color: %1"_s.arg(cor));
}

void TmovPedidos::FormShow()
{
    TmstDocumento::FormShow();
    TdtmOvani &ovani = *dtmOvani();
    const QString aplicacao = ovani.tblConfiguracao.FieldByName(u"TP_APLICACAO"_s).AsString().trimmed();
    colunasItens(aplicacao);
    if (aplicacao == u"R" && IdFabricante > 0) {
        AbrirPedidosIniciais(ovani.tblPedidos, IdFabricante);
        ovani.tblFabricantes.Open();
        if (ovani.tblFabricantes.Locate(u"ID_FABRICANTE"_s, IdFabricante))
            setWindowTitle(u"Pedidos - Fabricante: "_s + ovani.tblFabricantes.FieldByName(u"TX_NOME"_s).AsString());
    }
    PrepararCaixaNumero(edtCodigo, u"OVN_PEDIDOS"_s);
    const TabelasNomeadas tabelas = TabelasPrecoNomeadas();
    cmbTabela->SetItems(tabelas.nomes, tabelas.letras);
}

void TmovPedidos::btnNovoClick()
{
    // In representation mode the module's rule gives the new order the
    // manufacturer shown (the current one of the manufacturers).
    TmstDocumento::btnNovoClick();
    (dtmSistema()->NumeracaoAutomatica(u"OVN_PEDIDOS"_s) ? static_cast<QWidget *>(edtData) : edtCodigo)->setFocus();
}

void TmovPedidos::btnModificarClick()
{
    if (pedidoAtual().FieldByName(u"TP_SITUACAO"_s).AsString() == u"X") {
        Dialogs().Warning(u"Este PEDIDO DE VENDAS foi CANCELADO e não pode ser MODIFICADO."_s);
        Abort();
    }
    TmstDocumento::btnModificarClick();
    (dtmSistema()->NumeracaoAutomatica(u"OVN_PEDIDOS"_s) ? static_cast<QWidget *>(edtData) : edtCodigo)->setFocus();
}

void TmovPedidos::btnCancelarClick()
{
    TmstDocumento::btnCancelarClick();
    lblSituacaoCliente->clear();
}
