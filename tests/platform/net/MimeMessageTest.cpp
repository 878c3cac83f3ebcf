/*
 * Builds MimeMessage values, serializes them with toBytes, and checks the bytes through the small
 * reader in MimeTestHelpers.h. The checks cover header values, Base64 bodies, multipart nesting,
 * encoded-word headers and the envelope recipient list. simpleMessage is the common starting point
 * that each test adjusts. expectShortLines requires CRLF line ends and at most 78 characters per
 * line before the CR. Errors are compared by their message text through MensagemDe.
 */
#include "platform/net/MimeMessage.h"

#include "MimeTestHelpers.h"

#include "support/Excecoes.h"
#include "support/QtGTest.h"
#include "support/TempDir.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

MimeMessage simpleMessage()
{
    MimeMessage message;
    message.from = {QStringLiteral("Loja Ovani"), QStringLiteral("loja@exemplo.com.br")};
    message.to = {{QStringLiteral("João da Silva"), QStringLiteral("joao@cliente.com.br")}};
    message.subject = QStringLiteral("NF-e 123");
    message.textBody = QStringLiteral("Segue a nota.\nObrigado!");
    // A fixed date at UTC-3, so the Date header comes out as a known string.
    message.date = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone(-3 * 3600));
    return message;
}

void expectShortLines(const QByteArray &bytes)
{
    // Splits on LF only, so every piece except a final empty one still carries its CR; the limit
    // of 79 allows 78 characters plus that CR.
    for (const QByteArray &line : bytes.split('\n')) {
        EXPECT_LE(line.size(), 79) << line.toStdString();
        if (!line.isEmpty()) {
            EXPECT_TRUE(line.endsWith('\r')) << "linha sem CR: " << line.toStdString();
        }
    }
}

} // namespace

TEST(MimeMessageTest, TextoSimplesEmUmaParteBase64)
{
    const QByteArray bytes = simpleMessage().toBytes();
    expectShortLines(bytes);
    const MimeEntity message = MimeEntity::parse(bytes);
    // The weekday and the -0300 offset follow from the fixed date in simpleMessage.
    EXPECT_EQ(QByteArrayLiteral("Tue, 05 Mar 2024 14:07:09 -0300"), message.header("Date"));
    EXPECT_EQ(QByteArrayLiteral("\"Loja Ovani\" <loja@exemplo.com.br>"), message.header("From"));
    EXPECT_EQ(QByteArrayLiteral("NF-e 123"), message.header("Subject"));
    EXPECT_EQ(QByteArrayLiteral("1.0"), message.header("MIME-Version"));
    // Only the domain part is checked; it matches the domain of the From address.
    EXPECT_TRUE(message.header("Message-ID").endsWith("@exemplo.com.br>"));
    EXPECT_EQ(QByteArrayLiteral("text/plain; charset=utf-8"), message.header("Content-Type"));
    EXPECT_EQ(QByteArrayLiteral("base64"), message.header("Content-Transfer-Encoding"));
    // The LF in the text body is sent as CRLF.
    EXPECT_EQ(QStringLiteral("Segue a nota.\r\nObrigado!"), QString::fromUtf8(message.decodedBody()));

    // The recipient's accented name is an encoded-word before the address.
    const QByteArray to = message.header("To");
    EXPECT_TRUE(to.endsWith(" <joao@cliente.com.br>")) << to.toStdString();
    // The text before "<" decodes back to the accented display name.
    EXPECT_EQ(QStringLiteral("João da Silva"), decodeEncodedWords(to.left(to.indexOf("<")).trimmed()));
}

TEST(MimeMessageTest, CabecalhosEmUtf8ViramPalavrasCodificadasCurtas)
{
    struct Caso {
        QString texto;
        bool codificado;
    };
    // Only the short plain text stays raw. Accents, control characters, an emoji and text too long
    // for one line are all encoded.
    const Caso casos[] = {
        {QStringLiteral("Nota fiscal"), false},
        {QStringLiteral("Ação"), true},
        {QStringLiteral("Linha\r\nBcc: intruso@x.com"), true}, // control characters never go raw
        {QString(40, u'é'), true},                              // several words, no character split
        {QStringLiteral("Emoji 😀 no assunto com texto longo o bastante para dividir em palavras"), true},
        {QString(70, u'a'), true}, // too long for one short header line
    };
    for (const Caso &caso : casos) {
        const QByteArray encoded = Mime::encodeHeaderText(caso.texto);
        EXPECT_EQ(caso.codificado, encoded.startsWith("=?UTF-8?B?")) << caso.texto.toStdString();
        // A CRLF in the input must never reach the output as a header line of its own.
        EXPECT_FALSE(encoded.contains("\r\nBcc")) << caso.texto.toStdString();
        for (const QByteArray &word : encoded.split('\n'))
            EXPECT_LE(word.trimmed().size(), 75) << caso.texto.toStdString();
        // Decoding all the words gives back the exact original, so no character was split between
        // two words.
        EXPECT_EQ(caso.texto, decodeEncodedWords(encoded));
    }
}

TEST(MimeMessageTest, AnexosEmMultipartMixedComCorpoAlternativo)
{
    TempDir pasta;
    // Only the file's name matters here; it must come back unchanged in the filename parameter.
    const QString xml = pasta.file(QStringLiteral("35240311222333000181550010000001231000001234-nfe.xml"));
    {
        QFile arquivo(xml);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("<NFe>conteúdo</NFe>");
    }
    MimeMessage message = simpleMessage();
    message.htmlBody = QStringLiteral("<p>Segue a <b>nota</b>.</p>");
    message.attachFile(xml);
    QByteArray pdf(3000, '\0');
    // Bytes 0 to 250 repeated, including zero and high bytes, which must survive Base64.
    for (int i = 0; i < pdf.size(); ++i)
        pdf[i] = static_cast<char>(i % 251);
    // This attachment is given directly as bytes rather than read from a file. Its accented name
    // must come back as an encoded-word.
    message.attachments.append({QStringLiteral("Relatório de vendas.pdf"), QByteArray(), pdf});

    const QByteArray bytes = message.toBytes();
    expectShortLines(bytes);
    const MimeEntity root = MimeEntity::parse(bytes);
    EXPECT_TRUE(root.header("Content-Type").startsWith("multipart/mixed; boundary="));
    const QList<MimeEntity> parts = root.parts();
    // Expected layout: the alternative text bodies first, then the attachments in the order they
    // were added.
    ASSERT_EQ(3, parts.size());

    EXPECT_TRUE(parts[0].header("Content-Type").startsWith("multipart/alternative"));
    const QList<MimeEntity> alternatives = parts[0].parts();
    ASSERT_EQ(2, alternatives.size());
    EXPECT_EQ(QByteArrayLiteral("text/plain; charset=utf-8"), alternatives[0].header("Content-Type"));
    EXPECT_EQ(QByteArrayLiteral("text/html; charset=utf-8"), alternatives[1].header("Content-Type"));
    EXPECT_EQ(QStringLiteral("<p>Segue a <b>nota</b>.</p>"), QString::fromUtf8(alternatives[1].decodedBody()));

    EXPECT_TRUE(parts[1].header("Content-Type").startsWith("application/xml; name="));
    EXPECT_EQ(QByteArrayLiteral("35240311222333000181550010000001231000001234-nfe.xml"),
              parts[1].parameter("Content-Disposition", "filename"));
    // The file's bytes come back exactly, accented text included.
    EXPECT_EQ(QByteArrayLiteral("<NFe>conteúdo</NFe>"), parts[1].decodedBody());

    EXPECT_TRUE(parts[2].header("Content-Type").startsWith("application/pdf; name="));
    EXPECT_EQ(QStringLiteral("Relatório de vendas.pdf"),
              decodeEncodedWords(parts[2].parameter("Content-Disposition", "filename")));
    EXPECT_EQ(pdf, parts[2].decodedBody());
}

TEST(MimeMessageTest, CopiaOcultaSoNoEnvelopeEEnderecosInvalidosRecusados)
{
    MimeMessage message = simpleMessage();
    // An empty name gives a bare address in the header.
    message.cc = {{QString(), QStringLiteral("contador@escritorio.com.br")}};
    message.bcc = {{QString(), QStringLiteral("arquivo@exemplo.com.br")}, {QString(), QStringLiteral("joao@cliente.com.br")}};
    message.replyTo = {{QStringLiteral("Vendas"), QStringLiteral("vendas@exemplo.com.br")}};
    const MimeEntity parsed = MimeEntity::parse(message.toBytes());
    EXPECT_EQ(QByteArrayLiteral("contador@escritorio.com.br"), parsed.header("Cc"));
    EXPECT_EQ(QByteArrayLiteral("\"Vendas\" <vendas@exemplo.com.br>"), parsed.header("Reply-To"));
    // Bcc never appears as a header, and an address that is only in Bcc appears nowhere in the
    // bytes.
    EXPECT_TRUE(parsed.header("Bcc").isEmpty());
    EXPECT_FALSE(message.toBytes().contains("arquivo@exemplo.com.br"));
    // Envelope order is To, then Cc, then Bcc. The address that is in both To and Bcc is listed
    // only once.
    const QList<QByteArray> expected{"joao@cliente.com.br", "contador@escritorio.com.br", "arquivo@exemplo.com.br"};
    EXPECT_EQ(expected, message.envelopeRecipients());

    // Each bad address makes toBytes throw, with the address quoted in the message. They are an
    // address with a CRLF, one without "@", one with a space, one already in angle brackets, and
    // an empty one.
    for (const QString &bad : {QStringLiteral("a@b.com\r\nBcc: x@y.com"), QStringLiteral("sem-arroba"),
                               QStringLiteral("a b@c.com"), QStringLiteral("<a@b.com>"), QString()}) {
        MimeMessage wrong = simpleMessage();
        wrong.to = {{QString(), bad}};
        EXPECT_EQ(QStringLiteral("Endereço de e-mail inválido: \"%1\"").arg(bad), MensagemDe([&] { wrong.toBytes(); }));
    }
}

TEST(MimeMessageTest, TiposPorExtensaoEAnexoIlegivel)
{
    // Extensions are matched ignoring case; an unknown extension falls back to
    // application/octet-stream.
    EXPECT_EQ(QByteArrayLiteral("application/pdf"), Mime::contentTypeForFile(QStringLiteral("DANFE.PDF")));
    EXPECT_EQ(QByteArrayLiteral("application/xml"), Mime::contentTypeForFile(QStringLiteral("a.xml")));
    EXPECT_EQ(QByteArrayLiteral("application/octet-stream"), Mime::contentTypeForFile(QStringLiteral("a.dat")));
    MimeMessage message;
    // Only the start of the message is compared.
    EXPECT_TRUE(MensagemDe([&] { message.attachFile(QStringLiteral("/nao/existe.pdf")); })
                    .startsWith(QStringLiteral("Não foi possível ler o anexo /nao/existe.pdf")));
}
