// Signing and validating an NF-e through the security facade, against the
// same work done by a minimal direct use of xmlsec and libxml2 (the floor):
// parse, declare the Id, add the signature template, sign, serialise, then
// parse the signed text and validate it with the compiled schema.

#include "fiscal/dfe/DFeAssinaturaModelo.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/DFeSchemaCache.h"
#include "fiscal/dfe/DFeXmlSignSupport.h"

#include "support/FiscalFixtures.h"
#include "support/TestCertificates.h"

#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xmlschemas.h>
#include <xmlsec/app.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <stdexcept>

namespace {

const QString &Schema()
{
    static const QString schema = FiscalFixtures::PastaSchemas() + QStringLiteral("/nfe/nfe_v4.00.xsd");
    return schema;
}

void Fachada(benchmark::State &estado)
{
    const QString nfe = FiscalFixtures::NFeComItens(static_cast<int>(estado.range(0)));
    TDFeSSL ssl;
    ssl.SetSSLLib(libOpenSSL);
    ssl.SetDadosPFX(TestCertificates::Instancia().clientePfx);
    ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
    QString erro;
    for (auto _ : estado) {
        const QString assinado = ssl.Assinar(nfe, QStringLiteral("NFe"), QStringLiteral("infNFe"));
        if (!ssl.Validar(assinado, Schema(), erro))
            throw std::runtime_error(erro.toStdString());
        benchmark::DoNotOptimize(assinado.size());
    }
    estado.SetLabel(std::to_string(nfe.toUtf8().size()) + " bytes");
}

void Piso(benchmark::State &estado)
{
    const QByteArray nfe = FiscalFixtures::NFeComItens(static_cast<int>(estado.range(0))).toUtf8();
    const QByteArray pfx = TestCertificates::Instancia().clientePfx;
    DFeXml::IniciarXmlSec();
    xmlSecKeyPtr chave = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte *>(pfx.constData()),
                                                      static_cast<xmlSecSize>(pfx.size()), xmlSecKeyDataFormatPkcs12,
                                                      TestCertificates::kSenha, nullptr, nullptr);
    DFeSchemaCache::Falha falha;
    const DFeSchemaCache::CompiladoPtr schema = DFeSchemaCache::Obter(Schema(), falha);
    if (!chave || !schema)
        throw std::runtime_error("piso: chave ou schema");
    const QByteArray certificado = TestCertificates::Instancia().clienteDERBase64.toLatin1();
    const QByteArray uri = ExtrairURI(QString::fromUtf8(nfe)).toUtf8();
    const QByteArray modelo = MontarModeloAssinatura(QString::fromUtf8(uri), false, QString(), dgstSHA1).toUtf8();
    for (auto _ : estado) {
        xmlDocPtr doc = xmlReadMemory(nfe.constData(), static_cast<int>(nfe.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        xmlNodePtr raiz = xmlDocGetRootElement(doc);
        xmlNodePtr inf = xmlSecFindChild(raiz, BAD_CAST "infNFe", BAD_CAST "http://www.portalfiscal.inf.br/nfe");
        xmlAddID(nullptr, doc, BAD_CAST uri.constData(), xmlHasProp(inf, BAD_CAST "Id"));
        xmlNodePtr lista = nullptr;
        xmlParseInNodeContext(raiz, modelo.constData(), static_cast<int>(modelo.size()), 0, &lista);
        xmlAddChild(raiz, lista);
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
        ctx->signKey = xmlSecKeyDuplicate(chave);
        if (xmlSecDSigCtxSign(ctx, lista) < 0)
            throw std::runtime_error("piso: assinatura");
        xmlSecDSigCtxDestroy(ctx);
        // The signer's certificate alone in KeyInfo, as the schema wants it.
        xmlNodePtr keyInfo = xmlSecFindChild(lista, xmlSecNodeKeyInfo, xmlSecDSigNs);
        xmlNodePtr x509 = xmlNewChild(keyInfo, nullptr, BAD_CAST "X509Data", nullptr);
        xmlNewTextChild(x509, nullptr, BAD_CAST "X509Certificate", BAD_CAST certificado.constData());
        xmlChar *texto = nullptr;
        int tamanho = 0;
        xmlDocDumpMemoryEnc(doc, &texto, &tamanho, "UTF-8");
        xmlFreeDoc(doc);

        xmlDocPtr assinado = xmlReadMemory(reinterpret_cast<const char *>(texto), tamanho, nullptr, "UTF-8", XML_PARSE_NONET);
        xmlSchemaValidCtxtPtr validacao = xmlSchemaNewValidCtxt(schema->schema);
        if (xmlSchemaValidateDoc(validacao, assinado) != 0)
            throw std::runtime_error("piso: schema");
        xmlSchemaFreeValidCtxt(validacao);
        xmlFreeDoc(assinado);
        xmlFree(texto);
    }
    xmlSecKeyDestroy(chave);
}

} // namespace

BENCHMARK(Fachada)->Arg(1)->Arg(6)->Arg(41)->Unit(benchmark::kMicrosecond);
BENCHMARK(Piso)->Arg(1)->Arg(6)->Arg(41)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
