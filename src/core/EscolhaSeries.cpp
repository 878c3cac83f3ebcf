/*
 * Keeps one installed serial-number picker in a function-local static and calls a copy of it,
 * yielding an empty serial when none is installed.
 */
#include "core/EscolhaSeries.h"

#include <QApplication>

namespace {

EscolhedorSerie &escolhedorInstalado()
{
    static EscolhedorSerie escolhedor;
    return escolhedor;
}

} // namespace

void InstalarEscolhaSeries(EscolhedorSerie escolhedor)
{
    escolhedorInstalado() = std::move(escolhedor);
}

QString EscolherSerie(int produto)
{
    // A copy: the picker may install another meanwhile.
    const EscolhedorSerie escolhedor = escolhedorInstalado();
    return escolhedor ? escolhedor(QApplication::activeWindow(), produto) : QString();
}
