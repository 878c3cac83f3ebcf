#pragma once

#include "platform/base/TextDigits.h"

#include <QString>

class QDateTime;

// Text helpers of the fiscal XML: cleaning and escaping free text, decoding
// what an answer carries, and the small formatting rules of the documents.

// Removes the characters up to the blank (code 32) from both ends, or from
// the right end only.
QString Aparar(const QString &texto);
QString ApararDireita(const QString &texto);

// SomenteNumeros: the decimal digits of the text, in order.

// True when the start of an XML text declares the UTF-8 encoding.
bool DeclaraUTF8(const QString &xml);

// The line break of the fiscal layer's messages and texts.
inline const QString kQuebraDFe = QStringLiteral("\r\n");

// Left-fills with "0" up to `largura` characters (a longer text stays whole).
QString PreencherZeros(const QString &texto, int largura);

// Accented letters become their plain letters; everything else stays.
QString SemAcentos(const QString &texto);

// Escapes a value for XML content: "&", "<" and ">" always, the double and
// the single quote too when `aspas` is set; characters that XML 1.0 cannot
// carry (control codes other than tab, line feed and carriage return) become
// a blank. Every value the writer puts into XML passes through here.
QString EscaparTextoXML(const QString &texto, bool aspas = true);

// Prepares free text for an XML element: accents out (and every character
// outside printable ASCII, except backspace, line feed and carriage return,
// becomes a blank), the five special characters escaped, runs of blanks
// collapsed, line breaks replaced by QuebraLinha, trimmed.
QString TratarTextoXML(bool RetirarEspacos, const QString &Texto, bool RetirarAcentos = true,
                       bool TrocarQuebraLinha = true, const QString &QuebraLinha = QStringLiteral(";"));

// Turns the character references of an answer back into characters:
// "&lt;", "&gt;", "&quot;", "&#39;", hexadecimal references and, last,
// "&amp;" (so "&amp;lt;" gives "&lt;"); trimmed.
QString DecodificarEntidadesXML(const QString &Texto);

// True when the text holds a Signature element (any letter case).
bool XmlEstaAssinado(const QString &Texto);

// Position of a markup text that begins with "<" (a start or end tag), from
// Inicio (0 or more), without regard to letter case; -1 when absent. Only the
// places of "<" are compared, which on a document of some kilobytes is many
// times faster than a search without regard to case over every character.
qsizetype PosicaoDaMarcacao(QStringView Texto, QStringView Marcacao, qsizetype Inicio = 0);

// "yyyy-mm-ddThh:nn:ss", no zone.
QString DataHoraParaISO(const QDateTime &DataHora);

// The number left-filled with zeros, keeping its last `Largura` characters.
QString IntParaStrZeros(qint64 Numero, int Largura);

// A document number as "000.000.000".
QString FormatarNumeroDocumento(const QString &Numero);

// The address number ("nro"): trimmed; with the flag, one or two digits are
// left-filled with zeros to three.
QString AjustarNumeroEndereco(bool Ajustar, const QString &Numero);

template <typename T>
T EscolherVariant(bool Condicao, const T &SeVerdadeiro, const T &SeFalso)
{
    return Condicao ? SeVerdadeiro : SeFalso;
}

// Not empty and made of digits only.
bool EhNumerico(const QString &Texto);

// True when the tag starts with one of the entries of the list; the list is
// "|a|b|": each entry closed by "|", the first also preceded by one.
bool ExisteNaLista(const QString &Tag, const QString &Lista);
