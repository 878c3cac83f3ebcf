/*
 * Low-level helpers for signing fiscal XML with libxml2, xmlsec and OpenSSL. It starts the
 * libraries once per process and captures their errors per thread for UltimoErro and
 * UltimoCodigoErro. It parses bounded, DOCTYPE-free documents, then locates and checks the single
 * signature and its signed element, declaring IDs so same-document references resolve. It
 * canonicalises a subtree, serialises the result and converts text to UTF-8. It builds an xmlsec
 * key from a certificate context and signs a template node with it. IniciarXmlSec must precede
 * ChaveDoContexto and AssinarNo, and LocalizarAssinatura declares the IDs a signature check relies
 * on.
 */
#include "fiscal/dfe/DFeXmlSignSupport.h"

#include "fiscal/dfe/DFeAssinaturaModelo.h"
#include "fiscal/dfe/DFeCryptUtil.h"
#include "fiscal/dfe/DFeSSLTypes.h"
#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/dfe/fscTexto.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <QStringEncoder>

#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <openssl/x509.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

namespace DFeXml {

namespace {

// Last error text and code seen by the callbacks on this thread, so concurrent work on other
// threads cannot overwrite what a caller reads back.
thread_local QString t_ultimoErro;
thread_local int t_ultimoCodigo = 0;

// Warnings are ignored so they cannot replace the last real error; errors and fatal errors are
// stored.
void ErroEstruturado(void *, xmlErrorPtr erro)
{
    if (!erro || erro->level == XML_ERR_WARNING)
        return;
    t_ultimoCodigo = erro->code;
    t_ultimoErro = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
}

// Swallows libxml2's unstructured messages so nothing is printed by the library itself.
void ErroGenerico(void *, const char *, ...) {}

// xmlsec's reason code is what UltimoCodigoErro reports after a failed xmlsec call.
void ErroXmlSec(const char *, int, const char *, const char *, const char *, int razao, const char *mensagem)
{
    t_ultimoCodigo = razao;
    t_ultimoErro = QString::fromUtf8(mensagem ? mensagem : "");
}

// Reinstalls the handlers and clears the last error, so what is read back after an operation comes
// from that operation only.
void SilenciarErros()
{
    xmlSetStructuredErrorFunc(nullptr, ErroEstruturado);
    xmlSetGenericErrorFunc(nullptr, ErroGenerico);
    t_ultimoErro.clear();
    t_ultimoCodigo = 0;
}

xmlParserInputPtr CarregadorLocal(const char *url, const char *id, xmlParserCtxtPtr ctxt)
{
    const char *endereco = url ? url : id;
    if (endereco && std::strstr(endereco, "://") && std::strncmp(endereco, "file://", 7) != 0)
        return nullptr;
    return xmlNewInputFromFile(ctxt, endereco);
}

// Registered with atexit; shuts down crypto, then the crypto app, then xmlsec, then libxml2, the
// reverse of start-up.
void EncerrarXmlSec()
{
    xmlSecCryptoShutdown();
    xmlSecCryptoAppShutdown();
    xmlSecShutdown();
    xmlCleanupParser();
}

} // namespace

// call_once makes concurrent first callers wait for a single parser start-up and a single loader
// installation.
void IniciarLibXml2()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(CarregadorLocal);
    });
}

void IniciarXmlSec()
{
    static std::once_flag uma;
    // Kept static because call_once never runs again: a failed start-up is not retried and every
    // later call rethrows the same message.
    static QString falha;
    std::call_once(uma, [] {
        IniciarLibXml2();
        DFeCrypt::IniciarOpenSSL();
        if (xmlSecInit() < 0) {
            falha = QStringLiteral("Falha ao inicializar Biblioteca XMLSec.");
            return;
        }
        // Accepts any xmlsec build ABI-compatible with 1.2.20; anything else stops start-up.
        if (xmlSecCheckVersionExt(1, 2, 20, xmlSecCheckVersionABICompatible) != 1) {
            falha = QStringLiteral("Essa versão da Biblioteca XMLSec não é compatível com o sistema.");
            return;
        }
        if (xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0) {
            falha = QStringLiteral("Falha ao inicializar a Biblioteca de Criptografia do XMLSec [openssl]");
            return;
        }
        xmlSecErrorsSetCallback(ErroXmlSec);
        // Compact output: no line feeds between the Signature's children and
        // base64 values on one line.
        xmlSecSetDefaultLineFeed(BAD_CAST "");
        // 1 << 20 characters per line keeps any certificate or signature value on one base64 line.
        xmlSecBase64SetDefaultLineSize(1 << 20);
        std::atexit(EncerrarXmlSec);
    });
    if (!falha.isEmpty())
        throw EFiscalDFeException(falha);
}

// Deleters used by DocPtr and ChaveXmlSecPtr.
void LiberarDoc::operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
void LiberarChaveXmlSec::operator()(xmlSecKey *chave) const { xmlSecKeyDestroy(chave); }

namespace {

// Set by RecusarDoctype during the current parse on this thread and reset by LerXml right before
// each parse.
thread_local bool t_doctype = false;

// A DOCTYPE ends the parse before its declarations are read.
void RecusarDoctype(void *contexto, const xmlChar *, const xmlChar *, const xmlChar *)
{
    t_doctype = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(contexto));
}

struct LiberarContexto {
    void operator()(xmlParserCtxt *contexto) const { xmlFreeParserCtxt(contexto); }
};

} // namespace

QString MensagemDoctype()
{
    return QStringLiteral("DOCTYPE não é aceito em XML fiscal");
}

// Empty text is never well formed. The default size limit applies and the refusal text is
// discarded.
bool BemFormado(const QString &texto)
{
    QString recusa;
    return !texto.isEmpty() && LerXml(texto.toUtf8(), kTamanhoMaximoPadrao, recusa) != nullptr;
}

// Returns null on oversize, a context failure, a parse error, a DOCTYPE or a missing root. recusa
// is filled only for size and DOCTYPE; other failures leave the libxml2 message in UltimoErro.
DocPtr LerXml(QByteArrayView utf8, qint64 maximo, QString &recusa)
{
    IniciarLibXml2();
    SilenciarErros();
    recusa.clear();
    // The second bound is needed because xmlCtxtReadMemory takes the length as int.
    if (utf8.size() > maximo || utf8.size() > std::numeric_limits<int>::max()) {
        recusa = QStringLiteral("O XML tem %1 bytes, acima do máximo aceito de %2 bytes").arg(utf8.size()).arg(maximo);
        return nullptr;
    }
    std::unique_ptr<xmlParserCtxt, LiberarContexto> contexto(xmlNewParserCtxt());
    if (!contexto)
        return nullptr;
    // The hook is replaced on this context only, so other parses keep the default SAX handler.
    contexto->sax->internalSubset = RecusarDoctype;
    t_doctype = false;
    // The size is bounded above, so libxml2's fixed limits for huge
    // documents (which refuse some texts of about 10 MB) are lifted.
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_HUGE;
    DocPtr doc(xmlCtxtReadMemory(contexto.get(), utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                 opcoes));
    // The flag catches a parse stopped at the DOCTYPE. The subset fields catch a document that was
    // still returned with one.
    if (t_doctype || (doc && (doc->intSubset || doc->extSubset))) {
        doc.reset();
        recusa = MensagemDoctype();
    }
    // A document without a root element is treated as a failed parse, with recusa left empty.
    if (doc && !xmlDocGetRootElement(doc.get()))
        doc.reset();
    return doc;
}

namespace {

// Recurses through every element. An empty name matches all elements. A value already registered
// is skipped, so with two Id="A" attributes only the first in document order is declared.
void DeclararIdsEm(xmlDoc *doc, xmlNode *no, const QByteArray &elemento, const QByteArray &atributo)
{
    for (xmlNode *filho = no; filho; filho = filho->next) {
        if (filho->type != XML_ELEMENT_NODE)
            continue;
        if (elemento.isEmpty() || xmlStrEqual(filho->name, BAD_CAST elemento.constData())) {
            if (xmlAttr *attr = xmlHasProp(filho, BAD_CAST atributo.constData())) {
                xmlChar *valor = xmlNodeListGetString(doc, attr->children, 1);
                if (valor && !xmlGetID(doc, valor))
                    xmlAddID(nullptr, doc, valor, attr);
                xmlFree(valor);
            }
        }
        DeclararIdsEm(doc, filho->children, elemento, atributo);
    }
}

// A null namespace matches an element in any namespace or none.
bool Nome(xmlNode *no, const char *nome, const char *ns)
{
    if (no->type != XML_ELEMENT_NODE || !xmlStrEqual(no->name, BAD_CAST nome))
        return false;
    return !ns || (no->ns && xmlStrEqual(no->ns->href, BAD_CAST ns));
}

} // namespace

namespace {

bool TemQuebraDeLinha(const xmlChar *texto)
{
    return texto && (std::strchr(reinterpret_cast<const char *>(texto), '\n')
                     || std::strchr(reinterpret_cast<const char *>(texto), '\r'));
}

// The next sibling is saved first because a text node may be freed. Only CR and LF are removed:
// "\n  " becomes "  ", and a text node left empty is removed while other node kinds keep empty
// content.
void RemoverQuebrasDeLinhaEm(xmlNode *no)
{
    while (no) {
        xmlNode *proximo = no->next;
        switch (no->type) {
        case XML_ELEMENT_NODE:
            RemoverQuebrasDeLinhaEm(no->children);
            break;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            if (TemQuebraDeLinha(no->content)) {
                QByteArray texto(reinterpret_cast<const char *>(no->content));
                texto.replace('\r', QByteArray()).replace('\n', QByteArray());
                if (texto.isEmpty() && no->type == XML_TEXT_NODE) {
                    xmlUnlinkNode(no);
                    xmlFreeNode(no);
                } else {
                    xmlNodeSetContentLen(no, BAD_CAST texto.constData(), static_cast<int>(texto.size()));
                }
            }
            break;
        default:
            break;
        }
        no = proximo;
    }
}

} // namespace

void RemoverQuebrasDeLinha(xmlDoc *doc)
{
    // Starts at the document's children, so comments and processing instructions outside the root
    // are cleaned too.
    RemoverQuebrasDeLinhaEm(doc->children);
}

void DeclararIds(xmlDoc *doc, const QString &elemento, const QString &atributo)
{
    // Without an attribute name, "Id" is declared.
    DeclararIdsEm(doc, xmlDocGetRootElement(doc), elemento.toUtf8(),
                  atributo.isEmpty() ? QByteArrayLiteral("Id") : atributo.toUtf8());
}

// Depth-first in document order, returning the first match; the siblings of raiz are searched as
// well.
xmlNode *LocalizarElemento(xmlNode *raiz, const char *nome, const char *ns)
{
    for (xmlNode *no = raiz; no; no = no->next) {
        if (Nome(no, nome, ns))
            return no;
        if (xmlNode *achado = LocalizarElemento(no->children, nome, ns))
            return achado;
    }
    return nullptr;
}

// Keeps the last match in document order, so a later sibling or descendant replaces an earlier
// one.
xmlNode *UltimoElemento(xmlNode *raiz, const char *nome)
{
    xmlNode *ultimo = nullptr;
    for (xmlNode *no = raiz; no; no = no->next) {
        if (Nome(no, nome, nullptr))
            ultimo = no;
        if (xmlNode *achado = UltimoElemento(no->children, nome))
            ultimo = achado;
    }
    return ultimo;
}

// With a URI, the nearest element named docElement on the path from the element holding that ID up
// to the root wins. Otherwise, or when none matches, it is the last element with that name. The ID
// must already be declared for xmlGetID to see it.
xmlNode *ElementoDestino(xmlDoc *doc, const QString &docElement, const QString &uri)
{
    const QByteArray nome = docElement.toUtf8();
    if (!uri.isEmpty()) {
        if (xmlAttr *id = xmlGetID(doc, BAD_CAST uri.toUtf8().constData())) {
            for (xmlNode *no = id->parent; no && no->type == XML_ELEMENT_NODE; no = no->parent) {
                if (xmlStrEqual(no->name, BAD_CAST nome.constData()))
                    return no;
            }
        }
    }
    return UltimoElemento(xmlDocGetRootElement(doc), nome.constData());
}

// Parsing in pai's context lets prefixes declared on pai or its ancestors resolve. The nodes are
// appended after pai's existing children. On a parse error or an empty fragment nothing is
// attached and null is returned.
xmlNode *AnexarFragmento(xmlNode *pai, const QString &fragmento)
{
    const QByteArray texto = fragmento.toUtf8();
    xmlNode *lista = nullptr;
    if (xmlParseInNodeContext(pai, texto.constData(), static_cast<int>(texto.size()), XML_PARSE_NONET, &lista)
            != XML_ERR_OK
        || !lista) {
        xmlFreeNodeList(lista);
        return nullptr;
    }
    xmlNode *primeiro = lista;
    while (lista) {
        xmlNode *proximo = lista->next;
        xmlUnlinkNode(lista);
        xmlAddChild(pai, lista);
        lista = proximo;
    }
    return primeiro;
}

// Finds the first XML-DSig element of that name anywhere below no. Its text, including its
// descendants' text, is returned, or an empty array when it is absent.
QByteArray TextoDoFilho(xmlNode *no, const char *nome)
{
    xmlNode *filho = LocalizarElemento(no->children, nome, reinterpret_cast<const char *>(xmlSecDSigNs));
    if (!filho)
        return QByteArray();
    xmlChar *conteudo = xmlNodeGetContent(filho);
    QByteArray texto(reinterpret_cast<const char *>(conteudo));
    xmlFree(conteudo);
    return texto;
}

// Replaces the content of the first matching XML-DSig element; returns false and leaves the
// document as it was when none exists.
bool DefinirTextoDoFilho(xmlNode *no, const char *nome, const QByteArray &texto)
{
    xmlNode *filho = LocalizarElemento(no->children, nome, reinterpret_cast<const char *>(xmlSecDSigNs));
    if (!filho)
        return false;
    xmlNodeSetContentLen(filho, BAD_CAST texto.constData(), static_cast<int>(texto.size()));
    return true;
}

namespace {

// An element below the root whose name begins with "ret" or "prot": an
// answer of the authority (retEvento, retEventoMDFe, protNFe...), whose own
// signed elements and signatures are not the document's.
bool GrupoDeResposta(const xmlNode *no)
{
    // The root never counts, since its parent is the document node, not an element.
    if (no->type != XML_ELEMENT_NODE || !no->parent || no->parent->type != XML_ELEMENT_NODE)
        return false;
    return xmlStrncmp(no->name, BAD_CAST "ret", 3) == 0 || xmlStrncmp(no->name, BAD_CAST "prot", 4) == 0;
}

bool EmGrupoDeResposta(const xmlNode *no)
{
    // Only ancestors are checked, not the node itself.
    for (const xmlNode *p = no->parent; p && p->type == XML_ELEMENT_NODE; p = p->parent) {
        if (GrupoDeResposta(p))
            return true;
    }
    return false;
}

// Elements of the document in document order.
template <typename Visitar>
void PercorrerElementos(xmlNode *no, Visitar &visitar)
{
    for (; no; no = no->next) {
        if (no->type != XML_ELEMENT_NODE)
            continue;
        visitar(no);
        PercorrerElementos(no->children, visitar);
    }
}

QByteArray ValorAtributo(xmlNode *no, const QByteArray &nome)
{
    // Only attributes without a namespace are read; an absent attribute gives an empty array.
    xmlChar *valor = xmlGetNoNsProp(no, BAD_CAST nome.constData());
    QByteArray texto(reinterpret_cast<const char *>(valor));
    xmlFree(valor);
    return texto;
}

// An attribute of the element that could stand for the Id: the Id attribute
// itself or an xml:id (which libxml2 takes as an ID on its own).
bool CarregaId(xmlNode *no, const QByteArray &atributo, const QByteArray &id)
{
    for (xmlAttr *a = no->properties; a; a = a->next) {
        const bool xmlId = a->ns && xmlStrEqual(a->ns->href, XML_XML_NAMESPACE) && xmlStrEqual(a->name, BAD_CAST "id");
        if (!xmlId && !xmlStrEqual(a->name, BAD_CAST atributo.constData()))
            continue;
        xmlChar *valor = xmlNodeListGetString(no->doc, a->children, 1);
        const bool igual = valor && id == reinterpret_cast<const char *>(valor);
        xmlFree(valor);
        if (igual)
            return true;
    }
    return false;
}

bool TemComentario(xmlNode *no)
{
    for (xmlNode *filho = no->children; filho; filho = filho->next) {
        // Descends into child elements, so a comment at any depth counts.
        if (filho->type == XML_COMMENT_NODE || (filho->type == XML_ELEMENT_NODE && TemComentario(filho)))
            return true;
    }
    return false;
}

// The XML-DSig children of an element with this name.
std::vector<xmlNode *> Filhos(xmlNode *no, const char *nome)
{
    std::vector<xmlNode *> filhos;
    // Only direct children are collected; a null parent gives an empty list.
    for (xmlNode *filho = no ? no->children : nullptr; filho; filho = filho->next) {
        if (Nome(filho, nome, DFeXmlDSig::kNamespace))
            filhos.push_back(filho);
    }
    return filhos;
}

xmlNode *FilhoDSig(xmlNode *no, const char *nome)
{
    const std::vector<xmlNode *> filhos = Filhos(no, nome);
    return filhos.empty() ? nullptr : filhos.front();
}

} // namespace

// Returns an empty string and fills achada only when every check passes. Otherwise it returns the
// first failing check's message and leaves achada empty.
QString LocalizarAssinatura(xmlDoc *doc, const QString &infElement, const QString &IdAttr,
                            AssinaturaLocalizada &achada)
{
    achada = {};
    const QByteArray atributo = IdAttr.isEmpty() ? QByteArrayLiteral("Id") : IdAttr.toUtf8();
    xmlNode *raiz = xmlDocGetRootElement(doc);
    std::vector<xmlNode *> assinaturas;
    auto juntarAssinaturas = [&](xmlNode *no) {
        // Signatures inside response groups are skipped, e.g. the one inside protNFe when it sits
        // below the root.
        if (Nome(no, "Signature", DFeXmlDSig::kNamespace) && !EmGrupoDeResposta(no))
            assinaturas.push_back(no);
    };
    PercorrerElementos(raiz, juntarAssinaturas);
    if (assinaturas.empty())
        return QStringLiteral("Erro: Falha ao localizar o nó de Assinatura");
    if (assinaturas.size() > 1)
        return QStringLiteral("Erro: Assinatura repetida no documento");
    xmlNode *assinatura = assinaturas.front();
    // A missing SignedInfo gives an empty list, so it fails with the single-reference message.
    const std::vector<xmlNode *> referencias = Filhos(FilhoDSig(assinatura, "SignedInfo"), "Reference");
    if (referencias.size() != 1)
        return QStringLiteral("Erro: A assinatura deve ter uma única referência");
    const QByteArray uri = ValorAtributo(referencias.front(), "URI");

    // The signed element's name: the one given, or the one the reference names.
    QByteArray nome = infElement.toUtf8();
    // The name comes from the first element in document order whose Id equals the URI without '#'.
    // For example "#NFe1" picks the element carrying Id="NFe1".
    if (nome.isEmpty()) {
        auto nomeDaReferencia = [&](xmlNode *no) {
            if (nome.isEmpty() && uri.startsWith('#') && ValorAtributo(no, atributo) == uri.mid(1))
                nome = reinterpret_cast<const char *>(no->name);
        };
        PercorrerElementos(raiz, nomeDaReferencia);
        if (nome.isEmpty())
            return QStringLiteral("Erro ao selecionar os elementos do XML.");
    }
    std::vector<xmlNode *> assinados;
    auto juntarAssinados = [&](xmlNode *no) {
        // Matched by local name in any namespace; elements inside response groups are not counted.
        if (xmlStrEqual(no->name, BAD_CAST nome.constData()) && !EmGrupoDeResposta(no))
            assinados.push_back(no);
    };
    PercorrerElementos(raiz, juntarAssinados);
    const QString nomeTexto = QString::fromUtf8(nome);
    if (assinados.empty())
        return QStringLiteral("Erro: Elemento %1 não encontrado").arg(nomeTexto);
    if (assinados.size() > 1)
        return QStringLiteral("Erro: Elemento %1 repetido no documento").arg(nomeTexto);
    xmlNode *assinado = assinados.front();

    // The Signature follows the signed element under the same parent.
    bool depois = false;
    // Only the following siblings are scanned, so a Signature placed before the signed element is
    // rejected.
    for (xmlNode *irmao = assinado->next; irmao && !depois; irmao = irmao->next)
        depois = irmao == assinatura;
    if (assinatura->parent != assinado->parent || !depois)
        return QStringLiteral("Erro: Assinatura fora do lugar no documento");

    const QByteArray id = ValorAtributo(assinado, atributo);
    // For Id="NFe1" the URI must be exactly "#NFe1"; an empty Id or an empty URI fails.
    if (id.isEmpty() || uri != '#' + id)
        return QStringLiteral("Erro: A referência da assinatura não é o Id de %1").arg(nomeTexto);
    bool repetido = false;
    // Any other element whose Id or xml:id carries the same value makes the document ambiguous for
    // reference resolution.
    auto procurarId = [&](xmlNode *no) { repetido = repetido || (no != assinado && CarregaId(no, atributo, id)); };
    PercorrerElementos(raiz, procurarId);
    if (repetido)
        return QStringLiteral("Erro: Id %1 repetido no documento").arg(QString::fromUtf8(id));
    if (TemComentario(assinado))
        return QStringLiteral("Erro: Comentário dentro do elemento assinado %1").arg(nomeTexto);

    // IDs are declared only on elements with the signed element's name. The check below makes sure
    // the registered ID is the signed element's own attribute, so a same-document reference lands
    // on it.
    DeclararIds(doc, nomeTexto, IdAttr);
    xmlAttr *declarado = xmlGetID(doc, BAD_CAST id.constData());
    if (!declarado || declarado->parent != assinado)
        return QStringLiteral("Erro ao selecionar os elementos do XML.");
    achada = {assinatura, assinado};
    return QString();
}

QString MetodoDaAssinatura(xmlNode *assinatura)
{
    // Returns an empty string when SignedInfo or SignatureMethod is missing; otherwise a
    // one-element snippet with its Algorithm.
    xmlNode *metodo = FilhoDSig(FilhoDSig(assinatura, "SignedInfo"), "SignatureMethod");
    if (!metodo)
        return QString();
    return QStringLiteral("<SignatureMethod Algorithm=\"%1\"/>").arg(QString::fromUtf8(ValorAtributo(metodo, "Algorithm")));
}

namespace {

struct Visibilidade {
    xmlNode *raiz;
    xmlNode *excluir;
};

// Namespace declarations are judged by the element that owns them. Walking upwards, reaching
// excluir first hides the node and reaching raiz first shows it; nodes outside raiz are hidden.
int Visivel(void *dados, xmlNode *no, xmlNode *pai)
{
    const auto *v = static_cast<Visibilidade *>(dados);
    xmlNode *atual = (no->type == XML_NAMESPACE_DECL) ? pai : no;
    for (xmlNode *p = atual; p; p = p->parent) {
        if (p == v->excluir)
            return 0;
        if (p == v->raiz)
            return 1;
    }
    return 0;
}

} // namespace

// Inclusive C14N 1.0 without comments of the subtree at elemento, leaving out the subtree at
// excluir, or nothing when it is null. The buffer is freed before the exception on failure.
QByteArray Canonizar(xmlDoc *doc, xmlNode *elemento, xmlNode *excluir)
{
    Visibilidade visibilidade{elemento, excluir};
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlOutputBufferPtr saida = xmlOutputBufferCreateBuffer(buffer, nullptr);
    const int resultado = xmlC14NExecute(doc, Visivel, &visibilidade, XML_C14N_1_0, nullptr, 0, saida);
    xmlOutputBufferClose(saida);
    QByteArray texto;
    if (resultado >= 0)
        texto = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    if (resultado < 0)
        throw EFiscalDFeException(QStringLiteral("Erro ao aplicar transformação C14N"));
    return texto;
}

// Removes the line breaks libxml2 writes after the declaration and after the root. For example
// "<?xml ...?>\n<a/>\n" becomes "<?xml ...?><a/>", or "<a/>" without the declaration. Output with
// no declaration is returned whole either way.
QString Serializar(xmlDoc *doc, bool comDeclaracao)
{
    xmlChar *texto = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc, &texto, &tamanho, "UTF-8");
    const char *inicio = reinterpret_cast<const char *>(texto);
    const char *fim = inicio + tamanho;
    // The declaration, the line break after it, and the one after the root.
    const char *fimDeclaracao = inicio;
    const char *raiz = inicio;
    if (tamanho > 5 && std::strncmp(inicio, "<?xml", 5) == 0) {
        if (const char *d = std::strstr(inicio, "?>")) {
            fimDeclaracao = d + 2;
            raiz = fimDeclaracao;
            while (raiz < fim && (*raiz == '\n' || *raiz == '\r'))
                ++raiz;
        }
    }
    while (fim > raiz && (fim[-1] == '\n' || fim[-1] == '\r'))
        --fim;
    QString resultado;
    if (comDeclaracao) {
        resultado.reserve(fim - inicio);
        // The declaration libxml2 writes is ASCII, so reading it as Latin-1 is exact.
        resultado += QLatin1StringView(inicio, fimDeclaracao - inicio);
        resultado += QString::fromUtf8(raiz, fim - raiz);
    } else {
        resultado = QString::fromUtf8(raiz, fim - raiz);
    }
    xmlFree(texto);
    return resultado;
}

// Reuses destino's memory. requiredSpace is an upper bound, and the buffer is cut back to the
// bytes actually written.
void ParaUtf8(QStringView texto, QByteArray &destino)
{
    QStringEncoder codificador(QStringEncoder::Utf8);
    destino.resize(codificador.requiredSpace(texto.size()));
    char *fim = codificador.appendToBuffer(destino.data(), texto);
    destino.truncate(fim - destino.data());
}

// The text is parsed as UTF-8, so a leading declaration that DeclaraUTF8 rejects is dropped
// instead of being passed on with the wrong encoding.
void Utf8ParaLer(const QString &xml, bool &declaraUtf8, QByteArray &destino)
{
    declaraUtf8 = DeclaraUTF8(xml);
    if (!declaraUtf8 && xml.startsWith(QLatin1String("<?xml")))
        ParaUtf8(SemDeclaracao(xml), destino);
    else
        ParaUtf8(xml, destino);
}

// Above 4 MiB of capacity the buffer is released, so one large document does not keep that memory
// for later, smaller ones.
void LiberarSeGrande(QByteArray &buffer)
{
    if (buffer.capacity() > 4 * 1024 * 1024)
        buffer = QByteArray();
}

// Creates KeyInfo when it is absent and empties it. An empty certificate leaves KeyInfo empty;
// otherwise it writes one X509Data with one X509Certificate, with the text escaped by
// xmlNewTextChild.
void EscreverCertificado(xmlNode *assinatura, const QByteArray &certificado)
{
    xmlNode *keyInfo = LocalizarElemento(assinatura->children, "KeyInfo", DFeXmlDSig::kNamespace);
    if (!keyInfo)
        keyInfo = xmlNewChild(assinatura, assinatura->ns, BAD_CAST "KeyInfo", nullptr);
    while (xmlNode *filho = keyInfo->children) {
        xmlUnlinkNode(filho);
        xmlFreeNode(filho);
    }
    if (certificado.isEmpty())
        return;
    xmlNode *x509 = xmlNewChild(keyInfo, keyInfo->ns, BAD_CAST "X509Data", nullptr);
    xmlNewTextChild(x509, keyInfo->ns, BAD_CAST "X509Certificate", BAD_CAST certificado.constData());
}

// Leading blanks are dropped together with the declaration and the line breaks after it. For
// example "  <?xml version='1.0'?>\r\n<a/>" becomes "<a/>". Text without a declaration, or with an
// unclosed one, is returned unchanged.
QString SemDeclaracao(const QString &xml)
{
    // Only blanks may come before the declaration.
    qsizetype inicio = 0;
    while (inicio < xml.size() && xml.at(inicio).isSpace())
        ++inicio;
    if (!QStringView(xml).mid(inicio).startsWith(QLatin1String("<?xml")))
        return xml;
    const qsizetype fim = xml.indexOf(QLatin1String("?>"), inicio);
    if (fim < 0)
        return xml;
    qsizetype depois = fim + 2;
    while (depois < xml.size() && (xml.at(depois) == QLatin1Char('\n') || xml.at(depois) == QLatin1Char('\r')))
        ++depois;
    return xml.mid(depois);
}

// Returns null when the context lacks a key or certificate, or on any failure. The returned key
// holds its own references: one to the private key and two to the certificate. The context keeps
// its own references.
ChaveXmlSecPtr ChaveDoContexto(const DFeContextoCertificado &contexto)
{
    if (!contexto.chave || !contexto.certificado)
        return nullptr;
    // The reference is taken before adoption because xmlsec frees what it adopts; if adoption
    // fails, that extra reference is given back.
    EVP_PKEY_up_ref(contexto.chave.get());
    xmlSecKeyDataPtr dados = xmlSecOpenSSLEvpKeyAdopt(contexto.chave.get());
    if (!dados) {
        EVP_PKEY_free(contexto.chave.get());
        return nullptr;
    }
    ChaveXmlSecPtr chave(xmlSecKeyCreate());
    if (!chave || xmlSecKeySetValue(chave.get(), dados) < 0) {
        // Destroying the key data also releases the private-key reference it adopted.
        xmlSecKeyDataDestroy(dados);
        return nullptr;
    }
    xmlSecKeyDataPtr x509 = xmlSecKeyEnsureData(chave.get(), xmlSecOpenSSLKeyDataX509Id);
    // The certificate goes in as the key's own and as the one written to
    // KeyInfo: a reference each (xmlsec frees what it adopts), not a copy,
    // which would decode the certificate again at every signature.
    X509 *certificado = contexto.certificado.get();
    X509_up_ref(certificado);
    if (!x509 || xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, certificado) < 0) {
        X509_free(certificado);
        return nullptr;
    }
    X509 *escrito = contexto.certificado.get();
    X509_up_ref(escrito);
    if (xmlSecOpenSSLKeyDataX509AdoptCert(x509, escrito) < 0) {
        X509_free(escrito);
        return nullptr;
    }
    return chave;
}

// Signs the template at assinatura in place and returns an empty string on success. On failure it
// returns a message built from the error captured on this thread.
QString AssinarNo(xmlDoc *, xmlNode *assinatura, xmlSecKey *chave)
{
    SilenciarErros();
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx)
        return QStringLiteral("Erro: Falha ao criar Ctx \"xmlSecDSigCtxCreate\"");
    // The context borrows the key instead of a copy: copying a key with its
    // certificates costs about as much as a signature, and a key kept
    // across signatures keeps its RSA blinding. It is handed back before the
    // context goes, so that the context does not free it.
    ctx->signKey = chave;
    // Only empty and same-document ("#Id") reference URIs are allowed, so signing never fetches an
    // external resource.
    ctx->enabledReferenceUris = static_cast<xmlSecTransformUriType>(xmlSecTransformUriTypeEmpty
                                                                   | xmlSecTransformUriTypeSameDocument);
    QString falha;
    if (!ctx->signKey || xmlSecDSigCtxSign(ctx, assinatura) < 0)
        falha = QStringLiteral("Erro %1: Falha ao assinar o Documento\n%2").arg(t_ultimoCodigo).arg(t_ultimoErro);
    ctx->signKey = nullptr;
    xmlSecDSigCtxDestroy(ctx);
    return falha;
}

// Last error recorded on the calling thread, cleared at the next SilenciarErros.
QString UltimoErro()
{
    return t_ultimoErro;
}

// Code paired with UltimoErro: a libxml2 error code or an xmlsec reason, 0 when none was recorded.
int UltimoCodigoErro()
{
    return t_ultimoCodigo;
}

} // namespace DFeXml
