/*
 * Keeps one installed services pointer, not owned, null until set.
 */
#include "core/BaseFormServices.h"

namespace {
BaseFormServices *installed = nullptr;
}

BaseFormServices *baseFormServices()
{
    return installed;
}

void SetBaseFormServices(BaseFormServices *services)
{
    installed = services;
}
