#pragma once

#include "fiscal/dfe/uLeitor.h"

#include <QString>

#include <exception>

// Sends any XML the caller gives (XmlEnvio) to any URL (UrlEnvio) with the
// SOAP action in SoapAction, and hands back the SOAP body in RespostaXml,
// over the document kind's web-service base (TServico). Nothing is saved.
// True whenever an answer with a body came back.
template <typename TServico> class TEnvioWebServiceDFe : public TServico {
public:
    void Clear() override
    {
        TServico::Clear();
        m_versao.clear();
    }

    QString UrlEnvio;
    QString XmlEnvio;
    // The versao attribute of XmlEnvio's root, read when the call is built.
    const QString &Versao() const { return m_versao; }

protected:
    template <typename TComponente> explicit TEnvioWebServiceDFe(TComponente &AOwner) : TServico(AOwner) {}

    void DefinirServicoEAction() override
    {
        // The action names the service: it is the namespace of the body and
        // header elements.
        this->NamespaceServico = this->SoapAction;
    }

    void DefinirURL() override { this->UrlServico = UrlEnvio; }

    void DefinirDadosMsg() override
    {
        TLeitor leitor;
        leitor.Arquivo = XmlEnvio;
        leitor.Grupo = XmlEnvio;
        m_versao = leitor.LerAtributo(QStringLiteral("versao"));
        this->MensagemDados = XmlEnvio;
    }

    bool TratarResposta() override
    {
        this->ExtrairResposta({"Body"});
        return true;
    }

    QString GerarMsgErro(const std::exception &) override
    {
        return QStringLiteral("WebService: ") + this->NamespaceServico
               + QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
    }

    QString GerarVersaoDadosSoap() override
    {
        return QStringLiteral("<versaoDados>") + m_versao + QStringLiteral("</versaoDados>");
    }

private:
    QString m_versao;
};
