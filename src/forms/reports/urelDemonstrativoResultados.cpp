/*
 * Builds the income statement screen. Pickers for period, cost centre, format, detail level, the
 * cost and accounted flags and a movement-only checkbox all fill a FiltroDemonstrativo, next to a
 * progress label and bar. The constructor lays out one report per format, and all of them share
 * one pipeline over the in-memory table memDemonstrativo. A click computes the statement with
 * CalcularDemonstrativo while reporting progress. It then copies the lines into the table, sets
 * the column titles and header texts, shows the report for the chosen format and empties the table
 * again.
 */
#include "forms/reports/urelDemonstrativoResultados.h"

#include "core/udtmSistema.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/relatorios/ConsultaRelatorio.h"
#include "data/relatorios/DemonstrativoResultados.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "platform/base/Exception.h"
#include "platform/db/Field.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItem.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

QString colunaDemonstrativo(int coluna)
{
    // Two-digit zero-padded suffix for field names: 3 gives "03" and 12 gives "12", giving VL_03
    // or TX_COLUNA_12.
    return QStringLiteral("%1").arg(coluna, 2, 10, QChar(u'0'));
}

// The layout of a format: the account's title, one column per period
// column (captioned by TX_COLUNA_nn), the total, the average and the share.
void layoutDemonstrativo(Report &relatorio, FiltroDemonstrativo::Formato formato)
{
    // These four tables are indexed by the format value, so their order must match Total, Mensal,
    // Semanal, Diário as used by rdgFormato and relatorios.
    static const char *const nomes[] = {"Relatório de Custos Total", "Relatório de Custos Mensal",
                                        "Relatório de Custos Semanal", "Relatório de Custos Diário"};
    static const char *const medias[] = {"Média", "Média Mensal", "Média Semanal", "Média"};
    // Period columns per format: one for Total, twelve for Mensal, five for Semanal and
    // LinhaDemonstrativo::Colunas for Diário.
    static const int colunas[] = {1, 12, 5, LinhaDemonstrativo::Colunas};
    static const double larguras[] = {28, 16, 30, 6.2};
    relatorio.name = QString::fromUtf8(nomes[formato]);
    ReportListDefinition definition;
    definition.title = QStringLiteral("Demonstrativo de Resultados");
    definition.landscape = formato != FiltroDemonstrativo::Total;
    // The font shrinks as the columns multiply: 4.5 for Diário, 6 for Mensal and 7 for Total and
    // Semanal.
    definition.fontSize = formato == FiltroDemonstrativo::Diario ? 4.5 : formato == FiltroDemonstrativo::Mensal ? 6 : 7;
    definition.totalCaption.clear();
    // Diário drops the decimals to fit its 6.2-wide columns.
    const QString dinheiro = formato == FiltroDemonstrativo::Diario ? QStringLiteral("#,0;-#,0")
                                                                     : QStringLiteral("#,0.00;-#,0.00");
    const double titulo = formato == FiltroDemonstrativo::Total ? 90 : 44;
    definition.columns = {{QStringLiteral("Título da Conta"), QStringLiteral("TX_TITULO"), QString(), 0, titulo}};
    // Worked Mensal layout: the title spans 0 to 44 and the first column starts at 45. Each column
    // is 16 wide plus a 0.3 gap, so after twelve columns x is 240.6. Total then sits at 240.6, the
    // average at 263.1 and the share at 285.6, ending at 299.6.
    double x = titulo + 1;
    const double largura = larguras[formato];
    for (int coluna = 1; coluna <= colunas[formato]; ++coluna) {
        // Period columns get no caption here; their captions come from TX_COLUNA_nn further down.
        definition.columns.push_back({QString(), QStringLiteral("VL_") + colunaDemonstrativo(coluna), dinheiro, x, largura,
                                ReportHAlign::Right});
        x += largura + 0.3;
    }
    const double largo = formato == FiltroDemonstrativo::Diario ? 14 : 22;
    definition.columns.push_back({QStringLiteral("Total Período"), QStringLiteral("VL_TOTAL"), dinheiro, x, largo,
                            ReportHAlign::Right});
    x += largo + 0.5;
    definition.columns.push_back({QString::fromUtf8(medias[formato]), QStringLiteral("VL_MEDIO"), dinheiro, x, largo,
                            ReportHAlign::Right});
    x += largo + 0.5;
    definition.columns.push_back({QStringLiteral("Distribuição (%)"), QStringLiteral("PR_DISTRIBUICAO"),
                            QStringLiteral("#,0.00"), x, 14, ReportHAlign::Right});
    const ReportListBands bandas = RelatorioLista(relatorio, QStringLiteral("Demonstrativo"), definition);
    // Over each period column's label lblVL_nn, a data text is placed on the same rect to show the
    // text TX_COLUNA_nn, right-aligned and bold in the report's font size. A column whose label is
    // not found gets no such text.
    for (int coluna = 1; coluna <= colunas[formato]; ++coluna) {
        const QString numero = colunaDemonstrativo(coluna);
        ReportItem *legenda = bandas.columnHeader->findItem(QStringLiteral("lblVL_") + numero);
        if (!legenda)
            continue;
        auto &texto = TextoConfiguracao(*bandas.columnHeader, QStringLiteral("dbtColuna") + numero,
                                        QStringLiteral("TX_COLUNA_") + numero, legenda->rect);
        texto.hAlign = ReportHAlign::Right;
        texto.font = ReportFont(QStringLiteral("Arial"), definition.fontSize, true);
    }
}

// The logged user may be restricted to his own cost centres.
bool usuarioRestritoCentrosCusto()
{
    // Opens the users table if it is closed. A user not found, or one whose TP_CENTROSCUSTO is not
    // "S", counts as unrestricted.
    Dataset &usuarios = dtmSistema()->tblUsuarios;
    if (!usuarios.Active())
        usuarios.Open();
    return usuarios.Locate(QStringLiteral("ID_USUARIO"), dtmSistema()->IdUsuario)
        && usuarios.FieldByName(QStringLiteral("TP_CENTROSCUSTO")).AsString() == u"S";
}

QChar opcaoDemonstrativo(const DBRadioGroup *grupo)
{
    switch (grupo->ItemIndex()) {
    case 1: return u'S';
    case 2: return u'N';
    default: return {};
    }
}

}  // namespace

TrelDemonstrativoResultados::TrelDemonstrativoResultados(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relDemonstrativoResultados"), QStringLiteral("Demonstrativo de Resultados"), parent)
{
    periodo = new FiltroPeriodo(ClientArea());
    const QDate hoje = QDate::currentDate();
    // The default period is the current month, for example 1 to 30 when today falls in April.
    periodo->Definir(QDate(hoje.year(), hoje.month(), 1), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    Colocar(periodo, 0, 0);
    const bool restrito = usuarioRestritoCentrosCusto();
    centroCusto = new FiltroPar(ClientArea(), QStringLiteral(" Centro de Custo "), QStringLiteral("chkCentroCusto"),
                                QStringLiteral("edtCentroCusto"),
                                restrito ? static_cast<Dataset &>(dtmSistema()->tblUsuariosCentrosCusto)
                                         : static_cast<Dataset &>(dtmQuistavell()->tblCentrosCusto),
                                QStringLiteral("ID_CENTROCUSTO"), QStringLiteral("TX_TITULO"),
                                QStringLiteral("Centro de Custo: "));
    if (restrito) {
        centroCusto->chkTodos->setChecked(false);
        centroCusto->chkTodos->setEnabled(false);
    }
    Colocar(centroCusto, 1, 0);
    rdgFormato = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgFormato"), QStringLiteral(" Formato "),
                                 {QStringLiteral("Total"), QStringLiteral("Mensal"), QStringLiteral("Semanal"),
                                  QStringLiteral("Diário")},
                                 0, 4);
    Colocar(rdgFormato, 2, 0);
    rdgDemonstrativo = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgDemonstrativo"), QStringLiteral(" Demonstrativo "),
                                       {QStringLiteral("Sintético"), QStringLiteral("Analítico")}, 0, 2);
    Colocar(rdgDemonstrativo, 3, 0);
    const QStringList opcoes{QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")};
    rdgCusto = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgCusto"), QStringLiteral(" Custo "), opcoes, 0, 3);
    Colocar(rdgCusto, 0, 1);
    rdgContabilizado = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgContabilizado"), QStringLiteral(" Contabilizado "),
                                       opcoes, 0, 3);
    Colocar(rdgContabilizado, 1, 1);
    chkMovimento = new QCheckBox(QStringLiteral("Exibir somente contas com movimento"), ClientArea());
    chkMovimento->setObjectName(QStringLiteral("chkMovimento"));
    chkMovimento->setChecked(true);
    Colocar(chkMovimento, 2, 1);
    using F = FiltroDemonstrativo;
    // An empty picker is the zero date (no bound at all).
    Preencher<F>([this](F &filtro) {
        filtro.inicio = periodo->Inicio().isValid() ? periodo->Inicio() : ConsultaRelatorio::DataVazia();
        filtro.fim = periodo->Fim().isValid() ? periodo->Fim() : ConsultaRelatorio::DataVazia();
    });
    Preencher(&F::formato, rdgFormato);
    Preencher(&F::centroCusto, centroCusto);
    Preencher<F>([this](F &filtro) {
        filtro.custo = opcaoDemonstrativo(rdgCusto);
        filtro.contabilizado = opcaoDemonstrativo(rdgContabilizado);
    });
    Preencher(&F::analitico, rdgDemonstrativo);
    Preencher(&F::somenteMovimento, chkMovimento);
    // The progress label and bar are stacked in one column in the last grid cell and are updated
    // only while the statement is computed.
    auto *progresso = new QWidget(ClientArea());
    auto *coluna = new QVBoxLayout(progresso);
    lblProgresso = new QLabel(progresso);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    pbProgresso = new QProgressBar(progresso);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    coluna->addWidget(lblProgresso);
    coluna->addWidget(pbProgresso);
    Colocar(progresso, 3, 1);

    QStringList textos;
    // Every TX_COLUNA_nn up to the maximum is declared, so the header texts bound in
    // layoutDemonstrativo are covered whatever the format.
    for (int i = 1; i <= LinhaDemonstrativo::Colunas; ++i)
        textos << QStringLiteral("TX_COLUNA_") + colunaDemonstrativo(i);
    DeclararTextos(textos);

    // The table holds the widest layout, with one VL_nn per possible column, so each format's
    // report finds its fields; columns a format does not use stay unset.
    memDemonstrativo.AddField(QStringLiteral("ID_PLANOCONTA"), FieldType::Integer);
    memDemonstrativo.AddField(QStringLiteral("TP_GRUPO"), FieldType::String, 1);
    memDemonstrativo.AddField(QStringLiteral("TP_CONTA"), FieldType::String, 1);
    memDemonstrativo.AddField(QStringLiteral("CD_CLASSIFICACAO"), FieldType::String, 20);
    memDemonstrativo.AddField(QStringLiteral("TX_TITULO"), FieldType::String, 80);
    for (int i = 1; i <= LinhaDemonstrativo::Colunas; ++i)
        memDemonstrativo.AddField(QStringLiteral("VL_") + colunaDemonstrativo(i), FieldType::Numeric);
    memDemonstrativo.AddField(QStringLiteral("VL_TOTAL"), FieldType::Numeric);
    memDemonstrativo.AddField(QStringLiteral("VL_MEDIO"), FieldType::Numeric);
    memDemonstrativo.AddField(QStringLiteral("PR_DISTRIBUICAO"), FieldType::Float);
    memDemonstrativo.Open();
    // One report per format, all on the same "Demonstrativo" pipeline over memDemonstrativo;
    // formato serves both as the array index and as the enum value.
    for (int formato = 0; formato < int(relatorios.size()); ++formato) {
        relatorios[formato] = std::make_unique<Report>();
        layoutDemonstrativo(*relatorios[formato], FiltroDemonstrativo::Formato(formato));
        relatorios[formato]->setPipeline(QStringLiteral("Demonstrativo"), &pplDemonstrativo);
    }
}

TrelDemonstrativoResultados::~TrelDemonstrativoResultados() = default;

void TrelDemonstrativoResultados::btnVisualizarClick()
{
    if (!centroCusto->chkTodos->isEnabled() && centroCusto->Nome().isEmpty()) {
        Dialogs().Warning(QStringLiteral("Selecione o centro de custo"));
        Abort();
    }
    const auto filtro = LerFiltro<FiltroDemonstrativo>();
    const Demonstrativo demonstrativo =
        CalcularDemonstrativo(dtmSistema()->IBODatabase, filtro, [this](const QString &status, int posicao, int total) {
            lblProgresso->setText(status);
            pbProgresso->setMaximum(std::max(total, 1));
            pbProgresso->setValue(posicao);
            Passo();
        });
    // Progress is cleared once the calculation returns.
    lblProgresso->clear();
    pbProgresso->setValue(0);

    // Rows from any earlier run are removed before the new lines are appended.
    memDemonstrativo.EmptyTable();
    for (const LinhaDemonstrativo &linha : demonstrativo.linhas) {
        memDemonstrativo.Append();
        memDemonstrativo.FieldByName(QStringLiteral("ID_PLANOCONTA")).SetAsInteger(linha.idPlanoConta);
        memDemonstrativo.FieldByName(QStringLiteral("TP_GRUPO")).SetAsString(QString(linha.grupo));
        // A null account type is stored as an empty string rather than as the null character.
        memDemonstrativo.FieldByName(QStringLiteral("TP_CONTA")).SetAsString(linha.conta.isNull() ? QString() : QString(linha.conta));
        memDemonstrativo.FieldByName(QStringLiteral("CD_CLASSIFICACAO")).SetAsString(linha.classificacao);
        memDemonstrativo.FieldByName(QStringLiteral("TX_TITULO")).SetAsString(linha.titulo);
        // Only as many VL_nn as the statement has columns are written; with five columns only
        // VL_01 to VL_05 get values.
        for (std::size_t i = 0; i < demonstrativo.colunas.size(); ++i)
            memDemonstrativo.FieldByName(QStringLiteral("VL_") + colunaDemonstrativo(int(i) + 1))
                .SetAsCurrency(linha.valores[i]);
        memDemonstrativo.FieldByName(QStringLiteral("VL_TOTAL")).SetAsCurrency(linha.total);
        memDemonstrativo.FieldByName(QStringLiteral("VL_MEDIO")).SetAsCurrency(linha.medio);
        // When a line has no share, PR_DISTRIBUICAO is left unset.
        if (linha.distribuicao)
            memDemonstrativo.FieldByName(QStringLiteral("PR_DISTRIBUICAO")).SetAsFloat(*linha.distribuicao);
        memDemonstrativo.Post();
    }
    // Every title up to the maximum is set, and those past the statement's columns are blanked so
    // no title from a previous run remains.
    for (int i = 1; i <= LinhaDemonstrativo::Colunas; ++i)
        DefinirTexto(QStringLiteral("TX_COLUNA_") + colunaDemonstrativo(i),
                     i <= int(demonstrativo.colunas.size()) ? demonstrativo.colunas[i - 1].titulo : QString());
    DefinirTexto(QStringLiteral("TX_TITULO"), QStringLiteral("Centro de Custo: ")
                                                  + (centroCusto->Ativo() ? centroCusto->Nome() : QStringLiteral("Todos")));
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
    // The report is picked by the filter's format, the same index used when relatorios was built.
    Visualizar(*relatorios[filtro.formato]);
    // The table is emptied again once Visualizar returns.
    memDemonstrativo.EmptyTable();
}
