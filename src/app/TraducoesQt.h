#pragma once

class QObject;

// Qt's own Brazilian Portuguese texts (qtbase_pt_BR, Debian's
// qt6-translations-l10n), so that the standard buttons and dialogs speak the
// program's language: "Sim"/"Não" of a question, the file dialog, "Cancelar".
// The translator belongs to `dono` and leaves the application with it.
// False when the translations are not installed (the standard texts then
// stay in English).
bool InstalarTraducoesQt(QObject *dono);
