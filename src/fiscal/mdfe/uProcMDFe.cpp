/*
 * Builds the processed manifest mdfeProc from a signed MDF-e and its protocol, and writes a
 * protMDFe element from the protocol fields. GerarXML uses XML_MDFe and XML_Prot as given or, when
 * both are empty, fills them: LerMDFe reads the manifest and its key, then at most one source
 * gives the protocol: a receipt answer, a situation answer or the object's own fields. Any alert
 * left in Gerador at the end makes the build fail.
 */
#include "fiscal/mdfe/uProcMDFe.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uLeitor.h"
#include "fiscal/mdfe/MDFeConstantes.h"

#include <QFile>

namespace mdfe {

namespace {

// Tag is inserted as is, so it must be a plain element name; only the value is escaped.
QString Elemento(const QString &Tag, const QString &Valor)
{
    return QLatin1Char('<') + Tag + QLatin1Char('>') + EscaparTextoXML(Valor, false) + QStringLiteral("</") + Tag
           + QLatin1Char('>');
}

} // namespace

// FusoHorario is appended right after the ISO text of dhRecbto, with no separator.
QString TProcMDFe::TextoProtocolo(const QString &AtributoVersao, const QString &FusoHorario) const
{
    QString texto = QStringLiteral("<protMDFe ") + AtributoVersao + QStringLiteral("><infProt>");
    texto += Elemento(QStringLiteral("tpAmb"), TipoAmbienteToStr(tpAmb));
    texto += Elemento(QStringLiteral("verAplic"), verAplic);
    texto += Elemento(QStringLiteral("chMDFe"), chMDFe);
    texto += Elemento(QStringLiteral("dhRecbto"), DataHoraParaISO(dhRecbto) + FusoHorario);
    texto += Elemento(QStringLiteral("nProt"), nProt);
    texto += Elemento(QStringLiteral("digVal"), digVal);
    texto += Elemento(QStringLiteral("cStat"), QString::number(cStat));
    texto += Elemento(QStringLiteral("xMotivo"), xMotivo);
    texto += QStringLiteral("</infProt>");
    // A cMsg of 0 with an empty xMsg omits infFisco; either one alone brings both elements into
    // it.
    if (cMsg > 0 || !xMsg.isEmpty())
        texto += QStringLiteral("<infFisco>") + Elemento(QStringLiteral("cMsg"), QString::number(cMsg))
                 + Elemento(QStringLiteral("xMsg"), xMsg) + QStringLiteral("</infFisco>");
    return texto + QStringLiteral("</protMDFe>");
}

namespace {

const QString msgProcArquivoNaoEncontrado = QStringLiteral("Arquivo não encontrado");
const QString msgProcNenhumValor = QStringLiteral("Nenhum valor informado");

// The whole text of a UTF-8 file; false when it cannot be read.
bool LerArquivoProc(const QString &Caminho, QString &Texto)
{
    QFile f(Caminho);
    if (Caminho.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    Texto = QString::fromUtf8(f.readAll());
    return true;
}

// The text from the first Inicio through the first Fim after it (Fim
// included); empty when either is missing.
QString TrechoProc(const QString &Texto, const QString &Inicio, const QString &Fim)
{
    const qsizetype i = Texto.indexOf(Inicio);
    if (i < 0)
        return QString();
    const qsizetype f = Texto.indexOf(Fim, i);
    // The length runs from the start of Inicio to the end of Fim: with Inicio "<x>" at 2 and Fim
    // "</x>" at 6 in "ab<x>1</x>", it is 6 + 4 - 2 = 8, giving "<x>1</x>". The search for Fim
    // starts at Inicio and takes the first one, so nesting is not tracked.
    return f < 0 ? QString() : Texto.mid(i, f + Fim.size() - i);
}

// The first element Tag of the text, with its tags; empty when absent.
QString ElementoProc(const QString &Texto, const QString &Tag)
{
    // Only a bare opening tag matches, so an element written with attributes is not found.
    return TrechoProc(Texto, QLatin1Char('<') + Tag + QLatin1Char('>'), QStringLiteral("</") + Tag + QLatin1Char('>'));
}

} // namespace

bool TProcMDFe::GerarXML()
{
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    if (XML_MDFe.isEmpty() && XML_Prot.isEmpty()) {
        // The manifest is read first so that a key taken from its Id attribute counts toward
        // building the protocol from fields and gives the state used for the time zone.
        const QString texto = LerMDFe();
        bool pelosCampos = false;
        // With no answer file, the protocol comes from this object's own fields when a key or
        // protocol number is set; otherwise the XR06 alert makes the build fail.
        if (PathRetConsReciMDFe.isEmpty() && PathRetConsSitMDFe.isEmpty()) {
            if (!chMDFe.isEmpty() || !nProt.isEmpty())
                pelosCampos = true;
            else
                Gerador.RegistrarAlerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"), QString(),
                                        msgProcArquivoNaoEncontrado);
        }
        // When both answer paths are filled, neither routine runs and no protocol is taken, so the
        // build fails for lack of XML_Prot.
        if (!PathRetConsReciMDFe.isEmpty() && PathRetConsSitMDFe.isEmpty())
            ProtocoloDoRecibo();
        if (!PathRetConsSitMDFe.isEmpty() && PathRetConsReciMDFe.isEmpty())
            ProtocoloDaSituacao();
        if (pelosCampos) {
            const QString fuso = ObterFusoHorario(CodigoParaUF(ExtrairCodigoUFChave(chMDFe)), dhRecbto);
            XML_Prot = TextoProtocolo(QStringLiteral("versao=\"") + EscaparTextoXML(versao) + QLatin1Char('"'), fuso);
        }
        XML_MDFe = texto;
    }

    // Only the span from "<MDFe xmlns" to the first "</MDFe>" is kept, dropping any XML
    // declaration or wrapper around the manifest.
    const QString mdfe = TrechoProc(XML_MDFe, QStringLiteral("<MDFe xmlns"), QStringLiteral("</MDFe>"));
    const bool montado = Gerador.ListaDeAlertas.isEmpty() && !mdfe.isEmpty() && !XML_Prot.isEmpty();
    if (montado)
        Gerador.ArquivoFormatoXML = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeProc versao=\"")
                                    + EscaparTextoXML(versao) + QStringLiteral("\" ") + AtributoNamespaceMDFe()
                                    + QLatin1Char('>') + mdfe + XML_Prot + QStringLiteral("</mdfeProc>");
    return montado;
}

QString TProcMDFe::LerMDFe()
{
    QString texto;
    if (!LerArquivoProc(PathMDFe, texto))
        Gerador.RegistrarAlerta(QStringLiteral("XR04"), QStringLiteral("MDFe"), QString(), msgProcArquivoNaoEncontrado);
    // The key is the text between the marker and the next quote: Id="MDFe4319..." yields
    // "4319...". A text without the marker, including an unread file, keeps whatever chMDFe
    // already held.
    const QString marca = QStringLiteral("Id=\"MDFe");
    const qsizetype i = texto.indexOf(marca);
    if (i >= 0) {
        const qsizetype inicio = i + marca.size();
        chMDFe = texto.mid(inicio, texto.indexOf(QLatin1Char('"'), inicio) - inicio);
    }
    // XR01 is recorded only when neither the file nor the caller supplied a key.
    if (chMDFe.isEmpty())
        Gerador.RegistrarAlerta(QStringLiteral("XR01"), QStringLiteral("ID/MDFe"),
                                QStringLiteral("Numero da chave do MDFe"), msgProcNenhumValor);
    return texto;
}

// The protMDFe of this manifest's key in a batch-receipt answer: the first
// group with the key and a protocol number; every group before it leaves an
// alert, which a found protocol clears.
void TProcMDFe::ProtocoloDoRecibo()
{
    QString texto;
    if (!LerArquivoProc(PathRetConsReciMDFe, texto)) {
        Gerador.RegistrarAlerta(QStringLiteral("XR06"), QStringLiteral("PROTOCOLO"), QString(),
                                msgProcArquivoNaoEncontrado);
        return;
    }
    TLeitor leitor;
    leitor.Arquivo = texto;
    for (int i = 1;; ++i) {
        const QString grupo = leitor.ExtrairGrupo(1, QStringLiteral("protMDFe"), QString(), i);
        if (grupo.isEmpty())
            break;
        if (leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("chMDFe")).toString() == chMDFe)
            nProt = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("nProt")).toString();
        if (!nProt.isEmpty()) {
            XML_Prot = grupo;
            Gerador.ListaDeAlertas.clear();
            return;
        }
        // Each group that did not give a protocol number adds one XR01 alert, so a receipt with no
        // match fails the build.
        Gerador.RegistrarAlerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/MDFe"),
                                QStringLiteral("Numero do protocolo"), msgProcNenhumValor);
    }
}

// A protocol rebuilt from a situation answer: from its infCanc when the
// manifest is cancelled (101), else from its infProt.
void TProcMDFe::ProtocoloDaSituacao()
{
    QString resposta;
    if (!LerArquivoProc(PathRetConsSitMDFe, resposta)) {
        Gerador.RegistrarAlerta(QStringLiteral("XR06"), QStringLiteral("SITUAÇÃO"), QString(),
                                msgProcArquivoNaoEncontrado);
        return;
    }
    // The first cStat in the text decides, and only the exact text <cStat>101</cStat> counts as
    // cancelled; spaces or attributes inside the tag do not.
    const QString status = TrechoProc(resposta, QStringLiteral("<cStat>"), QStringLiteral("</cStat>"));
    const bool cancelado = status == QLatin1String("<cStat>101</cStat>");
    const QString parte = cancelado ? TrechoProc(resposta, QStringLiteral("<infCanc"), QStringLiteral("</infCanc>"))
                                    : TrechoProc(resposta, QStringLiteral("<infProt"), QStringLiteral("</infProt>"));
    // Fields other than dhRecbto and nProt are the first of their kind in the whole answer, not in
    // the chosen part.
    const auto daResposta = [&resposta](const char *Tag) { return ElementoProc(resposta, QLatin1String(Tag)); };
    XML_Prot = QStringLiteral("<protMDFe versao=\"") + EscaparTextoXML(versao) + QStringLiteral("\"><infProt>")
               + daResposta("tpAmb") + daResposta("verAplic") + daResposta("chMDFe")
               + ElementoProc(parte, QStringLiteral("dhRecbto")) + ElementoProc(parte, QStringLiteral("nProt"))
               + daResposta("digVal") + daResposta("cStat") + daResposta("xMotivo") + QStringLiteral("</infProt>");
    if (resposta.contains(QLatin1String("<cMsg>")))
        XML_Prot += QStringLiteral("<infFisco>") + daResposta("cMsg") + daResposta("xMsg") + QStringLiteral("</infFisco>");
    XML_Prot += QStringLiteral("</protMDFe>");
}

} // namespace mdfe
