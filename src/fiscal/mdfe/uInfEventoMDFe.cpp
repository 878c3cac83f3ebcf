#include "fiscal/mdfe/uInfEventoMDFe.h"

#include "fiscal/dfe/fscTexto.h"

namespace mdfe {

QString TInfEvento::DescricaoEvento() const
{
    using enum TfscTpEvento;
    switch (tpEvento) {
    case teCCe: return QStringLiteral("Carta de Correcao");
    case teCancelamento: return QStringLiteral("Cancelamento");
    case teManifDestConfirmacao: return QStringLiteral("Confirmacao da Operacao");
    case teManifDestCiencia: return QStringLiteral("Ciencia da Operacao");
    case teManifDestDesconhecimento: return QStringLiteral("Desconhecimento da Operacao");
    case teManifDestOperNaoRealizada: return QStringLiteral("Operacao nao Realizada");
    case teEncerramento: return QStringLiteral("Encerramento");
    case teEPEC: case teEPECNFe: return QStringLiteral("EPEC");
    case teInclusaoCondutor: return QStringLiteral("Inclusao Condutor");
    case teMultiModal: return QStringLiteral("Registro Multimodal");
    case teRegistroPassagem: return QStringLiteral("Registro de Passagem");
    case teRegistroPassagemBRId: return QStringLiteral("Registro de Passagem BRId");
    case teRegistroCTe: return QStringLiteral("CT-e Autorizado para NF-e");
    case teRegistroPassagemNFeCancelado: return QStringLiteral("Registro de Passagem para NF-e Cancelado");
    case teRegistroPassagemNFeRFID: return QStringLiteral("Registro de Passagem para NF-e RFID");
    case teCTeCancelado: return QStringLiteral("CT-e Cancelado");
    case teMDFeCancelado: case teMDFeCancelado2: return QStringLiteral("MDF-e Cancelado");
    case teVistoriaSuframa: return QStringLiteral("Vistoria SUFRAMA");
    case teConfInternalizacao: return QStringLiteral("Confirmacao de Internalizacao da Mercadoria na SUFRAMA");
    case teCTeAutorizado: return QStringLiteral("CT-e Autorizado");
    case teMDFeAutorizado: case teMDFeAutorizado2: return QStringLiteral("MDF-e Autorizado");
    case teInclusaoDFe: return QStringLiteral("Inclusao DF-e");
    default: return QString();
    }
}

QString TInfEvento::CodigoEvento() const
{
    return TipoEventoToCodigo(tpEvento);
}

int TInfEvento::cOrgaoEfetivo() const
{
    return cOrgao != 0 ? cOrgao : SomenteNumeros(chMDFe).left(2).toInt();
}

} // namespace mdfe
