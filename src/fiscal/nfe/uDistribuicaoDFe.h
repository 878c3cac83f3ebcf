#pragma once

#include "fiscal/dfe/uDistribuicaoDFeComum.h"
#include "fiscal/nfe/uNFeWebService.h"


// Fetches from the national distribution point the documents and events
// addressed to a CNPJ or CPF (from the last NSU on, one NSU, or one access
// key), unpacks them, lists their file names and saves them where the file
// settings say. True for 137 (nothing found) and 138 (documents found).
class TDistribuicaoDFe : public TDistribuicaoDFeComum<TNFeWebService> {
public:
    explicit TDistribuicaoDFe(TFiscalNFe &AOwner);
    ~TDistribuicaoDFe() override;

    void Clear() override;

    int cUFAutor = 0;
    QString chNFe;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString NomeDoDocumento(const TdocZipCollectionItem &Documento) const override;
    void SalvarDocumento(const TdocZipCollectionItem &Documento, const QString &Nome) override;
};
