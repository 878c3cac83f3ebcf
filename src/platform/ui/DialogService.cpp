/*
 * Holds the one process-wide dialog service in a function-local static, creating the Qt one on
 * first use of Dialogs(). SetDialogService swaps it in and hands back the previous one, which is
 * null if none was created yet.
 */
#include "platform/ui/DialogService.h"

#include "platform/ui/QtDialogService.h"

namespace {

std::unique_ptr<DialogService> &currentService()
{
    static std::unique_ptr<DialogService> service;
    return service;
}

} // namespace

DialogService &Dialogs()
{
    auto &service = currentService();
    if (!service)
        service = std::make_unique<QtDialogService>();
    return *service;
}

std::unique_ptr<DialogService> SetDialogService(std::unique_ptr<DialogService> service)
{
    return std::exchange(currentService(), std::move(service));
}
