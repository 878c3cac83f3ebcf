/*
 * Tests the NF-e event-code conversions. One test checks the direct converter over a table of
 * codes and one unknown code. The other checks the lookup by document kind, which must find the
 * NF-e converter already registered at start-up and keep it when other registrations follow.
 */
#include "fiscal/nfe/NFeEventoConversao.h"

#include <gtest/gtest.h>

// Every code in the table must convert with ok set to true; then a code outside the table must
// give teNaoMapeado with ok set to false.
TEST(NFeEventoConversao, NFeEventCodesToEventKinds)
{
    using enum TfscTpEvento;
    // "-99999" is itself a listed code: it maps to teNaoMapeado with ok true, unlike an unknown
    // code.
    const std::pair<QString, TfscTpEvento> casos[] = {
        {"-99999", teNaoMapeado},   {"110110", teCCe},
        {"110111", teCancelamento}, {"110112", teCancelamentoPorSubstituicao},
        {"110140", teEPECNFe},      {"111500", tePedProrrog1},
        {"111501", tePedProrrog2},  {"111502", teCanPedProrrog1},
        {"111503", teCanPedProrrog2}, {"210200", teManifDestConfirmacao},
        {"210210", teManifDestCiencia}, {"210220", teManifDestDesconhecimento},
        {"210240", teManifDestOperNaoRealizada}, {"610600", teRegistroCTe},
        {"610614", teMDFeAutorizadoComCTe},
    };
    for (const auto &[codigo, tipo] : casos) {
        bool ok = false;
        EXPECT_EQ(StrToTipoEventoNFe(ok, codigo), tipo) << codigo.toStdString();
        EXPECT_TRUE(ok);
    }
    // Pins this enumerator's numeric value, so reordering the enum would fail here.
    EXPECT_EQ(int(teCancelamentoPorSubstituicao), 53);
    bool ok = true;
    // ok starts as true, so the expectation below proves the converter clears it for an unknown
    // code.
    EXPECT_EQ(StrToTipoEventoNFe(ok, QStringLiteral("110114")), teNaoMapeado);
    EXPECT_FALSE(ok);
}

// The NF-e layer registers its converter when the program starts: nothing
// here registers it before the first conversion.
TEST(NFeEventoConversao, RegisteredUnderNFeAtStart)
{
    bool ok = false;
    EXPECT_EQ(StrToTipoEventoDFe(ok, QStringLiteral("110110"), QStringLiteral("NFe")), TfscTpEvento::teCCe);
    EXPECT_TRUE(ok);
    // The kind name is matched without regard to case: "NFe" and "nfe" both reach the same
    // converter.
    EXPECT_EQ(StrToTipoEventoDFe(ok, QStringLiteral("210200"), QStringLiteral("nfe")),
              TfscTpEvento::teManifDestConfirmacao);
    EXPECT_EQ(StrToTipoEventoDFe(ok, QStringLiteral("999999"), QStringLiteral("NFe")), TfscTpEvento::teNaoMapeado);
    EXPECT_FALSE(ok);

    // Registering again, or another converter under the same kind, changes nothing.
    RegistrarConversaoEventoNFe();
    // A converter that would return teEPEC for everything is registered under the same kind, yet
    // the next lookup still gives teCCe.
    RegistrarStrToTipoEvento([](bool &, const QString &) { return TfscTpEvento::teEPEC; }, QStringLiteral("nfe"));
    EXPECT_EQ(StrToTipoEventoDFe(ok, QStringLiteral("110110"), QStringLiteral("NFe")), TfscTpEvento::teCCe);
}
