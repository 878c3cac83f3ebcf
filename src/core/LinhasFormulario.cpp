/*
 * Creates a QFormLayout on the page and adds each caption with its control as a row, in the order
 * of the list.
 */
#include "core/LinhasFormulario.h"

#include <QFormLayout>

QFormLayout *NovoFormulario(QWidget *pagina, std::initializer_list<LinhaFormulario> linhas)
{
    auto *formulario = new QFormLayout(pagina);
    for (const LinhaFormulario &linha : linhas)
        formulario->addRow(linha.rotulo, linha.controle);
    return formulario;
}
