/*
 * Polls the receipt of an asynchronous send and applies the protocols it returns. Executar keeps
 * the component status on polling while ConsultarEnquantoEmProcessamento repeats the base query;
 * with a processed batch ProcessarProtocolos checks, copies and, for confirmed ones, wraps and
 * saves each protocol. Clear undoes what the previous answer attached.
 */
#include "fiscal/mdfe/uMDFeRetRecepcao.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uProtocoloLoteDFe.h"
#include "fiscal/dfe/uRetConsReciDFe.h"
#include "fiscal/dfe/uStatusDuranteChamada.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/MDFeAnexarProtocolo.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uManifestos.h"

namespace mdfe {

TMDFeRetRecepcao::TMDFeRetRecepcao(TFiscalMDFe &AOwner, TManifestos &AManifestos) : TMDFeRecibo(AOwner, AManifestos)
{
    TMDFeRetRecepcao::Clear();
}

void TMDFeRetRecepcao::Clear()
{
    // The protocols the previous answer attached are taken back from their
    // manifests: the results describe one call only.
    if (m_retorno) {
        // Each protocol of the previous answer is matched by key; keys not in the list are
        // skipped.
        for (int i = 0; i < m_retorno->ProtDFe.Count(); ++i) {
            Manifesto *manifesto = m_manifestos.DaChave(m_retorno->ProtDFe.Items(i).chDFe);
            if (!manifesto)
                continue;
            LimparProtocoloDFe(manifesto->MDFe().procMDFe, &TProcMDFe::chMDFe);
        }
    }
    // The previous answer is read before the base Clear runs.
    TMDFeRecibo::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeRetRecepcao;
    chMDFe.clear();
    nProt.clear();
}

bool TMDFeRetRecepcao::Executar()
{
    // The component status stays "polling" over all the queries of the loop.
    const TStatusDuranteChamada status(FiscalMDFe(), TStatusFiscalMDFe::stMDFeRetRecepcao,
                                       TStatusFiscalMDFe::stMDFeIdle);
    // The lambda calls the base Executar, so each query runs the single-shot path and not this
    // override.
    ConsultarEnquantoEmProcessamento(ConfiguracoesMDFe().WebServices(), [this] { return TMDFeRecibo::Executar(); });
    // Short-circuit: protocols are applied only when the batch is processed (104).
    return cStat == 104 && ProcessarProtocolos();
}

void TMDFeRetRecepcao::Finalizar()
{
    // The status stays "polling" until the loop ends.
}

QString TMDFeRetRecepcao::GerarPrefixoArquivo()
{
    // Files saved by this step are prefixed with the receipt number.
    return nRec();
}

bool TMDFeRetRecepcao::ProcessarProtocolos()
{
    const TProtDFeCollection &protocolos = m_retorno->ProtDFe;
    for (int i = 0; i < protocolos.Count(); ++i) {
        // Turns the batch protocol into the MDF-e protocol type, keyed by chMDFe.
        const auto protocolo = ProtocoloDoLoteDFe(protocolos.Items(i), &TProtocoloMDFe::chMDFe);
        Manifesto *manifesto = m_manifestos.DaChave(protocolo.chMDFe);
        if (!manifesto)
            continue;
        // The digest is checked before copying, so a mismatched protocol is never copied to the
        // manifest.
        ConferirDigestMDFe(*manifesto, protocolo);
        CopiarProtocoloMDFe(*manifesto, protocolo);
        // A manifest authorised late (150) is as authorised as one of 100.
        if (TFiscalMDFe::cStatConfirmado(protocolo.cStat)) {
            AnexarMDFeProc(*manifesto, manifesto->XMLAssinado(), protocolo, VersaoDados);
            SalvarMDFeProcessado(*manifesto);
        }
    }

    bool algumConfirmado = false;
    QString lista;
    // Goes over every manifest in the list, not only those answered now, so one confirmed earlier
    // also makes the result true.
    for (int i = 0; i < m_manifestos.Count(); ++i) {
        Manifesto &manifesto = m_manifestos[i];
        if (manifesto.Confirmado()) {
            algumConfirmado = true;
            continue;
        }
        // One line per unconfirmed manifest, as "12->539-" followed by its message.
        lista += QString::number(manifesto.MDFe().ide.nMDF) + QStringLiteral("->") + QString::number(manifesto.cStat())
                 + u'-' + manifesto.Msg() + kQuebraDFe;
    }
    if (!lista.isEmpty())
        Mensagem = QStringLiteral("Manifesto(s) não confirmado(s):") + kQuebraDFe + lista;

    // With no protocols the public fields keep what Clear left; otherwise cStat becomes the first
    // protocol's status instead of 104.
    if (protocolos.Count() > 0) {
        chMDFe = protocolos.Items(0).chDFe;
        nProt = protocolos.Items(0).nProt;
        cStat = protocolos.Items(0).cStat;
    }
    return algumConfirmado;
}

QString TMDFeRetRecepcao::GerarMsgLog()
{
    return GerarMsgLogComMensagem();
}

} // namespace mdfe
