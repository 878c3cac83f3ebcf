/*
 * Builds the sales print-outs in code and sends them to the system's preview: quote and order
 * forms, the order list, an order's components, a return form and invoices. Each printer opens its
 * query and wraps each dataset in a pipeline. It lays out bands whose items are bound to pipelines
 * by name, then registers the pipelines under those same names. Queries and pipelines are locals,
 * so they live only for the call that previews the report. Quotes and orders share one layout
 * builder.
 */
#include "forms/movements/FormulariosVenda.h"

#include "core/udtmSistema.h"
#include "data/documentos/ImpressaoDocumentosVenda.h"
#include "data/documentos/ProdutoItemDocumento.h"
#include "data/documentos/SelecaoPedidos.h"
#include "data/documentos/SituacoesDocumento.h"
#include "data/documentos/udtmDevolucoes.h"
#include "data/vendas/NotaVenda.h"
#include "forms/registrations/PaginaRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDatasetPipeline.h"
#include "platform/report/ReportItemDataSum.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportListLayout.h"
#include "platform/report/ReportSection.h"

using namespace Qt::StringLiterals;

namespace {

// A band item's binding and the setPipeline call that serves it must use the same one of these
// names.
const QString PipelineDocumento = u"Documento"_s;
const QString PipelineItens = u"Itens"_s;
const QString PipelinePedidos = u"Pedidos"_s;
const QString PipelineDevolucao = u"Devolucao"_s;
const QString PipelineItensDevolucao = u"DevolucaoProdutos"_s;
const QString MascaraValor = u"#,##0.00"_s;

void rotuloVenda(ReportBand &banda, const QString &nome, const QRectF &area, const QString &texto, bool negrito = false)
{
    auto &rotulo = banda.add<ReportItemLabel>(nome, area);
    rotulo.caption = texto;
    rotulo.font.bold = negrito;
}

// Returns the item so callers can set more on it. The default empty mask is assigned as it is.
ReportItemDataText &campoVenda(ReportBand &banda, const QString &nome, const QRectF &area, const QString &pipeline,
                               const QString &campo, const QString &mascara = QString())
{
    auto &texto = banda.add<ReportItemDataText>(nome, area).bind(pipeline, campo);
    texto.mask = mascara;
    return texto;
}

// A caption and the header's field beside it.
void linhaDocumento(ReportBand &banda, const QString &nome, double x, double y, double largura, const QString &rotulo,
                    const QString &campo, const QString &mascara = QString())
{
    // The caption takes a fixed 32 units and the field starts right after it. For x = 96 the
    // caption covers 96 to 128 and the field starts at 128. Item names are "lbl" and "dbt"
    // followed by nome.
    rotuloVenda(banda, u"lbl"_s + nome, {x, y, 32, 5}, rotulo);
    campoVenda(banda, u"dbt"_s + nome, {x + 32, y, largura, 5}, PipelineDocumento, campo, mascara);
}

enum class TipoFormulario { Orcamento, Pedido };

// The form of a quote or an order: the header with the client, the items,
// the summary of amounts and conditions.
void montarFormularioVenda(Report &relatorio, TipoFormulario tipo)
{
    // The two forms differ in their code and date fields, and in the order's taller title band (62
    // against 50), which holds its two extra lines.
    const bool pedido = tipo == TipoFormulario::Pedido;
    const QString codigo = pedido ? u"CD_PEDIDO"_s : u"CD_ORCAMENTO"_s;
    const QString data = pedido ? u"DT_PEDIDO"_s : u"DT_ORCAMENTO"_s;
    relatorio.layout.page = ReportPageSetup::a4Portrait(8);
    // The body iterates the Itens pipeline, so the detail band prints once per item row.
    relatorio.layout.body->pipeline = PipelineItens;

    ReportBand &titulo = relatorio.layout.body->addTitle(u"bndTitulo"_s, pedido ? 62 : 50);
    campoVenda(titulo, u"dbtEmpresa"_s, {0, 0, 194, 6}, TdtmSistema::PipelineEmpresa, u"TX_NOME"_s);
    rotuloVenda(titulo, u"lblTitulo"_s, {0, 8, 110, 7}, pedido ? u"PEDIDO DE VENDA"_s : u"ORÇAMENTO DE VENDA"_s, true);
    rotuloVenda(titulo, u"lblNumero"_s, {112, 8, 12, 6}, u"Nº"_s);
    campoVenda(titulo, u"dbtNumero"_s, {124, 8, 30, 6}, PipelineDocumento, codigo);
    rotuloVenda(titulo, u"lblEmissao"_s, {156, 8, 16, 6}, u"Emissão"_s);
    campoVenda(titulo, u"dbtEmissao"_s, {172, 8, 22, 6}, PipelineDocumento, data, u"dd/mm/yyyy"_s);
    linhaDocumento(titulo, u"Cliente"_s, 0, 18, 160, u"Cliente"_s, u"TX_CLIENTE"_s);
    linhaDocumento(titulo, u"Endereco"_s, 0, 23, 160, u"Endereço"_s, u"TX_ENDERECO_CLIENTE"_s);
    linhaDocumento(titulo, u"Telefone"_s, 0, 28, 60, u"Telefone"_s, u"TX_TELEFONE"_s);
    linhaDocumento(titulo, u"Contato"_s, 96, 28, 66, u"Contato"_s, u"TX_CONTATO"_s);
    // y is the next header line. Orders put Entrega at 33 and Cobrança at 38, moving Observações
    // to 43; quotes print Observações at 33.
    double y = 33;
    if (pedido) {
        linhaDocumento(titulo, u"Entrega"_s, 0, y, 160, u"Entrega"_s, u"TX_ENTREGA"_s);
        linhaDocumento(titulo, u"Cobranca"_s, 0, y + 5, 160, u"Cobrança"_s, u"TX_COBRANCA"_s);
        y += 10;
    }
    linhaDocumento(titulo, u"Observacoes"_s, 0, y, 160, u"Observações"_s, u"TL_OBSERVACOES"_s);

    ReportBand &colunas = relatorio.layout.body->addColumnHeader(u"bndColunas"_s, 6);
    // Captions use the same x and width as the detail fields below, e.g. Descrição at 30 with
    // width 84 in both bands.
    const struct {
        const char16_t *nome, *titulo;
        QRectF area;
    } titulos[] = {{u"lblCodigo", u"Código", {0, 0, 28, 5}},       {u"lblDescricao", u"Descrição", {30, 0, 84, 5}},
                   {u"lblQuantidade", u"Qtd.", {116, 0, 16, 5}},   {u"lblUnidade", u"Un.", {134, 0, 10, 5}},
                   {u"lblUnitario", u"Unitário", {146, 0, 22, 5}}, {u"lblTotal", u"Total", {170, 0, 24, 5}}};
    for (const auto &coluna : titulos)
        rotuloVenda(colunas, QString::fromUtf16(coluna.nome), coluna.area, QString::fromUtf16(coluna.titulo), true);

    ReportBand &detalhe = relatorio.layout.body->addDetail(u"bndItens"_s, 5);
    campoVenda(detalhe, u"dbtCodigo"_s, {0, 0, 28, 5}, PipelineItens, u"CD_PRODUTO"_s);
    campoVenda(detalhe, u"dbtDescricao"_s, {30, 0, 84, 5}, PipelineItens, u"TX_PRODUTO"_s);
    campoVenda(detalhe, u"dbtQuantidade"_s, {116, 0, 16, 5}, PipelineItens, u"NR_QUANTIDADE"_s, u"#,##0.####"_s);
    campoVenda(detalhe, u"dbtUnidade"_s, {134, 0, 10, 5}, PipelineItens, u"TX_UNIDADE"_s);
    campoVenda(detalhe, u"dbtUnitario"_s, {146, 0, 22, 5}, PipelineItens, u"VL_UNITARIO"_s, MascaraValor);
    campoVenda(detalhe, u"dbtTotal"_s, {170, 0, 24, 5}, PipelineItens, u"VL_TOTAL"_s, MascaraValor);

    // Two columns of summary lines at x 0 and x 96, rows 5 apart from y 2. All of them read the
    // header pipeline, not the items.
    ReportBand &resumo = relatorio.layout.body->addSummary(u"bndResumo"_s, 32);
    linhaDocumento(resumo, u"Frete"_s, 0, 2, 30, u"Frete"_s, u"VL_FRETE"_s, MascaraValor);
    linhaDocumento(resumo, u"DescontoPercentual"_s, 0, 7, 30, u"Desconto %"_s, u"PR_DESCONTO"_s, u"0.00 %"_s);
    linhaDocumento(resumo, u"Desconto"_s, 0, 12, 30, u"Desconto"_s, u"VL_DESCONTO"_s, MascaraValor);
    linhaDocumento(resumo, u"ValorTotal"_s, 0, 17, 30, u"Total"_s, u"VL_TOTAL"_s, MascaraValor);
    linhaDocumento(resumo, u"PrazoEntrega"_s, 0, 22, 30, u"Prazo Entrega"_s, u"NR_PRAZO"_s);
    linhaDocumento(resumo, u"Forma"_s, 96, 2, 66, u"Forma Receb."_s, u"TX_FORMA"_s);
    linhaDocumento(resumo, u"Prazo"_s, 96, 7, 66, u"Prazo Receb."_s, u"TX_PRAZO"_s);
    linhaDocumento(resumo, u"Transportadora"_s, 96, 12, 66, u"Transportadora"_s, u"TX_TRANSPORTADORA"_s);
    linhaDocumento(resumo, u"Vendedor"_s, 96, 17, 66, u"Vendedor"_s, u"TX_VENDEDOR"_s);
}

// The header is opened here for id, while the items come from the caller's dataset, printed
// through the pipeline as that dataset stands.
void imprimirFormularioVenda(const QString &nome, TipoFormulario tipo, int id, Dataset &itens)
{
    Query cabecalho(dtmSistema()->IBODatabase);
    if (tipo == TipoFormulario::Pedido)
        AbrirCabecalhoImpressaoPedido(cabecalho, id);
    else
        AbrirCabecalhoImpressaoOrcamento(cabecalho, id);
    ReportDatasetPipeline documento(&cabecalho);
    ReportDatasetPipeline linhas(&itens);
    Report relatorio(nome);
    montarFormularioVenda(relatorio, tipo);
    relatorio.setPipeline(PipelineDocumento, &documento);
    relatorio.setPipeline(PipelineItens, &linhas);
    // Runs after the layout is built and the pipelines set, just before the preview.
    dtmSistema()->CarregarLayoutRelatorio(relatorio);
    dtmSistema()->VisualizarRelatorio(relatorio);
}

} // namespace

void ImprimirOrcamentoVenda(int orcamento, Dataset &itens)
{
    imprimirFormularioVenda(u"Formulário de Orçamento de Venda"_s, TipoFormulario::Orcamento, orcamento, itens);
}

void ImprimirPedidoVenda(int pedido, Dataset &itens)
{
    imprimirFormularioVenda(u"Formulário de Pedido de Venda"_s, TipoFormulario::Pedido, pedido, itens);
}

void ImprimirRelacaoPedidos(const FiltroPedidos &filtro)
{
    const QString legenda = LegendaSelecaoPedidos(SituacoesPedido().Legenda(filtro.situacao));
    Query pedidos(dtmSistema()->IBODatabase);
    SelecaoPedidos(filtro, true).Preparar(pedidos);
    pedidos.Open();
    ReportDatasetPipeline linhas(&pedidos);
    Report relatorio(u"Relação de Pedidos de Venda"_s);
    // Column captions go on the band PaginaRelatorioCadastro returns, at y 14 below its height-20
    // start.
    ReportBand &cabecalho =
        PaginaRelatorioCadastro(relatorio, relatorio.name, legenda, PipelinePedidos, 20);
    const struct {
        const char16_t *nome, *titulo;
        QRectF area;
    } titulos[] = {{u"lblNumero", u"Número", {0, 14, 24, 5}},  {u"lblCliente", u"Cliente", {26, 14, 90, 5}},
                   {u"lblTotal", u"Total", {118, 14, 30, 5}},  {u"lblSituacao", u"Sit.", {150, 14, 10, 5}},
                   {u"lblData", u"Emissão", {162, 14, 32, 5}}};
    for (const auto &coluna : titulos)
        rotuloVenda(cabecalho, QString::fromUtf16(coluna.nome), coluna.area, QString::fromUtf16(coluna.titulo), true);
    ReportBand &detalhe = relatorio.layout.body->addDetail(u"bndPedidos"_s, 5);
    campoVenda(detalhe, u"dbtNumero"_s, {0, 0, 24, 5}, PipelinePedidos, u"CD_PEDIDO"_s);
    campoVenda(detalhe, u"dbtCliente"_s, {26, 0, 90, 5}, PipelinePedidos, u"TX_CLIENTE"_s);
    // The part after ';' formats negatives with a leading minus, e.g. -1234.5 prints as -1,234.50.
    campoVenda(detalhe, u"dbtTotal"_s, {118, 0, 30, 5}, PipelinePedidos, u"VL_TOTAL"_s, u"#,0.00;-#,0.00"_s);
    campoVenda(detalhe, u"dbtSituacao"_s, {150, 0, 10, 5}, PipelinePedidos, u"TP_SITUACAO"_s);
    campoVenda(detalhe, u"dbtData"_s, {162, 0, 32, 5}, PipelinePedidos, u"DT_PEDIDO"_s, u"dd/mm/yyyy"_s);
    ReportBand &resumo = relatorio.layout.body->addSummary(u"bndResumo"_s, 7);
    rotuloVenda(resumo, u"lblSoma"_s, {26, 1, 90, 5}, u"Total dos pedidos"_s, true);
    // Sums VL_TOTAL over every listed order, with the same mask as the detail column.
    auto &soma = resumo.add<ReportItemDataSum>(u"dbsTotal"_s, QRectF(118, 1, 30, 5));
    soma.bind(PipelinePedidos, u"VL_TOTAL"_s);
    soma.mask = u"#,0.00;-#,0.00"_s;
    relatorio.setPipeline(PipelinePedidos, &linhas);
    dtmSistema()->CarregarLayoutRelatorio(relatorio);
    dtmSistema()->VisualizarRelatorio(relatorio);
}

void ImprimirComponentesPedido(int pedido)
{
    Query componentes(dtmSistema()->IBODatabase);
    AbrirComponentesPedido(componentes, pedido);
    ReportDatasetPipeline linhas(&componentes);
    Report relatorio(u"Formulário de Componentes"_s);
    // The components query is bound under the Itens pipeline name, the same name the detail fields
    // use.
    PaginaRelatorioCadastro(relatorio, relatorio.name, u"Componentes do Pedido de Venda"_s, PipelineItens, 14);
    ReportBand &detalhe = relatorio.layout.body->addDetail(u"bndComponentes"_s, 5);
    campoVenda(detalhe, u"dbtProduto"_s, {0, 0, 20, 5}, PipelineItens, u"CD_PRODUTO"_s);
    campoVenda(detalhe, u"dbtDescricao"_s, {22, 0, 60, 5}, PipelineItens, u"TX_DESCRICAO"_s);
    campoVenda(detalhe, u"dbtComponente"_s, {84, 0, 20, 5}, PipelineItens, u"CD_COMPONENTE"_s);
    campoVenda(detalhe, u"dbtDescricaoComponente"_s, {106, 0, 52, 5}, PipelineItens, u"TX_COMPONENTE"_s);
    campoVenda(detalhe, u"dbtQuantidade"_s, {160, 0, 14, 5}, PipelineItens, u"NR_QUANTIDADE"_s, u"#,##0.####"_s);
    campoVenda(detalhe, u"dbtLote"_s, {176, 0, 18, 5}, PipelineItens, u"CD_LOTE"_s);
    relatorio.setPipeline(PipelineItens, &linhas);
    dtmSistema()->CarregarLayoutRelatorio(relatorio);
    dtmSistema()->VisualizarRelatorio(relatorio);
}

void ImprimirDevolucao(int devolucao, Dataset &itens)
{
    Query cabecalhoDevolucao(dtmSistema()->IBODatabase);
    AbrirCabecalhoDevolucao(cabecalhoDevolucao, devolucao);
    ReportDatasetPipeline documento(&cabecalhoDevolucao);
    ReportDatasetPipeline linhas(&itens);
    Report relatorio(u"Formulário de Devoluções de Produtos"_s);
    relatorio.setPipeline(PipelineDevolucao, &documento);
    relatorio.setPipeline(PipelineItensDevolucao, &linhas);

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
    // Places header line n at infoTop + n × rowHeight: a caption 30 wide at x 0 and a field from
    // 32 to infoWidth. The calls below use numbers 0 to 4, matching headerLines = 5.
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
    // This report goes to the preview without a CarregarLayoutRelatorio call, so it shows the
    // layout built above.
    dtmSistema()->VisualizarRelatorio(relatorio);
}

void ImprimirNotasVenda(int serie, const QList<int> &vendas)
{
    PipelinesNotaVenda dados;
    Report relatorio(LayoutNotaVenda(serie));
    // With no sales given, PrepararNotaVenda fills the report. Otherwise PrepararNotasVenda gets
    // the listed sales. The layout comes from the series in both cases.
    if (vendas.isEmpty())
        PrepararNotaVenda(relatorio, dados);
    else
        PrepararNotasVenda(relatorio, dados, vendas);
    dtmSistema()->VisualizarRelatorio(relatorio);
}
