/*
 * Tests starting an external program by full path and handing text to the desktop opener. A helper
 * writes a shell script that records each argument it receives, one per line, into out.txt beside
 * it. A second helper polls for that file. The tests then compare what StartExternalProgram and
 * ShellOpen passed along. A third helper catches the Exception that StartExternalProgram throws
 * for a refused path and returns its message.
 */
#include "platform/base/Exception.h"
#include "platform/base/ExternalProgram.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A program that writes each argument on a line of "out.txt" beside it.
QString writeRecorder(const TempDir &dir, const QString &name)
{
    QString path = dir.file(name);
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    // The script writes out.tmp and then renames it with mv, so out.txt appears only when
    // complete. waitForOutput stops polling as soon as the file exists, so without the rename it
    // could read a partial list.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/out.tmp\"\n"
                 "mv \"$(dirname \"$0\")/out.tmp\" \"$(dirname \"$0\")/out.txt\"\n");
    script.close();
    // Owner execute permission lets the script be started directly by its path, with the first
    // line choosing /bin/sh.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QByteArray waitForOutput(const TempDir &dir)
{
    QFile out(dir.file(QStringLiteral("out.txt")));
    // Polls every 10 ms for at most 5000 ms. If the file never appears, the failed open yields an
    // empty array, which fails the comparison instead of hanging the test.
    QDeadlineTimer deadline(5000);
    while (!out.exists() && !deadline.hasExpired())
        QThread::msleep(10);
    return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

// Returns the Exception message for a refused path, or an empty string when StartExternalProgram
// does not throw.
QString refusal(const QString &path)
{
    try {
        StartExternalProgram(path);
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(ExternalProgram, StartsAnAbsolutePathWithLiteralArguments)
{
    TempDir dir;
    QString program = writeRecorder(dir, QStringLiteral("backup"));
    // A return above zero is taken as success. The third argument must arrive as the literal text,
    // and no file named hacked may appear, showing that arguments do not pass through a shell.
    EXPECT_GT(StartExternalProgram(program, {QStringLiteral("manual"), QStringLiteral("a b"),
                                             QStringLiteral("$(touch hacked)")}),
              0);
    EXPECT_EQ(waitForOutput(dir), QByteArray("manual\na b\n$(touch hacked)\n"));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("hacked"))));
}

TEST(ExternalProgram, RefusesWhatIsNotAnExecutableGivenByFullPath)
{
    TempDir dir;
    QString text = dir.file(QStringLiteral("notas.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case { QString path; const char *message; };
    const Case cases[] = {
        {QStringLiteral("backup"), "O programa \"backup\" deve ser indicado pelo caminho completo."},
        {QStringLiteral("./backup"), "O programa \"./backup\" deve ser indicado pelo caminho completo."},
        {QStringLiteral("sh"), "O programa \"sh\" deve ser indicado pelo caminho completo."},
        {dir.file(QStringLiteral("ausente")), "O programa \"%1\" não foi encontrado."},
        {text, "O arquivo \"%1\" não é um programa executável."},
        {dir.path(), "O arquivo \"%1\" não é um programa executável."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refusal(c.path), QString::fromUtf8(c.message).replace(QStringLiteral("%1"), c.path));
}

TEST(ExternalProgram, ShellOpenHandsTheTextToTheDesktopOpener)
{
    TempDir dir;
    writeRecorder(dir, QStringLiteral("xdg-open"));
    // Putting the temp folder first in PATH makes the recording script named xdg-open win over any
    // system opener while this variable is in scope.
    ScopedEnvironmentVariable path("PATH", QFile::encodeName(dir.path()) + ':' + qgetenv("PATH"));
    EXPECT_TRUE(ShellOpen(QStringLiteral("mailto:cliente@exemplo.com.br?subject=Nota fiscal")));
    EXPECT_EQ(waitForOutput(dir), QByteArray("mailto:cliente@exemplo.com.br?subject=Nota fiscal\n"));
    // An empty text is refused with false.
    EXPECT_FALSE(ShellOpen(QString()));
}
