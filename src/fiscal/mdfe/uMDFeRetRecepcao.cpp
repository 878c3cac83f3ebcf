#include "fiscal/mdfe/uMDFeRetRecepcao.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uRetConsReciDFe.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/MDFeAnexarProtocolo.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uManifestos.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace mdfe {

namespace {

// The component status stays "polling" over all the queries of the loop and
// goes back to idle when it ends, by an exception too.
class TStatusDaConsultaMDFe {
public:
    explicit TStatusDaConsultaMDFe(TFiscalMDFe &AFiscal) : m_fiscal(AFiscal)
    {
        m_fiscal.SetStatus(TStatusFiscalMDFe::stMDFeRetRecepcao);
    }
    ~TStatusDaConsultaMDFe() { m_fiscal.SetStatus(TStatusFiscalMDFe::stMDFeIdle); }

private:
    TFiscalMDFe &m_fiscal;
};

TProtocoloMDFe ProtocoloDoLoteMDFe(const TProtDFeCollectionItem &p)
{
    TProtocoloMDFe r;
    r.tpAmb = p.tpAmb;
    r.verAplic = p.verAplic;
    r.chMDFe = p.chDFe;
    r.dhRecbto = p.dhRecbto;
    r.nProt = p.nProt;
    r.digVal = p.digVal;
    r.cStat = p.cStat;
    r.xMotivo = p.xMotivo;
    r.XML = p.XMLprotDFe;
    return r;
}

void AguardarMilissegundosMDFe(unsigned Milissegundos)
{
    if (Milissegundos > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(Milissegundos));
}

} // namespace

TMDFeRetRecepcao::TMDFeRetRecepcao(TFiscalMDFe &AOwner, TManifestos &AManifestos) : TMDFeRecibo(AOwner, AManifestos)
{
    TMDFeRetRecepcao::Clear();
}

void TMDFeRetRecepcao::Clear()
{
    // The protocols the previous answer attached are taken back from their
    // manifests: the results describe one call only.
    if (m_retorno) {
        for (int i = 0; i < m_retorno->ProtDFe.Count(); ++i) {
            Manifesto *manifesto = m_manifestos.DaChave(m_retorno->ProtDFe.Items(i).chDFe);
            if (!manifesto)
                continue;
            TProcMDFe &p = manifesto->MDFe().procMDFe;
            p.verAplic.clear();
            p.chMDFe.clear();
            p.dhRecbto = QDateTime();
            p.nProt.clear();
            p.digVal.clear();
            p.cStat = 0;
            p.xMotivo.clear();
        }
    }
    TMDFeRecibo::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeRetRecepcao;
    chMDFe.clear();
    nProt.clear();
}

bool TMDFeRetRecepcao::Executar()
{
    TStatusDaConsultaMDFe status(FiscalMDFe());
    const TWebServicesConf &ws = ConfiguracoesMDFe().WebServices();
    AguardarMilissegundosMDFe(ws.AguardarConsultaRet);
    const unsigned intervalo = std::max(1000u, ws.IntervaloTentativas());

    int tentativas = 0;
    while (TMDFeRecibo::Executar() && tentativas < ws.Tentativas()) {
        ++tentativas;
        AguardarMilissegundosMDFe(intervalo);
    }
    return cStat == 104 && ProcessarProtocolos();
}

void TMDFeRetRecepcao::Finalizar()
{
    // The status stays "polling" until the loop ends.
}

QString TMDFeRetRecepcao::GerarPrefixoArquivo()
{
    return nRec();
}

bool TMDFeRetRecepcao::ProcessarProtocolos()
{
    const TProtDFeCollection &protocolos = m_retorno->ProtDFe;
    for (int i = 0; i < protocolos.Count(); ++i) {
        const TProtocoloMDFe protocolo = ProtocoloDoLoteMDFe(protocolos.Items(i));
        Manifesto *manifesto = m_manifestos.DaChave(protocolo.chMDFe);
        if (!manifesto)
            continue;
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
    for (int i = 0; i < m_manifestos.Count(); ++i) {
        Manifesto &manifesto = m_manifestos[i];
        if (manifesto.Confirmado()) {
            algumConfirmado = true;
            continue;
        }
        lista += QString::number(manifesto.MDFe().ide.nMDF) + QStringLiteral("->") + QString::number(manifesto.cStat())
                 + u'-' + manifesto.Msg() + kQuebraDFe;
    }
    if (!lista.isEmpty())
        Mensagem = QStringLiteral("Manifesto(s) não confirmado(s):") + kQuebraDFe + lista;

    if (protocolos.Count() > 0) {
        chMDFe = protocolos.Items(0).chDFe;
        nProt = protocolos.Items(0).nProt;
        cStat = protocolos.Items(0).cStat;
    }
    return algumConfirmado;
}

QString TMDFeRetRecepcao::GerarMsgLog()
{
    return TMDFeRecibo::GerarMsgLog() + FormatarLog("cMsg: %s \r\nxMsg: %s \r\n", {QString::number(cMsg), xMsg});
}

} // namespace mdfe
