#pragma once

#include "fiscal/mdfe/uMDFeWebService.h"

#include <memory>

namespace mdfe {

class TRetConsMDFeNaoEnc;
class TRetInfMDFeCollectionItem;

// The issuer's manifests not yet closed: their keys and protocols. True for
// cStat 111 (manifests found) and 112 (none).
class TMDFeConsultaMDFeNaoEnc : public TMDFeWebService, public TRetornoServico {
public:
    explicit TMDFeConsultaMDFeNaoEnc(TFiscalMDFe &AOwner);
    ~TMDFeConsultaMDFeNaoEnc() override;

    void Clear() override;

    // The issuer's CNPJ (or CPF).
    QString CNPJ;
    // The reason text of the answer (the base Mensagem stays empty).
    QString Msg;

    // The manifests found, in answer order.
    TRetConsMDFeNaoEnc &Retorno() { return *m_retorno; }
    int Quantidade() const;
    const TRetInfMDFeCollectionItem &InfMDFe(int Indice) const;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception &E) override;

private:
    std::unique_ptr<TRetConsMDFeNaoEnc> m_retorno;
};

} // namespace mdfe
