/*
 * Checks how MDF-e event codes in text become the shared event kinds. It covers the MDF-e
 * converter called directly and the lookup that picks a converter by the document model's name,
 * which is expected to work with no registration done in the test.
 */
#include "fiscal/mdfe/MDFeEventoConversao.h"

#include <gtest/gtest.h>

TEST(MDFeEventoConversao, MDFeEventCodesToEventKinds)
{
    using enum TfscTpEvento;
    // "-99999" is itself a known code: it gives teNaoMapeado with ok true. The unknown "110110"
    // gives the same kind with ok false.
    const std::pair<QString, TfscTpEvento> casos[] = {
        {"-99999", teNaoMapeado}, {"110111", teCancelamento}, {"110112", teEncerramento},
        {"110114", teInclusaoCondutor}, {"110115", teInclusaoDFe},
    };
    for (const auto &[codigo, tipo] : casos) {
        bool ok = false;
        EXPECT_EQ(StrToTipoEventoMDFe(ok, codigo), tipo) << codigo.toStdString();
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    EXPECT_EQ(StrToTipoEventoMDFe(ok, QStringLiteral("110110")), teNaoMapeado);
    EXPECT_FALSE(ok);
    // The numeric values of the event kinds are fixed, so code that stores or compares them as
    // integers keeps working.
    EXPECT_EQ(int(teInclusaoDFe), 57);
    EXPECT_EQ(int(teEncerramento), 7);
}

// The MDF-e layer registers its converter when the program starts: nothing
// here registers it before the first conversion.
TEST(MDFeEventoConversao, RegisteredUnderMDFeAtStart)
{
    // The model name is matched without regard to case ("MDFe", "MDFE", "mdfe"). Registering again
    // afterwards leaves the result unchanged.
    bool ok = false;
    EXPECT_EQ(StrToTipoEventoDFe(ok, QStringLiteral("110112"), QStringLiteral("MDFe")), TfscTpEvento::teEncerramento);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTipoEventoDFe(ok, QStringLiteral("110115"), QStringLiteral("MDFE")), TfscTpEvento::teInclusaoDFe);
    RegistrarConversaoEventoMDFe();
    EXPECT_EQ(StrToTipoEventoDFe(ok, QStringLiteral("110112"), QStringLiteral("mdfe")), TfscTpEvento::teEncerramento);
}
