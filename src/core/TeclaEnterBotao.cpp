/*
 * Turns Enter or Return on a focused, enabled push button into a click, and clears the key so
 * nothing else acts on it.
 */
#include "core/TeclaEnterBotao.h"

#include <QPushButton>
#include <QApplication>

bool ClicarBotaoComEnter(int &key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    auto *botao = qobject_cast<QPushButton *>(QApplication::focusWidget());
    if (!botao || !botao->isEnabled())
        return false;
    key = 0;
    botao->click();
    return true;
}
