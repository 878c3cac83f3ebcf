#pragma once

#include "fiscal/nfe/uFiscalNFe.h"

#include <QString>

#include <memory>

class TAdministrarCSCNFCe;
class TDistribuicaoDFe;
class TNFeConsulta;
class TNFeConsultaCadastro;
class TNFeEnvEvento;
class TNFeEnvioWebService;
class TNFeInutilizacao;
class TNFeRecepcao;
class TNFeRecibo;
class TNFeRetRecepcao;
class TNFeStatusServico;

// The tax-authority services of the NF-e component, one object per
// operation for the component's lifetime, and the two composite operations
// the component and the issuing window call: the batch send with receipt
// polling (Envia) and the voiding of a range of numbers (Inutiliza).
class TWebServices {
public:
    explicit TWebServices(TFiscalNFe &AOwner);
    ~TWebServices();
    TWebServices(const TWebServices &) = delete;
    TWebServices &operator=(const TWebServices &) = delete;

    TNFeStatusServico &ServicoStatus() { return *m_statusServico; }
    TNFeRecepcao &ServicoEnvio() { return *m_enviar; }
    TNFeRetRecepcao &ServicoRetorno() { return *m_retorno; }
    TNFeRecibo &ServicoRecibo() { return *m_recibo; }
    TNFeConsulta &ServicoConsulta() { return *m_consulta; }
    TNFeInutilizacao &ServicoInutilizacao() { return *m_inutilizacao; }
    TNFeConsultaCadastro &ServicoCadastro() { return *m_consultaCadastro; }
    TNFeEnvEvento &ServicoEvento() { return *m_envEvento; }
    TAdministrarCSCNFCe &ServicoCSC() { return *m_administrarCSC; }
    TDistribuicaoDFe &ServicoDistribuicao() { return *m_distribuicao; }
    TNFeEnvioWebService &ServicoGenerico() { return *m_envioWebService; }

    // Sends the signed invoices and, unless the authority answered a
    // synchronous request itself, polls for the receipt and attaches the
    // protocols. Refuses invoices that already hold an authorisation (100,
    // 150). A failure goes through the component's error routine with the
    // service's message. True may still leave invoices unconfirmed: they are
    // in NaoConfirmadas.
    bool Envia(const QString &ALote, bool ASincrono = false, bool AZipado = false);
    bool Envia(int ALote, bool ASincrono = false, bool AZipado = false);
    // Voids numbers nNFIni to nNFFin of a series. Raises
    // EFiscalNFeException "CNPJ: <digits>, inválido." for a bad CNPJ or CPF.
    void Inutiliza(const QString &CNPJ, const QString &AJustificativa, int Ano, int Modelo, int Serie, int NumeroInicial,
                   int NumeroFinal);

    // The invoices the last Envia left unconfirmed.
    TDocumentosNaoConfirmados NaoConfirmadas;

    // Envia under a hold the caller already has.
    bool Envia(const TFiscalNFe::TChamada &Chamada, const QString &ALote, bool ASincrono, bool AZipado);

private:

    TFiscalNFe &m_fiscal;
    std::unique_ptr<TNFeStatusServico> m_statusServico;
    std::unique_ptr<TNFeRecepcao> m_enviar;
    std::unique_ptr<TNFeRetRecepcao> m_retorno;
    std::unique_ptr<TNFeRecibo> m_recibo;
    std::unique_ptr<TNFeConsulta> m_consulta;
    std::unique_ptr<TNFeInutilizacao> m_inutilizacao;
    std::unique_ptr<TNFeConsultaCadastro> m_consultaCadastro;
    std::unique_ptr<TNFeEnvEvento> m_envEvento;
    std::unique_ptr<TAdministrarCSCNFCe> m_administrarCSC;
    std::unique_ptr<TDistribuicaoDFe> m_distribuicao;
    std::unique_ptr<TNFeEnvioWebService> m_envioWebService;
};
