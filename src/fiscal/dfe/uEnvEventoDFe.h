#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/fscTipoEvento.h"
#include "fiscal/dfe/uConfiguracoes.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include <QString>

#include <memory>

// What the event request does the same for every document kind, over the
// kind's web-service base (TServico), its event request (TEvento) and its
// answer reader (TRetEvento): the batch number and result fields, the
// request and answer saved in the event folder (named by the batch number)
// instead of the common one. The kind's class builds, signs, validates and
// reads the events and names the folder.
template <typename TServico, typename TEvento, typename TRetEvento> class TEnvEventoDFe : public TServico {
public:
    int idLote = 0;
    int cStat = 0;
    QString xMotivo;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;

    TRetEvento &EventoRetorno() { return *m_retorno; }

protected:
    template <typename TComponente>
    TEnvEventoDFe(TComponente &AOwner, TEvento &AEvento) : TServico(AOwner), m_evento(AEvento)
    {
    }

    // The results of the previous request emptied.
    void LimparEvento()
    {
        this->SufixoEnvio = QStringLiteral("ped-eve");
        this->SufixoResposta = QStringLiteral("eve");
        cStat = 0;
        xMotivo.clear();
        m_cnpj.clear();
        tpAmb = this->AmbienteConfigurado();
        m_retorno = std::make_unique<TRetEvento>();
    }

    QString GerarPrefixoArquivo() override { return QString::number(idLote); }

    void SalvarEnvio() override
    {
        if (this->Configuracoes->Geral().Salvar)
            SalvarNaPastaDeEventos(this->SufixoEnvio + QStringLiteral(".xml"), this->MensagemDados);
        if (this->Configuracoes->WebServices().Salvar)
            SalvarNaPastaDeEventos(this->SufixoEnvio + QStringLiteral("-soap.xml"), this->Envelope);
    }

    void SalvarResposta() override
    {
        if (this->Configuracoes->Geral().Salvar)
            SalvarNaPastaDeEventos(this->SufixoResposta + QStringLiteral(".xml"), this->RespostaXml);
        if (this->Configuracoes->WebServices().Salvar)
            SalvarNaPastaDeEventos(this->SufixoResposta + QStringLiteral("-soap.xml"), this->RespostaSoap);
    }

    // The kind of the request's first event; teNaoMapeado for an empty one.
    TfscTpEvento TipoDoPrimeiroEvento() const
    {
        return m_evento.Evento.Count() > 0 ? m_evento.Evento[0].InfEvento.tpEvento : TfscTpEvento::teNaoMapeado;
    }

    // The request's first event, whose author (m_cnpj, for the event folder)
    // and environment the call takes; null for an empty request.
    auto *AdotarPrimeiroEvento()
    {
        decltype(&m_evento.Evento[0].InfEvento) primeiro = nullptr;
        if (m_evento.Evento.Count() > 0) {
            primeiro = &m_evento.Evento[0].InfEvento;
            m_cnpj = primeiro->CNPJ;
            tpAmb = primeiro->tpAmb;
        }
        return primeiro;
    }

    // The folder of the request's first event kind and of its author (m_cnpj).
    virtual QString PastaEventos() = 0;

    TEvento &m_evento;
    std::unique_ptr<TRetEvento> m_retorno;
    // The author of the first event, for the event folder.
    QString m_cnpj;

private:
    void SalvarNaPastaDeEventos(const QString &Sufixo, const QString &Texto)
    {
        this->ComponenteDFe->SalvarXML(GerarPrefixoArquivo() + u'-' + Sufixo, Texto, true, PastaEventos());
    }
};
