#pragma once

#include "fiscal/dfe/fscConversao.h"

#include <QDateTime>
#include <QString>

// Joining an authority's protocol to its manifest, shared by the synchronous
// reception, the receipt polling and the situation query.

namespace mdfe {

class Manifesto;
class TProcMDFe;

// One manifest's protocol as an answer carries it.
struct TProtocoloMDFe {
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    QString chMDFe;
    QDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    // The protMDFe group as the answer carries it, tags included.
    QString XML;
};

// The protocol fields of a protMDFe read by an answer reader.
TProtocoloMDFe ProtocoloDoModelo(const TProcMDFe &Protocolo, const QString &XML);

// Raises EFiscalMDFeException "DigestValue do documento <key> não confere."
// when the settings check digests and the protocol's digVal is not the
// DigestValue the manifest was signed with (letter case counts unless
// IgnorarCaixa). A protocol without digVal (a rejection) is not checked.
void ConferirDigestMDFe(const Manifesto &Item, const TProtocoloMDFe &Protocolo, bool IgnorarCaixa = false);

// Copies the protocol into the manifest's protocol data (procMDFe).
void CopiarProtocoloMDFe(Manifesto &Item, const TProtocoloMDFe &Protocolo);

// Wraps the manifest's XML (its declaration dropped) with the protocol as
// an mdfeProc of version Versao, which becomes its XMLOriginal. The
// answer's protMDFe group is copied as it came only when it is well-formed
// XML on its own; otherwise it is written again from the protocol's values.
void AnexarMDFeProc(Manifesto &Item, const QString &XMLMDFe, const TProtocoloMDFe &Protocolo,
                    const QString &Versao);

// Saves a processed manifest where the settings say: over the file it came
// from when that still exists, and under its computed name when that is
// another one.
void SalvarMDFeProcessado(Manifesto &Item);

} // namespace mdfe
