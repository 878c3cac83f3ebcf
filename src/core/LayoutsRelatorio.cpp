// The built-in layout convention of the report windows on top of the
// engine's list report.

#include "core/LayoutsRelatorio.h"

#include "core/udtmSistema.h"
#include "core/umstRelatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportSection.h"

namespace {

// Builds the standard list report on top of buildReportListLayout: the header offset and line
// count are fixed first, the engine builds the bands, and the company, system, period and filter
// items are then added to the page header it returns. The title label "lblTitulo" is looked up by
// name after the build, so buildReportListLayout must have created it; its width is cut to 60% of
// the info width and the period text takes the rest of that row. TextoConfiguracao gives every
// configuration-pipeline text the same binding and 8-point font. AlturaEmpresa is the space kept
// above the list header for the company row, whose text is 5.5 high.
constexpr double AlturaEmpresa = 6;

}  // namespace

ReportListBands RelatorioLista(Report &relatorio, const QString &pipeline, ReportListDefinition definition, bool mensagemSemDados)
{
    // The list header starts below the company row, and at least one header line is forced, so a
    // count of zero or less becomes 1.
    definition.headerTop = AlturaEmpresa;
    definition.headerLines = std::max(definition.headerLines, 1);
    relatorio.layout.body->pipeline = pipeline;
    relatorio.layout.noDataMessage = mensagemSemDados;
    // Built only after the body's pipeline and the no-data flag are set; the returned bands supply
    // the page header, the usable width and the info area used below.
    ReportListBands bandas = buildReportListLayout(relatorio.layout, definition);
    ReportBand &cabecalho = *bandas.pageHeader;

    // The right 72 units are left for the credit label (from width − 70, 28 wide) and the system
    // name (the last 42), with a 2-unit gap before the credit; with width 190 the company spans
    // 0–118, the label 120–148 and the system 148–190.
    auto &empresa = cabecalho.add<ReportItemDataText>(QStringLiteral("dbtEmpresa"), {0, 0, bandas.width - 72, 5.5});
    empresa.bind(TdtmSistema::PipelineEmpresa, QStringLiteral("TX_NOME"));
    empresa.font = ReportFont(QStringLiteral("Arial"), 11, true);
    auto &credito = cabecalho.add<ReportItemLabel>(QStringLiteral("lblSistema"), {bandas.width - 70, 0, 28, 5});
    credito.caption = QStringLiteral("Sistema ");
    credito.hAlign = ReportHAlign::Right;
    credito.font = ReportFont(QStringLiteral("Arial"), 8);
    auto &sistema = cabecalho.add<ReportItemDataText>(QStringLiteral("dbtSistema"), {bandas.width - 42, 0, 42, 5});
    sistema.bind(TdtmSistema::PipelineSistema, QStringLiteral("TX_SISTEMA"));
    sistema.font = ReportFont(QStringLiteral("Arial"), 8);

    // The title keeps the left part of its row, the period text the rest.
    auto *titulo = relatorio.layout.item<ReportItemLabel>(QStringLiteral("lblTitulo"));
    // With infoWidth 180 the title is 108 wide, and the period starts at 110, is 70 wide and sits
    // 1.5 below the title's top.
    const double larguraTitulo = bandas.infoWidth * 0.6;
    titulo->rect.setWidth(larguraTitulo);
    titulo->shrinkToFit = true;
    auto &periodo = TextoConfiguracao(cabecalho, QStringLiteral("dbtPeriodo"), QStringLiteral("TX_PERIODO"),
                                      {larguraTitulo + 2, titulo->rect.top() + 1.5, bandas.infoWidth - larguraTitulo - 2, 5});
    periodo.font = ReportFont(QStringLiteral("Arial"), 9, true);
    // Despite its name, "dbtTitulo" carries the filter text TX_TITULO, one row high at the top of
    // the info area and across its full width.
    auto &filtros = TextoConfiguracao(cabecalho, QStringLiteral("dbtTitulo"), QStringLiteral("TX_TITULO"),
                                      {0, bandas.infoTop, bandas.infoWidth, definition.rowHeight});
    filtros.shrinkToFit = true;
    return bandas;
}

// Returns the reference that the band's add gives, so callers can still change the font or
// shrinking of the new item.
ReportItemDataText &TextoConfiguracao(ReportBand &banda, const QString &nome, const QString &campo, const QRectF &area)
{
    auto &texto = banda.add<ReportItemDataText>(nome, area);
    texto.bind(TmstRelatorio::PipelineConfiguracao, campo);
    texto.font = ReportFont(QStringLiteral("Arial"), 8);
    return texto;
}
