#pragma once

#include "fiscal/dfe/uColecaoDFe.h"

namespace mdfe {

// The owning list of the MDF-e model's repeated groups.
template <typename T>
using OwnedList = TColecaoDFe<T>;

} // namespace mdfe
