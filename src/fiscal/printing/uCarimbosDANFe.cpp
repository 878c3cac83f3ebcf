/*
 * Works out the stamps of an NF-e in a fixed order: first the situation (the cancel flag or the
 * protocol's cStat), then the homologation flag from tpAmb, then the contingency parts from
 * tpEmis. The contingency pass can overwrite LegendaProtocolo and Protocolo set by the first. For
 * example, an FS note that is not cancelled ends with "DADOS DA NF-E" and the formatted
 * contingency digits in the protocol row.
 */
#include "fiscal/printing/uCarimbosDANFe.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"

namespace {

const QString legendaCancelamento = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");
const QString textoCancelada = QStringLiteral("NF-e CANCELADA");
const QString textoDenegada = QStringLiteral("NF-e DENEGADA");

// The Cancelado flag wins over any cStat and also sets the stamp band, which the cStat cancel
// codes do not.
void aplicarSituacao(TCarimbosDANFe &c, const TNFe &NFe, bool Cancelado)
{
    if (Cancelado) {
        c.Faixa = textoCancelada;
        c.Status = textoCancelada;
        c.LegendaProtocolo = legendaCancelamento;
        return;
    }
    const TProcNFe &prot = NFe.procNFe;
    // 100 keeps the defaults. 101, 135, 151 and 155 set the caption and legend but leave the band
    // empty. 110, 205, 301 and 302 also set the band.
    switch (prot.cStat) {
    case 100:
        break;
    case 101:
    case 135:
    case 151:
    case 155:
        c.Status = textoCancelada;
        c.LegendaProtocolo = legendaCancelamento;
        break;
    case 110:
    case 205:
    case 301:
    case 302:
        c.Status = textoDenegada;
        c.Faixa = textoDenegada;
        c.LegendaProtocolo = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
        break;
    default:
        // With no status (0 or less), only normal or SCAN issues get the "not sent" caption and a
        // hidden protocol; other issue types keep the defaults. A positive code not listed above
        // shows its xMotivo and hides the protocol.
        if (prot.cStat <= 0) {
            if (NFe.ide.tpEmis == TfscTipoEmissao::teNormal || NFe.ide.tpEmis == TfscTipoEmissao::teSCAN) {
                c.Status = QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ");
                c.ProtocoloVisivel = false;
            }
        } else {
            c.Status = prot.xMotivo;
            c.ProtocoloVisivel = false;
        }
        break;
    }
}

void aplicarContingencia(TCarimbosDANFe &c, const TNFe &NFe, const QString &DadosContingencia)
{
    const TfscTipoEmissao tipo = NFe.ide.tpEmis;
    const TProcNFe &prot = NFe.procNFe;
    // Every type other than normal starts with this notice; DPEC with a protocol number clears it
    // again below.
    if (tipo != TfscTipoEmissao::teNormal)
        c.AvisoContingencia = QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos");
    switch (tipo) {
    case TfscTipoEmissao::teContingencia:
    case TfscTipoEmissao::teFSDA:
        c.CodigoContingencia = DadosContingencia;
        c.LegendaProtocolo = QStringLiteral("DADOS DA NF-E");
        c.Protocolo = FormatarChaveAcesso(DadosContingencia);
        break;
    case TfscTipoEmissao::teDPEC:
        c.LinhasConsulta = 2;
        // DPEC without nProt is still waiting for its protocol, so the notice and the legend name
        // the EPEC registration instead.
        if (prot.nProt.isEmpty()) {
            c.AvisoContingencia = QStringLiteral(
                "DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil");
            c.LegendaProtocolo = QStringLiteral("NÚMERO DE REGISTRO DO EPEC");
        } else {
            c.AvisoContingencia.clear();
            c.Protocolo = TextoProtocoloDANFe(NFe);
        }
        break;
    case TfscTipoEmissao::teNormal:
    case TfscTipoEmissao::teSCAN:
    case TfscTipoEmissao::teSVCAN:
    case TfscTipoEmissao::teSVCRS:
    case TfscTipoEmissao::teSVCSP:
        // Three consultation lines only once the protocol has a status; otherwise the count stays
        // 0.
        if (prot.cStat > 0)
            c.LinhasConsulta = 3;
        c.Protocolo = TextoProtocoloDANFe(NFe);
        break;
    // Offline issues get only the generic notice set above.
    case TfscTipoEmissao::teOffLine:
        break;
    }
    // The entry date and reason are appended only when there is a notice and both dhCont and xJust
    // are filled.
    if (!c.AvisoContingencia.isEmpty() && !DataVazia(NFe.ide.dhCont) && !NFe.ide.xJust.isEmpty())
        c.AvisoContingencia += QStringLiteral("\nData / Hora da entrada em contingência: ") +
                               FormatarDataHora(NFe.ide.dhCont) + QStringLiteral(" Motivo contingência: ") +
                               NFe.ide.xJust;
}

}  // namespace

QString TextoProtocoloDANFe(const TNFe &NFe)
{
    const QString recebimento = FormatarDataHora(NFe.procNFe.dhRecbto);
    // With no receipt time the text is nProt alone, with no trailing blank.
    return recebimento.isEmpty() ? NFe.procNFe.nProt : NFe.procNFe.nProt + u' ' + recebimento;
}

TCarimbosDANFe CalcularCarimbosDANFe(const TNFe &NFe, bool Cancelado, const QString &DadosContingencia)
{
    TCarimbosDANFe carimbos;
    aplicarSituacao(carimbos, NFe, Cancelado);
    carimbos.Homologacao = NFe.ide.tpAmb == TfscTipoAmbiente::taHomologacao;
    aplicarContingencia(carimbos, NFe, DadosContingencia);
    return carimbos;
}
