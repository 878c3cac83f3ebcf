#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/uRetornoServico.h"

#include <QDateTime>
#include <QString>

#include <memory>

// What the authorisation request does the same for every document kind, over
// the kind's web-service base (TServico), its batch receipt reader (TRetEnv)
// and its situation reader (TRetConsSit), which reads a synchronous answer:
// the batch number, the receipt fields, the reading of an asynchronous
// answer (true for cStat 103), the first reading of a synchronous one, the
// names of the saved files and the log text. The kind's class builds the
// request and attaches the protocol of a synchronous answer.
template <typename TServico, typename TRetEnv, typename TRetConsSit>
class TRecepcaoDFe : public TServico, public TRetornoServico {
public:
    QString idLote() const { return m_idLote.trimmed(); }
    void SetidLote(const QString &AValue) { m_idLote = AValue; }
    bool indSinc = false;

    QString nRec() const { return m_nRec.trimmed(); }
    QDateTime dhRecbto;
    int tMed = 0;

    TRetEnv &Recibo() { return *m_retEnvi; }
    TRetConsSit &Protocolo() { return *m_retConsSit; }

protected:
    template <typename TComponente> explicit TRecepcaoDFe(TComponente &AOwner) : TServico(AOwner) {}

    // The results of the previous request emptied.
    void LimparRecepcao()
    {
        this->SufixoEnvio = QStringLiteral("env-lot");
        this->SufixoResposta = QStringLiteral("rec");
        LimparRetorno(this->AmbienteConfigurado(), this->UFConfigurada());
        m_nRec.clear();
        dhRecbto = QDateTime();
        tMed = 0;
        m_retEnvi = std::make_unique<TRetEnv>();
        m_retConsSit = std::make_unique<TRetConsSit>();
    }

    // Whether this request went synchronously (its answer then carries the
    // protocol).
    virtual bool Sincrona() const { return indSinc; }

    // The asynchronous answer (RespostaXml) read: the receipt to poll.
    bool LerReciboDoLote()
    {
        TRetEnv &recibo = *m_retEnvi;
        recibo.Leitor.Arquivo = this->RespostaXml;
        recibo.LerXml();
        CopiarRetorno(recibo);
        m_nRec = recibo.infRec.nRec;
        dhRecbto = recibo.infRec.dhRecbto;
        tMed = recibo.infRec.tMed;
        this->Mensagem = xMotivo;
        return cStat == 103;
    }

    // A synchronous answer, renamed to the situation answer's root, read
    // into Protocolo(); the status and reason are the protocol's (the
    // member ProtocoloLido) when it has them, else the answer's.
    template <typename TProt> const TProt &LerRespostaSincrona(const QString &Texto, TProt TRetConsSit::*ProtocoloLido)
    {
        TRetConsSit &resposta = *m_retConsSit;
        resposta.Leitor.Arquivo = Texto;
        resposta.LerXml();
        const TProt &prot = resposta.*ProtocoloLido;
        versao = resposta.versao;
        tpAmb = resposta.tpAmb;
        verAplic = resposta.verAplic;
        cUF = resposta.cUF;
        cStat = prot.cStat > 0 ? prot.cStat : resposta.cStat;
        xMotivo = prot.xMotivo.isEmpty() ? resposta.xMotivo : prot.xMotivo;
        this->Mensagem = xMotivo;
        return prot;
    }

    // The saved files take the batch number; a synchronous answer takes the
    // receipt number when there is one.
    QString GerarPrefixoArquivo() override
    {
        if (!Sincrona())
            return idLote();
        if (!nRec().isEmpty()) {
            this->SufixoResposta = QStringLiteral("pro-rec");
            return nRec();
        }
        this->SufixoResposta = QStringLiteral("pro-lot");
        return idLote();
    }

    // The log text: of the protocol (key named RotuloChave) for a
    // synchronous answer, else of the receipt.
    template <typename TProt> QString MsgLogRecepcao(const TProt &Prot, const char *RotuloChave, const QString &Chave)
    {
        if (Sincrona()) {
            return TServico::FormatarLog(
                "Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
                "Status Descrição: %s \r\nUF: %s \r\ndhRecbto: %s \r\n%s: %s \r\n",
                {versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(Prot.cStat), Prot.xMotivo,
                 CodigoParaUF(cUF), TServico::FormatarDataHoraLog(Prot.dhRecbto), QString::fromLatin1(RotuloChave), Chave});
        }
        return TServico::FormatarLog(
            "Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
            "Status Descrição: %s \r\nUF: %s \r\nRecibo: %s \r\nRecebimento: %s \r\nTempo Médio: %s \r\n",
            {versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, CodigoParaUF(cUF), nRec(),
             TServico::FormatarDataHoraLog(dhRecbto), QString::number(tMed)});
    }

    QString m_nRec;
    std::unique_ptr<TRetEnv> m_retEnvi;
    std::unique_ptr<TRetConsSit> m_retConsSit;

private:
    QString m_idLote;
};
