#include "core/AberturaCadastros.h"

namespace {

AbridorCadastro &abridorInstalado()
{
    static AbridorCadastro abridor;
    return abridor;
}

} // namespace

void InstalarAbridorCadastros(AbridorCadastro abridor)
{
    abridorInstalado() = std::move(abridor);
}

bool AbrirCadastro(const QString &cadastro, QWidget *dono)
{
    // A copy: the window opened may install another opener meanwhile.
    const AbridorCadastro abridor = abridorInstalado();
    return abridor && abridor(cadastro, dono);
}
