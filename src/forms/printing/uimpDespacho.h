#pragma once

#include "core/umstMarcacao.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"
#include "platform/report/ReportTablePipeline.h"

// "Impressão de Minuta para Despacho": one dispatch minute per sale marked
// for it (TP_IMPRESSAO_MINUTA 'S').
class TimpMinutaDespacho : public TmstMarcacao {
    Q_OBJECT
public:
    explicit TimpMinutaDespacho(QWidget *parent = nullptr);
    ~TimpMinutaDespacho() override;

    Query qryMinuta;
    ReportDatasetPipeline pplMinuta{&qryMinuta};
    Report repMinuta{QStringLiteral("Minuta para Despacho")};

    void btnVisualizarClick() override;
    void DesmarcarTodos() override;
};

// "Impressão de Etiquetas para Despacho": one address label per volume of
// each sale marked for it (TP_IMPRESSAO_ETIQUETA 'S'), numbered "n de N".
class TimpEtiquetasDespacho : public TmstMarcacao {
    Q_OBJECT
public:
    explicit TimpEtiquetasDespacho(QWidget *parent = nullptr);
    ~TimpEtiquetasDespacho() override;

    Query qryVendas;
    ReportTablePipeline pplEtiquetas;
    Report repEtiquetas{QStringLiteral("Etiquetas para Despacho")};

    // The label records of every marked sale, from the first.
    void MontarEtiquetas();
    void btnVisualizarClick() override;
    void DesmarcarTodos() override;
};
