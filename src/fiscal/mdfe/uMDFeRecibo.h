#pragma once

#include "fiscal/dfe/uReciboDFe.h"
#include "fiscal/mdfe/uMDFeWebService.h"

namespace mdfe {

class TManifestos;

// One query of a batch receipt, for a caller that holds the receipt number:
// no wait, no retry, no protocol attached. True when the batch was
// processed (cStat 104); the protocols are then in Retorno().
class TMDFeRecibo : public TReciboDFe<TMDFeWebService> {
public:
    TMDFeRecibo(TFiscalMDFe &AOwner, TManifestos &AManifestos);
    ~TMDFeRecibo() override;

    void Clear() override;

protected:
    void Inicializar() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;

    TManifestos &m_manifestos;

private:
    TVersaoMDFe m_versao = TVersaoMDFe::ve300;
};

} // namespace mdfe
