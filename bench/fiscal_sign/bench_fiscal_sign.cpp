// Signing and validating an NF-e through the security facade, against the
// same work done by a minimal direct use of xmlsec and libxml2 (the floor):
// parse, declare the Id, add the signature template, sign, serialise, then
// parse the signed text and validate it with the compiled schema.
//
// Completo is the invoice's road in the program: the writer builds the XML
// from the model, the facade (default strategy, xmlsec) signs and validates
// it. Each iteration runs that road and the floor over the same document in
// turn, so that both see the same machine; the counter "razao" is the ratio
// of their times, "completo_us" and "piso_us" the times.

#include "NFeFabrica.h"

#include "fiscal/dfe/DFeAssinaturaModelo.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/DFeSchemaCache.h"
#include "fiscal/dfe/DFeXmlSignSupport.h"
#include "fiscal/nfe/uNFeW.h"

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

#include <chrono>
#include <stdexcept>

namespace {

const QString &Schema()
{
    static const QString schema = FiscalFixtures::PastaSchemas() + QStringLiteral("/nfe/nfe_v4.00.xsd");
    return schema;
}

void ConfigurarFachada(TDFeSSL &ssl)
{
    ssl.SetSSLLib(libOpenSSL);
    ssl.SetDadosPFX(TestCertificates::Instancia().clientePfx);
    ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
}

QString AssinarEValidar(TDFeSSL &ssl, const QString &nfe)
{
    QString erro;
    const QString assinado = ssl.Assinar(nfe, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    if (!ssl.Validar(assinado, Schema(), erro))
        throw std::runtime_error(erro.toStdString());
    return assinado;
}

// The floor: the least work that signs a document the way the facade does
// and validates the result.
class PisoXmlSec {
public:
    explicit PisoXmlSec(const QByteArray &nfe) : m_nfe(nfe)
    {
        DFeXml::IniciarXmlSec();
        const QByteArray pfx = TestCertificates::Instancia().clientePfx;
        m_chave = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte *>(pfx.constData()),
                                               static_cast<xmlSecSize>(pfx.size()), xmlSecKeyDataFormatPkcs12,
                                               TestCertificates::kSenha, nullptr, nullptr);
        DFeSchemaCache::Falha falha;
        m_schema = DFeSchemaCache::Obter(Schema(), falha);
        if (!m_chave || !m_schema)
            throw std::runtime_error("piso: chave ou schema");
        m_certificado = TestCertificates::Instancia().clienteDERBase64.toLatin1();
        m_uri = ExtrairURI(QString::fromUtf8(nfe)).toUtf8();
        m_modelo = MontarModeloAssinatura(QString::fromUtf8(m_uri), false, QString(), dgstSHA1).toUtf8();
    }
    ~PisoXmlSec() { xmlSecKeyDestroy(m_chave); }
    PisoXmlSec(const PisoXmlSec &) = delete;
    PisoXmlSec &operator=(const PisoXmlSec &) = delete;

    void Executar() const
    {
        xmlDocPtr doc = xmlReadMemory(m_nfe.constData(), static_cast<int>(m_nfe.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        xmlNodePtr raiz = xmlDocGetRootElement(doc);
        xmlNodePtr inf = xmlSecFindChild(raiz, BAD_CAST "infNFe", BAD_CAST "http://www.portalfiscal.inf.br/nfe");
        xmlAddID(nullptr, doc, BAD_CAST m_uri.constData(), xmlHasProp(inf, BAD_CAST "Id"));
        xmlNodePtr lista = nullptr;
        xmlParseInNodeContext(raiz, m_modelo.constData(), static_cast<int>(m_modelo.size()), 0, &lista);
        xmlAddChild(raiz, lista);
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
        ctx->signKey = xmlSecKeyDuplicate(m_chave);
        if (xmlSecDSigCtxSign(ctx, lista) < 0)
            throw std::runtime_error("piso: assinatura");
        xmlSecDSigCtxDestroy(ctx);
        // The signer's certificate alone in KeyInfo, as the schema wants it.
        xmlNodePtr keyInfo = xmlSecFindChild(lista, xmlSecNodeKeyInfo, xmlSecDSigNs);
        xmlNodePtr x509 = xmlNewChild(keyInfo, nullptr, BAD_CAST "X509Data", nullptr);
        xmlNewTextChild(x509, nullptr, BAD_CAST "X509Certificate", BAD_CAST m_certificado.constData());
        xmlChar *texto = nullptr;
        int tamanho = 0;
        xmlDocDumpMemoryEnc(doc, &texto, &tamanho, "UTF-8");
        xmlFreeDoc(doc);

        xmlDocPtr assinado = xmlReadMemory(reinterpret_cast<const char *>(texto), tamanho, nullptr, "UTF-8", XML_PARSE_NONET);
        xmlSchemaValidCtxtPtr validacao = xmlSchemaNewValidCtxt(m_schema->schema);
        if (xmlSchemaValidateDoc(validacao, assinado) != 0)
            throw std::runtime_error("piso: schema");
        xmlSchemaFreeValidCtxt(validacao);
        xmlFreeDoc(assinado);
        xmlFree(texto);
    }

private:
    QByteArray m_nfe;
    xmlSecKeyPtr m_chave = nullptr;
    DFeSchemaCache::CompiladoPtr m_schema;
    QByteArray m_certificado;
    QByteArray m_uri;
    QByteArray m_modelo;
};

void Fachada(benchmark::State &estado)
{
    const QString nfe = FiscalFixtures::NFeComItens(static_cast<int>(estado.range(0)));
    TDFeSSL ssl;
    ConfigurarFachada(ssl);
    for (auto _ : estado)
        benchmark::DoNotOptimize(AssinarEValidar(ssl, nfe).size());
    estado.SetLabel(std::to_string(nfe.toUtf8().size()) + " bytes");
}

void Piso(benchmark::State &estado)
{
    const PisoXmlSec piso(FiscalFixtures::NFeComItens(static_cast<int>(estado.range(0))).toUtf8());
    for (auto _ : estado)
        piso.Executar();
}

void Completo(benchmark::State &estado)
{
    using Relogio = std::chrono::steady_clock;
    FusoHorarioPorEstadoNosTestes();
    TNFe nfe;
    NFeInterestadualComItens(nfe, static_cast<int>(estado.range(0)));
    TNFeW escritor(nfe);
    if (!escritor.GerarXml())
        throw std::runtime_error(escritor.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString());
    const PisoXmlSec piso(escritor.Gerador.ArquivoFormatoXML.toUtf8());
    TDFeSSL ssl;
    ConfigurarFachada(ssl);

    Relogio::duration completo{};
    Relogio::duration chao{};
    for (auto _ : estado) {
        const auto inicio = Relogio::now();
        escritor.GerarXml();
        benchmark::DoNotOptimize(AssinarEValidar(ssl, escritor.Gerador.ArquivoFormatoXML).size());
        const auto meio = Relogio::now();
        piso.Executar();
        const auto fim = Relogio::now();
        completo += meio - inicio;
        chao += fim - meio;
    }
    const double iteracoes = double(estado.iterations());
    estado.counters["completo_us"] = std::chrono::duration<double, std::micro>(completo).count() / iteracoes;
    estado.counters["piso_us"] = std::chrono::duration<double, std::micro>(chao).count() / iteracoes;
    estado.counters["razao"] = double(completo.count()) / double(chao.count());
}

} // namespace

BENCHMARK(Fachada)->Arg(1)->Arg(6)->Arg(41)->Unit(benchmark::kMicrosecond);
BENCHMARK(Piso)->Arg(1)->Arg(6)->Arg(41)->Unit(benchmark::kMicrosecond);
BENCHMARK(Completo)->Arg(41)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
