#pragma once

#include <memory>

namespace mdfe {

class TDistribuicaoDFe;
class TFiscalMDFe;
class TMDFeConsulta;
class TMDFeConsultaMDFeNaoEnc;
class TMDFeEnvEvento;
class TMDFeEnvioWebService;
class TMDFeRecepcao;
class TMDFeRecibo;
class TMDFeRetRecepcao;
class TMDFeStatusServico;

// The tax-authority services of the MDF-e component, one object per
// operation for the component's lifetime. There is no composite operation:
// a caller that sends manifests runs ServicoEnvio and then, for an
// asynchronous send, ServicoRetorno with the receipt number.
class TWebServices {
public:
    explicit TWebServices(TFiscalMDFe &AOwner);
    ~TWebServices();
    TWebServices(const TWebServices &) = delete;
    TWebServices &operator=(const TWebServices &) = delete;

    TFiscalMDFe &FiscalMDFe() const { return m_fiscal; }

    TMDFeStatusServico &ServicoStatus() { return *m_status; }
    TMDFeRecepcao &ServicoEnvio() { return *m_envio; }
    TMDFeRetRecepcao &ServicoRetorno() { return *m_retorno; }
    TMDFeRecibo &ServicoRecibo() { return *m_recibo; }
    TMDFeConsulta &ServicoConsulta() { return *m_consulta; }
    TMDFeEnvEvento &ServicoEvento() { return *m_evento; }
    TMDFeConsultaMDFeNaoEnc &ServicoNaoEncerrados() { return *m_naoEncerrados; }
    TDistribuicaoDFe &ServicoDistribuicao() { return *m_distribuicao; }
    TMDFeEnvioWebService &ServicoGenerico() { return *m_generico; }

private:
    TFiscalMDFe &m_fiscal;
    std::unique_ptr<TMDFeStatusServico> m_status;
    std::unique_ptr<TMDFeRecepcao> m_envio;
    std::unique_ptr<TMDFeRetRecepcao> m_retorno;
    std::unique_ptr<TMDFeRecibo> m_recibo;
    std::unique_ptr<TMDFeConsulta> m_consulta;
    std::unique_ptr<TMDFeEnvEvento> m_evento;
    std::unique_ptr<TMDFeConsultaMDFeNaoEnc> m_naoEncerrados;
    std::unique_ptr<TDistribuicaoDFe> m_distribuicao;
    std::unique_ptr<TMDFeEnvioWebService> m_generico;
};

} // namespace mdfe
