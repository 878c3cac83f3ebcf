/*
 * Checks fiscal XML against the official XSD files with libxml2. EsquemaCompilado keeps one
 * compiled schema per schema path in a process-wide map guarded by a mutex, so every test in the
 * process shares it. ErrosDeEsquema takes that schema, parses the text without network access and
 * gathers each validation message through ColetarErro. SoFaltaAssinatura and ElementoComNamespace
 * work on text alone: one reads an error list, the other cuts an element out so that it can be
 * validated by itself.
 */
#include "ValidadorEsquema.h"

#include "support/FiscalFixtures.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

// Callback for libxml2's structured errors: lista is the QStringList given when the callback was
// set. Errors without a message are dropped, and each kept message is trimmed.
void ColetarErro(void *lista, xmlErrorPtr erro)
{
    if (erro && erro->message)
        static_cast<QStringList *>(lista)->append(QString::fromUtf8(erro->message).trimmed());
}

xmlSchemaPtr EsquemaCompilado(const QString &Esquema, QStringList &Erros)
{
    // Compiled schemas live for the whole process. The lock covers both the lookup and the
    // compilation, so two threads asking for the same schema compile it once.
    static std::mutex trava;
    static std::map<QString, xmlSchemaPtr> compilados;
    std::lock_guard guarda(trava);
    auto achado = compilados.find(Esquema);
    if (achado != compilados.end())
        return achado->second;
    const QByteArray caminho = FiscalFixtures::EsquemaFiscal(Esquema).toUtf8();
    xmlSchemaParserCtxtPtr contexto = xmlSchemaNewParserCtxt(caminho.constData());
    // Compile errors go into the caller's list, and ErrosDeEsquema returns that list when
    // compilation fails.
    xmlSchemaSetParserStructuredErrors(contexto, ColetarErro, &Erros);
    xmlSchemaPtr esquema = xmlSchemaParse(contexto);
    xmlSchemaFreeParserCtxt(contexto);
    // Only a successful compilation is stored. A schema that fails is compiled again on each call,
    // and its errors are gathered again each time.
    if (esquema)
        compilados.emplace(Esquema, esquema);
    return esquema;
}

} // namespace

QStringList ErrosDeEsquema(const QString &Xml, const QString &Esquema)
{
    QStringList erros;
    xmlSchemaPtr esquema = EsquemaCompilado(Esquema, erros);
    if (!esquema) {
        // Prepended so that the first entry names the schema, ahead of any compile errors already
        // collected.
        erros.prepend(QStringLiteral("esquema não compilado: ") + Esquema);
        return erros;
    }
    const QByteArray texto = Xml.toUtf8();
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> documento(
        xmlReadMemory(texto.constData(), int(texto.size()), "documento.xml", "UTF-8", XML_PARSE_NONET), xmlFreeDoc);
    if (!documento) {
        // A parse failure reports libxml2's last error. The text after the prefix is empty when
        // there is no error message.
        const xmlError *erro = xmlGetLastError();
        erros << QStringLiteral("XML mal formado: ") + (erro && erro->message ? QString::fromUtf8(erro->message) : QString());
        return erros;
    }
    xmlSchemaValidCtxtPtr validacao = xmlSchemaNewValidCtxt(esquema);
    xmlSchemaSetValidStructuredErrors(validacao, ColetarErro, &erros);
    const int resultado = xmlSchemaValidateDoc(validacao, documento.get());
    xmlSchemaFreeValidCtxt(validacao);
    // A nonzero result with no collected message still adds an entry, so a failed validation never
    // returns an empty list.
    if (resultado != 0 && erros.isEmpty())
        erros << QStringLiteral("validação falhou (código %1)").arg(resultado);
    return erros;
}

bool SoFaltaAssinatura(const QStringList &Erros)
{
    // Matches libxml2's wording for a missing child that names the qualified xmldsig Signature. A
    // second error of any kind makes the result false.
    return Erros.size() == 1 && Erros.front().contains(QLatin1String("Missing child element(s)"))
           && Erros.front().contains(QLatin1String("{http://www.w3.org/2000/09/xmldsig#}Signature"));
}

QString ElementoComNamespace(const QString &Xml, const QString &Tag)
{
    const qsizetype inicio = Xml.indexOf(QLatin1Char('<') + Tag + QLatin1Char('>'));
    const QString fechamento = QStringLiteral("</") + Tag + QLatin1Char('>');
    // The closing tag is searched from the opening one onward, so the first closing tag after it
    // ends the element.
    const qsizetype fim = Xml.indexOf(fechamento, inicio);
    if (inicio < 0 || fim < 0)
        return QString();
    QString elemento = Xml.mid(inicio, fim + fechamento.size() - inicio);
    // Inserted after '<' and the name. For Tag "rodo" the offset is 5, so "<rodo>" becomes "<rodo
    // xmlns=...>". Only a start tag written exactly as "<Tag>", with no attributes, is found.
    elemento.insert(1 + Tag.size(), QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/mdfe\""));
    return elemento;
}
