#pragma once

#include <QString>
#include <QVariant>

struct FormatSettings;

// A field value as report text, with a display mask as the layouts give
// them: number masks of FormatFloat ("#,0.00;-#,0.00", ",0.0000", "$#,0.00")
// for money (Currency), floating-point and integer values; date masks of
// FormatDateTime ("dd/mm/yyyy hh:nn") for dates. Without a mask money and
// numbers print in their shortest form and dates as the dataset shows them
// (the short date, and the time when there is one). NULL prints nothing.
// Integers of any width (whole quantities, counts, ids).
bool isIntegerValue(const QVariant &value);

QString formatReportValue(const QVariant &value, const QString &mask, const FormatSettings &settings);
