#pragma once

#include <QString>

// The computer's host name (what the error log calls the computer).
QString ComputerName();

// The folder of the running executable, with a trailing "/": the files that
// live beside the program (sistema.ini, log/, Schemas/, NFe/) are under it.
// The environment variable OVANI_PROGRAM_DIR, when set, names that folder
// instead (tests and tools that run the program's code from elsewhere).
// Works before a QCoreApplication exists.
QString ProgramFolder();

// The current user's own temporary folder for the program, with a trailing
// "/": "ovani-<user id>" in the system's temporary folder, created readable
// by the user alone (0700). Raises Exception when the folder cannot be
// created or belongs to someone else (a folder planted in /tmp by another
// user is never used).
QString UserTempFolder();
