/*
 * Maps the schema attribute of a distributed document to TSchemaDFe by its position in a name
 * table.
 */
#include "fiscal/dfe/fscSchemaDFe.h"

#include "platform/base/Exception.h"

#include <iterator>

namespace {

// The order must match the enum's, since the index found becomes the enum value.
constexpr const char *nomesSchemas[] = {
    "schresNFe", "schresEvento", "schprocNFe", "schprocEventoNFe", "schresCTe", "schprocCTe", "schprocCTeOS",
    "schprocEventoCTe", "schresMDFe", "schprocMDFe", "schprocEventoMDFe", "schresBPe", "schprocBPe", "schprocEventoBPe",
};

} // namespace

TSchemaDFe StrToSchemaDFe(const QString &Schema)
{
    // "procNFe_v4.00.xsd" becomes "schprocNFe", index 2. An empty text becomes "sch" and throws.
    QString nome = Schema.section(QLatin1Char('_'), 0, 0);
    if (!nome.startsWith(QLatin1String("sch")))
        nome.prepend(QLatin1String("sch"));
    for (std::size_t i = 0; i < std::size(nomesSchemas); ++i)
        if (nome.compare(QLatin1String(nomesSchemas[i]), Qt::CaseInsensitive) == 0)
            return TSchemaDFe(i);
    throw Exception(QStringLiteral("\"%1\" não é um valor TSchemaDFe válido.").arg(nome));
}
