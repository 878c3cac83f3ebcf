/*
 * Implements the test authority's XML helpers on libxml2, OpenSSL and zlib. Ler parses every input
 * under a per-thread error collector, and ValidarEsquema, ConferirAssinatura, DigestDoElemento and
 * MensagemDoEnvelope all start from its Doc. Checking a signature and making the authority's own
 * both go through Canonizar and Sha1Base64, so a digest is computed the same way on either side.
 * Compiled schemas, the decoded authority key and the certificate DER are cached in function-local
 * statics keyed by their input, each behind its own mutex, for the life of the process.
 */
#include "TestTaxAuthorityXml.h"

#include <QHash>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

#include <zlib.h>

#include <cstring>
#include <mutex>

namespace AutoridadeXml {

namespace {

// ConferirAssinatura accepts a Signature only in this namespace; one in any other namespace counts
// as absent.
const char *const kNsDsig = "http://www.w3.org/2000/09/xmldsig#";

// Structured error callback: dados is the QString the caller registered. Each message is trimmed
// and appended on its own line, so two errors give "first\nsecond". Errors without a message are
// dropped.
void JuntarErro(void *dados, xmlErrorPtr erro)
{
    auto *texto = static_cast<QString *>(dados);
    if (!erro || !erro->message)
        return;
    if (!texto->isEmpty())
        texto->append(u'\n');
    texto->append(QString::fromUtf8(erro->message).trimmed());
}

// Inclusive C14N 1.0 of the subtree of Raiz within its document.
int NoDaSubarvore(void *dados, xmlNodePtr no, xmlNodePtr pai)
{
    // Visibility callback for xmlC14NExecute. A namespace declaration is judged by its parent
    // element and an attribute by its owner element, so either is kept exactly when its element
    // is.
    auto *raiz = static_cast<xmlNode *>(dados);
    xmlNode *n = no;
    if (!n || n->type == XML_NAMESPACE_DECL)
        n = pai;
    else if (n->type == XML_ATTRIBUTE_NODE)
        n = n->parent;
    // Walks up towards the document. Reaching raiz means the node is inside the subtree, raiz
    // itself included; reaching null means it is outside.
    for (; n; n = n->parent) {
        if (n == raiz)
            return 1;
    }
    return 0;
}

QByteArray Canonizar(xmlDoc *Doc, xmlNode *Raiz)
{
    xmlOutputBufferPtr saida = xmlAllocOutputBuffer(nullptr);
    // The subtree is canonicalized inside its own document, so ancestor context stays available to
    // libxml. A failing call leaves texto empty.
    const int resultado = xmlC14NExecute(Doc, NoDaSubarvore, Raiz, XML_C14N_1_0, nullptr, 0, saida);
    QByteArray texto;
    if (resultado >= 0)
        texto = QByteArray(reinterpret_cast<const char *>(xmlOutputBufferGetContent(saida)),
                           qsizetype(xmlOutputBufferGetSize(saida)));
    // Closing frees the buffer, so its content must already be copied into texto.
    xmlOutputBufferClose(saida);
    return texto;
}

QByteArray Sha1Base64(const QByteArray &Dados)
{
    // The raw 20-byte digest becomes 28 base64 characters ending in one "=", the form DigestValue
    // uses.
    unsigned char resumo[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char *>(Dados.constData()), size_t(Dados.size()), resumo);
    return QByteArray(reinterpret_cast<const char *>(resumo), SHA_DIGEST_LENGTH).toBase64();
}

using Certificado = std::unique_ptr<X509, decltype(&X509_free)>;
using Chave = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

Certificado LerCertificadoPem(const QByteArray &Pem)
{
    // The BIO only reads Pem's bytes and is freed on return. A Pem with no readable certificate
    // gives a null pointer.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(Pem.constData(), int(Pem.size())), BIO_free);
    return Certificado(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), X509_free);
}

QString NomeDoCertificado(X509 *Cert)
{
    // The buffer is zero-filled, so a subject without a common name yields an empty string.
    char nome[512] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(Cert), NID_commonName, nome, sizeof nome);
    return QString::fromUtf8(nome);
}

// The authority signs every protocol with the same key and certificate:
// each is decoded once per process.
EVP_PKEY *ChaveDaAutoridade(const QByteArray &Pem)
{
    // Keyed by the PEM text, so each distinct key gets its own entry. The pointer returned stays
    // valid because its shared_ptr stays in the map. If decoding fails, the entry stays null and
    // the next call tries again.
    static std::mutex trava;
    static QHash<QByteArray, std::shared_ptr<EVP_PKEY>> chaves;
    std::lock_guard<std::mutex> guarda(trava);
    std::shared_ptr<EVP_PKEY> &chave = chaves[Pem];
    if (!chave) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(Pem.constData(), int(Pem.size())), BIO_free);
        chave.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    }
    return chave.get();
}

QByteArray DerDoCertificado(const QByteArray &Pem)
{
    static std::mutex trava;
    static QHash<QByteArray, QByteArray> certificados;
    std::lock_guard<std::mutex> guarda(trava);
    QByteArray &der = certificados[Pem];
    // An empty entry means not yet encoded. i2d_X509 is first called with null to learn the
    // length, then writes into der through p, which it advances.
    if (der.isEmpty()) {
        Certificado cert = LerCertificadoPem(Pem);
        der.resize(i2d_X509(cert.get(), nullptr));
        unsigned char *p = reinterpret_cast<unsigned char *>(der.data());
        i2d_X509(cert.get(), &p);
    }
    return der;
}

xmlNode *ElementoDoId(xmlNode *Raiz, const QString &Id)
{
    // Depth-first search through Raiz and its following siblings for the first element whose Id
    // equals Id. Children are searched before the next sibling.
    for (xmlNode *n = Raiz; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (Atributo(n, "Id") == Id)
            return n;
        if (xmlNode *achado = ElementoDoId(n->children, Id))
            return achado;
    }
    return nullptr;
}

} // namespace

Doc Ler(const QByteArray &Xml, QString *Erro)
{
    // Each call installs its own handler pointing at the local mensagem.
    xmlInitParser();
    QString mensagem;
    // Error handlers are per thread: each server thread collects its own.
    xmlSetStructuredErrorFunc(&mensagem, JuntarErro);
    xmlParserCtxtPtr ctx = xmlNewParserCtxt();
    // XML_PARSE_NONET keeps libxml from fetching anything over the network. The input is read as
    // UTF-8.
    Doc doc(xmlCtxtReadMemory(ctx, Xml.constData(), int(Xml.size()), nullptr, "UTF-8", XML_PARSE_NONET));
    // libxml can return a recovered tree for a malformed document. The wellFormed and nsWellFormed
    // flags decide instead, and a tree failing either is dropped below.
    const bool bemFormado = ctx->wellFormed && ctx->nsWellFormed;
    xmlFreeParserCtxt(ctx);
    // Unregistered before return, since mensagem is a local that would otherwise be left dangling.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!bemFormado)
        doc.reset();
    if (!doc && Erro)
        *Erro = mensagem.isEmpty() ? QStringLiteral("XML mal formado") : mensagem;
    return doc;
}

QByteArray Texto(xmlNode *Elemento)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    // Level 0 and format 0 mean no indentation is added, so whitespace is exactly as in the tree.
    xmlNodeDump(buffer, Elemento->doc, Elemento, 0, 0);
    QByteArray texto(reinterpret_cast<const char *>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return texto;
}

QString NomeLocal(xmlNode *Elemento)
{
    return Elemento ? QString::fromUtf8(reinterpret_cast<const char *>(Elemento->name)) : QString();
}

xmlNode *Filho(xmlNode *Pai, const char *Nome)
{
    for (xmlNode *n = Pai ? Pai->children : nullptr; n; n = n->next) {
        // Only the local name is compared, so a prefixed or default-namespace element matches
        // alike. A null Pai yields null.
        if (n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char *>(n->name), Nome) == 0)
            return n;
    }
    return nullptr;
}

QList<xmlNode *> Filhos(xmlNode *Pai, const char *Nome)
{
    QList<xmlNode *> lista;
    // Matches are kept in document order; a null Pai or no matches gives an empty list.
    for (xmlNode *n = Pai ? Pai->children : nullptr; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char *>(n->name), Nome) == 0)
            lista.append(n);
    }
    return lista;
}

xmlNode *Descendente(xmlNode *Raiz, const char *Nome)
{
    // Preorder search: Raiz itself is never tested, only what lies below it.
    for (xmlNode *n = Raiz ? Raiz->children : nullptr; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (std::strcmp(reinterpret_cast<const char *>(n->name), Nome) == 0)
            return n;
        if (xmlNode *achado = Descendente(n, Nome))
            return achado;
    }
    return nullptr;
}

QString Valor(xmlNode *Raiz, const char *Nome)
{
    xmlNode *no = Descendente(Raiz, Nome);
    if (!no)
        return QString();
    // xmlNodeGetContent concatenates all text under the element, its descendants' text included.
    xmlChar *conteudo = xmlNodeGetContent(no);
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(conteudo));
    xmlFree(conteudo);
    return texto;
}

QString Atributo(xmlNode *Elemento, const char *Nome)
{
    // A null element and a missing attribute both give a null QString, which compares equal to an
    // empty one.
    xmlChar *valor = Elemento ? xmlGetProp(Elemento, reinterpret_cast<const xmlChar *>(Nome)) : nullptr;
    if (!valor)
        return QString();
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(valor));
    xmlFree(valor);
    return texto;
}

QString ValidarEsquema(const QByteArray &Xml, const QString &ArquivoEsquema)
{
    static std::mutex trava;
    static QHash<QString, xmlSchemaPtr> esquemas;
    xmlSchemaPtr esquema = nullptr;
    {
        // The lock covers only lookup and compilation. Validation runs outside it, with a fresh
        // context per call. A schema that fails to compile is not cached, so the next call tries
        // again.
        std::lock_guard<std::mutex> guarda(trava);
        esquema = esquemas.value(ArquivoEsquema);
        if (!esquema) {
            xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(ArquivoEsquema.toUtf8().constData());
            esquema = ctx ? xmlSchemaParse(ctx) : nullptr;
            if (ctx)
                xmlSchemaFreeParserCtxt(ctx);
            if (!esquema)
                return QStringLiteral("Esquema ilegível: ") + ArquivoEsquema;
            esquemas.insert(ArquivoEsquema, esquema);
        }
    }
    QString erro;
    Doc doc = Ler(Xml, &erro);
    // A parse failure is returned as is, before any validation.
    if (!doc)
        return erro;
    xmlSchemaValidCtxtPtr validador = xmlSchemaNewValidCtxt(esquema);
    xmlSchemaSetValidStructuredErrors(validador, JuntarErro, &erro);
    const int resultado = xmlSchemaValidateDoc(validador, doc.get());
    xmlSchemaFreeValidCtxt(validador);
    // A failed validation always returns a non-empty reason, even when the validator reported no
    // message.
    if (resultado != 0 && erro.isEmpty())
        erro = QStringLiteral("Documento inválido");
    return resultado == 0 ? QString() : erro;
}

Assinatura ConferirAssinatura(xmlNode *Elemento, const QByteArray &CaPem)
{
    Assinatura resultado;
    xmlNode *assinatura = Filho(Elemento, "Signature");
    // Only a direct child Signature is considered.
    if (!assinatura || !assinatura->ns || std::strcmp(reinterpret_cast<const char *>(assinatura->ns->href), kNsDsig) != 0) {
        resultado.erro = QStringLiteral("Assinatura ausente");
        return resultado;
    }
    xmlNode *assinado = Filho(assinatura, "SignedInfo");
    xmlNode *referencia = Descendente(assinado, "Reference");
    const QString uri = Atributo(referencia, "URI");
    // The Reference URI must be "#" plus an Id. The element found must also be a direct child of
    // Elemento, that is, a sibling of the Signature.
    xmlNode *alvo = uri.startsWith(u'#') ? ElementoDoId(Elemento->children, uri.mid(1)) : nullptr;
    if (!alvo || alvo->parent != Elemento) {
        resultado.erro = QStringLiteral("Referência da assinatura não encontrada: ") + uri;
        return resultado;
    }
    resultado.digestValue = Valor(referencia, "DigestValue").trimmed();
    // The enveloped-signature transform needs no removal step here, because the Signature is a
    // sibling of the target rather than inside it.
    if (Sha1Base64(Canonizar(Elemento->doc, alvo)) != resultado.digestValue.toLatin1()) {
        resultado.erro = QStringLiteral("DigestValue difere do calculado");
        return resultado;
    }

    // The certificate is taken from KeyInfo as base64 DER, so the check does not depend on what
    // the sender claims elsewhere.
    const QByteArray der = QByteArray::fromBase64(Valor(assinatura, "X509Certificate").toLatin1());
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    Certificado cert(d2i_X509(nullptr, &p, long(der.size())), X509_free);
    Certificado ca = LerCertificadoPem(CaPem);
    if (!cert || !ca) {
        resultado.erro = QStringLiteral("Certificado da assinatura ilegível");
        resultado.certificadoInvalido = true;
        return resultado;
    }
    // Takes the text after the first colon: a common name "Nome:123" gives "123", and one without
    // a colon gives an empty string.
    resultado.cnpjCertificado = NomeDoCertificado(cert.get()).section(u':', 1);
    Chave chaveCa(X509_get_pubkey(ca.get()), EVP_PKEY_free);
    // The CA's key only checks this certificate's own signature; no longer chain is followed. The
    // certificate is current when notBefore is past and notAfter is still ahead.
    const bool emitidoPelaCa = X509_verify(cert.get(), chaveCa.get()) == 1;
    const bool vigente = X509_cmp_current_time(X509_get0_notBefore(cert.get())) < 0
                         && X509_cmp_current_time(X509_get0_notAfter(cert.get())) > 0;
    if (!emitidoPelaCa || !vigente) {
        // When both tests fail, "other CA" is the reason reported.
        resultado.erro = emitidoPelaCa ? QStringLiteral("Certificado vencido") : QStringLiteral("Certificado de outra AC");
        resultado.certificadoInvalido = true;
        return resultado;
    }

    // SignatureValue is checked over the canonical SignedInfo with the certificate's key.
    // digestValue and cnpjCertificado stay filled even when this fails.
    const QByteArray canonico = Canonizar(Elemento->doc, assinado);
    const QByteArray valor = QByteArray::fromBase64(Valor(assinatura, "SignatureValue").toLatin1());
    Chave chave(X509_get_pubkey(cert.get()), EVP_PKEY_free);
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    const bool confere = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, chave.get()) == 1
                         && EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char *>(valor.constData()),
                                             size_t(valor.size()),
                                             reinterpret_cast<const unsigned char *>(canonico.constData()),
                                             size_t(canonico.size()))
                                == 1;
    EVP_MD_CTX_free(ctx);
    if (!confere)
        resultado.erro = QStringLiteral("Assinatura difere do calculado");
    return resultado;
}

QByteArray DigestDoElemento(const QByteArray &Texto)
{
    Doc doc = Ler(Texto);
    // The element is parsed as a document of its own, so only namespaces written in Texto are in
    // scope. A text that is not well-formed gives an empty array.
    return doc ? Sha1Base64(Canonizar(doc.get(), xmlDocGetRootElement(doc.get()))) : QByteArray();
}

QByteArray AssinarElemento(const QByteArray &Texto, const QString &Id, const QByteArray &ChavePem,
                           const QByteArray &CertificadoPem)
{
    // SignedInfo is written with its own default namespace declaration. Canonicalized standalone,
    // it gives the same bytes a verifier gets from SignedInfo inside Signature, where that
    // namespace is inherited.
    const QByteArray assinado =
        QByteArrayLiteral("<SignedInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
                          "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                          "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
                          "<Reference URI=\"#")
        + Id.toUtf8()
        + QByteArrayLiteral("\"><Transforms>"
                            "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                            "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
                            "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>")
        + DigestDoElemento(Texto) + QByteArrayLiteral("</DigestValue></Reference></SignedInfo>");
    Doc doc = Ler(assinado);
    const QByteArray canonico = Canonizar(doc.get(), xmlDocGetRootElement(doc.get()));

    EVP_PKEY *chave = ChaveDaAutoridade(ChavePem);
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    size_t tamanho = 0;
    // The first EVP_DigestSign, with null output, reports the maximum size. The second writes the
    // signature and sets its real length, to which valor is cut.
    EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, chave);
    EVP_DigestSign(ctx, nullptr, &tamanho, reinterpret_cast<const unsigned char *>(canonico.constData()),
                   size_t(canonico.size()));
    QByteArray valor(qsizetype(tamanho), '\0');
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(valor.data()), &tamanho,
                   reinterpret_cast<const unsigned char *>(canonico.constData()), size_t(canonico.size()));
    EVP_MD_CTX_free(ctx);
    valor.truncate(qsizetype(tamanho));

    const QByteArray der = DerDoCertificado(CertificadoPem);

    QByteArray semNamespace = assinado;
    // Redundant once the outer Signature declares the same default namespace. Inclusive C14N of
    // SignedInfo in the result still emits it, matching the canonical bytes signed above.
    semNamespace.replace(" xmlns=\"http://www.w3.org/2000/09/xmldsig#\"", "");
    return QByteArrayLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">") + semNamespace
           + QByteArrayLiteral("<SignatureValue>") + valor.toBase64()
           + QByteArrayLiteral("</SignatureValue><KeyInfo><X509Data><X509Certificate>") + der.toBase64()
           + QByteArrayLiteral("</X509Certificate></X509Data></KeyInfo></Signature>");
}

QString Escapar(const QString &Texto)
{
    // toHtmlEscaped replaces <, >, & and " with entities: "A & B" becomes "A &amp; B".
    return Texto.toHtmlEscaped();
}

QByteArray Gzip(const QByteArray &Dados)
{
    z_stream z{};
    // windowBits 15+16 makes zlib write a gzip header and trailer. The output is sized by
    // deflateBound, so one Z_FINISH call completes and the result is then cut to total_out.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray saida(int(deflateBound(&z, uLong(Dados.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Dados.constData()));
    z.avail_in = uInt(Dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    saida.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}

QByteArray Gunzip(const QByteArray &Dados)
{
    z_stream z{};
    // 15+32 detects a gzip or zlib header automatically.
    inflateInit2(&z, 15 + 32);
    QByteArray saida;
    char bloco[16384];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Dados.constData()));
    z.avail_in = uInt(Dados.size());
    int resultado = Z_OK;
    // Inflates in 16 KiB blocks while inflate returns Z_OK. Truncated or corrupt input ends with
    // another code and gives an empty result.
    while (resultado == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(bloco);
        z.avail_out = sizeof bloco;
        resultado = inflate(&z, Z_NO_FLUSH);
        saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
    }
    inflateEnd(&z);
    return resultado == Z_STREAM_END ? saida : QByteArray();
}

QByteArray MensagemDoEnvelope(const QByteArray &Envelope, QString &Erro)
{
    Doc doc = Ler(Envelope, &Erro);
    if (!doc)
        return QByteArray();
    // Body is found by local name anywhere under the root, so any envelope prefix works. Its first
    // element child is taken as the operation wrapper.
    xmlNode *corpo = Descendente(xmlDocGetRootElement(doc.get()), "Body");
    xmlNode *envoltorio = nullptr;
    for (xmlNode *n = corpo ? corpo->children : nullptr; n && !envoltorio; n = n->next)
        envoltorio = n->type == XML_ELEMENT_NODE ? n : nullptr;
    if (!envoltorio) {
        Erro = QStringLiteral("Envelope sem mensagem");
        return QByteArray();
    }
    // When an nfeDadosMsg element is present, the search moves into it.
    if (xmlNode *interno = Filho(envoltorio, "nfeDadosMsg"))
        envoltorio = interno;
    for (xmlNode *n = envoltorio->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE)
            return Texto(n);
    }
    // Without a child element, the wrapper's text is read as base64 gzip. Valor finds the wrapper
    // itself, the first element under Body with that name.
    return Gunzip(QByteArray::fromBase64(Valor(corpo, reinterpret_cast<const char *>(envoltorio->name)).toLatin1()));
}


} // namespace AutoridadeXml
