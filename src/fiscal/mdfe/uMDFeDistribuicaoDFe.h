#pragma once

#include "fiscal/mdfe/uMDFeWebService.h"

#include <QStringList>

#include <memory>

class TRetDistDFeInt;
class TdocZipCollectionItem;

namespace mdfe {

// Fetches the MDF-e documents and events addressed to a CNPJ or CPF (from
// the last NSU on, one NSU, or one key) from the configured state's
// authority, unpacks them, lists their file names and saves them where the
// file settings say. True for 137 (nothing found) and 138 (documents found).
class TDistribuicaoDFe : public TMDFeWebService {
public:
    explicit TDistribuicaoDFe(TFiscalMDFe &AOwner);
    ~TDistribuicaoDFe() override;

    void Clear() override;

    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString chMDFe;

    // File names of the documents of the last answer, in answer order.
    QStringList ListaArquivos;

    TRetDistDFeInt &RetDistDFeInt() { return *m_retorno; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception &E) override;

private:
    QString NomeDoDocumento(const TdocZipCollectionItem &Documento) const;
    void SalvarDocumento(const TdocZipCollectionItem &Documento, const QString &Nome);

    std::unique_ptr<TRetDistDFeInt> m_retorno;
};

} // namespace mdfe
