#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLayout.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class ReportPipeline;

// What a band's BeforePrint handler learns about the moment.
struct ReportPrintState {
    int pageNumber = 1;  // within the report
};

// A report ready to print: its design (layout), the pipelines it reads by
// name, and the handlers that code attaches by band name. A stored layout
// may replace `layout` (see ReportLayoutStore); handlers and pipelines stay,
// so they must refer to bands and items by name.
//
// Declaring a report in code:
//
//   Report report("Relação de Produtos");
//   report.layout.page = ReportPageSetup::a4Portrait(6);
//   report.layout.body->pipeline = "Produtos";
//   auto &header = report.layout.addPageHeader("bndCabecalho", 20);
//   header.add<ReportItemLabel>("lblTitulo", {0, 0, 198, 8}).caption = "Relação de Produtos";
//   auto &detail = report.layout.body->addDetail("bndDetalhe", 5);
//   detail.add<ReportItemDataText>("dbtDescricao", {0, 0, 120, 5}).bind("", "TX_DESCRICAO");
//   report.setPipeline("Produtos", &produtos);
//   ReportDocument document = report.render();
class Report {
public:
    using BandEvent = std::function<void(ReportBand &band, const ReportPrintState &state)>;

    explicit Report(QString layoutName = {});
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // The layout's name: its key in the layout store and the preview's caption.
    QString name;
    ReportLayout layout;
    ReportDocumentInfo documentInfo;
    // The time printed by date and time fields; the start of rendering when unset.
    std::optional<TDateTime> printDateTime;
    // Number and date texts: "," decimals, "." thousands, whatever the machine's locale.
    FormatSettings formatSettings;

    // Pipelines are not owned and must outlive rendering.
    void setPipeline(const QString &pipelineName, ReportPipeline *pipeline);
    ReportPipeline *pipeline(const QString &pipelineName) const;

    // Called each time the band is about to print (also to measure page
    // footers when a page starts): it may hide the band, change its height
    // or its items, by page or by record.
    void setBeforePrint(const QString &bandName, BandEvent handler);
    const BandEvent *beforePrint(const QString &bandName) const;

    // Before the report lays out its first page (the layout is final then).
    std::function<void(Report &report)> BeforeReport;
    // The body's pipeline has no record and the layout asks for a message.
    std::function<void(const Report &report)> OnNoData;

    // This report alone, paged from 1.
    ReportDocument render();

private:
    QHash<QString, ReportPipeline *> m_pipelines;
    QHash<QString, BandEvent> m_beforePrint;
};

// The message a caller shows (through its dialog service) for OnNoData.
inline const QString ReportNoDataMessage = QStringLiteral("Não há dados para imprimir.");
