/*
 * Checks the SMTP client against a fake server that records each session: sender, recipients,
 * commands, received password, message data and whether TLS was active. The fixture builds one
 * message with To, Cc and Bcc addresses, a body with a lone dot line and an attachment. It also
 * builds a client whose log lines are collected, so every test can check that the password never
 * appears either raw or in its AUTH PLAIN base64 form. TLS cases trust a test CA written to a
 * temporary directory. Without that CA, or when the server offers no STARTTLS, sending must fail
 * before credentials go out. Server refusals and missing input become exceptions carrying the
 * reply code or a Portuguese message.
 */
#include "platform/net/SmtpClient.h"

#include "platform/net/MimeMessage.h"

#include "support/FakeSmtpServer.h"
#include "MimeTestHelpers.h"

#include "support/Excecoes.h"
#include "support/QtGTest.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

namespace {

class SmtpClientTest : public ::testing::Test {
protected:
    MimeMessage message() const
    {
        MimeMessage m;
        m.from = {QStringLiteral("Loja"), QString::fromLatin1(FakeSmtpServer::kUser)};
        m.to = {{QStringLiteral("Cliente"), QStringLiteral("cliente@exemplo.com.br")}};
        m.cc = {{QString(), QStringLiteral("contador@exemplo.com.br")}};
        m.bcc = {{QString(), QStringLiteral("copia@exemplo.com.br")}};
        m.subject = QStringLiteral("Nota fiscal eletrônica");
        // The lone dot line exercises dot-stuffing: sent unescaped, it would end the DATA section
        // early. It is expected back intact, with CRLF line ends.
        m.textBody = QStringLiteral("Segue em anexo.\n.\nUma linha que começa com ponto.");
        m.attachments.append({QStringLiteral("nota.xml"), QByteArray(), QByteArrayLiteral("<NFe/>")});
        return m;
    }

    // Passing false for trustTestCa leaves caFile unset, so the client falls back to its default
    // trust store; the untrusted-server case relies on this.
    SmtpClient client(const FakeSmtpServer &server, SmtpClient::Security security, bool trustTestCa = true)
    {
        SmtpClient::Settings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = server.port();
        settings.security = security;
        settings.username = QString::fromLatin1(FakeSmtpServer::kUser);
        settings.password = QString::fromLatin1(FakeSmtpServer::kPassword);
        if (trustTestCa)
            settings.caFile = TestCertificates::Gravar(pasta.file(QStringLiteral("ca.pem")), TestCertificates::Instancia().caPem);
        settings.timeoutMs = 5000;
        SmtpClient result(settings);
        // Lines are kept for the password checks; setting SMTP_DEBUG also echoes them to stderr.
        result.OnLog = [this](const QString &line) { log.append(line); if (qEnvironmentVariableIsSet("SMTP_DEBUG")) fprintf(stderr, "%s\n", qPrintable(line)); };
        return result;
    }

    void expectPasswordNotLogged() const
    {
        // AUTH PLAIN carries NUL, user, NUL, password in base64, so the check looks for that
        // encoded blob as well as the raw password; masking only one form would fail.
        const QByteArray plain = QByteArray("\0", 1) + FakeSmtpServer::kUser + QByteArray("\0", 1) + FakeSmtpServer::kPassword;
        for (const QString &line : log) {
            EXPECT_FALSE(line.contains(QLatin1String(FakeSmtpServer::kPassword))) << line.toStdString();
            EXPECT_FALSE(line.contains(QString::fromLatin1(plain.toBase64()))) << line.toStdString();
        }
    }

    TempDir pasta;
    QStringList log;
};


TEST_F(SmtpClientTest, EntregaAMensagemComEnvelopeEConteudo)
{
    FakeSmtpServer server(FakeSmtpServer::Mode::Plain);
    // Plain transport and no test CA: this case checks the envelope and the content, not TLS.
    SmtpClient smtp = client(server, SmtpClient::Security::PlainForTestsOnly, false);
    smtp.send(message());
    EXPECT_EQ(250, smtp.lastReplyCode());
    ASSERT_TRUE(server.waitForSessions(1));
    const FakeSmtpServer::Session session = server.sessions().first();
    EXPECT_FALSE(session.tlsActive);
    EXPECT_EQ(QByteArray(FakeSmtpServer::kUser), session.mailFrom);
    // The Bcc address must be an envelope recipient even though the Bcc header is expected to be
    // stripped from the data below.
    const QList<QByteArray> recipients{"cliente@exemplo.com.br", "contador@exemplo.com.br", "copia@exemplo.com.br"};
    EXPECT_EQ(recipients, session.recipients);
    EXPECT_EQ(QByteArray(FakeSmtpServer::kPassword), session.authPassword);

    const MimeEntity received = MimeEntity::parse(session.data);
    EXPECT_EQ(QStringLiteral("Nota fiscal eletrônica"), decodeEncodedWords(received.header("Subject")));
    EXPECT_TRUE(received.header("Bcc").isEmpty());
    const QList<MimeEntity> parts = received.parts();
    ASSERT_EQ(2, parts.size());
    // The bare LF in the source body must arrive as CRLF, and the dot line must come back
    // unstuffed after parsing.
    EXPECT_EQ(QStringLiteral("Segue em anexo.\r\n.\r\nUma linha que começa com ponto."),
              QString::fromUtf8(parts[0].decodedBody()));
    EXPECT_EQ(QByteArrayLiteral("<NFe/>"), parts[1].decodedBody());

    // Accepts the masked credential either on the AUTH line itself or on a line of its own after
    // it.
    EXPECT_TRUE(log.contains(QStringLiteral("> AUTH PLAIN ***")) || log.contains(QStringLiteral("> ***")))
        << log.join(u'\n').toStdString();
    expectPasswordNotLogged();
}

TEST_F(SmtpClientTest, StartTlsEImplicitoVerificamOServidor)
{
    // Runs the same checks for a STARTTLS upgrade and for TLS from connect, each against a fresh
    // server.
    for (auto [mode, security] : {std::pair{FakeSmtpServer::Mode::StartTls, SmtpClient::Security::StartTls},
                                  std::pair{FakeSmtpServer::Mode::ImplicitTls, SmtpClient::Security::ImplicitTls}}) {
        FakeSmtpServer server(mode);
        SmtpClient smtp = client(server, security);
        smtp.send(message());
        ASSERT_TRUE(server.waitForSessions(1));
        const FakeSmtpServer::Session session = server.sessions().first();
        EXPECT_TRUE(session.tlsActive);
        EXPECT_EQ(QByteArray(FakeSmtpServer::kPassword), session.authPassword);
        EXPECT_FALSE(session.data.isEmpty());
        if (mode == FakeSmtpServer::Mode::StartTls) {
            // The login comes only after the TLS handshake.
            const qsizetype starttls = session.commands.indexOf("STARTTLS");
            ASSERT_GE(starttls, 0);
            for (qsizetype i = 0; i < starttls; ++i)
                EXPECT_FALSE(session.commands[i].startsWith("AUTH")) << session.commands[i].toStdString();
        }
        expectPasswordNotLogged();
    }
}

TEST_F(SmtpClientTest, ServidorSemConfiancaOuSemTlsRecusadoSemEntregarASenha)
{
    {
        FakeSmtpServer server(FakeSmtpServer::Mode::StartTls);
        SmtpClient smtp = client(server, SmtpClient::Security::StartTls, false); // the system roots do not know the test CA
        EXPECT_THROW(smtp.send(message()), ESmtpError);
        ASSERT_TRUE(server.waitForSessions(1));
        // Refusing the certificate must happen before AUTH and DATA, so the server never sees the
        // password or the message.
        EXPECT_TRUE(server.sessions().first().authPassword.isEmpty());
        EXPECT_TRUE(server.sessions().first().data.isEmpty());
    }
    {
        FakeSmtpServer server(FakeSmtpServer::Mode::Plain); // offers no STARTTLS
        SmtpClient smtp = client(server, SmtpClient::Security::StartTls);
        // The missing STARTTLS must be reported as a send failure, and the empty password below
        // shows the client did not carry on unencrypted.
        const QString error = MensagemDe([&] { smtp.send(message()); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("Falha ao enviar o e-mail: "))) << error.toStdString();
        ASSERT_TRUE(server.waitForSessions(1));
        EXPECT_TRUE(server.sessions().first().authPassword.isEmpty());
    }
}

TEST_F(SmtpClientTest, RecusasDoServidorViramErroComOCodigo)
{
    FakeSmtpServer server(FakeSmtpServer::Mode::Plain);
    // Only the Bcc address is refused with 550, yet the whole send must fail with that code and no
    // DATA may be sent, as the final loop checks.
    server.refuseRecipient("copia@exemplo.com.br");
    SmtpClient smtp = client(server, SmtpClient::Security::PlainForTestsOnly, false);
    const QString error = MensagemDe([&] { smtp.send(message()); });
    EXPECT_TRUE(error.contains(QLatin1String("550"))) << error.toStdString();
    EXPECT_EQ(550, smtp.lastReplyCode());

    // Changes the password on the same client, so the second send fails login with 535, and the
    // wrong password must not appear in the error text.
    smtp.settings().password = QStringLiteral("senha-errada");
    const QString login = MensagemDe([&] { smtp.send(message()); });
    EXPECT_TRUE(login.contains(QLatin1String("535"))) << login.toStdString();
    EXPECT_FALSE(login.contains(QLatin1String("senha-errada")));
    // Two sessions, one per send, and neither may have transmitted message data.
    ASSERT_TRUE(server.waitForSessions(2));
    for (const FakeSmtpServer::Session &session : server.sessions())
        EXPECT_TRUE(session.data.isEmpty());
}

TEST_F(SmtpClientTest, MensagemSemDestinatarioOuServidorNaoSaiDoPrograma)
{
    // A default client has no host. The message without recipients still gets its own error, which
    // shows recipients are checked before the server.
    SmtpClient smtp;
    MimeMessage semDestino = message();
    semDestino.to.clear();
    semDestino.cc.clear();
    semDestino.bcc.clear();
    EXPECT_EQ(QStringLiteral("Nenhum destinatário informado para o e-mail."), MensagemDe([&] { smtp.send(semDestino); }));
    EXPECT_EQ(QStringLiteral("Servidor SMTP não informado."), MensagemDe([&] { smtp.send(message()); }));
}

} // namespace
