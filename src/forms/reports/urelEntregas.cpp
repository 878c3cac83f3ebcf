/*
 * Builds the delivery list: delivery-period, route and driver pickers fill FiltroEntregas, and a
 * list over qryEntregas has a products sub-report over qryProdutos in its summary band. A click
 * reads the filter once and applies it to both queries, so the products summed under the list come
 * from the same period, route and driver. It then sets the title and period texts and shows the
 * report.
 */
#include "forms/reports/urelEntregas.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/relatorios/ConsultasEntregas.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "data/relatorios/TextosRelatorio.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataSum.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportSection.h"

namespace {

// The products to load, a sub-report under the sales' total.
void produtosEntregas(ReportBand &total)
{
    // The sub-report is named Produtos, the same name the constructor gives to the products
    // pipeline.
    ReportSection &produtos = total.addSubReport(QStringLiteral("Produtos"));
    // Each row gives a column's caption, field, x, width, alignment and mask; only Quantidade has
    // a mask.
    const struct {
        const char *legenda;
        const char *campo;
        double x, largura;
        ReportHAlign alinhamento;
        const char *mascara;
    } colunas[] = {{"Código", "CD_PRODUTO", 0, 25, ReportHAlign::Left, ""},
                   {"Descrição", "TX_PRODUTO", 27, 110, ReportHAlign::Left, ""},
                   {"Unidade", "TX_UNIDADE", 139, 18, ReportHAlign::Left, ""},
                   {"Quantidade", "NR_QUANTIDADE", 159, 30, ReportHAlign::Right, "#,0.00;-#,0.00"}};
    // The title band is 9 high with captions at y 3, and the detail rows are 5 high.
    ReportBand &titulo = produtos.addTitle(QStringLiteral("bndProdutosTitulo"), 9);
    ReportBand &detalhe = produtos.addDetail(QStringLiteral("bndProdutosDetalhe"), 5);
    for (const auto &coluna : colunas) {
        const QString campo = QString::fromLatin1(coluna.campo);
        // Caption and value share x and width, for example Descrição at 27 and 110 wide, so each
        // header lines up with its values.
        auto &legenda = titulo.add<ReportItemLabel>(QStringLiteral("lblProduto") + campo, {coluna.x, 3, coluna.largura, 5});
        legenda.caption = QString::fromUtf8(coluna.legenda);
        legenda.font = ReportFont(QStringLiteral("Arial"), 8, true);
        legenda.hAlign = coluna.alinhamento;
        auto &texto = detalhe.add<ReportItemDataText>(QStringLiteral("dbtProduto") + campo,
                                                      {coluna.x, 0, coluna.largura, 5});
        texto.bind(QString(), campo);
        texto.font = ReportFont(QStringLiteral("Arial"), 8);
        texto.hAlign = coluna.alinhamento;
        texto.mask = QString::fromLatin1(coluna.mascara);
    }
    // The summary sums NR_QUANTIDADE at x 159 and 30 wide, directly under the Quantidade column.
    ReportBand &soma = produtos.addSummary(QStringLiteral("bndProdutosTotal"), 6);
    auto &legenda = soma.add<ReportItemLabel>(QStringLiteral("lblProdutosTotal"), {0, 1, 40, 5});
    legenda.caption = QStringLiteral("Total");
    legenda.font = ReportFont(QStringLiteral("Arial"), 8, true);
    auto &quantidade = soma.add<ReportItemDataSum>(QStringLiteral("sumProdutosQuantidade"), {159, 1, 30, 5});
    quantidade.bind(QString(), QStringLiteral("NR_QUANTIDADE"));
    quantidade.mask = QStringLiteral("#,0.00;-#,0.00");
    quantidade.hAlign = ReportHAlign::Right;
    quantidade.font = ReportFont(QStringLiteral("Arial"), 8, true);
}

}  // namespace

TrelEntregas::TrelEntregas(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relEntregas"), QStringLiteral("Relatório de Entregas"), parent),
      qryEntregas(dtmSistema()->IBODatabase),
      qryProdutos(dtmSistema()->IBODatabase)
{
    // The period filters on the delivery date, which is why it has its own caption.
    periodo = new FiltroPeriodo(ClientArea(), QStringLiteral(" Período de Entrega "));
    Colocar(periodo, 0, 0);
    rota = new FiltroPar(ClientArea(), QStringLiteral(" Rota "), QStringLiteral("chkRota"), QStringLiteral("edtRota"),
                         dtmOvani()->tblRotas, QStringLiteral("ID_ROTA"), QStringLiteral("TX_DESCRICAO"),
                         QStringLiteral("Rota: "));
    Colocar(rota, 1, 0);
    motorista = new FiltroPar(ClientArea(), QStringLiteral(" Motorista "), QStringLiteral("chkMotorista"),
                              QStringLiteral("edtMotorista"), dtmOvani()->tblMotoristas, QStringLiteral("ID_MOTORISTA"),
                              QStringLiteral("TX_NOME"), QStringLiteral("Motorista: "));
    Colocar(motorista, 2, 0);
    Preencher(&FiltroEntregas::inicio, &FiltroEntregas::fim, periodo);
    Preencher(&FiltroEntregas::rota, rota);
    Preencher(&FiltroEntregas::motorista, motorista);

    ReportListDefinition definition;
    definition.title = QStringLiteral("Relação de Entregas");
    definition.totalCaption = QStringLiteral("Total");
    definition.columns = {
        {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 0, 70},
        {QStringLiteral("Documento"), QStringLiteral("CD_VENDA"), QString(), 72, 20},
        {QStringLiteral("Valor Total"), QStringLiteral("VL_VENDA"), QStringLiteral("#,0.00;-#,0.00"), 94, 24,
         ReportHAlign::Right, true},
        {QStringLiteral("Forma de Recebimento"), QStringLiteral("TX_FORMARECEBIMENTO"), QString(), 121, 38},
        {QStringLiteral("Prazo de Recebimento"), QStringLiteral("TX_PRAZORECEBIMENTO"), QString(), 161, 37},
    };
    // The returned bands are kept so the products sub-report can be added to the list's summary.
    const ReportListBands bandas = RelatorioLista(repEntregas, QStringLiteral("Entregas"), definition, true);
    // With no sales, the report still produces a blank page.
    repEntregas.layout.noDataMode = ReportLayout::NoDataMode::BlankPage;
    produtosEntregas(*bandas.summary);
    // Pipeline names must match "Entregas" as passed to RelatorioLista and "Produtos" as named in
    // produtosEntregas.
    repEntregas.setPipeline(QStringLiteral("Entregas"), &pplEntregas);
    repEntregas.setPipeline(QStringLiteral("Produtos"), &pplProdutos);
}

TrelEntregas::~TrelEntregas() = default;

void TrelEntregas::btnVisualizarClick()
{
    const auto filtro = LerFiltro<FiltroEntregas>();
    SqlEntregas(filtro).Aplicar(qryEntregas);
    // The title joins the pieces taken from the route and driver pickers.
    DefinirTexto(QStringLiteral("TX_TITULO"), JuntarPecas({rota->Peca(), motorista->Peca()}));
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
    // The products query is applied before Visualizar, with the same filter as the sales, so the
    // sub-report matches the listed deliveries.
    SqlEntregasProdutos(filtro).Aplicar(qryProdutos);
    Visualizar(repEntregas, qryEntregas);
}
