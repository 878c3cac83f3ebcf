/*
 * Reads values out of NF-e and event XML by plain text search rather than parsing. A lower-case
 * copy is searched and the unchanged copy supplies the result; every cut is applied to both at the
 * same offsets. Names therefore match whatever their case, while values keep their own.
 */
#include "fiscal/printing/uLeitorXML.h"

#include "fiscal/dfe/fscTexto.h"

#include <QFile>
#include <QStringList>

namespace {

// The two copies the search works on: one in lower case to search, the
// other unchanged for the result; cuts keep them aligned.
struct TCopiasLeitorXML {
    QString busca;
    QString original;

    void cortar(qsizetype Inicio, qsizetype Tamanho)
    {
        busca = busca.mid(Inicio, Tamanho);
        original = original.mid(Inicio, Tamanho);
    }
};

QString valorDoElementoXML(TCopiasLeitorXML &Copias, const QString &Nome)
{
    // Only the first occurrence is used; later elements of the same name are never reached.
    const qsizetype inicio = Copias.busca.indexOf(u'<' + Nome);
    if (inicio < 0)
        return QString();
    const qsizetype fim = Copias.busca.indexOf(QStringLiteral("</") + Nome + u'>', inicio);
    if (fim >= 0) {
        // The cut runs from "<name" through the closing tag, whose length is the name plus 3 for
        // "</" and ">".
        Copias.cortar(inicio, fim - inicio + Nome.size() + 3);
    } else {
        const qsizetype vazio = Copias.busca.indexOf(QStringLiteral("/>"), inicio);
        if (vazio < 0)
            return QString();
        // For a self-closing element the cut ends at "/>". The length formula below then goes
        // negative, so the result is empty. For example, "<x/>" gives 4 - 3 - 4 = -3.
        Copias.cortar(inicio, vazio - inicio + 2);
    }
    // The tags are stripped by the length of the name: "<" name ">" at the
    // start, "</" name ">" at the end.
    const qsizetype tamanho = Copias.original.size() - (Nome.size() + 2) - (Nome.size() + 3);
    // For example, "<nprot>123</nprot>" is 18 characters with a 5-character name, so 18 - 7 - 8 =
    // 3 and the value is mid(7, 3), which is "123".
    return tamanho > 0 ? Copias.original.mid(Nome.size() + 2, tamanho) : QString();
}

QString valorDoAtributoXML(const TCopiasLeitorXML &Copias, const QString &Nome)
{
    // LerValor calls this only after finding `nome="`, so this search is expected to hit.
    const qsizetype posicao = Copias.busca.indexOf(Nome + u'=');
    const qsizetype abre = Copias.original.indexOf(u'"', posicao);
    if (abre < 0)
        return QString();
    const qsizetype fecha = Copias.original.indexOf(u'"', abre + 1);
    // With no closing quote, the value runs to the end of the narrowed text.
    return fecha < 0 ? Copias.original.mid(abre + 1) : Copias.original.mid(abre + 1, fecha - abre - 1);
}

}  // namespace

void TLeitorXML::LerArquivo(const QString &Arquivo)
{
    QFile arquivo(Arquivo);
    // A missing or unreadable file leaves the previous text in place.
    if (arquivo.exists() && arquivo.open(QIODevice::ReadOnly))
        m_texto = QString::fromUtf8(arquivo.readAll());
}

QString TLeitorXML::LerValor(const QString &Grupos, const QString &Nome) const
{
    TCopiasLeitorXML copias{m_texto.toLower(), m_texto};
    for (const QString &grupoDoCaminho : Grupos.split(u',')) {
        const QString grupo = grupoDoCaminho.trimmed().toLower();
        if (grupo.isEmpty())
            continue;
        const qsizetype inicio = copias.busca.indexOf(u'<' + grupo);
        const qsizetype fim = copias.busca.indexOf(QStringLiteral("</") + grupo + u'>');
        // A group is applied only when both its opening and closing tags are found with the close
        // after the open; otherwise the text is left as it was.
        if (inicio >= 0 && fim > inicio)
            copias.cortar(inicio, fim - inicio + grupo.size() + 3);
    }
    if (copias.busca.isEmpty())
        return QString();
    const QString nome = Nome.toLower();
    // An attribute is preferred whenever `nome="` appears anywhere in the narrowed text, even
    // inside a nested element.
    const QString valor = copias.busca.contains(nome + QStringLiteral("=\""))
                              ? valorDoAtributoXML(copias, nome)
                              : valorDoElementoXML(copias, nome);
    return DecodificarEntidadesXML(valor);
}
