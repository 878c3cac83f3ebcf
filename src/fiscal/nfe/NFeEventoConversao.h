#pragma once

#include "fiscal/dfe/fscTipoEvento.h"

#include <QString>

// NF-e event codes ("110110", "110111", ...) to the shared event kinds; any
// other code gives Ok false and teNaoMapeado.
TfscTpEvento StrToTipoEventoNFe(bool &Ok, const QString &Codigo);

// Registers StrToTipoEventoNFe under the document kind "NFe". The layer
// registers it when it starts (every program that links the library);
// calling it again changes nothing.
void RegistrarConversaoEventoNFe();
