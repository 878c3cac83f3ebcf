/*
 * Sets up the shared page of the registration printouts on a given report and returns its header
 * band, so callers can add their own items under the title. The name, page setup and body pipeline
 * are written first. The header then gets the company name, bound to the system's company
 * pipeline, and the title; the footer gets the date and the page number. The body pipeline is only
 * named here, so each caller still registers its own pipeline under that name.
 */
#include "forms/registrations/PaginaRelatorio.h"

#include "core/udtmSistema.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemSystemField.h"
#include "platform/report/ReportSection.h"

using namespace Qt::StringLiterals;

ReportBand &PaginaRelatorioCadastro(Report &relatorio, const QString &nome, const QString &titulo,
                                    const QString &pipeline, double alturaCabecalho)
{
    relatorio.name = nome;
    relatorio.layout.page = ReportPageSetup::a4Portrait(8);
    relatorio.layout.body->pipeline = pipeline;
    ReportBand &cabecalho = relatorio.layout.addPageHeader(u"bndCabecalho"_s, alturaCabecalho);
    cabecalho.add<ReportItemDataText>(u"dbtEmpresa"_s, QRectF(0, 0, 194, 6))
        .bind(TdtmSistema::PipelineEmpresa, u"TX_NOME"_s);
    cabecalho.add<ReportItemLabel>(u"lblTitulo"_s, QRectF(0, 7, 194, 6)).caption = titulo;
    ReportBand &rodape = relatorio.layout.addPageFooter(u"bndRodape"_s, 6);
    rodape.add<ReportItemSystemField>(u"sysData"_s, QRectF(0, 0, 60, 5)).kind = ReportItemSystemField::Kind::Date;
    // The page-number field starts at 150 mm and is 44 mm wide, so its right edge meets the 194 mm
    // width of the header items.
    rodape.add<ReportItemSystemField>(u"sysPagina"_s, QRectF(150, 0, 44, 5)).kind =
        ReportItemSystemField::Kind::PageNumber;
    return cabecalho;
}
