/*
 * Implements the situation query of one manifest. The key gives the state and the endpoint, a
 * consSitMDFe request is built, and the answer sets the protocol number, receipt time and message
 * kept. When the key matches a loaded manifest, that manifest takes the status, the received
 * protocol and its procMDFe text, and its files may be saved as the file settings decide.
 * DefinirURL must run before DefinirDadosMsg, because the request uses the tpAmb it sets.
 */
#include "fiscal/mdfe/uMDFeConsulta.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uSituacaoDFe.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/MDFeAnexarProtocolo.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uConsSitMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uManifestos.h"
#include "fiscal/mdfe/uRetConsSitMDFe.h"

#include <QFile>

namespace mdfe {

namespace {

// The situation of a manifest whose closing was registered.
constexpr int kMDFeEncerrado = 132;

} // namespace

TMDFeConsulta::TMDFeConsulta(TFiscalMDFe &AOwner, TManifestos &AManifestos)
    : TConsultaDFe(AOwner), m_manifestos(AManifestos)
{
    // The qualified call runs this class's Clear, with no virtual dispatch.
    TMDFeConsulta::Clear();
}

TMDFeConsulta::~TMDFeConsulta() = default;

void TMDFeConsulta::Clear()
{
    // The base state is reset first, then this service's status and layout are set again.
    TMDFeWebService::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeConsulta;
    CodigoLayout = TServicoMDFe::srvConsultaProtocolo;
    LimparConsulta();
    TextoMDFeDFe.clear();
}

QString TMDFeConsulta::Chave() const
{
    return SomenteNumeros(chMDFe);
}

void TMDFeConsulta::DefinirURL()
{
    // The state comes from the key, not from the settings.
    cUF = ExtrairCodigoUFChave(Chave());
    // The first loaded manifest's environment is used whenever the list has one, even for another
    // key; the configured environment applies only to an empty list.
    tpAmb = m_manifestos.Count() > 0 ? m_manifestos[0].MDFe().ide.tpAmb : AmbienteConfigurado();
    CodigoLayout = TServicoMDFe::srvConsultaProtocolo;
    LerEndpoint(CodigoParaUF(cUF), tpAmb, ConfiguracoesMDFe().Geral().VersaoDF);
}

void TMDFeConsulta::DefinirServicoEAction()
{
    DefinirServicoEAcao(QStringLiteral("MDFeConsulta"), QStringLiteral("mdfeConsultaMDF"));
}

void TMDFeConsulta::DefinirDadosMsg()
{
    // The request object is local: only its XML text is kept in MensagemDados.
    TConsSitMDFe pedido;
    pedido.tpAmb = tpAmb;
    pedido.chMDFe = Chave();
    pedido.Versao = VersaoDados;
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    MensagemDados = pedido.Gerador.ArquivoFormatoXML;
}

bool TMDFeConsulta::TratarResposta()
{
    ExtrairResposta({"mdfeConsultaMDFResult"});
    const TRetConsSitMDFe &r = LerSituacao();

    // Only cancellation and closing events replace the protocol data, and when several match, the
    // last in answer order wins. With no such event, the manifest's own protocol is used if it has
    // a number.
    bool doEvento = false;
    for (int i = 0; i < r.procEventoMDFe.Count(); ++i) {
        const TRetEventoMDFe &evento = r.procEventoMDFe[i];
        for (int j = 0; j < evento.retEvento.Count(); ++j) {
            const TRetInfEvento &resposta = evento.retEvento[j];
            if (resposta.tpEvento != TfscTpEvento::teCancelamento && resposta.tpEvento != TfscTpEvento::teEncerramento)
                continue;
            nProt = resposta.nProt;
            dhRecbto = resposta.dhRegEvento;
            Mensagem = resposta.xMotivo;
            doEvento = true;
        }
    }
    if (!doEvento && !r.protMDFe.nProt.isEmpty()) {
        nProt = r.protMDFe.nProt;
        dhRecbto = r.protMDFe.dhRecbto;
        Mensagem = r.protMDFe.xMotivo;
    }

    // A closed manifest is a situation the authority holds, as much as an
    // authorised or cancelled one.
    const bool resultado =
        TFiscalMDFe::cStatProcessado(cStat) || TFiscalMDFe::cStatCancelado(cStat) || cStat == kMDFeEncerrado;
    // The manifest is updated only when the key matches a loaded one; the result is the same
    // either way.
    if (Manifesto *manifesto = m_manifestos.DaChave(Chave()))
        AtualizarManifesto(*manifesto, resultado);
    return resultado;
}

void TMDFeConsulta::AtualizarManifesto(Manifesto &Item, bool Resultado)
{
    const TRetConsSitMDFe &r = *m_retorno;
    // The status is always stored. Without protMDFe text, or with a cancelled status, nothing more
    // is changed.
    Item.MDFe().procMDFe.cStat = cStat;
    if (r.XMLprotMDFe.isEmpty() || TFiscalMDFe::cStatCancelado(cStat))
        return;

    TProtocoloMDFe recebido = ProtocoloDoModelo(r.protMDFe, r.XMLprotMDFe);
    // The digest is checked against the protocol parsed from the answer's XML before its header
    // fields are replaced.
    ConferirDigestMDFe(Item, recebido, true);
    // The header fields come from the query just answered, so the attached protocol shows this
    // answer's values.
    recebido.tpAmb = tpAmb;
    recebido.verAplic = verAplic;
    recebido.chMDFe = r.chMDFe;
    recebido.cStat = cStat;
    recebido.xMotivo = xMotivo;
    recebido.nProt = nProt;
    recebido.dhRecbto = dhRecbto;
    CopiarProtocoloMDFe(Item, recebido);
    AnexarMDFeProc(Item, Item.XMLOriginal(), recebido, VersaoDados);
    MontarTextoMDFeDFe(Item);

    TArquivosConfMDFe &arquivos = ConfiguracoesMDFe().Arquivos();
    // Saving needs a positive result and saving turned on, and, when only processed manifests are
    // saved, a processed manifest.
    if (!Resultado || !arquivos.Salvar || (arquivos.SalvarApenasMDFeProcessados && !Item.Processado()))
        return;
    // The folder is dated by the issue time when EmissaoPathMDFe is set, otherwise by the current
    // time.
    const QDateTime data = arquivos.EmissaoPathMDFe ? Item.MDFe().ide.dhEmi : QDateTime::currentDateTime();
    const QString pasta = arquivos.GetPathMDFe(data, Item.MDFe().emit.CNPJCPF);
    if (!TextoMDFeDFe.isEmpty())
        FiscalMDFe().SalvarXML(Chave() + QStringLiteral("-MDFeDFe.xml"), TextoMDFeDFe, false, pasta);
    // The manifest's own file is rewritten only when it already exists under its stored name.
    if (!Item.NomeArq.isEmpty() && QFile::exists(Item.NomeArq))
        FiscalMDFe().SalvarXML(Item.NomeArq, Item.XMLOriginal());
    // When the computed full name differs from the stored one, GravarXML is called on the
    // manifest.
    if (Item.CalcularNomeArquivoCompleto() != Item.NomeArq)
        Item.GravarXML();
}

void TMDFeConsulta::MontarTextoMDFeDFe(const Manifesto &Item)
{
    TextoMDFeDFe = MontarTextoComEventosDFe(QStringLiteral("MDFe"), RespostaXml, versao, Item.XMLOriginal());
}

QString TMDFeConsulta::GerarMsgLog()
{
    // digVal comes from the parsed protMDFe; the other values are this query's own fields.
    return MsgLogSituacaoDFe(versao, Chave(), tpAmb, verAplic, cStat, xMotivo, cUF, dhRecbto, nProt,
                             m_retorno->protMDFe.digVal);
}

} // namespace mdfe
