/*
 * Runs Pop3Client against FakePop3Server on the loopback address in STARTTLS, implicit TLS and
 * plain modes. It checks message retrieval, that deletion happens only at QUIT, and that the
 * password never shows up in the log or in error messages. The fixture writes the test CA into a
 * temporary folder and points each client at it. The ReceivedMessage tests parse bytes made by
 * MimeMessage, first with a UUEncoded attachment and then with Base64 MIME attachments.
 */
#include "platform/net/MimeMessage.h"
#include "platform/net/Pop3Client.h"
#include "platform/net/ReceivedMessage.h"

#include "support/FakePop3Server.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

namespace {

class Pop3ClientTest : public ::testing::Test {
protected:
    Pop3Client::Settings settings(const FakePop3Server &server, Pop3Client::Security security)
    {
        Pop3Client::Settings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = server.port();
        s.security = security;
        s.username = QString::fromLatin1(FakePop3Server::kUser);
        s.password = QString::fromLatin1(FakePop3Server::kPassword);
        // The CA file is written into pasta, which lives as long as the fixture.
        s.caFile = TestCertificates::Gravar(pasta.file(QStringLiteral("ca.pem")), TestCertificates::Instancia().caPem);
        s.timeoutMs = 5000;
        return s;
    }

    void expectPasswordNotLogged() const
    {
        // An empty log would pass the loop trivially, so at least one line is required first.
        ASSERT_FALSE(log.isEmpty());
        for (const QString &line : log)
            EXPECT_FALSE(line.contains(QLatin1String(FakePop3Server::kPassword))) << line.toStdString();
    }

    TempDir pasta;
    QStringList log;
};

TEST_F(Pop3ClientTest, LeEApagaMensagensSobStlsEApagaSoAoSair)
{
    FakePop3Server server(FakePop3Server::Mode::StartTls);
    // The body line that starts with "." must come back exactly, along with its CRLF line ends.
    server.addMessage("From: a@b.c\r\nSubject: um\r\n\r\n.linha com ponto\r\nfim\r\n");
    server.addMessage("From: a@b.c\r\nSubject: dois\r\n\r\ncorpo\r\n");
    Pop3Client client(settings(server, Pop3Client::Security::StartTls));
    client.OnLog = [this](const QString &line) { log.append(line); };
    // connect returns the number of messages on the server: two here, and zero in the implicit TLS
    // test.
    ASSERT_EQ(client.connect(), 2);
    EXPECT_TRUE(server.loginUnderTls());
    EXPECT_EQ(client.retrieve(1), QByteArray("From: a@b.c\r\nSubject: um\r\n\r\n.linha com ponto\r\nfim\r\n"));
    client.remove(1);
    // remove only marks the message; the server still holds both until QUIT.
    EXPECT_EQ(server.messages().size(), 2); // until QUIT
    client.disconnect();
    // After disconnect the server has deleted message 1 and kept the second.
    ASSERT_EQ(server.messages().size(), 1);
    EXPECT_TRUE(server.messages().first().contains("Subject: dois"));
    EXPECT_TRUE(server.commands().contains("QUIT"));
    expectPasswordNotLogged();
}

TEST_F(Pop3ClientTest, TlsDesdeOPrimeiroByte)
{
    FakePop3Server server(FakePop3Server::Mode::ImplicitTls);
    Pop3Client client(settings(server, Pop3Client::Security::ImplicitTls));
    EXPECT_EQ(client.connect(), 0);
    EXPECT_TRUE(server.loginUnderTls());
}

TEST_F(Pop3ClientTest, RecusasViramErroSemSenha)
{
    {
        FakePop3Server server(FakePop3Server::Mode::StartTls);
        Pop3Client::Settings s = settings(server, Pop3Client::Security::StartTls);
        // With a wrong password, neither the error message nor any log line may contain it.
        s.password = QStringLiteral("senha-errada");
        Pop3Client client(s);
        client.OnLog = [this](const QString &line) { log.append(line); };
        try {
            client.connect();
            FAIL() << "login errado aceito";
        } catch (const EPop3Error &erro) {
            EXPECT_FALSE(erro.message().contains(QLatin1String("senha-errada")));
        }
        EXPECT_FALSE(client.connected());
        for (const QString &line : log)
            EXPECT_FALSE(line.contains(QLatin1String("senha-errada"))) << line.toStdString();
    }
    {
        // A server that offers no TLS is refused before the login.
        FakePop3Server server(FakePop3Server::Mode::Plain);
        Pop3Client client(settings(server, Pop3Client::Security::StartTls));
        EXPECT_THROW(client.connect(), EPop3Error);
        // The check is for "PASS ***" among the server's recorded commands, so no PASS was sent to
        // a server without TLS.
        EXPECT_FALSE(server.commands().contains("PASS ***"));
    }
    {
        // A certificate the client does not trust.
        FakePop3Server server(FakePop3Server::Mode::ImplicitTls);
        Pop3Client::Settings s = settings(server, Pop3Client::Security::ImplicitTls);
        s.caFile.clear(); // the system's roots only
        Pop3Client client(s);
        EXPECT_THROW(client.connect(), EPop3Error);
    }
}

TEST(ReceivedMessage, AnexoUuencodadoVoltaIgual)
{
    QByteArray zip;
    // char(i * 31) runs through all 256 byte values, because 31 is odd and so shares no factor
    // with 256.
    for (int i = 0; i < 1000; ++i)
        zip += char(i * 31);
    MimeMessage message;
    message.from = {QStringLiteral("Loja"), QStringLiteral("loja@exemplo.com.br")};
    message.to = {{QStringLiteral("PDV 1"), QStringLiteral("pdv1@exemplo.com.br")}};
    message.subject = QStringLiteral("ENVIO DE DADOS");
    message.textBody = QStringLiteral("ENVIO DE DADOS PARA O PDV");
    // With UUEncode the attachment goes inline in the text, so there is no multipart structure.
    message.attachmentEncoding = MimeMessage::AttachmentEncoding::UUEncode;
    message.attachments.append({QStringLiteral("dados_ovani.zip"), QByteArray(), zip});
    const QByteArray bytes = message.toBytes();
    EXPECT_TRUE(bytes.contains("\r\nbegin 644 dados_ovani.zip\r\n"));
    // The "`" line is the zero-length last line of uuencoded data, and "end" follows it.
    EXPECT_TRUE(bytes.contains("\r\n`\r\nend\r\n"));
    EXPECT_FALSE(bytes.contains("multipart"));

    const ReceivedMessage read = ReceivedMessage::parse(bytes);
    EXPECT_EQ(read.from.address, QStringLiteral("loja@exemplo.com.br"));
    EXPECT_EQ(read.subject, QStringLiteral("ENVIO DE DADOS"));
    ASSERT_EQ(read.attachments.size(), 1);
    EXPECT_EQ(read.attachments.first().fileName, QStringLiteral("dados_ovani.zip"));
    EXPECT_EQ(read.attachments.first().content, zip);
}

TEST(ReceivedMessage, AnexosMimeEmBase64ComNomeCodificado)
{
    MimeMessage message;
    message.from = {QStringLiteral("PDV Centro"), QStringLiteral("PDV1@Exemplo.com.br")};
    message.to = {{QString(), QStringLiteral("loja@exemplo.com.br")}};
    message.subject = QStringLiteral("Remessa de ação");
    message.textBody = QStringLiteral("segue");
    message.attachments.append({QStringLiteral("dados_pdv.zip"), QByteArray(), QByteArray(3000, 'z')});
    message.attachments.append({QStringLiteral("relatório de caixa.txt"), QByteArray(), QByteArray("abc")});
    const ReceivedMessage read = ReceivedMessage::parse(message.toBytes());
    // The address keeps the letter case it was sent with.
    EXPECT_EQ(read.from.address, QStringLiteral("PDV1@Exemplo.com.br"));
    EXPECT_EQ(read.subject, QStringLiteral("Remessa de ação"));
    ASSERT_EQ(read.attachments.size(), 2);
    EXPECT_EQ(read.attachments.at(0).fileName, QStringLiteral("dados_pdv.zip"));
    EXPECT_EQ(read.attachments.at(0).content, QByteArray(3000, 'z'));
    // For the second attachment only the name is checked; because of its accent it is sent encoded
    // and must decode back.
    EXPECT_EQ(read.attachments.at(1).fileName, QStringLiteral("relatório de caixa.txt"));
    // Nothing readable gives nothing.
    EXPECT_TRUE(ReceivedMessage::parse("lixo sem cabeçalho").attachments.isEmpty());
}

} // namespace
