#pragma once

#include "fiscal/dfe/DFeDescompactar.h"
#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uDocZipDFe.h"
#include "fiscal/dfe/uLeitor.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class TdocZipCollection {
public:
    int Count() const { return int(m_itens.size()); }
    TdocZipCollectionItem &Items(int Indice) { return *m_itens.at(std::size_t(Indice)); }
    const TdocZipCollectionItem &Items(int Indice) const { return *m_itens.at(std::size_t(Indice)); }
    TdocZipCollectionItem &operator[](int Indice) { return Items(Indice); }
    const TdocZipCollectionItem &operator[](int Indice) const { return Items(Indice); }
    TdocZipCollectionItem &Add()
    {
        m_itens.push_back(std::make_unique<TdocZipCollectionItem>());
        return *m_itens.back();
    }
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TdocZipCollectionItem>> m_itens;
};

// The answer to a DF-e distribution request (retDistDFeInt), for the
// document kind given at creation ("NFe", "MDFe"): the answer's fields and
// one entry per docZip, each unpacked (base64, then gzip) and read. The
// caller puts the answer, as it came, into Leitor.Arquivo and calls LerXml.
class TRetDistDFeInt {
public:
    explicit TRetDistDFeInt(const QString &SufixoTag);

    TLeitor Leitor;
    QString SufixoTag;
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QDateTime dhResp;
    QString ultNSU;
    QString maxNSU;
    // The whole answer text.
    QString XML;
    TdocZipCollection docZip;
    // Why the last reading failed (an unknown schema name, a document that
    // cannot be unpacked, a malformed date); empty after a good reading.
    QString MensagemErro;

    // Bounds of the unpacking: one document, and all the documents of one
    // answer together (in bytes of unpacked XML).
    qsizetype LimiteDocumento = LimiteDocumentoDescompactado;
    qsizetype LimiteResposta = 8 * LimiteDocumentoDescompactado;

    // True when retDistDFeInt was read with all its documents. False, never
    // an exception, when the root is absent or a document cannot be read;
    // MensagemErro then says why, and the documents read before stay.
    bool LerXml();
    // The log text of a distribution answer.
    QString TextoLog() const;

private:
    void LerDocumento(TdocZipCollectionItem &Item, const QString &Documento);
    bool LerResumoDocumento(TLeitor &Doc, TdocZipCollectionItem &Item);
    bool LerResumoEvento(TLeitor &Doc, TdocZipCollectionItem &Item);
    bool LerDocumentoCompleto(TLeitor &Doc, TdocZipCollectionItem &Item);
    bool LerEventoCompleto(TLeitor &Doc, TdocZipCollectionItem &Item);
    TfscTpEvento LerTipoEvento(TLeitor &Doc) const;
};
