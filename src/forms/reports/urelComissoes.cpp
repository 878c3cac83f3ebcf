/*
 * Builds the commission report window: period, seller and point-of-sale filters are mapped into a
 * FiltroComissoes, an in-memory table holds one row per seller, and a list report runs over the
 * pipeline "Comissoes". The report's column header gains "VENDEDOR" and "GERENTE" captions. The
 * constructor defines the table's fields and the layout once. Each run reads the filters, computes
 * the lines with CalcularComissoesVendedores, refills the table and previews it. The field names
 * in the layout's columns must match the names added to the table.
 */
#include "forms/reports/urelComissoes.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/relatorios/Comissoes.h"
#include "forms/reports/FiltrosComuns.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "platform/db/Field.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemLabel.h"

#include <QCheckBox>

namespace {

// "VENDEDOR" and "GERENTE" over their three columns each, above the captions.
void gruposColunasComissoes(ReportBand &colunas, double rowHeight)
{
    // Every existing item moves down one row and the band grows by one row before the two labels
    // are added, so only the old items move. Each label is 60 wide: from 52 it covers the seller's
    // columns 52 to 112, and from 114 the manager's columns 114 to 174.
    for (const auto &item : colunas.items)
        item->rect.translate(0, rowHeight);
    colunas.height += rowHeight;
    const struct {
        const char *nome, *legenda;
        double x;
    } grupos[] = {{"lblGrupoVendedor", "VENDEDOR", 52}, {"lblGrupoGerente", "GERENTE", 114}};
    for (const auto &grupo : grupos) {
        auto &legenda = colunas.add<ReportItemLabel>(QString::fromLatin1(grupo.nome), {grupo.x, 1, 60, rowHeight});
        legenda.caption = QString::fromLatin1(grupo.legenda);
        legenda.hAlign = ReportHAlign::Center;
        legenda.font = ReportFont(QStringLiteral("Arial"), 8, true);
    }
}

}  // namespace

TrelComissoes::TrelComissoes(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relComissoes"), QStringLiteral("Relatório de Comissões"), parent)
{
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0);
    vendedor = NovoFiltroVendedor(ClientArea());
    Colocar(vendedor, 1, 0);
    pontoVenda = NovoFiltroPontoVenda(ClientArea());
    Colocar(pontoVenda, 2, 0);
    // These mappings tell LerFiltro<FiltroComissoes>() which control fills each member.
    Preencher(&FiltroComissoes::inicio, &FiltroComissoes::fim, periodo);
    Preencher(&FiltroComissoes::vendedor, vendedor);
    Preencher(&FiltroComissoes::centroCusto, pontoVenda, QStringLiteral("ID_CENTROCUSTO"));

    // The loop adds VL_, PR_ and VL_TOTAL_ for each role, e.g. VL_VENDEDOR, PR_VENDEDOR and
    // VL_TOTAL_VENDEDOR. Open comes only after all fields are defined.
    tblComissoes.AddField(QStringLiteral("ID_VENDEDOR"), FieldType::Integer);
    tblComissoes.AddField(QStringLiteral("TX_VENDEDOR"), FieldType::String, 60);
    for (const char *papel : {"VENDEDOR", "GERENTE"}) {
        const QString sufixo = QString::fromLatin1(papel);
        tblComissoes.AddField(QStringLiteral("VL_") + sufixo, FieldType::Numeric);
        tblComissoes.AddField(QStringLiteral("PR_") + sufixo, FieldType::Float);
        tblComissoes.AddField(QStringLiteral("VL_TOTAL_") + sufixo, FieldType::Numeric);
    }
    tblComissoes.AddField(QStringLiteral("VL_TOTAL"), FieldType::Numeric);
    tblComissoes.Open();

    // The format has positive and negative sections, so negatives print with a leading minus and
    // thousands grouping.
    const QString dinheiro = QStringLiteral("#,0.00;-#,0.00");
    ReportListDefinition definition;
    definition.title = QStringLiteral("Relatório de Comissões");
    definition.columns = {
        {QStringLiteral("Vendedor"), QStringLiteral("TX_VENDEDOR"), QString(), 0, 50},
        {QStringLiteral("Vlr.Vendas"), QStringLiteral("VL_VENDEDOR"), dinheiro, 52, 22, ReportHAlign::Right, true},
        {QStringLiteral("Percentual"), QStringLiteral("PR_VENDEDOR"), QStringLiteral("0 %"), 75, 16, ReportHAlign::Right},
        {QStringLiteral("Vlr.Comissão"), QStringLiteral("VL_TOTAL_VENDEDOR"), dinheiro, 92, 20, ReportHAlign::Right,
         true},
        {QStringLiteral("Vlr.Vendas"), QStringLiteral("VL_GERENTE"), dinheiro, 114, 22, ReportHAlign::Right, true},
        {QStringLiteral("Percentual"), QStringLiteral("PR_GERENTE"), QStringLiteral("0 %"), 137, 16, ReportHAlign::Right},
        {QStringLiteral("Vlr.Comissão"), QStringLiteral("VL_TOTAL_GERENTE"), dinheiro, 154, 20, ReportHAlign::Right,
         true},
        {QStringLiteral("Vlr.Total"), QStringLiteral("VL_TOTAL"), dinheiro, 176, 22, ReportHAlign::Right, true},
    };
    // The returned bands give access to the column header. The pipeline name must equal the one
    // bound to pplComissoes two lines below.
    const ReportListBands bandas = RelatorioLista(repComissoes, QStringLiteral("Comissoes"), definition, true);
    gruposColunasComissoes(*bandas.columnHeader, definition.rowHeight);
    repComissoes.setPipeline(QStringLiteral("Comissoes"), &pplComissoes);
}

TrelComissoes::~TrelComissoes() = default;

// Presets the period and ticks or unticks the point of sale's "all" box.
void TrelComissoes::DefinirFiltros(const QDate &inicio, const QDate &fim, bool todosPontosVenda)
{
    periodo->Definir(inicio, fim);
    pontoVenda->chkTodos->setChecked(todosPontosVenda);
}

void TrelComissoes::btnVisualizarClick()
{
    const auto filtro = LerFiltro<FiltroComissoes>();
    const std::vector<LinhaComissao> linhas = CalcularComissoesVendedores(dtmSistema()->IBODatabase, filtro);

    // The table is emptied on every run, so no rows of the previous run remain.
    tblComissoes.EmptyTable();
    for (const LinhaComissao &linha : linhas) {
        tblComissoes.Append();
        tblComissoes.FieldByName(QStringLiteral("ID_VENDEDOR")).SetAsInteger(linha.idVendedor.toLongLong());
        tblComissoes.FieldByName(QStringLiteral("TX_VENDEDOR")).SetAsString(linha.vendedor);
        // Sales values are set only when the line has them; otherwise those fields stay null in
        // the new row.
        if (linha.vendas)
            tblComissoes.FieldByName(QStringLiteral("VL_VENDEDOR")).SetAsCurrency(*linha.vendas);
        if (linha.vendasGerente)
            tblComissoes.FieldByName(QStringLiteral("VL_GERENTE")).SetAsCurrency(*linha.vendasGerente);
        tblComissoes.FieldByName(QStringLiteral("PR_VENDEDOR")).SetAsFloat(linha.percentual);
        tblComissoes.FieldByName(QStringLiteral("PR_GERENTE")).SetAsFloat(linha.percentual);
        tblComissoes.FieldByName(QStringLiteral("VL_TOTAL_VENDEDOR")).SetAsCurrency(linha.comissaoVendedor);
        tblComissoes.FieldByName(QStringLiteral("VL_TOTAL_GERENTE")).SetAsCurrency(linha.comissaoGerente);
        tblComissoes.FieldByName(QStringLiteral("VL_TOTAL")).SetAsCurrency(linha.total);
        tblComissoes.Post();
    }
    DefinirTexto(QStringLiteral("TX_TITULO"),
                 QStringLiteral("Ponto de Venda: ") + (pontoVenda->Ativo() ? pontoVenda->Nome() : QStringLiteral("TODOS")));
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
    Visualizar(repComissoes);
}
