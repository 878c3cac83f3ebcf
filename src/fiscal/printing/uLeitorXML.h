#pragma once

#include <QString>

// The correction-letter printout's own reader of the NF-e and event files:
// values found by text search along a path of groups, names matched without
// regard to case. It never raises: what is not found reads as empty text.
//
//   TLeitorXML evento;
//   evento.LerArquivo(arquivo);
//   evento.LerValor("ProcEventoNFe,retevento,infevento", "nProt");
class TLeitorXML {
public:
    // The whole text of the file (UTF-8) when it exists; otherwise the text
    // stays as it was.
    void LerArquivo(const QString &Arquivo);
    void SetTexto(const QString &Texto) { m_texto = Texto; }
    const QString &Texto() const { return m_texto; }

    // Narrows the text to each group of the comma-separated path in turn (a
    // group not found leaves it as it was, so a path whose groups are absent
    // reads from the whole text), then gives the value: the attribute of
    // that name when the narrowed text holds `nome="`, else the content of
    // the first element of that name (an empty element gives empty text).
    // XML entities of the value are decoded.
    QString LerValor(const QString &Grupos, const QString &Nome) const;

private:
    QString m_texto;
};
