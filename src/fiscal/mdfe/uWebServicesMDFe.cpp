/*
 * Owns one service object per operation, each created with the owning component; those that work
 * on manifests also get its manifest list, and the event service its event. The owner is held by
 * reference and must outlive this object.
 */
#include "fiscal/mdfe/uWebServicesMDFe.h"

#include "fiscal/mdfe/uMDFeConsulta.h"
#include "fiscal/mdfe/uMDFeConsultaMDFeNaoEnc.h"
#include "fiscal/mdfe/uMDFeDistribuicaoDFe.h"
#include "fiscal/mdfe/uMDFeEnvEvento.h"
#include "fiscal/mdfe/uMDFeEnvioWebService.h"
#include "fiscal/mdfe/uMDFeRecepcao.h"
#include "fiscal/mdfe/uMDFeRetRecepcao.h"
#include "fiscal/mdfe/uMDFeStatusServico.h"

namespace mdfe {

TWebServices::TWebServices(TFiscalMDFe &AOwner)
    : m_fiscal(AOwner), m_status(std::make_unique<TMDFeStatusServico>(AOwner)),
      m_envio(std::make_unique<TMDFeRecepcao>(AOwner, AOwner.Manifestos())),
      m_retorno(std::make_unique<TMDFeRetRecepcao>(AOwner, AOwner.Manifestos())),
      m_recibo(std::make_unique<TMDFeRecibo>(AOwner, AOwner.Manifestos())),
      m_consulta(std::make_unique<TMDFeConsulta>(AOwner, AOwner.Manifestos())),
      m_evento(std::make_unique<TMDFeEnvEvento>(AOwner, AOwner.EventoMDFe())),
      m_naoEncerrados(std::make_unique<TMDFeConsultaMDFeNaoEnc>(AOwner)),
      m_distribuicao(std::make_unique<TDistribuicaoDFe>(AOwner)), m_generico(std::make_unique<TMDFeEnvioWebService>(AOwner))
{
}

// Without these resets the members would be destroyed in reverse declaration order.
TWebServices::~TWebServices()
{
    // Freed in the order they were created.
    m_status.reset();
    m_envio.reset();
    m_retorno.reset();
    m_recibo.reset();
    m_consulta.reset();
    m_evento.reset();
    m_naoEncerrados.reset();
    m_distribuicao.reset();
    m_generico.reset();
}

} // namespace mdfe
