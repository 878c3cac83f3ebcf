/*
 * Runs the sold-products report on top of TmstRelatorioItens, adding series, sale-type and
 * consignment filters and a " Formato " option group. The option index maps through
 * FormatosVendasProdutos to a FiltroItensDocumento format. One Report per listed format is stored
 * in relatorios at that format's value, and a separate code-ordered layout serves the product
 * format. Every layout reads qryVendas through pplVendas under the name "Vendas".
 */
#include "forms/reports/urelVendasProdutos.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/relatorios/ConsultasVendasProdutos.h"
#include "forms/reports/FiltrosComuns.h"
#include "forms/reports/FiltrosItens.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/LayoutsVendasProdutos.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

using FormatoVendas = FiltroItensDocumento::Formato;

// The " Formato " options offered, in order: the nine of the item reports
// but the kits.
const FormatoVendas FormatosVendasProdutos[] = {
    FormatoVendas::Produto,     FormatoVendas::Documento, FormatoVendas::Lote,     FormatoVendas::Cliente,
    FormatoVendas::Fabricante,  FormatoVendas::NumeroSerie, FormatoVendas::Vendedor, FormatoVendas::ClasseGrupo};

}  // namespace

TrelVendasProdutos::TrelVendasProdutos(QWidget *parent)
    : TmstRelatorioItens(QStringLiteral("relVendasProdutos"), QStringLiteral("Relatório de Produtos Vendidos"),
                         QStringLiteral(" Período de Venda "), QStringLiteral("Series"), FonteItensDocumento(), parent),
      qryVendas(dtmSistema()->IBODatabase)
{
    serie = new FiltroPar(ClientArea(), QStringLiteral(" Série de Notas "), QStringLiteral("chkSerie"),
                          QStringLiteral("edtSerie"), dtmOvani()->tblSeries, QStringLiteral("ID_SERIE"),
                          QStringLiteral("CD_SERIE"), QStringLiteral("Serie: "), QStringLiteral("Todas"));
    Colocar(serie, 5, 0);
    tipoVenda = NovoFiltroTipoVenda(ClientArea());
    Colocar(tipoVenda, 5, 1);
    auto *consignado = new QGroupBox(QStringLiteral("Consignado"), ClientArea());
    cb_consignado = new QCheckBox(QStringLiteral("Venda Consignada"), consignado);
    cb_consignado->setObjectName(QStringLiteral("cb_consignado"));
    (new QVBoxLayout(consignado))->addWidget(cb_consignado);
    Colocar(consignado, 5, 2);
    // Option i maps to FormatosVendasProdutos[i], so these texts and that array must stay in the
    // same order.
    rdgFormato = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgFormato"), QStringLiteral(" Formato "),
                                 {QStringLiteral("por Produto"), QStringLiteral("por Pedido"), QStringLiteral("por Lote"),
                                  QStringLiteral("por Cliente"), QStringLiteral("por Fabricante"),
                                  QStringLiteral("por Número de Série"), QStringLiteral("por Vendedor"),
                                  QStringLiteral("por Classe e Grupo")},
                                 0, 3);
    Colocar(rdgFormato, 6, 0, 1, 3);
    Preencher<FiltroVendasProdutos>([this](FiltroVendasProdutos &filtro) {
        // The filter receives the format value itself, not the option index.
        filtro.formato = FormatosVendasProdutos[rdgFormato->ItemIndex()];
    });
    Preencher(&FiltroVendasProdutos::serie, serie);
    Preencher(&FiltroVendasProdutos::tipoVenda, tipoVenda);
    Preencher(&FiltroVendasProdutos::consignado, cb_consignado);

    for (FormatoVendas formato : FormatosVendasProdutos) {
        // Reports are stored at each format's value, so only the slots of these eight formats are
        // filled.
        auto &relatorio = relatorios[int(formato)];
        relatorio = std::make_unique<Report>();
        MontarLayoutVendasProdutos(*relatorio, formato, QStringLiteral("Vendas"));
        relatorio->setPipeline(QStringLiteral("Vendas"), &pplVendas);
    }
    // The extra code-ordered layout is wired to the same pipeline and name.
    MontarLayoutVendasProdutosCodigo(repProdutosCodigo, QStringLiteral("Vendas"));
    repProdutosCodigo.setPipeline(QStringLiteral("Vendas"), &pplVendas);
}

TrelVendasProdutos::~TrelVendasProdutos() = default;

void TrelVendasProdutos::btnVisualizarClick()
{
    FiltroVendasProdutos filtro;
    // The shared item fields are read first through the FiltroItensDocumento part, then this
    // report's own fields.
    LerFiltro<FiltroItensDocumento>(filtro);
    LerFiltro(filtro);
    {
        WaitCursor ampulheta;
        // Only the query runs under the wait cursor.
        SqlVendasProdutos(filtro).Aplicar(qryVendas);
    }
    DefinirTextosItens(*this);
    // The code layout serves the product format when the list is not by description. Produto with
    // porDescricao false takes repProdutosCodigo, while Produto with porDescricao true takes
    // relatorios[int(Produto)].
    const bool porCodigo = filtro.formato == FormatoVendas::Produto && !filtro.porDescricao;
    Visualizar(porCodigo ? repProdutosCodigo : *relatorios[int(filtro.formato)], qryVendas);
}
