#pragma once

#include <QString>

// The code sets that only the MDF-e layer uses, with their converters
// between value and layout code. They follow the rule of the shared
// converters (fscValorEnum.h): code to value without regard to letter case,
// the last matching row winning, Ok false and the first value for an
// unknown code; value to code by the last row holding it, empty for none.
// The shared code sets (environment, emission, yes/no, vehicle and unit
// types, event kinds) are those of fscConversao.h and fscTipoEvento.h.

namespace mdfe {

// Layout version: "1.00", "3.00".
enum class TVersaoMDFe { ve100, ve300 };
// tpEmit: "1" transport service provider (lists CT-e), "2" carrier of its
// own cargo (lists NF-e), "3" provider issuing a consolidated CT-e (lists NF-e).
enum class TTipoEmitenteMDFe { emiPrestadorServico, emiCargaPropria, emiCTeGlobalizado };
// tpTransp (layout 3.00): "0" none (never written), "1" ETC, "2" TAC, "3" CTC.
enum class TTipoTransportadorMDFe { ttrNenhum, ttrETC, ttrTAC, ttrCTC };
// modal: "1" road, "2" air, "3" waterway, "4" rail.
enum class TModalidadeMDFe { modRodoviario, modAereo, modAquaviario, modFerroviario };
// respSeg: "1" the issuer, "2" the service taker.
enum class TResponsavelSeguroMDFe { rspEmitente, rspTomadorServico };
// The tax authority's services.
enum class TServicoMDFe {
    srvRecepcao, srvRetRecepcao, srvConsultaProtocolo, srvStatusServico, srvRecepcaoEvento, srvConsNaoEnc,
    srvDistDFeInt, srvRecepcaoSinc,
};
// Schema files; the name without "sch" is the base name of the file.
enum class TSchemaMDFe {
    schErro, schMDFe, schEventoMDFe, schconsReciMDFe, schconsSitMDFe, schconsStatServMDFe, schmdfeModalAereo,
    schmdfeModalAquaviario, schmdfeModalFerroviario, schmdfeModalRodoviario, schevCancMDFe, schevEncMDFe,
    schevIncCondutorMDFe, schdistDFeInt, schconsMDFeNaoEnc, schevInclusaoDFeMDFe,
};

// 1.00 or 3.00.
double VersaoMDFeToDbl(TVersaoMDFe Versao);
// 1.00 and 3.00 give their versions with Ok true; any other number gives
// ve100 with Ok false (an unset version, 0, is written as layout 1.00).
TVersaoMDFe DblToVersaoMDFe(bool &Ok, double Versao);
// The versaoModal attribute of the modal group: the layout's version text,
// whatever the modal.
QString VersaoModalMDFeToStr(TVersaoMDFe Versao, TModalidadeMDFe Modal);

QString TipoEmitenteMDFeToStr(TTipoEmitenteMDFe Valor);
QString TipoTransportadorMDFeToStr(TTipoTransportadorMDFe Valor);
QString ModalidadeMDFeToStr(TModalidadeMDFe Valor);
QString ResponsavelSeguroMDFeToStr(TResponsavelSeguroMDFe Valor);
// "EMITENTE" or "TOMADOR SERVICO", as printed.
QString ResponsavelSeguroMDFeToDescricao(TResponsavelSeguroMDFe Valor);

// "MDFeRecepcao", "MDFeRetRecepcao", ..., "RecepcaoEvento", ...
QString ServicoMDFeToStr(TServicoMDFe Servico);
TServicoMDFe StrToServicoMDFe(bool &Ok, const QString &Nome);
// The schema of a service's request; schErro outside the table.
TSchemaMDFe ServicoToSchemaMDFe(TServicoMDFe Servico);
// "MDFe", "EventoMDFe", "consSitMDFe", ...
QString SchemaMDFeToStr(TSchemaMDFe Schema);

} // namespace mdfe
