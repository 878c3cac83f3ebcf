#include "forms/movements/umovDevolucoes.h"

#include "core/CaixaLeituraCodigo.h"
#include "core/Documento.h"
#include "core/JanelasCadastro.h"
#include "core/PaginaSelecaoDocumento.h"
#include "core/udtmSistema.h"
#include "data/documentos/udtmDevolucoes.h"
#include "data/comercial/ProdutoPorCodigo.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/comercial/TabelasPreco.h"
#include "forms/registrations/ucadClientes.h"
#include "forms/registrations/ucadEstoques.h"
#include "forms/registrations/ucadPlanoContas.h"
#include "forms/registrations/ucadProdutos.h"
#include "forms/registrations/ucadTabelas.h"
#include "forms/registrations/ucadTiposDocumentos.h"
#include "platform/base/Exception.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDatasetPipeline.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportListLayout.h"
#include "platform/report/ReportSection.h"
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
#include "platform/ui/PageControl.h"
#include "platform/ui/StatusBar.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString PipelineDevolucao = u"Devolucao"_s;
const QString PipelineItensDevolucao = u"DevolucaoProdutos"_s;

// A button beside a header box that opens a registration window modally.
template <class Cadastro>
QPushButton *botaoCadastroDevolucao(QWidget *janela, QWidget *pai, const QString &nome)
{
    QPushButton *botao = NovoBotao(pai, nome, u"..."_s);
    botao->setMaximumWidth(28);
    QObject::connect(botao, &QPushButton::clicked, janela, [janela] {
        RunEvent([janela] { (new Cadastro(janela))->ShowModal(); });
    });
    return botao;
}

// The returns document the window being made created (it takes it over).
TdtmDevolucoes *devolucoesCriadas = nullptr;

Documento &documentoDevolucoes()
{
    if (!dtmDevolucoes())
        devolucoesCriadas = new TdtmDevolucoes(*dtmOvani());
    return dtmDevolucoes()->Devolucao;
}

} // namespace

TmovDevolucoes::TmovDevolucoes(QWidget *parent)
    : TmstDocumento(u"movDevolucoes"_s, documentoDevolucoes(), parent), m_devolucoes(std::exchange(devolucoesCriadas, nullptr)),
      m_impressao(dtmSistema()->IBODatabase)
{
    setWindowTitle(u"Devoluções"_s);
    TdtmOvani &o = *dtmOvani();
    TdtmQuistavell &q = *dtmQuistavell();
    m_abertos.Abrir({&o.tblConfiguracao, &q.tblClientes, &q.tblContasReceitas, &q.tblTiposDocumentos,
                     &o.tblVendedores, &o.tblEstoques, &o.tblProdutos});
    dtmDevolucoes()->AbrirVendasCliente(0);
    AbrirDevolucoesVazias(o.tblDevolucoes);
    o.tblDevolucoesProdutos.Open();

    montarCabecalho();
    montarItens();
    montarObservacoes();
    montarMenu();
    montarSelecao();
    // The record page of the base holds nothing of a return.
    pcClientes->SetActivePageIndex(pcClientes->indexOf(tsProdutos));
    SetEditingControls({GroupBox1, tsProdutos, tsObservacoes});
    SetImpressao(u"Formulário de Devoluções de Produtos"_s, u"A DEVOLUÇÃO deve ser confirmada antes da impressão"_s,
                 [this](Report &relatorio) { montarImpressao(relatorio); });
    SetSearchColumns({{u"CD_DEVOLUCAO"_s, 10, u"Número"_s}, {u"DT_DEVOLUCAO"_s, 10, u"Data"_s}}, u"CD_DEVOLUCAO"_s);
    ShowRecords(o.tblDevolucoes);
}

TmovDevolucoes::~TmovDevolucoes()
{
    if (TdtmOvani *o = dtmOvani())
        o->OferecerProdutosVendidos(false);
}

void TmovDevolucoes::montarCabecalho()
{
    TdtmOvani &o = *dtmOvani();
    auto *grade = new QGridLayout(GroupBox1);
    edtCodigo = NovoEdit(GroupBox1, u"edtCodigo"_s, dtsDB, u"CD_DEVOLUCAO"_s);
    edtData = new DBDateEdit(GroupBox1);
    edtData->setObjectName(u"edtData"_s);
    edtData->Bind(dtsDB, u"DT_DEVOLUCAO"_s);
    cmbSituacao = NovoCombo(GroupBox1, u"cmbSituacao"_s, dtsDB, u"TP_SITUACAO"_s,
                            {u"Aguardando"_s, u"Cancelada"_s, u"Emitida"_s}, {u"A"_s, u"X"_s, u"E"_s});
    cmbCliente = NovoLookup(GroupBox1, u"cmbCliente"_s, dtsDB, u"TX_CLIENTE"_s);
    // Only the client's sales are offered.
    cmbVenda = NovoLookup(GroupBox1, u"cmbVenda"_s, dtsDB, u"CD_VENDA"_s,
                          ListaRestrita{&dtmDevolucoes()->qryVendas, u"ID_VENDA"_s, u"CD_VENDA"_s});
    cmbEstoque = NovoLookup(GroupBox1, u"cmbEstoque"_s, dtsDB, u"TX_ESTOQUE"_s);
    cmbTipoDevolucao = NovoLookup(GroupBox1, u"cmbTipoDevolucao"_s, dtsDB, u"TX_CONTA_RECEITA"_s);
    cmbTipoDocumento = NovoLookup(GroupBox1, u"cmbTipoDocumento"_s, dtsDB, u"TX_TIPODOCUMENTO"_s);
    cmbTabela = NovoCombo(GroupBox1, u"cmbTabela"_s, dtsDB, u"TP_TABELA"_s, {}, {});
    cmbVendedor = NovoLookup(GroupBox1, u"cmbVendedor"_s, dtsDB, u"TX_VENDEDOR"_s);
    btnCliente = botaoCadastroDevolucao<TcadClientes>(this, GroupBox1, u"btnCliente"_s);
    btnTabela = botaoCadastroDevolucao<TcadTabelas>(this, GroupBox1, u"btnTabela"_s);
    btnEstoque = botaoCadastroDevolucao<TcadEstoques>(this, GroupBox1, u"btnEstoque"_s);
    btnTipoDevolucao = botaoCadastroDevolucao<TcadPlanoContas>(this, GroupBox1, u"btnTipoDevolucao"_s);
    btnTipoDocumento = botaoCadastroDevolucao<TcadTiposDocumentos>(this, GroupBox1, u"btnTipoDocumento"_s);

    LinhaRotulada(grade, 0, {{u"Número"_s, edtCodigo}, {u"Data"_s, edtData}, {u"Situação"_s, cmbSituacao}});
    LinhaRotulada(grade, 2, {{u"Cliente"_s, cmbCliente}, {QString(), btnCliente}, {u"Nota de Venda"_s, cmbVenda}});
    LinhaRotulada(grade, 4, {{u"Estoque"_s, cmbEstoque}, {QString(), btnEstoque},
                             {u"Tipo de Devolução"_s, cmbTipoDevolucao}, {QString(), btnTipoDevolucao}});
    LinhaRotulada(grade, 6, {{u"Tipo de Documento"_s, cmbTipoDocumento}, {QString(), btnTipoDocumento},
                             {u"Tabela de Preços"_s, cmbTabela}, {QString(), btnTabela}});
    LinhaRotulada(grade, 8, {{u"Vendedor"_s, cmbVendedor}});

    ControlEvents::Of(cmbCliente).OnExit = [] { RunEvent([] { dtmDevolucoes()->AplicarTabelaCliente(); }); };
    // Only the client's sales are offered; a sale chosen for a return
    // without items is copied whole.
    ControlEvents::Of(cmbVenda).OnEnter = [] {
        RunEvent([] {
            dtmDevolucoes()->AbrirVendasCliente(
                dtmOvani()->tblDevolucoes.FieldByName(u"ID_CLIENTE"_s).AsInteger());
        });
    };
    ControlEvents::Of(cmbVenda).OnExit = [] { RunEvent([] { dtmDevolucoes()->CopiarVenda(); }); };

    m_cabecalho = new DataSource(this);
    m_cabecalho->SetDataSet(&o.tblDevolucoes);
    m_cabecalho->OnDataChange = [this] { pintarSituacao(); };
}

void TmovDevolucoes::pintarSituacao()
{
    const bool cancelada = dtmOvani()->tblDevolucoes.Active()
                           && dtmOvani()->tblDevolucoes.FieldByName(u"TP_SITUACAO"_s).AsString() == u"X";
    cmbSituacao->setStyleSheet(cancelada ? u"background-color: red"_s : QString());
}

void TmovDevolucoes::montarItens()
{
    TdtmOvani &o = *dtmOvani();
    ColunaLookup(grdProdutos, u"CD_PRODUTO_LISTA"_s, 10, u"Código"_s);
    grdProdutos->AddColumn(u"TX_PRODUTO"_s, 40, u"Descrição"_s, true);
    grdProdutos->AddColumn(u"TX_UNIDADE"_s, 4, u"Un."_s);
    grdProdutos->AddColumn(u"CD_LOTE"_s, 10, u"Lote"_s);
    grdProdutos->AddColumn(u"NR_QUANTIDADE"_s, 8, u"Quantidade"_s);
    grdProdutos->AddColumn(u"VL_UNITARIO"_s, 12, u"Valor Unitário"_s);
    grdProdutos->AddColumn(u"PR_DESCONTO"_s, 8, u"Desc. %"_s);
    grdProdutos->AddColumn(u"VL_TOTAL"_s, 13, u"Valor Total"_s, true);

    edtCodigoBarras = CriarCaixaCodigo(u"edtCodigoBarras"_s, [](const QString &codigo) {
        return ProdutoPorCodigo(codigo);
    });
    btnApagarProduto = NovoBotao(pnlCodigo, u"btnApagarProduto"_s, u"Apagar Produto"_s);
    pnlCodigo->layout()->addWidget(btnApagarProduto);
    connect(btnApagarProduto, &QPushButton::clicked, this, [this] { RunEvent([this] { btnApagarProdutoClick(); }); });

    edtSubtotal = AdicionarTotal(u"edtSubtotal"_s, u"VL_SUBTOTAL"_s, u"Subtotal"_s);
    edtDescontoPercentual = AdicionarTotal(u"edtDescontoPercentual"_s, u"PR_DESCONTO"_s, u"Desconto %"_s);
    edtDesconto = AdicionarTotal(u"edtDesconto"_s, u"VL_DESCONTO"_s, u"Desconto"_s);
    edtTotal = AdicionarTotal(u"edtTotal"_s, u"VL_TOTAL"_s, u"Total"_s);
    edtSaldo = AdicionarTotal(u"edtSaldo"_s, u"VL_SALDO"_s, u"Valor Saldo"_s);
    edtComissao = AdicionarTotal(u"edtComissao"_s, u"VL_COMISSAO"_s, u"Comissão"_s);
    for (const auto &[caixa, campo] : {std::pair{edtDescontoPercentual, u"PR_DESCONTO"_s},
                                       std::pair{edtDesconto, u"VL_DESCONTO"_s}})
        ControlEvents::Of(caixa).OnExit = [this, campo] {
            if (documento().Editando())
                RunEvent([campo] { dtmDevolucoes()->CalcularTotal(campo); });
        };

    grdProdutos->OnColExit = [] {
        if (EmEdicao(dtmOvani()->tblDevolucoesProdutos))
            dtmDevolucoes()->CalcularProduto();
    };
    ControlEvents::Of(grdProdutos).OnExit = [this] {
        if (documento().Editando())
            RunEvent([this] { Focar(dtmDevolucoes()->ArrumarItens()); });
    };
    auto *itens = new DataSource(this);
    itens->SetDataSet(&o.tblDevolucoesProdutos);
    itens->OnDataChange = [this] { atualizarLinhas(); };
}

void TmovDevolucoes::btnApagarProdutoClick()
{
    Dataset &itens = dtmOvani()->tblDevolucoesProdutos;
    if (!documento().Editando() || !itens.Active() || itens.IsEmpty())
        return;
    if (!Dialogs().Question(u"Deseja apagar este registro?"_s))
        return;
    itens.Delete();
}

void TmovDevolucoes::atualizarLinhas()
{
    Dataset &itens = dtmOvani()->tblDevolucoesProdutos;
    stbStatus->SetPanelText(3, u"Linhas: "_s + QString::number(itens.Active() ? itens.RecordCount() : 0));
}

void TmovDevolucoes::montarObservacoes()
{
    tsObservacoes = pcClientes->InsertPage(2, u"tsObservacoes"_s, u"Observações"_s);
    auto *pagina = new QVBoxLayout(tsObservacoes);
    memObservacoes = NovoMemo(tsObservacoes, u"memObservacoes"_s, dtsDB, u"TL_OBSERVACOES"_s);
    pagina->addWidget(memObservacoes);
}

void TmovDevolucoes::montarMenu()
{
    mnuPrincipal = new QMenuBar(this);
    mnuPrincipal->setObjectName(u"mnuPrincipal"_s);
    layout()->setMenuBar(mnuPrincipal);
    QMenu *operacoes = mnuPrincipal->addMenu(u"Operações"_s);
    mnuCancelarDevolucao = operacoes->addAction(u"Cancelar Devolução"_s);
    mnuCancelarDevolucao->setObjectName(u"mnuCancelarDevolucao"_s);
    connect(mnuCancelarDevolucao, &QAction::triggered, this,
            [this] { RunEvent([this] { Focar(dtmDevolucoes()->CancelarDevolucao()); }); });
    QMenu *impressao = mnuPrincipal->addMenu(u"Impressão"_s);
    mnuNotaDevolucao = impressao->addAction(u"Nota de Devolução"_s);
    mnuNotaDevolucao->setObjectName(u"mnuNotaDevolucao"_s);
    connect(mnuNotaDevolucao, &QAction::triggered, this, [this] { RunEvent([this] { btnImprimirClick(); }); });
}

void TmovDevolucoes::montarSelecao()
{
    tsSelecionar = pcClientes->InsertPage(3, u"tsSelecionar"_s, u"&Selecionar"_s);
    m_selecao = std::make_unique<PaginaSelecaoDocumento>(
        tsSelecionar, dtmQuistavell()->tblClientes,
        QList<QPair<QString, QString>>{{u"Aguardando"_s, u"A"_s}, {u"Cancelada"_s, u"X"_s}, {u"Emitida"_s, u"E"_s}},
        [this] { btnSelecionarClick(); });
}

void TmovDevolucoes::btnSelecionarClick()
{
    RefuseWhileEditing();
    FiltroDevolucoes filtro;
    filtro.codigo = m_selecao->Codigo();
    filtro.cliente = m_selecao->Cliente();
    filtro.inicio = m_selecao->Inicio();
    filtro.fim = m_selecao->Fim();
    filtro.situacao = m_selecao->Situacao();
    const bool achou = SelecaoDevolucoes(filtro).Aplicar(dtmOvani()->tblDevolucoes);
    m_selecao->Limpar();
    if (achou)
        pcClientes->SetActivePageIndex(0);
}

// "DEVOLUÇÃO DE PRODUTOS": the client, number, issue date, address and
// observations above the items, the total under them.
void TmovDevolucoes::montarImpressao(Report &relatorio)
{
    AbrirCabecalhoDevolucao(m_impressao, dtmOvani()->tblDevolucoes.FieldByName(u"ID_DEVOLUCAO"_s).AsInteger());
    m_pplCabecalho = std::make_unique<ReportDatasetPipeline>(&m_impressao);
    m_pplItens = std::make_unique<ReportDatasetPipeline>(&dtmOvani()->tblDevolucoesProdutos);
    relatorio.setPipeline(PipelineDevolucao, m_pplCabecalho.get());
    relatorio.setPipeline(PipelineItensDevolucao, m_pplItens.get());

    ReportListDefinition definicao;
    definicao.title = u"DEVOLUÇÃO DE PRODUTOS"_s;
    definicao.headerLines = 5;
    definicao.totalCaption = u"Total"_s;
    definicao.columns = {
        {u"Descrição"_s, u"TX_PRODUTO"_s, QString(), 0, 80},
        {u"Código"_s, u"CD_PRODUTO"_s, QString(), 82, 22},
        {u"Un."_s, u"TX_UNIDADE"_s, QString(), 106, 10},
        {u"Quantidade"_s, u"NR_QUANTIDADE"_s, u"#,##0.00"_s, 118, 22, ReportHAlign::Right},
        {u"Vlr. Unitário"_s, u"VL_UNITARIO"_s, u"#,##0.00"_s, 142, 24, ReportHAlign::Right},
        {u"Total"_s, u"VL_TOTAL"_s, u"#,##0.00"_s, 168, 26, ReportHAlign::Right, true},
    };
    relatorio.layout.body->pipeline = PipelineItensDevolucao;
    const ReportListBands bandas = buildReportListLayout(relatorio.layout, definicao);
    ReportBand &cabecalho = *bandas.pageHeader;
    const auto linha = [&](int numero, const QString &legenda, const QString &campo, const QString &mascara = {}) {
        const double topo = bandas.infoTop + numero * definicao.rowHeight;
        auto &rotulo = cabecalho.add<ReportItemLabel>(u"lbl"_s + campo, {0, topo, 30, definicao.rowHeight});
        rotulo.caption = legenda;
        auto &texto = cabecalho.add<ReportItemDataText>(u"dbt"_s + campo,
                                                        {32, topo, bandas.infoWidth - 32, definicao.rowHeight});
        texto.bind(PipelineDevolucao, campo);
        texto.mask = mascara;
    };
    linha(0, u"CLIENTE:"_s, u"TX_CLIENTE"_s);
    linha(1, u"DEVOLUCÃO:"_s, u"CD_DEVOLUCAO"_s);
    linha(2, u"EMISSÃO:"_s, u"DT_DEVOLUCAO"_s, u"dd/mm/yyyy"_s);
    linha(3, u"ENDEREÇO:"_s, u"TX_ENDERECO_COMPLETO"_s);
    linha(4, u"OBSERVAÇÕES:"_s, u"TL_OBSERVACOES"_s);
}

void TmovDevolucoes::FormShow()
{
    TmstDocumento::FormShow();
    // The list stays for the selections; the window opens on the last return.
    AbrirUltimaDevolucao(dtmOvani()->tblDevolucoes);
    PrepararCaixaNumero(edtCodigo, u"OVN_DEVOLUCOES"_s);
    const TabelasNomeadas tabelas = TabelasPrecoNomeadas();
    cmbTabela->SetItems(tabelas.nomes, tabelas.letras);
    atualizarLinhas();
    pintarSituacao();
}

void TmovDevolucoes::habilitarEdicao(bool editando)
{
    dtmOvani()->OferecerProdutosVendidos(editando);
}

void TmovDevolucoes::btnNovoClick()
{
    TmstDocumento::btnNovoClick();
    habilitarEdicao(true);
    edtData->setFocus();
}

void TmovDevolucoes::btnModificarClick()
{
    if (!dtmDevolucoes()->ConferirModificacao().Feito())
        Abort();
    TmstDocumento::btnModificarClick();
    habilitarEdicao(true);
    edtData->setFocus();
}

void TmovDevolucoes::btnConfirmarClick()
{
    // The base ends with an abort whatever became of the confirmation.
    try {
        TmstDocumento::btnConfirmarClick();
    } catch (const EAbort &) {
        if (!documento().Editando())
            habilitarEdicao(false);
        throw;
    }
}

void TmovDevolucoes::btnCancelarClick()
{
    TmstDocumento::btnCancelarClick();
    habilitarEdicao(false);
}
