#pragma once

#include <QString>

// The code sets that only the NF-e layer uses: web-service layouts and their
// schemas, the document model and layout version, the QR-code version, the
// layout codes of a few NF-e fields, and the texts that the DANFE prints for
// vehicle, weapon and freight codes. Code sets shared with the other fiscal
// documents are in fiscal/dfe/fscConversao.h; the event-code converter is in
// NFeEventoConversao.h.
//
// A writer (...ToStr) gives the layout code of a value; a reader (StrTo...)
// the value of a code, with Ok false (and the set's first value) for a code
// not in the table. The value order of every enumeration is fixed: stored
// settings keep ordinals.

// Document model: "55" NF-e, "65" NFC-e.
enum class TfscModeloDF { moNFe, moNFCe };
// Layout version: "2.00", "3.00", "3.10", "4.00".
enum class TfscVersaoDF { ve200, ve300, ve310, ve400 };
// QR-code version of the NFC-e: "0", "1", "2".
enum class TfscVersaoQrCode { veqr000, veqr100, veqr200 };

// Schemas of the NF-e documents and messages.
enum class TSchemaNFe {
    schErro, schNfe, schcancNFe, schInutNFe, schEnvCCe, schEnvEventoCancNFe, schEnvConfRecebto, schEnvEPEC,
    schconsReciNFe, schconsSitNFe, schconsStatServ, schconsCad, schenvEvento, schconsNFeDest, schdownloadNFe,
    schretEnviNFe, schadmCscNFCe, schdistDFeInt, scheventoEPEC, schCancSubst, schPedProrrog1, schPedProrrog2,
    schCanPedProrrog1, schCanPedProrrog2, schManifDestConfirmacao, schManifDestCiencia,
    schManifDestDesconhecimento, schManifDestOperNaoRealizada,
};

// Web-service layouts; their service names are the keys of the endpoint tables.
enum class TLayOut {
    LayNfeRecepcao, LayNfeRetRecepcao, LayNfeCancelamento, LayNfeInutilizacao, LayNfeConsulta, LayNfeStatusServico,
    LayNfeCadastro, LayNFeEvento, LayNFeEvento2, LayNFeEvento3, LayNfeConsultaDest, LayNfeDownloadNFe,
    LayNfeAutorizacao, LayNfeRetAutorizacao, LayAdministrarCSCNFCe, LayDistDFeInt, LayNFeEventoEPEC,
};

// finNFe: "1" to "4".
enum class TfscFinalidadeNFe { fnNormal, fnComplementar, fnAjuste, fnDevolucao };
// tpOp of a new vehicle: "1", "2", "3", "0".
enum class TfscTipoOperacao { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
// condVeic: "1", "2", "3".
enum class TfscCondicaoVeiculo { cvAcabado, cvInacabado, cvSemiAcabado };
// tpArma: "0", "1".
enum class TfscTipoArma { taUsoPermitido, taUsoRestrito };
// indEscala: "S", "N", none (not written).
enum class TfscIndEscala { ieRelevante, ieNaoRelevante, ieNenhum };
// modFrete: "0", "1", "2", "3", "4", "9".
enum class TfscModalidadeFrete {
    mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente, mfProprioDestinatario, mfSemFrete,
};

// The value's name without "sch": schNfe gives "Nfe".
QString SchemaNFeToStr(TSchemaNFe Schema);
// Base name of an event detail schema ("e110110", ...); empty for a schema
// that is not an event detail.
QString SchemaEventoToStr(TSchemaNFe Schema);

QString LayOutToServico(TLayOut LayOut);
// The first layout of the service name; LayNfeRecepcao when none has it.
TLayOut ServicoToLayOut(bool &Ok, const QString &Servico);
// schErro for a value outside the table.
TSchemaNFe LayOutToSchema(TLayOut LayOut);

QString ModeloDFToStr(TfscModeloDF Modelo);
TfscModeloDF StrToModeloDF(bool &Ok, const QString &Codigo);
// "NFe" or "NFCe".
QString ModeloDFToPrefixo(TfscModeloDF Modelo);

QString VersaoDFToStr(TfscVersaoDF Versao);
TfscVersaoDF StrToVersaoDF(bool &Ok, const QString &Codigo);
// 2, 3, 3.1, 4.
double VersaoDFToDbl(TfscVersaoDF Versao);
// Below 3: ve200; 3 up to 3.1: ve300; 3.1 up to 4: ve310; 4 and above:
// ve400. Ok is true for every number.
TfscVersaoDF VersaoDFFromNumero(bool &Ok, double Numero);

QString VersaoQrCodeToStr(TfscVersaoQrCode Versao);
TfscVersaoQrCode StrToVersaoQrCode(bool &Ok, const QString &Codigo);
// veqr100 1, veqr200 2, anything else 0.
double VersaoQrCodeToDbl(TfscVersaoQrCode Versao);

QString FinalidadeNFeToStr(TfscFinalidadeNFe Valor);
TfscFinalidadeNFe StrToFinalidadeNFe(bool &Ok, const QString &Codigo);
QString TipoOperacaoToStr(TfscTipoOperacao Valor);
TfscTipoOperacao StrToTipoOperacao(bool &Ok, const QString &Codigo);
QString CondicaoVeiculoToStr(TfscCondicaoVeiculo Valor);
TfscCondicaoVeiculo StrToCondicaoVeiculo(bool &Ok, const QString &Codigo);
QString TipoArmaToStr(TfscTipoArma Valor);
TfscTipoArma StrToTipoArma(bool &Ok, const QString &Codigo);
QString IndEscalaToStr(TfscIndEscala Valor);
TfscIndEscala StrToIndEscala(bool &Ok, const QString &Codigo);
QString ModalidadeFreteToStr(TfscModalidadeFrete Valor);
TfscModalidadeFrete StrToModalidadeFrete(bool &Ok, const QString &Codigo);

// Texts that the DANFE prints.
QString TipoOperacaoVeiculoToDescricao(TfscTipoOperacao Valor);
QString CondicaoVeiculoToDescricao(TfscCondicaoVeiculo Valor);
QString TipoArmaToDescricao(TfscTipoArma Valor);
// "R-REMARCADO", "N-NORMAL", else "NÃO DEFINIDA".
QString CondicaoVINToDescricao(const QString &VIN);
QString TipoRestricaoVeiculoToDescricao(int Restricao);
QString EspecieVeiculoToDescricao(int Especie);
QString CorVeiculoToDescricao(const QString &Cor);
QString CombustivelVeiculoToDescricao(const QString &Combustivel);
QString TipoVeiculoToDescricao(int Tipo);
// The freight texts of the layout (value 0 and 1 changed names in 4.00);
// empty for a version beyond 4.00.
QString ModalidadeFreteToDescricao(TfscModalidadeFrete Modalidade, TfscVersaoDF Versao);
