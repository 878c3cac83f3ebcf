/*
 * Builds the ordered-products report on top of the item-report base, adding a format choice and
 * nine layouts. The chosen format is both bound into the filter and used as the index of the
 * layout to print. All nine layouts read the same query through pplPedidos.
 */
#include "forms/reports/urelPedidosProdutos.h"

#include "core/FuncoesTexto.h"
#include "core/udtmSistema.h"
#include "data/relatorios/ConsultasOrcamentosPedidos.h"
#include "forms/reports/FiltrosItens.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/LayoutsPedidosProdutos.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DialogService.h"

#include <QLineEdit>

TrelPedidosProdutos::TrelPedidosProdutos(QWidget *parent)
    : TmstRelatorioItens(QStringLiteral("relPedidosProdutos"), QStringLiteral("Relatório de Produtos Pedidos"),
                         QStringLiteral(" Período de Pedido "), QStringLiteral("NumeroSerie"), FonteItensDocumento(),
                         parent),
      qryPedidos(dtmSistema()->IBODatabase)
{
    // On leaving the batch box, a non-empty entry is trimmed and padded to six characters, e.g. "
    // 42 " becomes "000042"; an empty one is left as is.
    ControlEvents::Of(lote->edtTexto).OnExit = [this] {
        if (!lote->edtTexto->text().trimmed().isEmpty())
            lote->edtTexto->setText(ZerosEsquerda(lote->edtTexto->text().trimmed(), 6));
    };
    rdgFormato = NovoGrupoOpcoes(
        ClientArea(), QStringLiteral("rdgFormato"), QStringLiteral(" Formato "),
        {QStringLiteral("por Produto"), QStringLiteral("por Pedido"), QStringLiteral("por Lote"),
         QStringLiteral("por Cliente"), QStringLiteral("por Fabricante"), QStringLiteral("por Número de Série"),
         QStringLiteral("por Kits"), QStringLiteral("por Vendedor"), QStringLiteral("por Classe e Grupo")},
        0, 3);
    Colocar(rdgFormato, 5, 0, 1, 3);
    Preencher(&FiltroPedidosProdutos::formato, rdgFormato);

    // Layout i is built for format i, so the array order must follow the nine options of
    // rdgFormato.
    for (int formato = 0; formato < int(relatorios.size()); ++formato) {
        relatorios[formato] = std::make_unique<Report>();
        MontarLayoutPedidosProdutos(*relatorios[formato], formato, QStringLiteral("Pedidos"));
        relatorios[formato]->setPipeline(QStringLiteral("Pedidos"), &pplPedidos);
    }
}

TrelPedidosProdutos::~TrelPedidosProdutos() = default;

void TrelPedidosProdutos::btnVisualizarClick()
{
    FiltroPedidosProdutos filtro;
    // Fills the local filter in place with every bound box, including the format.
    LerFiltro(filtro);
    {
        // The busy cursor lasts only while the SQL is applied and ends before the preview.
        WaitCursor ampulheta;
        SqlPedidosProdutos(filtro).Aplicar(qryPedidos);
    }
    DefinirTextosItens(*this);
    // The selected option's index picks its layout.
    Visualizar(*relatorios[rdgFormato->ItemIndex()], qryPedidos);
}
