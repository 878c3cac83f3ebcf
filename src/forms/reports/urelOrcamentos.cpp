/*
 * Builds the quote report screen and prints the quotes it selects. The constructor lays out four
 * filter boxes in the client area's grid and binds each to a member of FiltroOrcamentos. It then
 * builds one list layout reading from qryOrcamentos through pplOrcamentos. A preview reads the
 * filter from the boxes, applies its SQL to the query, sets the page texts and shows the report.
 */
#include "forms/reports/urelOrcamentos.h"

#include "core/udtmSistema.h"
#include "data/documentos/SituacoesDocumento.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/relatorios/ConsultasOrcamentosPedidos.h"
#include "forms/reports/FiltrosComuns.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "forms/reports/LayoutsDocumentosVenda.h"
#include "data/relatorios/TextosRelatorio.h"

TrelOrcamentos::TrelOrcamentos(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relOrcamentos"), QStringLiteral("Relatório de Orçamentos de Venda"), parent),
      qryOrcamentos(dtmSistema()->IBODatabase)
{
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0);
    cliente = NovoFiltroCliente(ClientArea(), QStringLiteral("Clientes: "));
    Colocar(cliente, 1, 0);
    centroCusto = NovoFiltroCentroCusto(ClientArea());
    Colocar(centroCusto, 2, 0);
    situacao = new FiltroItens(ClientArea(), QStringLiteral(" Situação "), QStringLiteral("chkSituacao"),
                               QStringLiteral("edtSituacao"),
                               SituacoesOrcamento().Filtro(), QStringLiteral("Situação: "));
    Colocar(situacao, 3, 0);
    // The period box fills both bounds of the filter. Each Preencher call names the
    // FiltroOrcamentos member that LerFiltro later copies that box into.
    Preencher(&FiltroOrcamentos::inicio, &FiltroOrcamentos::fim, periodo);
    Preencher(&FiltroOrcamentos::cliente, cliente);
    Preencher(&FiltroOrcamentos::centroCusto, centroCusto);
    Preencher(&FiltroOrcamentos::situacao, situacao);

    ReportListDefinition definition;
    definition.title = QStringLiteral("Relatório de Orçamentos de Venda");
    definition.totalCaption = QStringLiteral("Total");
    definition.columns =
        ColunasDocumentosVenda(QStringLiteral("DT_ORCAMENTO"), QStringLiteral("Orçamento"), QStringLiteral("CD_ORCAMENTO"));
    RelatorioLista(repOrcamentos, QStringLiteral("Orcamentos"), definition);
    // Registered under the same name given to RelatorioLista, so the layout reads the quotes from
    // qryOrcamentos.
    repOrcamentos.setPipeline(QStringLiteral("Orcamentos"), &pplOrcamentos);
}

TrelOrcamentos::~TrelOrcamentos() = default;

void TrelOrcamentos::btnVisualizarClick()
{
    // The query is rebuilt on every preview from the boxes' current state.
    SqlOrcamentos(LerFiltro<FiltroOrcamentos>()).Aplicar(qryOrcamentos);
    // Unlike the orders report, the period text is labelled as the issue period.
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto(QStringLiteral("Emissão: ")));
    // The title joins the status, client and cost centre pieces in that order.
    DefinirTexto(QStringLiteral("TX_TITULO"), JuntarPecas({situacao->Peca(), cliente->Peca(), centroCusto->Peca()}));
    Visualizar(repOrcamentos, qryOrcamentos);
}
