#pragma once

#include <QString>

class TFiscalDFe;

// What one document of a fiscal component (an invoice, a manifest) keeps
// and does the same way whatever its kind: the XML texts it produced
// (generated, signed), the writer's alerts, the file it was saved to and how
// that file is named. The kind's class writes, signs and names the file.
class TDocumentoDFe {
public:
    virtual ~TDocumentoDFe();
    TDocumentoDFe(const TDocumentoDFe &) = delete;
    TDocumentoDFe &operator=(const TDocumentoDFe &) = delete;

    // The signed XML; reading it signs first when there is none yet.
    const QString &XMLAssinado();
    const QString &XMLOriginal() const { return m_xmlOriginal; }
    // The alert lines of the last generation, one text.
    const QString &Alertas() const { return m_alertas; }
    // The full file name once computed.
    QString NomeArq;

    // Writes the model under the settings' options; gives XMLOriginal.
    virtual QString GerarXML() = 0;
    virtual void Assinar() = 0;
    // Saves XMLOriginal (generated first when empty) under the computed
    // name; false when a log handler took a save error.
    bool GravarXML(const QString &NomeArquivo = QString(), const QString &PathArquivo = QString());

    // The document's file name, from its key.
    virtual QString CalcularNomeArquivo() const = 0;
    // The document's folder, with a trailing "/".
    virtual QString CalcularPathArquivo() const = 0;
    // A name with a folder is taken as it is; otherwise the given folder, or
    // CalcularPathArquivo when none, + the name (CalcularNomeArquivo when
    // empty).
    QString CalcularNomeArquivoCompleto(const QString &NomeArquivo = QString(),
                                        const QString &PathArquivo = QString()) const;

protected:
    explicit TDocumentoDFe(TFiscalDFe &AComponente);

    // After a generation that changed the text: a document that has a file
    // name gets the name of its (possibly new) key in the same folder.
    void RenomearSeMudou(const QString &TextoAnterior, const QString &TextoNovo);

    QString m_xmlAssinado;
    QString m_xmlOriginal;
    QString m_alertas;

private:
    TFiscalDFe &m_componente;
};
