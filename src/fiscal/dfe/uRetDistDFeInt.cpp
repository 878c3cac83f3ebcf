/*
 * Reads a retDistDFeInt answer: first its header fields, then each docZip in turn. Each docZip's
 * content is unpacked under a size bound and passed to LerDocumento. LerDocumento tries four
 * readers in order on a fresh reader of the unpacked text: document summary, event summary, full
 * document, full event. The first reader that finds its root group fills the item and sets
 * Item.XML to that group behind an XML declaration. SufixoTag drives every kind-specific tag name,
 * such as chNFe, resNFe or procEventoMDFe. TextoLog formats the header fields for the log.
 */
#include "fiscal/dfe/uRetDistDFeInt.h"

#include "fiscal/dfe/DFeRespostaSoap.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/fscEntidadesHTML.h"
#include "fiscal/dfe/uEventoDFe.h"
#include "fiscal/dfe/uMensagemDFe.h"

#include <algorithm>
#include <exception>

namespace {

using enum TfscFormatoCampo;

// This is placed in front of each stored document group, so Item.XML is a complete XML text on its
// own.
const QString declaracaoXML = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// A text field whose HTML character entities are decoded.
QString TextoDecodificado(TLeitor &Leitor, const QString &Tag)
{
    return DecodificarEntidadesHTML(Leitor.LerCampo(fcDigitos, Tag).toString());
}

QString CNPJouCPF(TLeitor &Leitor)
{
    return Leitor.LerCampoCNPJCPF();
}

} // namespace

TRetDistDFeInt::TRetDistDFeInt(const QString &SufixoTag) : SufixoTag(SufixoTag) {}

TfscTpEvento TRetDistDFeInt::LerTipoEvento(TLeitor &Doc) const
{
    bool ok = false;
    // tpEvento is read from whatever group the given reader holds and converted according to
    // SufixoTag. The same code therefore serves both the summary and the full event readers.
    return StrToTipoEventoDFe(ok, LerTexto(Doc, QStringLiteral("tpEvento")), SufixoTag);
}

bool TRetDistDFeInt::LerXml()
{
    // MensagemErro and XML are set before the root check, so even an answer without retDistDFeInt
    // leaves XML holding its text and MensagemErro empty.
    MensagemErro.clear();
    XML = Leitor.Arquivo;
    try {
        if (Leitor.ExtrairGrupo(1, QStringLiteral("retDistDFeInt")).isEmpty())
            return false;
        // docZip is emptied only after the root is found, so an answer without it keeps the
        // previous entries.
        docZip.Clear();
        versao = Leitor.LerAtributo(QStringLiteral("versao"), QStringLiteral("retDistDFeInt"));
        tpAmb = LerTpAmb(Leitor);
        verAplic = LerTexto(Leitor, QStringLiteral("verAplic"));
        cStat = LerInteiro(Leitor, QStringLiteral("cStat"));
        xMotivo = LerTexto(Leitor, QStringLiteral("xMotivo"));
        dhResp = LerDataHora(Leitor, QStringLiteral("dhResp"));
        ultNSU = LerTexto(Leitor, QStringLiteral("ultNSU"));
        maxNSU = LerTexto(Leitor, QStringLiteral("maxNSU"));

        // This is the byte budget still available to the unpacked documents of this answer. Each
        // document's size is subtracted from it as the document is unpacked.
        qsizetype restante = LimiteResposta;
        for (int i = 1; !Leitor.ExtrairGrupo(2, QStringLiteral("docZip"), QString(), i).isEmpty(); ++i) {
            TdocZipCollectionItem &item = docZip.Add();
            const QString &grupo = Leitor.Grupo;
            item.NSU = Leitor.LerAtributo(QStringLiteral("NSU"));
            item.schema = StrToSchemaDFe(Leitor.LerAtributo(QStringLiteral("schema")));
            // The packed content lies between the end of the opening tag and the last closing tag.
            // For example, <docZip NSU="1" schema="s">ABC</docZip> gives InfZip "ABC". With no
            // closing tag, or an empty content, InfZip is empty.
            const qsizetype inicio = grupo.indexOf(QLatin1Char('>')) + 1;
            const qsizetype fim = grupo.lastIndexOf(QLatin1String("</docZip"));
            item.InfZip = fim > inicio ? grupo.mid(inicio, fim - inicio) : QString();
            // Each document may unpack to at most the smaller of LimiteDocumento and the remaining
            // budget, counted in UTF-8 bytes. With LimiteResposta at 8 × L, documents totalling
            // 7.5L leave 0.5L, so the next one is bounded by 0.5L instead of L.
            const QString documento = DescompactarDocZip(item.InfZip, std::min(LimiteDocumento, restante));
            restante -= documento.toUtf8().size();
            // The item already holds NSU, schema and InfZip. If none of the four forms matches, it
            // keeps only those.
            LerDocumento(item, documento);
        }
        return true;
    } catch (const std::exception &e) {
        MensagemErro = QString::fromUtf8(e.what());
        return false;
    }
}

void TRetDistDFeInt::LerDocumento(TdocZipCollectionItem &Item, const QString &Documento)
{
    // A separate reader is used here, so the answer's own Leitor, which is still driving the
    // docZip loop, is not touched.
    TLeitor doc;
    doc.Arquivo = Documento;
    // A document matches one of the four forms; each is looked for in turn.
    LerResumoDocumento(doc, Item) || LerResumoEvento(doc, Item) || LerDocumentoCompleto(doc, Item)
        || LerEventoCompleto(doc, Item);
}

bool TRetDistDFeInt::LerResumoDocumento(TLeitor &Doc, TdocZipCollectionItem &Item)
{
    // The summary root is res plus the suffix, such as resNFe. If it is absent, false lets
    // LerDocumento try the next form.
    const QString grupo = Doc.ExtrairGrupo(1, QStringLiteral("res") + SufixoTag);
    if (grupo.isEmpty())
        return false;
    bool ok = false;
    Item.XML = declaracaoXML + grupo;
    TresDFe &r = Item.resDFe;
    r.chDFe = LerTexto(Doc, QStringLiteral("ch") + SufixoTag);
    r.CNPJCPF = CNPJouCPF(Doc);
    r.xNome = TextoDecodificado(Doc, QStringLiteral("xNome"));
    r.IE = LerTexto(Doc, QStringLiteral("IE"));
    r.dhEmi = LerDataHora(Doc, QStringLiteral("dhEmi"));
    r.tpNF = StrToTipoNFe(ok, LerTexto(Doc, QStringLiteral("tpNF")));
    r.vNF = LerMoeda(Doc, QStringLiteral("vNF"));
    r.digVal = LerTexto(Doc, QStringLiteral("digVal"));
    r.dhRecbto = LerDataHora(Doc, QStringLiteral("dhRecbto"));
    r.nProt = LerTexto(Doc, QStringLiteral("nProt"));
    // The situation tag also takes the suffix, such as cSitNFe. The conversion flag ok is set here
    // but not consulted.
    r.cSitDFe = StrToSituacaoNFe(ok, LerTexto(Doc, QStringLiteral("cSit") + SufixoTag));
    return true;
}

bool TRetDistDFeInt::LerResumoEvento(TLeitor &Doc, TdocZipCollectionItem &Item)
{
    // The event summary root is resEvento for every kind; only the key tag, such as chNFe, depends
    // on the suffix.
    const QString grupo = Doc.ExtrairGrupo(1, QStringLiteral("resEvento"));
    if (grupo.isEmpty())
        return false;
    Item.XML = declaracaoXML + grupo;
    TresEvento &r = Item.resEvento;
    r.cOrgao = LerInteiro(Doc, QStringLiteral("cOrgao"));
    r.CNPJCPF = CNPJouCPF(Doc);
    r.chDFe = LerTexto(Doc, QStringLiteral("ch") + SufixoTag);
    r.dhEvento = LerDataHora(Doc, QStringLiteral("dhEvento"));
    r.tpEvento = LerTipoEvento(Doc);
    r.nSeqEvento = LerInteiro(Doc, QStringLiteral("nSeqEvento"));
    r.xEvento = TextoDecodificado(Doc, QStringLiteral("xEvento"));
    r.dhRecbto = LerDataHora(Doc, QStringLiteral("dhRecbto"));
    r.nProt = LerTexto(Doc, QStringLiteral("nProt"));
    return true;
}

bool TRetDistDFeInt::LerDocumentoCompleto(TLeitor &Doc, TdocZipCollectionItem &Item)
{
    const QString minusculo = SufixoTag.toLower();
    // The root is the lowercased suffix plus Proc, such as nfeProc for "NFe". For "CTe", cteProc
    // is tried first, then cteOSProc.
    QString grupo = Doc.ExtrairGrupo(1, minusculo + QStringLiteral("Proc"));
    if (grupo.isEmpty())
        grupo = Doc.ExtrairGrupo(1, minusculo + QStringLiteral("OSProc"));
    if (grupo.isEmpty())
        return false;
    Item.XML = declaracaoXML + grupo;
    TresDFe &r = Item.resDFe;
    bool ok = false;

    // The information group is infCte for "CTe" and inf plus the suffix for the other kinds, such
    // as infNFe.
    const QString info = SufixoTag == QLatin1String("CTe") ? QStringLiteral("infCte") : QStringLiteral("inf") + SufixoTag;
    const QString infDoc = Doc.ExtrairGrupo(1, info);
    const QString marca = QStringLiteral("Id=\"") + SufixoTag;
    const qsizetype p = infDoc.indexOf(marca);
    // The key is the 44 characters that follow Id=" and the suffix, as in Id="NFe followed by the
    // key. If that marker is missing, chDFe keeps its previous value.
    if (p >= 0)
        r.chDFe = infDoc.mid(p + marca.size(), 44);

    // Each part is read only when its group exists, so the fields of a missing part keep whatever
    // Item.resDFe held before.
    if (!Doc.ExtrairGrupo(1, QStringLiteral("emit")).isEmpty()) {
        r.CNPJCPF = CNPJouCPF(Doc);
        r.xNome = TextoDecodificado(Doc, QStringLiteral("xNome"));
        r.IE = LerTexto(Doc, QStringLiteral("IE"));
    }
    if (!Doc.ExtrairGrupo(1, QStringLiteral("ide")).isEmpty()) {
        r.dhEmi = LerDataHora(Doc, QStringLiteral("dhEmi"));
        // When dhEmi yields the zero date, the date-only dEmi is read instead.
        if (r.dhEmi.date() == DataZero())
            r.dhEmi = Doc.LerCampo(fcData, QStringLiteral("dEmi")).toDateTime();
        r.tpNF = StrToTipoNFe(ok, LerTexto(Doc, QStringLiteral("tpNF")));
    }
    if (!Doc.ExtrairGrupo(1, QStringLiteral("total")).isEmpty()) {
        r.vNF = LerMoeda(Doc, QStringLiteral("vNF"));
        // A transport document carries its value in vPrest.
        if (r.vNF.isZero() && !Doc.ExtrairGrupo(1, QStringLiteral("vPrest")).isEmpty())
            r.vNF = LerMoeda(Doc, QStringLiteral("vTPrest"));
    }
    if (!Doc.ExtrairGrupo(1, QStringLiteral("infProt")).isEmpty()) {
        r.digVal = LerTexto(Doc, QStringLiteral("digVal"));
        r.dhRecbto = LerDataHora(Doc, QStringLiteral("dhRecbto"));
        r.nProt = LerTexto(Doc, QStringLiteral("nProt"));
        // Protocol status 100, 110, 101 and 132 map to authorised, denied, cancelled and closed.
        // Any other status leaves cSitDFe unchanged.
        switch (LerInteiro(Doc, QStringLiteral("cStat"))) {
        case 100: r.cSitDFe = TfscSituacaoNFe::snAutorizada; break;
        case 110: r.cSitDFe = TfscSituacaoNFe::snDenegada; break;
        case 101: r.cSitDFe = TfscSituacaoNFe::snCancelada; break;
        case 132: r.cSitDFe = TfscSituacaoNFe::snEncerrada; break;
        default: break;
        }
    }
    return true;
}

bool TRetDistDFeInt::LerEventoCompleto(TLeitor &Doc, TdocZipCollectionItem &Item)
{
    // The full event root is procEvento plus the suffix, such as procEventoNFe.
    const QString raiz = QStringLiteral("procEvento") + SufixoTag;
    const QString grupo = Doc.ExtrairGrupo(1, raiz);
    if (grupo.isEmpty())
        return false;
    bool ok = false;
    Item.XML = declaracaoXML + grupo;
    TprocEvento &e = Item.procEvento;
    e.Id = Doc.LerAtributo(QStringLiteral("Id"));
    e.cOrgao = LerInteiro(Doc, QStringLiteral("cOrgao"));
    e.tpAmb = LerTpAmb(Doc);
    e.CNPJ = LerTexto(Doc, QStringLiteral("CNPJ"));
    e.chDFe = LerTexto(Doc, QStringLiteral("ch") + SufixoTag);
    e.dhEvento = LerDataHora(Doc, QStringLiteral("dhEvento"));
    e.tpEvento = LerTipoEvento(Doc);
    e.nSeqEvento = LerInteiro(Doc, QStringLiteral("nSeqEvento"));
    e.verEvento = LerTexto(Doc, QStringLiteral("verEvento"));

    // detEvento is searched at level 2; its CTe and emit subgroups are searched at level 3, and
    // each is read only when present.
    if (!Doc.ExtrairGrupo(2, QStringLiteral("detEvento")).isEmpty()) {
        TprocEvento_DetEvento &d = e.detEvento;
        d.versao = Doc.LerAtributo(QStringLiteral("versao"), QStringLiteral("detEvento"));
        d.nProt = LerTexto(Doc, QStringLiteral("nProt"));
        d.xJust = TextoDecodificado(Doc, QStringLiteral("xJust"));
        d.xCorrecao = TextoDecodificado(Doc, QStringLiteral("xCorrecao"));
        d.descEvento = TextoDecodificado(Doc, QStringLiteral("descEvento"));
        if (!Doc.ExtrairGrupo(3, QStringLiteral("CTe")).isEmpty()) {
            d.CTe.chCTe = LerTexto(Doc, QStringLiteral("chCTe"));
            d.CTe.modal = StrToModal(ok, LerTexto(Doc, QStringLiteral("modal")));
            d.CTe.dhEmi = LerDataHora(Doc, QStringLiteral("dhEmi"));
            d.CTe.nProt = LerTexto(Doc, QStringLiteral("nProt"));
            d.CTe.dhRecbto = LerDataHora(Doc, QStringLiteral("dhRecbto"));
        }
        if (!Doc.ExtrairGrupo(3, QStringLiteral("emit")).isEmpty()) {
            d.emit.CNPJ = LerTexto(Doc, QStringLiteral("CNPJ"));
            d.emit.IE = LerTexto(Doc, QStringLiteral("IE"));
            d.emit.xNome = TextoDecodificado(Doc, QStringLiteral("xNome"));
        }
    }

    // The return group may be named retEvento or retEvento plus the suffix. If neither exists, the
    // event is kept without RetInfEvento, and the reading still counts as a success.
    if (Doc.ExtrairGrupo(2, QStringLiteral("retEvento")).isEmpty()
        && Doc.ExtrairGrupo(2, QStringLiteral("retEvento") + SufixoTag).isEmpty())
        return true;
    TprocEvento_RetInfEvento &r = e.RetInfEvento;
    // This describes the event return for this kind: the key tag ch plus the suffix, this class's
    // event-type reader, and the entity-decoding text reader.
    const TLeituraEventoDFe leitura{QStringLiteral("ch") + SufixoTag, [this](TLeitor &L) { return LerTipoEvento(L); },
                                    TextoDecodificado, QString()};
    // The lambda reads CNPJDest from Doc into the same RetInfEvento that the shared reader fills.
    LerRetornoEvento(Doc, leitura, r, r.chDFe, [&] { r.CNPJDest = LerTexto(Doc, QStringLiteral("CNPJDest")); });
    return true;
}

QString TRetDistDFeInt::TextoLog() const
{
    // The log lists the header fields, with dhResp formatted as a log date and the NSU values as
    // received.
    return FormatarLogServico("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
                              "Status Descrição: %s \r\nResposta: %s \r\nÚltimo NSU: %s \r\nMáximo NSU: %s \r\n",
                              {versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo,
                               FormatarDataHoraLogServico(dhResp), ultNSU, maxNSU});
}
