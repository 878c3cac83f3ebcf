#pragma once

#include "platform/base/DateTime.h"

#include <QString>

// Sets the computer's clock to a local date and time (to the second,
// milliseconds dropped). Only a privileged process may set the clock: for
// any other the clock is left as it is and the result is false, without a
// message. True when the clock was set.
bool AjustarDataHora(TDateTime localDateTime);

// The computer's name, as the error log records it.
QString NomeComputador();

// Deletes a folder with everything in it: its files, and its sub-folders
// emptied the same way. Symbolic links are deleted, never followed. A
// folder that cannot be removed (missing, not empty because a file could
// not be deleted, no permission) raises Exception with the system's reason.
// An empty path raises Exception and deletes nothing.
void ApagarDiretorio(const QString &folder);

// `count` random decimal digits ("0" to "9"), from the system's random
// source.
QString NumeroAleatorio(int count);
