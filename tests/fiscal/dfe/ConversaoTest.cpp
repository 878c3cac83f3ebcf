/*
 * Checks the fiscal code conversions. It covers enum values to their code strings and back, the
 * values taken for unknown input, the ICMS and CSOSN special cases, and the helpers that map codes
 * to group or tag ids. It also covers event-type codes and names, the registry of event-type
 * readers, and the parsing of distributed schema names. ConfereIdaEVolta carries most of the round
 * trips and takes the enum's values to be 0, 1, 2 and so on, in the order of the given list.
 */
#include "support/QtGTest.h"
#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/fscSchemaDFe.h"
#include "fiscal/dfe/fscTipoEvento.h"
#include "platform/base/Exception.h"

#include <gtest/gtest.h>

namespace {

// Every value of a sequential set written and read back, in order.
template <typename E>
void ConfereIdaEVolta(QString (*escrever)(E), E (*ler)(bool &, const QString &), const QStringList &codigos)
{
    // Value i must write as codigos[i] and read back as i with ok set, so each list follows the
    // enum's declaration order, not the codes' numeric order.
    for (int i = 0; i < codigos.size(); ++i) {
        EXPECT_EQ(escrever(E(i)), codigos[i]) << "valor " << i;
        bool ok = false;
        EXPECT_EQ(ler(ok, codigos[i]), E(i)) << codigos[i].toStdString();
        EXPECT_TRUE(ok) << codigos[i].toStdString();
    }
    // ok starts true so that a reader which never clears it fails; unknown text gives the first
    // value.
    bool ok = true;
    EXPECT_EQ(ler(ok, QStringLiteral("zz")), E(0));
    EXPECT_FALSE(ok);
}

} // namespace

TEST(fscConversao, CodeSetsBothWays)
{
    // An empty code is a value of its own in several sets, placed where the enum places it.
    ConfereIdaEVolta(IndicadorPagamentoToStr, StrToIndicadorPagamento, {"0", "1", "2", ""});
    ConfereIdaEVolta(TipoImpressaoToStr, StrToTipoImpressao, {"0", "1", "2", "3", "4", "5"});
    ConfereIdaEVolta(TipoEmissaoToStr, StrToTipoEmissao, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    ConfereIdaEVolta(TipoAmbienteToStr, StrToTipoAmbiente, {"1", "2"});
    ConfereIdaEVolta(ProcessoEmissaoToStr, StrToProcessoEmissao, {"0", "1", "2", "3"});
    ConfereIdaEVolta(OrigemMercadoriaToStr, StrToOrigemMercadoria, {"0", "1", "2", "3", "4", "5", "6", "7", "8"});
    ConfereIdaEVolta(ModalidadeBCToStr, StrToModalidadeBC, {"0", "1", "2", "3", ""});
    ConfereIdaEVolta(ModalidadeBCSTToStr, StrToModalidadeBCST, {"0", "1", "2", "3", "4", "5"});
    ConfereIdaEVolta(MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS,
                     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "16", "90"});
    // The list is out of numeric order because the enum's values are.
    ConfereIdaEVolta(CSTIPIToStr, StrToCSTIPI,
                     {"00", "49", "50", "99", "01", "02", "03", "04", "05", "51", "52", "53", "54", "55"});
    const QStringList pisCofins = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                   "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                   "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
    ConfereIdaEVolta(CSTPISToStr, StrToCSTPIS, pisCofins);
    ConfereIdaEVolta(CSTCOFINSToStr, StrToCSTCOFINS, pisCofins);
    ConfereIdaEVolta(OrigemProcessoToStr, StrToOrigemProcesso, {"0", "1", "2", "3", "9"});
    // The first value of IndicadorTotal writes as "1", not "0".
    ConfereIdaEVolta(IndicadorTotalToStr, StrToIndicadorTotal, {"1", "0"});
    ConfereIdaEVolta(ModeloECFToStr, StrToModeloECF, {"", "2B", "2C", "2D"});
    ConfereIdaEVolta(SituacaoTributariaISSQNToStr, StrToSituacaoTributariaISSQN, {"", "N", "R", "S", "I"});
    ConfereIdaEVolta(DestinoOperacaoToStr, StrToDestinoOperacao, {"1", "2", "3"});
    ConfereIdaEVolta(ConsumidorFinalToStr, StrToConsumidorFinal, {"0", "1"});
    ConfereIdaEVolta(PresencaCompradorToStr, StrToPresencaComprador, {"0", "1", "2", "3", "4", "5", "9"});
    ConfereIdaEVolta(FormaPagamentoToStr, StrToFormaPagamento,
                     {"01", "02", "03", "04", "05", "10", "11", "12", "13", "14", "15", "90", "99"});
    ConfereIdaEVolta(BandeiraCartaoToStr, StrToBandeiraCartao,
                     {"01", "02", "03", "04", "05", "06", "07", "08", "09", "99"});
    ConfereIdaEVolta(RegimeTributarioISSQNToStr, StrToRegimeTributarioISSQN, {"1", "2", "3", "4", "5", "6", "0"});
    ConfereIdaEVolta(IndicadorIEDestinatarioToStr, StrToIndicadorIEDestinatario, {"1", "2", "9"});
    ConfereIdaEVolta(ViaTransporteToStr, StrToViaTransporte,
                     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    ConfereIdaEVolta(FormaImportacaoToStr, StrToFormaImportacao, {"1", "2", "3"});
    ConfereIdaEVolta(IndicadorISSToStr, StrToIndicadorISS, {"1", "2", "3", "4", "5", "6", "7"});
    ConfereIdaEVolta(IndicadorIncentivoToStr, StrToIndicadorIncentivo, {"1", "2"});
    ConfereIdaEVolta(TipoAutorToStr, StrToTipoAutor, {"1", "2", "3", "5", "6", "9"});
    ConfereIdaEVolta(OperacaoCSCToStr, StrToOperacaoCSC, {"1", "2", "3"});
    ConfereIdaEVolta(TipoIntegracaoToStr, StrToTipoIntegracao, {"", "1", "2"});
    ConfereIdaEVolta(TipoNFeToStr, StrToTipoNFe, {"0", "1"});
}

TEST(fscConversao, OneWayCodeSets)
{
    // These sets are only written here; each keeps its own zero padding, two digits for some and
    // one for others.
    EXPECT_EQ(TipoRodadoToStr(TfscTipoRodado::trOutros), "06");
    EXPECT_EQ(TipoCarroceriaToStr(TfscTipoCarroceria::tcSider), "05");
    EXPECT_EQ(TipoUnidadeTransporteToStr(TfscTipoUnidadeTransporte::utOutros), "7");
    EXPECT_EQ(TipoUnidadeCargaToStr(TfscTipoUnidadeCarga::ucContainer), "1");
    EXPECT_EQ(TipoProprietarioToStr(TfscTipoProprietario::tpOutros), "2");
    EXPECT_EQ(UnidadeMedidaToStr(TfscUnidadeMedida::uKG), "01");
    EXPECT_EQ(TipoNavegacaoToStr(TfscTipoNavegacao::tnCabotagem), "1");
    EXPECT_EQ(IndicadorSimNaoToStr(TfscIndicadorSimNao::isnSim), "1");
    EXPECT_EQ(IndicadorSimNaoToStr(TfscIndicadorSimNao::isnNao), "0");
    bool ok = false;
    EXPECT_EQ(StrToSituacaoNFe(ok, QStringLiteral("3")), TfscSituacaoNFe::snCancelada);
    EXPECT_TRUE(ok);
    // Modal codes are read only with two digits: "6" is unknown, so the reader returns
    // mdRodoviario and clears ok.
    EXPECT_EQ(StrToModal(ok, QStringLiteral("06")), TfscModal::mdMultimodal);
    EXPECT_EQ(StrToModal(ok, QStringLiteral("6")), TfscModal::mdRodoviario);
    EXPECT_FALSE(ok);
}

TEST(fscConversao, CstIcmsWritesAndReadsByDifferentTables)
{
    using enum TfscCSTICMS;
    // Each case gives the code written and the code read. The partilha and repasse values write
    // the base CST but are read only with a suffix, and cst91 writes "90" but is read from "91".
    const struct {
        TfscCSTICMS valor;
        QString escrito;
        QString lido;
    } casos[] = {
        {cst00, "00", "00"}, {cst10, "10", "10"}, {cst41, "41", "41"}, {cst60, "60", "60"},
        {cst81, "81", "81"}, {cst90, "90", "90"}, {cstPart10, "10", "10part"}, {cstPart90, "90", "90part"},
        {cstRep41, "41", "41rep"}, {cst91, "90", "91"}, {cstICMSSN, "SN", "SN"}, {cstRep60, "60", "60rep"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(CSTICMSToStr(c.valor), c.escrito) << c.lido.toStdString();
        bool ok = false;
        EXPECT_EQ(StrToCSTICMS(ok, c.lido), c.valor) << c.lido.toStdString();
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(CSTICMSToStr(cstVazio), "");
    bool ok = false;
    // SN is read in either case, while empty text is unknown and gives cst00.
    EXPECT_EQ(StrToCSTICMS(ok, QStringLiteral("sn")), cstICMSSN);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToCSTICMS(ok, QString()), cst00);
    EXPECT_FALSE(ok);
}

TEST(fscConversao, CsosnAndCrtEdges)
{
    using enum TfscCSOSN;
    bool ok = true;
    // csosnVazio writes "0", yet "0" does not read back; only empty text maps to it with ok true.
    EXPECT_EQ(CSOSNToStr(csosnVazio), "0");
    EXPECT_EQ(StrToCSOSN(ok, QStringLiteral("0")), csosnVazio);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToCSOSN(ok, QString()), csosnVazio);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToCSOSN(ok, QStringLiteral("900")), csosn900);
    EXPECT_EQ(CSOSNToStr(csosn500), "500");

    // Empty CRT text reads as regime normal with ok true, and an unknown code falls to
    // crtSimplesNacional with ok false.
    EXPECT_EQ(StrToCRT(ok, QString()), TfscCRT::crtRegimeNormal);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CRTToStr(TfscCRT::crtRegimeNormal), "3");
    EXPECT_EQ(StrToCRT(ok, QStringLiteral("4")), TfscCRT::crtSimplesNacional);
    EXPECT_FALSE(ok);
    // An unknown ambiente falls back to taProducao, the first value.
    EXPECT_EQ(StrToTipoAmbiente(ok, QStringLiteral("3")), TfscTipoAmbiente::taProducao);
    EXPECT_FALSE(ok);
}

TEST(fscConversao, GroupAndIdHelpers)
{
    using enum TfscCSOSN;
    // 103, 300 and 400 share group 102 and its tag, and 203 shares 202; csosnVazio has neither.
    const std::pair<TfscCSOSN, std::pair<QString, QString>> csosn[] = {
        {csosn101, {"101", "10c"}}, {csosn102, {"102", "10d"}}, {csosn103, {"102", "10d"}},
        {csosn300, {"102", "10d"}}, {csosn400, {"102", "10d"}}, {csosn201, {"201", "10e"}},
        {csosn202, {"202", "10f"}}, {csosn203, {"202", "10f"}}, {csosn500, {"500", "10g"}},
        {csosn900, {"900", "10h"}}, {csosnVazio, {"", ""}},
    };
    for (const auto &[valor, esperado] : csosn) {
        EXPECT_EQ(CSOSNToGrupoICMSSN(valor), esperado.first);
        EXPECT_EQ(CSOSNToIdTag(valor), esperado.second);
    }
    using C = TfscCSTICMS;
    // CST 40, 41 and 50 share one tag, partilha and repasse have tags of their own, and 45, SN and
    // 91 have none.
    const std::pair<TfscCSTICMS, QString> cst[] = {
        {C::cst00, "02"}, {C::cst10, "03"}, {C::cst20, "04"}, {C::cst30, "05"}, {C::cst40, "06"},
        {C::cst41, "06"}, {C::cst50, "06"}, {C::cst51, "07"}, {C::cst60, "08"}, {C::cst70, "09"},
        {C::cst80, "10"}, {C::cst81, "11"}, {C::cst90, "12"}, {C::cstPart10, "10a"}, {C::cstPart90, "10a"},
        {C::cstRep41, "10b"}, {C::cstRep60, "10b"}, {C::cst45, ""}, {C::cstICMSSN, ""}, {C::cst91, ""},
    };
    for (const auto &[valor, esperado] : cst)
        EXPECT_EQ(CSTICMSToIdTag(valor), esperado) << int(valor);

    EXPECT_EQ(OrigemProcessoToDescricao(TfscOrigemProcesso::opJusticaEstadual), "JUSTIÇA ESTADUAL");
    EXPECT_EQ(OrigemProcessoToDescricao(TfscOrigemProcesso::opSecexRFB), "SECEX / RFB");
    EXPECT_EQ(CodigoUFToSiglaUF(35), "SP");
    EXPECT_EQ(CodigoUFToSiglaUF(17), "TO");
    // Unlike CodigoParaUF, this helper has no entry for 91.
    EXPECT_EQ(CodigoUFToSiglaUF(91), "");
    EXPECT_EQ(StrDaListaPorIndice(1, {"a", "b"}), "b");
    // An index past the end of the list gives empty text.
    EXPECT_EQ(StrDaListaPorIndice(2, {"a", "b"}), "");
}

TEST(fscTipoEvento, CodesAndNamesByPosition)
{
    using enum TfscTpEvento;
    EXPECT_EQ(TipoEventoToCodigo(teNaoMapeado), "-99999");
    EXPECT_EQ(TipoEventoToNome(teNaoMapeado), "NaoMapeado");
    EXPECT_EQ(TipoEventoToCodigo(teCCe), "110110");
    EXPECT_EQ(TipoEventoToNome(teCCe), "CCe");
    EXPECT_EQ(TipoEventoToCodigo(teEncerramento), "110112");
    // Two kinds share code 110112 but keep their own names.
    EXPECT_EQ(TipoEventoToCodigo(teCancelamentoPorSubstituicao), "110112");
    EXPECT_EQ(TipoEventoToNome(teCancelamentoPorSubstituicao), "CancelamentoPorSubstituicao");
    EXPECT_EQ(TipoEventoToCodigo(teAlteracaoPoltrona), "110116");
    EXPECT_EQ(TipoEventoToNome(teAlteracaoPoltrona), "AlteracaoPoltrona");
    // teCancComprovanteEntrega has a code but no name.
    EXPECT_EQ(TipoEventoToNome(teCancComprovanteEntrega), "");
    EXPECT_EQ(TipoEventoToCodigo(teCancComprovanteEntrega), "110181");
    EXPECT_EQ(TipoEventoToCodigo(teInclusaoDFe), "110115");
    // Positions are pinned: inserting a value before them changes these integers and fails the
    // test.
    EXPECT_EQ(int(teInclusaoDFe), 57);
    EXPECT_EQ(int(teEPECNFe), 13);
}

TEST(fscTipoEvento, TheFirstRegistrationOfAKindStays)
{
    // Two readers are registered under kind names that differ only in case. The first one is kept,
    // and lookups match the kind in any case.
    RegistrarStrToTipoEvento([](bool &ok, const QString &) { ok = true; return TfscTpEvento::teCCe; },
                             QStringLiteral("TesteRegistro"));
    RegistrarStrToTipoEvento([](bool &ok, const QString &) { ok = true; return TfscTpEvento::teGTV; },
                             QStringLiteral("testeregistro"));
    bool ok = false;
    EXPECT_EQ(StrToTipoEventoDFe(ok, QStringLiteral("1"), QStringLiteral("TESTEREGISTRO")), TfscTpEvento::teCCe);
    EXPECT_TRUE(ok);

    // A kind with no reader gives teNaoMapeado and leaves ok untouched.
    ok = true;
    EXPECT_EQ(StrToTipoEventoDFe(ok, QStringLiteral("110110"), QStringLiteral("SemConversor")),
              TfscTpEvento::teNaoMapeado);
    EXPECT_TRUE(ok); // left as it was
}

TEST(fscSchemaDFe, ReadsTheSchemaNameOfADistributedDocument)
{
    // The file name is cut at "_v", prefixed with sch and matched without regard to case; a name
    // that already starts with sch is taken as it stands.
    EXPECT_EQ(StrToSchemaDFe(QStringLiteral("procNFe_v4.00.xsd")), TSchemaDFe::schprocNFe);
    EXPECT_EQ(StrToSchemaDFe(QStringLiteral("resEvento_v1.01.xsd")), TSchemaDFe::schresEvento);
    EXPECT_EQ(StrToSchemaDFe(QStringLiteral("PROCEVENTOMDFE_v3.00.xsd")), TSchemaDFe::schprocEventoMDFe);
    EXPECT_EQ(StrToSchemaDFe(QStringLiteral("schresNFe")), TSchemaDFe::schresNFe);
    try {
        // An unknown name throws Exception, whose message quotes the name as built, with its sch
        // prefix.
        StrToSchemaDFe(QStringLiteral("xyz_v1.00.xsd"));
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "\"schxyz\" não é um valor TSchemaDFe válido.");
    }
}
