// A grid sorted by its titles, a grid with a data source of its own, and
// the picture of a blob field.

#include "UiTestSupport.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DBImage.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QHeaderView>
#include <QImage>

namespace {

// Encodes a solid 8x6 image as PNG in memory. The image test compares blob bytes with a fresh
// encoding of the same colour.
QByteArray pngOf(const QColor &colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class GridAndImageTest : public ClientWindowTest {};

TEST_F(GridAndImageTest, TitleClicksSortTheRowsBothWays)
{
    auto *grid = add<DBGrid>("grdClientes");
    grid->SetDataSet(table.get());
    grid->AddColumn("TX_NOME", 20, "Nome");
    grid->AddColumn("TP_SITUACAO", 2, "Sit.");
    grid->SetTitleSort(true);
    ShowActive(*window);
    QHeaderView *titles = grid->horizontalHeader();
    auto names = [&] {
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown << grid->model()->index(row, 0).data().toString();
        return shown;
    };

    // Emitting the header signal directly stands in for a click. Sorting on status puts both "A"
    // rows first while keeping their original order.
    titles->sectionClicked(1);
    EXPECT_EQ(names(), QStringList({"Ana Souza", "Cecília Araújo", "Bruno Lima"})) << "A before I, stable";
    titles->sectionClicked(0);
    EXPECT_EQ(names(), QStringList({"Ana Souza", "Bruno Lima", "Cecília Araújo"}));
    // A second click on the same column flips it to descending.
    titles->sectionClicked(0);
    EXPECT_EQ(names(), QStringList({"Cecília Araújo", "Bruno Lima", "Ana Souza"}));
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(field("TX_NOME").AsString(), "Ana Souza") << "the current row stays";
    // The dataset keeps its current record, while that record's row in the view moves to 2 under
    // the descending sort.
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

TEST_F(GridAndImageTest, AGridWithItsOwnDataSourceFollowsTheDataset)
{
    auto *grid = add<DBGrid>("grdContatos");
    grid->SetDataSet(table.get());
    grid->AddColumn("TX_NOME", 20, "Nome");
    ShowActive(*window);
    ASSERT_NE(grid->GetDataSource(), nullptr);
    // SetDataSet gives the grid a data source of its own, distinct from the fixture's.
    EXPECT_NE(grid->GetDataSource(), source);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    table->Last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

TEST_F(GridAndImageTest, ImageShowsTheBlobAndLoadsAFile)
{
    MemTable fotos;
    fotos.SetName("tblFotos");
    fotos.AddField("ID_FOTO", FieldType::Integer);
    fotos.AddField("BL_FOTO", FieldType::Blob);
    fotos.Open();
    // Both rows start with a null blob.
    for (int id : {1, 2}) {
        fotos.Append();
        fotos.FieldByName("ID_FOTO").SetAsInteger(id);
        fotos.Post();
    }
    fotos.First();
    DataSource dtsFotos;
    dtsFotos.SetDataSet(&fotos);
    auto *imgFoto = add<DBImage>("imgFoto");
    imgFoto->Bind(&dtsFotos, "BL_FOTO");
    imgFoto->resize(40, 30);
    ShowActive(*window);
    EXPECT_FALSE(imgFoto->HasPicture());

    fotos.Edit();
    fotos.FieldByName("BL_FOTO").SetAsBytes(pngOf(Qt::red));
    fotos.Post();
    EXPECT_TRUE(imgFoto->HasPicture());
    // Moving to the second row, whose blob is null, clears the picture.
    fotos.Next();
    EXPECT_FALSE(imgFoto->HasPicture());

    TempDir folder;
    const QString path = folder.file("azul.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngOf(Qt::blue));
    file.close();
    ASSERT_TRUE(imgFoto->LoadFromFile(path));
    // Loading a file puts the dataset into Edit and writes the file's bytes into the blob field.
    EXPECT_EQ(fotos.State(), DatasetState::Edit);
    EXPECT_EQ(fotos.FieldByName("BL_FOTO").AsBytes(), pngOf(Qt::blue));
    EXPECT_TRUE(imgFoto->HasPicture());
    // A missing file makes LoadFromFile return false.
    EXPECT_FALSE(imgFoto->LoadFromFile(folder.file("nada.png")));
    imgFoto->Clear();
    EXPECT_TRUE(fotos.FieldByName("BL_FOTO").IsNull());
    EXPECT_FALSE(imgFoto->HasPicture());
    // Cancel drops the loaded and cleared blob.
    fotos.Cancel();
}
