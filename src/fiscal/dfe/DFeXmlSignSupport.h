#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>
#include <xmlsec/keys.h>

#include <memory>

struct DFeContextoCertificado;

// libxml2 and xmlsec pieces shared by the XML-signature strategies.
namespace DFeXml {

// libxml2 once per process, with an entity loader that refuses anything but
// local files (schemas import their parts by file name; nothing goes to the
// network).
void IniciarLibXml2();
// xmlsec with its OpenSSL engine once per process; raises
// EFiscalDFeException with the step that failed. Shut down at exit.
void IniciarXmlSec();

struct LiberarDoc { void operator()(xmlDoc *doc) const; };
using DocPtr = std::unique_ptr<xmlDoc, LiberarDoc>;
struct LiberarChaveXmlSec { void operator()(xmlSecKey *chave) const; };
using ChaveXmlSecPtr = std::unique_ptr<xmlSecKey, LiberarChaveXmlSec>;

// Parses XML from outside: no network, no entity substitution, no DTD: a
// DOCTYPE stops the parse where it appears. A text longer than `maximo`
// bytes is refused before it is parsed; up to that size libxml2's own limits
// on huge documents do not apply. Null on failure; `recusa` then holds the
// text to show for a refusal of this function's own (the DOCTYPE, the size)
// and is empty when the text is simply not well-formed (the parser's reason
// is in UltimoErro()).
DocPtr LerXml(QByteArrayView utf8, qint64 maximo, QString &recusa);
// Whether a non-empty text from outside parses under LerXml's rules and the
// default maximum size.
bool BemFormado(const QString &texto);
// The message of a DOCTYPE in fiscal XML.
QString MensagemDoctype();
// Removes every line break (CR and LF) from the text, CDATA, comment and
// processing-instruction nodes of the document; a text node left empty goes
// away. The signers give their result without line breaks, so they take them
// out of the document before it is signed: the text that comes out is then
// the text that was signed. (Line breaks of attribute values are written
// back as character references and stay.)
void RemoverQuebrasDeLinha(xmlDoc *doc);
// Declares as XML IDs the attributes named `atributo` ("Id" when empty) of
// the elements named `elemento` (of every element when empty).
void DeclararIds(xmlDoc *doc, const QString &elemento, const QString &atributo);

// First element (document order) with this local name, in the namespace
// when one is given.
xmlNode *LocalizarElemento(xmlNode *raiz, const char *nome, const char *ns = nullptr);
// Last element (document order) with this local name.
xmlNode *UltimoElemento(xmlNode *raiz, const char *nome);
// The element that receives a signature: the nearest ancestor named
// docElement of the element whose ID is `uri`, else the last element of
// that name.
xmlNode *ElementoDestino(xmlDoc *doc, const QString &docElement, const QString &uri);
// Adds the nodes of an XML fragment as the last children of the element;
// gives the first one added.
xmlNode *AnexarFragmento(xmlNode *pai, const QString &fragmento);
// Text content of the first descendant element with this name (dsig
// namespace), empty when absent.
QByteArray TextoDoFilho(xmlNode *no, const char *nome);
// Sets the text of the first descendant element with this name; false when
// absent.
bool DefinirTextoDoFilho(xmlNode *no, const char *nome, const QByteArray &texto);

// The signature a verifier checks and the element it must cover, found the
// way the readers find the signed element: the first element named
// `infElement`, by its local name, outside the authority's answer groups
// (elements below the root whose names begin with "ret" or "prot", such as
// the retEvento of a registered event). Signature wrapping is refused: the
// document must hold that element once, with its Id attribute (`IdAttr`,
// "Id" when empty) as an XML ID carried by no other element, no comment
// inside it, and exactly one Signature outside the answer groups, placed
// after it under the same parent, whose single Reference points to that Id.
// With `infElement` empty the element is the one the Reference names. The
// Ids of the signed element are declared as XML IDs. Empty when the document
// passes, else the reason.
struct AssinaturaLocalizada {
    xmlNode *assinatura = nullptr;
    xmlNode *assinado = nullptr;
};
QString LocalizarAssinatura(xmlDoc *doc, const QString &infElement, const QString &IdAttr,
                            AssinaturaLocalizada &achada);

// The SignatureMethod element of a Signature, as text, for
// TDFeSSLXmlSignClass::ObterDigestAssinatura.
QString MetodoDaAssinatura(xmlNode *assinatura);

// Inclusive Canonical XML 1.0 (without comments) of an element's subtree,
// leaving out the `excluir` subtree (the enveloped signature).
QByteArray Canonizar(xmlDoc *doc, xmlNode *elemento, xmlNode *excluir = nullptr);
// The document as text, with its UTF-8 declaration or without any, and
// without the line breaks the serialiser puts around the root element.
QString Serializar(xmlDoc *doc, bool comDeclaracao = true);

// The UTF-8 bytes of a text into `destino`, whose memory is reused from call
// to call (a signer keeps one buffer instead of taking fresh memory for
// every document).
void ParaUtf8(QStringView texto, QByteArray &destino);
// The UTF-8 bytes of a text to parse, into `destino`: as it is, or without
// its declaration when that names another encoding (the text is UTF-8 now).
// Tells whether it declares UTF-8, so that the result can keep or leave out
// the declaration.
void Utf8ParaLer(const QString &xml, bool &declaraUtf8, QByteArray &destino);
// Gives back the memory of a buffer of ParaUtf8 that grew past a few
// megabytes (a large document now and then is not kept in memory).
void LiberarSeGrande(QByteArray &buffer);
// Removes the leading XML declaration of the text.
QString SemDeclaracao(const QString &xml);

// Makes the certificate (DER in base64) the whole content of the
// signature's KeyInfo: one X509Data with one X509Certificate, as the fiscal
// layouts want it; an empty one leaves KeyInfo empty.
void EscreverCertificado(xmlNode *assinatura, const QByteArray &certificado);

// xmlsec key from a loaded certificate (its private key and the
// certificate); null when the key is missing.
ChaveXmlSecPtr ChaveDoContexto(const DFeContextoCertificado &contexto);
// Signs the Signature node with the key; empty on success, else the reason.
QString AssinarNo(xmlDoc *doc, xmlNode *assinatura, xmlSecKey *chave);

// The libxml2 / xmlsec errors of the current thread since the last call.
QString UltimoErro();
int UltimoCodigoErro();

} // namespace DFeXml
