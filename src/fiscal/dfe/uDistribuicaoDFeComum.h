#pragma once

#include "fiscal/dfe/uDocZipDFe.h"
#include "fiscal/dfe/uRetDistDFeInt.h"

#include "platform/base/Exception.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>

// What the DF-e distribution does the same for every document kind, over the
// kind's web-service base (TServico): the query's fields, the reading of the
// answer's documents (each one with a file name is listed, and saved when
// the settings say so), the log and error texts. True for 137 (nothing
// found) and 138 (documents found). The kind's class builds the request and
// names and places the documents.
template <typename TServico> class TDistribuicaoDFeComum : public TServico {
public:
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;

    // File names of the documents of the last answer, in answer order.
    QStringList ListaArquivos;

    TRetDistDFeInt &RetDistDFeInt() { return *m_retorno; }

protected:
    // Modelo: the document kind's suffix ("NFe", "MDFe").
    template <typename TComponente>
    TDistribuicaoDFeComum(TComponente &AOwner, const QString &Modelo) : TServico(AOwner), m_modelo(Modelo)
    {
        // Its answers bring documents: large, and slow on a slow line.
        this->DownloadDeDocumentos = true;
    }

    // The results of the previous query emptied.
    void LimparDistribuicao()
    {
        this->SufixoEnvio = QStringLiteral("con-dist-dfe");
        this->SufixoResposta = QStringLiteral("dist-dfe");
        m_retorno = std::make_unique<TRetDistDFeInt>(m_modelo);
        ListaArquivos.clear();
    }

    // Reads RespostaXml (already extracted); an answer that cannot be read
    // raises its reason.
    bool LerDocumentosDistribuidos(bool Salvar)
    {
        TRetDistDFeInt &r = *m_retorno;
        r.Leitor.Arquivo = this->RespostaXml;
        if (!r.LerXml() && !r.MensagemErro.isEmpty())
            throw Exception(r.MensagemErro);

        for (int i = 0; i < r.docZip.Count(); ++i) {
            const TdocZipCollectionItem &documento = r.docZip[i];
            if (documento.XML.isEmpty())
                continue;
            const QString nome = NomeDoDocumento(documento);
            if (nome.isEmpty())
                continue;
            ListaArquivos.append(nome);
            if (Salvar)
                SalvarDocumento(documento, nome);
        }
        this->Mensagem = r.xMotivo;
        return r.cStat == 137 || r.cStat == 138;
    }

    QString GerarMsgLog() override { return m_retorno->TextoLog(); }

    QString GerarMsgErro(const std::exception &) override
    {
        return QStringLiteral("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.");
    }

    // The file name of a document (empty: neither listed nor saved).
    virtual QString NomeDoDocumento(const TdocZipCollectionItem &Documento) const = 0;
    virtual void SalvarDocumento(const TdocZipCollectionItem &Documento, const QString &Nome) = 0;

    std::unique_ptr<TRetDistDFeInt> m_retorno;

private:
    QString m_modelo;
};
