#pragma once

#include "platform/base/Exception.h"

#include <functional>

// Ends the program at once after a condition that makes going on impossible
// (missing configuration, version mismatch, a database error that stops the
// program, a lost connection the user does not want back): no further event
// handler, no closing question.
//
// The end goes through one replaceable terminator. The default one ends the
// process with the given exit code. Tests install one that records the call
// and returns; EncerrarPrograma then throws EProgramaEncerrado (a silent
// EAbort that code which goes on after a refusal lets through), so the code
// that asked for the end never goes on.
class EProgramaEncerrado : public EAbort {};

using Terminador = std::function<void(int codigoSaida)>;

[[noreturn]] void EncerrarPrograma(int codigoSaida = 1);

// Installs a terminator and returns the previous one; an empty function
// puts the default back.
Terminador DefinirTerminador(Terminador terminador);
