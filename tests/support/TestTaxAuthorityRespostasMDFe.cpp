/*
 * Builds the MDF-e answer documents, version 3.00 in the MDF-e namespace, from the same field and
 * date helpers as the NF-e answers. The protocol group goes through
 * RespostasSefaz::GrupoProtocolo, so it is signed in the same way, against the MDF-e namespace.
 * Each function writes its fields in the order of its own layout, which often differs from the
 * NF-e one. Protocols and event entries come in as finished bytes and are concatenated in the
 * order they are given.
 */
#include "TestTaxAuthorityRespostasMDFe.h"

#include "TestTaxAuthorityXml.h"

namespace RespostasMDFe {

using RespostasSefaz::Campo;
using RespostasSefaz::DataHora;

namespace {

// Every MDF-e root shares the fixed version 3.00 and declares the namespace itself.
QByteArray RaizMDFe(const char *Tag)
{
    return QByteArray("<") + Tag + " versao=\"3.00\" xmlns=\"" + kNamespaceMDFe + "\">";
}

} // namespace

// The leading fields are written out here rather than through a shared helper because chMDFe
// replaces chNFe. A protocol without nProt comes out unsigned and without an Id.
QByteArray ProtMDFe(const Cabecalho &C, const Protocolo &P, const QByteArray &ChavePem, const QByteArray &CertPem)
{
    return RespostasSefaz::GrupoProtocolo("protMDFe", "3.00", kNamespaceMDFe,
                                          Campo("tpAmb", C.tpAmb) + Campo("verAplic", C.verAplic)
                                              + Campo("chMDFe", P.chMDFe) + Campo("dhRecbto", DataHora(P.dhRecbtoUtc)),
                                          P.nProt, P.digVal, P.cStat, P.xMotivo, ChavePem, CertPem);
}

QByteArray RetConsStatServMDFe(const Cabecalho &C, int cStat, const QString &xMotivo, int tMed)
{
    return RaizMDFe("retConsStatServMDFe") + Campo("tpAmb", C.tpAmb) + Campo("verAplic", C.verAplic)
           + Campo("cStat", cStat) + Campo("xMotivo", xMotivo) + Campo("cUF", C.cUF)
           + Campo("dhRecbto", DataHora(C.agoraUtc)) + Campo("tMed", tMed) + "</retConsStatServMDFe>";
}

// cUF precedes verAplic here, and dhRecbto lives inside infRec, so a refusal without nRec carries
// no date at all.
QByteArray RetEnviMDFe(const Cabecalho &C, int cStat, const QString &xMotivo, const QString &nRec, int tMed)
{
    QByteArray texto = RaizMDFe("retEnviMDFe") + Campo("tpAmb", C.tpAmb) + Campo("cUF", C.cUF)
                       + Campo("verAplic", C.verAplic) + Campo("cStat", cStat) + Campo("xMotivo", xMotivo);
    if (!nRec.isEmpty())
        texto += "<infRec>" + Campo("nRec", nRec) + Campo("dhRecbto", DataHora(C.agoraUtc)) + Campo("tMed", tMed)
                 + "</infRec>";
    return texto + "</retEnviMDFe>";
}

// Synchronous answer: the protocol bytes follow the status fields unchanged; an empty ProtMDFe
// leaves only the status.
QByteArray RetMDFe(const Cabecalho &C, int cStat, const QString &xMotivo, const QByteArray &ProtMDFe)
{
    return RaizMDFe("retMDFe") + Campo("tpAmb", C.tpAmb) + Campo("cUF", C.cUF) + Campo("verAplic", C.verAplic)
           + Campo("cStat", cStat) + Campo("xMotivo", xMotivo) + ProtMDFe + "</retMDFe>";
}

// Has no dhRecbto, unlike the NF-e receipt query.
QByteArray RetConsReciMDFe(const Cabecalho &C, const QString &nRec, int cStat, const QString &xMotivo,
                           const QList<QByteArray> &Protocolos)
{
    QByteArray texto = RaizMDFe("retConsReciMDFe") + Campo("tpAmb", C.tpAmb) + Campo("verAplic", C.verAplic)
                       + Campo("nRec", nRec) + Campo("cStat", cStat) + Campo("xMotivo", xMotivo) + Campo("cUF", C.cUF);
    for (const QByteArray &protocolo : Protocolos)
        texto += protocolo;
    return texto + "</retConsReciMDFe>";
}

// An empty protocol or event list adds nothing after cUF.
QByteArray RetConsSitMDFe(const Cabecalho &C, int cStat, const QString &xMotivo, const QByteArray &ProtMDFe,
                          const QList<QByteArray> &ProcEventos)
{
    QByteArray texto = RaizMDFe("retConsSitMDFe") + Campo("tpAmb", C.tpAmb) + Campo("verAplic", C.verAplic)
                       + Campo("cStat", cStat) + Campo("xMotivo", xMotivo) + Campo("cUF", C.cUF) + ProtMDFe;
    for (const QByteArray &evento : ProcEventos)
        texto += evento;
    return texto + "</retConsSitMDFe>";
}

// Unlike the NF-e retEvento, this is a root with its own namespace and no Id. xEvento is always
// written, and cOrgao comes from the answer rather than the header.
QByteArray RetEventoMDFe(const Cabecalho &C, const RespostaEvento &R)
{
    QByteArray texto = RaizMDFe("retEventoMDFe") + "<infEvento>" + Campo("tpAmb", C.tpAmb)
                       + Campo("verAplic", C.verAplic) + Campo("cOrgao", R.cOrgao) + Campo("cStat", R.cStat)
                       + Campo("xMotivo", R.xMotivo) + Campo("chMDFe", R.chMDFe) + Campo("tpEvento", R.tpEvento)
                       + Campo("xEvento", R.xEvento) + Campo("nSeqEvento", R.nSeqEvento)
                       + Campo("dhRegEvento", DataHora(R.dhRegEventoUtc));
    // nProt is present only when the event was registered.
    if (!R.nProt.isEmpty())
        texto += Campo("nProt", R.nProt);
    return texto + "</infEvento></retEventoMDFe>";
}

// Each (key, protocol) pair becomes one infMDFe entry in list order; an empty list leaves only the
// status fields.
QByteArray RetConsMDFeNaoEnc(const Cabecalho &C, int cStat, const QString &xMotivo,
                             const QList<QPair<QString, QString>> &Manifestos)
{
    QByteArray texto = RaizMDFe("retConsMDFeNaoEnc") + Campo("tpAmb", C.tpAmb) + Campo("verAplic", C.verAplic)
                       + Campo("cStat", cStat) + Campo("xMotivo", xMotivo) + Campo("cUF", C.cUF);
    for (const auto &[chave, protocolo] : Manifestos)
        texto += "<infMDFe>" + Campo("chMDFe", chave) + Campo("nProt", protocolo) + "</infMDFe>";
    return texto + "</retConsMDFeNaoEnc>";
}

} // namespace RespostasMDFe
