#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/fscTipoEvento.h"

#include <QDateTime>
#include <QString>

#include <functional>

class TLeitor;
class TSignature;

// What an event of any document kind (NF-e, MDF-e, the distributed ones)
// carries the same: the request's header (TInfEventoDFe) and the authority's
// answer for one event (TRetInfEventoDFe), and the readers of both. Each kind
// adds its key (chNFe, chMDFe, ...) and its own fields.

// The request's header.
class TInfEventoDFe {
public:
    // "ID" + event code + key + sequence; built by the writer.
    QString Id;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    // The author: CNPJ, or a CPF held as text.
    QString CNPJ;
    // Receiving authority; 0: the state of the key.
    int cOrgao = 0;
    // Wall-clock moment of the event.
    QDateTime dhEvento;
    TfscTpEvento tpEvento = TfscTpEvento::teNaoMapeado;
    int nSeqEvento = 0;
    // The event's version as read back from a registered event (NF-e: its
    // verEvento, "1.00" reading as "1"; MDF-e: detEvento's versaoEvento);
    // the writers write the request's version instead.
    QString versaoEvento;

    // The six-digit code of the kind ("-99999" for the unmapped kind).
    QString CodigoEvento() const;
    // The Id the writer gives the event: "ID" + code + the digits of the
    // key + the two-digit sequence.
    QString MontarId(const QString &Chave) const;
    // Takes the header of another event but its Id (the writer builds it).
    void CopiarCabecalho(const TInfEventoDFe &Origem);
};

// The author's digits as an event writes them: those of CNPJ, but for a key
// of series 910 to 969 (issued by a person) the CPF in the last eleven
// digits of the issuer field.
QString DigitosDoAutor(const QString &CNPJ, const QString &Chave);

// The fixed description of the event kinds every document kind describes
// alike ("Cancelamento", ...); empty for the others.
QString DescricaoEventoDFe(TfscTpEvento Tipo);

// The authority's answer for one event.
class TRetInfEventoDFe {
public:
    QString Id;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    TfscTpEvento tpEvento = TfscTpEvento::teNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QDateTime dhRegEvento;
    QString nProt;
};

// How a kind reads its event groups: the tag of its key, its own conversion
// of the event code, and (for the answer) how free texts are read.
struct TLeituraEventoDFe {
    QString TagChave;
    std::function<TfscTpEvento(TLeitor &)> TipoEvento;
    // xMotivo and xEvento of the answer; plain text when not given.
    std::function<QString(TLeitor &, const QString &)> Texto;
    // The Id attribute's element ("infEvento"); empty: the group's first Id.
    QString ElementoId = QStringLiteral("infEvento");
};

// Reads the header fields of the request group in Leitor.Grupo, the key
// into Chave, in document order (a field that cannot be read raises, and
// the fields before it stay read).
void LerCabecalhoEvento(TLeitor &Leitor, const TLeituraEventoDFe &Leitura, TInfEventoDFe &Evento, QString &Chave);

// Reads the answer group in Leitor.Grupo, the key into Chave, in document
// order; DoTipo, when given, reads the kind's own fields between the
// sequence and the registration moment.
void LerRetornoEvento(TLeitor &Leitor, const TLeituraEventoDFe &Leitura, TRetInfEventoDFe &Retorno, QString &Chave,
                      const std::function<void()> &DoTipo = {});

// Takes the reference and the three values of the Signature group in
// Leitor.Grupo.
void LerAssinaturaEvento(TLeitor &Leitor, TSignature &Assinatura);

// The n-th (from 1) element of that name in the text, tags included (the
// name followed by '>' or a blank); empty when absent or not closed. The
// services cut their signed events and the answers with it to build the
// procEvento documents.
QString ElementoDeOrdem(const QString &Texto, const QString &Tag, int Ordem);
