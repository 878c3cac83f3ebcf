#pragma once

#include "fiscal/nfe/uNFeWebService.h"

#include <memory>

class TRetAdmCSCNFCe;

// Consults, creates or revokes the security codes (CSC) with which an NFC-e
// issuer signs its QR codes. True when the authority did it (150 to 153);
// the codes are in RetAdmCSC().
class TAdministrarCSCNFCe : public TNFeWebService {
public:
    explicit TAdministrarCSCNFCe(TFiscalNFe &AOwner);
    ~TAdministrarCSCNFCe() override;

    void Clear() override;

    // The first eight digits of the CNPJ.
    QString raizCNPJ;
    TfscOperacaoCSC indOp = TfscOperacaoCSC::ocConsultaCSC;
    int idCsc = 0;
    QString codigoCsc;

    TRetAdmCSCNFCe &RetAdmCSC() { return *m_retorno; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception &E) override;

private:
    std::unique_ptr<TRetAdmCSCNFCe> m_retorno;
};
