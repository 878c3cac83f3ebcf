// Time to write one NF-e of 1, 6 and 41 items from the model, and, as the
// reference in the same run, the time to validate that document with the
// compiled official schema (about 0.2-0.3 ms; signing takes 0.6-1.0 ms).

#include "NFeFabrica.h"

#include "fiscal/nfe/uNFeW.h"
#include "support/FiscalFixtures.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace {

// An interstate sale whose items alternate ICMS with ST and the partition.
void MontarNFe(TNFe &NFe, int Itens)
{
    NFeInterestadualComST(NFe);
    while (NFe.det.Count() < Itens) {
        TDetCollectionItem &item = NovoItem(NFe, QStringLiteral("6102"), Currency(3), 12.5, Currency::fromDouble(37.5));
        item.prod.cEAN = QStringLiteral("7897846901683");
        item.prod.cEANTrib = item.prod.cEAN;
        item.infAdProd = QStringLiteral("Lote %1").arg(item.prod.nItem);
    }
    while (NFe.det.Count() > Itens)
        NFe.det.Clear();
    if (NFe.det.Count() == 0)
        NovoItem(NFe, QStringLiteral("6102"), Currency(1), 10.0, Currency(10));
}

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
    MontarNFe(nfe, int(state.range(0)));
    TNFeW w(nfe);
    for (auto _ : state) {
        const bool ok = w.GerarXml();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(w.Gerador.ArquivoFormatoXML.size());
    }
    state.counters["bytes"] = double(w.Gerador.ArquivoFormatoXML.toUtf8().size());
    state.counters["alertas"] = double(w.Gerador.ListaDeAlertas.size());
}

void BM_ValidarNFeReferencia(benchmark::State &state)
{
    TNFe nfe;
    MontarNFe(nfe, int(state.range(0)));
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
