/*
 * Helpers for report tests. Some run external PDF tools through runTool and pick apart their
 * output: pdftotext, pdfinfo, pdftoppm and zbarimg. Others search a rendered in-memory document,
 * and the rest build table pipelines and report layouts for tests to render. runTool is where a
 * tool that hangs or fails becomes a non-fatal gtest failure with an empty result, so the parsers
 * built on it see empty text instead of stopping the run. The layout builders dereference
 * report.layout.body, so it must already exist. They give each band and item a fixed name so tests
 * can find it again.
 */
#include "ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/base/Currency.h"
#include "platform/report/ReportItemDataSum.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemSystemField.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QString runTool(const QString &program, const QStringList &arguments)
{
    // Waits up to sixty seconds; on a timeout the failure carries QProcess's error string and an
    // empty string is returned, so the test goes on without the output.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish: " << process.errorString().toStdString();
        return {};
    }
    // A crash and a nonzero exit code both count as failure; the tool's standard error goes into
    // the failure message.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString &pdfPath, int page)
{
    QStringList arguments;
    // A page of 0 or less passes no -f/-l, so every page is read; page 3 gives -f 3 -l 3.
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    // The output name "-" makes pdftotext write to standard output, which is what runTool returns.
    arguments << pdfPath << "-";
    return runTool("pdftotext", arguments);
}

QString pdfInfo(const QString &pdfPath, const QString &key)
{
    const QString output = runTool("pdfinfo", {pdfPath});
    for (const QString &line : output.split(u'\n')) {
        // Only a line that starts with the key and a colon matches, and the value after the colon
        // is trimmed; a key that appears on no line gives an empty string.
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    }
    return {};
}

QStringList decodeBarcodes(const QString &pdfPath, int page, int dpi)
{
    // The folder and the PNG inside it are removed when this function returns, after zbarimg has
    // read the image.
    QTemporaryDir folder;
    const QString prefix = folder.filePath("page");
    // -singlefile writes exactly prefix.png, with no page-number suffix, which is the name handed
    // to zbarimg next.
    runTool("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", "-f", QString::number(page), "-l", QString::number(page),
                         pdfPath, prefix});
    // zbarimg runs outside runTool, so its exit status is never checked and a page with nothing
    // readable just gives an empty list.
    QProcess zbar;
    zbar.start("zbarimg", {"-q", prefix + ".png"});
    zbar.waitForFinished(60000);
    QStringList codes = QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Sorted so a test can compare against a fixed list whatever order zbarimg reports codes in.
    codes.sort();
    return codes;
}

QRectF pdfWordBox(const QString &pdfPath, const QString &word)
{
    // Captures xMin, yMin, xMax, yMax and the text of each word element in the -bbox output; being
    // static, the pattern is compiled once for all calls.
    static const QRegularExpression pattern(
        QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    auto it = pattern.globalMatch(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")}));
    while (it.hasNext()) {
        const auto match = it.next();
        // Whole-text comparison: the first word equal to `word` wins, so "Total" does not match a
        // word "Total:".
        if (match.captured(5) == word)
            return QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                          QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
    }
    ADD_FAILURE() << "no word " << word.toStdString();
    return {};
}

bool containsInOrder(const QString &haystack, const QStringList &needles)
{
    // Each search starts just past the previous match, so needles can't overlap: "abab" with
    // "ab","ab" succeeds (second at 2), "aba" with "ab","ba" fails; an empty needle list gives
    // true.
    qsizetype from = 0;
    for (const QString &needle : needles) {
        const qsizetype at = haystack.indexOf(needle, from);
        if (at < 0)
            return false;
        from = at + needle.size();
    }
    return true;
}

QStringList documentTexts(const ReportDocument &document)
{
    QStringList texts;
    for (const ReportPage &page : document.pages)
        texts += page.texts();
    return texts;
}

std::vector<ReportTextPrimitive> findTexts(const ReportPage &page, const QString &text)
{
    std::vector<ReportTextPrimitive> found;
    for (const ReportPrimitive &primitive : page.items) {
        // Primitives holding another alternative of the variant give a null pointer and are
        // skipped; matches are copied out in page order.
        const auto *item = std::get_if<ReportTextPrimitive>(&primitive);
        if (item && item->text() == text)
            found.push_back(*item);
    }
    return found;
}

std::unique_ptr<ReportTablePipeline> makeTable(const QStringList &fields, const QList<QVariantList> &rows)
{
    auto table = std::make_unique<ReportTablePipeline>(fields);
    for (const QVariantList &row : rows)
        table->appendRow(row);
    return table;
}

void buildListReport(Report &report, const QString &pipeline, const QString &title, const QStringList &fields,
                     double detailHeight)
{
    // A4 portrait with 10 mm margins leaves 190 mm of width, the span used for the title and the
    // columns below.
    report.layout.page = ReportPageSetup::a4Portrait(10);
    report.layout.body->pipeline = pipeline;
    auto &header = report.layout.addPageHeader("bndCabecalho", 12);
    header.add<ReportItemLabel>("lblTitulo", {0, 0, 190, 8}).caption = title;
    auto &detail = report.layout.body->addDetail("bndDetalhe", detailHeight);
    // The width is shared equally and each item is 2 narrower, leaving a gap: three fields give
    // columns at 0, 63.33 and 126.67 with items 61.33 wide. The max with 1 avoids a division by
    // zero; an empty list adds no items.
    const double width = 190.0 / std::max<qsizetype>(fields.size(), 1);
    for (qsizetype i = 0; i < fields.size(); ++i)
        detail.add<ReportItemDataText>("dbt" + fields[i], {i * width, 0, width - 2, detailHeight}).bind("", fields[i]);
    auto &footer = report.layout.addPageFooter("bndRodape", 8);
    auto &pages = footer.add<ReportItemSystemField>("sysPagina", {100, 0, 90, 6});
    pages.kind = ReportItemSystemField::Kind::PageSet;
    pages.hAlign = ReportHAlign::Right;
}

QVariant moneyValue(const char *text)
{
    // The text must be an amount Currency::parse accepts with '.' as decimal separator, since its
    // result is dereferenced with no check.
    return QVariant::fromValue(*Currency::parse(QString::fromLatin1(text), u'.'));
}

ReportItemDataSum &addSum(ReportBand &band, const QString &name, const QString &field, double x)
{
    // Each sum is 40 wide and 5 high at the band's top; the default x of 100 puts it under
    // dbtValor in buildGroupedReport.
    auto &sum = band.add<ReportItemDataSum>(name, {x, 0, 40, 5});
    sum.bind("", field);
    sum.mask = "#,0.00;-#,0.00";
    return sum;
}

std::unique_ptr<ReportTablePipeline> sales()
{
    // Rows are already ordered by client, so a group on TX_CLIENTE breaks into three groups
    // totalling 60.00, 10.00 and 1.00, with a grand total of 71.00.
    return makeTable({"TX_CLIENTE", "TX_PRODUTO", "VL_TOTAL"}, {{"Ana", "Arroz", moneyValue("10.00")},
                                                                {"Ana", "Feijão", moneyValue("20.00")},
                                                                {"Ana", "Óleo", moneyValue("30.00")},
                                                                {"Bruno", "Sal", moneyValue("5.50")},
                                                                {"Bruno", "Açúcar", moneyValue("4.50")},
                                                                {"Carla", "Café", moneyValue("1.00")}});
}

void buildGroupedReport(Report &report)
{
    report.layout.page = ReportPageSetup::a4Portrait(10);
    auto &body = *report.layout.body;
    body.pipeline = "Vendas";
    // The group's header and footer bands surround the detail rows of each run of equal TX_CLIENTE
    // values.
    auto &group = body.addGroup("grpCliente", "TX_CLIENTE");
    group.addHeader("bndCliente", 6).add<ReportItemDataText>("dbtCliente", {0, 0, 80, 5}).bind("", "TX_CLIENTE");
    addSum(group.addFooter("bndTotalCliente", 6), "sumCliente", "VL_TOTAL");
    auto &detail = body.addDetail("bndDetalhe", 6);
    detail.add<ReportItemDataText>("dbtProduto", {10, 0, 60, 5}).bind("", "TX_PRODUTO");
    auto &value = detail.add<ReportItemDataText>("dbtValor", {100, 0, 40, 5});
    value.bind("", "VL_TOTAL");
    value.mask = "#,0.00;-#,0.00";
    auto &summary = body.addSummary("bndResumo", 6);
    summary.add<ReportItemLabel>("lblTotal", {0, 0, 40, 5}).caption = "Total Geral";
    addSum(summary, "sumGeral", "VL_TOTAL");
}

std::unique_ptr<ReportTablePipeline> numberedRows(int count)
{
    QList<QVariantList> rows;
    // Row i holds i and "Item i"; a count of 0 or less gives an empty table that still has both
    // columns.
    for (int i = 1; i <= count; ++i)
        rows.append({i, QStringLiteral("Item %1").arg(i)});
    return makeTable({"NR_ITEM", "TX_ITEM"}, rows);
}
