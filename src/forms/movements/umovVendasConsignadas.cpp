/*
 * Settles consignment sales. The window searches the sales of one client and period in the current
 * series, lists them with their consigned products, takes back returned products read by code with
 * a quantity, and then generates the definitive sale. The data work is done by the member baixa
 * (Pesquisar, Devolver, GerarVendaDefinitiva and the totals); the window only gathers the typed
 * values into its structures and refreshes the three total labels after each step. While the
 * generation runs, passo processes events so that Esc or a close request can set m_parar and abort
 * it. After a successful generation the window can print the returned products, and it then
 * searches again.
 */
#include "forms/movements/umovVendasConsignadas.h"

#include "core/CaixaLeituraCodigo.h"
#include "core/JanelasCadastro.h"
#include "core/udtmSistema.h"
#include "data/comercial/ProdutoPorCodigo.h"
#include "data/comercial/TabelasPreco.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/vendas/SelecaoVendas.h"
#include "forms/registrations/ucadProdutos.h"
#include "platform/base/Exception.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportListLayout.h"
#include "platform/report/ReportSection.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/FocusTracker.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Pipeline names the report items bind to; imprimirDevolucao registers the two pipelines under
// these same names.
const QString PipelineFiltrosConsignados = u"Filtros"_s;
const QString PipelineDevolucaoConsignados = u"Devolucao"_s;

QLineEdit *caixaDataConsignados(QWidget *pai, const QString &nome)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    // Digits only, in the dd/MM/yyyy shape pesquisaDaJanela parses; a box left incomplete gives an
    // invalid QDate.
    caixa->setInputMask(u"99/99/9999;_"_s);
    return caixa;
}

QLabel *rotuloTotalConsignados(QWidget *pai, const QString &nome)
{
    auto *rotulo = new QLabel(pai);
    rotulo->setObjectName(nome);
    rotulo->setStyleSheet(u"font-weight: bold"_s);
    return rotulo;
}

// A typed quantity: "1,5" and "1.5" alike; NaN when it is no number.
double quantidadeDigitada(const QString &texto)
{
    bool ok = false;
    // Every comma becomes a point, so "1,234.5" turns into "1.234.5", which fails to convert and
    // gives NaN, as do an empty box and "abc"; btnInserirClick reports NaN as an invalid quantity.
    const double valor = QString(texto).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? valor : std::nan("");
}

} // namespace

TmovVendasConsignadas::TmovVendasConsignadas(QWidget *parent)
    : TmstMaster(u"movVendasConsignadas"_s, parent), m_vendas(dtmOvani()->tblVendas),
      qryClientes(dtmSistema()->IBODatabase),
      pplDevolucao(&baixa.memDevolucao)
{
    setWindowTitle(u"Baixa de Vendas Consignadas"_s);
    TdtmOvani &o = *dtmOvani();
    TdtmQuistavell &q = *dtmQuistavell();
    // The lookups and the item, series and configuration tables are opened; the sales dataset is
    // closed, so the list stays empty until "&Selecionar".
    AbrirDatasets({&q.tblCentrosCusto, &o.tblEstoques, &o.tblSeries, &o.tblVendasProdutos, &o.tblConfiguracao});
    o.tblVendas.Close();
    AbrirClientesAtivosVenda(qryClientes);

    // Must exist before montarPesquisa and montarDevolucao, which cast ClientArea's layout to
    // QVBoxLayout to add their groups.
    auto *pagina = new QVBoxLayout(ClientArea());
    montarPesquisa();
    montarDevolucao();
    auto *botoes = new QHBoxLayout;
    btnProdutos = NovoBotao(ClientArea(), u"btnProdutos"_s, u"&Produtos"_s);
    btnGerar = NovoBotao(ClientArea(), u"btnGerar"_s, u"Gerar Venda Definitiva"_s);
    botoes->addWidget(btnProdutos);
    botoes->addStretch(1);
    botoes->addWidget(btnGerar);
    pagina->addLayout(botoes);
    connect(btnProdutos, &QPushButton::clicked, this,
            [this] { RunEvent([this] { (new TcadProdutos(this))->ShowModal(); }); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { RunEvent([this] { btnGerarClick(); }); });

    // The filter pipeline serves the values kept at the last search that found sales, not what is
    // typed now, so the report matches the rows that search listed.
    pplFiltros.setFields({u"TX_CLIENTE"_s, u"DT_INICIO"_s, u"DT_FIM"_s});
    pplFiltros.OnGetFieldValue = [this](const QString &campo) -> QVariant {
        if (campo == u"TX_CLIENTE")
            return m_clienteRelatorio;
        if (campo == u"DT_INICIO")
            return m_inicioRelatorio;
        if (campo == u"DT_FIM")
            return m_fimRelatorio;
        // Any other field name gets an empty QVariant.
        return {};
    };
    resize(1100, 640);
}

TmovVendasConsignadas::~TmovVendasConsignadas() = default;

void TmovVendasConsignadas::montarPesquisa()
{
    TdtmOvani &o = *dtmOvani();
    TdtmQuistavell &q = *dtmQuistavell();
    QGroupBox *grupo = NovoGrupo(ClientArea(), u"grpPesquisa"_s, u" Vendas Consignadas "_s);
    auto *grade = new QGridLayout(grupo);
    cmbCliente = new DBLookupCombo(grupo);
    cmbCliente->setObjectName(u"cmbCliente"_s);
    cmbCliente->SetLookup(&qryClientes, u"ID_CLIENTE"_s, u"TX_NOME"_s);
    cmbCliente->setMinimumWidth(260);
    cmbEstoque = new DBLookupCombo(grupo);
    cmbEstoque->setObjectName(u"cmbEstoque"_s);
    cmbEstoque->SetLookup(&o.tblEstoques, u"ID_ESTOQUE"_s, u"TX_DESCRICAO"_s);
    cmbCentroCusto = new DBLookupCombo(grupo);
    cmbCentroCusto->setObjectName(u"cmbCentroCusto"_s);
    cmbCentroCusto->SetLookup(&q.tblCentrosCusto, u"ID_CENTROCUSTO"_s, u"TX_TITULO"_s);
    edtInicio = caixaDataConsignados(grupo, u"edtInicio"_s);
    edtFim = caixaDataConsignados(grupo, u"edtFim"_s);
    cmbTabela = new QComboBox(grupo);
    cmbTabela->setObjectName(u"cmbTabela"_s);
    btnSelecionar = NovoBotao(grupo, u"btnSelecionar"_s, u"&Selecionar"_s);
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { RunEvent([this] { btnSelecionarClick(); }); });
    LinhaRotulada(grade, 0, {{u"Cliente"_s, cmbCliente}, {u"Período"_s, edtInicio}, {u"até"_s, edtFim}});
    LinhaRotulada(grade, 1, {{u"Estoque"_s, cmbEstoque}, {u"Centro de Custo"_s, cmbCentroCusto},
                             {u"Tabela de Preços"_s, cmbTabela}});
    grade->addWidget(btnSelecionar, 0, 6);

    // The sales grid shows the module's sales dataset and the products grid shows baixa's
    // consigned products query; both are read-only, since returns go through the box below.
    grdVendas = NovaGrade(grupo, u"grdVendas"_s, &o.tblVendas);
    grdVendas->AddColumn(u"CD_VENDA"_s, 10, u"Nº Venda"_s, true);
    grdVendas->AddColumn(u"DT_VENDA"_s, 10, u"Data"_s, true);
    grdVendas->AddColumn(u"VL_TOTAL"_s, 12, u"Valor Total"_s, true);
    grdVendas->SetReadOnly(true);
    grdProdutosConsignados = NovaGrade(grupo, u"grdProdutosConsignados"_s, &baixa.qryProdutosConsignados);
    grdProdutosConsignados->AddColumn(u"CD_PRODUTO"_s, 10, u"Código"_s, true);
    grdProdutosConsignados->AddColumn(u"TX_DESCRICAO"_s, 40, u"Descrição"_s, true);
    grdProdutosConsignados->AddColumn(u"NR_TOTAL"_s, 10, u"Quantidade"_s, true);
    grdProdutosConsignados->AddColumn(u"VL_TOTAL"_s, 12, u"Valor Total"_s, true);
    grdProdutosConsignados->SetReadOnly(true);
    lblValorTotal = rotuloTotalConsignados(grupo, u"lblValorTotal"_s);
    auto *grades = new QHBoxLayout;
    // Each grid as wide as its columns ask (three against four, the
    // description the widest).
    grades->addWidget(grdVendas, 1);
    grades->addWidget(grdProdutosConsignados, 2);
    grade->addLayout(grades, 2, 0, 1, 7);
    grade->addWidget(lblValorTotal, 3, 0, 1, 2);
    static_cast<QVBoxLayout *>(ClientArea()->layout())->addWidget(grupo, 1);
}

void TmovVendasConsignadas::montarDevolucao()
{
    QGroupBox *grupo = NovoGrupo(ClientArea(), u"grpDevolucao"_s, u" Produtos Devolvidos "_s);
    auto *grade = new QGridLayout(grupo);
    edtCodigo = new CaixaLeituraCodigo(grupo);
    edtCodigo->setObjectName(u"edtCodigo"_s);
    // A read code only records the product and moves focus to the quantity; btnInserirClick looks
    // the code up again from the box text.
    edtCodigo->Procurar = [](const QString &codigo) { return ProdutoPorCodigo(codigo, true); };
    edtCodigo->Encontrado = [this](int produto) {
        m_produtoLido = produto;
        edtQuantidade->setFocus();
    };
    edtQuantidade = new QLineEdit(grupo);
    edtQuantidade->setObjectName(u"edtQuantidade"_s);
    btnInserir = NovoBotao(grupo, u"btnInserir"_s, u"Inserir"_s);
    btnEditar = NovoBotao(grupo, u"btnEditar"_s, u"Editar"_s);
    btnConfirmarDevolucao = NovoBotao(grupo, u"btnConfirmarDevolucao"_s, u"Confirmar"_s);
    // "Inserir" passes reescrever false and "Confirmar" passes true; what each does with a row
    // already taken for the product is decided by baixa.Devolver.
    connect(btnInserir, &QPushButton::clicked, this, [this] { RunEvent([this] { btnInserirClick(false); }); });
    connect(btnConfirmarDevolucao, &QPushButton::clicked, this,
            [this] { RunEvent([this] { btnInserirClick(true); }); });
    // "Editar" only returns focus to the code box.
    connect(btnEditar, &QPushButton::clicked, this, [this] { edtCodigo->setFocus(); });
    // The list's navigator shows its delete and cancel buttons, always
    // disabled: a row is taken back by rewriting its quantity.
    btnApagarDevolucao = NovoBotao(grupo, u"btnApagarDevolucao"_s, u"Apagar"_s);
    btnCancelarDevolucao = NovoBotao(grupo, u"btnCancelarDevolucao"_s, u"Cancelar"_s);
    btnApagarDevolucao->setEnabled(false);
    btnCancelarDevolucao->setEnabled(false);
    LinhaRotulada(grade, 0, {{u"Código"_s, edtCodigo}, {u"Quantidade"_s, edtQuantidade}});
    grade->addLayout(
        LinhaBotoes({btnInserir, btnApagarDevolucao, btnEditar, btnConfirmarDevolucao, btnCancelarDevolucao}), 0, 4);

    grdDevolucao = NovaGrade(grupo, u"grdDevolucao"_s, &baixa.memDevolucao);
    grdDevolucao->AddColumn(u"tx_descricao"_s, 40, u"Descrição"_s, true);
    grdDevolucao->AddColumn(u"qtde"_s, 10, u"Quantidade"_s, true);
    grdDevolucao->AddColumn(u"vl_unitario"_s, 12, u"Valor Unitário"_s, true);
    grdDevolucao->AddColumn(u"vl_total"_s, 12, u"Valor Total"_s, true);
    grdDevolucao->SetReadOnly(true);
    lblTotalReceber = rotuloTotalConsignados(grupo, u"lblTotalReceber"_s);
    lblTotalDevolvido = rotuloTotalConsignados(grupo, u"lblTotalDevolvido"_s);
    grade->addWidget(grdDevolucao, 1, 0, 1, 5);
    grade->addWidget(lblTotalReceber, 2, 0, 1, 2);
    grade->addWidget(lblTotalDevolvido, 2, 2, 1, 3);
    static_cast<QVBoxLayout *>(ClientArea()->layout())->addWidget(grupo, 1);
}

void TmovVendasConsignadas::FormShow()
{
    TmstMaster::FormShow();
    // The list is rebuilt on every show: a blank first entry whose data is an empty string, then
    // one entry per table name carrying its letter, which currentData gives back to the search and
    // the generation.
    const TabelasNomeadas tabelas = TabelasPrecoNomeadas();
    cmbTabela->clear();
    cmbTabela->addItem(QString(), QString());
    for (int i = 0; i < tabelas.nomes.size(); ++i)
        cmbTabela->addItem(tabelas.nomes[i], tabelas.letras[i]);
}

// The client and period typed, in the series the sales dataset stands on.
BaixaConsignados::Pesquisa TmovVendasConsignadas::pesquisaDaJanela() const
{
    BaixaConsignados::Pesquisa pesquisa;
    // The series comes from the current row of tblSeries, not from a box in this window.
    pesquisa.serie = dtmOvani()->tblSeriesID_SERIE.AsInteger();
    // A key that is not a number gives 0 through toInt.
    pesquisa.cliente = cmbCliente->KeyValue().toInt();
    pesquisa.inicio = QDate::fromString(edtInicio->text(), u"dd/MM/yyyy"_s);
    pesquisa.fim = QDate::fromString(edtFim->text(), u"dd/MM/yyyy"_s);
    return pesquisa;
}

void TmovVendasConsignadas::btnSelecionarClick()
{
    // Returns belong to the sales found before, so they are cleared before each new search.
    baixa.memDevolucao.EmptyTable();
    // The report values are copied only when the search found sales; a search that finds none
    // keeps the previous ones.
    const bool achou = baixa.Pesquisar(pesquisaDaJanela());
    if (achou) {
        m_clienteRelatorio = cmbCliente->currentText();
        m_inicioRelatorio = edtInicio->text();
        m_fimRelatorio = edtFim->text();
    }
    // Refreshed either way, so the labels always match the rows now listed.
    atualizarTotais();
}

void TmovVendasConsignadas::btnInserirClick(bool reescrever)
{
    const QString codigo = edtCodigo->text().trimmed();
    // An empty code or quantity does nothing, without any message.
    if (codigo.isEmpty() || edtQuantidade->text().trimmed().isEmpty())
        return;
    // Looked up again from the box, so a code typed without being read by the box is accepted too.
    const std::optional<int> produto = ProdutoPorCodigo(codigo, true);
    if (!produto) {
        Dialogs().Beep();
        Dialogs().Warning(CaixaLeituraCodigo::TextoNaoCadastrado());
        edtCodigo->clear();
        FocusRefused(edtCodigo);
        return;
    }
    const double quantidade = quantidadeDigitada(edtQuantidade->text());
    if (std::isnan(quantidade)) {
        Dialogs().Warning(u"'"_s + edtQuantidade->text() + u"' não é uma quantidade válida."_s);
        FocusRefused(edtQuantidade);
        return;
    }
    // When Devolver refuses, both boxes keep what was typed; only a row taken clears them and
    // returns focus to the code box.
    if (!baixa.Devolver(*produto, quantidade, cmbTabela->currentData().toString(), reescrever))
        return;
    edtCodigo->clear();
    edtQuantidade->clear();
    edtCodigo->setFocus();
    atualizarTotais();
}

void TmovVendasConsignadas::atualizarTotais()
{
    // "Total a Receber" is the consigned total less what was returned: 500.00 consigned with
    // 120.00 returned shows 380.00.
    lblValorTotal->setText(u"Valor Total: R$ "_s + FormatCurr(u"#,##0.00"_s, baixa.ValorVendas()));
    const Currency devolvido = baixa.TotalDevolvido();
    lblTotalReceber->setText(u"Total a Receber: R$"_s
                             + FormatCurr(u"#,##0.00"_s, baixa.TotalConsignado() - devolvido));
    lblTotalDevolvido->setText(u"Total Devolvido: R$"_s + FormatCurr(u"#,##0.00"_s, devolvido));
}

void TmovVendasConsignadas::passo()
{
    // Called by GerarVendaDefinitiva between its steps: pending events are processed so that Esc
    // and close requests get through, and once one of them has set m_parar, Abort is raised from
    // inside the generation.
    QCoreApplication::processEvents();
    if (m_parar)
        Abort();
}

void TmovVendasConsignadas::btnGerarClick()
{
    BaixaConsignados::Baixa dados;
    dados.estoque = cmbEstoque->KeyValue().toInt();
    dados.centroCusto = cmbCentroCusto->KeyValue().toInt();
    dados.tabela = cmbTabela->currentData().toString();
    // m_parar is reset, so a stop asked for during an earlier run does not end this one.
    m_gerando = true;
    m_parar = false;
    ResultadoDocumento resultado;
    {
        // The guard clears m_gerando when the block ends, whether the generation returns or
        // throws, so Esc and closing behave normally again afterwards.
        struct Fim {
            bool &gerando;
            ~Fim() { gerando = false; }
        } fim{m_gerando};
        resultado = baixa.GerarVendaDefinitiva(dados, [this] { passo(); });
    }
    // On failure, focus goes to the control named in resultado.foco, when a name is given and a
    // child of this window has it.
    if (!resultado.Feito()) {
        if (!resultado.foco.isEmpty())
            if (auto *controle = findChild<QWidget *>(resultado.foco))
                controle->setFocus();
        return;
    }
    // Offered before memDevolucao is emptied, since the report prints those rows.
    if (Dialogs().Question(u"Deseja fazer um relatório de devolução?"_s))
        imprimirDevolucao();
    // The settled sales leave the list.
    baixa.memDevolucao.EmptyTable();
    // The search is repeated with what the boxes hold now, so the settled sales drop out of the
    // list.
    baixa.Pesquisar(pesquisaDaJanela(), false);
    atualizarTotais();
}

// "Relação de Produtos Devolvidos": the returned rows, the client and the
// period searched.
void TmovVendasConsignadas::imprimirDevolucao()
{
    Report relatorio(u"Devoluçao Consignados"_s);
    relatorio.setPipeline(PipelineFiltrosConsignados, &pplFiltros);
    relatorio.setPipeline(PipelineDevolucaoConsignados, &pplDevolucao);
    // The body repeats for each returned row; the page header takes the company name and the
    // filter values.
    relatorio.layout.body->pipeline = PipelineDevolucaoConsignados;
    ReportListDefinition definicao;
    definicao.title = u"Relação de Produtos Devolvidos"_s;
    definicao.headerTop = 6;
    definicao.headerLines = 2;
    definicao.totalCaption = u"Total"_s;
    // Each column gives its caption, field, format, left edge and width: description at 0 with
    // width 100, then quantity at 102 with 24, unit value at 128 with 28, total at 158 with 30.
    definicao.columns = {
        {u"Descrição"_s, u"tx_descricao"_s, QString(), 0, 100},
        {u"Quantidade"_s, u"qtde"_s, u"#,0.###"_s, 102, 24, ReportHAlign::Right},
        {u"Vlr. Unitário"_s, u"vl_unitario"_s, u"#,0.00;-#,0.00"_s, 128, 28, ReportHAlign::Right},
        {u"Total"_s, u"vl_total"_s, u"#,0.00;-#,0.00"_s, 158, 30, ReportHAlign::Right, true},
    };
    const ReportListBands bandas = buildReportListLayout(relatorio.layout, definicao);
    ReportBand &cabecalho = *bandas.pageHeader;
    cabecalho.add<ReportItemDataText>(u"dbtEmpresa"_s, {0, 0, bandas.width, 5.5})
        .bind(TdtmSistema::PipelineEmpresa, u"TX_NOME"_s);
    // The client fills the first info line; the start and end dates sit side by side on the next,
    // each one row high.
    const double altura = definicao.rowHeight;
    cabecalho.add<ReportItemDataText>(u"dbtCliente"_s, {0, bandas.infoTop, bandas.infoWidth, altura})
        .bind(PipelineFiltrosConsignados, u"TX_CLIENTE"_s);
    cabecalho.add<ReportItemDataText>(u"dbtInicio"_s, {0, bandas.infoTop + altura, 30, altura})
        .bind(PipelineFiltrosConsignados, u"DT_INICIO"_s);
    cabecalho.add<ReportItemDataText>(u"dbtFim"_s, {32, bandas.infoTop + altura, 30, altura})
        .bind(PipelineFiltrosConsignados, u"DT_FIM"_s);
    dtmSistema()->VisualizarRelatorio(relatorio);
}

void TmovVendasConsignadas::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    // While generating, Esc only asks to stop and is consumed (key set to 0), so the base handler
    // never sees it.
    if (m_gerando && key == Qt::Key_Escape) {
        m_parar = true;
        key = 0;
        return;
    }
    TmstMaster::FormKeyDown(key, modifiers);
}

void TmovVendasConsignadas::FormCloseQuery(bool &canClose)
{
    // A close during generation is refused and turned into a stop request; once passo has aborted
    // the run, the window can be closed.
    if (m_gerando) {
        m_parar = true;
        canClose = false;
    }
}
