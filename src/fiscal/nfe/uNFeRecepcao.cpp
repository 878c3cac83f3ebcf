/*
 * Builds an authorisation batch for the component's invoices, sends it and reads the answer.
 * Inicializar takes the document version from the invoices, and that version then selects the URL,
 * the SOAP service and action, and whether indSinc is written. DefinirDadosMsg joins each
 * invoice's signed NFe element into one enviNFe message, optionally gzip-compressed and
 * Base64-encoded, and raises an exception above the size limit. When Sincrona holds,
 * TratarResposta checks the single protocol against its invoice and attaches and saves it;
 * otherwise it reads the batch receipt.
 */
#include "fiscal/nfe/uNFeRecepcao.h"

#include "fiscal/dfe/DFeCompactar.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/NFeAnexarProtocolo.h"
#include "fiscal/nfe/NFeConstantes.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uRetConsSitNFe.h"
#include "fiscal/nfe/uRetEnvNFe.h"

#include <QStringBuilder>

namespace {

// Largest payload the authorities take: 500 KB, counted as 512000 characters.
constexpr qsizetype kTamanhoMaximoLote = 512000;

// The NFe element of a signed invoice, without what surrounds it.
QStringView ElementoNFe(const QString &Xml)
{
    // The element runs from the first "<NFe" to the first "</NFe>" after it, including the closing
    // tag's 6 characters: with "<NFe" at 40 and "</NFe>" at 900 the view is 866 characters long.
    // If either tag is missing the view is empty and the invoice adds nothing to the batch.
    const qsizetype inicio = Xml.indexOf(QLatin1String("<NFe"));
    if (inicio < 0)
        return QStringView();
    const qsizetype fim = Xml.indexOf(QLatin1String("</NFe>"), inicio);
    return fim < 0 ? QStringView() : QStringView(Xml).mid(inicio, fim + 6 - inicio);
}

} // namespace

TNFeRecepcao::TNFeRecepcao(TFiscalNFe &AOwner, TNotasFiscais &ANotasFiscais)
    : TRecepcaoDFe(AOwner), m_notasFiscais(ANotasFiscais)
{
    TNFeRecepcao::Clear();
}

TNFeRecepcao::~TNFeRecepcao() = default;

void TNFeRecepcao::Clear()
{
    TNFeWebService::Clear();
    CodigoStatus = TStatusFiscalNFe::stNFeRecepcao;
    CodigoLayout = TLayOut::LayNfeRecepcao;
    LimparRecepcao();
    NaoConfirmadas.clear();
}

void TNFeRecepcao::Inicializar()
{
    // The version must be known before CabecalhoDaVersao builds the header for it; m_versaoDF is
    // also read later for the service choice and the message.
    m_versaoDF = VersaoDasNotas(m_notasFiscais);
    TNFeWebService::Inicializar();
    CabecalhoDaVersao(m_versaoDF);
}

void TNFeRecepcao::DefinirURL()
{
    tpAmb = AmbienteConfigurado();
    DefinirURLDasNotas(m_notasFiscais, m_versaoDF, TLayOut::LayNfeAutorizacao, TLayOut::LayNfeRecepcao);
}

void TNFeRecepcao::DefinirServicoEAction()
{
    if (CodigoLayout == TLayOut::LayNfeRecepcao)
        DefinirServicoEAcao(QStringLiteral("NfeRecepcao2"));
    else if (m_versaoDF != TfscVersaoDF::ve400)
        DefinirServicoEAcao(QStringLiteral("NfeAutorizacao"));
    else
        DefinirServico40(QStringLiteral("NFeAutorizacao4"), QStringLiteral("nfeAutorizacaoLote"));

    if (CompactarLote) {
        // A compressed batch changes both the action name (suffix ZIP for 4.00, LoteZip before it)
        // and the body element.
        SoapAction += m_versaoDF == TfscVersaoDF::ve400 ? QStringLiteral("ZIP") : QStringLiteral("LoteZip");
        ElementoCorpo = QStringLiteral("nfeDadosMsgZip");
    } else {
        ElementoCorpo = QStringLiteral("nfeDadosMsg");
    }
}

void TNFeRecepcao::DefinirDadosMsg()
{
    QString indicador;
    // indSinc is written for the authorisation layout, for NFC-e, or from version 3.1 on; for an
    // older NF-e on the reception layout the element is left out.
    if (CodigoLayout == TLayOut::LayNfeAutorizacao || ConfiguracoesNFe().Geral().ModeloDF() == TfscModeloDF::moNFCe
        || VersaoDFToDbl(m_versaoDF) >= 3.1)
        indicador = QStringLiteral("<indSinc>") + (indSinc ? u'1' : u'0') + QStringLiteral("</indSinc>");

    // A batch is up to some hundred kilobytes: built in one buffer, each
    // signed invoice copied once.
    QList<QStringView> notas;
    qsizetype tamanho = 256;
    for (int i = 0; i < m_notasFiscais.Count(); ++i) {
        notas.append(ElementoNFe(m_notasFiscais[i].XMLAssinado()));
        tamanho += notas.last().size();
    }
    QString lote;
    lote.reserve(tamanho);
    lote += QStringLiteral("<enviNFe ") % AtributoNamespaceNFe() % QStringLiteral(" versao=\"") % VersaoDados
            % QStringLiteral("\"><idLote>") % idLote() % QStringLiteral("</idLote>") % indicador;
    for (const QStringView nota : std::as_const(notas))
        lote += nota;
    lote += QStringLiteral("</enviNFe>");
    MensagemDados = lote;
    if (CompactarLote)
        MensagemDados = CompactarGZipBase64(MensagemDados);
    // The limit is checked on the text actually sent, after compression and Base64 when enabled;
    // at 600000 characters the message reports 585 Kbytes, by integer division by 1024.
    if (MensagemDados.size() > kTamanhoMaximoLote)
        GerarException(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: %1 Kbytes")
                           .arg(MensagemDados.size() / 1024));
    // The receipt number from an earlier send is dropped, so only the new answer can set it.
    m_nRec.clear();
}

void TNFeRecepcao::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    if (m_notasFiscais.Count() > 0)
        AdicionarParamsIntegradorNFCe(m_notasFiscais[0].NFe());
    DefinirMetodoIntegrador(QStringLiteral("NfeAutorizacaoLote12"));
}

bool TNFeRecepcao::Sincrona() const
{
    // For example, an NF-e of version 3.00 sent with indSinc true is handled as asynchronous.
    const bool antiga = ConfiguracoesNFe().Geral().ModeloDF() == TfscModeloDF::moNFe && VersaoDFToDbl(m_versaoDF) < 3.1;
    return indSinc && !antiga;
}

bool TNFeRecepcao::TratarResposta()
{
    ExtrairResposta({"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult", "nfeResultMsg",
                     "nfeResultMsgZip", "nfeRecepcaoLote2Result"});
    if (Sincrona())
        return TratarRespostaSincrona();

    return LerReciboDoLote();
}

bool TNFeRecepcao::TratarRespostaSincrona()
{
    QString texto = RespostaXml;
    const QLatin1String raiz(texto.contains(QLatin1String("retEnviNFe"), Qt::CaseInsensitive) ? "retEnviNFe"
                                                                                              : "retConsReciNFe");
    // The answer's root is renamed to retConsSitNFe, in every occurrence and in any case, so the
    // situation-query reader can parse it and yield its protNFe.
    texto.replace(raiz, QLatin1String("retConsSitNFe"), Qt::CaseInsensitive);

    const TProcNFe &prot = LerRespostaSincrona(texto, &TRetConsSitNFe::protNFe);
    const TRetConsSitNFe &resposta = *m_retConsSit;
    m_nRec = resposta.nRec;

    NotaFiscal *nota = NotaDaChave(m_notasFiscais, prot.chNFe);
    auto naoConfirmada = [&](const QString &motivo, const QString &protocolo) {
        TDocumentoNaoConfirmado d;
        // When the protocol carries no key, the first invoice's ID is recorded instead; the number
        // comes from the matched invoice, else from the first invoice, else 0.
        d.chave = prot.chNFe.isEmpty() && m_notasFiscais.Count() > 0 ? m_notasFiscais[0].NumID() : prot.chNFe;
        d.numero = nota ? nota->NFe().ide.nNF : (m_notasFiscais.Count() > 0 ? m_notasFiscais[0].NFe().ide.nNF : 0);
        d.cStat = cStat;
        d.xMotivo = motivo;
        d.nProt = protocolo;
        NaoConfirmadas.append(d);
    };
    // Both the answer (cStat 104) and the protocol's own status must be accepted; anything else is
    // recorded with the answer's xMotivo and no protocol number.
    if (resposta.cStat != 104 || !TFiscalNFe::cStatConfirmada(prot.cStat)) {
        naoConfirmada(xMotivo, QString());
        return false;
    }
    // A confirmed protocol whose key matches none of the invoices counts as success but attaches
    // nothing.
    if (!nota)
        return true;

    // The environment and application of the protocol data are the answer's.
    TProtocoloRecebido recebido = ProtocoloDaSituacao(prot, resposta.XMLprotNFe);
    recebido.tpAmb = resposta.tpAmb;
    recebido.verAplic = resposta.verAplic;
    const QString divergencia = ConferirDigest(*nota, recebido);
    if (!divergencia.isEmpty()) {
        // The protocol is not the invoice's: it is neither attached nor saved.
        Mensagem = divergencia + QStringLiteral(" Protocolo: ") + recebido.nProt;
        naoConfirmada(divergencia, recebido.nProt);
        FazerLog(QStringLiteral("ERRO: ") + Mensagem, false);
        return false;
    }
    // The protocol data are copied, the nfeProc is built from the signed XML and the invoice is
    // saved only after the digest check passes.
    CopiarProtocolo(*nota, recebido);
    TProcNFe proc;
    ConfigurarGeradorOpcoes(proc.Gerador.Opcoes);
    AnexarNFeProc(*nota, nota->XMLAssinado(), recebido, VersaoDados, proc);
    SalvarNFeProcessada(*nota);
    return true;
}

QString TNFeRecepcao::GerarMsgLog()
{
    const TProcNFe &prot = m_retConsSit->protNFe;
    return MsgLogRecepcao(prot, "chNFe", prot.chNFe);
}
