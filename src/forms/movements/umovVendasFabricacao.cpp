/*
 * Sets up the generic billing dialog for manufacturing orders with four columns. A typed code is
 * looked up in CD_ORDEM, and the key passed to the billing and removal functions is ID_ORDEM. The
 * last argument, true, is fecharAoFaturar.
 */
#include "forms/movements/umovVendasFabricacao.h"

#include "data/vendas/FaturamentoVenda.h"

using namespace Qt::StringLiterals;

// The pending list comes from SelecionarOrdensFabricacaoPendentesVenda, which the base dialog runs
// again after each removal.
TmovVendasFabricacao::TmovVendasFabricacao(QWidget *owner)
    : TmovVendasFaturar({u"movVendasFabricacao"_s,
                         u"Notas de Vendas - Beneficiamento"_s,
                         {{u"CD_ORDEM"_s, 10, u"Ordem"_s},
                          {u"DT_EMISSAO"_s, 10, u"Emissão"_s},
                          {u"DT_ENCERRAMENTO"_s, 10, u"Encerramento"_s},
                          {u"VL_TOTAL"_s, 12, u"Valor Total"_s}},
                         u"Ordem de Fabricação"_s,
                         u"CD_ORDEM"_s,
                         u"ID_ORDEM"_s,
                         u"Ordem de Fabricação não encontrada."_s,
                         u"Faturar Ordem"_s,
                         u"Remover Ordem"_s,
                         SelecionarOrdensFabricacaoPendentesVenda,
                         FaturarOrdemFabricacaoVenda,
                         RemoverOrdemFabricacaoVenda,
                         true},
                        owner)
{
}
