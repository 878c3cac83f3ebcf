#pragma once

#include "platform/report/ReportUnits.h"

#include <QColor>

class QJsonObject;

// The pen of lines and borders: its width in millimetres (one report pixel
// unless set) and colour; an invalid colour or a width of 0 draws nothing.
struct ReportPen {
    double width = ReportUnits::px(1);
    QColor color = Qt::black;

    bool draws() const { return color.isValid() && width > 0; }

    // Written as the "penWidth" and "penColor" keys of an item.
    void write(QJsonObject &json) const;
    void read(const QJsonObject &json);
};
