#pragma once

#include "fiscal/dfe/DFeCryptUtil.h"
#include "fiscal/dfe/DFeSSLTypes.h"
#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uTimeZoneConf.h"

#include <QString>
#include <QStringList>

class IniFile;
class TConfiguracoes;

// Endpoint access: issuer's state, environment, proxy, time-outs, the
// receipt-polling rhythm of the document kinds, saving of the SOAP texts and
// the endpoint table (Params), which is filled, when empty, from the file
// named by TArquivosConf::IniServicos when it exists, else from the table
// built into the program under NomeRecurso.
class TWebServicesConf {
public:
    explicit TWebServicesConf(TConfiguracoes &AOwner);
    virtual ~TWebServicesConf();
    TWebServicesConf(const TWebServicesConf &) = delete;
    TWebServicesConf &operator=(const TWebServicesConf &) = delete;

    bool Visualizar = false;
    // Only the 27 state initials (exact letter case) are taken; anything
    // else is ignored.
    const QString &UF() const { return m_uf; }
    void SetUF(const QString &AValue);
    int UFCodigo() const { return m_ufCodigo; }
    TfscTipoAmbiente Ambiente = TfscTipoAmbiente::taHomologacao;
    int AmbienteCodigo() const { return Ambiente == TfscTipoAmbiente::taProducao ? 1 : 2; }

    const QString &ProxyHost() const { return m_proxyHost; }
    void SetProxyHost(const QString &AValue);
    const QString &ProxyPort() const { return m_proxyPort; }
    void SetProxyPort(const QString &AValue);
    const QString &ProxyUser() const { return m_proxyUser; }
    void SetProxyUser(const QString &AValue);
    QString ProxyPass() const { return m_proxyPass.Valor(); }
    void SetProxyPass(const QString &AValue);

    unsigned AguardarConsultaRet = 0;
    int Tentativas() const { return m_tentativas; }
    void SetTentativas(int AValue) { m_tentativas = AValue <= 0 ? 5 : AValue; }
    unsigned IntervaloTentativas() const { return m_intervaloTentativas; }
    void SetIntervaloTentativas(unsigned AValue) { m_intervaloTentativas = AValue < 1000 ? 1000 : AValue; }
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;

    const QStringList &Params() const { return m_params; }
    void SetParams(const QStringList &AValue) { m_params = AValue; }

    // Deadline of a whole call in ms (0 or less: kTimeOutPadraoMs), and of a
    // download of documents (0 or less: kTimeOutDownloadPadraoMs).
    int TimeOut() const { return m_timeOut; }
    void SetTimeOut(int AValue);
    int TimeOutDownload() const { return m_timeOutDownload; }
    void SetTimeOutDownload(int AValue);
    // Largest answer accepted from a server, in bytes (0 or less:
    // kTamanhoMaximoPadrao).
    qint64 TamanhoMaximoResposta() const { return m_tamanhoMaximoResposta; }
    void SetTamanhoMaximoResposta(qint64 AValue);
    bool TimeOutPorThread() const { return m_timeOutPorThread; }
    void SetTimeOutPorThread(bool AValue);
    QString QuebradeLinha = QStringLiteral("|");
    TTimeZoneConf TimeZoneConf;
    TSSLType SSLType() const { return m_sslType; }
    void SetSSLType(TSSLType AValue);

    // Name of the built-in table and base name of the file that replaces it.
    QString NomeRecurso = QStringLiteral("FiscalServicos");

    // The text of the IniServicos file; empty when it is not there.
    virtual QString LerArquivoServicos() const;
    // The built-in table named NomeRecurso; raises EFiscalDFeException when
    // the program has none of that name.
    virtual QString LerRecursoServicos() const;
    // Params from the file, else from the built-in table.
    virtual void CarregarParams();

    virtual void Assign(const TWebServicesConf &Origem);
    virtual void GravarIni(IniFile &AIni) const;
    virtual void LerIni(const IniFile &AIni);

protected:
    TConfiguracoes &m_owner;

private:
    QString m_uf = QStringLiteral("SP");
    int m_ufCodigo = 35;
    QString m_proxyHost;
    QString m_proxyPort;
    QString m_proxyUser;
    DFeSegredo m_proxyPass;
    int m_tentativas = 5;
    unsigned m_intervaloTentativas = 1000;
    QStringList m_params;
    int m_timeOut = kTimeOutPadraoMs;
    int m_timeOutDownload = kTimeOutDownloadPadraoMs;
    qint64 m_tamanhoMaximoResposta = kTamanhoMaximoPadrao;
    bool m_timeOutPorThread = false;
    TSSLType m_sslType = LT_all;
};
