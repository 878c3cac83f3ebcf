#pragma once

#include "fiscal/mdfe/uMDFeWebService.h"

#include <QDateTime>

namespace mdfe {

// Whether the authority's MDF-e service is running, and its average answer
// time. True when cStat is 107.
class TMDFeStatusServico : public TMDFeWebService, public TRetornoServico {
public:
    explicit TMDFeStatusServico(TFiscalMDFe &AOwner);

    void Clear() override;

    QDateTime dhRecbto;
    // Seconds.
    int tMed = 0;
    QDateTime dhRetorno;
    QString xObs;

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception &E) override;
};

} // namespace mdfe
