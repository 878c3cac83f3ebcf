#pragma once

#include <QString>

struct ReportDocument;

// Writes a document to a PDF file without any dialog: fonts embedded as
// subsets, vector barcodes, one sheet size per page as laid out, the
// document information (title, author, subject, keywords, creator). The
// file's folder is created when missing; Exception when the folder or the
// file cannot be written.
namespace ReportPdfWriter {

// The printer resolution the file is made for: the thinnest line is one dot
// of it, and documents with rich text are painted at it.
constexpr int Resolution = 300;

void write(const ReportDocument &document, const QString &fileName);

}  // namespace ReportPdfWriter
