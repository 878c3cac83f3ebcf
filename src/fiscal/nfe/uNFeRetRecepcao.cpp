#include "fiscal/nfe/uNFeRetRecepcao.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uRetConsReciDFe.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/NFeAnexarProtocolo.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"

#include <QHash>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The component status stays "polling" over all the queries of the loop and
// goes back to idle when it ends, by an exception too.
class TStatusDaConsulta {
public:
    explicit TStatusDaConsulta(TFiscalNFe &AFiscal) : m_fiscal(AFiscal)
    {
        m_fiscal.SetStatus(TStatusFiscalNFe::stNfeRetRecepcao);
    }
    ~TStatusDaConsulta() { m_fiscal.SetStatus(TStatusFiscalNFe::stIdle); }

private:
    TFiscalNFe &m_fiscal;
};

TProtocoloRecebido ProtocoloDoLote(const TProtDFeCollectionItem &p)
{
    TProtocoloRecebido r;
    r.tpAmb = p.tpAmb;
    r.verAplic = p.verAplic;
    r.chNFe = p.chDFe;
    r.dhRecbto = p.dhRecbto;
    r.nProt = p.nProt;
    r.digVal = p.digVal;
    r.cStat = p.cStat;
    r.xMotivo = p.xMotivo;
    r.XML = p.XMLprotDFe;
    return r;
}

} // namespace

TNFeRetRecepcao::TNFeRetRecepcao(TFiscalNFe &AOwner, TNotasFiscais &ANotasFiscais) : TNFeRecibo(AOwner, ANotasFiscais)
{
    TNFeRetRecepcao::Clear();
}

void TNFeRetRecepcao::Clear()
{
    // The protocols the previous answer attached are taken back from their
    // invoices: the results describe one call only.
    if (m_retorno) {
        for (int i = 0; i < m_retorno->ProtDFe.Count(); ++i) {
            NotaFiscal *nota = NotaDaChave(m_notasFiscais, m_retorno->ProtDFe.Items(i).chDFe);
            if (!nota)
                continue;
            TProcNFe &p = nota->NFe().procNFe;
            p.verAplic.clear();
            p.chNFe.clear();
            p.dhRecbto = QDateTime();
            p.nProt.clear();
            p.digVal.clear();
            p.cStat = 0;
            p.xMotivo.clear();
        }
    }
    TNFeRecibo::Clear();
    CodigoStatus = TStatusFiscalNFe::stNfeRetRecepcao;
    chNFe.clear();
    nProt.clear();
    NaoConfirmadas.clear();
}

void TNFeRetRecepcao::AguardarMilissegundos(unsigned Milissegundos) const
{
    if (Milissegundos > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(Milissegundos));
}

bool TNFeRetRecepcao::ExecutarServico()
{
    TStatusDaConsulta status(FiscalNFe());
    const TWebServicesConf &ws = ConfiguracoesNFe().WebServices();
    AguardarMilissegundos(ws.AguardarConsultaRet);
    const unsigned intervalo = std::max(1000u, ws.IntervaloTentativas());

    int tentativas = 0;
    while (TNFeWebService::ExecutarServico() && tentativas < ws.Tentativas()) {
        ++tentativas;
        AguardarMilissegundos(intervalo);
    }
    NaoConfirmadas.clear();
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
        const TProtocoloRecebido protocolo = ProtocoloDoLote(protocolos.Items(i));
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
        lista += QString::number(d.numero) + QStringLiteral("->") + QString::number(d.cStat) + u'-' + d.xMotivo
                 + (d.nProt.isEmpty() ? QString() : QStringLiteral(" Protocolo: ") + d.nProt) + kQuebraDFe;
    }
    if (!NaoConfirmadas.isEmpty())
        Mensagem = QStringLiteral("Nota(s) não confirmadas:") + kQuebraDFe + lista;

    if (protocolos.Count() > 0) {
        chNFe = protocolos.Items(0).chDFe;
        nProt = protocolos.Items(0).nProt;
        cStat = protocolos.Items(0).cStat;
    }
    return algumaConfirmada;
}

QString TNFeRetRecepcao::GerarMsgLog()
{
    return TNFeRecibo::GerarMsgLog()
           + FormatarLog("cMsg: %s \r\nxMsg: %s \r\n", {QString::number(cMsg), xMsg});
}
