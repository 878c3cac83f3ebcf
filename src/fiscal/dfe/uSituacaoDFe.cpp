/*
 * Builds two texts for a situation query by plain text search, not an XML parser.
 * MontarTextoComEventosDFe cuts the events out of the answer and, through ConteudoDoProcDFe, the
 * proc content out of the document, then wraps both in <Modelo>DFe. MsgLogSituacaoDFe only formats
 * the values it is given.
 */
#include "fiscal/dfe/uSituacaoDFe.h"

#include "fiscal/dfe/DFeRespostaSoap.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"

namespace {

// The content of the proc element (nfeProc, mdfeProc) of a processed
// document's text.
QString ConteudoDoProcDFe(const QString &Xml, const QString &Elemento)
{
    // The content lies between the '>' that closes the first opening tag and the first closing tag
    // of that name after it; if either is missing, the result is an empty text.
    const qsizetype inicio = Xml.indexOf(u'<' + Elemento);
    if (inicio < 0)
        return QString();
    const qsizetype abertura = Xml.indexOf(u'>', inicio);
    const qsizetype fim = Xml.indexOf(QStringLiteral("</") + Elemento + u'>', abertura);
    return abertura < 0 || fim < 0 ? QString() : Xml.mid(abertura + 1, fim - abertura - 1);
}

} // namespace

QString MontarTextoComEventosDFe(const QString &Modelo, const QString &Resposta, const QString &Versao,
                                 const QString &XmlDocumento)
{
    const qsizetype inicio = Resposta.indexOf(QStringLiteral("<procEvento") + Modelo);
    if (inicio < 0)
        return QString();
    // The events run from the first procEvento<Modelo> up to the answer's closing
    // retConsSit<Modelo>. If that closing tag is missing they run to the end of the answer, since
    // mid takes -1 as "the rest". Example: Modelo "MDFe" searches for "<procEventoMDFe" and
    // "</retConsSitMDFe".
    const qsizetype fim = Resposta.indexOf(QStringLiteral("</retConsSit") + Modelo, inicio);
    const QString eventos = Resposta.mid(inicio, fim < 0 ? -1 : fim - inicio);
    const QString atributo = QStringLiteral(" versao=\"") + EscaparTextoXML(Versao) + u'"';
    // Modelo.toLower() gives the proc element's name: "NFe" becomes "nfeProc" and "MDFe" becomes
    // "mdfeProc".
    return u'<' + Modelo + QStringLiteral("DFe><proc") + Modelo + atributo + u'>'
           + ConteudoDoProcDFe(XmlDocumento, Modelo.toLower() + QStringLiteral("Proc")) + QStringLiteral("</proc")
           + Modelo + QStringLiteral("><procEvento") + Modelo + atributo + u'>' + eventos
           + QStringLiteral("</procEvento") + Modelo + QStringLiteral("></") + Modelo + QStringLiteral("DFe>");
}

QString MsgLogSituacaoDFe(const QString &Versao, const QString &Chave, TfscTipoAmbiente Ambiente,
                          const QString &VerAplic, int CStat, const QString &XMotivo, int CodigoUF,
                          const QDateTime &Recebimento, const QString &Protocolo, const QString &DigestValue)
{
    // Chave is passed twice, once as Identificador and once as Chave Acesso. The eleven values
    // fill the eleven %s in order.
    return FormatarLogServico("Versão Layout: %s \r\nIdentificador: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\n"
                              "Status Código: %s \r\nStatus Descrição: %s \r\nUF: %s \r\nChave Acesso: %s \r\n"
                              "Recebimento: %s \r\nProtocolo: %s \r\nDigest Value: %s \r\n",
                              {Versao, Chave, TipoAmbienteToStr(Ambiente), VerAplic, QString::number(CStat), XMotivo,
                               CodigoParaUF(CodigoUF), Chave, FormatarDataHoraLogServico(Recebimento), Protocolo,
                               DigestValue});
}
