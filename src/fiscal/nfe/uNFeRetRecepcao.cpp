/*
 * Polls a batch receipt and attaches the protocols it returns. ExecutarServico repeats the base
 * query through ConsultarEnquantoEmProcessamento, with a guard holding the status at polling and
 * Finalizar leaving it alone between queries. Once the batch is processed, ProcessarProtocolos
 * checks each protocol's digest against its invoice, attaches and saves the confirmed ones, and
 * lists every invoice left unconfirmed. Clear first takes back what the previous answer attached.
 */
#include "fiscal/nfe/uNFeRetRecepcao.h"

#include "fiscal/dfe/DFeSSL.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uProtocoloLoteDFe.h"
#include "fiscal/dfe/uRetConsReciDFe.h"
#include "fiscal/dfe/uStatusDuranteChamada.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/NFeAnexarProtocolo.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"

#include <QHash>


TNFeRetRecepcao::TNFeRetRecepcao(TFiscalNFe &AOwner, TNotasFiscais &ANotasFiscais) : TNFeRecibo(AOwner, ANotasFiscais)
{
    TNFeRetRecepcao::Clear();
}

void TNFeRetRecepcao::Clear()
{
    // The protocols the previous answer attached are taken back from their
    // invoices: the results describe one call only.
    if (m_retorno) {
        // Each key in the previous answer is looked up among the invoices and that invoice's
        // procNFe data are emptied; keys with no invoice are skipped. This runs before
        // TNFeRecibo::Clear.
        for (int i = 0; i < m_retorno->ProtDFe.Count(); ++i) {
            NotaFiscal *nota = NotaDaChave(m_notasFiscais, m_retorno->ProtDFe.Items(i).chDFe);
            if (!nota)
                continue;
            LimparProtocoloDFe(nota->NFe().procNFe, &TProcNFe::chNFe);
        }
    }
    TNFeRecibo::Clear();
    CodigoStatus = TStatusFiscalNFe::stNfeRetRecepcao;
    chNFe.clear();
    nProt.clear();
    NaoConfirmadas.clear();
}

bool TNFeRetRecepcao::ExecutarServico()
{
    // The component status stays "polling" over all the queries of the loop.
    const TStatusDuranteChamada status(FiscalNFe(), TStatusFiscalNFe::stNfeRetRecepcao, TStatusFiscalNFe::stIdle);
    ConsultarEnquantoEmProcessamento(ConfiguracoesNFe().WebServices(), [this] { return TNFeWebService::ExecutarServico(); });
    NaoConfirmadas.clear();
    // The && stops at any status other than 104, so no protocol is attached and the call returns
    // false; NaoConfirmadas is emptied either way.
    return cStat == 104 && ProcessarProtocolos();
}

void TNFeRetRecepcao::Finalizar()
{
    // Only the transport and header settings go back: the status stays
    // "polling" until the loop ends.
    TDFeWebService::Finalizar();
    RestaurarTransporte();
}

QString TNFeRetRecepcao::GerarPrefixoArquivo()
{
    return nRec();
}

bool TNFeRetRecepcao::ProcessarProtocolos()
{
    const TProtDFeCollection &protocolos = m_retorno->ProtDFe;
    if (protocolos.Count() > 0) {
        Mensagem = protocolos.Items(0).xMotivo;
        xMotivo = Mensagem;
    }

    // Invoices whose protocol was refused, with the reason and protocol.
    QHash<const NotaFiscal *, std::pair<QString, QString>> recusadas;
    for (int i = 0; i < protocolos.Count(); ++i) {
        const auto protocolo = ProtocoloDoLoteDFe(protocolos.Items(i), &TProtocoloRecebido::chNFe);
        NotaFiscal *nota = NotaDaChave(m_notasFiscais, protocolo.chNFe);
        if (!nota)
            continue;
        const QString divergencia = ConferirDigest(*nota, protocolo);
        if (!divergencia.isEmpty()) {
            recusadas.insert(nota, {divergencia, protocolo.nProt});
            FazerLog(QStringLiteral("ERRO: ") + divergencia + QStringLiteral(" Protocolo: ") + protocolo.nProt, false);
            continue;
        }
        CopiarProtocolo(*nota, protocolo);
        // Protocol data are copied for every matched protocol that passed the digest check, but
        // the nfeProc is built and saved only for a confirmed status.
        if (TFiscalNFe::cStatConfirmada(protocolo.cStat)) {
            TProcNFe proc;
            ConfigurarGeradorOpcoes(proc.Gerador.Opcoes);
            AnexarNFeProc(*nota, nota->XMLAssinado(), protocolo, VersaoDados, proc);
            SalvarNFeProcessada(*nota);
        }
    }

    bool algumaConfirmada = false;
    QString lista;
    for (int i = 0; i < m_notasFiscais.Count(); ++i) {
        NotaFiscal &nota = m_notasFiscais[i];
        if (nota.Confirmada()) {
            algumaConfirmada = true;
            continue;
        }
        TDocumentoNaoConfirmado d;
        d.chave = nota.NumID();
        d.numero = nota.NFe().ide.nNF;
        d.cStat = nota.cStat();
        d.xMotivo = nota.Msg();
        if (const auto recusa = recusadas.constFind(&nota); recusa != recusadas.constEnd()) {
            d.xMotivo = recusa->first;
            d.nProt = recusa->second;
        }
        NaoConfirmadas.append(d);
        // Each entry reads number->cStat-reason, with the refused protocol's number appended when
        // there is one, one entry per line.
        lista += QString::number(d.numero) + QStringLiteral("->") + QString::number(d.cStat) + u'-' + d.xMotivo
                 + (d.nProt.isEmpty() ? QString() : QStringLiteral(" Protocolo: ") + d.nProt) + kQuebraDFe;
    }
    if (!NaoConfirmadas.isEmpty())
        Mensagem = QStringLiteral("Nota(s) não confirmadas:") + kQuebraDFe + lista;

    if (protocolos.Count() > 0) {
        chNFe = protocolos.Items(0).chDFe;
        nProt = protocolos.Items(0).nProt;
        // cStat is overwritten with the first protocol's status, so after this call it no longer
        // holds the batch's 104.
        cStat = protocolos.Items(0).cStat;
    }
    return algumaConfirmada;
}

QString TNFeRetRecepcao::GerarMsgLog()
{
    return GerarMsgLogComMensagem();
}
