/*
 * Holds rules that the sales documents share, checked against their datasets. They cover releasing
 * a restricted client, deriving the delivery date from the term, and refusing bad item quantities.
 * The Recusa functions return the refusal's text, and an empty text means accepted.
 * RecusarQuantidadeItem shows that text and aborts the post.
 */
#include "data/documentos/RegrasDocumentoVenda.h"

#include "core/udtmSistema.h"
#include "core/ufrmSenha.h"
#include "data/vendas/FaturamentoVenda.h"
#include "platform/base/NumberFormatting.h"
#include "platform/base/Exception.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QApplication>

using namespace Qt::StringLiterals;

bool ClienteRestritoLiberado(const QString &situacao, DialogService::Kind avisoLiberado)
{
    // An empty situation is a free client. A user with the selling right goes on without the
    // password prompt.
    if (situacao.isEmpty() || dtmSistema()->TemAcesso(AcessoVenderClienteRestrito))
        return true;
    // The prompt belongs to the window the user works in.
    if (!TfrmSenha::Autorizar(QApplication::activeWindow(), AcessoLiberarClienteRestrito))
        return false;
    // The release message is shown only after the prompt has authorised.
    Dialogs().Message(avisoLiberado, u"PEDIDO LIBERADO PARA EMISSÃO"_s, DialogService::Ok);
    return true;
}

void EntregaPeloPrazo(Dataset &documento, const QString &data)
{
    const int prazo = documento.FieldByName(u"NR_PRAZO"_s).AsInteger();
    const Field &inicio = documento.FieldByName(data);
    // A term of 10 days puts DT_ENTREGA ten days after the start date. A term of 0 or less, or a
    // null start date, leaves DT_ENTREGA unchanged.
    if (prazo > 0 && !inicio.IsNull())
        documento.FieldByName(u"DT_ENTREGA"_s).SetValue(inicio.AsDateTime().date().addDays(prazo));
}

QString RecusaQuantidadeItem(const Dataset &item)
{
    // An item with no product yet is not checked, and any quantity above 0 passes.
    if (item.FieldByName(u"ID_PRODUTO"_s).IsNull() || item.FieldByName(u"NR_QUANTIDADE"_s).AsFloat() > 0)
        return QString();
    return u"A quantidade deve ser maior ou igual a 1"_s;
}

void RecusarQuantidadeItem(Dataset &item)
{
    const QString recusa = RecusaQuantidadeItem(item);
    if (recusa.isEmpty())
        return;
    Dialogs().Warning(recusa);
    // Abort stops the post silently after the warning, so the item stays in its edit state.
    Abort();
}

namespace {

bool itemEditado(const Dataset &item)
{
    return item.State() == DatasetState::Edit || item.State() == DatasetState::Insert;
}

} // namespace

QString RecusaQuantidadeItemVenda(const Dataset &item, bool complementar)
{
    // Only an item in edit or insert is checked, and only a quantity of exactly 0 is refused.
    if (!itemEditado(item) || complementar || item.FieldByName(u"NR_QUANTIDADE"_s).AsFloat() != 0)
        return QString();
    return u"A quantidade deve ser diferente de zero."_s;
}

QString RecusaQuantidadePedidoVenda(const Dataset &item, double anterior)
{
    // An unchanged quantity skips the split. When DividirLinhaPedidoVenda returns nothing, the
    // change is accepted.
    if (!itemEditado(item) || item.FieldByName(u"NR_QUANTIDADE"_s).AsFloat() == anterior)
        return QString();
    const std::optional<double> doPedido = DividirLinhaPedidoVenda();
    if (!doPedido)
        return QString();
    return u"A QUANTIDADE DESTE ÍTEM NÃO PODE SER MAIOR QUE A QUANTIDADE DO PEDIDO: "_s + FloatToStr(*doPedido)
           + u"\n\nVOCÊ DEVE CRIAR UM ITEM ADICIONAL"_s;
}
