#pragma once

#include <QByteArray>

#include <vector>

// A PDF file put together object by object: numbers handed out first, the
// objects written in any order, then the cross-reference table and the
// trailer. Streams are compressed with Flate.
class ReportPdfFile {
public:
    ReportPdfFile();

    // A new object number, for references written before the object.
    int reserve();
    // Writes object `number` (reserved before) with its dictionary or value.
    void write(int number, const QByteArray &body);
    // Writes a stream object: `dictionary` holds the entries besides
    // /Length and /Filter, without the << >>.
    void writeStream(int number, const QByteArray &dictionary, QByteArrayView data);
    // The finished file, with its catalog and information dictionary.
    QByteArray finish(int catalog, int info);

private:
    QByteArray m_bytes;
    std::vector<qsizetype> m_offsets;  // by object number; 0 for number 0
};

// Numbers as PDF operands: at most three decimals, without trailing zeros.
// formatPdfNumber writes one into a buffer of 32 characters at least and
// gives the end.
char *formatPdfNumber(char *buffer, double value);
void appendPdfNumber(QByteArray &out, double value);
QByteArray pdfNumber(double value);
