#pragma once

#include <QGlyphRun>
#include <QList>

class QPaintDevice;
class QString;
struct ReportFont;

// A line of text shaped into positioned glyphs: positions in pixels of the
// device it was shaped for, from the line's left end, the baseline at
// `ascent`.
struct ReportShapedLine {
    QList<QGlyphRun> runs;
    double ascent = 0;
};

// The line shaped once per font, device resolution and text, and then
// remembered: drawing a shaped line skips the shaping that most of a text's
// drawing time goes to, and report texts repeat (units, codes, rates,
// zeros). Forgotten all at once when the list grows long. The reference
// stays valid until the next call.
const ReportShapedLine &reportShapedLine(const ReportFont &font, QPaintDevice *device, const QString &text);
