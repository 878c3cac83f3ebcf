#pragma once

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/uRetornoServico.h"

#include <QDateTime>
#include <QString>

#include <memory>

// What the situation query of one access key does the same for every
// document kind, over the kind's web-service base (TServico) and its
// situation reader (TRetConsSit): the protocol in force, the state of the
// key in the SOAP header, the files named after the key and the first
// reading of the answer. The kind's class names the key, the endpoint and
// the service and brings its document up to date.
template <typename TServico, typename TRetConsSit> class TConsultaDFe : public TServico, public TRetornoServico {
public:
    // The protocol in force (see the kind's class).
    QString nProt;
    QDateTime dhRecbto;

protected:
    template <typename TComponente> explicit TConsultaDFe(TComponente &AOwner) : TServico(AOwner) {}

    // The results of the previous query emptied.
    void LimparConsulta()
    {
        this->SufixoEnvio = QStringLiteral("ped-sit");
        this->SufixoResposta = QStringLiteral("sit");
        LimparRetorno(this->AmbienteConfigurado(), this->UFConfigurada());
        nProt.clear();
        dhRecbto = QDateTime();
        m_retorno = std::make_unique<TRetConsSit>();
    }

    // The digits of the key asked for.
    virtual QString Chave() const = 0;

    QString GerarUFSoap() override
    {
        return QStringLiteral("<cUF>") + QString::number(ExtrairCodigoUFChave(Chave())) + QStringLiteral("</cUF>");
    }

    QString GerarPrefixoArquivo() override { return Chave(); }

    // The answer (RespostaXml, already extracted) read into the reader and
    // the fields; Mensagem is its reason.
    TRetConsSit &LerSituacao()
    {
        TRetConsSit &r = *m_retorno;
        r.Leitor.Arquivo = this->RespostaXml;
        r.LerXml();
        CopiarRetorno(r);
        this->Mensagem = xMotivo;
        return r;
    }

    std::unique_ptr<TRetConsSit> m_retorno;
};
