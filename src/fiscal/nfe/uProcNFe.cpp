/*
 * Builds the processed NF-e (nfeProc) and its protNFe group for TProcNFe by plain text search, not
 * by an XML parser. GerarXML is the entry point. When neither XML_NFe nor XML_Prot is set, it
 * first calls LerNFe, which also sets chNFe from the file. It then takes the protocol from a
 * receipt answer, a consult answer or the object's own fields through ProtNFeXML. Finally it cuts
 * the NFe element out of XML_NFe and wraps it with XML_Prot. Each problem is recorded as an alert
 * in Gerador, and any alert makes GerarXML give false.
 */
#include "fiscal/nfe/uProcNFe.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscDataHora.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uLeitor.h"

#include <QFile>
#include <QStringBuilder>

namespace {

const QString msgArquivoNaoEncontrado = QStringLiteral("Arquivo não encontrado");
const QString msgNenhumValor = QStringLiteral("Nenhum valor informado");

// The whole text of a UTF-8 file; false when it cannot be read.
bool LerArquivo(const QString &Caminho, QString &Texto)
{
    QFile f(Caminho);
    // An empty path fails without opening anything; the bytes are always decoded as UTF-8,
    // whatever encoding the file declares.
    if (Caminho.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    Texto = QString::fromUtf8(f.readAll());
    return true;
}

// The text from the first Inicio through the first Fim after it (Fim
// included); empty when either is missing.
QString Trecho(const QString &Texto, const QString &Inicio, const QString &Fim)
{
    const qsizetype i = Texto.indexOf(Inicio);
    if (i < 0)
        return QString();
    const qsizetype f = Texto.indexOf(Fim, i);
    if (f < 0)
        return QString();
    // The length runs to the end of Fim: for "a<x>1</x>" with Inicio "<x>" at 1 and Fim "</x>" at
    // 5, mid(1, 5 + 4 - 1 = 8) gives "<x>1</x>".
    return Texto.mid(i, f + Fim.size() - i);
}

// The first element Tag of the text, with its tags; empty when absent.
QString Elemento(const QString &Texto, const QString &Tag)
{
    // Only a bare opening tag matches, so an element written with attributes or a namespace prefix
    // is not found.
    return Trecho(Texto, QLatin1Char('<') + Tag + QLatin1Char('>'), QStringLiteral("</") + Tag + QLatin1Char('>'));
}

// The content of the first element Tag of the text.
QString Conteudo(const QString &Texto, const QString &Tag)
{
    const QString e = Elemento(Texto, Tag);
    // Strips "<Tag>" (size + 2) from the front and "</Tag>" (size + 3) from the back: for
    // "<cStat>100</cStat>", 18 chars with Tag size 5, mid(7, 18 - 10 - 5 = 3) gives "100"; an
    // absent element gives empty text.
    return e.mid(Tag.size() + 2, e.size() - 2 * Tag.size() - 5);
}

QString ElementoXML(const QString &Tag, const QString &Valor)
{
    // The element is written even for an empty value, as <Tag></Tag>.
    return QLatin1Char('<') + Tag + QLatin1Char('>') + EscaparTextoXML(Valor) + QStringLiteral("</") + Tag
           + QLatin1Char('>');
}

} // namespace

TProcNFe::TProcNFe()
{
    nProt.clear();
}

QString TProcNFe::ProtNFeXML(const QString &AtributoVersao, bool ComId, const QString &FusoHorario) const
{
    QString id;
    // An nProt that already holds "ID" anywhere is used as is, else "123" becomes Id="ID123"; an
    // empty nProt gives no Id attribute even when ComId is set.
    if (ComId && !nProt.isEmpty()) {
        const QString valor = nProt.contains(QLatin1String("ID")) ? nProt : QStringLiteral("ID") + nProt;
        id = QStringLiteral(" Id=\"") + EscaparTextoXML(valor) + QLatin1Char('"');
    }
    // An empty date gives an empty dhRecbto element with no offset appended.
    const QString recebimento = DataVazia(dhRecbto) ? QString() : DataHoraParaISO(dhRecbto) + FusoHorario;
    // AtributoVersao is inserted unescaped, so the caller passes it fully formed and escaped.
    QString xml = QStringLiteral("<protNFe ") + AtributoVersao + QStringLiteral("><infProt") + id + QLatin1Char('>')
                  + ElementoXML(QStringLiteral("tpAmb"), TipoAmbienteToStr(tpAmb))
                  + ElementoXML(QStringLiteral("verAplic"), verAplic) + ElementoXML(QStringLiteral("chNFe"), chNFe)
                  + ElementoXML(QStringLiteral("dhRecbto"), recebimento) + ElementoXML(QStringLiteral("nProt"), nProt)
                  + ElementoXML(QStringLiteral("digVal"), digVal)
                  + ElementoXML(QStringLiteral("cStat"), QString::number(cStat))
                  + ElementoXML(QStringLiteral("xMotivo"), xMotivo);
    // Both tags are written together, so an xMsg set with cMsg 0 still writes <cMsg>0</cMsg>.
    if (cMsg > 0 || !xMsg.isEmpty())
        xml += ElementoXML(QStringLiteral("cMsg"), QString::number(cMsg)) + ElementoXML(QStringLiteral("xMsg"), xMsg);
    return xml + QStringLiteral("</infProt></protNFe>");
}

bool TProcNFe::GerarXML()
{
    // Cleared first because success requires an empty alert list; alerts or output left from an
    // earlier call would otherwise remain.
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();

    // Files are read only when both texts are empty; if the caller set either one, both are used
    // as they are, and the missing one makes the result false. Once filled here they stay set, so
    // a later call reuses them unless they are cleared.
    if (XML_NFe.isEmpty() && XML_Prot.isEmpty()) {
        // Read before the field check below, because it can set chNFe, which then decides
        // pelosCampos.
        const QString textoNFe = LerNFe();
        bool pelosCampos = false;
        // With no answer file, the protocol is built from the fields when the key or the protocol
        // number is known.
        if (PathRetConsReciNFe.isEmpty() && PathRetConsSitNFe.isEmpty()) {
            if (!chNFe.isEmpty() || !nProt.isEmpty())
                pelosCampos = true;
            else
                Gerador.RegistrarAlerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"), QString(),
                                        msgArquivoNaoEncontrado);
        }
        // Exactly one answer file is used; with both paths set neither is read and XML_Prot stays
        // empty.
        if (!PathRetConsReciNFe.isEmpty() && PathRetConsSitNFe.isEmpty())
            ProtocoloDoRecibo();
        if (!PathRetConsSitNFe.isEmpty() && PathRetConsReciNFe.isEmpty())
            ProtocoloDaConsulta();
        if (pelosCampos)
            XML_Prot = ProtNFeXML(QStringLiteral("versao=\"") + EscaparTextoXML(versao) + QLatin1Char('"'), true,
                                  FusoDoRecebimento());
        // This is the whole file text, possibly empty after a read failure; the NFe element is cut
        // out of it below.
        XML_NFe = textoNFe;
    }

    // Only an NFe start tag followed directly by xmlns matches, taken through the first </NFe>
    // after it.
    const QString nfe = Trecho(XML_NFe, QStringLiteral("<NFe xmlns"), QStringLiteral("</NFe>"));
    const bool montado = Gerador.ListaDeAlertas.isEmpty() && !nfe.isEmpty() && !XML_Prot.isEmpty();
    if (montado)
        Gerador.ArquivoFormatoXML = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"")
                                    % EscaparTextoXML(versao)
                                    % QStringLiteral("\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") % nfe
                                    % XML_Prot % QStringLiteral("</nfeProc>");
    return montado;
}

QString TProcNFe::LerNFe()
{
    QString texto;
    // A failed read leaves texto empty and records XR04; the key search below still runs and
    // records XR01 unless chNFe was already set.
    if (!LerArquivo(PathNFe, texto))
        Gerador.RegistrarAlerta(QStringLiteral("XR04"), QStringLiteral("NFE"), QString(), msgArquivoNaoEncontrado);
    const QString marca = QStringLiteral("Id=\"NFe");
    const qsizetype i = texto.indexOf(marca);
    if (i >= 0) {
        const qsizetype inicio = i + marca.size();
        // Takes the text from after Id="NFe up to the next quote: Id="NFe123" gives chNFe "123".
        // Without the marker, chNFe keeps any value it already had.
        chNFe = texto.mid(inicio, texto.indexOf(QLatin1Char('"'), inicio) - inicio);
    }
    if (chNFe.isEmpty())
        Gerador.RegistrarAlerta(QStringLiteral("XR01"), QStringLiteral("ID/NFE"), QStringLiteral("Numero da chave da NFe"),
                                msgNenhumValor);
    return texto;
}

// The protNFe of this document's key in a batch-receipt answer: the first
// group with the key and a protocol number. Protocols of the other
// documents of the batch are passed over.
void TProcNFe::ProtocoloDoRecibo()
{
    TLeitor leitor;
    QString texto;
    if (!LerArquivo(PathRetConsReciNFe, texto)) {
        Gerador.RegistrarAlerta(QStringLiteral("XR06"), QStringLiteral("PROTOCOLO"), QString(),
                                msgArquivoNaoEncontrado);
        return;
    }
    leitor.Arquivo = texto;
    // Groups are taken one by one until the reader gives an empty one; each is compared with chNFe
    // as LerNFe left it.
    for (int i = 1;; ++i) {
        const QString grupo = leitor.ExtrairGrupo(1, QStringLiteral("protNFe"), QString(), i);
        if (grupo.isEmpty())
            break;
        if (leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("chNFe")).toString() != chNFe)
            continue;
        const QString protocolo = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("nProt")).toString();
        // A matching group without nProt is passed over, and the search goes on.
        if (!protocolo.isEmpty()) {
            nProt = protocolo;
            XML_Prot = grupo;
            return;
        }
    }
    // Reached only when no group matched with a protocol number.
    Gerador.RegistrarAlerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/NFe"),
                            QStringLiteral("Numero do protocolo"), msgNenhumValor);
}

// A protocol built from a protocol-consult answer: from its infCanc when
// the document is cancelled (101, 151, 155), else from its infProt.
void TProcNFe::ProtocoloDaConsulta()
{
    QString resposta;
    if (!LerArquivo(PathRetConsSitNFe, resposta)) {
        Gerador.RegistrarAlerta(QStringLiteral("XR06"), QStringLiteral("SITUAÇÃO"), QString(), msgArquivoNaoEncontrado);
        return;
    }
    // This is the first cStat anywhere in the answer text; a value that is not a number gives 0,
    // which counts as not cancelled.
    const int status = Conteudo(resposta, QStringLiteral("cStat")).trimmed().toInt();
    const bool cancelada = status == 101 || status == 151 || status == 155;
    // A missing part gives empty text, so the Id is just "ID" and dhRecbto and nProt are left out,
    // with no alert recorded.
    const QString parte = cancelada ? Trecho(resposta, QStringLiteral("<infCanc"), QStringLiteral("</infCanc>"))
                                    : Trecho(resposta, QStringLiteral("<infProt"), QStringLiteral("</infProt>"));
    const QString protocolo = Conteudo(parte, QStringLiteral("nProt"));
    // These elements come from their first occurrence anywhere in the answer, copied with their
    // tags as they are; an absent one is simply left out.
    auto daResposta = [&resposta](const char *tag) { return Elemento(resposta, QLatin1String(tag)); };
    XML_Prot = QStringLiteral("<protNFe versao=\"") + EscaparTextoXML(versao) + QStringLiteral("\"><infProt Id=\"ID")
               + EscaparTextoXML(protocolo) + QStringLiteral("\">") + daResposta("tpAmb") + daResposta("verAplic")
               + daResposta("chNFe") + Elemento(parte, QStringLiteral("dhRecbto"))
               + Elemento(parte, QStringLiteral("nProt")) + daResposta("digVal") + daResposta("cStat")
               + daResposta("xMotivo") + daResposta("cMsg") + daResposta("xMsg")
               + QStringLiteral("</infProt></protNFe>");
}

// The UTC offset of dhRecbto from layout 3.10 on: the state of the
// contingency authority when verAplic starts with "SV", else the key's.
QString TProcNFe::FusoDoRecebimento() const
{
    // Layouts before 3.10 carry no offset: "2.00" gives 2.0, below 3.1, so the result is empty,
    // while "3.10" and "4.00" go on. A versao that is not a number reads as 0.
    if (versao.toDouble() < 3.1)
        return QString();
    // For a verAplic starting with "SV", left(2) is always "SV", and that is what ObterFusoHorario
    // receives as the state.
    const QString uf = verAplic.startsWith(QLatin1String("SV")) ? verAplic.left(2)
                                                                 : CodigoParaUF(ExtrairCodigoUFChave(chNFe));
    return ObterFusoHorario(uf, dhRecbto);
}
