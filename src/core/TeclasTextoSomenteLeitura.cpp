/*
 * Gives Enter and Esc their window meaning only in a focused read-only text: Enter moves the focus
 * on and Esc closes the enclosing window. An editable text keeps both keys.
 */
#include "core/TeclasTextoSomenteLeitura.h"

#include "platform/ui/WindowKeys.h"

#include <QApplication>
#include <QPlainTextEdit>

bool TeclasEmTextoSomenteLeitura(QPlainTextEdit *texto, int &key)
{
    if (QApplication::focusWidget() != texto || !texto->isReadOnly())
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        SelectNextControl(texto);
        return true;
    }
    if (key == Qt::Key_Escape) {
        key = 0;
        texto->window()->close();
        return true;
    }
    return false;
}
