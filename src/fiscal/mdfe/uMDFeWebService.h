#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uDFeWebService.h"
#include "fiscal/dfe/uRetornoServico.h"
#include "fiscal/mdfe/MDFeConversao.h"
#include "fiscal/mdfe/uFiscalMDFe.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace mdfe {

class TConfiguracoesMDFe;
class TManifestos;

// Base of every MDF-e call: the component's MDF-e settings, the service that
// names the call in the endpoint table (CodigoLayout), the component status
// shown while the call runs and the SOAP header "mdfeCabecMsg" with cUF and
// versaoDados, which every MDF-e call carries. The namespace and SOAP action
// are always built from the service and operation names (the endpoint
// table gives the address only).
//
// An answer without the service's result element fails the call with
// "Erro ao obter resposta do webservice." and the raw answer, through the
// component's error routine: it is never taken for an empty answer.
class TMDFeWebService : public TDFeWebService {
public:
    explicit TMDFeWebService(TFiscalMDFe &AOwner);

    void Clear() override;

    TConfiguracoesMDFe &ConfiguracoesMDFe() const;
    TFiscalMDFe &FiscalMDFe() const { return m_fiscalMDFe; }

    TStatusFiscalMDFe CodigoStatus = TStatusFiscalMDFe::stMDFeIdle;
    TServicoMDFe CodigoLayout = TServicoMDFe::srvStatusServico;

protected:
    void Inicializar() override;
    void DefinirURL() override;
    void Finalizar() override;
    QString GerarVersaoDadosSoap() override;

    TfscTipoAmbiente AmbienteConfigurado() const;
    int UFConfigurada() const;
    // The endpoint of CodigoLayout for a state's section, environment and
    // layout version: UrlServico, and VersaoDados the version found as "0.00".
    void LerEndpoint(const QString &UF, TfscTipoAmbiente Ambiente, TVersaoMDFe Versao);
    // NamespaceServico = WSDL prefix + Servico; SoapAction = NamespaceServico
    // + "/" + Operacao.
    void DefinirServicoEAcao(const QString &Servico, const QString &Operacao);
    // RespostaXml from the raw answer's result element; without it the call
    // fails (see the class comment).
    void ExtrairResposta(std::initializer_list<const char *> Elementos);
    // The layout version of the list's first manifest, else the settings'.
    TVersaoMDFe VersaoDosManifestos(TManifestos &Manifestos) const;
    // The state code of the list's first manifest, whose environment must be
    // the configured one (else EFiscalMDFeException); the configured state
    // for an empty list.
    int UFDosManifestos(TManifestos &Manifestos) const;

    static QString FormatarLog(const char *Formato, const QStringList &Valores);
    static QString FormatarDataHoraLog(const QDateTime &DataHora);

private:
    TFiscalMDFe &m_fiscalMDFe;
};

} // namespace mdfe
