#include "app/EncerramentoSemTela.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

std::atomic<bool> encerramentoNormal{false};

// Runs before the handlers registered earlier (the database engine's, loaded
// with the first connection): an exit that is not the program's own ends
// the process here.
void aoSairSemTela()
{
    if (encerramentoNormal.load())
        return;
    std::fflush(nullptr);
    std::_Exit(1);
}

extern "C" void aoSinalDeFim(int sinal)
{
    _exit(128 + sinal);
}

} // namespace

void InstalarEncerramentoSemTela()
{
    encerramentoNormal.store(false);
    static const bool registrado = std::atexit(aoSairSemTela) == 0;
    (void)registrado;
    struct sigaction acao = {};
    acao.sa_handler = aoSinalDeFim;
    sigemptyset(&acao.sa_mask);
    sigaction(SIGTERM, &acao, nullptr);
    sigaction(SIGHUP, &acao, nullptr);
}

void EncerramentoNormal()
{
    encerramentoNormal.store(true);
}
