/*
 * Builds and previews the chart-of-accounts listing. MontarRelacaoPlanoContas lays out a header,
 * one detail row per account and a footer on a report. VisualizarRelacaoPlanoContas then lets a
 * stored layout replace that one and binds the caller's dataset under the pipeline name the items
 * use. It links the system pipelines and opens the preview last.
 */
#include "forms/registrations/RelacaoPlanoContas.h"

#include "core/udtmSistema.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemLine.h"
#include "platform/report/ReportItemSystemField.h"

using namespace Qt::StringLiterals;

namespace {

// One source for the pipeline name, so the body, the two detail fields and setPipeline cannot
// drift apart.
QString pipelinePlanoContas()
{
    return u"PlanoContas"_s;
}

} // namespace

void MontarRelacaoPlanoContas(Report &relatorio)
{
    ReportLayout &layout = relatorio.layout;
    layout.page = ReportPageSetup::a4Portrait(10);
    layout.body->pipeline = pipelinePlanoContas();
    auto &cabecalho = layout.addPageHeader(u"bndCabecalho"_s, 22);
    cabecalho.add<ReportItemDataText>(u"dbtEmpresa"_s, {0, 0, 190, 7}).bind(TdtmSistema::PipelineEmpresa, u"TX_NOME"_s);
    cabecalho.add<ReportItemLabel>(u"lblTitulo"_s, {0, 8, 190, 7}).caption = u"Relação de Plano de Contas"_s;
    cabecalho.add<ReportItemLabel>(u"lblClassificacao"_s, {0, 16, 40, 5}).caption = u"Classificação"_s;
    cabecalho.add<ReportItemLabel>(u"lblConta"_s, {42, 16, 148, 5}).caption = u"Título"_s;
    // The rule sits at y 21 in the 22 mm header, just under the column titles that run from 16 to
    // 21 mm.
    cabecalho.add<ReportItemLine>(u"linCabecalho"_s, {0, 21, 190, 1});
    auto &detalhe = layout.body->addDetail(u"bndDetalhe"_s, 5);
    detalhe.add<ReportItemDataText>(u"dbtClassificacao"_s, {0, 0, 40, 5}).bind(pipelinePlanoContas(),
                                                                              u"CD_CLASSIFICACAO"_s);
    detalhe.add<ReportItemDataText>(u"dbtTitulo"_s, {42, 0, 148, 5}).bind(pipelinePlanoContas(), u"TX_TITULO"_s);
    auto &rodape = layout.addPageFooter(u"bndRodape"_s, 8);
    rodape.add<ReportItemSystemField>(u"sysData"_s, {0, 2, 60, 5}).kind = ReportItemSystemField::Kind::Date;
    auto &pagina = rodape.add<ReportItemSystemField>(u"sysPagina"_s, {130, 2, 60, 5});
    pagina.kind = ReportItemSystemField::Kind::PageNumber;
    pagina.format = u"Página {page}"_s;
}

void VisualizarRelacaoPlanoContas(Dataset &plano)
{
    TdtmSistema *sistema = dtmSistema();
    Report relatorio(u"Relação de Plano de Contas"_s);
    MontarRelacaoPlanoContas(relatorio);
    // The stored layout is loaded before the pipelines are set, so whichever layout wins is the
    // one they feed; the preview runs while contas, which wraps plano, is still in scope.
    sistema->CarregarLayoutRelatorio(relatorio);
    ReportDatasetPipeline contas(&plano);
    relatorio.setPipeline(pipelinePlanoContas(), &contas);
    sistema->LigarPipelinesSistema(relatorio);
    sistema->VisualizarRelatorio(relatorio);
}
