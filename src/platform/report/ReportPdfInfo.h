#pragma once

#include <QByteArray>

struct ReportDocumentInfo;

// The document information dictionary: title, author, subject, keywords,
// creator, the producer and the creation date.
QByteArray pdfDocumentInfoDictionary(const ReportDocumentInfo &info);

// Replaces the document information of a finished PDF by an incremental
// update (a new information dictionary and a trailer that points to it),
// the standard way to change a PDF without rewriting it. Returns the file
// unchanged when its trailer cannot be read.
QByteArray withPdfDocumentInfo(const QByteArray &pdf, const ReportDocumentInfo &info);
