#pragma once

#include "fiscal/mdfe/uMDFeWebService.h"

#include <memory>

class TRetConsReciDFe;

namespace mdfe {

class TManifestos;

// One query of a batch receipt, for a caller that holds the receipt number:
// no wait, no retry, no protocol attached. True when the batch was
// processed (cStat 104); the protocols are then in Retorno().
class TMDFeRecibo : public TMDFeWebService, public TRetornoServico {
public:
    TMDFeRecibo(TFiscalMDFe &AOwner, TManifestos &AManifestos);
    ~TMDFeRecibo() override;

    void Clear() override;

    QString nRec() const { return m_nRec.trimmed(); }
    void SetnRec(const QString &AValue) { m_nRec = AValue; }

    int cMsg = 0;
    QString xMsg;

    TRetConsReciDFe &Retorno() { return *m_retorno; }

protected:
    void Inicializar() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;

    // Whether the answer just read ends this query (104 here).
    virtual bool ResultadoDaResposta() const { return cStat == 104; }

    TManifestos &m_manifestos;
    std::unique_ptr<TRetConsReciDFe> m_retorno;

private:
    QString m_nRec;
    TVersaoMDFe m_versao = TVersaoMDFe::ve300;
};

} // namespace mdfe
