#pragma once

#include "fiscal/dfe/uColecaoDFe.h"

// The owning list of the NF-e model's repeated groups.
template <typename T>
using TColecaoNFe = TColecaoDFe<T>;
