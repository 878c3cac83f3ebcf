// The status of a sales order from its items.

#include "data/comercial/udtmOvani.h"

// Counts the order's items and how many carry a non-zero ID_VENDA, then writes TP_SITUACAO. None
// invoiced gives "A", some gives "P", and all gives "T". An order with no items also gets "A",
// because both counts stay zero.
void TdtmOvani::AtualizarSituacaoPedido()
{
    int itens = 0;
    int faturados = 0;
    for (tblPedidosProdutos.First(); !tblPedidosProdutos.Eof(); tblPedidosProdutos.Next()) {
        ++itens;
        if (tblPedidosProdutos.FieldByName(QStringLiteral("ID_VENDA")).AsInteger() != 0)
            ++faturados;
    }
    // Edit is needed before the field can be set. Post saves the header row.
    tblPedidos.Edit();
    Field &situacao = tblPedidos.FieldByName(QStringLiteral("TP_SITUACAO"));
    if (faturados == 0)
        situacao.SetAsString(QStringLiteral("A"));
    else if (faturados < itens)
        situacao.SetAsString(QStringLiteral("P"));
    else
        situacao.SetAsString(QStringLiteral("T"));
    tblPedidos.Post();
}
