// The report parts of the system data module: the pipelines that the
// layouts read by name, the layouts kept in SIS_RELATORIOS and the preview.

#include "core/udtmSistema.h"

#include "core/uAppVerInfo.h"
#include "platform/base/Exception.h"
#include "platform/report/Report.h"
#include "platform/report/ReportCallbackPipeline.h"
#include "platform/report/ReportDatasetLayoutStore.h"
#include "platform/report/ReportDatasetPipeline.h"

#include <QScopedValueRollback>

// The report objects of the data module, made together. The first is one pipeline whose three
// fields are answered by pplSistemaGetFieldValue. Next come one pipeline over tblEmpresa and one
// over tblRelatorios. Last is a layout store over tblRelatorios, keyed by TX_RELATORIO, with the
// layout in TL_RELATORIO.
struct TdtmSistema::Relatorios {
    explicit Relatorios(TdtmSistema &sistema)
        : pplSistema({QStringLiteral("CD_VERSAO"), QStringLiteral("TX_MODULO"), QStringLiteral("TX_SISTEMA")},
                     [&sistema](const QString &campo) { return sistema.pplSistemaGetFieldValue(campo); }),
          pplEmpresa(&sistema.tblEmpresa),
          pplRelatorios(&sistema.tblRelatorios),
          layouts(sistema.tblRelatorios, QStringLiteral("TX_RELATORIO"), QStringLiteral("TL_RELATORIO"))
    {
    }

    ReportCallbackPipeline pplSistema;
    ReportDatasetPipeline pplEmpresa;
    ReportDatasetPipeline pplRelatorios;
    ReportDatasetLayoutStore layouts;
};

// Made at the first call of any accessor below and reused afterwards, so every report is bound to
// the same set of pipelines and the same layout store.
TdtmSistema::Relatorios &TdtmSistema::relatorios()
{
    if (!m_relatorios)
        m_relatorios = std::make_shared<Relatorios>(*this);
    return *m_relatorios;
}

ReportPipeline &TdtmSistema::pplSistema()
{
    return relatorios().pplSistema;
}

ReportPipeline &TdtmSistema::pplEmpresa()
{
    return relatorios().pplEmpresa;
}

ReportPipeline &TdtmSistema::pplRelatorios()
{
    return relatorios().pplRelatorios;
}

ReportLayoutStore &TdtmSistema::LayoutsRelatorios()
{
    return relatorios().layouts;
}

// While m_layoutEmbutido is set, the report keeps the layout it already has. Otherwise the stored
// layout is applied, and any message it reports is written to the log under the program's file
// name and version.
void TdtmSistema::CarregarLayoutRelatorio(Report &relatorio)
{
    if (m_layoutEmbutido)
        return;
    applyStoredLayout(relatorio, LayoutsRelatorios(), [this](const QString &mensagem) {
        GravarLog(AppVerInfo->OriginalFilename(), AppVerInfo->FileVersion(), mensagem);
    });
}

void TdtmSistema::LigarPipelinesSistema(Report &relatorio)
{
    // Each entry pairs one of the module's pipeline names with its pipeline; reaching the
    // pipelines here also creates the report objects if needed.
    const std::pair<const QString &, ReportPipeline &> pipelines[] = {
        {PipelineSistema, pplSistema()},
        {PipelineEmpresa, pplEmpresa()},
        {PipelineRelatorios, pplRelatorios()},
    };
    for (const auto &[nome, pipeline] : pipelines) {
        // A pipeline that the report already has under one of these names is kept; only the
        // missing names get the system's pipeline.
        if (!relatorio.pipeline(nome))
            relatorio.setPipeline(nome, &pipeline);
    }
}

void TdtmSistema::VisualizarRelatorio(Report &relatorio)
{
    // JanelaVisualizacao is a callable set from outside; when it is empty the exception is raised
    // before any pipeline is bound.
    if (!JanelaVisualizacao)
        throw Exception(QStringLiteral("A visualização de relatórios não está disponível neste programa."));
    LigarPipelinesSistema(relatorio);
    JanelaVisualizacao(relatorio);
}

void TdtmSistema::VisualizarRelatorioEmbutido(Report &relatorio)
{
    // The rollback puts back the flag's earlier value when the preview ends, also when it throws,
    // so later previews read the stored layouts again.
    QScopedValueRollback embutido(m_layoutEmbutido, true);
    VisualizarRelatorio(relatorio);
}
