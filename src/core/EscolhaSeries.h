#pragma once

#include <QString>

#include <functional>

class QWidget;

// The serial number a document's confirmation asks for a product sold by
// serial number, when its item has none: the picker that offers the
// product's free serials belongs to the movements' windows, so the program
// installs at start how it opens (RegistrarJanelas); until then none is
// chosen and the confirmation is refused.
using EscolhedorSerie = std::function<QString(QWidget *dono, int produto)>;
void InstalarEscolhaSeries(EscolhedorSerie escolhedor);

// The serial chosen for `produto` in the picker, opened over the active
// window; empty when none was chosen or nothing opens the picker.
QString EscolherSerie(int produto);
