#include "fiscal/dfe/DFeXmlSignSupport.h"

#include "fiscal/dfe/DFeCryptUtil.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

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
#include <mutex>

namespace DFeXml {

namespace {

thread_local QString t_ultimoErro;
thread_local int t_ultimoCodigo = 0;

void ErroEstruturado(void *, xmlErrorPtr erro)
{
    if (!erro || erro->level == XML_ERR_WARNING)
        return;
    t_ultimoCodigo = erro->code;
    t_ultimoErro = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
}

void ErroGenerico(void *, const char *, ...) {}

void ErroXmlSec(const char *, int, const char *, const char *, const char *, int razao, const char *mensagem)
{
    t_ultimoCodigo = razao;
    t_ultimoErro = QString::fromUtf8(mensagem ? mensagem : "");
}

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

void EncerrarXmlSec()
{
    xmlSecCryptoShutdown();
    xmlSecCryptoAppShutdown();
    xmlSecShutdown();
    xmlCleanupParser();
}

} // namespace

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
    static QString falha;
    std::call_once(uma, [] {
        IniciarLibXml2();
        DFeCrypt::IniciarOpenSSL();
        if (xmlSecInit() < 0) {
            falha = QStringLiteral("Falha ao inicializar Biblioteca XMLSec.");
            return;
        }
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
        xmlSecBase64SetDefaultLineSize(1 << 20);
        std::atexit(EncerrarXmlSec);
    });
    if (!falha.isEmpty())
        throw EFiscalDFeException(falha);
}

void LiberarDoc::operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
void LiberarChaveXmlSec::operator()(xmlSecKey *chave) const { xmlSecKeyDestroy(chave); }

DocPtr LerXml(const QByteArray &utf8, QString *erro)
{
    IniciarLibXml2();
    SilenciarErros();
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOCDATA;
    DocPtr doc(xmlReadMemory(utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8", opcoes));
    if (doc && (doc->intSubset || doc->extSubset)) {
        doc.reset();
        t_ultimoErro = QStringLiteral("DOCTYPE não é aceito em XML fiscal");
    }
    if (doc && !xmlDocGetRootElement(doc.get()))
        doc.reset();
    if (!doc && erro)
        *erro = t_ultimoErro;
    return doc;
}

namespace {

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
    RemoverQuebrasDeLinhaEm(doc->children);
}

void DeclararIds(xmlDoc *doc, const QString &elemento, const QString &atributo)
{
    DeclararIdsEm(doc, xmlDocGetRootElement(doc), elemento.toUtf8(),
                  atributo.isEmpty() ? QByteArrayLiteral("Id") : atributo.toUtf8());
}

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

bool DefinirTextoDoFilho(xmlNode *no, const char *nome, const QByteArray &texto)
{
    xmlNode *filho = LocalizarElemento(no->children, nome, reinterpret_cast<const char *>(xmlSecDSigNs));
    if (!filho)
        return false;
    xmlNodeSetContentLen(filho, BAD_CAST texto.constData(), static_cast<int>(texto.size()));
    return true;
}

namespace {

struct Visibilidade {
    xmlNode *raiz;
    xmlNode *excluir;
};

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

QByteArray Serializar(xmlDoc *doc)
{
    xmlChar *texto = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc, &texto, &tamanho, "UTF-8");
    QByteArray resultado(reinterpret_cast<const char *>(texto), tamanho);
    xmlFree(texto);
    return resultado;
}

QByteArray ComDeclaracaoUTF8(const QString &xml, bool &tinhaDeclaracao)
{
    const QString inicio = xml.left(50).toLower().remove(QLatin1Char(' '));
    tinhaDeclaracao = inicio.contains(QLatin1String("encoding=\"utf-8\"")) || inicio.contains(QLatin1String("encoding='utf-8'"));
    if (tinhaDeclaracao)
        return xml.toUtf8();
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + SemDeclaracao(xml).toUtf8();
}

QString SemDeclaracao(const QString &xml)
{
    const qsizetype inicio = xml.indexOf(QLatin1String("<?xml"));
    if (inicio < 0 || !xml.left(inicio).trimmed().isEmpty())
        return xml;
    const qsizetype fim = xml.indexOf(QLatin1String("?>"), inicio);
    if (fim < 0)
        return xml;
    qsizetype depois = fim + 2;
    while (depois < xml.size() && (xml.at(depois) == QLatin1Char('\n') || xml.at(depois) == QLatin1Char('\r')))
        ++depois;
    return xml.mid(depois);
}

ChaveXmlSecPtr ChaveDoContexto(const DFeContextoCertificado &contexto)
{
    if (!contexto.chave || !contexto.certificado)
        return nullptr;
    EVP_PKEY_up_ref(contexto.chave.get());
    xmlSecKeyDataPtr dados = xmlSecOpenSSLEvpKeyAdopt(contexto.chave.get());
    if (!dados) {
        EVP_PKEY_free(contexto.chave.get());
        return nullptr;
    }
    ChaveXmlSecPtr chave(xmlSecKeyCreate());
    if (!chave || xmlSecKeySetValue(chave.get(), dados) < 0) {
        xmlSecKeyDataDestroy(dados);
        return nullptr;
    }
    xmlSecKeyDataPtr x509 = xmlSecKeyEnsureData(chave.get(), xmlSecOpenSSLKeyDataX509Id);
    // The certificate goes in as the key's own and as the one written to KeyInfo.
    X509 *certificado = X509_dup(contexto.certificado.get());
    if (!x509 || xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, certificado) < 0) {
        X509_free(certificado);
        return nullptr;
    }
    X509 *escrito = X509_dup(contexto.certificado.get());
    if (xmlSecOpenSSLKeyDataX509AdoptCert(x509, escrito) < 0) {
        X509_free(escrito);
        return nullptr;
    }
    return chave;
}

QString AssinarNo(xmlDoc *, xmlNode *assinatura, xmlSecKey *chave)
{
    SilenciarErros();
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx)
        return QStringLiteral("Erro: Falha ao criar Ctx \"xmlSecDSigCtxCreate\"");
    ctx->signKey = xmlSecKeyDuplicate(chave);
    ctx->enabledReferenceUris = static_cast<xmlSecTransformUriType>(xmlSecTransformUriTypeEmpty
                                                                   | xmlSecTransformUriTypeSameDocument);
    QString falha;
    if (!ctx->signKey || xmlSecDSigCtxSign(ctx, assinatura) < 0)
        falha = QStringLiteral("Erro %1: Falha ao assinar o Documento\n%2").arg(t_ultimoCodigo).arg(t_ultimoErro);
    xmlSecDSigCtxDestroy(ctx);
    return falha;
}

QString UltimoErro()
{
    return t_ultimoErro;
}

int UltimoCodigoErro()
{
    return t_ultimoCodigo;
}

} // namespace DFeXml
