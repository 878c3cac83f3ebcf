// The values a sale takes from the clerk: labels for the messages, the
// checks of typed values, of an item before it is posted and of the whole
// sale before it is confirmed.

#include "data/vendas/ConferenciaValoresVenda.h"

#include "core/Documento.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/ValoresItemDocumento.h"
#include "platform/base/Exception.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DialogService.h"

#include <algorithm>
#include <cmath>

namespace ConferenciaValoresVendaInterna {
namespace {

using Grandeza = long double;

Field &campoVenda(Dataset &dataset, const char *nome)
{
    return dataset.FieldByName(QString::fromLatin1(nome));
}

double numeroVenda(Dataset &dataset, const char *nome)
{
    return campoVenda(dataset, nome).AsFloat();
}

// The money type's maximum as a long double; every bound below is compared against it, and long
// double keeps large products of quantity and price from overflowing before the comparison.
Grandeza limiteMoeda()
{
    return Currency::max().toDouble();
}

QString textoLimite()
{
    // Thousand separators and two decimals, as the limit is shown in every message.
    return FormatCurr(QStringLiteral("#,##0.00"), Currency::max());
}

// What an item of `quantidade` at `unitario` with its addition can reach
// (its subtotal, or its total when the addition raises it).
Grandeza brutoItem(double quantidade, double unitario, double acrescimo)
{
    // Taken by absolute value, so a negative quantity or price counts by its size. A negative
    // addition is ignored because it can only lower the total: 10 x 3 with 10 % gives 33, with -10
    // % it stays 30.
    return std::fabs(Grandeza(quantidade) * unitario) * (1 + std::max(acrescimo, 0.0) / Grandeza(100));
}

// What the sale's sums and total can reach, an upper bound of every partial
// sum the header formulas make: the items (with their IPI and ST), then the
// header's own values; `adicional` the addition being typed.
Grandeza alcanceVenda(Grandeza adicional = 0)
{
    // Each item adds its bound raised by its IPI rate, plus its ST value, all taken by absolute
    // value; the header values add the same way. One item of 100 x 2 with a 10 % addition and 5 %
    // IPI gives 220 x 1.05 = 231; with 20 freight the bound is 251.
    TdtmOvani &ovani = *dtmOvani();
    Dataset &itens = ovani.tblVendasProdutos;
    Grandeza alcance = 0;
    // A closed item dataset adds nothing, so only the header values count.
    if (itens.Active()) {
        LinhasDocumento linhas(itens);
        const Field &quantidade = campoVenda(itens, "NR_QUANTIDADE");
        const Field &unitario = campoVenda(itens, "VL_UNITARIO");
        const Field &acrescimo = campoVenda(itens, "PR_ACRESCIMO");
        const Field &ipi = campoVenda(itens, "PR_IPI");
        const Field &st = campoVenda(itens, "VL_ICMS_ST");
        for (int linha = 0; linha < linhas.Quantidade(); ++linha) {
            const Grandeza bruto = brutoItem(linhas.Numero(linha, quantidade), linhas.Numero(linha, unitario),
                                             linhas.Numero(linha, acrescimo));
            alcance += bruto * (1 + std::fabs(Grandeza(linhas.Numero(linha, ipi))) / 100)
                + std::fabs(Grandeza(linhas.Numero(linha, st)));
        }
    }
    Dataset &venda = ovani.tblVendas;
    for (const char *nome : {"VL_FRETE", "VL_VALE", "VL_DEVOLUCAO", "VL_DESCONTO"})
        alcance += std::fabs(Grandeza(numeroVenda(venda, nome)));
    // Takes the stored addition or the one being typed, whichever is larger, so a new value is
    // checked before the total is worked out again.
    alcance += std::max(std::fabs(Grandeza(numeroVenda(venda, "VL_ADICIONAL"))), adicional);
    // A NaN anywhere makes the sum NaN, and NaN compares false with the limit; twice the limit
    // turns it into a refusal instead.
    return std::isnan(alcance) ? limiteMoeda() * 2 : alcance;
}

QString motivoTotalVenda()
{
    return QStringLiteral("O Valor Total da venda passaria do limite de %1.").arg(textoLimite());
}

bool serieNFe()
{
    return dtmOvani()->tblSeriesTP_NFE.AsString() == u"S";
}

// The discounts the clerk types on a sale of a series without NF-e (with
// NF-e the sale's discount is the sum of the items').
QString motivoDescontoVenda(Dataset &venda, const char *campo)
{
    // Under an NF-e series both discount checks are skipped.
    if (serieNFe())
        return QString();
    // `campo` chooses which check runs, so the percentage and the value are each checked only for
    // their own field.
    if (qstrcmp(campo, "PR_DESCONTO") == 0 && numeroVenda(venda, "PR_DESCONTO") > 100)
        return QStringLiteral("O Desconto (%) da venda não pode passar de 100 %.");
    // The ceiling is the products minus the returns. With a subtotal of 100 and 30 returned, a
    // discount of 80 is refused and 70 passes. A zero or negative discount is never refused here.
    const Currency base = campoVenda(venda, "VL_SUBTOTAL").AsCurrency() - campoVenda(venda, "VL_DEVOLUCAO").AsCurrency();
    const Currency desconto = campoVenda(venda, "VL_DESCONTO").AsCurrency();
    if (qstrcmp(campo, "VL_DESCONTO") == 0 && desconto > Currency() && desconto > base)
        return QStringLiteral("O Valor Desconto da venda não pode passar do valor dos produtos (%1).")
            .arg(FormatCurr(QStringLiteral("#,##0.00"), base));
    return QString();
}

// Abort follows the warning, so control does not come back to the validator or box that called it.
[[noreturn]] void recusarDigitado(const QString &motivo)
{
    Dialogs().Warning(motivo);
    Abort();
}

} // namespace
} // namespace ConferenciaValoresVendaInterna

using namespace ConferenciaValoresVendaInterna;

// Sets the display labels that the messages quote and the validators on PR_ACRESCIMO and DT_VENDA.
// The three item labels are set after RotularValoresItem, so they are the ones that stand if both
// name a field.
void PrepararValoresVenda(TdtmOvani &ovani)
{
    const auto rotular = [](Dataset &dataset, std::initializer_list<std::pair<const char *, const char *>> rotulos) {
        for (const auto &[nome, rotulo] : rotulos)
            dataset.DeclareField(QString::fromLatin1(nome)).SetDisplayLabel(QString::fromUtf8(rotulo));
    };
    rotular(ovani.tblVendas, {{"DT_VENDA", "Data da Venda"}, {"VL_SUBTOTAL", "Valor Produtos"},
                              {"PR_DESCONTO", "Desconto (%)"}, {"VL_DESCONTO", "Valor Desconto"},
                              {"PR_ADICIONAL", "Adicional (%)"}, {"VL_ADICIONAL", "Valor Adicional"},
                              {"VL_VALE", "Valor Vale"}, {"VL_FRETE", "Valor Frete"}, {"VL_TOTAL", "Valor Total"}});
    RotularValoresItem(ovani.tblVendasProdutos);
    rotular(ovani.tblVendasProdutos,
            {{"PR_ACRESCIMO", "Acréscimo (%)"}, {"PR_IPI", "IPI (%)"}, {"PR_ICMS", "ICMS (%)"}});
    // Validating the addition hands the item's whole row to RecusarValoresItem.
    ovani.tblVendasProdutos.DeclareField(QStringLiteral("PR_ACRESCIMO")).OnValidate = [](Field &campo) {
        RecusarValoresItem(campo.DataSet());
    };
    ovani.tblVendas.DeclareField(QStringLiteral("DT_VENDA")).OnValidate = [](Field &data) {
        // A cleared date is refused at once; ConferirValoresVenda checks it again at confirmation.
        if (data.IsNull())
            recusarDigitado(QStringLiteral("A Data da Venda deve ser informada."));
    };
}

// The item's own check runs first, and the sale's bound is tested only when the item passes, so
// each refusal names a single fault.
void ConferirValoresItemVenda(Dataset &item)
{
    QString motivo = MotivoValoresItem(item);
    if (motivo.isEmpty() && alcanceVenda() > limiteMoeda())
        motivo = motivoTotalVenda();
    if (!motivo.isEmpty())
        recusarDigitado(motivo);
}

// `campo` is converted to Latin-1 both to find the field and to choose the discount check. The
// bound uses the stored values, except for PR_ADICIONAL, whose new percentage becomes a value from
// the subtotal: 10 % of 500 counts as 50.
void ConferirDigitadoVenda(const QString &campo)
{
    Dataset &venda = dtmOvani()->tblVendas;
    const QByteArray nome = campo.toLatin1();
    QString motivo = motivoDescontoVenda(venda, nome.constData());
    if (motivo.isEmpty()) {
        // A percentage becomes its value only once the total is worked out.
        const Grandeza adicional = campo == u"PR_ADICIONAL"
            ? std::fabs(Grandeza(numeroVenda(venda, "PR_ADICIONAL")) * numeroVenda(venda, "VL_SUBTOTAL") / 100)
            : 0;
        if (alcanceVenda(adicional) > limiteMoeda())
            motivo = QStringLiteral("%1: este valor faria o Valor Total da venda passar do limite de %2.")
                         .arg(campoVenda(venda, nome.constData()).DisplayLabel(), textoLimite());
    }
    if (!motivo.isEmpty())
        recusarDigitado(motivo);
}

// Checked in this order: the date, the discount percentage and the discount value, each item in
// turn, then the total bound; the order decides which control a refusal names.
void ConferirValoresVenda()
{
    TdtmOvani &ovani = *dtmOvani();
    Dataset &venda = ovani.tblVendas;
    if (campoVenda(venda, "DT_VENDA").IsNull())
        RecusarDocumento(QStringLiteral("A Data da Venda deve ser informada."), QStringLiteral("edtData"));
    for (const auto &[campo, controle] : {std::pair{"PR_DESCONTO", "edtPercDesconto"}, std::pair{"VL_DESCONTO", "edtDesconto"}}) {
        const QString motivo = motivoDescontoVenda(venda, campo);
        if (!motivo.isEmpty())
            RecusarDocumento(motivo, QString::fromLatin1(controle));
    }
    Dataset &itens = ovani.tblVendasProdutos;
    // Moves the item cursor across every row, leaving it past the last one when every item passes.
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QString motivo = MotivoValoresItem(itens);
        if (!motivo.isEmpty())
            RecusarDocumento(motivo, QStringLiteral("grdProdutos"));
    }
    if (alcanceVenda() > limiteMoeda())
        RecusarDocumento(motivoTotalVenda(), QStringLiteral("grdProdutos"));
}
