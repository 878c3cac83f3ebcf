#pragma once

#include <QString>

#include <initializer_list>

class QFormLayout;
class QWidget;

// A page of captioned controls declared as a table of rows, one under the
// other in a form layout: each caption (its mnemonic pointing at its
// control) in the first column, its control (a box, or a box with its
// button made by ComCadastro) in the second.
struct LinhaFormulario {
    QString rotulo;
    QWidget *controle;
};
// The form layout of `pagina` holding the rows in their order; with no page,
// a layout to be put inside another one.
QFormLayout *NovoFormulario(QWidget *pagina, std::initializer_list<LinhaFormulario> linhas);
