#pragma once

#include "fiscal/nfe/uNFeWebService.h"

#include <QDateTime>

// Whether the authority's NF-e service is running, and its average answer
// time. True when cStat is 107.
class TNFeStatusServico : public TNFeWebService, public TRetornoNFe {
public:
    explicit TNFeStatusServico(TFiscalNFe &AOwner);

    void Clear() override;

    QDateTime dhRecbto;
    // Seconds.
    int tMed = 0;
    QDateTime dhRetorno;
    QString xObs;

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception &E) override;
};
