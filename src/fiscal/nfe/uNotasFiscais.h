#pragma once

#include "fiscal/dfe/uDocumentoDFe.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QIODevice;
class TConfiguracoesNFe;
class TFiscalComponent;
class TFiscalNFe;
class TNFe;
class TNFeR;
class TNFeW;

// One invoice of the NF-e component: its document model with the writer and
// reader bound to it, the XML texts it produced (generated, signed), the
// writer's alerts, the last validation failure and the file it came from or
// was saved to. Created by TNotasFiscais::Add, which sets its defaults from
// the component's settings.
class NotaFiscal : public TDocumentoDFe {
public:
    explicit NotaFiscal(TFiscalNFe &AOwner);
    ~NotaFiscal() override;

    TNFe &NFe() { return *m_nfe; }
    const TNFe &NFe() const { return *m_nfe; }
    TNFeW &NFeW() { return *m_nfeW; }
    TNFeR &NFeR() { return *m_nfeR; }
    TConfiguracoesNFe &Configuracoes() const;
    TFiscalNFe &FiscalNFe() const { return m_owner; }

    // The signed XML as it is, empty when not signed.
    const QString &XMLAssinadoAtual() const { return m_xmlAssinado; }
    // The XML generated or loaded last; a signed text also becomes XMLAssinado.
    void SetXMLOriginal(const QString &AXML);
    const QString &ErroValidacao() const { return m_erroValidacao; }
    const QString &ErroValidacaoCompleto() const { return m_erroValidacaoCompleto; }

    // Writes the model with the writer under the settings' options; gives
    // XMLOriginal. A changed document that has a file name gets the name of
    // its (possibly new) key in the same folder.
    QString GerarXML() override;
    // Checks the issuer against the certificate (unless a signing handler
    // is installed), generates, signs infNFe, reads the signature back into
    // the model; an NFC-e then gets its QR code and consultation URL and is
    // generated again. Saved when Arquivos.Salvar is on and only processed
    // invoices are not the rule.
    void Assinar() override;
    // Validates the signed (else the generated) XML against the NF-e schema
    // of its version; raises EFiscalNFeException with the invoice number.
    void Validar();
    // Loads an NF-e or nfeProc text into the model. Gives true.
    bool LerXML(const QString &AXML);
    void GravarStream(QIODevice &AStream);
    // Mails the XML (and the DANFE's PDF) through the component's mail link.
    void EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem = {},
                     bool EnviaPDF = true, const QStringList &sCC = {}, const QStringList &Anexos = {});
    // Prints this invoice through the linked DANFE.
    void Imprimir();

    // key + "-nfe.xml".
    QString CalcularNomeArquivo() const override;
    // The invoice folder for its date, issuer and model, with a trailing "/".
    QString CalcularPathArquivo() const override;

    // The protocol status of the invoice and its readings.
    int cStat() const;
    // Authorised or denied (100, 110, 150, 301, 302, 303).
    bool Confirmada() const;
    bool Processada() const;
    QString Msg() const;
    // The digits of infNFe.Id.
    QString NumID() const;

private:
    TFiscalNFe &m_owner;
    std::unique_ptr<TNFe> m_nfe;
    std::unique_ptr<TNFeW> m_nfeW;
    std::unique_ptr<TNFeR> m_nfeR;
    QString m_erroValidacao;
    QString m_erroValidacaoCompleto;
    // The generated text the current signature was made over, and the text
    // (and schema) that validated last.
    QString m_xmlGeradoAssinado;
    QString m_xmlValidado;
    QString m_esquemaValidado;
};

// The invoice list of the NF-e component (owned by it): the invoices that it
// signs, validates, sends, prints and mails, in order.
class TNotasFiscais {
public:
    // The owner must be the NF-e component; anything else raises
    // EFiscalNFeException "AOwner deve ser do tipo TFiscalNFe".
    explicit TNotasFiscais(TFiscalComponent *AOwner);
    ~TNotasFiscais();
    TNotasFiscais(const TNotasFiscais &) = delete;
    TNotasFiscais &operator=(const TNotasFiscais &) = delete;

    NotaFiscal &Add();
    NotaFiscal &Items(int Indice) { return *m_itens.at(std::size_t(Indice)); }
    const NotaFiscal &Items(int Indice) const { return *m_itens.at(std::size_t(Indice)); }
    NotaFiscal &operator[](int Indice) { return Items(Indice); }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }
    // Name path of the list, "NotaFiscal".
    QString GetNamePath() const { return QStringLiteral("NotaFiscal"); }
    TFiscalNFe &FiscalNFe() const { return m_owner; }

    void Assinar();
    void Validar();
    // Raises EFiscalNFeException "Componente DANFE não associado." without a DANFE.
    void VerificarDANFE() const;
    void Imprimir();

    // Loads every NF-e of a file (bare NFe, nfeProc or procNFe documents, one
    // after the other) into new entries named after the file; true when the
    // list holds at least one invoice. Raises when the file cannot be read.
    bool CarregarArquivo(const QString &CaminhoArquivo, bool AGerarNFe = true);
    bool CarregarTexto(const QString &AXML, bool AGerarNFe = true);

private:
    TFiscalNFe &m_owner;
    std::vector<std::unique_ptr<NotaFiscal>> m_itens;
};
