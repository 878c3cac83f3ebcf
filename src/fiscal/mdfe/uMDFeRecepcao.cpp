/*
 * Builds the authorisation request for the manifests held in TManifestos and reads its answer, in
 * one of two modes chosen by indSinc. Inicializar takes the layout version from the manifests,
 * DefinirURL picks the endpoint from their state and the configured environment, DefinirDadosMsg
 * assembles the payload, and TratarResposta reads either the batch receipt or the synchronous
 * protocol. In synchronous mode the protocol is checked and attached to its manifest here; in
 * asynchronous mode that is left to the receipt query.
 */
#include "fiscal/mdfe/uMDFeRecepcao.h"

#include "fiscal/dfe/DFeCompactar.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/EFiscalMDFeException.h"
#include "fiscal/mdfe/MDFeAnexarProtocolo.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uManifestos.h"
#include "fiscal/mdfe/uRetConsSitMDFe.h"
#include "fiscal/mdfe/uRetEnvMDFe.h"

namespace mdfe {

namespace {

// Largest request the authority takes: 1024 KB, counted as characters.
constexpr qsizetype kTamanhoMaximoEnvioMDFe = 1024 * 1024;

// The MDFe element of a signed manifest, without what surrounds it.
QString ElementoMDFe(const QString &Xml)
{
    // Without an opening tag there is nothing to cut, so the result is empty and that manifest
    // adds nothing to the request.
    const qsizetype inicio = Xml.indexOf(QLatin1String("<MDFe"));
    if (inicio < 0)
        return QString();
    const qsizetype fim = Xml.indexOf(QLatin1String("</MDFe>"), inicio);
    // 7 is the length of "</MDFe>", so the closing tag is kept: an opening tag at 10 and a closing
    // tag at 50 give mid(10, 47).
    return fim < 0 ? QString() : Xml.mid(inicio, fim + 7 - inicio);
}

} // namespace

TMDFeRecepcao::TMDFeRecepcao(TFiscalMDFe &AOwner, TManifestos &AManifestos)
    : TRecepcaoDFe(AOwner), m_manifestos(AManifestos)
{
    TMDFeRecepcao::Clear();
}

TMDFeRecepcao::~TMDFeRecepcao() = default;

void TMDFeRecepcao::Clear()
{
    TMDFeWebService::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeRecepcao;
    // Set here for a fresh object, and set again in DefinirURL so the layout follows indSinc as it
    // is at send time.
    CodigoLayout = indSinc ? TServicoMDFe::srvRecepcaoSinc : TServicoMDFe::srvRecepcao;
    LimparRecepcao();
    m_textoSincrono.clear();
}

void TMDFeRecepcao::Inicializar()
{
    // The version must be known before the base Inicializar, because DefinirURL passes it to
    // LerEndpoint.
    m_versao = VersaoDosManifestos(m_manifestos);
    TMDFeWebService::Inicializar();
}

void TMDFeRecepcao::DefinirURL()
{
    const int codigoUF = UFDosManifestos(m_manifestos);
    tpAmb = AmbienteConfigurado();
    // Recomputed because indSinc may have changed since Clear ran.
    CodigoLayout = indSinc ? TServicoMDFe::srvRecepcaoSinc : TServicoMDFe::srvRecepcao;
    LerEndpoint(CodigoParaUF(codigoUF), tpAmb, m_versao);
}

void TMDFeRecepcao::DefinirServicoEAction()
{
    // Each mode has its own service name and SOAP action.
    if (indSinc)
        DefinirServicoEAcao(QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("mdfeRecepcao"));
    else
        DefinirServicoEAcao(QStringLiteral("MDFeRecepcao"), QStringLiteral("mdfeRecepcaoLote"));
}

void TMDFeRecepcao::DefinirDadosMsg()
{
    if (indSinc) {
        // The synchronous service takes exactly one manifest, so two or more stop the send here.
        if (m_manifestos.Count() > 1) {
            const QString texto = QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. "
                                                 "Quantidade atual: ")
                                  + QString::number(m_manifestos.Count());
            GerarException(texto);
            // Never send a part of the list as if it were the whole.
            throw EFiscalMDFeException(texto);
        }
        // With an empty list the previous text is kept and compressed.
        if (m_manifestos.Count() > 0)
            m_textoSincrono = ElementoMDFe(m_manifestos[0].XMLAssinado());
        // The synchronous request goes as gzip in base64, not as plain XML.
        MensagemDados = CompactarGZipBase64(m_textoSincrono);
    } else {
        QString manifestos;
        // Each signed manifest contributes only its MDFe element, concatenated in list order
        // inside one enviMDFe with the batch id.
        for (int i = 0; i < m_manifestos.Count(); ++i)
            manifestos += ElementoMDFe(m_manifestos[i].XMLAssinado());
        MensagemDados = QStringLiteral("<enviMDFe ") + AtributoNamespaceMDFe() + QStringLiteral(" versao=\"")
                        + VersaoDados + QStringLiteral("\"><idLote>") + idLote() + QStringLiteral("</idLote>")
                        + manifestos + QStringLiteral("</enviMDFe>");
    }
    // Counts characters of what is sent, so in synchronous mode the compressed text is measured;
    // 1,100,000 characters report 1074 Kbytes.
    if (MensagemDados.size() > kTamanhoMaximoEnvioMDFe)
        GerarException(QStringLiteral("Tamanho do XML de Dados superior a 1024 Kbytes. Tamanho atual: %1 Kbytes")
                           .arg(MensagemDados.size() / 1024));
    // A receipt number from an earlier send is not carried into this one.
    m_nRec.clear();
}

bool TMDFeRecepcao::TratarResposta()
{
    // Both result element names are tried because the two modes answer under different names.
    ExtrairResposta({"mdfeRecepcaoLoteResult", "mdfeRecepcaoResult"});
    if (indSinc)
        return TratarRespostaSincrona();

    return LerReciboDoLote();
}

bool TMDFeRecepcao::TratarRespostaSincrona()
{
    QString texto = RespostaXml;
    // The answer is renamed to the consultation schema so it can be read with the TRetConsSitMDFe
    // reader.
    texto.replace(QLatin1String("retMDFe"), QLatin1String("retConsSitMDFe"), Qt::CaseInsensitive);
    const TProcMDFe &prot = LerRespostaSincrona(texto, &TRetConsSitMDFe::protMDFe);
    const TRetConsSitMDFe &resposta = *m_retConsSit;
    // False unless the answer itself is 100 and its protocol has a processed status.
    if (resposta.cStat != 100 || !TFiscalMDFe::cStatProcessado(prot.cStat))
        return false;

    Manifesto *manifesto = m_manifestos.DaChave(prot.chMDFe);
    // A protocol for a key not in the list is still a successful call, but nothing is attached.
    if (!manifesto)
        return true;
    // The environment and application of the protocol data are the answer's.
    TProtocoloMDFe recebido = ProtocoloDoModelo(prot, resposta.XMLprotMDFe);
    recebido.tpAmb = resposta.tpAmb;
    recebido.verAplic = resposta.verAplic;
    // The digest is checked before the copy, so a protocol for other content never reaches the
    // manifest.
    ConferirDigestMDFe(*manifesto, recebido);
    CopiarProtocoloMDFe(*manifesto, recebido);
    // Only a confirmed status gets the mdfeProc wrapper and is saved; a rejection still leaves its
    // protocol data copied.
    if (TFiscalMDFe::cStatConfirmado(recebido.cStat)) {
        AnexarMDFeProc(*manifesto, manifesto->XMLAssinado(), recebido, VersaoDados);
        SalvarMDFeProcessado(*manifesto);
    }
    return true;
}

QString TMDFeRecepcao::GerarMsgLog()
{
    // Reads the protocol of the synchronous answer.
    const TProcMDFe &prot = m_retConsSit->protMDFe;
    return MsgLogRecepcao(prot, "chMDFe", prot.chMDFe);
}

} // namespace mdfe
