/*
 * Converts the MDF-e code sets between enumeration values and layout text through the shared table
 * types. Each TabelaSequencial list names its codes in the order of its enumeration's values, so
 * adding a value means adding its code at the same position. Services map to request schemas
 * through a separate pair table. Versions go through doubles rounded to hundredths.
 */
#include "fiscal/mdfe/MDFeConversao.h"

#include "fiscal/dfe/fscValorEnum.h"

#include <cmath>

namespace mdfe {

namespace {

using S = TServicoMDFe;
using X = TSchemaMDFe;

constexpr auto tabVersao = TabelaSequencial<TVersaoMDFe>({"1.00", "3.00"});
constexpr auto tabTipoEmitente = TabelaSequencial<TTipoEmitenteMDFe>({"1", "2", "3"});
constexpr auto tabTipoTransportador = TabelaSequencial<TTipoTransportadorMDFe>({"0", "1", "2", "3"});
constexpr auto tabModalidade = TabelaSequencial<TModalidadeMDFe>({"1", "2", "3", "4"});
constexpr auto tabResponsavelSeguro = TabelaSequencial<TResponsavelSeguroMDFe>({"1", "2"});
// A second table over the same enumeration gives the printed description instead of the code.
constexpr auto tabDescricaoResponsavelSeguro = TabelaSequencial<TResponsavelSeguroMDFe>({"EMITENTE", "TOMADOR SERVICO"});
// Eight names, one for each TServicoMDFe value, in declaration order.
constexpr auto tabServico = TabelaSequencial<TServicoMDFe>({"MDFeRecepcao", "MDFeRetRecepcao",
                                                            "MDFeConsultaProtocolo", "MDFeStatusServico",
                                                            "RecepcaoEvento", "MDFeConsNaoEnc", "MDFeDistDFeInt",
                                                            "MDFeRecepcaoSinc"});
// Sixteen names, one for each TSchemaMDFe value; schErro writes "Erro".
constexpr auto tabSchema = TabelaSequencial<TSchemaMDFe>(
    {"Erro", "MDFe", "EventoMDFe", "consReciMDFe", "consSitMDFe", "consStatServMDFe", "mdfeModalAereo",
     "mdfeModalAquaviario", "mdfeModalFerroviario", "mdfeModalRodoviario", "evCancMDFe", "evEncMDFe",
     "evIncCondutorMDFe", "distDFeInt", "consMDFeNaoEnc", "evInclusaoDFeMDFe"});

// Pairs a service with the schema its request is validated against.
struct TServicoSchema {
    TServicoMDFe servico;
    TSchemaMDFe schema;
};
// Both the asynchronous and the synchronous reception validate against the manifest schema itself.
constexpr TServicoSchema tabServicoSchema[] = {
    {S::srvRecepcao, X::schMDFe},
    {S::srvRetRecepcao, X::schconsReciMDFe},
    {S::srvConsultaProtocolo, X::schconsSitMDFe},
    {S::srvStatusServico, X::schconsStatServMDFe},
    {S::srvRecepcaoEvento, X::schEventoMDFe},
    {S::srvConsNaoEnc, X::schconsMDFeNaoEnc},
    {S::srvDistDFeInt, X::schdistDFeInt},
    {S::srvRecepcaoSinc, X::schMDFe},
};

} // namespace

double VersaoMDFeToDbl(TVersaoMDFe Versao)
{
    // Any value other than ve300, ve100 included, gives 1.0.
    return Versao == TVersaoMDFe::ve300 ? 3.0 : 1.0;
}

TVersaoMDFe DblToVersaoMDFe(bool &Ok, double Versao)
{
    // Compared at the two decimals the version is written with.
    const double centesimos = std::isfinite(Versao) ? std::round(Versao * 100.0) : -1.0;
    // Worked cases: 2.999 rounds to 300, giving ve300 with Ok true; 3.5 gives 350, so Ok is false
    // and ve100 is returned; NaN or infinity gives -1, also false.
    Ok = centesimos == 100.0 || centesimos == 300.0;
    return centesimos == 300.0 ? TVersaoMDFe::ve300 : TVersaoMDFe::ve100;
}

QString VersaoModalMDFeToStr(TVersaoMDFe Versao, TModalidadeMDFe)
{
    return tabVersao.Escrever(Versao);
}

QString TipoEmitenteMDFeToStr(TTipoEmitenteMDFe Valor)
{
    return tabTipoEmitente.Escrever(Valor);
}

QString TipoTransportadorMDFeToStr(TTipoTransportadorMDFe Valor)
{
    return tabTipoTransportador.Escrever(Valor);
}

QString ModalidadeMDFeToStr(TModalidadeMDFe Valor)
{
    return tabModalidade.Escrever(Valor);
}

QString ResponsavelSeguroMDFeToStr(TResponsavelSeguroMDFe Valor)
{
    return tabResponsavelSeguro.Escrever(Valor);
}

QString ResponsavelSeguroMDFeToDescricao(TResponsavelSeguroMDFe Valor)
{
    return tabDescricaoResponsavelSeguro.Escrever(Valor);
}

QString ServicoMDFeToStr(TServicoMDFe Servico)
{
    return tabServico.Escrever(Servico);
}

TServicoMDFe StrToServicoMDFe(bool &Ok, const QString &Nome)
{
    return tabServico.Ler(Ok, Nome);
}

TSchemaMDFe ServicoToSchemaMDFe(TServicoMDFe Servico)
{
    // A linear scan over the eight rows; the first row holding the service wins.
    for (const TServicoSchema &linha : tabServicoSchema)
        if (linha.servico == Servico)
            return linha.schema;
    // Reached only for a value not listed above, such as an integer cast outside the enumeration.
    return X::schErro;
}

QString SchemaMDFeToStr(TSchemaMDFe Schema)
{
    return tabSchema.Escrever(Schema);
}

} // namespace mdfe
