#pragma once

#include "TestTaxAuthorityRespostas.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

// The answer documents of the test MDF-e authority, written as the shared
// authority writes them (layout 3.00), each element in its schema's order,
// values escaped; protocols carry the authority's signature.
namespace RespostasMDFe {

inline const QByteArray kNamespaceMDFe = QByteArrayLiteral("http://www.portalfiscal.inf.br/mdfe");

// Fixed parts of every answer.
struct Cabecalho {
    int tpAmb = 2;
    // The requester's state, from the SOAP header.
    int cUF = 35;
    QString verAplic = QStringLiteral("RS20240710103145");
    QDateTime agoraUtc = QDateTime::currentDateTimeUtc();
};

struct Protocolo {
    QString chMDFe;
    QDateTime dhRecbtoUtc;
    // Empty for a rejection.
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
};
// protMDFe (versao 3.00): infProt, with an Id and the authority's signature
// when the protocol has a number.
QByteArray ProtMDFe(const Cabecalho &C, const Protocolo &P, const QByteArray &ChavePem, const QByteArray &CertPem);

QByteArray RetConsStatServMDFe(const Cabecalho &C, int cStat, const QString &xMotivo, int tMed);
// Asynchronous receipt (103), or a batch refused whole (no receipt).
QByteArray RetEnviMDFe(const Cabecalho &C, int cStat, const QString &xMotivo, const QString &nRec, int tMed);
// Synchronous answer; ProtMDFe empty for a manifest refused whole.
QByteArray RetMDFe(const Cabecalho &C, int cStat, const QString &xMotivo, const QByteArray &ProtMDFe);
QByteArray RetConsReciMDFe(const Cabecalho &C, const QString &nRec, int cStat, const QString &xMotivo,
                           const QList<QByteArray> &Protocolos);
// ProtMDFe and ProcEventos may be empty.
QByteArray RetConsSitMDFe(const Cabecalho &C, int cStat, const QString &xMotivo, const QByteArray &ProtMDFe,
                          const QList<QByteArray> &ProcEventos);

struct RespostaEvento {
    int cOrgao = 0;
    QString chMDFe;
    QString tpEvento;
    QString xEvento;
    int nSeqEvento = 0;
    int cStat = 0;
    QString xMotivo;
    // Empty for a rejection.
    QString nProt;
    QDateTime dhRegEventoUtc;
};
QByteArray RetEventoMDFe(const Cabecalho &C, const RespostaEvento &R);

// Manifests as (chMDFe, nProt).
QByteArray RetConsMDFeNaoEnc(const Cabecalho &C, int cStat, const QString &xMotivo,
                             const QList<QPair<QString, QString>> &Manifestos);

} // namespace RespostasMDFe
