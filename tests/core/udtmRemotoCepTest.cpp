/*
 * Checks the remote client and the postal-code data module as they stand once built. Each one
 * registers itself as the global instance while it lives. The client takes its headers and its
 * address from the settings, and starts with an empty list and an empty stream. Building the
 * postal-code module alone opens no connection and shows, logs or stops nothing.
 */
#include "SistemaTestSupport.h"

#include "core/udtmCep.h"
#include "core/udtmRemoto.h"

class RemotoCepTest : public SistemaTest {};

TEST_F(RemotoCepTest, RemoteClientCarriesItsHeadersAndSendsNothing)
{
    TdtmRemoto remoto;
    EXPECT_EQ(dtmRemoto(), &remoto);
    EXPECT_EQ(remoto.CustomHeaders,
              TdtmRemoto::Cabecalhos({{"X-Requested-With", "XMLHttpRequest"},
                                      {"AuthToken", "7ac5d035885f1b629ec6e4d22b267a2f"}}));
    EXPECT_TRUE(remoto.Api.isValid());
    EXPECT_TRUE(remoto.Lista.isEmpty());
    EXPECT_TRUE(remoto.Stream.isEmpty());
}

TEST_F(RemotoCepTest, RemoteTokenAndAddressComeFromTheSettings)
{
    escreverIni(iniPadrao() + "[Remoto]\nApi=https://api.exemplo.com.br/v2/\nAuthToken=0123456789abcdef0123456789abcdef\n");
    TdtmRemoto remoto;
    // Index 1 is the second header, the token, which the [Remoto] AuthToken setting replaces; Api
    // is replaced in the same way.
    EXPECT_EQ(remoto.CustomHeaders.value(1).second, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(remoto.Api, QUrl("https://api.exemplo.com.br/v2/"));
}

TEST_F(RemotoCepTest, PostalCodeDatabaseStaysUnconnectedWithoutAWord)
{
    sistema();
    TdtmCep cep;
    EXPECT_EQ(dtmCep(), &cep);
    EXPECT_FALSE(cep.conCEP.Connected());
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_TRUE(arquivosLog().isEmpty());
    EXPECT_FALSE(terminador.encerrou());
}
