#pragma once

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uFiscalComponent.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

class IniFile;
class QIODevice;
class TConfiguracoes;
class TFiscalIntegrador;
class TFiscalMail;

// Replaces the transport of the web-endpoint calls when assigned: it sends
// Dados and gives back the answer and the HTTP and internal codes (a non-zero
// internal code means the send failed).
using TFiscalDFeOnTransmit =
    std::function<void(const QString &Dados, const QString &URL, const QString &SoapAction, const QString &MimeType,
                       QString &Resposta, int &HTTPResultCode, int &InternalErrorCode)>;
// Decides after a failed send: Retentar sends again, Tratado goes on with an
// empty answer; neither lets the failure propagate.
using TFiscalDFeOnTransmitError =
    std::function<void(int HttpError, int InternalError, const QString &URL, const QString &DadosEnviados,
                       const QString &SoapAction, bool &Retentar, bool &Tratado)>;
// Receives every log line and error of the fiscal layer; Tratado set on an
// error ("ERRO: " ...) lets the caller go on instead of raising.
using TFiscalGravarLog = std::function<void(const QString &ALogLine, bool &Tratado)>;

// Base component of the fiscal documents (the NF-e and MDF-e components
// derive from it). It owns the settings tree and the security facade, holds
// the endpoint table in memory and answers which URL, namespace, SOAP action
// and layout version an operation uses; finds XSD files by version; writes
// XML files; mails documents through a linked TFiscalMail; and is the one
// place where the fiscal layer logs and raises its errors.
//
// Endpoint tables: INI text whose sections are model + "_" + state or shared
// authority + "_" + "P" or "H" ("NFe_SP_P"); keys are the service name,
// "_" and the layout version as "0.00" ("NfeAutorizacao_4.00"), compared
// without regard to case; "Usar" names another section to continue in;
// "WSDL" and "SoapAction" name sections holding the namespace and action of
// each service.
class TFiscalDFe : public TFiscalComponent {
public:
    TFiscalDFe();
    ~TFiscalDFe() override;

    // Made on first use through CreateConfiguracoes (a derived component gets
    // its derived tree); its certificate, proxy, time-out and library settings
    // are then copied into SSL and forwarded on every later change.
    TConfiguracoes &Configuracoes();
    TDFeSSL &SSL();

    TFiscalMail *MAIL() const { return m_mail; }
    void SetMAIL(TFiscalMail *AValue);
    TFiscalIntegrador *Integrador() const { return m_integrador; }
    void SetIntegrador(TFiscalIntegrador *AValue);

    TFiscalDFeOnTransmit OnTransmit;
    TFiscalDFeOnTransmitError OnTransmitError;
    std::function<void()> OnStatusChange;
    TFiscalGravarLog OnGerarLog;
    // Kept inside the facade.
    TDFeSSLAntesDeAssinar OnAntesDeAssinar() const;
    void SetOnAntesDeAssinar(const TDFeSSLAntesDeAssinar &AValue);
    // Shows a log text to the user when WebServices.Visualizar is on (set by
    // the window layer; this layer has no windows).
    std::function<void(const QString &Mensagem)> OnExibirMensagem;

    // The endpoint table from WebServices.Params (filled first when empty);
    // with ApenasSeNaoLido, only when it was not read yet.
    virtual void LerParamsIni(bool ApenasSeNaoLido = true);
    virtual QString GetNomeSchema(const QString &NomeServico);
    // "nfe_v4.00.xsd" gives "4.00"; empty without "_v".
    virtual QString VersaoDoNomeSchema(const QString &NomeArquivo);
    // "4.00"; empty for numbers not above 0.
    virtual QString FormatarVersao(double Versao);
    // The number of a version text ("." or ","), 0 when it is none.
    virtual double StrToVersao(const QString &Versao);
    // The schema file of the version, else of the highest version not above
    // it; Versao becomes the version found (0: none).
    virtual QString LocalizarSchema(const QString &NomeSchema, double &Versao);
    virtual QString GetNomeModeloDFe();
    virtual QString GetNameSpaceURI();
    virtual void EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem = {},
                             const QStringList &sCC = {}, const QStringList &Anexos = {},
                             QIODevice *StreamAnexo = nullptr, const QString &NomeAnexo = QString(),
                             const QStringList &sReplyTo = {});
    virtual double VersaoServico(const QString &AModeloDFe, const QString &AUF, TfscTipoAmbiente ATipoAmbiente,
                                 const QString &ANomeServico, double AVersaoBase);
    virtual QString URLServico(const QString &AModeloDFe, const QString &AUF, TfscTipoAmbiente ATipoAmbiente,
                               const QString &ANomeServico, double AVersaoBase);

    // The value of the key of the version (or of the highest version not
    // above it, or the bare key); Versao becomes the version found (0: none).
    QString LerServicoChave(const QString &ASecao, const QString &AChave, double &Versao);
    QString LerServicoDeSecao(const QString &ASecao, const QString &AChave, double &Versao);
    void LerServicoDeParams(const QString &ModeloDFe, const QString &UF, TfscTipoAmbiente TipoAmbiente,
                            const QString &NomeServico, double &Versao, QString &URL);
    void LerServicoDeParamsCompleto(const QString &ModeloDFe, const QString &UF, TfscTipoAmbiente TipoAmbiente,
                                    const QString &NomeServico, double &Versao, QString &URL, QString &Servico,
                                    QString &SoapAction);

    // Writes XML in UTF-8 (a declaration in front when it has none); the folder
    // is the name's own, else Pasta, else Arquivos.PathSalvar; folders are
    // created. Failures go through GerarException as "Erro ao salvar."; false
    // when a log handler marked that handled.
    bool SalvarXML(const QString &NomeArquivo, const QString &ConteudoXML, bool JaEstaEmUTF8 = false,
                   const QString &Pasta = QString());

    void FazerLog(const QString &Msg, bool &Tratado);
    // "ERRO: " + Msg (+ CR LF + E's message) to the log; raises
    // EFiscalDFeException with the text unless a handler marked it handled.
    void GerarException(const QString &Msg, const std::exception *E = nullptr);

    // Text of any exception of the program.
    static QString TextoDaExcecao(const std::exception &E);

protected:
    virtual std::unique_ptr<TConfiguracoes> CreateConfiguracoes();
    void Notification(TFiscalComponent *AComponent, TOperation Operation) override;

private:
    friend class TConfiguracoes;
    void Preparar();
    IniFile &TabelaServicos();

    std::unique_ptr<TDFeSSL> m_ssl;
    std::unique_ptr<TConfiguracoes> m_configuracoes;
    bool m_preparando = false;
    TFiscalMail *m_mail = nullptr;
    TFiscalIntegrador *m_integrador = nullptr;
    std::unique_ptr<IniFile> m_servicos;
    bool m_servicosLidos = false;
};
