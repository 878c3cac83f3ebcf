/*
 * Tests EscolherCertificado with the test certificate store and scripted dialogs. A choice returns
 * the serial with the holder name and CNPJ. An empty selection returns nothing without any dialog,
 * and a serial the store lacks returns nothing after exactly one warning.
 */
#include "CertificadoTestSupport.h"

#include "support/QtGTest.h"
#include "support/ScriptedDialogService.h"

#include "forms/registrations/EscolhaCertificado.h"

#include <gtest/gtest.h>

namespace {

class EscolhaCertificadoTest : public ::testing::Test {
protected:
    StoreCertificadosTeste store;
    ScopedScriptedDialogs dialogs;
};

TEST_F(EscolhaCertificadoTest, GivesTheChosenCertificateWithItsHolder)
{
    const std::optional<CertificadoEscolhido> escolhido = EscolherCertificado();
    ASSERT_TRUE(escolhido.has_value());
    EXPECT_EQ(escolhido->NumeroSerie, StoreCertificadosTeste::Serie());
    EXPECT_EQ(escolhido->RazaoSocial, QString::fromLatin1(TestCertificates::kRazaoSocial));
    EXPECT_EQ(escolhido->CNPJ, QString::fromLatin1(TestCertificates::kCNPJ));
    EXPECT_EQ(store.picker->vezes, 1);
}

TEST_F(EscolhaCertificadoTest, NothingChosenOrUnreadableGivesNothing)
{
    store.picker->acao = [](DFeSeletorCertificado &) { return QString(); };
    EXPECT_FALSE(EscolherCertificado().has_value());
    // Dismissing the picker raises no dialog at all.
    EXPECT_TRUE(dialogs->texts().isEmpty());

    // A serial the store does not hold: the fiscal layer's reason is told.
    store.picker->acao = [](DFeSeletorCertificado &) { return QStringLiteral("0123ABCD"); };
    // Ok is queued for the single warning that reports the unknown serial.
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(EscolherCertificado().has_value());
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown().front().kind, DialogService::Kind::Warning);
}

} // namespace
