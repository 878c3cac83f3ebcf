/*
 * Writes a PDF's document information and attaches it to a finished file without rewriting it. It
 * reads the last startxref, /Root, /Size and /ID from the file's final bytes, then appends a new
 * information object numbered by the old /Size. After that object it adds a one-entry
 * cross-reference section and a trailer whose /Prev points back to the earlier cross-reference.
 */
#include "platform/report/ReportPdfInfo.h"

#include "platform/report/ReportDocument.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// A PDF text string: UTF-16BE with its byte-order mark, in hexadecimal.
QByteArray pdfText(const QString &text)
{
    // The byte-order mark marks the string as UTF-16BE. Each QChar is already a UTF-16 code unit,
    // so surrogate pairs pass through unchanged; "A" becomes <FEFF0041>.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

// The last match in the file's tail, where its trailer stands.
QByteArray lastMatch(const QByteArray &pdf, const QRegularExpression &pattern)
{
    QByteArray found;
    // Only the last 4096 bytes are searched, so the trailer must lie within them. Latin-1
    // conversion keeps each byte as one character, so the captured bytes come back unchanged.
    auto it = pattern.globalMatch(QString::fromLatin1(pdf.right(4096)));
    while (it.hasNext())
        found = it.next().captured(1).toLatin1();
    return found;
}

}  // namespace

QByteArray pdfDocumentInfoDictionary(const ReportDocumentInfo &info)
{
    QByteArray dictionary = "<<";
    auto add = [&](const char *key, const QString &value) {
        // Empty fields are left out of the dictionary.
        if (!value.isEmpty())
            dictionary += " /" + QByteArray(key) + ' ' + pdfText(value);
    };
    add("Title", info.title);
    add("Author", info.author);
    add("Subject", info.subject);
    add("Keywords", info.keywords);
    add("Creator", info.creator);
    dictionary += " /Producer " + pdfText(QStringLiteral("Ovani"));
    // Local time in the PDF date form, without a time-zone offset.
    dictionary += " /CreationDate (D:" + QDateTime::currentDateTime().toString("yyyyMMddHHmmss").toLatin1() + ")";
    dictionary += " >>";
    return dictionary;
}

QByteArray withPdfDocumentInfo(const QByteArray &pdf, const ReportDocumentInfo &info)
{
    const QByteArray previousXref = lastMatch(pdf, QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")));
    const QByteArray root = lastMatch(pdf, QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")));
    const QByteArray size = lastMatch(pdf, QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")));
    // Without the previous xref offset, the root reference or the size, no valid update can be
    // written.
    if (previousXref.isEmpty() || root.isEmpty() || size.isEmpty())
        return pdf;
    // The file identifier is carried into the new trailer when present.
    const QByteArray id = lastMatch(pdf, QRegularExpression(QStringLiteral("(/ID\\s*\\[[^\\]]*\\])")));

    // /Size is one more than the highest object number, so the old size is a free number for the
    // new object.
    const int object = size.toInt();
    const QByteArray dictionary = pdfDocumentInfoDictionary(info);

    QByteArray result = pdf;
    // Ensures the new object starts on its own line.
    if (!result.endsWith('\n'))
        result += '\n';
    const qsizetype objectOffset = result.size();
    result += QByteArray::number(object) + " 0 obj\n" + dictionary + "\nendobj\n";
    const qsizetype xrefOffset = result.size();
    result += "xref\n" + QByteArray::number(object) + " 1\n";
    // Each entry is exactly 20 bytes: a 10-digit offset, generation 00000, "n", then CR LF. Offset
    // 12345 gives "0000012345 00000 n\r\n".
    result += QByteArray::number(objectOffset).rightJustified(10, '0') + " 00000 n\r\n";
    result += "trailer\n<< /Size " + QByteArray::number(object + 1) + " /Root " + root + " /Info " +
              QByteArray::number(object) + " 0 R /Prev " + previousXref + (id.isEmpty() ? "" : " " + id) + " >>\n";
    result += "startxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return result;
}
