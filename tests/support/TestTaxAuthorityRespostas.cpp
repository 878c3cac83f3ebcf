/*
 * Builds the NF-e answer documents as plain byte strings, one function per kind of answer. Each
 * function joins fixed tags with values passed through Campo, which escapes text, so callers pass
 * raw values. Root elements come from Raiz, which declares the NF-e namespace. Nested groups such
 * as protNFe and retEvento declare no namespace of their own and take it from the document they
 * are placed in. Envelope and Falha wrap a finished payload for the HTTP reply. GrupoProtocolo is
 * the only function that signs, and the MDF-e answers reuse it.
 */
#include "TestTaxAuthorityRespostas.h"

#include "TestTaxAuthorityXml.h"

namespace RespostasSefaz {

namespace {

const QByteArray kNamespaceNFe = QByteArrayLiteral("http://www.portalfiscal.inf.br/nfe");

// Opens a root element with its layout version and the default NF-e namespace; the caller writes
// the matching closing tag.
QByteArray Raiz(const char *Tag, const char *Versao)
{
    return QByteArray("<") + Tag + " versao=\"" + Versao + "\" xmlns=\"" + kNamespaceNFe + "\">";
}

// The two leading fields that most answers share, in the order tpAmb then verAplic; the answers
// that need a different order write these fields themselves.
QByteArray Comuns(const Cabecalho &C)
{
    return Campo("tpAmb", C.tpAmb) + Campo("verAplic", C.verAplic);
}

} // namespace

// Only the value is escaped; the tag is written as given, so it must already be a valid element
// name.
QByteArray Campo(const char *Tag, const QString &Valor)
{
    return QByteArray("<") + Tag + '>' + AutoridadeXml::Escapar(Valor).toUtf8() + "</" + Tag + '>';
}

QByteArray Campo(const char *Tag, int Valor)
{
    return Campo(Tag, QString::number(Valor));
}

// Shifts the instant by three hours and appends the fixed offset, so 01:30 UTC becomes 22:30 of
// the previous day with "-03:00". Seconds are kept and milliseconds are dropped.
QString DataHora(const QDateTime &Utc)
{
    return Utc.toUTC().addSecs(-3 * 3600).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")) + QStringLiteral("-03:00");
}

// The payload goes in unchanged between the result element's tags, so it must already be
// well-formed XML that declares its own namespace.
QByteArray Envelope(const QString &ServicoWsdl, const QByteArray &Payload, const QString &Resultado,
                    const QByteArray &Namespace)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                             "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body><")
           + Resultado.toUtf8() + " xmlns=\"" + Namespace + "/wsdl/" + ServicoWsdl.toUtf8() + "\">" + Payload
           + "</" + Resultado.toUtf8() + "></soap:Body></soap:Envelope>";
}

// A SOAP 1.2 fault with the Receiver code. Only the reason text is escaped.
QByteArray Falha(const QString &Motivo)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                             "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
                             "<soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason>"
                             "<soap:Text xml:lang=\"pt-BR\">")
           + AutoridadeXml::Escapar(Motivo).toUtf8()
           + QByteArrayLiteral("</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>");
}

// corpo holds the infProt children in schema order: the caller's leading fields, then nProt and
// digVal when they are given, then cStat and xMotivo.
QByteArray GrupoProtocolo(const char *Grupo, const char *Versao, const QByteArray &Namespace, const QByteArray &Inicio,
                          const QString &nProt, const QString &digVal, int cStat, const QString &xMotivo,
                          const QByteArray &ChavePem, const QByteArray &CertPem)
{
    QByteArray corpo = Inicio;
    if (!nProt.isEmpty())
        corpo += Campo("nProt", nProt);
    if (!digVal.isEmpty())
        corpo += Campo("digVal", digVal);
    corpo += Campo("cStat", cStat) + Campo("xMotivo", xMotivo);
    const QByteArray abertura = QByteArray("<") + Grupo + " versao=\"" + Versao + "\">";
    const QByteArray fechamento = QByteArray("</") + Grupo + ">";
    // Without a protocol number (a rejection) the group carries neither an Id nor a signature.
    if (nProt.isEmpty())
        return abertura + "<infProt>" + corpo + "</infProt>" + fechamento;
    // For nProt "X1" the Id is "IDX1", and the same Id is given to AssinarElemento as the
    // reference to sign.
    const QByteArray id = "ID" + nProt.toUtf8();
    // The signed copy declares the namespace because infProt inherits it from the enclosing
    // document; canonicalizing the element in place then yields these same bytes, so the digest
    // matches. The copy that is emitted leaves the declaration out.
    const QByteArray paraAssinar = "<infProt xmlns=\"" + Namespace + "\" Id=\"" + id + "\">" + corpo + "</infProt>";
    return abertura + "<infProt Id=\"" + id + "\">" + corpo + "</infProt>"
           + AutoridadeXml::AssinarElemento(paraAssinar, QString::fromUtf8(id), ChavePem, CertPem) + fechamento;
}

QByteArray ProtNFe(const Cabecalho &C, const Protocolo &P, const QByteArray &ChavePem, const QByteArray &CertPem)
{
    return GrupoProtocolo("protNFe", "4.00", kNamespaceNFe,
                          Comuns(C) + Campo("chNFe", P.chNFe) + Campo("dhRecbto", DataHora(P.dhRecbtoUtc)), P.nProt,
                          P.digVal, P.cStat, P.xMotivo, ChavePem, CertPem);
}

QByteArray RetConsStatServ(const Cabecalho &C, int cStat, const QString &xMotivo, int tMed)
{
    return Raiz("retConsStatServ", "4.00") + Comuns(C) + Campo("cStat", cStat) + Campo("xMotivo", xMotivo)
           + Campo("cUF", C.cUF) + Campo("dhRecbto", DataHora(C.agoraUtc)) + Campo("tMed", tMed) + "</retConsStatServ>";
}

// The infRec receipt group appears only when nRec is given; a batch refused whole is answered with
// no receipt and no tMed.
QByteArray RetEnviNFe(const Cabecalho &C, int cStat, const QString &xMotivo, const QString &nRec, int tMed)
{
    QByteArray texto = Raiz("retEnviNFe", "4.00") + Comuns(C) + Campo("cStat", cStat) + Campo("xMotivo", xMotivo)
                       + Campo("cUF", C.cUF) + Campo("dhRecbto", DataHora(C.agoraUtc));
    if (!nRec.isEmpty())
        texto += "<infRec>" + Campo("nRec", nRec) + Campo("tMed", tMed) + "</infRec>";
    return texto + "</retEnviNFe>";
}

// cStat 104 and its reason are fixed here; the protocol bytes are inserted as given, signed or
// not.
QByteArray RetEnviNFeSincrono(const Cabecalho &C, const QByteArray &ProtNFe)
{
    return Raiz("retEnviNFe", "4.00") + Comuns(C) + Campo("cStat", 104) + Campo("xMotivo", QStringLiteral("Lote processado"))
           + Campo("cUF", C.cUF) + Campo("dhRecbto", DataHora(C.agoraUtc)) + ProtNFe + "</retEnviNFe>";
}

// Protocols are appended in the order of the list, so the caller decides the order of the entries.
QByteArray RetConsReciNFe(const Cabecalho &C, const QString &nRec, int cStat, const QString &xMotivo,
                          const QList<QByteArray> &Protocolos)
{
    QByteArray texto = Raiz("retConsReciNFe", "4.00") + Comuns(C) + Campo("nRec", nRec) + Campo("cStat", cStat)
                       + Campo("xMotivo", xMotivo) + Campo("cUF", C.cUF) + Campo("dhRecbto", DataHora(C.agoraUtc));
    for (const QByteArray &protocolo : Protocolos)
        texto += protocolo;
    return texto + "</retConsReciNFe>";
}

// chNFe comes before the protocol. An empty ProtNFe or an empty event list adds nothing to the
// document.
QByteArray RetConsSitNFe(const Cabecalho &C, const QString &chNFe, int cStat, const QString &xMotivo,
                         const QByteArray &ProtNFe, const QList<QByteArray> &ProcEventos)
{
    QByteArray texto = Raiz("retConsSitNFe", "4.00") + Comuns(C) + Campo("cStat", cStat) + Campo("xMotivo", xMotivo)
                       + Campo("cUF", C.cUF) + Campo("dhRecbto", DataHora(C.agoraUtc)) + Campo("chNFe", chNFe) + ProtNFe;
    for (const QByteArray &evento : ProcEventos)
        texto += evento;
    return texto + "</retConsSitNFe>";
}

QByteArray RetInutNFe(const Cabecalho &C, int cStat, const QString &xMotivo, const Inutilizacao &I)
{
    // Unlike the other answers, the common fields sit inside infInut.
    QByteArray texto = Raiz("retInutNFe", "4.00") + "<infInut>" + Comuns(C) + Campo("cStat", cStat)
                       + Campo("xMotivo", xMotivo) + Campo("cUF", C.cUF);
    // The range fields are echoed only when the voiding was granted, that is when nProt is given.
    // The year keeps its last two digits, zero-padded, so 5 becomes "05".
    if (!I.nProt.isEmpty())
        texto += Campo("ano", QString::number(I.ano % 100).rightJustified(2, u'0')) + Campo("CNPJ", I.CNPJ)
                 + Campo("mod", I.mod) + Campo("serie", I.serie) + Campo("nNFIni", I.nNFIni) + Campo("nNFFin", I.nNFFin);
    // dhRecbto always comes after the range and before nProt, as the schema orders them.
    texto += Campo("dhRecbto", DataHora(C.agoraUtc));
    if (!I.nProt.isEmpty())
        texto += Campo("nProt", I.nProt);
    return texto + "</infInut></retInutNFe>";
}

// Writes no namespace of its own, so it relies on the enclosing retEnvEvento root for it.
QByteArray RetEvento(const Cabecalho &C, const RespostaEvento &R)
{
    QByteArray texto = QByteArrayLiteral("<retEvento versao=\"1.00\"><infEvento");
    // The Id "ID" + nProt is present only for a registered event; a rejected event has no Id and
    // no nProt.
    if (!R.nProt.isEmpty())
        texto += " Id=\"ID" + R.nProt.toUtf8() + '"';
    // cOrgao is filled from the header's cUF, so every event is answered as if by the state in the
    // header.
    texto += '>' + Comuns(C) + Campo("cOrgao", C.cUF) + Campo("cStat", R.cStat) + Campo("xMotivo", R.xMotivo)
             + Campo("chNFe", R.chNFe) + Campo("tpEvento", R.tpEvento);
    if (!R.xEvento.isEmpty())
        texto += Campo("xEvento", R.xEvento);
    texto += Campo("nSeqEvento", R.nSeqEvento) + Campo("dhRegEvento", DataHora(R.dhRegEventoUtc));
    if (!R.nProt.isEmpty())
        texto += Campo("nProt", R.nProt);
    return texto + "</infEvento></retEvento>";
}

// idLote precedes tpAmb here, unlike the other roots. The per-event entries are appended in the
// order they are given.
QByteArray RetEnvEvento(const Cabecalho &C, const QString &idLote, int cStat, const QString &xMotivo,
                        const QList<QByteArray> &RetEventos)
{
    QByteArray texto = Raiz("retEnvEvento", "1.00") + Campo("idLote", idLote) + Comuns(C) + Campo("cOrgao", C.cUF)
                       + Campo("cStat", cStat) + Campo("xMotivo", xMotivo);
    for (const QByteArray &evento : RetEventos)
        texto += evento;
    return texto + "</retEnvEvento>";
}

// Always answers 111 with one registry entry. Only UF, CNPJ and xNome come from the request; every
// other registry field is fixed text.
QByteArray RetConsCad(const Cabecalho &C, const QString &UF, const QString &CNPJ, const QString &xNome)
{
    return Raiz("retConsCad", "2.00") + "<infCons>" + Campo("verAplic", C.verAplic) + Campo("cStat", 111)
           + Campo("xMotivo", QStringLiteral("Consulta cadastro com uma ocorrência")) + Campo("UF", UF)
           + Campo("CNPJ", CNPJ) + Campo("dhCons", DataHora(C.agoraUtc)) + Campo("cUF", C.cUF) + "<infCad>"
           + Campo("IE", QStringLiteral("110042490114")) + Campo("CNPJ", CNPJ) + Campo("UF", UF) + Campo("cSit", 1)
           + Campo("indCredNFe", 1) + Campo("indCredCTe", 4) + Campo("xNome", xNome)
           + Campo("xRegApur", QStringLiteral("NORMAL - REGIME PERIÓDICO DE APURAÇÃO")) + Campo("CNAE", 4711302)
           + Campo("dIniAtiv", QStringLiteral("2010-03-01")) + "<ender>" + Campo("xLgr", QStringLiteral("RUA DA CONSOLACAO"))
           + Campo("nro", QStringLiteral("5")) + Campo("xBairro", QStringLiteral("CONSOLACAO"))
           + Campo("cMun", 3550308) + Campo("xMun", QStringLiteral("SAO PAULO")) + Campo("CEP", QStringLiteral("01302000"))
           + "</ender></infCad></infCons></retConsCad>";
}

// The same root without infCad, with a fixed cStat 259 and its reason.
QByteArray RetConsCadNaoEncontrado(const Cabecalho &C, const QString &UF, const QString &CNPJ)
{
    return Raiz("retConsCad", "2.00") + "<infCons>" + Campo("verAplic", C.verAplic) + Campo("cStat", 259)
           + Campo("xMotivo", QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"))
           + Campo("UF", UF) + Campo("CNPJ", CNPJ) + Campo("dhCons", DataHora(C.agoraUtc)) + Campo("cUF", C.cUF)
           + "</infCons></retConsCad>";
}

// Carries tpAmb but no verAplic, and writes one dadosCsc per pair, in list order; an empty list
// yields only the status.
QByteArray RetAdmCscNFCe(const Cabecalho &C, int indOp, int cStat, const QString &xMotivo,
                         const QList<QPair<int, QString>> &Codigos)
{
    QByteArray texto = Raiz("retAdmCscNFCe", "1.00") + Campo("tpAmb", C.tpAmb) + Campo("indOp", indOp)
                       + Campo("cStat", cStat) + Campo("xMotivo", xMotivo);
    for (const auto &[id, codigo] : Codigos)
        texto += "<dadosCsc>" + Campo("idCsc", id) + Campo("codigoCsc", codigo) + "</dadosCsc>";
    return texto + "</retAdmCscNFCe>";
}

// The loteDistDFeInt group is written only when at least one document is present, so an answer
// with no documents carries just the NSU counters.
QByteArray RetDistDFeInt(const Cabecalho &C, int cStat, const QString &xMotivo, const QString &ultNSU,
                         const QString &maxNSU, const QList<DocumentoDistribuido> &Documentos)
{
    QByteArray texto = Raiz("retDistDFeInt", "1.01") + Comuns(C) + Campo("cStat", cStat) + Campo("xMotivo", xMotivo)
                       + Campo("dhResp", DataHora(C.agoraUtc)) + Campo("ultNSU", ultNSU) + Campo("maxNSU", maxNSU);
    if (!Documentos.isEmpty()) {
        texto += "<loteDistDFeInt>";
        // base64Gzip is inserted unescaped.
        for (const DocumentoDistribuido &d : Documentos)
            texto += "<docZip NSU=\"" + d.NSU.toUtf8() + "\" schema=\"" + d.schema.toUtf8() + "\">" + d.base64Gzip
                     + "</docZip>";
        texto += "</loteDistDFeInt>";
    }
    return texto + "</retDistDFeInt>";
}

} // namespace RespostasSefaz
