#pragma once

#include "fiscal/nfe/uNFeWebService.h"

#include <QStringList>

#include <memory>

class TRetDistDFeInt;
class TdocZipCollectionItem;

// Fetches from the national distribution point the documents and events
// addressed to a CNPJ or CPF (from the last NSU on, one NSU, or one access
// key), unpacks them, lists their file names and saves them where the file
// settings say. True for 137 (nothing found) and 138 (documents found).
class TDistribuicaoDFe : public TNFeWebService {
public:
    explicit TDistribuicaoDFe(TFiscalNFe &AOwner);
    ~TDistribuicaoDFe() override;

    void Clear() override;

    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString chNFe;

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
