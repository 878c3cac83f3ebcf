/*
 * Assembles the item filter source for the sales item reports and sets their title texts.
 * FonteItensDocumento fills a FonteFiltrosItens with factories for the shared filter pairs and the
 * list datasets of clients, classes, groups, products and CFOPs. It also adds three client-place
 * list sources and preencherItens, which copies each box of a TmstRelatorioItens into its
 * FiltroItensDocumento member. DefinirTextosItens then composes the TX_TITULO and TX_PERIODO texts
 * from the same window's boxes.
 */
#include "forms/reports/FiltrosItens.h"

#include "core/FiltrosRelatorio.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/relatorios/ConsultasItens.h"
#include "data/relatorios/ConsultasOrcamentosPedidos.h"
#include "data/relatorios/TextosRelatorio.h"
#include "forms/reports/FiltrosComuns.h"

namespace {

// Pairs a loader, which applies the place query for `local` to a list, with the column name of
// that place. `local` is captured by value so the loader outlives this call.
LocalFiltrosItens localClientes(LocalClientes local)
{
    return {[local](Query &lista) { SqlLocaisClientes(local).Aplicar(lista); }, ColunaLocalClientes(local)};
}

void preencherItens(TmstRelatorioItens &janela)
{
    using F = FiltroItensDocumento;
    // The ordering radio group decides whether items are ordered by description.
    janela.Preencher(&F::porDescricao, janela.rdgOrdem);
    // For each multi-choice list, the field named is the one whose values are collected from the
    // chosen rows.
    janela.Preencher(&F::clientes, janela.clientes, QStringLiteral("ID_CLIENTE"));
    janela.Preencher(&F::classes, janela.classes, QStringLiteral("ID_CLASSE"));
    janela.Preencher(&F::bairros, janela.bairros, QStringLiteral("TX_BAIRRO"));
    janela.Preencher(&F::cidades, janela.cidades, QStringLiteral("TX_CIDADE"));
    janela.Preencher(&F::estados, janela.estados, QStringLiteral("TX_ESTADO"));
    janela.Preencher(&F::cfops, janela.cfops, QStringLiteral("ID_CFOP"));
    // One period box fills both the start and end members.
    janela.Preencher(&F::inicio, &F::fim, janela.periodo);
    janela.Preencher(&F::cliente, janela.cliente);
    janela.Preencher(&F::vendedor, janela.vendedor);
    // The point-of-sale box fills centroCusto with its point's ID_CENTROCUSTO rather than the
    // point's own id.
    janela.Preencher(&F::centroCusto, janela.pontoVenda, QStringLiteral("ID_CENTROCUSTO"));
    janela.Preencher(&F::classe, janela.classe);
    janela.Preencher(&F::grupo, janela.grupo);
    janela.Preencher(&F::consignatario, janela.consignatario);
    janela.Preencher(&F::fabricante, janela.fabricante);
    janela.Preencher(&F::cfop, janela.cfop);
    janela.Preencher(&F::produto, janela.produto);
    janela.Preencher(&F::lote, janela.lote);
    janela.Preencher(&F::numeroSerie, janela.numeroSerie);
    janela.Preencher(&F::cidade, janela.cidade);
    janela.Preencher(&F::estado, janela.estado);
}

}  // namespace

FonteFiltrosItens FonteItensDocumento()
{
    TdtmOvani &ovani = *dtmOvani();
    FonteFiltrosItens fonte;
    // NovoFiltroCliente and NovoFiltroFabricante take a defaulted second parameter, so they cannot
    // be stored as one-argument factories directly and are wrapped in lambdas. The other factories
    // take only the parent and are assigned as they are.
    fonte.cliente = [](QWidget *pai) { return NovoFiltroCliente(pai); };
    fonte.vendedor = NovoFiltroVendedor;
    fonte.pontoVenda = NovoFiltroPontoVenda;
    fonte.classe = NovoFiltroClasse;
    fonte.consignatario = NovoFiltroConsignatario;
    fonte.fabricante = [](QWidget *pai) { return NovoFiltroFabricante(pai); };
    fonte.clientes = &dtmQuistavell()->tblClientes;
    fonte.classes = &ovani.tblClasses;
    fonte.grupos = &ovani.tblGrupos;
    fonte.produtos = &ovani.tblProdutos;
    fonte.cfops = &ovani.tblCFOP;
    // City, state and neighbourhood lists all read the clients' places, differing only in the
    // LocalClientes value.
    fonte.cidade = localClientes(LocalClientes::Cidade);
    fonte.estado = localClientes(LocalClientes::Estado);
    fonte.bairro = localClientes(LocalClientes::Bairro);
    fonte.preencher = preencherItens;
    return fonte;
}

void DefinirTextosItens(TmstRelatorioItens &janela)
{
    // The title joins the pieces in this fixed order: class, group, manufacturer, point of sale,
    // consignee, seller, product.
    janela.DefinirTexto(QStringLiteral("TX_TITULO"),
                        JuntarPecas({janela.classe->Peca(), janela.grupo->Peca(), janela.fabricante->Peca(),
                                     janela.pontoVenda->Peca(), janela.consignatario->Peca(), janela.vendedor->Peca(),
                                     janela.produto->Peca()}));
    janela.DefinirTexto(QStringLiteral("TX_PERIODO"), janela.periodo->Texto());
}
