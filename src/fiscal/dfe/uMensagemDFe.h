#pragma once

#include <QString>

class Currency;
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

// Money read from a decimal field of Leitor.Grupo, rounded to four places;
// an empty, unconvertible or out-of-range value reads as zero.
Currency LerMoeda(TLeitor &Leitor, const QString &Tag);
