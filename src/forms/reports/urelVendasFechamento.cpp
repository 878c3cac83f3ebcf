/*
 * Runs the daily closing report. The period, sale-type, payment-form, credit-account and
 * point-of-sale filters and two option groups fill FiltroFechamentoDiario through Preencher
 * bindings. btnVisualizarClick turns that filter into SQL on qryVendasFechamento. A synthetic and
 * an analytic list layout are built once in the constructor, and both read the query through
 * pplVendasFechamento under the name "VendasFechamento". The " Formato " option picks which of
 * them is previewed after the title and period texts are set.
 */
#include "forms/reports/urelVendasFechamento.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/relatorios/ConsultasFechamentoProdutos.h"
#include "forms/reports/FiltrosComuns.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "data/relatorios/TextosRelatorio.h"
#include "platform/ui/DBRadioGroup.h"

namespace {

// The section after the semicolon formats negatives, so -12.5 prints as ($12.50).
const QString DinheiroFechamento = QStringLiteral("$#,0.00;($#,0.00)");

void montarFechamento(Report &relatorio, bool analitico)
{
    ReportListDefinition definition;
    definition.totalCaption = QStringLiteral("Valor Total");
    if (analitico) {
        definition.title = QStringLiteral("Fechamento Diário de Vendas - Analítico");
        // Columns run left to right with small gaps: Cliente spans 0 to 62 and Documento starts at
        // 64. The two value columns are right-aligned and flagged as summed.
        definition.columns = {
            {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 0, 62},
            {QStringLiteral("Documento"), QStringLiteral("CD_DEBITO"), QString(), 64, 22},
            {QStringLiteral("Valor Total"), QStringLiteral("VL_DOCUMENTO"), DinheiroFechamento, 88, 26,
             ReportHAlign::Right, true},
            {QStringLiteral("Valor Recebido"), QStringLiteral("VL_RECEBIMENTO"), DinheiroFechamento, 116, 26,
             ReportHAlign::Right, true},
            {QStringLiteral("Data de Emissão"), QStringLiteral("DT_EMISSAO"), QStringLiteral("dd/mm/yyyy"), 146, 25},
            {QStringLiteral("Data Recebimento"), QStringLiteral("DT_RECEBIMENTO"), QStringLiteral("dd/mm/yyyy"), 173,
             25},
        };
        // One group per payment form, so each form's receivables are listed beneath it with their
        // own total.
        definition.groups = {{QStringLiteral("TX_FORMARECEBIMENTO"), QString(), QStringLiteral("TX_FORMARECEBIMENTO"),
                        QStringLiteral("Valor Total"), QStringLiteral("TX_FORMARECEBIMENTO"), true}};
    } else {
        definition.title = QStringLiteral("Fechamento Diário de Vendas - Sintético");
        // Without detail lines each payment form comes down to the single line of its group,
        // carrying the summed values.
        definition.detail = false;
        definition.columns = {
            {QStringLiteral("Forma de Recebimento"), QStringLiteral("TX_FORMARECEBIMENTO"), QString(), 0, 90},
            {QStringLiteral("Valor Total"), QStringLiteral("VL_DOCUMENTO"), DinheiroFechamento, 100, 40,
             ReportHAlign::Right, true},
            {QStringLiteral("Valor Recebido"), QStringLiteral("VL_RECEBIMENTO"), DinheiroFechamento, 150, 40,
             ReportHAlign::Right, true},
        };
        definition.groups = {{QStringLiteral("TX_FORMARECEBIMENTO"), {}, {}, {}, QStringLiteral("TX_FORMARECEBIMENTO"), false,
                        true}};
    }
    // The pipeline name given here must match the one passed to setPipeline in the constructor, or
    // the layout finds no data.
    RelatorioLista(relatorio, QStringLiteral("VendasFechamento"), definition);
}

}  // namespace

TrelVendasFechamento::TrelVendasFechamento(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relVendasFechamento"), QStringLiteral("Relatório de Fechamento Diário"), parent),
      qryVendasFechamento(dtmSistema()->IBODatabase)
{
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0);
    tipoVenda = NovoFiltroTipoVenda(ClientArea());
    Colocar(tipoVenda, 1, 0);
    formaRecebimento = new FiltroPar(ClientArea(), QStringLiteral(" Forma de Recebimento "),
                                     QStringLiteral("chkFormaRecebimento"), QStringLiteral("edtFormaRecebimento"),
                                     dtmQuistavell()->tblFormasRecebimento, QStringLiteral("ID_FORMARECEBIMENTO"),
                                     QStringLiteral("TX_DESCRICAO"), QStringLiteral("Forma de Recebimento: "));
    Colocar(formaRecebimento, 1, 1);
    contaCredito = new FiltroPar(ClientArea(), QStringLiteral(" Conta de Crédito "), QStringLiteral("chkContaCredito"),
                                 QStringLiteral("edtContaCredito"), dtmQuistavell()->tblContasCredito,
                                 QStringLiteral("ID_PLANOCONTA"), QStringLiteral("TX_TITULO"),
                                 QStringLiteral("Conta Crédito: "));
    Colocar(contaCredito, 2, 0);
    pontoVenda = NovoFiltroPontoVenda(ClientArea());
    Colocar(pontoVenda, 2, 1);
    rdgTipo = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgTipo"), QStringLiteral(" Tipo "),
                              {QStringLiteral("Vendas"), QStringLiteral("Vendas e Recebimentos")});
    Colocar(rdgTipo, 3, 0);
    rdgFormato = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgFormato"), QStringLiteral(" Formato "),
                                 {QStringLiteral("Sintético"), QStringLiteral("Analítico")});
    Colocar(rdgFormato, 3, 1);
    Preencher(&FiltroFechamentoDiario::inicio, &FiltroFechamentoDiario::fim, periodo);
    Preencher(&FiltroFechamentoDiario::recebimentos, rdgTipo);
    // The cost-centre condition takes the ID_CENTROCUSTO column of the chosen point of sale, not
    // the point's own key.
    Preencher(&FiltroFechamentoDiario::centroCusto, pontoVenda, QStringLiteral("ID_CENTROCUSTO"));
    Preencher(&FiltroFechamentoDiario::contaCredito, contaCredito);
    Preencher(&FiltroFechamentoDiario::formaRecebimento, formaRecebimento);
    Preencher(&FiltroFechamentoDiario::contaReceita, tipoVenda);

    // Both layouts are built once here and reused for every preview.
    montarFechamento(repVendasSintetico, false);
    montarFechamento(repVendasAnalitico, true);
    for (Report *relatorio : {&repVendasSintetico, &repVendasAnalitico})
        relatorio->setPipeline(QStringLiteral("VendasFechamento"), &pplVendasFechamento);
}

TrelVendasFechamento::~TrelVendasFechamento() = default;

void TrelVendasFechamento::btnVisualizarClick()
{
    // The query is rebuilt from the current filter on every click, before any text or layout is
    // chosen.
    SqlFechamentoDiario(LerFiltro<FiltroFechamentoDiario>()).Aplicar(qryVendasFechamento);
    // The title line joins whatever pieces the four pair filters give.
    DefinirTexto(QStringLiteral("TX_TITULO"), JuntarPecas({pontoVenda->Peca(), contaCredito->Peca(), tipoVenda->Peca(),
                                                           formaRecebimento->Peca()}));
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
    // Index 1 is "Analítico" in the order given to rdgFormato; any other index shows the synthetic
    // layout.
    Visualizar(rdgFormato->ItemIndex() == 1 ? repVendasAnalitico : repVendasSintetico, qryVendasFechamento);
}
