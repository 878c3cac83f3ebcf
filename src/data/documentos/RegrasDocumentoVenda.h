#pragma once

#include "platform/ui/DialogService.h"

#include <QString>

class Dataset;

// Rules the quotes, orders, sales and returns hold alike, run on their
// datasets; the windows only show what they say and move the focus.

// The rights of a client whose situation restricts it (blocked, overdue,
// with a returned cheque): a group that may sell to such a client, and a
// group whose user may release one document for it.
inline const QString AcessoVenderClienteRestrito = QStringLiteral("IMS.26.57.52");
inline const QString AcessoLiberarClienteRestrito = QStringLiteral("GPO.16.93.98");
// Said when a restricted client was not released.
inline const QString MensagemClienteNaoAutorizado =
    QStringLiteral("NÃO FOI AUTORIZADO A EMISSÃO DE PEDIDOS PARA ESSE CLIENTE");

// Whether a document may go on with a client whose situation is
// `situacao` (empty: a free client): a free client, a user whose group may
// sell to a restricted one, or a release granted in the password prompt
// (TfrmSenha::Autorizar: a user whose group holds the release right), then
// said with "PEDIDO LIBERADO PARA EMISSÃO" in a box of `avisoLiberado`.
bool ClienteRestritoLiberado(const QString &situacao, DialogService::Kind avisoLiberado);

// The delivery date of a document that follows its term in days: `data`
// plus NR_PRAZO into DT_ENTREGA, when the term is above 0 and the date is
// given.
void EntregaPeloPrazo(Dataset &documento, const QString &data);

// An item of a quote or an order with a product takes a quantity above 0:
// the refusal's text, empty when it does.
QString RecusaQuantidadeItem(const Dataset &item);
// The same when the item is posted: the refusal said, then a silent abort
// (the item stays in edit).
void RecusarQuantidadeItem(Dataset &item);
// A sale's item being edited takes a quantity other than 0, unless the
// sale complements another: the refusal's text, empty when it does.
QString RecusaQuantidadeItemVenda(const Dataset &item, bool complementar);
// A sale's item billed from an order line, its quantity changed from
// `anterior` while it is edited: the line is split (DividirLinhaPedidoVenda);
// when the line holds less, the refusal's text naming the line's quantity,
// else empty.
QString RecusaQuantidadePedidoVenda(const Dataset &item, double anterior);
