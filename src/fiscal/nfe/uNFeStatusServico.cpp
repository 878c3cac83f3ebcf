/*
 * Asks whether the authority's NF-e service is running. The service and action are chosen by
 * version, state and emission form, and the request is the standard status message.
 * LerRetornoStatus reads the answer, and the receipt time is then adjusted for the shared virtual
 * authority.
 */
#include "fiscal/nfe/uNFeStatusServico.h"

#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/nfe/NFeConstantes.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"

namespace {

// The host of the shared virtual authority, whose clock some states read an
// hour off.
const QString kHostSVRS = QStringLiteral("svrs.rs.gov.br");

} // namespace

TNFeStatusServico::TNFeStatusServico(TFiscalNFe &AOwner) : TStatusServicoDFe(AOwner)
{
    TNFeStatusServico::Clear();
}

void TNFeStatusServico::Clear()
{
    TStatusServicoDFe::Clear();
    CodigoStatus = TStatusFiscalNFe::stNFeStatusServico;
    CodigoLayout = TLayOut::LayNfeStatusServico;
}

void TNFeStatusServico::DefinirServicoEAction()
{
    const TGeralConfNFe &geral = ConfiguracoesNFe().Geral();
    if (geral.VersaoDF() == TfscVersaoDF::ve400) {
        DefinirServico40(QStringLiteral("NFeStatusServico4"), QStringLiteral("nfeStatusServicoNF"));
    } else if (ConfiguracoesNFe().WebServices().UFCodigo() == 29 && geral.ModeloDF() == TfscModeloDF::moNFe
               && geral.VersaoDF() == TfscVersaoDF::ve310 && geral.FormaEmissao == TfscTipoEmissao::teNormal) {
        // This branch is reached only by state code 29 with the NF-e model, version 3.10 and
        // normal emission; every other pre-4.00 case uses NfeStatusServico2.
        DefinirServicoEAcao(QStringLiteral("NfeStatusServico"), QStringLiteral("NfeStatusServicoNF"));
    } else {
        DefinirServicoEAcao(QStringLiteral("NfeStatusServico2"));
    }
}

void TNFeStatusServico::DefinirDadosMsg()
{
    GerarPedidoStatus(AtributoNamespaceNFe(), QString(), true);
}

void TNFeStatusServico::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeStatusServico2Soap12"));
}

bool TNFeStatusServico::TratarResposta()
{
    ExtrairResposta({"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"});
    const bool ativo = LerRetornoStatus(QString(), ConfiguracoesNFe().WebServices());
    if (UrlServico.contains(kHostSVRS, Qt::CaseInsensitive) && dhRecbto.isValid()) {
        const QDateTime agora = DataHoraFiscal(QDate::currentDate(), QTime::currentTime());
        // The gap is taken as an absolute value, but the correction only subtracts: a local 10:00
        // against a dhRecbto of 11:00 gives 60 minutes, which is over 50, so outside daylight
        // saving dhRecbto becomes 10:00.
        const qint64 minutos = qAbs(agora.secsTo(dhRecbto)) / 60;
        if (minutos > 50 && !EhHorarioDeVerao(CodigoParaUF(cUF), dhRecbto))
            dhRecbto = dhRecbto.addSecs(-3600);
    }
    return ativo;
}
