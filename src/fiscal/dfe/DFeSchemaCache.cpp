/*
 * Compiles XSD files with libxml2 and shares each compiled schema across calls and threads,
 * through a process-wide map keyed by absolute path and guarded by a mutex. Obter returns the
 * cached schema while the file's modification time is unchanged, and compiles it again otherwise.
 * LocalizarArquivo resolves a schema path without regard to case. ValidarDocumento runs a parsed
 * document against a compiled schema and turns the last error it captured into text.
 */
#include "fiscal/dfe/DFeSchemaCache.h"

#include "fiscal/dfe/DFeXmlSignSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <libxml/xmlschemas.h>

// Runs when the last shared owner releases the schema, so callers still holding a replaced cache
// entry keep a usable schema.
DFeSchemaCache::Compilado::~Compilado()
{
    xmlSchemaFree(schema);
}

namespace {

struct Entrada {
    QDateTime modificado;
    DFeSchemaCache::CompiladoPtr compilado;
};

// Function-local statics are built on first use, so the lock and the map exist before any caller
// reaches them, whatever the order of static initialisation.
QMutex &TravaCache()
{
    static QMutex trava;
    return trava;
}

QHash<QString, Entrada> &Cache()
{
    static QHash<QString, Entrada> cache;
    return cache;
}

// Silences errors raised while compiling a schema; Obter reports only that the schema is invalid.
void IgnorarErro(void *, xmlErrorPtr) {}

struct ErrosValidacao {
    int codigo = 0;
    QString mensagem;
};

// Skips warnings and keeps only the most recent error, since each one overwrites the last; the
// reported message is therefore the last error raised.
void GuardarErro(void *dados, xmlErrorPtr erro)
{
    if (!erro || erro->level == XML_ERR_WARNING)
        return;
    auto *erros = static_cast<ErrosValidacao *>(dados);
    erros->codigo = erro->code;
    erros->mensagem = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
}

// Tries the exact name first, then the first entry in entryList's order that matches without
// regard to case; returns empty when none matches.
QString EntradaSemCaixa(const QDir &pasta, const QString &nome)
{
    if (pasta.exists(nome))
        return nome;
    const QStringList entradas = pasta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString &entrada : entradas) {
        if (entrada.compare(nome, Qt::CaseInsensitive) == 0)
            return entrada;
    }
    return QString();
}

} // namespace

DFeSchemaCache::CompiladoPtr DFeSchemaCache::Obter(const QString &arquivo, Falha &falha)
{
    DFeXml::IniciarLibXml2();
    const QFileInfo info(arquivo);
    const QString chave = info.absoluteFilePath();
    const QDateTime modificado = info.lastModified();
    {
        QMutexLocker trava(&TravaCache());
        const auto achado = Cache().constFind(chave);
        // A hit needs an equal modification time; an edited file misses here, is compiled below
        // and replaces its entry.
        if (achado != Cache().constEnd() && achado->modificado == modificado) {
            falha = Falha::Nenhuma;
            return achado->compilado;
        }
    }
    // Compilation runs outside the lock, so two threads that miss at the same time may both
    // compile; the later insert wins, and both results stay usable.
    if (!info.isReadable()) {
        falha = Falha::ArquivoIlegivel;
        return nullptr;
    }
    xmlSchemaParserCtxtPtr contexto = xmlSchemaNewParserCtxt(QFile::encodeName(chave).constData());
    if (!contexto) {
        falha = Falha::ArquivoIlegivel;
        return nullptr;
    }
    xmlSchemaSetParserStructuredErrors(contexto, IgnorarErro, nullptr);
    xmlSchemaPtr schema = xmlSchemaParse(contexto);
    xmlSchemaFreeParserCtxt(contexto);
    if (!schema) {
        falha = Falha::SchemaInvalido;
        return nullptr;
    }
    auto compilado = std::make_shared<Compilado>();
    compilado->schema = schema;
    // insert overwrites any earlier entry for the same path.
    QMutexLocker trava(&TravaCache());
    Cache().insert(chave, Entrada{modificado, compilado});
    falha = Falha::Nenhuma;
    return compilado;
}

QString DFeSchemaCache::LocalizarArquivo(const QString &caminho)
{
    const QFileInfo info(caminho);
    // A path that already names a file is returned as it is, made absolute.
    if (info.isFile())
        return info.absoluteFilePath();
    // Walk the path part by part, matching each without regard to case.
    const QString absoluto = QDir::cleanPath(info.absoluteFilePath());
    const QStringList partes = absoluto.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QDir pasta(QStringLiteral("/"));
    // Each part is resolved inside the folder found so far; a missing part that is not the last
    // ends the search with an empty result.
    for (int i = 0; i < partes.size(); ++i) {
        const QString nome = EntradaSemCaixa(pasta, partes.at(i));
        if (nome.isEmpty()) {
            if (i != partes.size() - 1)
                return QString();
            // A schema of an event package, asked for by its bare name.
            const QStringList subpastas = pasta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            // Sub-folders are scanned in name order, and the first one holding a file of that name
            // wins.
            for (const QString &subpasta : subpastas) {
                const QDir dentro(pasta.filePath(subpasta));
                const QString achado = EntradaSemCaixa(dentro, partes.at(i));
                if (!achado.isEmpty() && QFileInfo(dentro.filePath(achado)).isFile())
                    return dentro.filePath(achado);
            }
            return QString();
        }
        if (i == partes.size() - 1)
            return QFileInfo(pasta.filePath(nome)).isFile() ? pasta.filePath(nome) : QString();
        pasta.setPath(pasta.filePath(nome));
    }
    return QString();
}

QString DFeSchemaCache::ValidarDocumento(const Compilado &schema, _xmlDoc *doc)
{
    xmlSchemaValidCtxtPtr contexto = xmlSchemaNewValidCtxt(schema.schema);
    if (!contexto)
        return QStringLiteral("Error: unable to create a validation context for the schema");
    ErrosValidacao erros;
    xmlSchemaSetValidStructuredErrors(contexto, GuardarErro, &erros);
    const int resultado = xmlSchemaValidateDoc(contexto, doc);
    xmlSchemaFreeValidCtxt(contexto);
    // xmlSchemaValidateDoc returns 0 when valid, a positive value when invalid and a negative one
    // on an internal error; both non-zero cases are reported as failures.
    if (resultado == 0)
        return QString();
    // A failure with no captured error, for example when only warnings were raised, gets a generic
    // message.
    if (erros.mensagem.isEmpty())
        return QStringLiteral("Erro indefinido, ao validar o Documento com o Schema");
    return QString::number(erros.codigo) + QStringLiteral(" - ") + erros.mensagem;
}
