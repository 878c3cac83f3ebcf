#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

class QDateTime;

// Reading a tax authority's SOAP answer and writing the log texts of a
// call, shared by the services of every document kind.

// The answer's XML inside the first of the result elements present in
// RespostaSoap (any namespace prefix): an answer that carries its XML as
// escaped text or in a CDATA section is unwrapped once, so the values it
// carries keep their own escaping. Empty when none of them is there.
QString XmlDoResultadoSoap(const QString &RespostaSoap, std::initializer_list<const char *> Elementos);

// The log text of a call: each "%s" of the format, in order, takes the next
// value (in one pass: a value is never read as a format).
QString FormatarLogServico(const char *Formato, const QStringList &Valores);

// "dd/MM/yyyy hh:mm:ss", empty for no date.
QString FormatarDataHoraLogServico(const QDateTime &DataHora);
