/*
 * Asks the authority whether its MDF-e service is running. The request is built by
 * GerarPedidoStatus and the answer is read by LerRetornoStatus under the WebServices settings.
 */
#include "fiscal/mdfe/uMDFeStatusServico.h"

#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"

namespace mdfe {

TMDFeStatusServico::TMDFeStatusServico(TFiscalMDFe &AOwner) : TStatusServicoDFe(AOwner)
{
    TMDFeStatusServico::Clear();
}

void TMDFeStatusServico::Clear()
{
    TStatusServicoDFe::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeStatusServico;
    CodigoLayout = TServicoMDFe::srvStatusServico;
}

void TMDFeStatusServico::DefinirServicoEAction()
{
    DefinirServicoEAcao(QStringLiteral("MDFeStatusServico"), QStringLiteral("mdfeStatusServicoMDF"));
}

void TMDFeStatusServico::DefinirDadosMsg()
{
    GerarPedidoStatus(AtributoNamespaceMDFe(), QStringLiteral("MDFe"), false);
}

bool TMDFeStatusServico::TratarResposta()
{
    ExtrairResposta({"mdfeStatusServicoMDFResult"});
    // The answer is read with the WebServices settings.
    return LerRetornoStatus(QStringLiteral("MDFe"), ConfiguracoesMDFe().WebServices());
}

} // namespace mdfe
