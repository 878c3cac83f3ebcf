/*
 * Queries a batch receipt once and reports its result, for the manifests in TManifestos. Version,
 * state and environment are taken as in the send, the request is built from the receipt number,
 * and LerRetornoRecibo reads the answer.
 */
#include "fiscal/mdfe/uMDFeRecibo.h"

#include "platform/base/fscEstados.h"

#include "fiscal/mdfe/EFiscalMDFeException.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uManifestos.h"

namespace mdfe {

TMDFeRecibo::TMDFeRecibo(TFiscalMDFe &AOwner, TManifestos &AManifestos)
    : TReciboDFe(AOwner, QStringLiteral("MDFe")), m_manifestos(AManifestos)
{
    TMDFeRecibo::Clear();
}

TMDFeRecibo::~TMDFeRecibo() = default;

void TMDFeRecibo::Clear()
{
    TMDFeWebService::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeRecibo;
    CodigoLayout = TServicoMDFe::srvRetRecepcao;
    LimparRecibo();
}

void TMDFeRecibo::Inicializar()
{
    // The version is read before the base Inicializar, since DefinirURL needs it to choose the
    // endpoint.
    m_versao = VersaoDosManifestos(m_manifestos);
    TMDFeWebService::Inicializar();
}

void TMDFeRecibo::DefinirURL()
{
    const int codigoUF = UFDosManifestos(m_manifestos);
    // Fixed layout: the receipt query has no synchronous variant.
    CodigoLayout = TServicoMDFe::srvRetRecepcao;
    LerEndpoint(CodigoParaUF(codigoUF), AmbienteConfigurado(), m_versao);
}

void TMDFeRecibo::DefinirServicoEAction()
{
    DefinirServicoEAcao(QStringLiteral("MDFeRetRecepcao"), QStringLiteral("mdfeRetRecepcao"));
}

void TMDFeRecibo::DefinirDadosMsg()
{
    GerarPedidoRecibo(AtributoNamespaceMDFe());
}

bool TMDFeRecibo::TratarResposta()
{
    ExtrairResposta({"mdfeRetRecepcaoResult"});
    // Its result is this call's result.
    return LerRetornoRecibo();
}

} // namespace mdfe
