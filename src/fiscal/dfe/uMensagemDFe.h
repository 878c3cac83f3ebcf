#pragma once

#include <QString>

class Currency;
class QDateTime;
class TGerador;
class TLeitor;
enum class TfscTipoAmbiente;

// Small steps shared by the request writers and answer readers of the
// fiscal messages.

// Clears the writer's text and alerts and opens the root element: the tag,
// a blank, the xmlns attribute text and versao="Versao".
void IniciarMensagem(TGerador &Gerador, const QString &Raiz, const QString &AtributoNamespace, const QString &Versao);

// The environment of the tpAmb field of Leitor.Grupo.
TfscTipoAmbiente LerTpAmb(TLeitor &Leitor);

// Typed fields of Leitor.Grupo (text up to Parada when one is given;
// missing fields read as empty text, 0 or an invalid date-time).
QString LerTexto(TLeitor &Leitor, const QString &Tag, const QString &Parada = QString());
int LerInteiro(TLeitor &Leitor, const QString &Tag);
QDateTime LerData(TLeitor &Leitor, const QString &Tag);
QDateTime LerDataHora(TLeitor &Leitor, const QString &Tag);

// Money read from a decimal field of Leitor.Grupo, rounded to four places;
// an empty, unconvertible or out-of-range value reads as zero.
Currency LerMoeda(TLeitor &Leitor, const QString &Tag);

// True when the text holds at most one signed event element (`Evento`:
// "evento", "eventoMDFe") and that one holds one infEvento: a second copy is
// how a forged event gets read in place of the signed one. The answers'
// infEvento groups (retEvento) lie outside the event element and do not count.
bool EventoAssinadoUnico(const QString &Texto, const QString &Evento);
