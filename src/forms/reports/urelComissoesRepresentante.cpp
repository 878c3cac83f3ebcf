/*
 * Builds the representative commission report: a period and a seller picker bound to
 * FiltroComissoes, and an eight-column list over qryComissoes. A click reads the filter, lets
 * SqlComissoesRepresentante apply it to the query, titles the page with the seller and the period,
 * and shows the report over that query.
 */
#include "forms/reports/urelComissoesRepresentante.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/relatorios/Comissoes.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "platform/base/Exception.h"
#include "platform/ui/DialogService.h"

TrelComissoesRepresentante::TrelComissoesRepresentante(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relComissoesRepresentante"), QStringLiteral("Relatório de Comissões"), parent),
      qryComissoes(dtmSistema()->IBODatabase)
{
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0);
    vendedor = new FiltroEscolha(ClientArea(), QStringLiteral(" Vendedor "), QStringLiteral("edtVendedor"),
                                 dtmOvani()->tblVendedores, QStringLiteral("ID_VENDEDOR"), QStringLiteral("TX_NOME"));
    Colocar(vendedor, 1, 0);
    Preencher(&FiltroComissoes::inicio, &FiltroComissoes::fim, periodo);
    Preencher(&FiltroComissoes::vendedor, vendedor);

    const QString dinheiro = QStringLiteral("#,0.00;-#,0.00");
    ReportListDefinition definition;
    definition.title = QStringLiteral("Relatório de Comissões");
    // Font size 7 is used because the eight columns span 0 to 198, the last being Pedidos at 170
    // and 28 wide.
    definition.fontSize = 7;
    // Commission is computed on the amount received (VL_DOCUMENTO), not on the sale total used by
    // the referrer report.
    definition.columns = {
        {QStringLiteral("Nota Fiscal"), QStringLiteral("CD_VENDA"), QString(), 0, 17},
        {QStringLiteral("Emissão"), QStringLiteral("DT_VENDA"), QStringLiteral("dd/mm/yyyy"), 18, 16},
        {QStringLiteral("Valor Recebido"), QStringLiteral("VL_DOCUMENTO"), dinheiro, 35, 21, ReportHAlign::Right, true},
        {QStringLiteral("Comissão"), QStringLiteral("PR_COMISSAO"), QStringLiteral("0.00 %"), 57, 14,
         ReportHAlign::Right},
        {QStringLiteral("Vlr.Comissão"), QStringLiteral("VL_COMISSAO"), dinheiro, 72, 19, ReportHAlign::Right, true},
        {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 93, 45},
        {QStringLiteral("Fabricante"), QStringLiteral("TX_FABRICANTE"), QString(), 139, 30},
        {QStringLiteral("Pedidos"), QStringLiteral("TL_OBSERVACAO"), QString(), 170, 28},
    };
    RelatorioLista(repComissoes, QStringLiteral("Comissoes"), definition, true);
    repComissoes.setPipeline(QStringLiteral("Comissoes"), &pplComissoes);
}

TrelComissoesRepresentante::~TrelComissoesRepresentante() = default;

void TrelComissoesRepresentante::btnVisualizarClick()
{
    // A seller is mandatory: the warning and Abort come before the filter is read and the query is
    // set up.
    if (!vendedor->Escolhido()) {
        Dialogs().Warning(QStringLiteral("Selecione o vendedor"));
        Abort();
    }
    const auto filtro = LerFiltro<FiltroComissoes>();
    SqlComissoesRepresentante(filtro).Aplicar(qryComissoes);
    // Example title: "Vendedor: <nome> - <período>".
    DefinirTexto(QStringLiteral("TX_TITULO"), QStringLiteral("Vendedor: ") + vendedor->Nome() + QStringLiteral(" - ")
                                                   + periodo->Texto());
    Visualizar(repComissoes, qryComissoes);
}
