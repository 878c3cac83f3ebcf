#pragma once

#include <QString>
#include <QStringList>

// The external programs the main window starts: the backup, the remote
// support and the online training. Each starts from an absolute path, never
// from a search of the current folder or the PATH: the path set in
// sistema.ini, section [Programas] ("Backup", "SuporteRemoto",
// "Treinamento"; absolute, or relative to the program's folder), else its
// file name ("backup.exe", "remoto.exe", "trainner.exe") in the program's
// folder.
enum class ProgramaExterno { Backup, SuporteRemoto, Treinamento };

QString CaminhoProgramaExterno(ProgramaExterno programa);

// Starts the program without waiting for it. A program that is missing or
// cannot be started shows a warning that says why; false then.
bool IniciarProgramaExterno(ProgramaExterno programa, const QStringList &argumentos = {});
