#pragma once

#include "fiscal/dfe/fscTipoEvento.h"

#include <QString>

// MDF-e event codes ("110111", "110112", ...) to the shared event kinds; any
// other code gives Ok false and teNaoMapeado.
TfscTpEvento StrToTipoEventoMDFe(bool &Ok, const QString &Codigo);

// Registers StrToTipoEventoMDFe under the document kind "MDFe". The layer
// registers it when it starts (every program that links the library);
// calling it again changes nothing.
void RegistrarConversaoEventoMDFe();
