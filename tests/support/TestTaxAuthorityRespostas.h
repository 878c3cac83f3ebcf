#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The answer documents of the test tax authority, written as a state
// authority writes them (layout 4.00, events 1.00), each inside its SOAP 1.2
// envelope. Values are escaped; protocols carry the authority's signature.
namespace RespostasSefaz {

// Fixed parts of every answer.
struct Cabecalho {
    int tpAmb = 2;
    int cUF = 35;
    QString verAplic = QStringLiteral("SP_NFE_PL009_V4");
    QDateTime agoraUtc = QDateTime::currentDateTimeUtc();
};

// One element with its value escaped.
QByteArray Campo(const char *Tag, const QString &Valor);
QByteArray Campo(const char *Tag, int Valor);

// The date-time of the answers, with the authority's UTC offset (-03:00).
QString DataHora(const QDateTime &Utc);

// "<soap:Envelope ...><soap:Body><Resultado xmlns=NamespaceWsdl>payload...",
// NamespaceWsdl being the document kind's namespace + "/wsdl/" + ServicoWsdl.
QByteArray Envelope(const QString &ServicoWsdl, const QByteArray &Payload,
                    const QString &Resultado = QStringLiteral("nfeResultMsg"),
                    const QByteArray &Namespace = QByteArrayLiteral("http://www.portalfiscal.inf.br/nfe"));
// A SOAP fault with the reason (what a server answers to a request it
// cannot take at all).
QByteArray Falha(const QString &Motivo);

struct Protocolo {
    QString chNFe;
    QDateTime dhRecbtoUtc;
    // Empty for a rejection.
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
};
// The protocol group Grupo (protNFe, protMDFe) of layout Versao around the
// infProt fields that follow the key and date (nProt and digVal when given,
// cStat, xMotivo): with the Id "ID" + nProt and the authority's signature
// when the protocol has a number, signed as it stands inside a document of
// Namespace. Inicio holds the fields before them.
QByteArray GrupoProtocolo(const char *Grupo, const char *Versao, const QByteArray &Namespace, const QByteArray &Inicio,
                          const QString &nProt, const QString &digVal, int cStat, const QString &xMotivo,
                          const QByteArray &ChavePem, const QByteArray &CertPem);
// protNFe (versao 4.00): infProt, with an Id and the authority's signature
// when the protocol has a number.
QByteArray ProtNFe(const Cabecalho &C, const Protocolo &P, const QByteArray &ChavePem, const QByteArray &CertPem);

QByteArray RetConsStatServ(const Cabecalho &C, int cStat, const QString &xMotivo, int tMed);
// Asynchronous receipt (103) or a batch refused whole.
QByteArray RetEnviNFe(const Cabecalho &C, int cStat, const QString &xMotivo, const QString &nRec, int tMed);
// Synchronous answer (104) with its protocol.
QByteArray RetEnviNFeSincrono(const Cabecalho &C, const QByteArray &ProtNFe);
QByteArray RetConsReciNFe(const Cabecalho &C, const QString &nRec, int cStat, const QString &xMotivo,
                          const QList<QByteArray> &Protocolos);
// ProtNFe and ProcEventos may be empty.
QByteArray RetConsSitNFe(const Cabecalho &C, const QString &chNFe, int cStat, const QString &xMotivo,
                         const QByteArray &ProtNFe, const QList<QByteArray> &ProcEventos);

struct Inutilizacao {
    int ano = 0;
    QString CNPJ;
    int mod = 55;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QString nProt;
};
QByteArray RetInutNFe(const Cabecalho &C, int cStat, const QString &xMotivo, const Inutilizacao &I);

struct RespostaEvento {
    QString chNFe;
    QString tpEvento;
    QString xEvento;
    int nSeqEvento = 0;
    int cStat = 0;
    QString xMotivo;
    // Empty for a rejection.
    QString nProt;
    QDateTime dhRegEventoUtc;
};
// One retEvento (versao 1.00).
QByteArray RetEvento(const Cabecalho &C, const RespostaEvento &R);
QByteArray RetEnvEvento(const Cabecalho &C, const QString &idLote, int cStat, const QString &xMotivo,
                        const QList<QByteArray> &RetEventos);

QByteArray RetConsCad(const Cabecalho &C, const QString &UF, const QString &CNPJ, const QString &xNome);
QByteArray RetConsCadNaoEncontrado(const Cabecalho &C, const QString &UF, const QString &CNPJ);
QByteArray RetAdmCscNFCe(const Cabecalho &C, int indOp, int cStat, const QString &xMotivo,
                         const QList<QPair<int, QString>> &Codigos);

struct DocumentoDistribuido {
    QString NSU;
    // "procNFe_v4.00.xsd", "procEventoNFe_v1.00.xsd".
    QString schema;
    // The document's gzip stream as base64 text.
    QByteArray base64Gzip;
};
QByteArray RetDistDFeInt(const Cabecalho &C, int cStat, const QString &xMotivo, const QString &ultNSU,
                         const QString &maxNSU, const QList<DocumentoDistribuido> &Documentos);

} // namespace RespostasSefaz
