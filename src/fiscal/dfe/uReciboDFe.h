#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/uConsReciDFe.h"
#include "fiscal/dfe/uRetConsReciDFe.h"
#include "fiscal/dfe/uRetornoServico.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

// What a batch receipt query does the same for every document kind, over
// the kind's web-service base (TServico): the receipt number, the request
// consReciXXX, the reading of the answer with its protocols, the log text
// and the polling loop of the asynchronous send. The kind's class names the
// endpoint, the service and the answer's result elements.
template <typename TServico> class TReciboDFe : public TServico, public TRetornoServico {
public:
    QString nRec() const { return m_nRec.trimmed(); }
    void SetnRec(const QString &AValue) { m_nRec = AValue; }

    int cMsg = 0;
    QString xMsg;

    TRetConsReciDFe &Retorno() { return *m_retorno; }

protected:
    // Modelo: the document kind's suffix ("NFe", "MDFe").
    template <typename TComponente>
    TReciboDFe(TComponente &AOwner, const QString &Modelo) : TServico(AOwner), m_modelo(Modelo)
    {
    }

    // The results of the previous query emptied.
    void LimparRecibo()
    {
        this->SufixoEnvio = QStringLiteral("ped-rec");
        this->SufixoResposta = QStringLiteral("pro-rec");
        LimparRetorno(this->AmbienteConfigurado(), this->UFConfigurada());
        cMsg = 0;
        xMsg.clear();
        m_retorno = std::make_unique<TRetConsReciDFe>(m_modelo);
    }

    // MensagemDados: the consReciXXX of the receipt number, in the given
    // namespace attribute.
    void GerarPedidoRecibo(const QString &AtributoNamespace)
    {
        TConsReciDFe pedido(this->VersaoDados, AtributoNamespace, m_modelo);
        pedido.tpAmb = tpAmb;
        pedido.nRec = nRec();
        this->ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
        pedido.GerarXML();
        this->MensagemDados = pedido.Gerador.ArquivoFormatoXML;
    }

    // Reads RespostaXml (already extracted) into Retorno() and the fields;
    // the query's result is ResultadoDaResposta.
    bool LerRetornoRecibo()
    {
        TRetConsReciDFe &retorno = *m_retorno;
        retorno.Leitor.Arquivo = this->RespostaXml;
        retorno.LerXml();
        CopiarRetorno(retorno);
        cMsg = retorno.cMsg;
        xMsg = retorno.xMsg;
        this->Mensagem = xMotivo;
        return ResultadoDaResposta();
    }

    QString GerarMsgLog() override
    {
        return TServico::FormatarLog(
            "Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nRecibo: %s \r\n"
            "Status Código: %s \r\nStatus Descrição: %s \r\nUF: %s \r\n",
            {versao, TipoAmbienteToStr(tpAmb), verAplic, nRec(), QString::number(cStat), xMotivo, CodigoParaUF(cUF)});
    }

    // The answer's log text with the message the authority added.
    QString GerarMsgLogComMensagem()
    {
        return TReciboDFe::GerarMsgLog()
               + TServico::FormatarLog("cMsg: %s \r\nxMsg: %s \r\n", {QString::number(cMsg), xMsg});
    }

    // Whether the answer just read ends this query (104 here).
    virtual bool ResultadoDaResposta() const { return cStat == 104; }

    // The polling of an asynchronous send: waits AguardarConsultaRet, then
    // runs Consultar again while it answers true (the batch still in
    // processing), up to Tentativas retries at least a second apart.
    template <typename TConsulta> static void ConsultarEnquantoEmProcessamento(const TWebServicesConf &ws, TConsulta Consultar)
    {
        Aguardar(ws.AguardarConsultaRet);
        const unsigned intervalo = std::max(1000u, ws.IntervaloTentativas());
        int tentativas = 0;
        while (Consultar() && tentativas < ws.Tentativas()) {
            ++tentativas;
            Aguardar(intervalo);
        }
    }

    std::unique_ptr<TRetConsReciDFe> m_retorno;

private:
    static void Aguardar(unsigned Milissegundos)
    {
        if (Milissegundos > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(Milissegundos));
    }

    QString m_modelo;
    QString m_nRec;
};
