#pragma once

#include "fiscal/dfe/uDistribuicaoDFeComum.h"
#include "fiscal/mdfe/uMDFeWebService.h"


namespace mdfe {

// Fetches the MDF-e documents and events addressed to a CNPJ or CPF (from
// the last NSU on, one NSU, or one key) from the configured state's
// authority, unpacks them, lists their file names and saves them where the
// file settings say. True for 137 (nothing found) and 138 (documents found).
class TDistribuicaoDFe : public TDistribuicaoDFeComum<TMDFeWebService> {
public:
    explicit TDistribuicaoDFe(TFiscalMDFe &AOwner);
    ~TDistribuicaoDFe() override;

    void Clear() override;

    QString chMDFe;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString NomeDoDocumento(const TdocZipCollectionItem &Documento) const override;
    void SalvarDocumento(const TdocZipCollectionItem &Documento, const QString &Nome) override;
};

} // namespace mdfe
