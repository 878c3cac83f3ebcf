#pragma once

#include <QString>

#include <exception>

class TConfiguracoes;
class TFiscalDFe;
class TGeradorOpcoes;

// Base of every call to a tax-authority endpoint (status, authorisation,
// receipt, consult, voiding, registry, events, distribution). One object is
// one operation of one document kind, created by the component that owns it
// and reused: each Executar starts by clearing the previous call's results.
//
// Executar runs the steps in a fixed order:
//   log "Inicio <class>"; Inicializar (Clear, DefinirURL, DefinirServicoEAction);
//   then, with Finalizar guaranteed at the end: DefinirDadosMsg;
//   DefinirParamsIntegrador (when an Integrador is linked); GerarEnvelope;
//   SalvarEnvio; EnviarDados; TratarResposta (its result is the call's),
//   after which, also when it raised, GerarMsgLog goes to the log and
//   SalvarResposta saves the answer. A failure of EnviarDados or of
//   TratarResposta makes the result false and goes through the component's
//   error routine (GerarMsgErro + CR LF + the cause), which raises
//   EFiscalDFeException unless a log handler marked it handled. Failures
//   before the send are not caught.
//
// A concrete service overrides DefinirServicoEAction (NamespaceServico and
// SoapAction; "*" means no action), DefinirURL (UrlServico and VersaoDados,
// usually from the component's LerServicoDeParams), DefinirDadosMsg
// (MensagemDados), GerarVersaoDadosSoap (the header's version element) and
// TratarResposta (RespostaXml from RespostaSoap, then VerificarSemResposta),
// and sets SufixoEnvio / SufixoResposta to have the call's files saved. The
// base versions of those five report "<operation> não implementado para: "
// and the class name.
class TDFeWebService {
public:
    explicit TDFeWebService(TFiscalDFe *AOwner);
    virtual ~TDFeWebService();
    TDFeWebService(const TDFeWebService &) = delete;
    TDFeWebService &operator=(const TDFeWebService &) = delete;

    // Envelope frame.
    QString PrefixoSoap;
    QString AtributosEnvelope;
    // Element inside the SOAP Header; empty: no Header.
    QString ElementoCabecalho;
    QString ElementoCorpo;

    // The request payload, the envelope exactly as sent, the raw answer, the
    // answer payload the service extracted, and the result text.
    QString MensagemDados;
    QString Envelope;
    QString RespostaSoap;
    QString RespostaXml;
    QString Mensagem;
    QString UrlServico;
    // Layout version of the call as "0.00".
    QString VersaoDados;
    TConfiguracoes *Configuracoes = nullptr;
    TFiscalDFe *ComponenteDFe = nullptr;
    // Name parts of the saved request and answer files; empty: not saved.
    QString SufixoEnvio;
    QString SufixoResposta;
    // Service namespace, the default namespace of the header and body elements.
    QString NamespaceServico;
    QString SoapAction;
    // Empty: "application/soap+xml; charset=utf-8".
    QString MimeType;
    // The call brings documents (the DF-e distribution): it runs under the
    // download deadline (TWebServicesConf::TimeOutDownload) instead of
    // TimeOut. A service that downloads sets it in its constructor.
    bool DownloadDeDocumentos = false;

    virtual bool Executar();
    virtual void Clear();

    // The class name, used in the messages.
    QString NomeClasse() const;

protected:
    virtual void FazerLog(const QString &Msg, bool Exibir);
    virtual void GerarException(const QString &Msg, const std::exception *E = nullptr);
    virtual void Inicializar();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void DefinirParamsIntegrador();
    virtual void GerarEnvelope();
    virtual void SalvarEnvio();
    virtual void EnviarDados();
    virtual bool TratarResposta();
    virtual void SalvarResposta();
    virtual void Finalizar();
    virtual void VerificarSemResposta();
    virtual QString GerarPrefixoWSDL();
    virtual void AssinarMensagem(const QString &AXML, const QString &docElement, const QString &infElement,
                                 const QString &MsgErro, const QString &SignatureNode = QString(),
                                 const QString &SelectionNamespaces = QString(), const QString &IdSignature = QString());
    virtual QString GerarMsgLog();
    virtual QString GerarMsgErro(const std::exception &E);
    virtual QString GerarCabecalhoSoap();
    virtual QString GerarVersaoDadosSoap();
    virtual QString GerarUFSoap();
    virtual QString GerarPrefixoArquivo();

    bool UsaIntegrador() const;
    void ConfigurarGeradorOpcoes(TGeradorOpcoes &Opcoes);

private:
    void EnviarPeloIntegrador();
    void SalvarArquivo(const QString &Prefixo, const QString &Sufixo, const QString &Texto, bool JaEstaEmUTF8);
};
