#include "core/EncerrarPrograma.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

void terminarProcesso(int codigoSaida)
{
    // The error log closes its file after every entry: nothing is pending
    // but the standard streams.
    std::fflush(nullptr);
    std::_Exit(codigoSaida);
}

Terminador &terminadorAtual()
{
    static Terminador terminador = terminarProcesso;
    return terminador;
}

} // namespace

void EncerrarPrograma(int codigoSaida)
{
    // A copy: the terminator may replace itself.
    Terminador terminador = terminadorAtual();
    terminador(codigoSaida);
    throw EProgramaEncerrado();
}

Terminador DefinirTerminador(Terminador terminador)
{
    Terminador anterior = std::move(terminadorAtual());
    terminadorAtual() = terminador ? std::move(terminador) : Terminador(terminarProcesso);
    return anterior;
}
