// The layout editor: the tree of the layout, the properties of the chosen
// part, adding and removing, the live page, saving and cancelling.

#include "JanelasRelatorioTestSupport.h"

#include "app/ufrmEditarRelatorio.h"
#include "platform/report/ReportLayoutStore.h"
#include "platform/report/ReportLayoutText.h"
#include "platform/report/ReportPreviewWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Fixture for the editor tests. Each test builds its own report with montar and attaches the
// system's pipelines to it, so the live page has data to print. The test also gets its own
// in-memory layout store, so what one test saves is never seen by another.
class EditarRelatorioTest : public JanelasRelatorioTest {
protected:
    // The base SetUp has to run first, because sistema() is used afterwards. The pipelines are
    // attached only after montar has filled the report they are attached to.
    void SetUp() override
    {
        JanelasRelatorioTest::SetUp();
        montar(relatorio);
        sistema().LigarPipelinesSistema(relatorio);
    }

    // Finds a property editor by its object name, which the panel sets to the label shown beside
    // it, for example "Altura (mm)". If no editor has that name, the test fails with the label in
    // the message.
    template <class Editor>
    Editor *editor(TfrmEditarRelatorio &janela, const QString &rotulo)
    {
        auto *encontrado = janela.pnlPropriedades->findChild<Editor *>(rotulo);
        EXPECT_NE(encontrado, nullptr) << rotulo.toStdString();
        return encontrado;
    }

    // QLineEdit::setText does not emit editingFinished. Emitting it here acts like the user
    // leaving the field, which is the moment the editor takes a typed text.
    static void digitar(QLineEdit *linha, const QString &texto)
    {
        linha->setText(texto);
        Q_EMIT linha->editingFinished();
    }

    // Refreshes the page before reading it, so the texts include the latest edits. If the document
    // has no pages, the result is an empty list rather than an error.
    static QStringList textosPagina(TfrmEditarRelatorio &janela)
    {
        janela.AtualizarPagina();
        const ReportDocument &documento = janela.ppPagina->document();
        return documento.pages.empty() ? QStringList() : documento.pages.front().texts();
    }

    // Flattens the tree depth first, adding two spaces for each level. The page is at level 0
    // ("Página"), its bands have two spaces, and their items have four.
    static QStringList arvore(const QTreeWidgetItem *no)
    {
        QStringList textos{no->text(0)};
        for (int i = 0; i < no->childCount(); ++i)
            for (const QString &texto : arvore(no->child(i)))
                textos << "  " + texto;
        return textos;
    }

    Report relatorio;
    MemoryReportLayoutStore layouts;
};


TEST_F(EditarRelatorioTest, TheTreeShowsThePageTheBandsAndTheItems)
{
    TfrmEditarRelatorio janela(relatorio, layouts);
    EXPECT_EQ(janela.windowTitle(), "Editar Relatório");
    const QStringList esperado{
        "Página",
        "  Cabeçalho de página: bndCabecalho",
        "    dbtEmpresa (Campo)",
        "    dbtSistema (Campo)",
        "    lblTitulo (Texto)",
        "    lblCodigo (Texto)",
        "    lblDescricao (Texto)",
        "    lblPreco (Texto)",
        "    linCabecalho (Linha)",
        "  Dados: Produtos",
        "    Detalhe: bndDetalhe",
        "      dbtCodigo (Campo)",
        "      dbtDescricao (Campo)",
        "      dbtPreco (Campo)",
        "    Sumário: bndSumario",
        "      linSumario (Linha)",
        "      lblTotal (Texto)",
        "      sumPreco (Soma de campo)",
        "  Rodapé de página: bndRodape",
        "    sysData (Página, data e hora)",
        "    sysPagina (Página, data e hora)",
    };
    // The page is the only top-level item. Every band and item hangs under it, in the order the
    // layout keeps them.
    EXPECT_EQ(arvore(janela.tvwRelatorio->topLevelItem(0)), esperado);
    // The page is there from the start, with the report's own data.
    EXPECT_EQ(janela.ppPagina->pageCount(), 3);
    EXPECT_TRUE(janela.ppPagina->document().pages.front().texts().contains("NOME DA EMPRESA"));
}

TEST_F(EditarRelatorioTest, PropertiesOfTheChosenPartChangeTheCopyAndThePage)
{
    TfrmEditarRelatorio janela(relatorio, layouts);
    // Selecionar finds a part by its name and returns false when no part has that name.
    ASSERT_TRUE(janela.Selecionar("lblTitulo"));
    auto *texto = editor<QLineEdit>(janela, "Texto");
    EXPECT_EQ(texto->text(), "Relação de Produtos");
    digitar(texto, "Tabela de Preços");
    EXPECT_TRUE(textosPagina(janela).contains("Tabela de Preços"));
    // The report keeps its layout until the editor saves.
    EXPECT_EQ(relatorio.layout.item<ReportItemLabel>("lblTitulo")->caption, "Relação de Produtos");

    // Spin boxes, check boxes and combo boxes apply as soon as their value changes, with no
    // editingFinished step. Index 2 of the alignment combo is right alignment.
    editor<QDoubleSpinBox>(janela, "Esquerda (mm)")->setValue(20);
    editor<QCheckBox>(janela, "Negrito")->setChecked(false);
    editor<QComboBox>(janela, "Alinhamento")->setCurrentIndex(2);
    // Layout() is the editor's own copy. It changes at once, while relatorio.layout waits for a
    // save.
    const auto *titulo = janela.Layout().item<ReportItemLabel>("lblTitulo");
    EXPECT_EQ(titulo->rect.x(), 20);
    EXPECT_FALSE(titulo->font.bold);
    EXPECT_EQ(titulo->hAlign, ReportHAlign::Right);

    // A renamed item shows its new name in the tree.
    digitar(editor<QLineEdit>(janela, "Nome"), "lblCabecalho");
    EXPECT_EQ(janela.tvwRelatorio->currentItem()->text(0), "lblCabecalho (Texto)");

    // A value the layout refuses: the message, and the editor shows the kept value.
    dialogs->Answer(DialogService::Ok);
    // The name "dbtEmpresa" is already used by another part. The refusal is answered with the Ok
    // queued above, and the part keeps the name "lblCabecalho".
    digitar(editor<QLineEdit>(janela, "Nome"), "dbtEmpresa");
    EXPECT_EQ(dialogs->lastText(), "Já existe no relatório uma parte com o nome \"dbtEmpresa\".");
    EXPECT_NE(janela.Layout().findItem("lblCabecalho"), nullptr);
    // Pending events are handled before the field is read, so any queued update of the panel has
    // already reached it.
    QCoreApplication::processEvents();
    EXPECT_EQ(editor<QLineEdit>(janela, "Nome")->text(), "lblCabecalho");

    ASSERT_TRUE(janela.Selecionar("bndDetalhe"));
    editor<QDoubleSpinBox>(janela, "Altura (mm)")->setValue(8);
    EXPECT_EQ(janela.Layout().findBand("bndDetalhe")->height, 8);
    // pageCount is read directly from the page, so the page is refreshed here by hand;
    // textosPagina would have done it otherwise.
    janela.AtualizarPagina();
    EXPECT_EQ(janela.ppPagina->pageCount(), 4);  // taller lines, more pages

    // The page node is selected by its tree text. It has no part name.
    ASSERT_TRUE(janela.Selecionar("Página"));
    editor<QDoubleSpinBox>(janela, "Margem esquerda (mm)")->setValue(20);
    EXPECT_EQ(janela.Layout().page.margins.left(), 20);
}

TEST_F(EditarRelatorioTest, AddsAndRemovesItemsBandsAndGroups)
{
    TfrmEditarRelatorio janela(relatorio, layouts);
    // An item needs a band.
    ASSERT_TRUE(janela.Selecionar("Página"));
    // The refusal opens a message box, so its answer is queued before the click.
    dialogs->Answer(DialogService::Ok);
    janela.btnAdicionarItem->click();
    EXPECT_EQ(dialogs->lastText(), "Selecione a faixa que vai receber o item.");

    ASSERT_TRUE(janela.Selecionar("dbtPreco"));  // the item's band takes it
    // The item type is chosen by the combo's item data ("label"), not by the caption shown.
    janela.cbxTipoItem->setCurrentIndex(janela.cbxTipoItem->findData("label"));
    janela.btnAdicionarItem->click();
    EXPECT_EQ(janela.tvwRelatorio->currentItem()->text(0), "label1 (Texto)");
    digitar(editor<QLineEdit>(janela, "Texto"), "R$");
    EXPECT_EQ(janela.Layout().findBand("bndDetalhe")->items.back()->name, "label1");
    EXPECT_EQ(textosPagina(janela).count("R$"), 50);  // one per line of the first page

    // Band types, by contrast, are chosen by their caption.
    janela.cbxTipoFaixa->setCurrentText("Título");
    janela.btnAdicionarFaixa->click();
    ASSERT_EQ(janela.Layout().body->titles.size(), 1u);
    EXPECT_EQ(janela.tvwRelatorio->currentItem()->text(0), "Título: " + janela.Layout().body->titles.front()->name);

    janela.cbxTipoFaixa->setCurrentText("Grupo");
    // A group asks for its field. The scripted input box supplies "TX_DESCRICAO" as if the user
    // had typed it.
    dialogs->AnswerInput(QString("TX_DESCRICAO"));
    janela.btnAdicionarFaixa->click();
    ASSERT_EQ(janela.Layout().body->groups.size(), 1u);
    EXPECT_EQ(janela.Layout().body->groups.front()->field, "TX_DESCRICAO");
    dialogs->AnswerInput(std::nullopt);  // the user gave up
    janela.btnAdicionarFaixa->click();
    EXPECT_EQ(janela.Layout().body->groups.size(), 1u);

    ASSERT_TRUE(janela.Selecionar("label1"));
    janela.btnExcluir->click();
    EXPECT_EQ(janela.Layout().findItem("label1"), nullptr);
    // When an item is removed, the selection moves to the band that held it.
    EXPECT_EQ(janela.tvwRelatorio->currentItem()->text(0), "Detalhe: bndDetalhe");

    ASSERT_TRUE(janela.Selecionar("bndSumario"));
    // Removing a band asks for confirmation first. Answering No keeps the band, and the same click
    // then answered Yes removes it.
    dialogs->Answer(DialogService::No);
    janela.btnExcluir->click();
    EXPECT_NE(janela.Layout().findBand("bndSumario"), nullptr);
    dialogs->Answer(DialogService::Yes);
    janela.btnExcluir->click();
    EXPECT_EQ(janela.Layout().findBand("bndSumario"), nullptr);
    EXPECT_FALSE(textosPagina(janela).contains("Total Geral"));

    ASSERT_TRUE(janela.Selecionar(janela.Layout().body->groups.front()->name));
    dialogs->Answer(DialogService::Yes);
    janela.btnExcluir->click();
    EXPECT_TRUE(janela.Layout().body->groups.empty());

    // Selecting "Produtos", the data body, and trying to delete it gives a refusal, and the body
    // stays.
    ASSERT_TRUE(janela.Selecionar("Produtos"));  // the body stays
    dialogs->Answer(DialogService::Ok);
    janela.btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), "Esta parte do relatório não pode ser excluída.");
}

// The first window lives in its own block, so it is destroyed before the checks. Cancelling must
// leave both the store and the report untouched.
TEST_F(EditarRelatorioTest, SaveKeepsTheLayoutUnderTheReportsNameAndCancelDropsIt)
{
    {
        TfrmEditarRelatorio janela(relatorio, layouts);
        janela.Layout().item<ReportItemLabel>("lblTitulo")->caption = "Descartado";
        janela.btnCancelar->click();
        EXPECT_EQ(janela.result(), QDialog::Rejected);
    }
    EXPECT_EQ(layouts.count(), 0);
    EXPECT_EQ(relatorio.layout.item<ReportItemLabel>("lblTitulo")->caption, "Relação de Produtos");

    TfrmEditarRelatorio janela(relatorio, layouts);
    janela.Layout().item<ReportItemLabel>("lblTitulo")->caption = "Produtos Ativos";
    janela.btnSalvar->click();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(relatorio.layout.item<ReportItemLabel>("lblTitulo")->caption, "Produtos Ativos");
    // The layout is stored under the report's name, and the stored text is exactly what
    // ReportLayoutText::write makes of the report's new layout.
    EXPECT_EQ(layouts.load("Relação de Produtos"), ReportLayoutText::write(relatorio.layout));
}

} // namespace
