/*
 * Launches outside programs without a shell. ShellOpen hands a path or address to xdg-open, and
 * StartExternalProgram checks an absolute executable path before starting it detached. Neither
 * waits for the started process.
 */
#include "platform/base/ExternalProgram.h"

#include "platform/base/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

bool ShellOpen(const QString &pathOrUrl)
{
    if (pathOrUrl.isEmpty())
        return false;
    // A text starting with "-" would read as an option of the opener.
    QString target = pathOrUrl.startsWith(u'-') ? QStringLiteral("./") + pathOrUrl : pathOrUrl;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

qint64 StartExternalProgram(const QString &absolutePath, const QStringList &arguments)
{
    const QString shown = QDir::toNativeSeparators(absolutePath);
    // The checks run in order, so the message names the first problem found: a relative path, then
    // a missing file, then something that is not an executable file.
    if (!QDir::isAbsolutePath(absolutePath))
        throw Exception(QStringLiteral("O programa \"%1\" deve ser indicado pelo caminho completo.").arg(shown));
    QFileInfo program(absolutePath);
    if (!program.exists())
        throw Exception(QStringLiteral("O programa \"%1\" não foi encontrado.").arg(shown));
    if (!program.isFile() || !program.isExecutable())
        throw Exception(QStringLiteral("O arquivo \"%1\" não é um programa executável.").arg(shown));
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    process.setArguments(arguments);
    // The program starts in its own folder.
    process.setWorkingDirectory(program.absolutePath());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        throw Exception(QStringLiteral("Não foi possível iniciar o programa \"%1\".").arg(shown));
    return pid;
}
