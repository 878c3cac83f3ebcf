// What the PDF writer draws, read back from the file: pictures, colours and
// lines seen on the rendered page, pictures and fonts as the file holds
// them (pdfimages, pdffonts), text where the layout measured it
// (pdftotext -bbox).

#include "ReportTestSupport.h"
#include "support/TempDir.h"

#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportTextMeasure.h"
#include "platform/report/ReportUnits.h"

#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr int renderDpi = 150;

ReportDocument onePage(const QSizeF &size, std::vector<ReportPrimitive> items)
{
    ReportDocument document;
    document.pages.resize(1);
    document.pages[0].size = size;
    document.pages[0].items = std::move(items);
    return document;
}

// The page as pdftoppm renders it.
QImage renderedPage(const QString &pdf, int page)
{
    const QString base = pdf + QStringLiteral("-%1").arg(page);
    runTool("pdftoppm", {"-r", QString::number(renderDpi), "-f", QString::number(page), "-l", QString::number(page),
                         "-png", "-singlefile", pdf, base});
    return QImage(base + ".png");
}

// The colour at a point of the page, in millimetres.
QColor colourAt(const QImage &page, double x, double y)
{
    return page.pixelColor(int(ReportUnits::toDevice(x, renderDpi)), int(ReportUnits::toDevice(y, renderDpi)));
}

bool near(const QColor &seen, const QColor &expected, int tolerance = 12)
{
    return std::abs(seen.red() - expected.red()) <= tolerance &&
           std::abs(seen.green() - expected.green()) <= tolerance && std::abs(seen.blue() - expected.blue()) <= tolerance;
}

std::string text(const QColor &colour)
{
    return colour.name().toStdString();
}

double points(double millimetres)
{
    return millimetres * 72 / ReportUnits::MillimetresPerInch;
}

// A 40 x 20 picture: red on the left half; on the right, blue or nothing.
QImage picture(bool transparentHalf)
{
    QImage image(40, 20, transparentHalf ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(transparentHalf ? QColor(Qt::transparent) : QColor(Qt::blue));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            image.setPixelColor(x, y, Qt::red);
    }
    return image;
}

ReportTextPrimitive textAt(const QRectF &rect, const QString &line, const ReportFont &font,
                           ReportHAlign align = ReportHAlign::Left)
{
    ReportTextPrimitive result;
    result.rect = rect;
    result.font = font;
    result.lines = {line};
    result.hAlign = align;
    return result;
}

}  // namespace

TEST(ReportPdfDrawing, PicturesFillsAndLinesLandWhereThePageHasThem)
{
    const ReportDocument document =
        onePage({100, 60}, {ReportImagePrimitive{{10, 10, 40, 20}, picture(false)},
                            ReportRectPrimitive{{60, 10, 30, 20}, 0, QColor(), QColor(255, 0, 0, 128)},
                            ReportLinePrimitive{{10, 40}, {90, 40}, 1.0, QColor(0, 128, 0)},
                            ReportRectPrimitive{{60, 45, 30, 10}, 0.8, Qt::blue, QColor()}});
    TempDir dir;
    const QString file = dir.file("desenho.pdf");
    ReportPdfWriter::write(document, file);
    EXPECT_EQ(pdfInfo(file, "Page size"), "283 x 170 pts");

    const QImage page = renderedPage(file, 1);
    ASSERT_FALSE(page.isNull());
    const struct {
        double x, y;
        QColor colour;
    } expected[] = {
        {20, 20, Qt::red},  {40, 20, Qt::blue},
        {75, 20, QColor(255, 127, 127)},  // half-transparent red over the white sheet
        {50, 40, QColor(0, 128, 0)},      {60, 50, Qt::blue},  // the border
        {75, 50, Qt::white},                                  // not filled
        {5, 5, Qt::white},
    };
    for (const auto &point : expected) {
        const QColor seen = colourAt(page, point.x, point.y);
        EXPECT_TRUE(near(seen, point.colour)) << point.x << "," << point.y << ": " << text(seen);
    }
}

TEST(ReportPdfDrawing, APictureOnSeveralPagesIsWrittenOnceWithItsTransparency)
{
    const QImage logo = picture(true);
    ReportDocument document = onePage({100, 60}, {ReportImagePrimitive{{10, 10, 40, 20}, logo}});
    document.pages.push_back(document.pages[0]);
    TempDir dir;
    const QString file = dir.file("logotipo.pdf");
    ReportPdfWriter::write(document, file);

    // page num type width height color comp bpc enc interp object ID ...
    QStringList imageObjects;
    int masks = 0;
    for (const QString &line : runTool("pdfimages", {"-list", file}).split('\n').mid(2)) {
        const QStringList columns = line.simplified().split(' ');
        if (columns.size() < 12)
            continue;
        if (columns[2] == "image")
            imageObjects.append(columns[11]);
        masks += columns[2] == "smask" ? 1 : 0;
    }
    ASSERT_EQ(imageObjects.size(), 2);
    EXPECT_EQ(imageObjects[0], imageObjects[1]);
    EXPECT_EQ(masks, 2);

    const QImage page = renderedPage(file, 2);
    EXPECT_TRUE(near(colourAt(page, 20, 20), Qt::red)) << text(colourAt(page, 20, 20));
    EXPECT_TRUE(near(colourAt(page, 40, 20), Qt::white)) << text(colourAt(page, 40, 20));
}

TEST(ReportPdfDrawing, TextReadsBackWithItsCharactersWhereTheLayoutMeasuredIt)
{
    const ReportFont serif("Times New Roman", 12);
    ReportFont underlined("Arial", 10, true);
    underlined.underline = true;
    const QString accented = QStringLiteral("Ação São João – nº ½ € ü");
    ReportTextPrimitive turned = textAt({150, 10, 8, 40}, "Girado", ReportFont("Courier New", 9));
    turned.rotation = 90;
    const ReportDocument document = onePage(
        {180, 80}, {textAt({10, 10, 120, 8}, accented, serif),
                    textAt({10, 25, 120, 8}, "Valor 1.234,56", ReportFont("Arial", 8), ReportHAlign::Right),
                    textAt({10, 40, 120, 8}, "Sublinhado", underlined), turned});
    TempDir dir;
    const QString file = dir.file("textos.pdf");
    ReportPdfWriter::write(document, file);

    const QString all = pdfText(file);
    for (const QString &line : {accented, QStringLiteral("Valor 1.234,56"), QStringLiteral("Sublinhado"),
                                QStringLiteral("Girado")})
        EXPECT_TRUE(all.contains(line)) << line.toStdString() << "\n" << all.toStdString();

    // The left-aligned text starts at its box; the right-aligned one ends at
    // its box's right edge, as wide as the layout measured it.
    EXPECT_NEAR(pdfWordBox(file, "Ação").left(), points(10), 0.3);
    const QRectF value = pdfWordBox(file, "1.234,56");
    EXPECT_NEAR(value.right(), points(130), 0.3);
    const ReportTextMeasure &measure = ReportTextMeasure::of(ReportFont("Arial", 8));
    EXPECT_NEAR(value.width(), points(measure.width("1.234,56")), 0.3);

    // The underline runs under the letters (none of which descends).
    const QImage page = renderedPage(file, 1);
    const double baseline = 40 + ReportTextMeasure::of(underlined).ascent();
    const double middle = 10 + ReportTextMeasure::of(underlined).width("Sublinhado") / 2;
    bool underline = false;
    for (double y = baseline + 0.1; y < baseline + 1.0; y += 0.05)
        underline = underline || colourAt(page, middle, y).lightness() < 100;
    EXPECT_TRUE(underline);

    // Each font as a subset of its own glyphs, with the map back to text.
    const QStringList fonts = runTool("pdffonts", {file}).split('\n').mid(2, 3);
    ASSERT_EQ(fonts.size(), 3);
    for (const QString &font : fonts) {
        EXPECT_TRUE(font.contains(QRegularExpression("^[A-Z]{6}\\+Liberation"))) << font.toStdString();
        EXPECT_TRUE(font.contains(QRegularExpression("CID TrueType +Identity-H +yes yes yes"))) << font.toStdString();
    }
}

TEST(ReportPdfDrawing, AFontWithoutTrueTypeOutlinesStillPrints)
{
    // An OpenType font of PostScript outlines (the URW fonts that come with
    // Ghostscript, which ImageMagick brings).
    ASSERT_TRUE(QFontDatabase::hasFamily("Nimbus Sans"));
    const ReportDocument document =
        onePage({100, 40}, {textAt({10, 10, 80, 8}, "Texto em Nimbus", ReportFont("Nimbus Sans", 10)),
                            textAt({10, 20, 80, 8}, "Texto em Arial", ReportFont("Arial", 10))});
    TempDir dir;
    const QString file = dir.file("nimbus.pdf");
    ReportPdfWriter::write(document, file);
    EXPECT_TRUE(containsInOrder(pdfText(file), {"Texto em Nimbus", "Texto em Arial"})) << pdfText(file).toStdString();
}
