// Feeds arbitrary text to the NF-e reader. The reader may refuse a document
// with its own exception (a missing Id or version, a date that does not
// exist); anything else (a crash, a memory error, a hang) is a fault.
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNFeR.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Dados, std::size_t Tamanho)
{
    TNFe nfe;
    TNFeR leitor(nfe);
    leitor.Leitor.Arquivo = QString::fromUtf8(reinterpret_cast<const char *>(Dados), qsizetype(Tamanho));
    try {
        leitor.LerXml();
        // A second document into the same model, as the invoice list does.
        leitor.LerXml();
    } catch (const std::exception &) {
    }
    return 0;
}
