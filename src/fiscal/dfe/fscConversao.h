#pragma once

#include <QString>
#include <QStringList>

// The code sets of the fiscal layouts and their converters: a writer
// (...ToStr) gives the layout code of a value, a reader (StrTo...) the value
// of a code read from XML, with Ok false (and the set's first value) for a
// code not in the table. Codes are matched without regard to letter case.

enum class TfscTipoAmbiente { taProducao, taHomologacao };
enum class TfscTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };
enum class TfscTipoImpressao { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
// Options of the document writers and printouts, without converters.
enum class TfscTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum class TfscPercentualTributos { ptValorProdutos, ptValorNF, ptPersonalizado };
enum class TfscTamanhoPapel { tpA4, tpA4_2vias, tpA5 };
// When a writer adds an optional group (the QR-code supplement, for instance).
enum class TForcarGeracaoTag { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };
// Printout options of the NF-e documents.
enum class TImprimirUnidQtdeValor { iuComercial, iuTributavel, iuComercialETributavel };
enum class TPosRecibo { prCabecalho, prRodape, prEsquerda };
enum class TPosReciboLayout { prlPadrao, prlBarra };
enum class TDetFormato { tdetInteger, tdetMascara };

// indPag: "0", "1", "2", none (empty).
enum class TfscIndicadorPagamento { ipVista, ipPrazo, ipOutras, ipNenhum };
// procEmi: "0" to "3".
enum class TfscProcessoEmissao { peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco };
// orig: "0" to "8".
enum class TfscOrigemMercadoria {
    oeNacional,
    oeEstrangeiraImportacaoDireta,
    oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40,
    oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40,
    oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar,
    oeNacionalConteudoImportacaoSuperior70,
};
// CSOSN: none (written "0", read from the empty text), then 101 ... 900.
enum class TfscCSOSN { csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500, csosn900 };
// CST of ICMS. The sharing values (10 and 90 with interstate sharing), the
// passed-on values (41 and 60 with retained tax passed on) and 91 are written
// with the plain CST but read from their own codes ("10part", "90part",
// "41rep", "60rep", "91").
enum class TfscCSTICMS {
    cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
    cstPart10, cstPart90, cstRep41, cstVazio, cst91, cstICMSSN, cstRep60,
};
// modBC: "0" to "3", none (empty).
enum class TfscModalidadeBC { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum };
// modBCST: "0" to "5".
enum class TfscModalidadeBCST { dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado, dbisPauta };
// motDesICMS: "1" to "12", "16", "90".
enum class TfscMotivoDesoneracaoICMS {
    mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros, mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016, mdiSolicitadoFisco,
};
// CST of IPI, in this order: "00", "49", "50", "99", "01" to "05", "51" to "55".
enum class TfscCSTIPI { ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55 };
// CST of PIS: "01" to "09", "49" to "56", "60" to "67", "70" to "75", "98", "99".
enum class TfscCSTPIS {
    pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09,
    pis49, pis50, pis51, pis52, pis53, pis54, pis55, pis56,
    pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67,
    pis70, pis71, pis72, pis73, pis74, pis75, pis98, pis99,
};
// CST of COFINS: the same 33 codes as PIS.
enum class TfscCSTCOFINS {
    cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09,
    cof49, cof50, cof51, cof52, cof53, cof54, cof55, cof56,
    cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67,
    cof70, cof71, cof72, cof73, cof74, cof75, cof98, cof99,
};
// indProc: "0", "1", "2", "3", "9".
enum class TfscOrigemProcesso { opSEFAZ, opJusticaFederal, opJusticaEstadual, opSecexRFB, opOutros };
// CRT: "1", "2", "3"; reading the empty text also gives crtRegimeNormal.
enum class TfscCRT { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal };
// indTot: "1" (enters the total), "0".
enum class TfscIndicadorTotal { itSomaTotalNFe, itNaoSomaTotalNFe };
// mod of a fiscal-printer reference: empty, "2B", "2C", "2D".
enum class TfscModeloECF { meNenhum, meMaquinaRegistradora, mePDV, meECF };
// cSitTrib: empty, "N", "R", "S", "I".
enum class TfscSituacaoTributariaISSQN { stNenhum, stNormal, stRetencao, stSubstituicao, stIsenta };
// idDest: "1", "2", "3".
enum class TfscDestinoOperacao { doInterna, doInterestadual, doExterior };
// indFinal: "0", "1".
enum class TfscConsumidorFinal { cfNao, cfConsumidorFinal };
// indPres: "0" to "5", "9".
enum class TfscPresencaComprador { pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio, pcPresencialForaEstabelecimento, pcOutros };
// tPag: "01" to "05", "10" to "15", "90", "99".
enum class TfscFormaPagamento {
    fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao, fpValeRefeicao,
    fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpBoletoBancario, fpSemPagamento, fpOutro,
};
// tBand: "01" to "09", "99".
enum class TfscBandeiraCartao { bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura, bcCabal, bcOutros };
// cRegTrib: "1" to "6", then "0".
enum class TfscRegimeTributarioISSQN { rtMicroempresaMunicipal, rtEstimativa, rtSociedadeProfissionais, rtCooperativa, rtMEI, rtMEEPP, rtNenhum };
// indIEDest: "1", "2", "9".
enum class TfscIndicadorIEDestinatario { inContribuinte, inIsento, inNaoContribuinte };
// tpViaTransp: "1" to "12".
enum class TfscViaTransporte {
    vtMaritima, vtFluvial, vtLacustre, vtAerea, vtPostal, vtFerroviaria, vtRodoviaria, vtConduto, vtMeiosProprios,
    vtEntradaSaidaFicta, vtCourier, vtEmMaos,
};
// tpIntermedio: "1", "2", "3".
enum class TfscFormaImportacao { fiContaPropria, fiContaEOrdem, fiEncomenda };
// indISS: "1" to "7".
enum class TfscIndicadorISS { iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial, iiExigSuspProcessoAdm };
// indIncentivo: "1", "2".
enum class TfscIndicadorIncentivo { iinSim, iinNao };
// tpAutor: "1", "2", "3", "5", "6", "9".
enum class TfscTipoAutor { taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutrosOrgaos };
// indOp of the CSC administration: "1", "2", "3".
enum class TfscOperacaoCSC { ocConsultaCSC, ocNovoCSC, ocRevogaCSC };
// tpIntegra: empty, "1", "2".
enum class TfscTipoIntegracao { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
// tpNF: "0" (entry), "1" (exit).
enum class TfscTipoNFe { tnEntrada, tnSaida };

// Code sets of the manifest, written only.
// tpRod: "00" to "06".
enum class TfscTipoRodado { trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVAN, trUtilitario, trOutros };
// tpCar: "00" to "05".
enum class TfscTipoCarroceria { tcNaoAplicavel, tcAberta, tcFechada, tcGraneleira, tcPortaContainer, tcSider };
// tpUnidTransp: "1" to "7".
enum class TfscTipoUnidadeTransporte { utRodoviarioTracao, utRodoviarioReboque, utNavio, utBalsa, utAeronave, utVagao, utOutros };
// tpUnidCarga: "1" to "4".
enum class TfscTipoUnidadeCarga { ucContainer, ucULD, ucPallet, ucOutros };
// tpProp: "0", "1", "2".
enum class TfscTipoProprietario { tpTACAgregado, tpTACIndependente, tpOutros };
// cUnid: "00" to "05".
enum class TfscUnidadeMedida { uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU };
// tpNav: "0", "1".
enum class TfscTipoNavegacao { tnInterior, tnCabotagem };
// Yes/no indicators of the manifest: "1" (yes), "0" (no).
enum class TfscIndicadorSimNao { isnSim, isnNao };

// Code sets of distributed documents, read only.
// cSitNFe: "1" to "4".
enum class TfscSituacaoNFe { snAutorizada, snDenegada, snCancelada, snEncerrada };
// modal of a distributed transport document: "01" to "06".
enum class TfscModal { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };

QString IndicadorPagamentoToStr(TfscIndicadorPagamento Valor);
TfscIndicadorPagamento StrToIndicadorPagamento(bool &Ok, const QString &Codigo);

QString TipoImpressaoToStr(TfscTipoImpressao Valor);
TfscTipoImpressao StrToTipoImpressao(bool &Ok, const QString &Codigo);

QString TipoEmissaoToStr(TfscTipoEmissao Valor);
TfscTipoEmissao StrToTipoEmissao(bool &Ok, const QString &Codigo);

QString TipoAmbienteToStr(TfscTipoAmbiente Valor);
TfscTipoAmbiente StrToTipoAmbiente(bool &Ok, const QString &Codigo);

QString ProcessoEmissaoToStr(TfscProcessoEmissao Valor);
TfscProcessoEmissao StrToProcessoEmissao(bool &Ok, const QString &Codigo);

QString OrigemMercadoriaToStr(TfscOrigemMercadoria Valor);
TfscOrigemMercadoria StrToOrigemMercadoria(bool &Ok, const QString &Codigo);

QString CSOSNToStr(TfscCSOSN Valor);
TfscCSOSN StrToCSOSN(bool &Ok, const QString &Codigo);

QString CSTICMSToStr(TfscCSTICMS Valor);
TfscCSTICMS StrToCSTICMS(bool &Ok, const QString &Codigo);

QString ModalidadeBCToStr(TfscModalidadeBC Valor);
TfscModalidadeBC StrToModalidadeBC(bool &Ok, const QString &Codigo);

QString ModalidadeBCSTToStr(TfscModalidadeBCST Valor);
TfscModalidadeBCST StrToModalidadeBCST(bool &Ok, const QString &Codigo);

QString MotivoDesoneracaoICMSToStr(TfscMotivoDesoneracaoICMS Valor);
TfscMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool &Ok, const QString &Codigo);

QString CSTIPIToStr(TfscCSTIPI Valor);
TfscCSTIPI StrToCSTIPI(bool &Ok, const QString &Codigo);

QString CSTPISToStr(TfscCSTPIS Valor);
TfscCSTPIS StrToCSTPIS(bool &Ok, const QString &Codigo);

QString CSTCOFINSToStr(TfscCSTCOFINS Valor);
TfscCSTCOFINS StrToCSTCOFINS(bool &Ok, const QString &Codigo);

QString OrigemProcessoToStr(TfscOrigemProcesso Valor);
TfscOrigemProcesso StrToOrigemProcesso(bool &Ok, const QString &Codigo);

QString CRTToStr(TfscCRT Valor);
TfscCRT StrToCRT(bool &Ok, const QString &Codigo);

QString IndicadorTotalToStr(TfscIndicadorTotal Valor);
TfscIndicadorTotal StrToIndicadorTotal(bool &Ok, const QString &Codigo);

QString ModeloECFToStr(TfscModeloECF Valor);
TfscModeloECF StrToModeloECF(bool &Ok, const QString &Codigo);

QString SituacaoTributariaISSQNToStr(TfscSituacaoTributariaISSQN Valor);
TfscSituacaoTributariaISSQN StrToSituacaoTributariaISSQN(bool &Ok, const QString &Codigo);

QString DestinoOperacaoToStr(TfscDestinoOperacao Valor);
TfscDestinoOperacao StrToDestinoOperacao(bool &Ok, const QString &Codigo);

QString ConsumidorFinalToStr(TfscConsumidorFinal Valor);
TfscConsumidorFinal StrToConsumidorFinal(bool &Ok, const QString &Codigo);

QString PresencaCompradorToStr(TfscPresencaComprador Valor);
TfscPresencaComprador StrToPresencaComprador(bool &Ok, const QString &Codigo);

QString FormaPagamentoToStr(TfscFormaPagamento Valor);
TfscFormaPagamento StrToFormaPagamento(bool &Ok, const QString &Codigo);

QString BandeiraCartaoToStr(TfscBandeiraCartao Valor);
TfscBandeiraCartao StrToBandeiraCartao(bool &Ok, const QString &Codigo);

QString RegimeTributarioISSQNToStr(TfscRegimeTributarioISSQN Valor);
TfscRegimeTributarioISSQN StrToRegimeTributarioISSQN(bool &Ok, const QString &Codigo);

QString IndicadorIEDestinatarioToStr(TfscIndicadorIEDestinatario Valor);
TfscIndicadorIEDestinatario StrToIndicadorIEDestinatario(bool &Ok, const QString &Codigo);

QString ViaTransporteToStr(TfscViaTransporte Valor);
TfscViaTransporte StrToViaTransporte(bool &Ok, const QString &Codigo);

QString FormaImportacaoToStr(TfscFormaImportacao Valor);
TfscFormaImportacao StrToFormaImportacao(bool &Ok, const QString &Codigo);

QString IndicadorISSToStr(TfscIndicadorISS Valor);
TfscIndicadorISS StrToIndicadorISS(bool &Ok, const QString &Codigo);

QString IndicadorIncentivoToStr(TfscIndicadorIncentivo Valor);
TfscIndicadorIncentivo StrToIndicadorIncentivo(bool &Ok, const QString &Codigo);

QString TipoAutorToStr(TfscTipoAutor Valor);
TfscTipoAutor StrToTipoAutor(bool &Ok, const QString &Codigo);

QString OperacaoCSCToStr(TfscOperacaoCSC Valor);
TfscOperacaoCSC StrToOperacaoCSC(bool &Ok, const QString &Codigo);

QString TipoIntegracaoToStr(TfscTipoIntegracao Valor);
TfscTipoIntegracao StrToTipoIntegracao(bool &Ok, const QString &Codigo);

QString TipoNFeToStr(TfscTipoNFe Valor);
TfscTipoNFe StrToTipoNFe(bool &Ok, const QString &Codigo);

QString TipoRodadoToStr(TfscTipoRodado Valor);
QString TipoCarroceriaToStr(TfscTipoCarroceria Valor);
QString TipoUnidadeTransporteToStr(TfscTipoUnidadeTransporte Valor);
QString TipoUnidadeCargaToStr(TfscTipoUnidadeCarga Valor);
QString TipoProprietarioToStr(TfscTipoProprietario Valor);
QString UnidadeMedidaToStr(TfscUnidadeMedida Valor);
QString TipoNavegacaoToStr(TfscTipoNavegacao Valor);
QString IndicadorSimNaoToStr(TfscIndicadorSimNao Valor);

TfscSituacaoNFe StrToSituacaoNFe(bool &Ok, const QString &Codigo);
TfscModal StrToModal(bool &Ok, const QString &Codigo);

// Suffix of the ICMSSN group element ("101", "102", ...); empty for none.
QString CSOSNToGrupoICMSSN(TfscCSOSN CSOSN);
// Layout id suffix of that group for alerts ("10c" ... "10h").
QString CSOSNToIdTag(TfscCSOSN CSOSN);
// Layout id suffix of the ICMS group ("02" ... "12", "10a", "10b").
QString CSTICMSToIdTag(TfscCSTICMS CST);
// "SEFAZ", "JUSTIÇA FEDERAL", "JUSTIÇA ESTADUAL", "SECEX / RFB", "OUTROS".
QString OrigemProcessoToDescricao(TfscOrigemProcesso Origem);
// Initials of one of the 27 state codes; empty for any other.
QString CodigoUFToSiglaUF(int CodigoUF);
// The element at the index; empty outside the list.
QString StrDaListaPorIndice(int Indice, const QStringList &Lista);
