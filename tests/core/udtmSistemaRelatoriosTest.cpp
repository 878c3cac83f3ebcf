// The system data module's report parts: the pipelines every layout reads,
// the layouts kept in SIS_RELATORIOS and the call of the preview.

#include "SistemaTestSupport.h"

#include "core/uAppVerInfo.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportLayoutStore.h"
#include "platform/report/ReportLayoutText.h"
#include "platform/report/ReportTablePipeline.h"

namespace {

// Fixture whose helpers build a Report, read its title and render it, all without touching the
// database.
class RelatoriosSistemaTest : public SistemaTest {
protected:
    // A report whose header reads the company and the program, with a
    // title label that tells its layouts apart.
    static void montar(Report &relatorio, const QString &titulo)
    {
        // Page header 20 units tall. Its data texts bind by the module's pipeline names, which
        // LigarPipelinesSistema later fills with pipelines.
        auto &cabecalho = relatorio.layout.addPageHeader("bndCabecalho", 20);
        cabecalho.add<ReportItemDataText>("dbtEmpresa", {0, 0, 100, 6}).bind(TdtmSistema::PipelineEmpresa, "TX_NOME");
        cabecalho.add<ReportItemDataText>("dbtSistema", {100, 0, 90, 6}).bind(TdtmSistema::PipelineSistema, "TX_SISTEMA");
        cabecalho.add<ReportItemLabel>("lblTitulo", {0, 8, 190, 8}).caption = titulo;
    }

    static QString titulo(const Report &relatorio)
    {
        // Reads the title from whatever layout the report holds now, so it shows whether
        // CarregarLayoutRelatorio replaced the built-in one.
        return relatorio.layout.item<ReportItemLabel>("lblTitulo")->caption;
    }

    // Every text of the first page.
    static QStringList textos(Report &relatorio)
    {
        // Renders the whole report; an empty page list yields an empty list rather than calling
        // front() on nothing.
        const ReportDocument documento = relatorio.render();
        return documento.pages.empty() ? QStringList() : documento.pages.front().texts();
    }
};


TEST_F(RelatoriosSistemaTest, TheSystemPipelinesServeTheCompanyAndTheProgram)
{
    TdtmSistema &s = sistema();
    executar("UPDATE SIS_EMPRESA SET TX_NOME = 'Padaria Pão Quente Ltda'");
    Report relatorio("Teste");
    montar(relatorio, "Título");
    // Binds the system pipelines without opening the company table: it is to be open only while
    // the report renders.
    s.LigarPipelinesSistema(relatorio);
    EXPECT_FALSE(s.tblEmpresa.Active());

    const QStringList impresso = textos(relatorio);
    EXPECT_TRUE(impresso.contains("Padaria Pão Quente Ltda")) << impresso.join('|').toStdString();
    // The program text printed must equal the value returned by the pplSistema field callback.
    EXPECT_TRUE(impresso.contains(s.pplSistemaGetFieldValue("TX_SISTEMA").toString()));
    EXPECT_FALSE(s.tblEmpresa.Active());  // opened for the report, closed after it

    s.pplSistema().open();
    // QStringList equality is ordered, so pplSistema must expose exactly these three fields, in
    // this order.
    EXPECT_EQ(s.pplSistema().fieldNames(), (QStringList{"CD_VERSAO", "TX_MODULO", "TX_SISTEMA"}));
    EXPECT_EQ(s.pplSistema().value("CD_VERSAO").toString(), s.pplSistemaGetFieldValue("CD_VERSAO").toString());
    s.pplSistema().close();
    s.tblRelatorios.Open();
    // With tblRelatorios open, the reports pipeline exposes the layout column TL_RELATORIO.
    EXPECT_TRUE(s.pplRelatorios().hasField("TL_RELATORIO"));

    // A report's own pipeline of one of those names stays.
    ReportTablePipeline propria({"TX_NOME"});
    propria.appendRow({"Outra Empresa"});
    Report outro("Outro");
    montar(outro, "Título");
    outro.setPipeline(TdtmSistema::PipelineEmpresa, &propria);
    s.LigarPipelinesSistema(outro);
    // LigarPipelinesSistema fills only the names the report has not set: the report's own company
    // pipeline is kept, and only the program pipeline is added.
    EXPECT_EQ(outro.pipeline(TdtmSistema::PipelineEmpresa), &propria);
    EXPECT_EQ(outro.pipeline(TdtmSistema::PipelineSistema), &s.pplSistema());
}

TEST_F(RelatoriosSistemaTest, TheBuiltInLayoutIsKeptTheFirstTimeAndTheKeptOneIsUsedAfterItChanges)
{
    TdtmSistema &s = sistema();
    s.IdUsuario = 7;
    // The load below is expected to create its row with the next id from the same SIS_RELATORIOS
    // counter, one past the id taken here.
    const int proximoId = s.GerarID("SIS_RELATORIOS") + 1;
    Report primeiro("Relação de Produtos");
    montar(primeiro, "Padrão");
    // First load of a report name: the built-in layout is kept and also written to SIS_RELATORIOS,
    // together with the user id and an update time.
    s.CarregarLayoutRelatorio(primeiro);
    EXPECT_EQ(titulo(primeiro), "Padrão");
    EXPECT_EQ(valores("SELECT TX_RELATORIO FROM SIS_RELATORIOS"), QStringList{"Relação de Produtos"});
    EXPECT_EQ(valores("SELECT ID_RELATORIO FROM SIS_RELATORIOS"), QStringList{QString::number(proximoId)});
    EXPECT_EQ(valores("SELECT ID_USUARIO FROM SIS_RELATORIOS"), QStringList{"7"});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM SIS_RELATORIOS WHERE DT_ATUALIZACAO IS NOT NULL"), QStringList{"1"});

    // Someone changes the kept layout (the editor of another workstation).
    Report editado("Relação de Produtos");
    montar(editado, "Editado");
    Query gravar(database().connection());
    gravar.SetSQL("UPDATE SIS_RELATORIOS SET TL_RELATORIO = :L WHERE TX_RELATORIO = 'Relação de Produtos'");
    // The stored layout is overwritten with the text form of another layout, as written by
    // ReportLayoutText.
    gravar.ParamByName("L").SetValue(ReportLayoutText::write(editado.layout).toUtf8());
    gravar.ExecSQL();

    // Every later run, and every report of the same name, prints the kept layout.
    for (int vez = 0; vez < 2; ++vez) {
        Report depois("Relação de Produtos");
        montar(depois, "Padrão");
        // Each load reads the kept row and adds none, so the count below stays 1.
        s.CarregarLayoutRelatorio(depois);
        EXPECT_EQ(titulo(depois), "Editado");
    }
    EXPECT_EQ(contar("SIS_RELATORIOS"), 1);
    // A kept layout that reads fine writes no log file.
    EXPECT_TRUE(arquivosLog().isEmpty());
}

TEST_F(RelatoriosSistemaTest, AKeptLayoutOfAnOlderProgramFallsBackToTheBuiltInAndIsLogged)
{
    TdtmSistema &s = sistema();
    Query antigo(database().connection());
    antigo.SetSQL("INSERT INTO SIS_RELATORIOS (ID_RELATORIO, TX_RELATORIO, TL_RELATORIO) VALUES (90, 'Etiquetas', :L)");
    static const char modelo[] = "TPF0\x0bTppReport\x0arepEtiquetas\x00\x02\xff\xfe";
    // These bytes are ones the layout reader cannot read. sizeof - 1 drops the terminating NUL but
    // keeps the zero byte in the middle.
    antigo.ParamByName("L").SetValue(QByteArray(modelo, int(sizeof modelo) - 1));
    antigo.ExecSQL();

    Report relatorio("Etiquetas");
    montar(relatorio, "Padrão");
    // The load falls back to the built-in layout, so the "Padrão" title stays and is printed.
    s.CarregarLayoutRelatorio(relatorio);
    EXPECT_EQ(titulo(relatorio), "Padrão");
    EXPECT_TRUE(textos(relatorio).contains("Padrão"));
    const QString log = textoLog();
    EXPECT_TRUE(log.contains("O layout gravado do relatório \"Etiquetas\" não pôde ser lido")) << log.toStdString();
    // The log entry names both the report and the module's file name.
    EXPECT_TRUE(log.contains("Módulo: " + s.AppVerInfo->OriginalFilename())) << log.toStdString();
    // The old row is left as it was, for the older program.
    EXPECT_EQ(contar("SIS_RELATORIOS"), 1);
    Query leitura(database().connection());
    leitura.SetSQL("SELECT TL_RELATORIO FROM SIS_RELATORIOS");
    leitura.Open();
    // The row's bytes must come back unchanged, the embedded zero byte included.
    EXPECT_EQ(leitura.Fields().front()->Value().toByteArray(), QByteArray(modelo, int(sizeof modelo) - 1));
}

TEST_F(RelatoriosSistemaTest, ThePreviewGetsTheReportWithTheSystemPipelines)
{
    TdtmSistema &s = sistema();
    Report relatorio("Comissões de Vendedores");
    // With no preview window set, VisualizarRelatorio throws.
    EXPECT_THROW(s.VisualizarRelatorio(relatorio), Exception);

    Report *mostrado = nullptr;
    // JanelaVisualizacao is the callable the preview goes through; recording its argument shows
    // which report it was given.
    s.JanelaVisualizacao = [&](Report &r) { mostrado = &r; };
    s.VisualizarRelatorio(relatorio);
    EXPECT_EQ(mostrado, &relatorio);
    // By the time the preview callable runs, all three system pipelines are attached to the
    // report.
    for (const QString &nome : {TdtmSistema::PipelineSistema, TdtmSistema::PipelineEmpresa,
                                TdtmSistema::PipelineRelatorios})
        EXPECT_NE(relatorio.pipeline(nome), nullptr) << nome.toStdString();
}

} // namespace
