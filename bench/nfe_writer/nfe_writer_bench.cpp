// Time to write one NF-e of 1, 6 and 41 items from the model (por_item: the
// document's time over its items), and, as the reference in the same run,
// the time to validate that document with the compiled official schema.

#include "NFeFabrica.h"

#include "fiscal/nfe/uNFeW.h"
#include "support/FiscalFixtures.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace {

void IgnorarErro(void *, xmlErrorPtr) {}

xmlSchemaPtr EsquemaNFe()
{
    static xmlSchemaPtr esquema = [] {
        const QByteArray caminho = FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/nfe_v4.00.xsd")).toUtf8();
        xmlSchemaParserCtxtPtr contexto = xmlSchemaNewParserCtxt(caminho.constData());
        xmlSchemaPtr s = xmlSchemaParse(contexto);
        xmlSchemaFreeParserCtxt(contexto);
        return s;
    }();
    return esquema;
}

void BM_EscreverNFe(benchmark::State &state)
{
    TNFe nfe;
    NFeInterestadualComItens(nfe, int(state.range(0)));
    TNFeW w(nfe);
    for (auto _ : state) {
        const bool ok = w.GerarXml();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(w.Gerador.ArquivoFormatoXML.size());
    }
    state.counters["bytes"] = double(w.Gerador.ArquivoFormatoXML.toUtf8().size());
    state.counters["alertas"] = double(w.Gerador.ListaDeAlertas.size());
    // The time of one item: the document's time over its items.
    state.counters["por_item"] = benchmark::Counter(double(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ValidarNFeReferencia(benchmark::State &state)
{
    TNFe nfe;
    NFeInterestadualComItens(nfe, int(state.range(0)));
    TNFeW w(nfe);
    w.GerarXml();
    const QByteArray xml = w.Gerador.ArquivoFormatoXML.toUtf8();
    xmlSchemaPtr esquema = EsquemaNFe();
    if (!esquema) {
        state.SkipWithError("schema not found");
        return;
    }
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "nfe.xml", "UTF-8", XML_PARSE_NONET);
        xmlSchemaValidCtxtPtr validacao = xmlSchemaNewValidCtxt(esquema);
        xmlSchemaSetValidStructuredErrors(validacao, IgnorarErro, nullptr);
        benchmark::DoNotOptimize(xmlSchemaValidateDoc(validacao, doc));
        xmlSchemaFreeValidCtxt(validacao);
        xmlFreeDoc(doc);
    }
}

} // namespace

BENCHMARK(BM_EscreverNFe)->Arg(1)->Arg(6)->Arg(41)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValidarNFeReferencia)->Arg(1)->Arg(6)->Arg(41)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
