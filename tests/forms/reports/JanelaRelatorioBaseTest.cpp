// The frame every report window stands on: filter pairs and their title
// pieces, the period text, an empty multi-selection refused before any SQL,
// the stored layouts, and a run that can be stopped but not closed under.

#include "RelatoriosTestSupport.h"

#include "data/relatorios/ConsultaRelatorio.h"
#include "data/comercial/udtmOvani.h"
#include "forms/reports/FiltrosRelatorio.h"
#include "forms/reports/LayoutsRelatorio.h"
#include "data/relatorios/TextosRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportLayoutStore.h"
#include "platform/report/ReportLayoutText.h"
#include "platform/report/ReportDatasetPipeline.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

// A report window of the frame's parts: the sellers of a class list,
// filtered by one seller, with the seller's commission rate.
class TrelTesteVendedores : public TmstRelatorio {
public:
    // Builds the window's filters and its list report once. qryVendedores is opened only inside
    // btnVisualizarClick, so the pipeline and report set up here have no rows until a run.
    explicit TrelTesteVendedores(QWidget *parent = nullptr)
        : TmstRelatorio(u"relTesteVendedores"_s, u"Relatório de Teste"_s, parent),
          qryVendedores(dtmSistema()->IBODatabase)
    {
        periodo = new FiltroPeriodo(ClientArea());
        Colocar(periodo, 0, 0);
        // The seller pair reads tblVendedores, keyed by ID_VENDEDOR and shown by TX_NOME. Its last
        // argument is the title piece, which the first test finds printed as "Vendedor: BRUNO".
        // The class pair below takes one more argument, "Todas", that this one lacks.
        vendedor = new FiltroPar(ClientArea(), u" Vendedor "_s, u"chkVendedor"_s, u"edtVendedor"_s,
                                 dtmOvani()->tblVendedores, u"ID_VENDEDOR"_s, u"TX_NOME"_s, u"Vendedor: "_s);
        Colocar(vendedor, 0, 1);
        classe = new FiltroPar(ClientArea(), u" Classe "_s, u"chkClasse"_s, u"edtClasse"_s, dtmOvani()->tblClasses,
                               u"ID_CLASSE"_s, u"TX_DESCRICAO"_s, u"Classe: "_s, u"Todas"_s);
        // The multi-selection is built on the class pair and is not placed by Colocar itself. Its
        // list stays hidden until chkMulti is ticked, and its items come from tblClasses by
        // TX_DESCRICAO, so the fixture's two classes give two items.
        classes = new FiltroMultiplo(classe, u"chkMultiClasses"_s, u"chkClasses"_s, dtmOvani()->tblClasses,
                                     u"TX_DESCRICAO"_s);
        Colocar(classe, 1, 0);

        ReportListDefinition definition;
        definition.title = u"Vendedores de Teste"_s;
        // The total caption is emptied. Each column gives caption, field, format and two sizes;
        // the format "0.00 %" prints a rate of 3 as "3,00 %" in the tests.
        definition.totalCaption.clear();
        definition.columns = {{u"Vendedor"_s, u"TX_NOME"_s, {}, 0, 100},
                        {u"Comissão"_s, u"PR_COMISSAO"_s, u"0.00 %"_s, 120, 30, ReportHAlign::Right}};
        RelatorioLista(repVendedores, u"Vendedores"_s, definition);
        // The pipeline wraps qryVendedores, so the report can only print rows while that query is
        // open, between Open and Close in btnVisualizarClick.
        repVendedores.setPipeline(u"Vendedores"_s, &pplVendedores);
    }

    void btnVisualizarClick() override
    {
        // Marcados runs before any query is built, and its result is not used here. With an empty
        // multi-selection the run is refused at this point: the test below sees consultas still at
        // 0 and no report shown.
        if (classes->Ativo())
            classes->Marcados(u"ID_CLASSE"_s);
        ConsultaRelatorio sql(u"SELECT * FROM OVN_VENDEDORES WHERE 1=1"_s);
        if (vendedor->Ativo())
            sql.Igual(u"ID_VENDEDOR"_s, vendedor->Id());
        sql.Texto(u" ORDER BY TX_NOME"_s);
        sql.Aplicar(qryVendedores);
        qryVendedores.Open();
        // Counted after Open, so a test can tell a run refused before any SQL from one that
        // reached the database.
        ++consultas;
        // Each turn calls the test hook, then Passo. In the Esc test, a key pressed at step 2
        // makes Executar return false with nothing shown, and a close tried at step 1 is refused.
        for (int passo = 0; passo < passos; ++passo) {
            if (aCadaPasso)
                aCadaPasso(passo);
            Passo();
        }
        DefinirTexto(u"TX_TITULO"_s, JuntarPecas({vendedor->Peca()}));
        DefinirTexto(u"TX_PERIODO"_s, periodo->Texto());
        // embutido picks the built-in layout: a window run this way neither reads nor writes the
        // stored layout. Visualizar stores the layout on the first run and prints the stored one
        // afterwards.
        if (embutido)
            VisualizarEmbutido(repVendedores);
        else
            Visualizar(repVendedores);
        qryVendedores.Close();
    }

    FiltroPeriodo *periodo;
    FiltroPar *vendedor;
    FiltroPar *classe;
    FiltroMultiplo *classes;
    Query qryVendedores;
    // qryVendedores is declared above this member, so it is already constructed when the pipeline
    // takes its address. Members are built in declaration order, so moving it below would hand the
    // pipeline an unbuilt query.
    ReportDatasetPipeline pplVendedores{&qryVendedores};
    Report repVendedores{u"Vendedores de Teste"_s};
    int consultas = 0;
    // Number of Passo calls per run; 0 by default, so a plain run does no steps.
    int passos = 0;
    // Called with the step index before each Passo, letting a test act in the middle of a run.
    std::function<void(int passo)> aCadaPasso;
    bool embutido = false;
};

class JanelaRelatorioBaseTest : public RelatoriosTest {
protected:
    // Every test gets two sellers, ANA (5 %) and BRUNO (3 %), and two classes, BEBIDAS and
    // LIMPEZA. The lookup tables are closed after the inserts, and the tests then find these rows
    // in them.
    void SetUp() override
    {
        RelatoriosTest::SetUp();
        executar(u"INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, PR_COMISSAO) VALUES (1, 'ANA', 5)"_s);
        executar(u"INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, PR_COMISSAO) VALUES (2, 'BRUNO', 3)"_s);
        executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (1, 'BEBIDAS')"_s);
        executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (2, 'LIMPEZA')"_s);
        dtmOvani()->tblVendedores.Close();
        dtmOvani()->tblClasses.Close();
    }
};

TEST_F(JanelaRelatorioBaseTest, ARunPrintsTheFiltersOfThatRunOnly)
{
    auto &janela = abrir<TrelTesteVendedores>();
    EXPECT_EQ(janela.windowTitle(), u"Relatório de Teste"_s);
    EXPECT_TRUE(janela.vendedor->chkTodos->isChecked());
    // March 2024 gives the period text "01/03/2024 a 31/03/2024" checked after the run.
    janela.periodo->Definir(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Entering the combo unticks "Todos"; the choice moves the sellers' list.
    janela.vendedor->edtCombo->setFocus();
    EXPECT_FALSE(janela.vendedor->chkTodos->isChecked());
    janela.vendedor->edtCombo->SetKeyValue(2);
    ASSERT_TRUE(dtmOvani()->tblVendedores.Locate(u"ID_VENDEDOR"_s, 2));
    ASSERT_TRUE(janela.Executar());
    // mostrados records the report's name, "Vendedores de Teste", not the window caption.
    ASSERT_EQ(mostrados, QStringList{u"Vendedores de Teste"_s});
    QString texto = ultimoTexto();
    // The page and the print date and time in the footer.
    EXPECT_TRUE(containsInOrder(texto, {"NOME DA EMPRESA", "Sistema Velquora",
                                        "Vendedores de Teste Período: 01/03/2024 a 31/03/2024", "Vendedor: BRUNO",
                                        "Vendedor Comissão", "BRUNO 3,00 %", "15/04/2024 10:00:00", "Página 1 de 1"}))
        << texto.toStdString();
    // The filter on ID 2 leaves ANA off the whole page.
    EXPECT_FALSE(texto.contains(u"ANA"_s));

    // Entering the box clears the combo; the next run names no seller.
    janela.vendedor->chkTodos->setFocus();
    janela.vendedor->chkTodos->setChecked(true);
    EXPECT_FALSE(janela.vendedor->edtCombo->KeyValue().isValid());
    // Empty dates leave both bounds blank, giving the "Período: a " checked below.
    janela.periodo->Definir({}, {});
    ASSERT_TRUE(janela.Executar());
    texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Período: a ", "ANA 5,00 %", "BRUNO 3,00 %"})) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Vendedor: "_s));
}

TEST_F(JanelaRelatorioBaseTest, AnEmptyMultiSelectionIsRefusedBeforeAnySql)
{
    auto &janela = abrir<TrelTesteVendedores>();
    EXPECT_FALSE(janela.classes->lstItens->isVisibleTo(&janela));
    janela.classes->chkMulti->setChecked(true);
    EXPECT_TRUE(janela.classes->lstItens->isVisibleTo(&janela));
    // Two items for the two classes; item 1 is LIMPEZA, whose ID is 2.
    ASSERT_EQ(janela.classes->lstItens->Count(), 2);
    EXPECT_EQ(janela.classes->lstItens->ItemText(1), u"LIMPEZA"_s);

    // The answer is queued before Executar, because the warning dialog comes up inside the run.
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(), u"Marque ao menos um item da lista de Classe."_s);
    EXPECT_EQ(janela.consultas, 0);
    EXPECT_TRUE(mostrados.isEmpty());
    // A refused run leaves the window open for the user to tick an item.
    EXPECT_TRUE(janela.isVisible());

    janela.classes->lstItens->SetChecked(1, true);
    // Item 1 is LIMPEZA, so Marcados yields its ID_CLASSE, 2.
    EXPECT_EQ(janela.classes->Marcados(u"ID_CLASSE"_s), QVariantList{2});
    EXPECT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.size(), 1);
}

TEST_F(JanelaRelatorioBaseTest, TheFirstRunKeepsTheBuiltInLayoutAndLaterRunsPrintTheStoredOne)
{
    auto &janela = abrir<TrelTesteVendedores>();
    // Nothing is stored before the first run; that run saves the built-in layout under the
    // report's name.
    EXPECT_FALSE(layoutGuardado(u"Vendedores de Teste"_s));
    ASSERT_TRUE(janela.Executar());
    EXPECT_TRUE(layoutGuardado(u"Vendedores de Teste"_s));

    // A user edits the stored layout: the built-in one no longer prints.
    ReportLayoutStore &layouts = sistema().LayoutsRelatorios();
    // The stored text is read back, its lblTitulo caption is changed and the text is saved again,
    // as a user's edit would do.
    ReportLayoutText::ReadResult guardado = ReportLayoutText::read(*layouts.load(u"Vendedores de Teste"_s));
    ASSERT_TRUE(guardado.ok());
    guardado.layout->item<ReportItemLabel>(u"lblTitulo"_s)->caption = u"Equipe de Vendas"_s;
    layouts.save(u"Vendedores de Teste"_s, ReportLayoutText::write(*guardado.layout));
    // The second run prints the edited caption, so the stored layout wins over the built-in one
    // once it exists.
    ASSERT_TRUE(janela.Executar());
    EXPECT_TRUE(ultimoTexto().contains(u"Equipe de Vendas"_s)) << ultimoTexto().toStdString();

    // Shown with its built-in layout, the stored one neither read nor written.
    auto &outra = abrir<TrelTesteVendedores>();
    outra.embutido = true;
    ASSERT_TRUE(outra.Executar());
    EXPECT_TRUE(ultimoTexto().contains(u"Vendedores de Teste"_s));
    EXPECT_FALSE(ultimoTexto().contains(u"Equipe de Vendas"_s));
}

TEST_F(JanelaRelatorioBaseTest, ARunningReportCannotBeClosedButEscStopsIt)
{
    auto &janela = abrir<TrelTesteVendedores>();
    // Enough steps that the run is still going at steps 1 and 2.
    janela.passos = 1000;
    // Starts true, so the check below fails unless close was tried and refused.
    bool fechou = true;
    janela.aCadaPasso = [&](int passo) {
        if (passo == 1)
            fechou = janela.close();
        if (passo == 2) {
            int tecla = Qt::Key_Escape;
            janela.FormKeyDown(tecla, Qt::NoModifier);
        }
    };
    // Esc ends the run early: Executar reports false, nothing is shown and the status bar says the
    // run was stopped.
    EXPECT_FALSE(janela.Executar());
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(mostrados.isEmpty());
    EXPECT_EQ(janela.stbStatus->SimpleText(), u"Relatório interrompido."_s);
    // The view button is enabled again once the run has stopped.
    EXPECT_TRUE(janela.btnVisualizar->isEnabled());
    // Afterwards the window closes as any other.
    EXPECT_TRUE(janela.close());
}

}  // namespace
