/*
 * Checks the postal code client against a fake HTTP server that holds one address. The checks
 * cover the parsed fields, the exact request path, and that malformed codes are refused before any
 * request is made. Each lookup builds a fresh client from the fixture's settings, and the server's
 * recorded requests show only that test's lookups. A failing service, an unreachable host and a
 * non-HTTP scheme all surface as EPostalCodeError, while an unknown code gives an empty optional.
 * The last two tests need no server: they check URL building and answer parsing directly.
 */
#include "platform/net/PostalCodeClient.h"

#include "support/FakePostalCodeServer.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

class PostalCodeClientTest : public ::testing::Test {
protected:
    PostalCodeClientTest()
    {
        // The key is the bare eight-digit code that appears in the request path, while the stored
        // answer carries the hyphenated form, so a test can tell the request key from the returned
        // field.
        servidor.AddAddress(QStringLiteral("01001000"),
                            {QStringLiteral("01001-000"), QStringLiteral("Praça da Sé"), QStringLiteral("lado ímpar"),
                             QStringLiteral("Sé"), QStringLiteral("São Paulo"), QStringLiteral("SP"),
                             QStringLiteral("3550308")});
    }

    // Sets the scheme to http so requests reach the fake server instead of using the https default
    // that the URL test expects.
    PostalCodeClient cliente() const
    {
        PostalCodeClient::Settings settings;
        settings.scheme = QStringLiteral("http");
        settings.server = servidor.Server();
        settings.timeoutMs = 5000;
        return PostalCodeClient(settings);
    }

    FakePostalCodeServer servidor;
};

TEST_F(PostalCodeClientTest, GivesTheAddressOfAKnownCode)
{
    const std::optional<PostalAddress> endereco = cliente().Lookup(QStringLiteral("01001000"));
    ASSERT_TRUE(endereco.has_value());
    EXPECT_EQ(endereco->postalCode, QStringLiteral("01001-000"));
    EXPECT_EQ(endereco->street, QStringLiteral("Praça da Sé"));
    EXPECT_EQ(endereco->complement, QStringLiteral("lado ímpar"));
    EXPECT_EQ(endereco->district, QStringLiteral("Sé"));
    EXPECT_EQ(endereco->city, QStringLiteral("São Paulo"));
    EXPECT_EQ(endereco->state, QStringLiteral("SP"));
    EXPECT_EQ(endereco->ibgeCode, QStringLiteral("3550308"));
    // Exactly one request, with the bare code between the server path and /xml/, so a lookup must
    // not retry or fetch anything else.
    EXPECT_EQ(servidor.Requests(), QList<QByteArray>{"/ws/01001000/xml/"});
}

TEST_F(PostalCodeClientTest, AnUnknownCodeHasNoAddress)
{
    // An unknown code still costs one real request; the empty result comes from the answer, not
    // from skipping the call.
    EXPECT_FALSE(cliente().Lookup(QStringLiteral("99999999")).has_value());
    EXPECT_EQ(servidor.Requests().size(), 1);
}

TEST_F(PostalCodeClientTest, OnlyEightDigitsAreEverSent)
{
    // The codes are too short, too long, hyphenated, non-digit, empty, and one with extra path
    // segments. Each must throw before any network access, which the empty request list afterwards
    // confirms.
    for (const char *codigo : {"0100100", "010010000", "01001-000", "0100100a", "", "01001000/../x"})
        EXPECT_THROW(cliente().Lookup(QString::fromLatin1(codigo)), Exception) << codigo;
    EXPECT_TRUE(servidor.Requests().isEmpty());
}

TEST_F(PostalCodeClientTest, AServiceErrorOrNoServiceIsAnError)
{
    servidor.FailWith(500);
    EXPECT_THROW(cliente().Lookup(QStringLiteral("01001000")), EPostalCodeError);

    // Starts from the working settings so that only the server, and then only the scheme, differs
    // from a case that succeeds.
    PostalCodeClient::Settings semServidor = cliente().settings();
    semServidor.server = QStringLiteral("127.0.0.1:1/ws");
    EXPECT_THROW(PostalCodeClient(semServidor).Lookup(QStringLiteral("01001000")), EPostalCodeError);

    PostalCodeClient::Settings outroProtocolo = cliente().settings();
    // A non-HTTP scheme must also come out as a postal code error, not as some other exception
    // type.
    outroProtocolo.scheme = QStringLiteral("file");
    EXPECT_THROW(PostalCodeClient(outroProtocolo).Lookup(QStringLiteral("01001000")), EPostalCodeError);
}

TEST(PostalCodeAnswerTest, SecureByDefaultOnThePublicService)
{
    // A default-constructed client uses https and the public service, with the code followed by
    // /xml/.
    EXPECT_EQ(PostalCodeClient().UrlFor(QStringLiteral("01001000")),
              QStringLiteral("https://viacep.com.br/ws/01001000/xml/"));
    PostalCodeClient::Settings barra;
    // A server given with its own port and a trailing slash on the path must not yield a doubled
    // slash before the code.
    barra.server = QStringLiteral("cep.exemplo.com.br:8443/consulta/");
    EXPECT_EQ(PostalCodeClient(barra).UrlFor(QStringLiteral("12345678")),
              QStringLiteral("https://cep.exemplo.com.br:8443/consulta/12345678/xml/"));
}

TEST(PostalCodeAnswerTest, ReadsTheServiceAnswers)
{
    // An error flag and an empty postal code both mean "not found", but a page that is not the
    // expected XML, such as a gateway error page, is an error.
    EXPECT_FALSE(PostalCodeClient::ParseAnswer("<xmlcep><erro>true</erro></xmlcep>").has_value());
    EXPECT_FALSE(PostalCodeClient::ParseAnswer("<xmlcep><cep></cep></xmlcep>").has_value());
    EXPECT_THROW(PostalCodeClient::ParseAnswer("<html><body>Bad Gateway</html>"), EPostalCodeError);
    // Elements arrive in a different order from the struct's fields, and complement is absent, so
    // it must come back empty.
    const std::optional<PostalAddress> endereco =
        PostalCodeClient::ParseAnswer("<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><cep>20040-020</cep>"
                                      "<logradouro>Avenida Rio Branco</logradouro><uf>RJ</uf>"
                                      "<localidade>Rio de Janeiro</localidade><ibge>3304557</ibge></xmlcep>");
    ASSERT_TRUE(endereco.has_value());
    EXPECT_EQ(endereco->street, QStringLiteral("Avenida Rio Branco"));
    EXPECT_EQ(endereco->city, QStringLiteral("Rio de Janeiro"));
    EXPECT_TRUE(endereco->complement.isEmpty());
}

} // namespace
