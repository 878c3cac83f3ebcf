// The values an item of a commercial document may hold.

#include "data/documentos/ValoresItemDocumento.h"

#include "platform/base/Currency.h"
#include "platform/base/Exception.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DialogService.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ValoresItemDocumentoInterno {
namespace {

double numeroItem(Dataset &item, const char *nome)
{
    // A field the dataset lacks reads as 0. An item without PR_ACRESCIMO is checked with no
    // addition, and one without PR_DESCONTO passes the discount check.
    Field *campo = item.FindField(QString::fromLatin1(nome));
    return campo ? campo->AsFloat() : 0;
}

} // namespace
} // namespace ValoresItemDocumentoInterno

using namespace ValoresItemDocumentoInterno;

QString MotivoValoresItem(Dataset &item)
{
    const double quantidade = numeroItem(item, "NR_QUANTIDADE");
    const double unitario = numeroItem(item, "VL_UNITARIO");
    // The checks run in order (quantity, unit price, discount, total), and only the first one that
    // fails is reported.
    if (!std::isfinite(quantidade))
        return QStringLiteral("A Quantidade do item não é um número válido.");
    if (!std::isfinite(unitario))
        return QStringLiteral("O Valor Unitário do item não é um número válido.");
    if (numeroItem(item, "PR_DESCONTO") > 100)
        return QStringLiteral("O Desconto (%) do item não pode passar de 100 %.");
    // The product is taken as a magnitude in long double, so a negative quantity is checked by its
    // size. An addition below 0 is treated as 0, so it never lowers the limit check. For example,
    // 10 × 5.00 with a 20 % addition gives 60.00.
    const long double bruto = std::fabs((long double)quantidade * unitario)
        * (1 + std::max(numeroItem(item, "PR_ACRESCIMO"), 0.0) / 100.0L);
    // The limit is Currency::max(), formatted with thousands separators in the message.
    if (bruto > (long double)Currency::max().toDouble())
        return QStringLiteral("O Valor Total do item (Quantidade × Valor Unitário) passaria do limite de %1.")
            .arg(FormatCurr(QStringLiteral("#,##0.00"), Currency::max()));
    return QString();
}

void RecusarValoresItem(Dataset &item)
{
    const QString motivo = MotivoValoresItem(item);
    if (motivo.isEmpty())
        return;
    // The warning comes before Abort, so the user sees why the value or the post was stopped.
    Dialogs().Warning(motivo);
    Abort();
}

void RotularValoresItem(Dataset &itens)
{
    // The columns every document's items have.
    const std::pair<const char *, const char *> rotulos[] = {{"NR_QUANTIDADE", "Quantidade"},
                                                              {"VL_UNITARIO", "Valor Unitário"},
                                                              {"PR_DESCONTO", "Desconto (%)"},
                                                              {"VL_TOTAL", "Valor Total"}};
    // Only these four columns get labels, so other item columns keep their own.
    for (const auto &[nome, rotulo] : rotulos)
        itens.DeclareField(QString::fromLatin1(nome)).SetDisplayLabel(QString::fromUtf8(rotulo));
    // VL_TOTAL gets no check. Each of the three checks validates the whole current row through the
    // field's dataset, so raising the quantity is refused when the stored unit price would push
    // the total over the limit.
    for (const char *nome : {"NR_QUANTIDADE", "VL_UNITARIO", "PR_DESCONTO"})
        itens.DeclareField(QString::fromLatin1(nome)).OnValidate = [](Field &campo) {
            RecusarValoresItem(campo.DataSet());
        };
}
