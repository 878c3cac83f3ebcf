/*
 * Builds the referrer commission report: a period, a referrer and a point-of-sale picker in the
 * client area, each bound to a member of FiltroComissoesIndicacao, and a list layout over
 * qryComissoes. On a click the filter is read from the pickers, SqlComissoesIndicacao applies it
 * to the query, the title text is set and the report is shown over that same query.
 */
#include "forms/reports/urelComissoesIndicacao.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/relatorios/Comissoes.h"
#include "forms/reports/FiltrosComuns.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "platform/base/Exception.h"
#include "platform/ui/DialogService.h"

TrelComissoesIndicacao::TrelComissoesIndicacao(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relComissoesIndicacao"), QStringLiteral("Relatório de Comissões por Indicação"),
                    parent),
      qryComissoes(dtmSistema()->IBODatabase)
{
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0);
    indicacao = new FiltroEscolha(ClientArea(), QStringLiteral(" Indicação "), QStringLiteral("edtVendedor"),
                                  dtmOvani()->tblIndicacoes, QStringLiteral("ID_INDICACAO"), QStringLiteral("TX_NOME"));
    Colocar(indicacao, 1, 0);
    pontoVenda = NovoFiltroPontoVenda(ClientArea());
    Colocar(pontoVenda, 2, 0);
    Preencher(&FiltroComissoesIndicacao::inicio, &FiltroComissoesIndicacao::fim, periodo);
    Preencher(&FiltroComissoesIndicacao::indicacao, indicacao);
    // The point-of-sale picker fills the filter's centroCusto member from the picker's
    // ID_CENTROCUSTO field.
    Preencher(&FiltroComissoesIndicacao::centroCusto, pontoVenda, QStringLiteral("ID_CENTROCUSTO"));

    const QString dinheiro = QStringLiteral("#,0.00;-#,0.00");
    ReportListDefinition definition;
    definition.title = QStringLiteral("Relatório de Comissões por Indicação");
    // The columns run side by side from 0 to 198, the last being Cliente at 112 and 86 wide.
    definition.columns = {
        {QStringLiteral("Nota Fiscal"), QStringLiteral("CD_VENDA"), QString(), 0, 20},
        {QStringLiteral("Emissão"), QStringLiteral("DT_VENDA"), QStringLiteral("dd/mm/yyyy"), 22, 18},
        {QStringLiteral("Valor Venda"), QStringLiteral("VL_TOTAL"), dinheiro, 42, 24, ReportHAlign::Right, true},
        {QStringLiteral("Comissão"), QStringLiteral("PR_COMISSAO"), QStringLiteral("0.00 %"), 68, 16,
         ReportHAlign::Right},
        {QStringLiteral("Vlr.Comissão"), QStringLiteral("VL_COMISSAO"), dinheiro, 86, 22, ReportHAlign::Right, true},
        {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 112, 86},
    };
    RelatorioLista(repComissoes, QStringLiteral("Comissoes"), definition, true);
    repComissoes.setPipeline(QStringLiteral("Comissoes"), &pplComissoes);
}

TrelComissoesIndicacao::~TrelComissoesIndicacao() = default;

void TrelComissoesIndicacao::btnVisualizarClick()
{
    // The referrer is mandatory: the warning and Abort are reached before LerFiltro and before the
    // query is set up.
    if (!indicacao->Escolhido()) {
        Dialogs().Warning(QStringLiteral("Selecione a Indicação"));
        Abort();
    }
    const auto filtro = LerFiltro<FiltroComissoesIndicacao>();
    SqlComissoesIndicacao(filtro).Aplicar(qryComissoes);
    // With the point inactive the third argument is empty, so the title reads "Indicação: <nome> -
    // <período> " with a trailing space.
    const QString ponto = pontoVenda->Ativo() ? QStringLiteral("- Ponto de Venda: ") + pontoVenda->Nome() : QString();
    DefinirTexto(QStringLiteral("TX_TITULO"), QStringLiteral("Indicação: %1 - %2 %3")
                                                  .arg(indicacao->Nome(), periodo->Texto(), ponto));
    Visualizar(repComissoes, qryComissoes);
}
