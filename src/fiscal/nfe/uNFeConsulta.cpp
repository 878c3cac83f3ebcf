/*
 * Queries the authority for the situation of one access key and applies the answer. DefinirURL
 * picks the model and state from the key, DefinirServicoEAction picks the service by layout
 * version, and DefinirDadosMsg writes the consSitNFe request. TratarResposta reads the answer and
 * selects which protocol to report. When an invoice of the component has the key, it is updated
 * through AtualizarNota, which may throw on a digest mismatch, rebuild the nfeProc and save files.
 */
#include "fiscal/nfe/uNFeConsulta.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uSituacaoDFe.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/EFiscalNFeException.h"
#include "fiscal/nfe/NFeAnexarProtocolo.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uConsSitNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"

#include <QDir>
#include <QFile>

TNFeConsulta::TNFeConsulta(TFiscalNFe &AOwner, TNotasFiscais &ANotasFiscais)
    : TConsultaDFe(AOwner), m_notasFiscais(ANotasFiscais)
{
    // The qualified call runs this class's Clear so that status, layout and reply are set before
    // the first query.
    TNFeConsulta::Clear();
}

TNFeConsulta::~TNFeConsulta() = default;

void TNFeConsulta::SetchNFe(const QString &AValue)
{
    // A value equal to the stored key skips validation. Because only digits are stored, a
    // formatted key is validated again on every call.
    if (AValue == m_chNFe)
        return;
    const QString digitos = SomenteNumeros(AValue);
    if (!ValidarChaveAcesso(digitos))
        throw EFiscalNFeException(QStringLiteral("Chave \"") + AValue + QStringLiteral("\" inválida."));
    m_chNFe = digitos;
}

void TNFeConsulta::Clear()
{
    TNFeWebService::Clear();
    CodigoStatus = TStatusFiscalNFe::stNfeConsulta;
    CodigoLayout = TLayOut::LayNfeConsulta;
    LimparConsulta();
    TextoNFeDFe.clear();
    m_cancelamentoEncontrado = false;
}

void TNFeConsulta::DefinirURL()
{
    // Characters 21 and 22 of the key hold the model. "65" selects the NFCe endpoints, and
    // anything else selects NFe.
    const QString modelo = m_chNFe.mid(20, 2) == QLatin1String("65") ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    cUF = ExtrairCodigoUFChave(m_chNFe);
    // The environment of the first loaded invoice takes precedence over the configured one.
    tpAmb = m_notasFiscais.Count() > 0 ? m_notasFiscais[0].NFe().ide.tpAmb : ConfiguracoesNFe().WebServices().Ambiente;
    LerEndpoint(modelo, UFDaSecao(CodigoParaUF(cUF)), tpAmb, CodigoLayout,
                VersaoDFToDbl(ConfiguracoesNFe().Geral().VersaoDF()));
}

void TNFeConsulta::DefinirServicoEAction()
{
    const TGeralConfNFe &geral = ConfiguracoesNFe().Geral();
    // Layout 4.00 always uses the version-4 service. One state, with NFe 3.10 in normal emission,
    // uses the older service name. Everything else uses NfeConsulta2.
    if (geral.VersaoDF() == TfscVersaoDF::ve400)
        DefinirServico40(QStringLiteral("NFeConsultaProtocolo4"), QStringLiteral("nfeConsultaNF"));
    else if (ConfiguracoesNFe().WebServices().UFCodigo() == 29 && geral.ModeloDF() == TfscModeloDF::moNFe
             && geral.VersaoDF() == TfscVersaoDF::ve310 && geral.FormaEmissao == TfscTipoEmissao::teNormal)
        DefinirServicoEAcao(QStringLiteral("NfeConsulta"));
    else
        DefinirServicoEAcao(QStringLiteral("NfeConsulta2"));
}

void TNFeConsulta::DefinirDadosMsg()
{
    TConsSitNFe pedido;
    pedido.tpAmb = tpAmb;
    pedido.chNFe = m_chNFe;
    pedido.Versao = VersaoDados;
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    MensagemDados = pedido.Gerador.ArquivoFormatoXML;
}

void TNFeConsulta::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeConsulta2Soap12"));
}

bool TNFeConsulta::TratarResposta()
{
    ExtrairResposta({"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"});
    const TRetConsSitNFe &r = LerSituacao();

    // Precedence rises in order: an old-style cancellation, then each cancellation event in turn
    // (the last one found wins), then the authorisation, which is used only when no cancellation
    // was found.
    if (r.retCancNFe.cStat > 0) {
        nProt = r.retCancNFe.nProt;
        dhRecbto = r.retCancNFe.dhRecbto;
        m_cancelamentoEncontrado = true;
    }
    for (int i = 0; i < r.procEventoNFe.Count(); ++i) {
        const TRetEventoNFe &evento = r.procEventoNFe[i].RetEventoNFe;
        for (int j = 0; j < evento.retEvento.Count(); ++j) {
            const TRetInfEvento &resposta = evento.retEvento[j].RetInfEvento;
            if (resposta.tpEvento != TfscTpEvento::teCancelamento
                && resposta.tpEvento != TfscTpEvento::teCancelamentoPorSubstituicao)
                continue;
            nProt = resposta.nProt;
            dhRecbto = resposta.dhRegEvento;
            Mensagem = resposta.xMotivo;
            m_cancelamentoEncontrado = true;
        }
    }
    if (!m_cancelamentoEncontrado && !r.protNFe.nProt.isEmpty()) {
        nProt = r.protNFe.nProt;
        dhRecbto = r.protNFe.dhRecbto;
        Mensagem = r.protNFe.xMotivo;
    }

    // The result depends on the answer's cStat, not on which protocol was chosen above.
    const bool resultado = TFiscalNFe::cStatConfirmada(cStat) || TFiscalNFe::cStatCancelado(cStat);
    // When no invoice of the component has the key, the answer is reported without updating or
    // saving anything.
    if (NotaFiscal *nota = NotaDaChave(m_notasFiscais, m_chNFe))
        AtualizarNota(*nota, resultado);
    return resultado;
}

void TNFeConsulta::AtualizarNota(NotaFiscal &Nota, bool Resultado)
{
    const TRetConsSitNFe &r = *m_retorno;
    const TProcNFe &prot = r.protNFe;
    const bool cancelada = TFiscalNFe::cStatCancelado(cStat);
    const bool atualizarXMLCancelado = ConfiguracoesNFe().Geral().AtualizarXMLCancelado;
    // A cancelled invoice keeps its XML unless the settings ask for it to be
    // written again: only its status becomes the cancelled one.
    const bool atualizar = !(cancelada && !atualizarXMLCancelado)
                           && (!r.XMLprotNFe.isEmpty() || TFiscalNFe::cStatConfirmada(prot.cStat));

    // The digest is checked whenever the XML will be rewritten or the answer carries one. A
    // mismatch throws with the protocol number appended, and nothing has been changed yet at that
    // point.
    const TProtocoloRecebido recebido = ProtocoloDaSituacao(prot, r.XMLprotNFe);
    if (atualizar || !prot.digVal.isEmpty()) {
        const QString divergencia = ConferirDigest(Nota, recebido, true);
        if (!divergencia.isEmpty())
            throw EFiscalNFeException(divergencia + QStringLiteral(" Protocolo: ") + prot.nProt);
    }

    TProcNFe &dados = Nota.NFe().procNFe;
    // The status is recorded even when nothing else is updated.
    dados.cStat = cStat;
    if (atualizar) {
        // A cancelled invoice, with the setting on, gets the query's own values and a freshly
        // generated XML. Otherwise the received protocol is copied and the nfeProc is attached to
        // the original XML, using the protocol's version or, when that is empty, VersaoDados.
        if (cancelada && atualizarXMLCancelado) {
            dados.tpAmb = tpAmb;
            dados.verAplic = verAplic;
            dados.chNFe = r.chNFe;
            dados.cStat = cStat;
            dados.xMotivo = xMotivo;
            dados.nProt = nProt;
            dados.dhRecbto = dhRecbto;
            dados.digVal = prot.digVal;
            dados.versao = prot.versao;
            Nota.GerarXML();
        } else {
            CopiarProtocolo(Nota, recebido);
            dados.versao = prot.versao;
            TProcNFe proc;
            ConfigurarGeradorOpcoes(proc.Gerador.Opcoes);
            AnexarNFeProc(Nota, Nota.XMLOriginal(), recebido, prot.versao.isEmpty() ? VersaoDados : prot.versao, proc);
        }
    }

    MontarTextoNFeDFe(Nota);
    // The NFeDFe text is always built, but files are saved only for a positive result, an updated
    // XML and saving enabled.
    if (!Resultado || !atualizar || !ConfiguracoesNFe().Arquivos().Salvar)
        return;
    TArquivosConfNFe &arquivos = ConfiguracoesNFe().Arquivos();
    // The folder is dated by the emission date or by the current time, depending on the setting.
    const QDateTime data = arquivos.EmissaoPathNFe ? Nota.NFe().ide.dEmi : QDateTime::currentDateTime();
    const QString pasta = arquivos.GetPathNFe(data, Nota.NFe().emit.CNPJCPF, Nota.NFe().ide.mod);
    if (!TextoNFeDFe.isEmpty())
        FiscalNFe().SalvarXML(m_chNFe + QStringLiteral("-NFeDFe.xml"), TextoNFeDFe, false, pasta);
    // An existing file at the invoice's name is overwritten with the updated XML. When the
    // computed name differs from that name, the invoice is written again under its own rules.
    if (!Nota.NomeArq.isEmpty() && QFile::exists(Nota.NomeArq))
        FiscalNFe().SalvarXML(Nota.NomeArq, Nota.XMLOriginal());
    if (Nota.CalcularNomeArquivoCompleto() != Nota.NomeArq)
        Nota.GravarXML();
}

void TNFeConsulta::MontarTextoNFeDFe(const NotaFiscal &Nota)
{
    TextoNFeDFe = MontarTextoComEventosDFe(QStringLiteral("NFe"), RespostaXml, versao, Nota.XMLOriginal());
    // The XML declaration is added only when events produced a document, so an empty text stays
    // empty.
    if (!TextoNFeDFe.isEmpty())
        TextoNFeDFe.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

QString TNFeConsulta::GerarMsgLog()
{
    // The digest value comes from the last answer read, so it is valid only after TratarResposta.
    return MsgLogSituacaoDFe(versao, m_chNFe, tpAmb, verAplic, cStat, xMotivo, cUF, dhRecbto, nProt,
                             m_retorno->protNFe.digVal);
}
