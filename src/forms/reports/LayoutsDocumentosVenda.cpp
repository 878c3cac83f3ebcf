/*
 * Returns the five columns of a sales-document list, with the date field, code caption and code
 * field supplied by the caller. The columns are laid out left to right with a small gap between
 * each: the date at 0 (width 20), the code at 22 (20), the client at 44 (90), the total at 136
 * (28) and the status at 168 (30).
 */
#include "forms/reports/LayoutsDocumentosVenda.h"

std::vector<ReportListColumn> ColunasDocumentosVenda(const QString &campoData, const QString &legendaCodigo,
                                                     const QString &campoCodigo)
{
    return {
        {QStringLiteral("Emissão"), campoData, QStringLiteral("dd/mm/yyyy"), 0, 20},
        {legendaCodigo, campoCodigo, QString(), 22, 20},
        {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 44, 90},
        {QStringLiteral("Vlr. Total"), QStringLiteral("VL_TOTAL"), QStringLiteral("#,0.00;-#,0.00"), 136, 28,
         ReportHAlign::Right, true},
        {QStringLiteral("Situação"), QStringLiteral("TX_SITUACAO"), QString(), 168, 30},
    };
}
