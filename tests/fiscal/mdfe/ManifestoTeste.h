#pragma once

#include "fiscal/dfe/fscTipoEvento.h"
#include "fiscal/dfe/uTimeZoneConf.h"
#include "fiscal/mdfe/MDFeConversao.h"

#include <QDateTime>
#include <QString>

namespace mdfe {
class TMDFe;
class TEventoMDFe;
class TInfEvento;
}

// Builders of manifests for the tests: a complete, valid road manifest of
// layout 3.00, and the common part (identification, issuer, one unloading
// municipality, totals) of a manifest of any modal.

// An access key of the given model that passes the key check.
QString ChaveValida(int Modelo, int Numero, int Serie = 1, const QString &CNPJ = QStringLiteral("86933033000100"));

// 30/01/2024 14:43:33, the issue time of the real road manifest.
QDateTime DataHoraEmissao();

// Identification, issuer, totals and one unloading municipality; layout
// 3.00; the modal and the emitter type given. The documents list is left
// empty.
void PreencherCabecalho(mdfe::TMDFe &MDFe, mdfe::TModalidadeMDFe Modal,
                        mdfe::TTipoEmitenteMDFe TipoEmitente = mdfe::TTipoEmitenteMDFe::emiPrestadorServico);

// The traction vehicle (with its driver) and the trailer of the real road
// manifest, without owners.
void PreencherVeiculosDaAmostra(mdfe::TMDFe &MDFe);

// A road manifest of layout 3.00 with every road group filled (ANTT data,
// toll voucher, owner, driver, trailer, seals), one CT-e with a transport
// unit and dangerous goods, insurance, seals, an authorised reader,
// additional information and the technical responsible.
void PreencherManifestoRodoviario(mdfe::TMDFe &MDFe);

// Manifests of layout 3.00 of the other modals, every group of the modal
// filled: air (one CT-e with partial delivery), waterway (own cargo, one
// NF-e and one carried manifest), rail (own cargo, one NF-e, one wagon).
void PreencherManifestoAereo(mdfe::TMDFe &MDFe);
void PreencherManifestoAquaviario(mdfe::TMDFe &MDFe);
void PreencherManifestoFerroviario(mdfe::TMDFe &MDFe);

// Adds an event of layout 3.00 to the request, of the real road manifest's
// key, with the detail of its kind filled (justification, closing place,
// driver, or two included NF-e); gives the event.
mdfe::TInfEvento &PreencherEvento(mdfe::TEventoMDFe &Evento, TfscTpEvento Tipo);

// While alive, fiscal date-times carry the offset of their state's rule
// (per-state mode); the previous setting comes back afterwards.
class FusoHorarioPorEstado {
public:
    FusoHorarioPorEstado();
    ~FusoHorarioPorEstado();
    FusoHorarioPorEstado(const FusoHorarioPorEstado &) = delete;
    FusoHorarioPorEstado &operator=(const FusoHorarioPorEstado &) = delete;

private:
    TTimeZoneConf m_anterior;
};
