#include "support/DbTestDatabase.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>

namespace {

void escreverExecutavel(const QString &caminho, const QByteArray &texto)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(texto);
    arquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

int modo(const QString &caminho)
{
    struct stat estado {};
    return ::stat(QFile::encodeName(caminho).constData(), &estado) == 0 ? int(estado.st_mode & 07777) : -1;
}

// Runs scripts/run under a umask that lets everyone read new files.
int rodar(const QProcessEnvironment &ambiente)
{
    QProcess run;
    run.setProcessEnvironment(ambiente);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start("bash", {"-c", "umask 022 && exec \"$0\"", DbTestDatabase::sourceDir() + "/scripts/run"});
    if (!run.waitForFinished(120000))
        return -1;
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

} // namespace

// scripts/run on a build folder of its own, with stand-ins for cmake (the
// build is not the point here) and for the program: the sistema.ini it
// creates is readable by its owner only, whatever the umask; one that is
// already there keeps the mode the shop gave it.
TEST(ScriptsRunTest, CreatesSistemaIniReadableByItsOwnerOnly)
{
    TempDir pasta;
    const QString ferramentas = pasta.file("ferramentas");
    const QString bin = pasta.file("build/bin");
    ASSERT_TRUE(QDir().mkpath(ferramentas) && QDir().mkpath(bin));
    escreverExecutavel(ferramentas + "/cmake", "#!/bin/sh\nexit 0\n");
    escreverExecutavel(bin + "/ovani", "#!/bin/sh\n"
                                       "if [ \"$1\" = --criar-banco ]; then mkdir -p \"${2%/*}\" && : > \"$2\"; fi\n"
                                       "echo \"$*\" >> \"${0%/*}/chamadas\"\n");
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("PATH", ferramentas + ":" + ambiente.value("PATH"));
    ambiente.insert("OVANI_BUILD_DIR", pasta.file("build"));

    ASSERT_EQ(rodar(ambiente), 0);
    const QString ini = bin + "/sistema.ini";
    EXPECT_EQ(modo(ini), 0600);
    QFile arquivo(ini);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), ("[Dados]\r\nDir=" + bin + "/dados/ovani.fdb\r\n").toUtf8());
    QFile chamadas(bin + "/chamadas");
    ASSERT_TRUE(chamadas.open(QIODevice::ReadOnly));
    EXPECT_EQ(chamadas.readAll(), ("--criar-banco " + bin + "/dados/ovani.fdb\n\n").toUtf8());

    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0644), 0);
    ASSERT_EQ(rodar(ambiente), 0);
    EXPECT_EQ(modo(ini), 0644);
}
