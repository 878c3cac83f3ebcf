/*
 * Checks quick entries for the sale being edited and hands accepted ones to the Ovani module's
 * Venda.LancarProduto. Each refusal is shown as a warning and comes back as a ResultadoDocumento
 * carrying the message and the control to focus.
 */
#include "data/vendas/LancamentoRapidoVenda.h"

#include "data/comercial/udtmOvani.h"
#include "data/vendas/ConfiguracaoVenda.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogService.h"

namespace {

// The warning is shown here, so callers only need to move the focus; an empty foco leaves the
// focus unset.
ResultadoDocumento recusarLancamento(const QString &mensagem, const QString &foco = QString())
{
    Dialogs().Warning(mensagem);
    return {ResultadoDocumento::Situacao::Recusado, mensagem, foco};
}

// Whether the sale's items fill its line limit (0: no limit).
bool linhasEsgotadasVenda(Query &itens)
{
    const int limite = LimiteLinhasVenda();
    return limite > 0 && itens.Active() && itens.RecordCount() >= limite;
}

} // namespace

ResultadoDocumento LancarQuantidadeRapidaVenda(int produto, const QString &digitado)
{
    bool inteiro = false;
    // The text is trimmed first, so " 5 " gives 5, while "2.5" or empty text fails. Negative whole
    // numbers pass.
    const int quantidade = digitado.trimmed().toInt(&inteiro);
    if (!inteiro)
        return recusarLancamento(QStringLiteral("A quantidade deve ser um número inteiro."),
                                 QStringLiteral("edtQuantidadeRapida"));
    TdtmOvani &ovani = *dtmOvani();
    Query &itens = ovani.tblVendasProdutos;
    // Locate also moves to the product's existing line, so the line limit is checked only when the
    // product has no line yet.
    if (!itens.Locate(QStringLiteral("ID_PRODUTO"), produto) && linhasEsgotadasVenda(itens))
        return recusarLancamento(QStringLiteral("A NOTA DE VENDA já tem o número máximo de linhas."));
    ovani.Venda.LancarProduto(produto, quantidade);
    // This reads the row that is current after the launch; a zero price only warns and does not
    // refuse.
    if (itens.FieldByName(QStringLiteral("VL_UNITARIO")).AsFloat() == 0)
        Dialogs().Warning(QStringLiteral("Produto sem valor unitário cadastrado"));
    return {};
}
