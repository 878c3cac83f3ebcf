/*
 * Keeps exceptions from crossing Qt's event dispatch. RunEvent catches whatever a handler throws,
 * HandleEventException drops EAbort and passes the rest to a replaceable program-wide handler, and
 * showError is the default, turning the exception into an error box.
 */
#include "platform/ui/EventErrors.h"

#include "platform/base/Exception.h"
#include "platform/ui/DialogService.h"

#include <QString>

namespace {

std::function<void(std::exception_ptr)> &installedHandler()
{
    // A function-local static, so the handler exists before the first SetEventExceptionHandler
    // call and every caller shares it.
    static std::function<void(std::exception_ptr)> handler;
    return handler;
}

void showError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception &e) {
        Dialogs().Error(e.message());
    } catch (const std::exception &e) {
        Dialogs().Error(QString::fromUtf8(e.what()));
    } catch (...) {
        Dialogs().Error(QStringLiteral("Erro inesperado."));
    }
}

} // namespace

void SetEventExceptionHandler(std::function<void(std::exception_ptr)> handler)
{
    installedHandler() = std::move(handler);
}

void HandleEventException(std::exception_ptr error)
{
    try {
        // Rethrowing is the only way to test the type held by an exception_ptr; an EAbort ends
        // here unreported.
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        return;
    } catch (...) {
    }
    if (installedHandler())
        installedHandler()(error);
    else
        showError(error);
}

bool RunEvent(const std::function<void()> &handler)
{
    if (!handler)
        return true;
    try {
        handler();
        return true;
    } catch (...) {
        HandleEventException(std::current_exception());
        return false;
    }
}
