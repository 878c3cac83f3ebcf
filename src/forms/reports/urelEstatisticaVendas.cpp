// The sales statistics window: filters, the in-memory tables the layouts
// read, and the two landscape layouts.

#include "forms/reports/urelEstatisticaVendas.h"

#include "core/udtmSistema.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/relatorios/EstatisticaVendas.h"
#include "forms/reports/FiltrosComuns.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "platform/db/Field.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DialogService.h"

namespace {

// Turns a form number into the two-digit suffix shared by the table fields and the report items:
// forma 3 gives "03" (TX_FORMA_03, VL_FORMA_03, dbtForma03). From 100 upwards the width of 2 is
// only a minimum, so three digits appear.
QString numeroFormaEstatistica(int forma)
{
    return QStringLiteral("%1").arg(forma, 2, 10, QChar(u'0'));
}

// Landscape A4 holds 285 mm: the key, ten forms of value and share, then
// the total, the pieces and the sales, each column wide enough for its
// caption so that "PEÇAS" and "CLIENTES" do not run together.
constexpr double LarguraChaveEstatistica = 26;
// Widths and gaps in millimetres. With ten printed forms, the forms end at 27 + 10 × (12.5 + 8.5 +
// 0.5) = 242. The total, pieces and clients columns then end at 242 + 16.5 + 10.5 + 14 = 283,
// inside the 285 mm.
constexpr double LarguraValorEstatistica = 12.5;
constexpr double LarguraPercentualEstatistica = 8.5;
constexpr double LarguraTotalEstatistica = 16;
constexpr double LarguraPecasEstatistica = 10;
constexpr double LarguraClientesEstatistica = 14;
constexpr double EspacoEstatistica = 0.5;

}  // namespace

// Builds the filter panel and binds each control to its FiltroEstatisticaVendas member for
// LerFiltro. It then defines both in-memory tables and builds the two layouts once. The tables
// must be opened after every AddField, and the field names here must match those the layouts and
// btnVisualizarClick use.
TrelEstatisticaVendas::TrelEstatisticaVendas(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relEstatisticaVendas"), QStringLiteral("Relatório de Estatística de Vendas"), parent)
{
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0);
    centroCusto = NovoFiltroCentroCusto(ClientArea());
    Colocar(centroCusto, 1, 0);
    // Option 0 is "Total" and option 1 "Diário". This group feeds FiltroEstatisticaVendas::diario,
    // which later picks both the key column that is filled and the layout that is shown.
    rdgTipo = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgTipo"), QStringLiteral(" Tipo "),
                              {QStringLiteral("Total"), QStringLiteral("Diário")}, 0, 2);
    Colocar(rdgTipo, 2, 0);
    Preencher(&FiltroEstatisticaVendas::inicio, &FiltroEstatisticaVendas::fim, periodo);
    Preencher(&FiltroEstatisticaVendas::diario, rdgTipo);
    Preencher(&FiltroEstatisticaVendas::centroCusto, centroCusto);
    DeclararTextos({QStringLiteral("TX_VENDEDOR")});

    // The tables hold fields for all LinhaEstatisticaVendas::Formas forms, while the layouts print
    // only EstatisticaVendas::FormasImpressas of them. The forms table gets one 20-character
    // caption field per form and holds a single row after each click.
    for (int forma = 1; forma <= LinhaEstatisticaVendas::Formas; ++forma)
        tblFormas.AddField(QStringLiteral("TX_FORMA_") + numeroFormaEstatistica(forma), FieldType::String, 20);
    // Only one of the two key fields is filled per run: TX_CENTROCUSTO for "Total", DT_VENDA for
    // "Diário".
    tblEstatistica.AddField(QStringLiteral("TX_CENTROCUSTO"), FieldType::String, 60);
    tblEstatistica.AddField(QStringLiteral("DT_VENDA"), FieldType::DateTime);
    for (int forma = 1; forma <= LinhaEstatisticaVendas::Formas; ++forma)
        tblEstatistica.AddField(QStringLiteral("VL_FORMA_") + numeroFormaEstatistica(forma), FieldType::Numeric);
    tblEstatistica.AddField(QStringLiteral("VL_TOTAL"), FieldType::Numeric);
    tblEstatistica.AddField(QStringLiteral("NR_QUANTIDADE"), FieldType::Integer);
    tblEstatistica.AddField(QStringLiteral("NR_CLIENTES"), FieldType::Integer);
    for (int forma = 1; forma <= LinhaEstatisticaVendas::Formas; ++forma)
        tblEstatistica.AddField(QStringLiteral("PR_FORMA_") + numeroFormaEstatistica(forma), FieldType::Float);
    tblEstatistica.AddField(QStringLiteral("PR_QUANTIDADE"), FieldType::Float);
    tblEstatistica.AddField(QStringLiteral("PR_CLIENTES"), FieldType::Float);
    tblFormas.Open();
    tblEstatistica.Open();

    // Both layouts are built now over the same tables; btnVisualizarClick only chooses which one
    // to show.
    montarRelatorio(repTotal, false);
    montarRelatorio(repDiario, true);
}

TrelEstatisticaVendas::~TrelEstatisticaVendas() = default;

// Builds one landscape list layout, placed left to right by a running x in millimetres. The key
// column differs by mode; after it come a value and a share column per printed form, then total,
// pieces and sales. The form captions are added afterwards to the column header, because they come
// from data and not from the definition.
void TrelEstatisticaVendas::montarRelatorio(Report &relatorio, bool diario)
{
    ReportListDefinition definition;
    definition.title = QStringLiteral("Relatório de Estatísticas de Vendas");
    definition.landscape = true;
    definition.fontSize = 6.5;
    definition.totalCaption = QStringLiteral("Total");
    if (diario)
        definition.columns.push_back({QStringLiteral("Data da Venda"), QStringLiteral("DT_VENDA"), QStringLiteral("dd/mm/yyyy"),
                                0, LarguraChaveEstatistica});
    else
        definition.columns.push_back({QStringLiteral("PONTO VENDA"), QStringLiteral("TX_CENTROCUSTO"), QString(), 0,
                                LarguraChaveEstatistica});
    // The form columns start 1 mm after the key: form 1 has its value at 27 and its share at 39.5,
    // and form 2 starts at 27 + 21.5 = 48.5.
    double x = LarguraChaveEstatistica + 1;
    for (int forma = 1; forma <= EstatisticaVendas::FormasImpressas; ++forma) {
        const QString numero = numeroFormaEstatistica(forma);
        definition.columns.push_back({QString(), QStringLiteral("VL_FORMA_") + numero, QStringLiteral("#,0.00;-#,0.00"), x,
                                LarguraValorEstatistica, ReportHAlign::Right, true});
        definition.columns.push_back({QString(), QStringLiteral("PR_FORMA_") + numero, QStringLiteral("0.0%"),
                                x + LarguraValorEstatistica, LarguraPercentualEstatistica, ReportHAlign::Right});
        x += LarguraValorEstatistica + LarguraPercentualEstatistica + EspacoEstatistica;
    }
    // The "Total" layout uses upper-case captions and the daily one mixed case. The clients column
    // reads NR_CLIENTES, which btnVisualizarClick fills with the number of sales.
    definition.columns.push_back({diario ? QStringLiteral("Total") : QStringLiteral("TOTAL"), QStringLiteral("VL_TOTAL"),
                            QStringLiteral("#,0.00;-#,0.00"), x, LarguraTotalEstatistica, ReportHAlign::Right, true});
    x += LarguraTotalEstatistica + EspacoEstatistica;
    definition.columns.push_back({diario ? QStringLiteral("Peças") : QStringLiteral("PEÇAS"), QStringLiteral("NR_QUANTIDADE"),
                            QStringLiteral("#,0;-#,0"), x, LarguraPecasEstatistica, ReportHAlign::Right, true});
    x += LarguraPecasEstatistica + EspacoEstatistica;
    definition.columns.push_back({diario ? QStringLiteral("Clientes") : QStringLiteral("CLIENTES"),
                            QStringLiteral("NR_CLIENTES"), QStringLiteral("#,0;-#,0"), x, LarguraClientesEstatistica,
                            ReportHAlign::Right, true});
    // The pipeline name "Estatistica" given here must match the setPipeline call at the end.
    const ReportListBands bandas = RelatorioLista(relatorio, QStringLiteral("Estatistica"), definition);

    // The form captions come from the forms table, over value and share.
    x = LarguraChaveEstatistica + 1;
    // Uses the same x steps as the value columns, so each caption spans its form's value and
    // share, 21 mm wide. The value columns themselves have empty captions.
    for (int forma = 1; forma <= EstatisticaVendas::FormasImpressas; ++forma) {
        const QString numero = numeroFormaEstatistica(forma);
        auto &legenda = bandas.columnHeader->add<ReportItemDataText>(
            QStringLiteral("dbtForma") + numero,
            {x, 1, LarguraValorEstatistica + LarguraPercentualEstatistica, definition.rowHeight});
        // Bound to the "Formas" pipeline, whose single tblFormas row supplies the names;
        // shrinkToFit keeps long names within the 21 mm.
        legenda.bind(QStringLiteral("Formas"), QStringLiteral("TX_FORMA_") + numero);
        legenda.font = ReportFont(QStringLiteral("Arial"), definition.fontSize, true);
        legenda.hAlign = ReportHAlign::Center;
        legenda.shrinkToFit = true;
        x += LarguraValorEstatistica + LarguraPercentualEstatistica + EspacoEstatistica;
    }
    relatorio.setPipeline(QStringLiteral("Estatistica"), &pplEstatistica);
    relatorio.setPipeline(QStringLiteral("Formas"), &pplFormas);
}

// Computes the statistics under a wait cursor, scoped so the cursor ends before the tables are
// refilled. It then loads the forms row and one row per statistics line, sets the header texts and
// shows the layout of the chosen mode.
void TrelEstatisticaVendas::btnVisualizarClick()
{
    const auto filtro = LerFiltro<FiltroEstatisticaVendas>();
    EstatisticaVendas estatistica;
    {
        WaitCursor ampulheta;
        estatistica = CalcularEstatisticaVendas(dtmSistema()->IBODatabase, filtro);
    }

    // The forms table is emptied and given one row. Forms past estatistica.formas.size() leave
    // their caption fields unset.
    tblFormas.EmptyTable();
    tblFormas.Append();
    for (int forma = 0; forma < estatistica.formas.size(); ++forma)
        tblFormas.FieldByName(QStringLiteral("TX_FORMA_") + numeroFormaEstatistica(forma + 1))
            .SetAsString(estatistica.formas[forma]);
    tblFormas.Post();

    tblEstatistica.EmptyTable();
    for (const LinhaEstatisticaVendas &linha : estatistica.linhas) {
        Passo();
        tblEstatistica.Append();
        if (filtro.diario)
            tblEstatistica.FieldByName(QStringLiteral("DT_VENDA")).SetAsDateTime(linha.data.startOfDay());
        else
            tblEstatistica.FieldByName(QStringLiteral("TX_CENTROCUSTO")).SetAsString(linha.centroCusto);
        for (int forma = 0; forma < LinhaEstatisticaVendas::Formas; ++forma) {
            const QString numero = numeroFormaEstatistica(forma + 1);
            // Values and shares are optional: a form absent from a line leaves its field null
            // instead of being written as zero.
            if (linha.valores[forma])
                tblEstatistica.FieldByName(QStringLiteral("VL_FORMA_") + numero).SetAsCurrency(*linha.valores[forma]);
            if (linha.percentuais[forma])
                tblEstatistica.FieldByName(QStringLiteral("PR_FORMA_") + numero).SetAsFloat(*linha.percentuais[forma]);
        }
        // In daily mode, a day whose total is zero leaves total, pieces and clients null. In
        // "Total" mode they are written even when the total is zero.
        if (linha.total != Currency() || !filtro.diario) {
            tblEstatistica.FieldByName(QStringLiteral("VL_TOTAL")).SetAsCurrency(linha.total);
            tblEstatistica.FieldByName(QStringLiteral("NR_QUANTIDADE")).SetAsInteger(linha.quantidade);
            tblEstatistica.FieldByName(QStringLiteral("NR_CLIENTES")).SetAsInteger(linha.vendas);
        }
        tblEstatistica.Post();
    }

    DefinirTexto(QStringLiteral("TX_TITULO"),
                 QStringLiteral("  Centro de Custo: ")
                     + (centroCusto->Ativo() ? centroCusto->Nome() : QStringLiteral("TODOS")));
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
    // There is no seller filter in this window, so TX_VENDEDOR is set empty on every run.
    DefinirTexto(QStringLiteral("TX_VENDEDOR"), QString());
    // For example, a formasNoPeriodo of 12 gives "O período tem 12 formas de recebimento ..."
    // before the preview opens.
    if (estatistica.formasSomadas())
        Dialogs().Warning(QStringLiteral("O período tem %1 formas de recebimento: da 10ª em diante, os valores estão "
                                         "somados na coluna OUTRAS.")
                              .arg(estatistica.formasNoPeriodo));
    // The layout chosen here must agree with filtro.diario above, since only that mode's key field
    // was filled.
    VisualizarEmbutido(filtro.diario ? repDiario : repTotal);
}
