#pragma once

#include <QString>

#include <memory>

struct _xmlSchema;

// XSD schemas compiled once per file and kept for the run (compiling the
// NF-e schema takes far longer than validating a document with it).
class DFeSchemaCache {
public:
    enum class Falha { Nenhuma, ArquivoIlegivel, SchemaInvalido };

    struct Compilado {
        _xmlSchema *schema = nullptr;
        ~Compilado();
    };
    using CompiladoPtr = std::shared_ptr<const Compilado>;

    // The schema of the file, compiled the first time (again when the file
    // changed); null with the reason when it cannot be read or compiled.
    static CompiladoPtr Obter(const QString &arquivo, Falha &falha);

    // The file at this path, finding each part of the name without regard to
    // case; a bare schema name missing from its folder is looked for in the
    // folder's sub-folders (the event packages). Empty when not found.
    static QString LocalizarArquivo(const QString &caminho);

    // Validates a parsed document; empty when valid, else the last error as
    // "code - message".
    static QString ValidarDocumento(const Compilado &schema, struct _xmlDoc *doc);
};
