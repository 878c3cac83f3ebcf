// Pictures and rich text: where they land, from which source, in which layer.

#include "ReportTestSupport.h"
#include "support/TempDir.h"

#include "platform/report/Report.h"
#include "platform/report/ReportItemImage.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemRichText.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportUnits.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// A 40 x 20 picture: red on the left half, blue on the right.
QImage picture()
{
    // Columns 0 to 19 are red and 20 to 39 blue, so pixel (5, 10) is red at any scale that keeps
    // the picture's shape.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            image.setPixelColor(x, y, Qt::red);
    }
    return image;
}

// Encodes the picture in the named format into memory, the bytes a blob field would hold.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Keeps only the image primitives, in page order; text, lines and other primitives are skipped.
std::vector<ReportImagePrimitive> images(const std::vector<ReportPrimitive> &primitives)
{
    std::vector<ReportImagePrimitive> found;
    for (const ReportPrimitive &primitive : primitives) {
        if (const auto *image = std::get_if<ReportImagePrimitive>(&primitive))
            found.push_back(*image);
    }
    return found;
}

}  // namespace

TEST(ReportPicture, PicturesFromDataFilesAndTheLayoutFitTheirBoxes)
{
    TempDir dir;
    ASSERT_TRUE(picture().save(dir.file("logo.png")));
    // Three rows hold the same picture as PNG, JPEG and BMP; the fourth holds bytes that decode to
    // no picture and must draw nothing.
    auto rows = makeTable({"BL_LOGO"}, {{encoded(picture(), "PNG")},
                                        {encoded(picture(), "JPEG")},
                                        {encoded(picture(), "BMP")},
                                        {QByteArray("não é imagem")}});
    Report report("Logos");
    // With 0 as the argument, rendered rectangles equal band coordinates. The watermark test below
    // uses 7 and finds its picture shifted by 7.
    report.layout.page = ReportPageSetup::a4Portrait(0);
    report.layout.body->pipeline = "Empresa";
    auto &detail = report.layout.body->addDetail("bndDetalhe", 30);
    auto &fromData = detail.add<ReportItemImage>("imgDados", {0, 0, 40, 40});
    fromData.data.field = "BL_LOGO";
    auto &title = report.layout.body->addTitle("bndTitulo", 30);
    auto &fromFile = title.add<ReportItemImage>("imgArquivo", {0, 0, 60, 20});
    fromFile.fileName = dir.file("logo.png");
    fromFile.fit = ReportItemImage::Fit::Stretch;
    auto &missing = title.add<ReportItemImage>("imgFaltando", {0, 0, 10, 10});
    missing.fileName = dir.file("nao-existe.png");
    auto &embedded = title.add<ReportItemImage>("imgLayout", {100, 0, 40, 40});
    embedded.picture = picture();
    // Proportional without centring keeps the 40 × 20 picture at the top of its 40 × 40 box,
    // giving (100, 0, 40, 20).
    embedded.fit = ReportItemImage::Fit::Proportional;
    embedded.center = false;
    report.setPipeline("Empresa", rows.get());
    const ReportDocument document = report.render();

    // The file's, the layout's, then the three readable data pictures; the
    // missing file and the bytes that are no picture draw nothing.
    const auto found = images(document.pages[0].items);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].rect, QRectF(0, 0, 60, 20));
    EXPECT_EQ(found[1].rect, QRectF(100, 0, 40, 20));
    // Proportional and centred in a 40 x 40 box: 40 x 20 in its middle.
    EXPECT_EQ(found[2].rect, QRectF(0, 30 + 10, 40, 20));
    // JPEG is lossy, so colours are checked against thresholds rather than for exact red.
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(found[i].image.size(), QSize(40, 20)) << i;
        EXPECT_LT(found[i].image.pixelColor(5, 10).blue(), 60) << i;
        EXPECT_GT(found[i].image.pixelColor(5, 10).red(), 200) << i;
    }
    // The third data row, in the third detail band: 30 for the title, plus 2 × 30 for the two
    // earlier details, plus 10 of centring, gives y = 100.
    EXPECT_EQ(found[4].rect, QRectF(0, 30 + 2 * 30 + 10, 40, 20));
}

TEST(ReportPicture, AWatermarkIsDrawnUnderEverythingElse)
{
    Report report("DANFE");
    report.layout.page = ReportPageSetup::a4Portrait(7);
    auto &title = report.layout.body->addTitle("bndTitulo", 100);
    title.add<ReportItemLabel>("lblTexto", {0, 40, 100, 10}).caption = "Texto por cima";
    auto &mark = title.add<ReportItemImage>("imgMarcaDagua", {0, 0, 196, 100});
    mark.picture = picture();
    // A background picture goes to page.background instead of page.items, as the two checks below
    // show.
    mark.background = true;
    const ReportDocument document = report.render();

    const ReportPage &page = document.pages[0];
    ASSERT_EQ(page.background.size(), 1u);
    // Proportional and centred: 196 x 98 in the 196 x 100 box.
    EXPECT_EQ(std::get<ReportImagePrimitive>(page.background[0]).rect, QRectF(7, 8, 196, 98));
    EXPECT_TRUE(images(page.items).empty());
    // Painted: the picture under the text, the text still black on top.
    const QImage painted = ReportPainter::pageImage(page, 96);
    // At (50, 30) mm the point lies in the red left half (x 7 to 105, y 8 to 106) and above the
    // label, so red there shows the watermark was painted.
    EXPECT_EQ(painted.pixelColor(int(ReportUnits::toDevice(50, 96)), int(ReportUnits::toDevice(30, 96))),
              QColor(Qt::red));
}

TEST(ReportPicture, RichTextGrowsItsBandAndReachesThePdf)
{
    Report report("Créditos");
    auto &title = report.layout.body->addTitle("bndTitulo", 5);
    auto &rich = title.add<ReportItemRichText>("rtfSistema", {0, 0, 50, 5});
    rich.html = "<p align=\"right\">Sistema <b>Ovani</b></p><p>segunda linha</p><p>terceira linha</p>";
    rich.stretch = true;
    report.layout.body->addSummary("bndResumo", 5).add<ReportItemLabel>("lblFim", {0, 0, 30, 5}).caption = "Fim";
    const ReportDocument document = report.render();

    const auto &primitive = std::get<ReportRichTextPrimitive>(document.pages[0].items[0]);
    EXPECT_GT(primitive.rect.height(), 10);
    // The summary moves down by the rich text's full height, so the title band grew with its
    // content instead of keeping its 5.
    EXPECT_NEAR(findTexts(document.pages[0], "Fim").front().rect.y(), 6 + primitive.rect.height(), 1e-6);
    TempDir dir;
    ReportPdfWriter::write(document, dir.file("creditos.pdf"));
    // The bold run reads back joined to the rest of its paragraph's text.
    EXPECT_TRUE(containsInOrder(pdfText(dir.file("creditos.pdf")),
                                {"Sistema Ovani", "segunda linha", "terceira linha", "Fim"}));
}
