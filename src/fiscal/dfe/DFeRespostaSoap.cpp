/*
 * Finds a result element in a SOAP answer by local name with two cached regular expressions, then
 * unwraps its CDATA or escaped XML. It also builds log texts by putting values into the "%s" slots
 * of a format.
 */
#include "fiscal/dfe/DFeRespostaSoap.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/fscTexto.h"

#include <QHash>
#include <QRegularExpression>

#include <utility>

namespace {

// The content of the first element of that local name (any prefix); false
// when absent.
bool ConteudoDoResultado(const QString &Texto, const QString &Nome, QString &Conteudo)
{
    // Compiled once per name and thread: every call of a service looks for
    // the same few result elements.
    thread_local QHash<QString, std::pair<QRegularExpression, QRegularExpression>> expressoes;
    auto it = expressoes.find(Nome);
    if (it == expressoes.end()) {
        const QString nome = QRegularExpression::escape(Nome);
        // The opening pattern accepts any prefix and any attributes, and captures "/" for a
        // self-closing tag. The closing pattern is searched only from the end of the opening
        // match.
        it = expressoes.insert(Nome, {QRegularExpression(QStringLiteral("<(?:[\\w.-]+:)?%1(?:\\s[^>]*)?(/?)>").arg(nome)),
                                      QRegularExpression(QStringLiteral("</(?:[\\w.-]+:)?%1\\s*>").arg(nome))});
    }
    const auto &[abertura, fechamento] = *it;
    const QRegularExpressionMatch inicio = abertura.match(Texto);
    if (!inicio.hasMatch())
        return false;
    // A self-closing element such as <retorno/> counts as present, with empty content.
    if (!inicio.captured(1).isEmpty()) {
        Conteudo.clear();
        return true;
    }
    const QRegularExpressionMatch fim = fechamento.match(Texto, inicio.capturedEnd());
    if (!fim.hasMatch())
        return false;
    Conteudo = Texto.mid(inicio.capturedEnd(), fim.capturedStart() - inicio.capturedEnd());
    return true;
}

QString ComoXml(const QString &Conteudo)
{
    const QString texto = Conteudo.trimmed();
    // Nine characters are cut for "<![CDATA[" and three for "]]>": "<![CDATA[<a/>]]>" (16
    // characters) gives mid(9, 4) = "<a/>".
    if (texto.startsWith(QLatin1String("<![CDATA[")) && texto.endsWith(QLatin1String("]]>")))
        return texto.mid(9, texto.size() - 12).trimmed();
    if (texto.startsWith(QLatin1String("&lt;")))
        return DecodificarEntidadesXML(texto);
    return texto;
}

} // namespace

QString XmlDoResultadoSoap(const QString &RespostaSoap, std::initializer_list<const char *> Elementos)
{
    // Elements are tried in the order given, and the first one found wins even when its content is
    // empty.
    for (const char *elemento : Elementos) {
        QString conteudo;
        if (ConteudoDoResultado(RespostaSoap, QLatin1String(elemento), conteudo))
            return ComoXml(conteudo);
    }
    return QString();
}

QString FormatarLogServico(const char *Formato, const QStringList &Valores)
{
    const QStringList partes = QString::fromUtf8(Formato).split(QStringLiteral("%s"));
    QString texto = partes.first();
    // Missing values become empty strings: "a %s b %s" with the single value "x" splits into "a ",
    // " b " and "", giving "a x b ".
    for (qsizetype i = 1; i < partes.size(); ++i)
        texto += Valores.value(i - 1) + partes.at(i);
    return texto;
}

QString FormatarDataHoraLogServico(const QDateTime &DataHora)
{
    return DataVazia(DataHora) ? QString() : DataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}
