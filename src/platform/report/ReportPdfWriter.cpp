/*
 * Turns a rendered ReportDocument into PDF bytes and stores them in a file. `write` first tries
 * `ownPdf`, which writes every object itself through one ReportPdfFile and one ReportPdfResources
 * shared by all pages. If any primitive is refused, `ownPdf` gives nothing and `write` falls back
 * to `paintedPdf`, which paints each page with ReportPainter on a QPdfWriter and then adds the
 * document information. Both paths give a document without pages a 210 by 297 millimetre sheet.
 */
#include "platform/report/ReportPdfWriter.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPdfFile.h"
#include "platform/report/ReportPdfInfo.h"
#include "platform/report/ReportPdfPageContent.h"
#include "platform/report/ReportPdfResources.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <optional>

namespace {

// The sheet used when the document has no pages: 210 by 297 millimetres, upright.
constexpr QSizeF blankSheet(210, 297);

// The pages written with the PDF's own operators: fonts embedded as subsets
// read from font tables kept for the whole program, each shaped line drawn
// as one string of glyphs. Nothing when a page holds what these operators
// do not draw (rich text, a font without TrueType outlines).
std::optional<QByteArray> ownPdf(const ReportDocument &document)
{
    ReportPdfFile file;
    // Catalog, page tree and info get their object numbers first, so each page can name the page
    // tree as its parent before the tree, which lists the pages, is written.
    const int catalog = file.reserve(), pageTree = file.reserve(), info = file.reserve();
    ReportPdfResources resources(file);
    // Every page points at the same page tree and the same resource dictionary, whose number
    // exists from construction though it is written only in `finish`.
    const QByteArray parent = " /Parent " + QByteArray::number(pageTree) + " 0 R /Resources " +
                              QByteArray::number(resources.dictionary()) + " 0 R";
    std::vector<ReportPage> blank(1);
    blank.front().size = blankSheet;
    // A document without pages still becomes one blank page.
    const std::vector<ReportPage> &pages = document.pages.empty() ? blank : document.pages;
    QByteArray kids;
    for (const ReportPage &page : pages) {
        // Whole points, as printers and Qt's page sizes take a sheet.
        const QSize sheet =
            QPageSize(page.size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch).sizePoints();
        ReportPdfPageContent content(resources, sheet.height());
        // Background first, then items, so items are drawn over the background.
        for (const auto *layer : {&page.background, &page.items}) {
            for (const ReportPrimitive &primitive : *layer) {
                // One refused primitive abandons the whole file, not just this page; everything
                // written into `file` so far is dropped with it.
                if (!content.add(primitive))
                    return std::nullopt;
            }
        }
        // Both numbers are reserved up front because the page dictionary refers to its content
        // stream by number. The sheet is given in whole points: 210 by 297 mm becomes a MediaBox
        // of 595 by 842.
        const int object = file.reserve(), stream = file.reserve();
        file.writeStream(stream, QByteArray(), content.bytes());
        file.write(object, "<< /Type /Page" + parent + " /MediaBox [0 0 " + QByteArray::number(sheet.width()) + ' ' +
                               QByteArray::number(sheet.height()) + "] /Contents " + QByteArray::number(stream) +
                               " 0 R >>");
        // Kids keep the order of the pages, each as an indirect reference.
        kids += QByteArray::number(object) + " 0 R ";
    }
    file.write(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                             QByteArray::number(qsizetype(pages.size())) + " >>");
    // Fonts and the resource dictionary are written only once every page has drawn through
    // `resources`.
    resources.finish();
    file.write(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(pageTree) + " 0 R >>");
    file.write(info, pdfDocumentInfoDictionary(document.info));
    return file.finish(catalog, info);
}

// QPageSize always gets the upright size and the orientation is set apart: 297 by 210 mm becomes a
// 210 by 297 page turned to landscape. ExactMatch keeps a custom size from snapping to a standard
// paper.
QPageLayout pageLayout(const QSizeF &size)
{
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// The pages painted on Qt's PDF writer, for what the PDF's own operators do
// not draw.
QByteArray paintedPdf(const ReportDocument &document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // Writer and painter live in an inner scope, so both are gone before `bytes` is used.
        QPdfWriter writer(&buffer);
        writer.setResolution(ReportPdfWriter::Resolution);
        writer.setTitle(document.info.title);
        writer.setCreator(document.info.creator);
        // The first page's layout must be set before the painter begins, since beginning starts
        // that page.
        writer.setPageLayout(pageLayout(document.pages.empty() ? blankSheet : document.pages.front().size));
        QPainter painter(&writer);
        for (std::size_t i = 0; i < document.pages.size(); ++i) {
            if (i > 0) {
                // Each later page's layout is set before `newPage`, so the new page takes its own
                // sheet size.
                writer.setPageLayout(pageLayout(document.pages[i].size));
                writer.newPage();
            }
            ReportPainter::paintPage(painter, document.pages[i], ReportPdfWriter::Resolution);
        }
        painter.end();
    }
    // The document information goes into the finished bytes, beyond the title and creator
    // QPdfWriter was given.
    return withPdfDocumentInfo(bytes, document.info);
}

}  // namespace

namespace ReportPdfWriter {

void write(const ReportDocument &document, const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString folder = file.absolutePath();
    // `mkpath` also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(folder)));
    std::optional<QByteArray> pdf = ownPdf(document);
    // `paintedPdf` runs only when `ownPdf` gave nothing.
    writeFileAtomically(file.absoluteFilePath(), pdf ? *pdf : paintedPdf(document));
}

}  // namespace ReportPdfWriter
