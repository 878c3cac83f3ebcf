/*
 * Pins the text and enum conversions of the NF-e layer: schema and event-detail names, web-service
 * layouts, model, version and QR-code codes, field codes read both ways, and the descriptions
 * printed on the DANFE. Each reading function takes a bool it sets. The tests check both the
 * fallback value returned on a miss and that flag, since the value alone cannot tell a match from
 * a miss.
 */
#include "support/QtGTest.h"

#include "fiscal/nfe/fscConversaoNFe.h"

#include <gtest/gtest.h>

TEST(ConversaoNFe, SchemaNamesWithoutTheirPrefix)
{
    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schNfe), QStringLiteral("Nfe"));
    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schconsStatServ), QStringLiteral("consStatServ"));
    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schManifDestOperNaoRealizada), QStringLiteral("ManifDestOperNaoRealizada"));
    // Pins the enum's ordinal, so adding or moving a member ahead of this one fails here even when
    // every name still converts.
    EXPECT_EQ(int(TSchemaNFe::schManifDestOperNaoRealizada), 27);
}

TEST(ConversaoNFe, EventSchemasNameTheirDetailSchema)
{
    using enum TSchemaNFe;
    const std::pair<TSchemaNFe, const char *> casos[] = {
        {schEnvCCe, "e110110"},         {schcancNFe, "e110111"},          {schEnvEventoCancNFe, "e110111"},
        {schCancSubst, "e110112"},      {schEnvEPEC, "e110140"},          {schPedProrrog1, "e111500"},
        {schPedProrrog2, "e111501"},    {schCanPedProrrog1, "e111502"},   {schCanPedProrrog2, "e111503"},
        {schManifDestConfirmacao, "e210200"}, {schManifDestCiencia, "e210210"},
        {schManifDestDesconhecimento, "e210220"}, {schManifDestOperNaoRealizada, "e210240"},
    };
    // Two schemas, schcancNFe and schEnvEventoCancNFe, share the detail name e110111; the name is
    // streamed so a failing row shows which one it was.
    for (const auto &[schema, nome] : casos)
        EXPECT_EQ(SchemaEventoToStr(schema), QLatin1String(nome)) << nome;
    // A schema that is not an event has no detail name and gives an empty string.
    EXPECT_EQ(SchemaEventoToStr(schNfe), QString());
}

TEST(ConversaoNFe, ServiceLayouts)
{
    using enum TLayOut;
    EXPECT_EQ(LayOutToServico(LayNfeConsulta), QStringLiteral("NfeConsultaProtocolo"));
    EXPECT_EQ(LayOutToServico(LayNFeEvento3), QStringLiteral("RecepcaoEvento"));
    EXPECT_EQ(LayOutToServico(LayNFeEventoEPEC), QStringLiteral("EventoEPEC"));
    EXPECT_EQ(LayOutToSchema(LayNfeRetAutorizacao), TSchemaNFe::schretEnviNFe);
    EXPECT_EQ(LayOutToSchema(LayNfeAutorizacao), TSchemaNFe::schNfe);
    EXPECT_EQ(LayOutToSchema(LayNFeEvento2), TSchemaNFe::schenvEvento);
    // Ordinal 17 lies past the range the loop below walks (0 to 16) and maps to schErro.
    EXPECT_EQ(LayOutToSchema(static_cast<TLayOut>(17)), TSchemaNFe::schErro);
    bool ok = false;
    EXPECT_EQ(ServicoToLayOut(ok, QStringLiteral("RecepcaoEvento")), LayNFeEvento);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ServicoToLayOut(ok, QStringLiteral("NFeDistribuicaoDFe")), LayDistDFeInt);
    // An unknown service still returns a value, LayNfeRecepcao; only ok, false here, tells it
    // apart from a real match.
    EXPECT_EQ(ServicoToLayOut(ok, QStringLiteral("Outro")), LayNfeRecepcao);
    EXPECT_FALSE(ok);
    // Every ordinal from 0 to 16 must have a service name, so a layout added without one fails on
    // its index.
    for (int i = 0; i < 17; ++i) {
        const TLayOut l = static_cast<TLayOut>(i);
        EXPECT_FALSE(LayOutToServico(l).isEmpty()) << i;
    }
}

TEST(ConversaoNFe, ModelVersionAndQrCode)
{
    bool ok = false;
    EXPECT_EQ(ModeloDFToStr(TfscModeloDF::moNFCe), QStringLiteral("65"));
    EXPECT_EQ(StrToModeloDF(ok, QStringLiteral("55")), TfscModeloDF::moNFe);
    EXPECT_TRUE(ok);
    // 57 is not a model this reader knows. It answers moNFe with ok false, so callers must test ok
    // before trusting the model.
    EXPECT_EQ(StrToModeloDF(ok, QStringLiteral("57")), TfscModeloDF::moNFe);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ModeloDFToPrefixo(TfscModeloDF::moNFCe), QStringLiteral("NFCe"));
    EXPECT_EQ(VersaoDFToStr(TfscVersaoDF::ve310), QStringLiteral("3.10"));
    EXPECT_EQ(StrToVersaoDF(ok, QStringLiteral("4.00")), TfscVersaoDF::ve400);
    EXPECT_DOUBLE_EQ(VersaoDFToDbl(TfscVersaoDF::ve310), 3.1);
    // In each row the expected version is the largest one not above the number: 3.05 gives 3.00
    // rather than 3.10, and 2.5 gives 2.00. ok is reset each round so a true left by one row
    // cannot hide a miss in the next.
    const std::pair<double, TfscVersaoDF> numeros[] = {
        {3.05, TfscVersaoDF::ve300}, {3.10, TfscVersaoDF::ve310}, {2.5, TfscVersaoDF::ve200},
        {4.01, TfscVersaoDF::ve400}, {4.0, TfscVersaoDF::ve400},  {3.0, TfscVersaoDF::ve300},
    };
    for (const auto &[numero, versao] : numeros) {
        ok = false;
        EXPECT_EQ(VersaoDFFromNumero(ok, numero), versao) << numero;
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(VersaoQrCodeToStr(TfscVersaoQrCode::veqr200), QStringLiteral("2"));
    EXPECT_EQ(StrToVersaoQrCode(ok, QStringLiteral("1")), TfscVersaoQrCode::veqr100);
    EXPECT_DOUBLE_EQ(VersaoQrCodeToDbl(TfscVersaoQrCode::veqr200), 2.0);
    EXPECT_DOUBLE_EQ(VersaoQrCodeToDbl(TfscVersaoQrCode::veqr000), 0.0);
}

TEST(ConversaoNFe, FieldCodesBothWays)
{
    bool ok = false;
    EXPECT_EQ(FinalidadeNFeToStr(TfscFinalidadeNFe::fnDevolucao), QStringLiteral("4"));
    EXPECT_EQ(StrToFinalidadeNFe(ok, QStringLiteral("2")), TfscFinalidadeNFe::fnComplementar);
    EXPECT_EQ(TipoOperacaoToStr(TfscTipoOperacao::toOutros), QStringLiteral("0"));
    EXPECT_EQ(StrToTipoOperacao(ok, QStringLiteral("0")), TfscTipoOperacao::toOutros);
    EXPECT_EQ(CondicaoVeiculoToStr(TfscCondicaoVeiculo::cvSemiAcabado), QStringLiteral("3"));
    EXPECT_EQ(TipoArmaToStr(TfscTipoArma::taUsoRestrito), QStringLiteral("1"));
    EXPECT_EQ(IndEscalaToStr(TfscIndEscala::ieRelevante), QStringLiteral("S"));
    // ieNenhum writes no code at all, and reading accepts the lower-case n.
    EXPECT_EQ(IndEscalaToStr(TfscIndEscala::ieNenhum), QString());
    EXPECT_EQ(StrToIndEscala(ok, QStringLiteral("n")), TfscIndEscala::ieNaoRelevante);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ModalidadeFreteToStr(TfscModalidadeFrete::mfSemFrete), QStringLiteral("9"));
    EXPECT_EQ(StrToModalidadeFrete(ok, QStringLiteral("4")), TfscModalidadeFrete::mfProprioDestinatario);
    // 5 is unknown: the fallback is mfContaEmitente with ok false, the same value a real 0 would
    // give.
    EXPECT_EQ(StrToModalidadeFrete(ok, QStringLiteral("5")), TfscModalidadeFrete::mfContaEmitente);
    EXPECT_FALSE(ok);
}

TEST(ConversaoNFe, TextsOfTheDANFE)
{
    EXPECT_EQ(TipoOperacaoVeiculoToDescricao(TfscTipoOperacao::toFaturamentoDireto),
              QStringLiteral("2-FAT. DIRETO CONS. FINAL"));
    EXPECT_EQ(CondicaoVeiculoToDescricao(TfscCondicaoVeiculo::cvInacabado), QStringLiteral("2-INACABADO"));
    EXPECT_EQ(TipoArmaToDescricao(TfscTipoArma::taUsoPermitido), QStringLiteral("0-USO PERMITIDO"));
    EXPECT_EQ(CondicaoVINToDescricao(QStringLiteral("R")), QStringLiteral("R-REMARCADO"));
    // An unknown VIN condition gives the bare text. The numeric tables below instead put the code
    // before it with no dash, as in 5NÃO DEFINIDO.
    EXPECT_EQ(CondicaoVINToDescricao(QStringLiteral("X")), QStringLiteral("NÃO DEFINIDA"));
    EXPECT_EQ(TipoRestricaoVeiculoToDescricao(9), QStringLiteral("9-OUTRAS"));
    EXPECT_EQ(TipoRestricaoVeiculoToDescricao(5), QStringLiteral("5NÃO DEFINIDO"));
    EXPECT_EQ(EspecieVeiculoToDescricao(7), QStringLiteral("07-COLEÇÃO"));
    // Known species are zero-padded (7 gives 07), but an unknown one keeps the code as given, 9.
    EXPECT_EQ(EspecieVeiculoToDescricao(9), QStringLiteral("9NÃO DEFINIDA"));
    EXPECT_EQ(CorVeiculoToDescricao(QStringLiteral("04")), QStringLiteral("04-BRANCA"));
    EXPECT_EQ(CorVeiculoToDescricao(QStringLiteral("17")), QStringLiteral("17NÃO DEFINIDA"));
    EXPECT_EQ(CombustivelVeiculoToDescricao(QStringLiteral("16")), QStringLiteral("16-ÁLCOOL/GASOLINA"));
    EXPECT_EQ(CombustivelVeiculoToDescricao(QStringLiteral("GN")), QStringLiteral("GNNÃO DEFINIDO"));
    EXPECT_EQ(TipoVeiculoToDescricao(26), QStringLiteral("26-MOTOR-CASA"));
    EXPECT_EQ(TipoVeiculoToDescricao(27), QStringLiteral("27NÃO DEFINIDO"));
}

TEST(ConversaoNFe, FreightTextsChangedInLayout400)
{
    using enum TfscModalidadeFrete;
    // The freight texts depend on the layout version: under 3.10 code 0 reads EMITENTE, under 4.00
    // REMETENTE.
    EXPECT_EQ(ModalidadeFreteToDescricao(mfContaEmitente, TfscVersaoDF::ve310), QStringLiteral("0 - EMITENTE"));
    EXPECT_EQ(ModalidadeFreteToDescricao(mfContaEmitente, TfscVersaoDF::ve400), QStringLiteral("0 - REMETENTE"));
    EXPECT_EQ(ModalidadeFreteToDescricao(mfContaDestinatario, TfscVersaoDF::ve200), QStringLiteral("1 - DEST/REM"));
    EXPECT_EQ(ModalidadeFreteToDescricao(mfContaDestinatario, TfscVersaoDF::ve400), QStringLiteral("1 - DESTINATARIO"));
    EXPECT_EQ(ModalidadeFreteToDescricao(mfSemFrete, TfscVersaoDF::ve400), QStringLiteral("9 - SEM FRETE"));
    // Ordinal 4 is not a version this function knows, so it writes nothing.
    EXPECT_EQ(ModalidadeFreteToDescricao(mfContaEmitente, static_cast<TfscVersaoDF>(4)), QString());
}
