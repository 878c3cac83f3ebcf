#pragma once

#include "platform/report/ReportListLayout.h"

#include <vector>

// The columns of a list of sales documents (quotes, orders): issue date,
// code, client (TX_CLIENTE), total (VL_TOTAL, summed) and status text
// (TX_SITUACAO).
std::vector<ReportListColumn> ColunasDocumentosVenda(const QString &campoData, const QString &legendaCodigo,
                                                     const QString &campoCodigo);
