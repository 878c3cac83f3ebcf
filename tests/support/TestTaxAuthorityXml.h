#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <libxml/tree.h>

#include <memory>

// The XML work of the test tax authority, done with libxml2 and OpenSSL
// directly and never with the program's own fiscal code, so that what the
// program sends is checked from outside: parsing, schema validation,
// XML-DSig verification of a signed element (inclusive C14N, SHA-1 digest,
// RSA-SHA1, certificate issued by the test CA) and the authority's own
// signature of its protocols.
namespace AutoridadeXml {

struct LiberarDoc {
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, LiberarDoc>;

// Parses without network access; null (with the reason) when not well-formed.
Doc Ler(const QByteArray &Xml, QString *Erro = nullptr);
// An element and its subtree as text (namespaces declared on it kept).
QByteArray Texto(xmlNode *Elemento);

// Child elements by local name.
xmlNode *Filho(xmlNode *Pai, const char *Nome);
QList<xmlNode *> Filhos(xmlNode *Pai, const char *Nome);
// First element element of that local name below Raiz (document order).
xmlNode *Descendente(xmlNode *Raiz, const char *Nome);
// Text of the first descendant of that name, empty when absent.
QString Valor(xmlNode *Raiz, const char *Nome);
QString Atributo(xmlNode *Elemento, const char *Nome);
QString NomeLocal(xmlNode *Elemento);

// Empty when the document is valid against the schema file, else the
// validator's messages. Each schema is compiled once per process.
QString ValidarEsquema(const QByteArray &Xml, const QString &ArquivoEsquema);

// What a signature check found.
struct Assinatura {
    // Empty when the signature verifies and its certificate was issued by
    // the CA; otherwise why not.
    QString erro;
    QString digestValue;
    // The CNPJ of the certificate's subject name ("name:CNPJ").
    QString cnpjCertificado;
    bool certificadoInvalido = false;
};
// Checks the Signature that is a child of Elemento against the element its
// Reference points to (by Id), in Elemento's document.
Assinatura ConferirAssinatura(xmlNode *Elemento, const QByteArray &CaPem);

// The authority's signature over an element written standalone with its
// namespace (Texto, with the Id attribute Id): the Signature element to
// put after it.
QByteArray AssinarElemento(const QByteArray &Texto, const QString &Id, const QByteArray &ChavePem,
                           const QByteArray &CertificadoPem);

// Base64 SHA-1 of the inclusive canonical form of an element written standalone.
QByteArray DigestDoElemento(const QByteArray &Texto);

// A value for XML content.
QString Escapar(const QString &Texto);

// A gzip stream of the bytes, and the bytes of one (empty when it is not one).
QByteArray Gzip(const QByteArray &Dados);
QByteArray Gunzip(const QByteArray &Dados);

// The message of a request: the element inside the body's wrapper (a
// compressed message comes as base64 gzip text), written as a document of
// its own, as the authority validates and verifies it. Empty, with the
// reason in Erro, when the envelope cannot be read.
QByteArray MensagemDoEnvelope(const QByteArray &Envelope, QString &Erro);

} // namespace AutoridadeXml
