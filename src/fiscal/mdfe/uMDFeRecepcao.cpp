#include "fiscal/mdfe/uMDFeRecepcao.h"

#include "fiscal/dfe/DFeCompactar.h"
#include "fiscal/dfe/fscEstados.h"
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
    const qsizetype inicio = Xml.indexOf(QLatin1String("<MDFe"));
    if (inicio < 0)
        return QString();
    const qsizetype fim = Xml.indexOf(QLatin1String("</MDFe>"), inicio);
    return fim < 0 ? QString() : Xml.mid(inicio, fim + 7 - inicio);
}

} // namespace

TMDFeRecepcao::TMDFeRecepcao(TFiscalMDFe &AOwner, TManifestos &AManifestos)
    : TMDFeWebService(AOwner), m_manifestos(AManifestos)
{
    TMDFeRecepcao::Clear();
}

TMDFeRecepcao::~TMDFeRecepcao() = default;

void TMDFeRecepcao::Clear()
{
    TMDFeWebService::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeRecepcao;
    CodigoLayout = indSinc ? TServicoMDFe::srvRecepcaoSinc : TServicoMDFe::srvRecepcao;
    SufixoEnvio = QStringLiteral("env-lot");
    SufixoResposta = QStringLiteral("rec");
    LimparRetorno(AmbienteConfigurado(), UFConfigurada());
    m_nRec.clear();
    dhRecbto = QDateTime();
    tMed = 0;
    m_textoSincrono.clear();
    m_retEnviMDFe = std::make_unique<TretEnvMDFe>();
    m_retConsSitMDFe = std::make_unique<TRetConsSitMDFe>();
}

void TMDFeRecepcao::Inicializar()
{
    m_versao = VersaoDosManifestos(m_manifestos);
    TMDFeWebService::Inicializar();
}

void TMDFeRecepcao::DefinirURL()
{
    const int codigoUF = UFDosManifestos(m_manifestos);
    tpAmb = AmbienteConfigurado();
    CodigoLayout = indSinc ? TServicoMDFe::srvRecepcaoSinc : TServicoMDFe::srvRecepcao;
    LerEndpoint(CodigoParaUF(codigoUF), tpAmb, m_versao);
}

void TMDFeRecepcao::DefinirServicoEAction()
{
    if (indSinc)
        DefinirServicoEAcao(QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("mdfeRecepcao"));
    else
        DefinirServicoEAcao(QStringLiteral("MDFeRecepcao"), QStringLiteral("mdfeRecepcaoLote"));
}

void TMDFeRecepcao::DefinirDadosMsg()
{
    if (indSinc) {
        if (m_manifestos.Count() > 1) {
            const QString texto = QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. "
                                                 "Quantidade atual: ")
                                  + QString::number(m_manifestos.Count());
            GerarException(texto);
            // Never send a part of the list as if it were the whole.
            throw EFiscalMDFeException(texto);
        }
        if (m_manifestos.Count() > 0)
            m_textoSincrono = ElementoMDFe(m_manifestos[0].XMLAssinado());
        MensagemDados = CompactarGZipBase64(m_textoSincrono);
    } else {
        QString manifestos;
        for (int i = 0; i < m_manifestos.Count(); ++i)
            manifestos += ElementoMDFe(m_manifestos[i].XMLAssinado());
        MensagemDados = QStringLiteral("<enviMDFe ") + AtributoNamespaceMDFe() + QStringLiteral(" versao=\"")
                        + VersaoDados + QStringLiteral("\"><idLote>") + idLote() + QStringLiteral("</idLote>")
                        + manifestos + QStringLiteral("</enviMDFe>");
    }
    if (MensagemDados.size() > kTamanhoMaximoEnvioMDFe)
        GerarException(QStringLiteral("Tamanho do XML de Dados superior a 1024 Kbytes. Tamanho atual: %1 Kbytes")
                           .arg(MensagemDados.size() / 1024));
    m_nRec.clear();
}

QString TMDFeRecepcao::GerarPrefixoArquivo()
{
    if (!indSinc)
        return idLote();
    if (!nRec().isEmpty()) {
        SufixoResposta = QStringLiteral("pro-rec");
        return nRec();
    }
    SufixoResposta = QStringLiteral("pro-lot");
    return idLote();
}

bool TMDFeRecepcao::TratarResposta()
{
    ExtrairResposta({"mdfeRecepcaoLoteResult", "mdfeRecepcaoResult"});
    if (indSinc)
        return TratarRespostaSincrona();

    TretEnvMDFe &recibo = *m_retEnviMDFe;
    recibo.Leitor.Arquivo = RespostaXml;
    recibo.LerXml();
    CopiarRetorno(recibo);
    m_nRec = recibo.infRec.nRec;
    dhRecbto = recibo.infRec.dhRecbto;
    tMed = recibo.infRec.tMed;
    Mensagem = xMotivo;
    return cStat == 103;
}

bool TMDFeRecepcao::TratarRespostaSincrona()
{
    QString texto = RespostaXml;
    texto.replace(QLatin1String("retMDFe"), QLatin1String("retConsSitMDFe"), Qt::CaseInsensitive);
    TRetConsSitMDFe &resposta = *m_retConsSitMDFe;
    resposta.Leitor.Arquivo = texto;
    resposta.LerXml();
    const TProcMDFe &prot = resposta.protMDFe;
    versao = resposta.versao;
    tpAmb = resposta.tpAmb;
    verAplic = resposta.verAplic;
    cUF = resposta.cUF;
    cStat = prot.cStat > 0 ? prot.cStat : resposta.cStat;
    xMotivo = prot.xMotivo.isEmpty() ? resposta.xMotivo : prot.xMotivo;
    Mensagem = xMotivo;
    if (resposta.cStat != 100 || !TFiscalMDFe::cStatProcessado(prot.cStat))
        return false;

    Manifesto *manifesto = m_manifestos.DaChave(prot.chMDFe);
    if (!manifesto)
        return true;
    // The environment and application of the protocol data are the answer's.
    TProtocoloMDFe recebido = ProtocoloDoModelo(prot, resposta.XMLprotMDFe);
    recebido.tpAmb = resposta.tpAmb;
    recebido.verAplic = resposta.verAplic;
    ConferirDigestMDFe(*manifesto, recebido);
    CopiarProtocoloMDFe(*manifesto, recebido);
    if (TFiscalMDFe::cStatConfirmado(recebido.cStat)) {
        AnexarMDFeProc(*manifesto, manifesto->XMLAssinado(), recebido, VersaoDados);
        SalvarMDFeProcessado(*manifesto);
    }
    return true;
}

QString TMDFeRecepcao::GerarMsgLog()
{
    if (indSinc) {
        const TProcMDFe &prot = m_retConsSitMDFe->protMDFe;
        return FormatarLog("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
                           "Status Descrição: %s \r\nUF: %s \r\ndhRecbto: %s \r\nchMDFe: %s \r\n",
                           {versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(prot.cStat), prot.xMotivo,
                            CodigoParaUF(cUF), FormatarDataHoraLog(prot.dhRecbto), prot.chMDFe});
    }
    return FormatarLog("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
                       "Status Descrição: %s \r\nUF: %s \r\nRecibo: %s \r\nRecebimento: %s \r\nTempo Médio: %s \r\n",
                       {versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, CodigoParaUF(cUF),
                        nRec(), FormatarDataHoraLog(dhRecbto), QString::number(tMed)});
}

} // namespace mdfe
