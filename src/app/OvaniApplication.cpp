/*
 * Wraps QApplication so that the local time zone is fixed at construction and any exception that
 * escapes event delivery goes to the unhandled-exception handler.
 */
#include "app/OvaniApplication.h"

#include "core/ExcecoesNaoTratadas.h"
#include "platform/base/LocalTimeZone.h"

OvaniApplication::OvaniApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    FixLocalTimeZone();
}

bool OvaniApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TratarExcecaoNaoCapturada(std::current_exception());
        return false;
    }
}
