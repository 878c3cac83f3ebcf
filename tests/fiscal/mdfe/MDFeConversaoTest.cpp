/*
 * Checks the conversions between the manifest's enumerations and their layout text or numbers:
 * version numbers in both directions, the emitter, carrier, modal and insurance codes, and the
 * service names with their schemas. Each converter that reads text or a number reports through its
 * bool argument whether the input matched, and the tests pin the value it returns when nothing
 * matches.
 */
#include "support/QtGTest.h"
#include "fiscal/mdfe/MDFeConversao.h"

#include <gtest/gtest.h>

using namespace mdfe;

TEST(MDFeConversao, VersionNumbersAndTheirEnumeration)
{
    EXPECT_EQ(VersaoMDFeToDbl(TVersaoMDFe::ve100), 1.0);
    EXPECT_EQ(VersaoMDFeToDbl(TVersaoMDFe::ve300), 3.0);
    // Each row holds a number, the version it should give and whether the number counts as known.
    // The test expects 3.001 to still read as ve300 with ok true, while 2, 0 and -3 fall back to
    // ve100 with ok false.
    const std::tuple<double, TVersaoMDFe, bool> casos[] = {
        {1.00, TVersaoMDFe::ve100, true}, {3.00, TVersaoMDFe::ve300, true}, {2.00, TVersaoMDFe::ve100, false},
        {0, TVersaoMDFe::ve100, false},   {3.001, TVersaoMDFe::ve300, true}, {-3, TVersaoMDFe::ve100, false},
    };
    for (const auto &[numero, versao, valido] : casos) {
        // ok starts at the opposite of the expected flag, so a converter that never writes it
        // fails the second check.
        bool ok = !valido;
        EXPECT_EQ(DblToVersaoMDFe(ok, numero), versao) << numero;
        EXPECT_EQ(ok, valido) << numero;
    }
    // The version text uses two decimals and a point: "3.00" for an air manifest of layout 3.00,
    // and "1.00" for a road manifest of 1.00.
    EXPECT_EQ(VersaoModalMDFeToStr(TVersaoMDFe::ve300, TModalidadeMDFe::modAereo), QStringLiteral("3.00"));
    EXPECT_EQ(VersaoModalMDFeToStr(TVersaoMDFe::ve100, TModalidadeMDFe::modRodoviario), QStringLiteral("1.00"));
}

TEST(MDFeConversao, LayoutCodesOfTheManifestCodeSets)
{
    // The codes are the layout's digits, not the enum order. For example, road is "1", rail is "4"
    // and no carrier type is "0".
    EXPECT_EQ(TipoEmitenteMDFeToStr(TTipoEmitenteMDFe::emiPrestadorServico), QStringLiteral("1"));
    EXPECT_EQ(TipoEmitenteMDFeToStr(TTipoEmitenteMDFe::emiCargaPropria), QStringLiteral("2"));
    EXPECT_EQ(TipoEmitenteMDFeToStr(TTipoEmitenteMDFe::emiCTeGlobalizado), QStringLiteral("3"));
    EXPECT_EQ(TipoTransportadorMDFeToStr(TTipoTransportadorMDFe::ttrNenhum), QStringLiteral("0"));
    EXPECT_EQ(TipoTransportadorMDFeToStr(TTipoTransportadorMDFe::ttrCTC), QStringLiteral("3"));
    EXPECT_EQ(ModalidadeMDFeToStr(TModalidadeMDFe::modRodoviario), QStringLiteral("1"));
    EXPECT_EQ(ModalidadeMDFeToStr(TModalidadeMDFe::modFerroviario), QStringLiteral("4"));
    EXPECT_EQ(ResponsavelSeguroMDFeToStr(TResponsavelSeguroMDFe::rspTomadorServico), QStringLiteral("2"));
    // The descriptions are upper case and carry no accents, as "TOMADOR SERVICO" shows.
    EXPECT_EQ(ResponsavelSeguroMDFeToDescricao(TResponsavelSeguroMDFe::rspEmitente), QStringLiteral("EMITENTE"));
    EXPECT_EQ(ResponsavelSeguroMDFeToDescricao(TResponsavelSeguroMDFe::rspTomadorServico),
              QStringLiteral("TOMADOR SERVICO"));
}

TEST(MDFeConversao, ServicesTheirNamesAndSchemas)
{
    using S = TServicoMDFe;
    using X = TSchemaMDFe;
    // Each row holds a service, its web-service name, its schema value and that schema's file
    // name. Both the asynchronous and the synchronous reception use schMDFe. The event service's
    // name has no MDFe prefix.
    const std::tuple<S, QString, X, QString> casos[] = {
        {S::srvRecepcao, "MDFeRecepcao", X::schMDFe, "MDFe"},
        {S::srvRetRecepcao, "MDFeRetRecepcao", X::schconsReciMDFe, "consReciMDFe"},
        {S::srvConsultaProtocolo, "MDFeConsultaProtocolo", X::schconsSitMDFe, "consSitMDFe"},
        {S::srvStatusServico, "MDFeStatusServico", X::schconsStatServMDFe, "consStatServMDFe"},
        {S::srvRecepcaoEvento, "RecepcaoEvento", X::schEventoMDFe, "EventoMDFe"},
        {S::srvConsNaoEnc, "MDFeConsNaoEnc", X::schconsMDFeNaoEnc, "consMDFeNaoEnc"},
        {S::srvDistDFeInt, "MDFeDistDFeInt", X::schdistDFeInt, "distDFeInt"},
        {S::srvRecepcaoSinc, "MDFeRecepcaoSinc", X::schMDFe, "MDFe"},
    };
    // Every name must also read back to its own service with ok set.
    for (const auto &[servico, nome, esquema, arquivo] : casos) {
        EXPECT_EQ(ServicoMDFeToStr(servico), nome);
        bool ok = false;
        EXPECT_EQ(StrToServicoMDFe(ok, nome), servico) << nome.toStdString();
        EXPECT_TRUE(ok);
        EXPECT_EQ(ServicoToSchemaMDFe(servico), esquema) << nome.toStdString();
        EXPECT_EQ(SchemaMDFeToStr(esquema), arquivo);
    }
    bool ok = false;
    // The lookup of a name ignores case, so "recepcaoevento" still finds the event service.
    EXPECT_EQ(StrToServicoMDFe(ok, QStringLiteral("recepcaoevento")), S::srvRecepcaoEvento);
    EXPECT_TRUE(ok);
    // An unknown name gives srvRecepcao, so callers must check ok to tell it apart from a real
    // match.
    EXPECT_EQ(StrToServicoMDFe(ok, QStringLiteral("X")), S::srvRecepcao);
    EXPECT_FALSE(ok);
    // A value outside the enumeration maps to schErro instead of failing.
    EXPECT_EQ(ServicoToSchemaMDFe(static_cast<S>(99)), X::schErro);
    EXPECT_EQ(SchemaMDFeToStr(X::schmdfeModalRodoviario), QStringLiteral("mdfeModalRodoviario"));
    EXPECT_EQ(SchemaMDFeToStr(X::schevInclusaoDFeMDFe), QStringLiteral("evInclusaoDFeMDFe"));
}
