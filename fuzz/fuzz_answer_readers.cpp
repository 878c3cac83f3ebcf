// Feeds arbitrary text to every answer reader of the tax-authority
// messages. Answer readers never raise: any exception escaping them is a
// fault, as is a crash, a memory error or a hang.
#include "fiscal/dfe/uRetConsReciDFe.h"
#include "fiscal/dfe/uRetConsStatServ.h"
#include "fiscal/dfe/uRetDistDFeInt.h"
#include "fiscal/nfe/uRetAdmCSCNFCe.h"
#include "fiscal/nfe/uRetConsCad.h"
#include "fiscal/nfe/uRetConsSitNFe.h"
#include "fiscal/nfe/uRetEnvNFe.h"
#include "fiscal/nfe/uRetEventoNFe.h"
#include "fiscal/nfe/uRetInutNFe.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

template <typename T>
void Ler(T &Leitor, const QString &Texto)
{
    Leitor.Leitor.Arquivo = Texto;
    Leitor.LerXml();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Dados, std::size_t Tamanho)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(Dados), qsizetype(Tamanho));

    TRetConsStatServ status((QString()));
    Ler(status, texto);
    TRetConsReciDFe recibo(QStringLiteral("NFe"));
    Ler(recibo, texto);
    TretEnvNFe lote;
    Ler(lote, texto);
    TRetConsSitNFe situacao;
    Ler(situacao, texto);
    TRetEventoNFe evento;
    Ler(evento, texto);
    TRetInutNFe inutilizacao;
    Ler(inutilizacao, texto);
    TRetConsCad cadastro;
    Ler(cadastro, texto);
    TRetAdmCSCNFCe csc;
    Ler(csc, texto);
    TRetDistDFeInt distribuicao(QStringLiteral("NFe"));
    // Small limits keep each run fast and exercise the refusal path.
    distribuicao.LimiteDocumento = 1024 * 1024;
    distribuicao.LimiteResposta = 4 * 1024 * 1024;
    Ler(distribuicao, texto);
    return 0;
}
