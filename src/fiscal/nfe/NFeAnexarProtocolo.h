#pragma once

#include "fiscal/dfe/fscConversao.h"

#include <QDateTime>
#include <QString>

class NotaFiscal;
class TNotasFiscais;
class TProcNFe;

// Joining an authority's protocol to its invoice, shared by the synchronous
// authorisation, the receipt polling and the situation query.

// One invoice's protocol as an answer carries it.
struct TProtocoloRecebido {
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    QString chNFe;
    QDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    // The protNFe group as the answer carries it, tags included.
    QString XML;
};

// The protocol a situation answer carries (its protNFe read into the
// fields, and the group's text).
TProtocoloRecebido ProtocoloDaSituacao(const TProcNFe &Protocolo, const QString &XML);

// The first invoice of the list whose key (NumID) is the digits of Chave;
// null when none has it.
NotaFiscal *NotaDaChave(TNotasFiscais &Notas, const QString &Chave);

// "DigestValue do documento <key> não confere." when the protocol's digVal
// differs from the DigestValue the invoice was signed with (letter case
// counts unless IgnorarCaixa), or is missing where the protocol confirms the
// invoice; empty when it matches.
QString ConferirDigest(const NotaFiscal &Nota, const TProtocoloRecebido &Protocolo, bool IgnorarCaixa = false);

// Copies the protocol into the invoice's protocol data (procNFe).
void CopiarProtocolo(NotaFiscal &Nota, const TProtocoloRecebido &Protocolo);

// Wraps the invoice's XML (its declaration dropped) with the protocol as an
// nfeProc of version Versao, which becomes its XMLOriginal; Proc carries
// the generator options. The answer's protNFe group is copied as it came
// only when it is well-formed XML on its own; otherwise the group is
// written again from the protocol's values, each one escaped.
void AnexarNFeProc(NotaFiscal &Nota, const QString &XMLNFe, const TProtocoloRecebido &Protocolo,
                   const QString &Versao, TProcNFe &Proc);

// Saves a processed invoice where the settings say: over the file it came
// from when that still exists, and under its computed name when that is
// another one.
void SalvarNFeProcessada(NotaFiscal &Nota);
