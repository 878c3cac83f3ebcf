#pragma once

#include <QString>
#include <QVariant>

class FiltroPar;

// The key chosen in a filter pair whose "Todos" is unticked; invalid when
// it is ticked. Unticked with nothing chosen, `mensagem` is shown, the combo
// takes the focus and the action ends (Abort): an unticked "Todos" never
// filters by whatever row the list happens to stand on.
QVariant ChaveEscolhida(FiltroPar &par, const QString &mensagem);
