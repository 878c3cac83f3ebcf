#include "core/FuncoesEmail.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace {

// Result codes of the mail-client interface, which the error box shows.
enum MailResult {
    MailSuccess = 0,
    MailFailure = 2,
    MailNoClient = 3,
    MailAttachmentNotFound = 11,
    MailAttachmentOpenFailure = 12,
};

std::function<void(const QString &)> &errorDisplay()
{
    static std::function<void(const QString &)> display;
    return display;
}

void showError(const QString &message)
{
    if (errorDisplay())
        errorDisplay()(message);
    else
        qWarning().noquote() << message;
}

QString mailClient()
{
    const QString configured = qEnvironmentVariable("OVANI_MAIL_CLIENT");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    return QStringLiteral("/usr/bin/xdg-email");
}

// xdg-email's exit codes: 1 bad command line, 2 a file missing, 3 no
// program to compose mail, 4 the composer failed, 5 a file not readable.
MailResult resultOfExitCode(int exitCode)
{
    switch (exitCode) {
    case 0:
        return MailSuccess;
    case 2:
        return MailAttachmentNotFound;
    case 3:
        return MailNoClient;
    case 5:
        return MailAttachmentOpenFailure;
    default:
        return MailFailure;
    }
}

// Options first, each value as its own argument, so that no text of the
// mail is read as an option. The client refuses empty option values.
QStringList clientArguments(const QString &address, const QString &subject, const QString &body,
                            const QStringList &attachments)
{
    QStringList arguments{QStringLiteral("--utf8")};
    if (!subject.isEmpty())
        arguments << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        arguments << QStringLiteral("--body") << body;
    for (const QString &path : attachments) {
        const QFileInfo file(path);
        if (file.isFile())
            arguments << QStringLiteral("--attach") << file.absoluteFilePath();
    }
    if (!address.isEmpty())
        arguments << QStringLiteral("--to") << address;
    return arguments;
}

// Runs the client to its end. With an event loop running, the windows keep
// repainting while the client's composer is up, but take no input.
MailResult runClient(const QStringList &arguments)
{
    QProcess client;
    client.setProgram(mailClient());
    client.setArguments(arguments);
    client.setStandardInputFile(QProcess::nullDevice());
    client.setStandardOutputFile(QProcess::nullDevice());
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start();
    if (!client.waitForStarted())
        return MailFailure;
    if (QCoreApplication::instance()) {
        QEventLoop loop;
        QObject::connect(&client, &QProcess::finished, &loop, &QEventLoop::quit);
        if (client.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        client.waitForFinished(-1);
    }
    if (client.exitStatus() != QProcess::NormalExit)
        return MailFailure;
    return resultOfExitCode(client.exitCode());
}

} // namespace

bool EnviarEmail(const QString &address, const QString &subject, const QString &body, bool withoutDialog,
                 const QStringList &attachments)
{
    Q_UNUSED(withoutDialog)
    const MailResult result = runClient(clientArguments(address, subject, body, attachments));
    if (result == MailSuccess)
        return true;
    showError(QStringLiteral("Ocorreu um erro inesperado!\nCódigo: %1").arg(int(result)));
    return false;
}

void DefinirAvisoErroEmail(std::function<void(const QString &message)> showError)
{
    errorDisplay() = std::move(showError);
}
