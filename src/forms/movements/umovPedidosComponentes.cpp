/*
 * Builds the order-components dialog on the commercial data module's order items and order
 * components, with one print button under its area.
 */
#include "forms/movements/umovPedidosComponentes.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "forms/movements/FormulariosVenda.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TmovPedidosComponentes::TmovPedidosComponentes(QWidget *parent)
    : TmstComponentesDocumento(u"movPedidosComponentes"_s, u"Pedidos  - Componentes"_s, dtmOvani()->tblPedidosProdutos,
                               dtmOvani()->tblPedidosComponentes, parent)
{
    btnImprimir = NovoBotao(this, u"btnImprimir"_s, u"Imprimir"_s);
    OnClick(btnImprimir, [] {
        // The components dataset goes back to browse mode before the print, which is keyed by the
        // current order's ID_PEDIDO.
        dtmOvani()->tblPedidosComponentes.CheckBrowseMode();
        ImprimirComponentesPedido(dtmOvani()->tblPedidos.FieldByName(u"ID_PEDIDO"_s).AsInteger());
    });
    Area()->addLayout(LinhaBotoes({btnImprimir}));
}
