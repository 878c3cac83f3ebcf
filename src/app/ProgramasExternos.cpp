/*
 * Resolves each external program to an absolute path read from sistema.ini in the system folder,
 * then starts it and turns a start failure into a warning dialog.
 */
#include "app/ProgramasExternos.h"

#include "core/udtmSistema.h"
#include "platform/base/Exception.h"
#include "platform/base/ExternalProgram.h"
#include "platform/base/IniFile.h"
#include "platform/ui/DialogService.h"

#include <QDir>

namespace {

struct Definicao {
    const char *chave;
    const char *arquivo;
};

// Maps each enum value to its ini key and default file name. Treinamento breaks out of the switch,
// and any value outside the enum also reaches the final return, so every input gets a definition.
Definicao definicao(ProgramaExterno programa)
{
    switch (programa) {
    case ProgramaExterno::Backup:
        return {"Backup", "backup.exe"};
    case ProgramaExterno::SuporteRemoto:
        return {"SuporteRemoto", "remoto.exe"};
    case ProgramaExterno::Treinamento:
        break;
    }
    return {"Treinamento", "trainner.exe"};
}

} // namespace

QString CaminhoProgramaExterno(ProgramaExterno programa)
{
    const QDir pasta(dtmSistema()->CaminhoSistema);
    const IniFile ini(pasta.filePath(QStringLiteral("sistema.ini")));
    const Definicao def = definicao(programa);
    const QString caminho = ini.ReadString(QStringLiteral("Programas"), QString::fromLatin1(def.chave),
                                           QString::fromLatin1(def.arquivo)).trimmed();
    // An empty or blank setting falls back to the default file name. absoluteFilePath keeps an
    // absolute path unchanged and joins a relative one to the folder, so bin/remoto.exe becomes
    // the folder's bin/remoto.exe. cleanPath then removes . and .. segments.
    return QDir::cleanPath(pasta.absoluteFilePath(caminho.isEmpty() ? QString::fromLatin1(def.arquivo) : caminho));
}

bool IniciarProgramaExterno(ProgramaExterno programa, const QStringList &argumentos)
{
    try {
        StartExternalProgram(CaminhoProgramaExterno(programa), argumentos);
        return true;
    } catch (const Exception &e) {
        Dialogs().Warning(e.message());
        return false;
    }
}
