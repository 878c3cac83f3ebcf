#pragma once

#include "platform/base/Exception.h"

#include <QString>

class TFiscalIntegrador;

class EComandoIntegradorException : public Exception {
public:
    using Exception::Exception;
};

// The Integrador's answer frame: group Integrador with Identificador/Valor
// and IntegradorResposta (Codigo, Valor).
class TIntegradorResposta {
public:
    int Identificador = 0;
    QString Codigo;
    QString Valor;
    void LerResposta(const QString &Texto);
    void Limpar();
};

// The file exchange of one command: write it into the input folder, wait for
// the answer file in the output folder.
class TComandoIntegrador {
public:
    explicit TComandoIntegrador(TFiscalIntegrador &AOwner) : m_owner(AOwner) {}

    // Kept trimmed with a trailing "/".
    const QString &PastaInput() const { return m_pastaInput; }
    void SetPastaInput(const QString &AValue);
    const QString &PastaOutput() const { return m_pastaOutput; }
    void SetPastaOutput(const QString &AValue);
    int Timeout = 30;
    bool ErroTimeout = false;
    // The Erro group of the last answer.
    QString Erro;
    // The whole last answer.
    QString Resposta;
    TIntegradorResposta &IntegradorResposta() { return m_resposta; }

    void Limpar();
    // The result of the command (see the client); raises
    // EComandoIntegradorException when the files cannot be written or no
    // answer comes in time.
    QString EnviarComando(int NumeroSessao, const QString &NomeComando, int ATimeout, const QString &XML);

private:
    [[noreturn]] void Falhar(const QString &Mensagem);
    QString CriarArquivo(const QString &NomeArquivo, const QString &XML);
    QString AguardarResposta(int NumeroSessao);
    void ApagarArquivo(const QString &NomeArquivo, const QString &TextoLog);

    TFiscalIntegrador &m_owner;
    QString m_pastaInput;
    QString m_pastaOutput;
    TIntegradorResposta m_resposta;
};
