#pragma once

#include <QString>

// The program's entry: "--criar-banco PATH" creates a new database with the
// schema and ends; otherwise the database named in sistema.ini beside the
// executable ([Dados] Dir) is opened and the main window shown.
int runOvani(int argc, char **argv);

// Creates a new database file with the program's schema; throws on failure.
void createDatabase(const QString &path);

// [Dados] Dir of the sistema.ini in `folder` (empty when missing).
QString configuredDatabase(const QString &folder);
