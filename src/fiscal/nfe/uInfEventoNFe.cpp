/*
 * Supplies the correction letter's fixed conditions of use and two derived values of an event
 * request: the authority code, which falls back to the state digits at the start of the access
 * key, and a description for each event kind.
 */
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
    // An empty text is replaced by the fixed text, so xCondUso never returns an empty string.
    m_xCondUso = Texto.isEmpty() ? CondicoesDeUsoCCe() : Texto;
}

int TInfEvento::GetcOrgao() const
{
    if (cOrgao != 0)
        return cOrgao;
    bool ok = false;
    const QString uf = chNFe.left(2);
    // For example, a key starting "35" gives 35. Two characters that are not digits give 0 without
    // calling toInt.
    const int codigo = EhNumerico(uf) ? uf.toInt(&ok) : 0;
    return ok ? codigo : 0;
}

QString TInfEvento::GetDescEvento() const
{
    using E = TfscTpEvento;
    switch (tpEvento) {
    case E::teCancelamentoPorSubstituicao: return QStringLiteral("Cancelamento por substituicao");
    case E::tePedProrrog1: case E::tePedProrrog2: return QStringLiteral("Pedido de Prorrogacao");
    case E::teCanPedProrrog1: case E::teCanPedProrrog2: return QStringLiteral("Cancelamento de Pedido de Prorrogacao");
    case E::teEventoFiscoPP1: case E::teEventoFiscoPP2: case E::teEventoFiscoCPP1: case E::teEventoFiscoCPP2:
        return QStringLiteral("Evento Fisco");
    case E::teRegistroPassagemNFe: return QStringLiteral("Registro de Passagem NF-e");
    // Kinds not listed here take the shared description from the dfe layer.
    default: return DescricaoEventoDFe(tpEvento);
    }
}
