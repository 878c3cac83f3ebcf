/*
 * Tests EnviarEmail against a FakeMailClient, a shell script that records its arguments and exits
 * with a chosen code. Each test builds a client, calls useClient to point OVANI_MAIL_CLIENT at
 * that script, calls EnviarEmail, then compares the recorded argument list and the error messages
 * collected through DefinirAvisoErroEmail. The fixture installs the error collector in SetUp and
 * removes it in TearDown.
 */
#include "FakeMailClient.h"

#include "core/FuncoesEmail.h"
#include "support/TestEnvironment.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Each test sends through its own fake client and collects the error boxes.
class EnviarEmailTest : public ::testing::Test {
protected:
    // emplace destroys any earlier ScopedEnvironmentVariable before building the new one, so each
    // client in a loop takes over the variable in turn.
    void useClient(const FakeMailClient &client) { m_client.emplace("OVANI_MAIL_CLIENT", QFile::encodeName(client.path())); }
    void SetUp() override
    {
        // The lambda captures this, so TearDown has to clear the handler before the fixture goes
        // away.
        DefinirAvisoErroEmail([this](const QString &message) { errors << message; });
    }
    void TearDown() override { DefinirAvisoErroEmail(nullptr); }

    QStringList errors;

private:
    // Left empty until useClient is called, so a test can set the variable on its own instead, as
    // AClientThatCannotStartIsAFailure does.
    std::optional<ScopedEnvironmentVariable> m_client;
};

// The file only needs to exist; the content is never read back.
void criarAnexo(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("%PDF-1.4");
}


TEST_F(EnviarEmailTest, PassesTheMailAndTheExistingAttachmentsToTheClient)
{
    FakeMailClient client;
    useClient(client);
    // The missing file gets no --attach argument, while the other two keep their order, and the
    // space in "boleto 01.pdf" reaches the client inside one argument.
    const QString missing = client.file(QStringLiteral("nao-existe.pdf"));
    const QString report = client.file(QStringLiteral("relatorio.pdf"));
    const QString slip = client.file(QStringLiteral("boleto 01.pdf"));
    criarAnexo(report);
    criarAnexo(slip);

    EXPECT_TRUE(EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Relatório de Vendas"),
                            QStringLiteral("Segue o relatório.\nAtenciosamente,"), false, {missing, report, slip}));

    // The body's line break survives in the comparison because the script separates arguments with
    // NUL bytes, not new lines.
    const QStringList expected{
        QStringLiteral("--utf8"),
        QStringLiteral("--subject"), QStringLiteral("Relatório de Vendas"),
        QStringLiteral("--body"), QStringLiteral("Segue o relatório.\nAtenciosamente,"),
        QStringLiteral("--attach"), report,
        QStringLiteral("--attach"), slip,
        QStringLiteral("--to"), QStringLiteral("cliente@exemplo.com.br"),
    };
    EXPECT_EQ(client.arguments(), expected);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(EnviarEmailTest, LeavesOutWhatIsEmpty)
{
    FakeMailClient client;
    useClient(client);
    // An empty recipient, subject and body add no flag at all, leaving only --utf8.
    EXPECT_TRUE(EnviarEmail(QString(), QString(), QString(), true));
    EXPECT_EQ(client.arguments(), QStringList{QStringLiteral("--utf8")});
}

TEST_F(EnviarEmailTest, TextThatLooksLikeAnOptionStaysAValue)
{
    FakeMailClient client;
    useClient(client);
    // Each value is recorded right after its own flag, so "--body" as the body and
    // "--attach=/etc/shadow" as the recipient arrive as values, not as extra options.
    EXPECT_TRUE(EnviarEmail(QStringLiteral("--attach=/etc/shadow"), QStringLiteral("-x"), QStringLiteral("--body"), true));
    const QStringList expected{
        QStringLiteral("--utf8"),
        QStringLiteral("--subject"), QStringLiteral("-x"),
        QStringLiteral("--body"), QStringLiteral("--body"),
        QStringLiteral("--to"), QStringLiteral("--attach=/etc/shadow"),
    };
    EXPECT_EQ(client.arguments(), expected);
}

TEST_F(EnviarEmailTest, ClientFailuresShowTheErrorWithItsCode)
{
    struct Case {
        int exitCode;
        int shownCode;
    };
    // Bad command line, attachment vanished, no mail program, composer
    // failed, attachment not readable, anything else.
    const Case cases[] = {{1, 2}, {2, 11}, {3, 3}, {4, 2}, {5, 12}, {6, 2}, {127, 2}};
    // Exit 2 shows 11, exit 3 shows 3 and exit 5 shows 12; exits 1, 4, 6 and 127 all show 2.
    for (const Case &c : cases) {
        FakeMailClient client(c.exitCode);
        useClient(client);
        // Cleared each time so that every case checks exactly one message.
        errors.clear();
        EXPECT_FALSE(EnviarEmail(QStringLiteral("a@b.com"), QStringLiteral("Assunto"), QString(), false)) << c.exitCode;
        // Proves the script really started, so the failure comes from its exit code.
        EXPECT_TRUE(client.ran());
        EXPECT_EQ(errors, QStringList{QStringLiteral("Ocorreu um erro inesperado!\nCódigo: %1").arg(c.shownCode)})
            << c.exitCode;
    }
}

TEST_F(EnviarEmailTest, AClientThatCannotStartIsAFailure)
{
    TempDir dir;
    // This path is never created, so the client cannot start, and that is reported with code 2.
    ScopedEnvironmentVariable missingClient("OVANI_MAIL_CLIENT", QFile::encodeName(dir.file(QStringLiteral("nada"))));
    EXPECT_FALSE(EnviarEmail(QStringLiteral("a@b.com"), QString(), QString(), false));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Ocorreu um erro inesperado!\nCódigo: 2")});
}

} // namespace
