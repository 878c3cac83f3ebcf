// The frame every report window stands on: filter pairs and their title
// pieces, the period text, an empty multi-selection refused before any SQL,
// the filters declared with the member of the filter struct each fills, the
// stored layouts, and a run that can be stopped but not closed under.

#include "SistemaTestSupport.h"
#include "platform/report/ReportTestSupport.h"
#include "support/WindowTesting.h"

#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "core/umstRelatorio.h"
#include "platform/base/DateTime.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportLayoutStore.h"
#include "platform/report/ReportLayoutText.h"
#include "platform/report/ReportDatasetPipeline.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QDateTime>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <optional>

namespace {

using namespace Qt::StringLiterals;

// What the test window's run reads from its filters.
struct FiltroVendedores {
    QDate inicio;
    QDate fim;
    QVariant vendedor;
    QVariant comissaoVendedor;
    std::optional<QVariantList> classes;
    bool porComissao = false;
    QString ordem = u"TX_NOME"_s;
};

// A report window of the frame's parts: the sellers of a class list,
// filtered by one seller, with the seller's commission rate.
class TrelTesteVendedores : public TmstRelatorio {
public:
    explicit TrelTesteVendedores(QWidget *parent = nullptr)
        : TmstRelatorio(u"relTesteVendedores"_s, u"Relatório de Teste"_s, parent),
          tblVendedores(dtmSistema()->IBODatabase),
          tblClasses(dtmSistema()->IBODatabase),
          qryVendedores(dtmSistema()->IBODatabase)
    {
        tblVendedores.SetSQL(u"SELECT * FROM OVN_VENDEDORES ORDER BY TX_NOME"_s);
        tblClasses.SetSQL(u"SELECT * FROM OVN_CLASSES ORDER BY TX_DESCRICAO"_s);
        tblVendedores.Open();
        tblClasses.Open();
        periodo = new FiltroPeriodo(ClientArea());
        Colocar(periodo, 0, 0);
        vendedor = new FiltroPar(ClientArea(), u" Vendedor "_s, u"chkVendedor"_s, u"edtVendedor"_s, tblVendedores,
                                 u"ID_VENDEDOR"_s, u"TX_NOME"_s, u"Vendedor: "_s);
        Colocar(vendedor, 0, 1);
        classe = new FiltroPar(ClientArea(), u" Classe "_s, u"chkClasse"_s, u"edtClasse"_s, tblClasses,
                               u"ID_CLASSE"_s, u"TX_DESCRICAO"_s, u"Classe: "_s, u"Todas"_s);
        classes = new FiltroMultiplo(classe, u"chkMultiClasses"_s, u"chkClasses"_s, tblClasses, u"TX_DESCRICAO"_s);
        Colocar(classe, 1, 0);
        rdgOrdem = NovoGrupoOpcoes(ClientArea(), u"rdgOrdem"_s, u" Ordem "_s, {u"Nome"_s, u"Comissão"_s});
        Colocar(rdgOrdem, 1, 1);

        Preencher(&FiltroVendedores::inicio, &FiltroVendedores::fim, periodo);
        Preencher(&FiltroVendedores::classes, classes, u"ID_CLASSE"_s);
        Preencher(&FiltroVendedores::vendedor, vendedor);
        Preencher(&FiltroVendedores::comissaoVendedor, vendedor, u"PR_COMISSAO"_s);
        Preencher(&FiltroVendedores::porComissao, rdgOrdem);
        Preencher<FiltroVendedores>([](FiltroVendedores &filtro) {
            if (filtro.porComissao)
                filtro.ordem = u"PR_COMISSAO"_s;
        });

        ReportListDefinition definition;
        definition.title = u"Vendedores de Teste"_s;
        definition.totalCaption.clear();
        definition.columns = {{u"Vendedor"_s, u"TX_NOME"_s, {}, 0, 100},
                        {u"Comissão"_s, u"PR_COMISSAO"_s, u"0.00 %"_s, 120, 30, ReportHAlign::Right}};
        RelatorioLista(repVendedores, u"Vendedores"_s, definition);
        repVendedores.setPipeline(u"Vendedores"_s, &pplVendedores);
    }

    void btnVisualizarClick() override
    {
        const auto filtro = LerFiltro<FiltroVendedores>();
        lido = filtro;
        QString sql = u"SELECT * FROM OVN_VENDEDORES WHERE 1=1"_s;
        if (filtro.vendedor.isValid())
            sql += u" AND ID_VENDEDOR = %1"_s.arg(filtro.vendedor.toInt());
        qryVendedores.SetSQL(sql + u" ORDER BY "_s + filtro.ordem);
        qryVendedores.Open();
        ++consultas;
        for (int passo = 0; passo < passos; ++passo) {
            if (aCadaPasso)
                aCadaPasso(passo);
            Passo();
        }
        DefinirTexto(u"TX_TITULO"_s, vendedor->Peca());
        DefinirTexto(u"TX_PERIODO"_s, periodo->Texto());
        if (embutido)
            VisualizarEmbutido(repVendedores);
        else
            Visualizar(repVendedores);
        qryVendedores.Close();
    }

    Query tblVendedores;
    Query tblClasses;
    FiltroPeriodo *periodo;
    FiltroPar *vendedor;
    FiltroPar *classe;
    FiltroMultiplo *classes;
    DBRadioGroup *rdgOrdem;
    Query qryVendedores;
    ReportDatasetPipeline pplVendedores{&qryVendedores};
    Report repVendedores{u"Vendedores de Teste"_s};
    std::optional<FiltroVendedores> lido;
    int consultas = 0;
    int passos = 0;
    std::function<void(int passo)> aCadaPasso;
    bool embutido = false;
};

// The report windows over the system data module. The preview is replaced
// by a PDF file per report shown, as the report windows' tests do: the
// layout taken from the layout table, printed on 15/04/2024 10:00.
class umstRelatorioTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        executar(u"INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, PR_COMISSAO) VALUES (1, 'ANA', 5)"_s);
        executar(u"INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, PR_COMISSAO) VALUES (2, 'BRUNO', 3)"_s);
        executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (1, 'BEBIDAS')"_s);
        executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (2, 'LIMPEZA')"_s);
        sistema().JanelaVisualizacao = [this](Report &relatorio) {
            sistema().CarregarLayoutRelatorio(relatorio);
            sistema().LigarPipelinesSistema(relatorio);
            relatorio.printDateTime = TDateTime::fromQDateTime(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
            const QString arquivo = pasta.file(QStringLiteral("relatorio%1.pdf").arg(pdfs.size() + 1));
            ReportPdfWriter::write(relatorio.render(), arquivo);
            pdfs << arquivo;
            mostrados << relatorio.name;
        };
    }
    void TearDown() override
    {
        for (const QPointer<QWidget> &janela : janelas)
            delete janela.data();
        FreeClosedWindows();
        SistemaTest::TearDown();
    }

    TrelTesteVendedores &abrir()
    {
        auto *janela = new TrelTesteVendedores;
        janelas.append(janela);
        ShowActive(*janela);
        return *janela;
    }
    // The last report shown as pdftotext reads it, every run of blanks one blank.
    QString ultimoTexto() const
    {
        if (pdfs.isEmpty())
            return {};
        return runTool(u"pdftotext"_s, {u"-layout"_s, pdfs.last(), u"-"_s}).simplified();
    }
    bool layoutGuardado(const QString &nome)
    {
        return valores(u"SELECT COUNT(*) FROM SIS_RELATORIOS WHERE TX_RELATORIO = '%1'"_s.arg(nome)).value(0).toInt() > 0;
    }

    TempDir pasta;
    QStringList pdfs;
    QStringList mostrados;
    // Every window a test opened (a closed one frees itself).
    QList<QPointer<QWidget>> janelas;
};

TEST_F(umstRelatorioTest, ARunPrintsTheFiltersOfThatRunOnly)
{
    auto &janela = abrir();
    EXPECT_EQ(janela.windowTitle(), u"Relatório de Teste"_s);
    EXPECT_TRUE(janela.vendedor->chkTodos->isChecked());
    janela.periodo->Definir(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Entering the combo unticks "Todos"; the choice moves the sellers' list.
    janela.vendedor->edtCombo->setFocus();
    EXPECT_FALSE(janela.vendedor->chkTodos->isChecked());
    janela.vendedor->edtCombo->SetKeyValue(2);
    ASSERT_TRUE(janela.tblVendedores.Locate(u"ID_VENDEDOR"_s, 2));
    ASSERT_TRUE(janela.Executar());
    ASSERT_EQ(mostrados, QStringList{u"Vendedores de Teste"_s});
    QString texto = ultimoTexto();
    // The page and the print date and time in the footer.
    EXPECT_TRUE(containsInOrder(texto, {"NOME DA EMPRESA", "Sistema Velquora",
                                        "Vendedores de Teste Período: 01/03/2024 a 31/03/2024", "Vendedor: BRUNO",
                                        "Vendedor Comissão", "BRUNO 3,00 %", "15/04/2024 10:00:00", "Página 1 de 1"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"ANA"_s));

    // Entering the box clears the combo; the next run names no seller.
    janela.vendedor->chkTodos->setFocus();
    janela.vendedor->chkTodos->setChecked(true);
    EXPECT_FALSE(janela.vendedor->edtCombo->KeyValue().isValid());
    janela.periodo->Definir({}, {});
    ASSERT_TRUE(janela.Executar());
    texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Período: a ", "ANA 5,00 %", "BRUNO 3,00 %"})) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Vendedor: "_s));
}

TEST_F(umstRelatorioTest, AnEmptyMultiSelectionIsRefusedBeforeAnySql)
{
    auto &janela = abrir();
    EXPECT_FALSE(janela.classes->lstItens->isVisibleTo(&janela));
    janela.classes->chkMulti->setChecked(true);
    EXPECT_TRUE(janela.classes->lstItens->isVisibleTo(&janela));
    ASSERT_EQ(janela.classes->lstItens->Count(), 2);
    EXPECT_EQ(janela.classes->lstItens->ItemText(1), u"LIMPEZA"_s);

    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(), u"Marque ao menos um item da lista de Classe."_s);
    EXPECT_EQ(janela.consultas, 0);
    EXPECT_TRUE(mostrados.isEmpty());
    EXPECT_TRUE(janela.isVisible());

    janela.classes->lstItens->SetChecked(1, true);
    EXPECT_EQ(janela.classes->Marcados(u"ID_CLASSE"_s), QVariantList{2});
    EXPECT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.size(), 1);
}

TEST_F(umstRelatorioTest, TheDeclaredFiltersFillTheirMembersInTheOrderDeclared)
{
    auto &janela = abrir();
    // Nothing chosen: every member keeps the struct's default.
    ASSERT_TRUE(janela.Executar());
    ASSERT_TRUE(janela.lido.has_value());
    EXPECT_FALSE(janela.lido->inicio.isValid());
    EXPECT_FALSE(janela.lido->fim.isValid());
    EXPECT_FALSE(janela.lido->vendedor.isValid());
    EXPECT_FALSE(janela.lido->comissaoVendedor.isValid());
    EXPECT_FALSE(janela.lido->classes.has_value());
    EXPECT_FALSE(janela.lido->porComissao);
    EXPECT_EQ(janela.lido->ordem, u"TX_NOME"_s);
    EXPECT_TRUE(containsInOrder(ultimoTexto(), {"ANA 5,00 %", "BRUNO 3,00 %"})) << ultimoTexto().toStdString();

    // Each filter in use fills its member: the pair its key and another
    // field, the list the ticked keys, the option group its yes/no, and a
    // reading declared after the group sees the group's value.
    janela.periodo->Definir(QDate(2024, 3, 1), QDate(2024, 3, 31));
    janela.vendedor->edtCombo->setFocus();
    janela.vendedor->edtCombo->SetKeyValue(1);
    ASSERT_TRUE(janela.tblVendedores.Locate(u"ID_VENDEDOR"_s, 1));
    janela.classes->chkMulti->setChecked(true);
    janela.classes->lstItens->SetChecked(0, true);
    janela.rdgOrdem->SetItemIndex(1);
    ASSERT_TRUE(janela.Executar());
    const FiltroVendedores filtro = *janela.lido;
    EXPECT_EQ(filtro.inicio, QDate(2024, 3, 1));
    EXPECT_EQ(filtro.fim, QDate(2024, 3, 31));
    EXPECT_EQ(filtro.vendedor.toInt(), 1);
    EXPECT_EQ(filtro.comissaoVendedor.toDouble(), 5.0);
    ASSERT_TRUE(filtro.classes.has_value());
    EXPECT_EQ(filtro.classes->size(), 1);
    EXPECT_EQ(filtro.classes->value(0).toInt(), 1);
    EXPECT_TRUE(filtro.porComissao);
    EXPECT_EQ(filtro.ordem, u"PR_COMISSAO"_s);
    EXPECT_TRUE(containsInOrder(ultimoTexto(), {"Vendedor: ANA", "ANA 5,00 %"})) << ultimoTexto().toStdString();
    EXPECT_FALSE(ultimoTexto().contains(u"BRUNO"_s));

    // The struct is read afresh at each run: the pair given back to "Todos"
    // leaves its members empty again.
    janela.vendedor->chkTodos->setFocus();
    janela.vendedor->chkTodos->setChecked(true);
    ASSERT_TRUE(janela.Executar());
    EXPECT_FALSE(janela.lido->vendedor.isValid());
    EXPECT_FALSE(janela.lido->comissaoVendedor.isValid());
    EXPECT_TRUE(containsInOrder(ultimoTexto(), {"BRUNO 3,00 %", "ANA 5,00 %"})) << ultimoTexto().toStdString();
}

TEST_F(umstRelatorioTest, TheFirstRunKeepsTheBuiltInLayoutAndLaterRunsPrintTheStoredOne)
{
    auto &janela = abrir();
    EXPECT_FALSE(layoutGuardado(u"Vendedores de Teste"_s));
    ASSERT_TRUE(janela.Executar());
    EXPECT_TRUE(layoutGuardado(u"Vendedores de Teste"_s));

    // A user edits the stored layout: the built-in one no longer prints.
    ReportLayoutStore &layouts = sistema().LayoutsRelatorios();
    ReportLayoutText::ReadResult guardado = ReportLayoutText::read(*layouts.load(u"Vendedores de Teste"_s));
    ASSERT_TRUE(guardado.ok());
    guardado.layout->item<ReportItemLabel>(u"lblTitulo"_s)->caption = u"Equipe de Vendas"_s;
    layouts.save(u"Vendedores de Teste"_s, ReportLayoutText::write(*guardado.layout));
    ASSERT_TRUE(janela.Executar());
    EXPECT_TRUE(ultimoTexto().contains(u"Equipe de Vendas"_s)) << ultimoTexto().toStdString();

    // Shown with its built-in layout, the stored one neither read nor written.
    auto &outra = abrir();
    outra.embutido = true;
    ASSERT_TRUE(outra.Executar());
    EXPECT_TRUE(ultimoTexto().contains(u"Vendedores de Teste"_s));
    EXPECT_FALSE(ultimoTexto().contains(u"Equipe de Vendas"_s));
}

TEST_F(umstRelatorioTest, ARunningReportCannotBeClosedButEscStopsIt)
{
    auto &janela = abrir();
    janela.passos = 1000;
    bool fechou = true;
    janela.aCadaPasso = [&](int passo) {
        if (passo == 1)
            fechou = janela.close();
        if (passo == 2) {
            int tecla = Qt::Key_Escape;
            janela.FormKeyDown(tecla, Qt::NoModifier);
        }
    };
    EXPECT_FALSE(janela.Executar());
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(mostrados.isEmpty());
    EXPECT_EQ(janela.stbStatus->SimpleText(), u"Relatório interrompido."_s);
    EXPECT_TRUE(janela.btnVisualizar->isEnabled());
    // Afterwards the window closes as any other.
    EXPECT_TRUE(janela.close());
}

}  // namespace
