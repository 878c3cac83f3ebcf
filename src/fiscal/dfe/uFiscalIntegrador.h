#pragma once

#include "fiscal/dfe/fscFormatoCampo.h"
#include "fiscal/dfe/uComandoIntegrador.h"
#include "fiscal/dfe/uFiscalComponent.h"

#include "platform/base/Exception.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TGerador;

class EIntegradorException : public Exception {
public:
    using Exception::Exception;
};

// Writes the frame of an Integrador command: Integrador / Identificador /
// Componente / Metodo, and the Parametros group when IncluirParametros.
class TMetodo {
public:
    explicit TMetodo(TGerador &AGerador) : m_gerador(AGerador) {}
    bool IncluirParametros = true;
    void Abrir(int NumeroSessao, const QString &Componente, const QString &Metodo);
    void Fechar();

private:
    TGerador &m_gerador;
};

// Writes one Parametro group (Nome, Valor).
class TParametro {
public:
    explicit TParametro(TGerador &AGerador) : m_gerador(AGerador) {}
    // A value holding "<![CDATA[" is written as it is; any other is cleaned
    // and escaped like every writer field when TratarTexto.
    void Gerar(const QString &Nome, const QString &Valor, TfscFormatoCampo Formato = TfscFormatoCampo::fcTexto,
               bool TratarTexto = true);

private:
    TGerador &m_gerador;
};

// Client of the tax authority's Integrador program, which carries fiscal
// messages in files instead of HTTPS: a command file goes into its input
// folder, the answer with the same exchange number (numeroSessao) is polled
// in its output folder. The Integrador is a Windows program; its fixed
// folders "C:\Integrador\Input\" and "C:\Integrador\Output\" are, by
// default, those of the Wine drive C: of the user ($WINEPREFIX, else
// ~/.wine, + "/drive_c/Integrador/Input/" and ".../Output/"); both are
// settings.
//
// One command at a time; the wait sleeps on the caller's thread.
class TFiscalIntegrador : public TFiscalComponent {
public:
    TFiscalIntegrador();
    ~TFiscalIntegrador() override;

    static QString PastaInputPadrao();
    static QString PastaOutputPadrao();

    QString PastaInput() const;
    void SetPastaInput(const QString &AValue);
    QString PastaOutput() const;
    void SetPastaOutput(const QString &AValue);
    // Seconds to wait for an answer; never less than TimeoutMinimo.
    int Timeout() const;
    void SetTimeout(int AValue);
    // Seconds always waited at least (25), and the interval after which a
    // command file the Integrador has not taken is written again (5000 ms).
    int TimeoutMinimo = 25;
    int IntervaloReenvio = 5000;
    // Log file; empty: no file log.
    QString ArqLOG;
    std::function<void(const QString &Linha, bool &Tratado)> OnGravarLog;
    std::function<void(int &NumeroSessao)> OnGetNumeroSessao;
    bool ErroTimeout() const;
    TComandoIntegrador &ComandoIntegrador() { return *m_comando; }

    // The request being prepared.
    int NumeroSessao = 0;
    QString NomeComponente;
    // "name=value" entries, in order.
    QStringList Parametros;
    // The last answer split at "|".
    QStringList Respostas;

    QString Metodo() const { return m_metodo; }
    // "H" + name in homologation.
    void NomeMetodo(const QString &Nome, bool Homologacao);
    void Limpar();
    // Sends the command and waits for its answer; raises EIntegradorException
    // or EComandoIntegradorException.
    QString Enviar(bool AdicionarNumeroSessao);

    // One log line: to OnGravarLog, and to ArqLOG unless handled.
    void GravarLog(const QString &Mensagem);

private:
    [[noreturn]] void Falhar(const QString &Mensagem);
    QString GerarXMLComando();

    std::unique_ptr<TComandoIntegrador> m_comando;
    QString m_metodo;
};
