/*
 * Runs the common part of a tax-authority call. The concrete service writes the payload, which is
 * wrapped in a SOAP envelope and sent by the component's OnTransmit handler, a linked Integrador
 * or the component's TDFeSSL, retrying when the transmission-error handler asks. The request and
 * answer files are saved by name prefix and suffix. Settings come from the owner's TConfiguracoes
 * through Configuracoes, while ComponenteDFe supplies logging, the error routine, the security
 * facade and file saving. The Finalizacao guard runs the closing steps even when a step throws,
 * without letting a second failure replace the first.
 */
#include "fiscal/dfe/uDFeWebService.h"

#include "fiscal/dfe/DFeEnderecoHttps.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uConfiguracoes.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uFiscalIntegrador.h"
#include "fiscal/dfe/uGeradorOpcoes.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/dfe/uTimeZoneConf.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// Accepts only non-empty text whose length is a multiple of four, drawn from the base64 alphabet
// with at most two trailing '='. For example, "QUJD" passes, while "QUJ" (length 3) and "QU=D"
// ('=' not at the end) fail. Any whitespace or line break also fails.
bool EhBase64(const QString &texto)
{
    // Static, so the pattern is compiled once and shared by all calls.
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$"));
    return !texto.isEmpty() && texto.size() % 4 == 0 && base64.match(texto).hasMatch();
}

// Runs Finalizar when the block ends, also by an exception.
class Finalizacao {
public:
    explicit Finalizacao(std::function<void()> acao) : m_acao(std::move(acao)) {}
    // noexcept(false) lets the action's own exception escape when the block ends normally. During
    // unwinding, a throw out of a destructor would call std::terminate, so there it is swallowed.
    ~Finalizacao() noexcept(false)
    {
        // Comparing with the count taken at construction tells whether this destructor runs
        // because of an exception thrown inside the guarded block, not one already in flight
        // before the guard was made.
        if (std::uncaught_exceptions() > m_excecoes) {
            try {
                m_acao();
            } catch (...) {
                // The failure already on its way is the one to report.
            }
        } else {
            m_acao();
        }
    }

private:
    std::function<void()> m_acao;
    // Taken when the guard is made, as the baseline for the destructor's comparison.
    int m_excecoes = std::uncaught_exceptions();
};

} // namespace

// The defaults are the SOAP 1.2 frame with the NF-e header and body element names; these are
// public fields, so a derived service can replace them after construction.
TDFeWebService::TDFeWebService(TFiscalDFe *AOwner)
    : PrefixoSoap(QStringLiteral("soap12"))
    , AtributosEnvelope(QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                       "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\""))
    , ElementoCabecalho(QStringLiteral("nfeCabecMsg"))
    , ElementoCorpo(QStringLiteral("nfeDadosMsg"))
    , ComponenteDFe(AOwner)
{
    // Without an owner, Configuracoes stays null. EnviarDados, AssinarMensagem,
    // DefinirParamsIntegrador and ConfigurarGeradorOpcoes dereference the owner or settings
    // without a check, so they need one.
    if (AOwner)
        Configuracoes = &AOwner->Configuracoes();
    // Qualified to make plain that the base Clear runs; a derived override would not be reached
    // during construction anyway.
    TDFeWebService::Clear();
}

TDFeWebService::~TDFeWebService() = default;

QString TDFeWebService::NomeClasse() const
{
    // typeid of *this gives the dynamic type, so a derived service reports its own name.
    const char *nome = typeid(*this).name();
    int estado = 0;
    // __cxa_demangle returns a malloc'd buffer, which is freed by std::free. A nonzero estado or a
    // null result falls back to the mangled name.
    std::unique_ptr<char, decltype(&std::free)> legivel(abi::__cxa_demangle(nome, nullptr, nullptr, &estado), std::free);
    QString resultado = QString::fromLatin1(estado == 0 && legivel ? legivel.get() : nome);
    const qsizetype escopo = resultado.lastIndexOf(QLatin1String("::"));
    // The namespace qualifier is stripped, so ns::TServico becomes TServico.
    return escopo >= 0 ? resultado.mid(escopo + 2) : resultado;
}

bool TDFeWebService::UsaIntegrador() const
{
    return ComponenteDFe && ComponenteDFe->Integrador();
}

void TDFeWebService::Clear()
{
    MensagemDados.clear();
    RespostaSoap.clear();
    RespostaXml.clear();
    Mensagem.clear();
    // The linked Integrador is emptied too, so a call does not start with the previous call's
    // parameters.
    if (UsaIntegrador())
        ComponenteDFe->Integrador()->Limpar();
}

bool TDFeWebService::Executar()
{
    FazerLog(QStringLiteral("Inicio ") + NomeClasse(), false);
    // Inicializar runs before the guard exists, so a failure there skips Finalizar and is not
    // caught below.
    Inicializar();

    bool resultado = false;
    // From here on, Finalizar runs when Executar leaves, whether it returns or throws.
    Finalizacao finalizar([this] { Finalizar(); });
    DefinirDadosMsg();
    if (UsaIntegrador())
        DefinirParamsIntegrador();
    GerarEnvelope();
    SalvarEnvio();
    // Only EnviarDados and TratarResposta are inside the try; failures of DefinirDadosMsg,
    // GerarEnvelope or SalvarEnvio propagate untouched, after Finalizar.
    try {
        EnviarDados();
        {
            // This guard logs and saves the answer right after TratarResposta, even when it
            // throws, before the catch below runs. It is never made when EnviarDados fails, so
            // nothing is saved then.
            Finalizacao registrar([this] {
                FazerLog(GerarMsgLog(), true);
                SalvarResposta();
            });
            resultado = TratarResposta();
        }
    } catch (const std::exception &E) {
        // The component's routine may return instead of raising, so false is set before reporting.
        resultado = false;
        GerarException(GerarMsgErro(E), &E);
    }
    return resultado;
}

// Empty messages are dropped. The component's log always sees a message first, and it is shown
// through OnExibirMensagem only if the log left it unhandled, display was asked for, and
// Visualizar is on.
void TDFeWebService::FazerLog(const QString &Msg, bool Exibir)
{
    if (Msg.isEmpty() || !ComponenteDFe)
        return;
    bool tratado = false;
    ComponenteDFe->FazerLog(Msg, tratado);
    if (!tratado && Exibir && Configuracoes && Configuracoes->WebServices().Visualizar && ComponenteDFe->OnExibirMensagem)
        ComponenteDFe->OnExibirMensagem(Msg);
}

void TDFeWebService::GerarException(const QString &Msg, const std::exception *E)
{
    if (ComponenteDFe) {
        ComponenteDFe->GerarException(Msg, E);
        return;
    }
    // Without an owner an exception is always raised, with the cause's text after kQuebraDFe when
    // E is given.
    throw EFiscalDFeException(E ? Msg + kQuebraDFe + TFiscalDFe::TextoDaExcecao(*E) : Msg);
}

void TDFeWebService::Inicializar()
{
    Clear();
    DefinirURL();
    // If a handled report returns, the run continues with the empty URL.
    if (UrlServico.isEmpty())
        GerarException(QStringLiteral("URL não definida para: ") + NomeClasse());
    else
        ConferirEnderecoHttps(NomeClasse(), UrlServico);
    DefinirServicoEAction();
    if (NamespaceServico.isEmpty())
        GerarException(QStringLiteral("Servico não definido para: ") + NomeClasse());
    if (SoapAction.isEmpty())
        GerarException(QStringLiteral("SoapAction não definido para: ") + NomeClasse());
    // "*" passes the emptiness check above and is then emptied, which sends the request with no
    // action.
    if (SoapAction == QLatin1String("*"))
        SoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction()
{
    // Both are cleared before reporting, so a handled report returns to Inicializar, which then
    // also reports the missing service and action.
    NamespaceServico.clear();
    SoapAction.clear();
    GerarException(QStringLiteral("DefinirServicoEAction não implementado para: ") + NomeClasse());
}

void TDFeWebService::DefinirURL()
{
    GerarException(QStringLiteral("DefinirURL não implementado para: ") + NomeClasse());
}

void TDFeWebService::DefinirDadosMsg()
{
    MensagemDados.clear();
    GerarException(QStringLiteral("DefinirDadosMsg não implementado para: ") + NomeClasse());
}

// Starts the parameter list afresh with the layout version and the configured state code, for
// example versaoDados=4.00 and cUF=35; EnviarPeloIntegrador appends the envelope later.
void TDFeWebService::DefinirParamsIntegrador()
{
    if (!UsaIntegrador())
        return;
    TFiscalIntegrador &integrador = *ComponenteDFe->Integrador();
    integrador.Limpar();
    integrador.Parametros << QStringLiteral("versaoDados=") + VersaoDados
                          << QStringLiteral("cUF=") + QString::number(Configuracoes->WebServices().UFCodigo());
}

void TDFeWebService::GerarEnvelope()
{
    // The same default namespace goes on both the header element and the body element.
    const QString xmlns = QStringLiteral(" xmlns=\"") + NamespaceServico + u'"';
    // With the defaults and namespace N, the result is <soap12:Envelope
    // ...><soap12:Header><nfeCabecMsg
    // xmlns="N">header</nfeCabecMsg></soap12:Header><soap12:Body><nfeDadosMsg
    // xmlns="N">payload</nfeDadosMsg></soap12:Body></soap12:Envelope>.
    QString envelope = u'<' + PrefixoSoap + QStringLiteral(":Envelope ") + AtributosEnvelope + u'>';
    if (!ElementoCabecalho.isEmpty()) {
        envelope += u'<' + PrefixoSoap + QStringLiteral(":Header>");
        envelope += u'<' + ElementoCabecalho + xmlns + u'>';
        envelope += GerarCabecalhoSoap();
        envelope += QStringLiteral("</") + ElementoCabecalho + u'>';
        envelope += QStringLiteral("</") + PrefixoSoap + QStringLiteral(":Header>");
    }
    envelope += u'<' + PrefixoSoap + QStringLiteral(":Body>");
    envelope += u'<' + ElementoCorpo + xmlns + u'>';
    envelope += MensagemDados;
    envelope += QStringLiteral("</") + ElementoCorpo + u'>';
    envelope += QStringLiteral("</") + PrefixoSoap + QStringLiteral(":Body>");
    envelope += QStringLiteral("</") + PrefixoSoap + QStringLiteral(":Envelope>");
    // The envelope is built in a local, so Envelope changes only if every part was produced.
    Envelope = envelope;
}

QString TDFeWebService::GerarCabecalhoSoap()
{
    // The version is produced first, so an unimplemented GerarVersaoDadosSoap is reported before
    // GerarUFSoap runs; the text still puts cUF first.
    const QString versao = GerarVersaoDadosSoap();
    return GerarUFSoap() + versao;
}

QString TDFeWebService::GerarVersaoDadosSoap()
{
    GerarException(QStringLiteral("GerarVersaoDadosSoap não implementado para: ") + NomeClasse());
    return QString();
}

QString TDFeWebService::GerarUFSoap()
{
    // Without settings, the state code is written as 0.
    return QStringLiteral("<cUF>") + QString::number(Configuracoes ? Configuracoes->WebServices().UFCodigo() : 0)
        + QStringLiteral("</cUF>");
}

QString TDFeWebService::GerarPrefixoWSDL()
{
    return (ComponenteDFe ? ComponenteDFe->GetNameSpaceURI() : QString()) + QStringLiteral("/wsdl/");
}

QString TDFeWebService::GerarPrefixoArquivo()
{
    // A timestamp to the second. SalvarEnvio and SalvarResposta each take it once, so a pair of
    // files shares a prefix, but a request and its answer may differ.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
}

void TDFeWebService::SalvarArquivo(const QString &Prefixo, const QString &Sufixo, const QString &Texto, bool JaEstaEmUTF8)
{
    // The file name is the prefix, '-', and the suffix, for example <key>-ped-sit.xml.
    ComponenteDFe->SalvarXML(Prefixo + u'-' + Sufixo, Texto, JaEstaEmUTF8);
}

void TDFeWebService::SalvarEnvio()
{
    if (SufixoEnvio.isEmpty() || !ComponenteDFe)
        return;
    const QString prefixo = GerarPrefixoArquivo();
    // The payload is saved when Geral().Salvar is on and the whole envelope when
    // WebServices().Salvar is on. Whether each text counts as already UTF-8 follows from
    // XmlEstaAssinado.
    if (Configuracoes->Geral().Salvar)
        SalvarArquivo(prefixo, SufixoEnvio + QStringLiteral(".xml"), MensagemDados, XmlEstaAssinado(MensagemDados));
    if (Configuracoes->WebServices().Salvar)
        SalvarArquivo(prefixo, SufixoEnvio + QStringLiteral("-soap.xml"), Envelope, XmlEstaAssinado(Envelope));
}

void TDFeWebService::SalvarResposta()
{
    if (SufixoResposta.isEmpty() || !ComponenteDFe)
        return;
    const QString prefixo = GerarPrefixoArquivo();
    // Answers are always passed as already UTF-8.
    if (Configuracoes->Geral().Salvar)
        SalvarArquivo(prefixo, SufixoResposta + QStringLiteral(".xml"), RespostaXml, true);
    if (Configuracoes->WebServices().Salvar)
        SalvarArquivo(prefixo, SufixoResposta + QStringLiteral("-soap.xml"), RespostaSoap, true);
}

void TDFeWebService::EnviarDados()
{
    RespostaXml.clear();
    RespostaSoap.clear();
    TDFeSSL &ssl = ComponenteDFe->SSL();

    const TCertificadosConf &certificado = Configuracoes->Certificados();
    // Expiry is checked only with a configured certificate and VerificarValidade on. It throws
    // outside the retry loop, so OnTransmitError is not consulted.
    if (certificado.CertificadoConfigurado() && certificado.VerificarValidade) {
        const QDateTime validade = ssl.ObterValidadeCertificado();
        if (QDateTime::currentDateTime() > validade)
            throw EFiscalDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ")
                                      + validade.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // The declaration is prepended only for XML content, never to a signed envelope or one already
    // declaring UTF-8. It stays in Envelope, so retries do not add it again.
    if ((MimeType.isEmpty() || MimeType.contains(QLatin1String("xml"), Qt::CaseInsensitive))
        && !XmlEstaAssinado(Envelope) && !DeclaraUTF8(Envelope))
        Envelope.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    bool retentar = true;
    while (retentar) {
        retentar = false;
        bool tratado = false;
        RespostaXml.clear();
        RespostaSoap.clear();
        int codigoHttp = 0;
        int codigoInterno = 0;
        try {
            // OnTransmit is tried first, then a linked Integrador, then the security facade. From
            // the handler, a nonzero internal code counts as a failure.
            if (ComponenteDFe->OnTransmit) {
                ComponenteDFe->OnTransmit(Envelope, UrlServico, SoapAction, MimeType, RespostaSoap, codigoHttp,
                                          codigoInterno);
                if (codigoInterno != 0)
                    throw EFiscalDFeException(QStringLiteral("Erro ao Transmitir"));
            } else if (UsaIntegrador()) {
                EnviarPeloIntegrador();
            } else {
                try {
                    RespostaSoap = ssl.Enviar(Envelope, UrlServico, SoapAction, MimeType, DownloadDeDocumentos);
                } catch (...) {
                    // The codes are read on failure too, so the error handler receives them, then
                    // the original exception is rethrown.
                    codigoHttp = ssl.CodigoRespostaHTTP();
                    codigoInterno = ssl.CodigoErroInterno();
                    throw;
                }
                codigoHttp = ssl.CodigoRespostaHTTP();
                codigoInterno = ssl.CodigoErroInterno();
            }
        } catch (const std::exception &) {
            if (ComponenteDFe->OnTransmitError)
                ComponenteDFe->OnTransmitError(codigoHttp, codigoInterno, UrlServico, Envelope, SoapAction, retentar,
                                               tratado);
            // Without a retry or a handled mark, the failure reaches Executar. Handled without a
            // retry, the loop ends with an empty answer and Executar goes on to TratarResposta.
            if (!retentar && !tratado)
                throw;
            RespostaSoap.clear();
        }
    }
}

void TDFeWebService::EnviarPeloIntegrador()
{
    TFiscalIntegrador &integrador = *ComponenteDFe->Integrador();
    // The envelope goes as base64 of its UTF-8 bytes.
    integrador.Parametros.append(QStringLiteral("dados=") + QString::fromLatin1(Envelope.toUtf8().toBase64()));
    integrador.Enviar(true);
    const QStringList campos = integrador.Respostas;
    if (campos.size() >= 7) {
        const QString resposta = campos.at(6).trimmed();
        // The answer is the seventh field, decoded when it looks like base64 after trimming;
        // otherwise the untrimmed field is used as it is.
        RespostaSoap = EhBase64(resposta) ? QString::fromUtf8(QByteArray::fromBase64(resposta.toLatin1())) : campos.at(6);
        return;
    }
    if (campos.size() < 2)
        throw EFiscalDFeException(QStringLiteral("Resposta do Integrador inválida"));
    // With three to six fields the third is the error text; with exactly two, value(2) yields an
    // empty message.
    throw EFiscalDFeException(campos.value(2));
}

bool TDFeWebService::TratarResposta()
{
    GerarException(QStringLiteral("TratarResposta não implementado para: ") + NomeClasse());
    return false;
}

void TDFeWebService::Finalizar()
{
}

void TDFeWebService::VerificarSemResposta()
{
    if (!RespostaXml.isEmpty())
        return;
    QString texto = QStringLiteral("Erro ao obter resposta do webservice.");
    // Any raw answer is appended to show what came back.
    if (!RespostaSoap.isEmpty())
        texto += kQuebraDFe + RespostaSoap;
    throw EFiscalDFeException(texto);
}

void TDFeWebService::AssinarMensagem(const QString &AXML, const QString &docElement, const QString &infElement,
                                     const QString &MsgErro, const QString &SignatureNode,
                                     const QString &SelectionNamespaces, const QString &IdSignature)
{
    try {
        // On success the signed text replaces MensagemDados; on failure MensagemDados is left as
        // it was.
        MensagemDados = ComponenteDFe->SSL().Assinar(AXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                                                     IdSignature);
    } catch (const std::exception &E) {
        QString texto = MsgErro;
        if (!texto.isEmpty())
            texto += kQuebraDFe;
        // Only the text is passed on, not the exception, so the message is MsgErro, a break when
        // MsgErro is non-empty, and the cause.
        GerarException(texto + TFiscalDFe::TextoDaExcecao(E));
    }
}

QString TDFeWebService::GerarMsgLog()
{
    // Empty by default, which FazerLog drops.
    return QString();
}

QString TDFeWebService::GerarMsgErro(const std::exception &)
{
    return QString();
}

void TDFeWebService::ConfigurarGeradorOpcoes(TGeradorOpcoes &Opcoes)
{
    const TGeralConf &geral = Configuracoes->Geral();
    Opcoes.FormatoAlerta = geral.FormatoAlerta();
    Opcoes.RetirarAcentos = geral.RetirarAcentos;
    Opcoes.RetirarEspacos = geral.RetirarEspacos;
    Opcoes.IdentarXML = geral.IdentarXML;
    Opcoes.QuebraLinha = Configuracoes->WebServices().QuebradeLinha;
    // Also assigns the endpoint's TimeZoneConf to TimeZoneConfGlobal(), so the effect reaches past
    // these options.
    TimeZoneConfGlobal().Assign(Configuracoes->WebServices().TimeZoneConf);
}
