#include "platform/report/ReportPdfWriter.h"

#include "platform/report/ReportPdfInfo.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPainter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

QPageLayout pageLayout(const QSizeF &size)
{
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

QByteArray renderPdf(const ReportDocument &document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(ReportPdfWriter::Resolution);
        writer.setTitle(document.info.title);
        writer.setCreator(document.info.creator);
        writer.setPageLayout(pageLayout(document.pages.empty() ? QSizeF(210, 297) : document.pages.front().size));
        QPainter painter(&writer);
        for (std::size_t i = 0; i < document.pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(pageLayout(document.pages[i].size));
                writer.newPage();
            }
            ReportPainter::paintPage(painter, document.pages[i], ReportPdfWriter::Resolution);
        }
        painter.end();
    }
    return withPdfDocumentInfo(bytes, document.info);
}

}  // namespace

namespace ReportPdfWriter {

void write(const ReportDocument &document, const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString folder = file.absolutePath();
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(folder)));
    writeFileAtomically(file.absoluteFilePath(), renderPdf(document));
}

}  // namespace ReportPdfWriter
