#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uConsStatServ.h"
#include "fiscal/dfe/uRetConsStatServ.h"
#include "fiscal/dfe/uRetornoServico.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include <QDateTime>
#include <QString>

#include <exception>

// What the service status query does the same for every document kind, over
// the kind's web-service base (TServico): the request consStatServ, the
// reading of the answer (True when cStat is 107), the log and error texts.
// The kind's class names the endpoint, the service and the answer's result
// elements.
template <typename TServico> class TStatusServicoDFe : public TServico, public TRetornoServico {
public:
    void Clear() override
    {
        TServico::Clear();
        this->SufixoEnvio = QStringLiteral("ped-sta");
        this->SufixoResposta = QStringLiteral("sta");
        LimparRetorno(this->AmbienteConfigurado(), this->UFConfigurada());
        dhRecbto = QDateTime();
        tMed = 0;
        dhRetorno = QDateTime();
        xObs.clear();
    }

    QDateTime dhRecbto;
    // Seconds.
    int tMed = 0;
    QDateTime dhRetorno;
    QString xObs;

protected:
    template <typename TComponente> explicit TStatusServicoDFe(TComponente &AOwner) : TServico(AOwner) {}

    // MensagemDados: the consStatServ of the configured environment and
    // state. SufixoTag names the kind in the tag (empty for NF-e).
    void GerarPedidoStatus(const QString &AtributoNamespace, const QString &SufixoTag, bool IncluirCUF)
    {
        TConsStatServ pedido(this->VersaoDados, AtributoNamespace, SufixoTag, IncluirCUF);
        pedido.tpAmb = this->AmbienteConfigurado();
        pedido.cUF = this->UFConfigurada();
        this->ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
        pedido.GerarXML();
        this->MensagemDados = pedido.Gerador.ArquivoFormatoXML;
    }

    // Reads RespostaXml (already extracted) into the fields; Mensagem is the
    // reason and the observation. When the settings ask for it, the wait
    // before a receipt query becomes the authority's average time.
    bool LerRetornoStatus(const QString &SufixoTag, TWebServicesConf &ws)
    {
        TRetConsStatServ resposta{SufixoTag};
        resposta.Leitor.Arquivo = this->RespostaXml;
        resposta.LerXml();
        CopiarRetorno(resposta);
        dhRecbto = resposta.dhRecbto;
        tMed = resposta.tMed;
        dhRetorno = resposta.dhRetorno;
        xObs = resposta.xObs;
        this->Mensagem = xMotivo + kQuebraDFe + xObs;
        if (ws.AjustaAguardaConsultaRet)
            ws.AguardarConsultaRet = unsigned(qMax(0, tMed)) * 1000;
        return cStat == 107;
    }

    QString GerarMsgLog() override
    {
        return TServico::FormatarLog(
            "Versão Layout: %s \r\nAmbiente: %s\r\nVersão Aplicativo: %s \r\nStatus Código: %s\r\n"
            "Status Descrição: %s\r\nUF: %s\r\nRecebimento: %s\r\nTempo Médio: %s\r\nRetorno: %s\r\n"
            "Observação: %s\r\n",
            {versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, CodigoParaUF(cUF),
             TServico::FormatarDataHoraLog(dhRecbto), QString::number(tMed), TServico::FormatarDataHoraLog(dhRetorno),
             xObs});
    }

    QString GerarMsgErro(const std::exception &) override
    {
        return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
    }
};
