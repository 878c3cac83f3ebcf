/*
 * Tests the postal-code lookup BuscarCep against FakePostalCodeServer. SetUp writes the server
 * into the [Cep] section of the ini and registers one known code, 01001000. BuscarCep asks for the
 * code through the scripted input dialog, queries the service, and returns the address or nothing.
 * The tests count the requests the server received, check the dialog texts shown and check that
 * the busy depth is back to zero. They cover the ini settings and the default over https, refused
 * and unknown codes, answers that are not a sound address, and a failing service.
 */
#include "SistemaTestSupport.h"

#include "support/FakePostalCodeServer.h"

#include "core/BuscaCep.h"

#include <functional>

namespace {

class BuscaCepTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        // Protocolo=http and the fake server's address take the place of the default service.
        escreverIni(iniPadrao() + QStringLiteral("[Cep]\nProtocolo=http\nServidor=%1\n").arg(servico.Server()));
        servico.AddAddress(QStringLiteral("01001000"),
                           {QStringLiteral("01001-000"), QStringLiteral("Praça da Sé"), QStringLiteral("lado ímpar"),
                            QStringLiteral("Sé"), QStringLiteral("São Paulo"), QStringLiteral("SP"),
                            QStringLiteral("3550308")});
        sistema();
    }

    FakePostalCodeServer servico;
};

TEST_F(BuscaCepTest, TheServiceComesFromSistemaIniAndIsSecureByDefault)
{
    EXPECT_EQ(ConfiguracaoCep().scheme, QStringLiteral("http"));
    EXPECT_EQ(ConfiguracaoCep().server, servico.Server());
    // Once the ini no longer has a [Cep] section, the URL falls back to the default service over
    // https.
    escreverIni(iniPadrao());
    EXPECT_EQ(PostalCodeClient(ConfiguracaoCep()).UrlFor(QStringLiteral("01001000")),
              QStringLiteral("https://viacep.com.br/ws/01001000/xml/"));
}

TEST_F(BuscaCepTest, ACodeTypedWithDotAndDashFindsItsAddress)
{
    // The dot and dash are stripped, so the request path carries the eight digits only.
    dialogs->AnswerInput(QStringLiteral("01.001-000"));
    const std::optional<PostalAddress> endereco = BuscarCep(true);
    ASSERT_TRUE(endereco.has_value());
    EXPECT_EQ(endereco->street, QStringLiteral("Praça da Sé"));
    EXPECT_EQ(endereco->ibgeCode, QStringLiteral("3550308"));
    EXPECT_EQ(servico.Requests(), QList<QByteArray>{"/ws/01001000/xml/"});
    // Only the input prompt was shown; a successful lookup shows no message after it.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Informe o CEP (somente números)")});
    EXPECT_EQ(dialogs->busyDepth(), 0);
}

TEST_F(BuscaCepTest, RefusalsAndAnswersWithoutAddressAreTold)
{
    struct Caso {
        std::optional<QString> digitado;
        bool avisar;
        QStringList mensagens;
        int consultas;
    };
    // Codes of seven or nine digits are refused before any request. An unknown code gives one
    // request, with a warning only when avisar is true. A cancelled input (nullopt) shows nothing
    // and sends no request.
    const Caso casos[] = {
        {QStringLiteral("0100-100"), true, {QStringLiteral("CEP inválido")}, 0},
        {QStringLiteral("010010001"), true, {QStringLiteral("CEP inválido")}, 0},
        {QStringLiteral("99999-999"), true, {QStringLiteral("CEP não encontrado!")}, 1},
        // The carriers' lookup says nothing of a code without address.
        {QStringLiteral("99999999"), false, {}, 1},
        {std::nullopt, true, {}, 0},
    };
    int consultas = 0;
    for (const Caso &caso : casos) {
        ScopedScriptedDialogs respostas;
        respostas->AnswerInput(caso.digitado);
        // Queues one Ok for each message the case expects.
        for (qsizetype i = 0; i < caso.mensagens.size(); ++i)
            respostas->Answer(DialogService::Ok);
        EXPECT_FALSE(BuscarCep(caso.avisar).has_value()) << caso.digitado.value_or("<cancelado>").toStdString();
        // mid(1) skips the input prompt and keeps only the messages shown after it.
        EXPECT_EQ(respostas->texts().mid(1), caso.mensagens);
        // The running total is needed because the server's request list grows across all the
        // cases.
        consultas += caso.consultas;
        EXPECT_EQ(servico.Requests().size(), consultas);
    }
}

// An answer that is not a sound address fills nothing: it is a code the
// service does not know. A clean value, however long, is an address (the
// row cuts it at its column).
TEST_F(BuscaCepTest, AnAnswerThatIsNotASoundAddressIsNoAddress)
{
    using Endereco = FakePostalCodeServer::Address;
    // A sound address with an empty complement, which each case alters in one field.
    const Endereco bom{QStringLiteral("88010-000"), QStringLiteral("Rua Felipe Schmidt"), QString(),
                       QStringLiteral("Centro"), QStringLiteral("Florianópolis"), QStringLiteral("SC"),
                       QStringLiteral("4205407")};
    struct Caso {
        const char *nome;
        std::function<void(Endereco &)> estragar;
        bool valido;
    };
    // A clean 10 000-character street and a CEP without its hyphen are still accepted. Control
    // characters, a right-to-left override, a state not in two upper-case letters, a CEP that is
    // not eight digits, or an IBGE code that is short or missing each make the answer no address.
    const Caso casos[] = {
        {"as the service gives it", [](Endereco &) {}, true},
        {"a clean 10 000-character street", [](Endereco &e) { e.logradouro = QString(10000, u'R'); }, true},
        {"a CEP without its hyphen", [](Endereco &e) { e.cep = QStringLiteral("88010000"); }, true},
        {"a line break in the street", [](Endereco &e) { e.logradouro = QStringLiteral("Rua A\nRua B"); }, false},
        {"a right-to-left override in the city",
         [](Endereco &e) { e.localidade = QStringLiteral("Flor") + QChar(0x202E) + QStringLiteral("sil"); }, false},
        {"a tab in the district", [](Endereco &e) { e.bairro = QStringLiteral("Cen\ttro"); }, false},
        {"state ZZZ", [](Endereco &e) { e.uf = QStringLiteral("ZZZ"); }, false},
        {"state in lower case", [](Endereco &e) { e.uf = QStringLiteral("sc"); }, false},
        {"a CEP of seven digits", [](Endereco &e) { e.cep = QStringLiteral("8801-000"); }, false},
        {"a CEP with letters", [](Endereco &e) { e.cep = QStringLiteral("88010-00A"); }, false},
        {"an IBGE code of six digits", [](Endereco &e) { e.ibge = QStringLiteral("420540"); }, false},
        {"no IBGE code", [](Endereco &e) { e.ibge.clear(); }, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Endereco endereco = bom;
        caso.estragar(endereco);
        // Each case registers its altered address under 88010000 before the lookup.
        servico.AddAddress(QStringLiteral("88010000"), endereco);
        ScopedScriptedDialogs respostas;
        respostas->AnswerInput(QStringLiteral("88010-000"));
        if (!caso.valido)
            respostas->Answer(DialogService::Ok);
        const std::optional<PostalAddress> achado = BuscarCep(true);
        EXPECT_EQ(achado.has_value(), caso.valido);
        if (achado)
            EXPECT_EQ(achado->street, endereco.logradouro);
        else
            EXPECT_EQ(respostas->lastText(), QStringLiteral("CEP não encontrado!"));
    }
}

TEST_F(BuscaCepTest, AServiceThatFailsIsToldWithItsReason)
{
    // With the service answering 503, the prompt is followed by exactly one warning, and the busy
    // depth still returns to zero.
    servico.FailWith(503);
    dialogs->AnswerInput(QStringLiteral("01001000")).Answer(DialogService::Ok);
    EXPECT_FALSE(BuscarCep(true).has_value());
    ASSERT_EQ(dialogs->shown().size(), 2u);
    EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Warning);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Não foi possível consultar o CEP"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(dialogs->busyDepth(), 0);
}

} // namespace
