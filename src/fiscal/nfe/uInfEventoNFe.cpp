#include "fiscal/nfe/uInfEventoNFe.h"

#include "fiscal/dfe/fscTexto.h"

QString CondicoesDeUsoCCe()
{
    return QStringLiteral(
        "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
        "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o "
        "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
        "calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
        "dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.");
}

void TDetEvento::SetxCondUso(const QString &Texto)
{
    m_xCondUso = Texto.isEmpty() ? CondicoesDeUsoCCe() : Texto;
}

int TInfEvento::GetcOrgao() const
{
    if (cOrgao != 0)
        return cOrgao;
    bool ok = false;
    const QString uf = chNFe.left(2);
    const int codigo = EhNumerico(uf) ? uf.toInt(&ok) : 0;
    return ok ? codigo : 0;
}

QString TInfEvento::GetTipoEvento() const
{
    return TipoEventoToCodigo(tpEvento);
}

QString TInfEvento::GetDescEvento() const
{
    using E = TfscTpEvento;
    switch (tpEvento) {
    case E::teCCe: return QStringLiteral("Carta de Correcao");
    case E::teCancelamento: return QStringLiteral("Cancelamento");
    case E::teCancelamentoPorSubstituicao: return QStringLiteral("Cancelamento por substituicao");
    case E::teManifDestConfirmacao: return QStringLiteral("Confirmacao da Operacao");
    case E::teManifDestCiencia: return QStringLiteral("Ciencia da Operacao");
    case E::teManifDestDesconhecimento: return QStringLiteral("Desconhecimento da Operacao");
    case E::teManifDestOperNaoRealizada: return QStringLiteral("Operacao nao Realizada");
    case E::teEncerramento: return QStringLiteral("Encerramento");
    case E::teEPEC: case E::teEPECNFe: return QStringLiteral("EPEC");
    case E::teInclusaoCondutor: return QStringLiteral("Inclusao Condutor");
    case E::teMultiModal: return QStringLiteral("Registro Multimodal");
    case E::teRegistroPassagem: return QStringLiteral("Registro de Passagem");
    case E::teRegistroPassagemBRId: return QStringLiteral("Registro de Passagem BRId");
    case E::teRegistroCTe: return QStringLiteral("CT-e Autorizado para NF-e");
    case E::teRegistroPassagemNFeCancelado: return QStringLiteral("Registro de Passagem para NF-e Cancelado");
    case E::teRegistroPassagemNFeRFID: return QStringLiteral("Registro de Passagem para NF-e RFID");
    case E::teCTeCancelado: return QStringLiteral("CT-e Cancelado");
    case E::teMDFeCancelado: case E::teMDFeCancelado2: return QStringLiteral("MDF-e Cancelado");
    case E::teVistoriaSuframa: return QStringLiteral("Vistoria SUFRAMA");
    case E::tePedProrrog1: case E::tePedProrrog2: return QStringLiteral("Pedido de Prorrogacao");
    case E::teCanPedProrrog1: case E::teCanPedProrrog2: return QStringLiteral("Cancelamento de Pedido de Prorrogacao");
    case E::teEventoFiscoPP1: case E::teEventoFiscoPP2: case E::teEventoFiscoCPP1: case E::teEventoFiscoCPP2:
        return QStringLiteral("Evento Fisco");
    case E::teRegistroPassagemNFe: return QStringLiteral("Registro de Passagem NF-e");
    case E::teConfInternalizacao: return QStringLiteral("Confirmacao de Internalizacao da Mercadoria na SUFRAMA");
    case E::teCTeAutorizado: return QStringLiteral("CT-e Autorizado");
    case E::teMDFeAutorizado: case E::teMDFeAutorizado2: return QStringLiteral("MDF-e Autorizado");
    default: return QString();
    }
}
