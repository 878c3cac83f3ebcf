#pragma once

#include "fiscal/dfe/fscFormatoCampo.h"

#include <QString>
#include <QVariant>

#include <array>

// Reads fiscal XML by text search, without a parser: ExtrairGrupo cuts a
// group out of the group one level up (level 1 searches the whole Arquivo),
// and LerCampo / LerAtributo read from the group extracted last (Grupo).
// The first occurrence inside the group counts; element names are matched
// without regard to letter case by LerCampo, with it by ExtrairGrupo; a
// missing group or element reads as empty or zero and never raises.
class TLeitor {
public:
    // The whole text being read.
    QString Arquivo;
    // The group extracted last, with its own tags.
    QString Grupo;

    // Loads a UTF-8 text file into Arquivo, line ends as CR LF. Raises
    // Exception when the file cannot be read.
    bool CarregarArquivo(const QString &NomeArquivo);

    // The Item-th group TagInicio (closed by TagFim, by default the same
    // name) inside the group of level Nivel - 1 (1 to 10). The result also
    // becomes level Nivel and Grupo; when absent both are empty and level
    // Nivel keeps its old text.
    QString ExtrairGrupo(int Nivel, const QString &TagInicio, const QString &TagFim = QString(), int Item = 1);

    // The value of element Tag of Grupo in the given format: QString for
    // fcTexto (entities decoded) and fcDigitos (as written), qlonglong for
    // fcInteiro (its digits only), double for the decimals ("." or ","),
    // QDateTime for dates and times (wall-clock, see fscDataHora.h; read by
    // position, so a UTC offset is dropped). An empty or missing content
    // gives the empty text or a zero. With TagParada, an element found only
    // after the first <TagParada> reads as missing. Raises Exception for a
    // format the reader does not read and for a date or time without digits
    // where the layout puts them.
    QVariant LerCampo(TfscFormatoCampo Tipo, const QString &Tag, const QString &TagParada = QString());

    // "CNPJ", or "CPF" when the CNPJ is empty.
    QString LerCampoCNPJCPF(const QString &TagParada = QString());

    // An attribute of Grupo (the first one after Tag when given), between
    // double or single quotes, entities decoded; empty when absent.
    QString LerAtributo(const QString &Atributo, const QString &Tag = QString());

    // Position (0-based) of an attribute name in the text from Inicio: the
    // name itself when it ends in "=", else name + "=", else name + " "; -1
    // when absent.
    static qsizetype PosAtributo(const QString &Atributo, const QString &Texto, qsizetype Inicio = 0);

    // The group held at a level (0: Arquivo as of the last extraction).
    QString Nivel(int Nivel) const;

    // Start tags of the element Tag in the text: "<" and the name followed by
    // ">", "/" or a blank, so that longer names beginning the same way
    // ("infNFeSupl" for "infNFe") do not count.
    static int ContarElementos(const QString &Texto, const QString &Tag);
    // The first element Tag of the text through its first end tag; empty
    // when it is absent or not closed.
    static QString PrimeiroElemento(const QString &Texto, const QString &Tag);
    // The name of the root element, after the declaration, comments and
    // processing instructions; empty when there is none.
    static QString NomeDaRaiz(const QString &Texto);
    // The text without its comments: what is commented out is not the
    // document's, and is never read as if it were.
    static QString SemComentarios(const QString &Texto);

private:
    std::array<QString, 11> m_niveis;

    // Where the search for the Item-th group of a text stopped (past the
    // end tags of the groups before it), so that a reader going through the
    // groups one after another does not scan the earlier ones again. The
    // text is held: while it is, its buffer cannot change or be reused, so
    // the same buffer means the same text.
    struct TCursorGrupo {
        QString texto;
        QString tag;
        QString fim;
        int item = 0;
        qsizetype posicao = 0;
    };
    TCursorGrupo m_cursor;
};
