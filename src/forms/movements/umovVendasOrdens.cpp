/*
 * Sets up the generic billing window for service orders. It supplies the window name, the title,
 * the grid columns (field, width, caption), the record caption, the code and id fields, the
 * not-found message and the button captions. It also supplies the three data functions that list
 * pending orders, bill one into the sale and remove one.
 */
#include "forms/movements/umovVendasOrdens.h"

#include "data/vendas/FaturamentoVenda.h"

using namespace Qt::StringLiterals;

// The situation column reads products' situation, TX_SITUACAO_PRODUTOS, not a general situation
// field.
TmovVendasOrdens::TmovVendasOrdens(QWidget *owner)
    : TmovVendasFaturar({u"movVendasOrdens"_s,
                         u"Notas de Vendas - Ordens de Serviço"_s,
                         {{u"DT_EMISSAO"_s, 10, u"Data"_s},
                          {u"CD_ORDEMSERVICO"_s, 10, u"Ordem de Serviço"_s},
                          {u"VL_TOTAL"_s, 12, u"Valor Total"_s},
                          {u"TX_SITUACAO_PRODUTOS"_s, 14, u"Situação"_s}},
                         u"Ordem de Servico"_s,
                         u"CD_ORDEMSERVICO"_s,
                         u"ID_ORDEMSERVICO"_s,
                         u"Ordem de Serviço não encontrada."_s,
                         u"Faturar Ordem"_s,
                         u"Remover Ordem"_s,
                         SelecionarOrdensServicoPendentesVenda,
                         FaturarOrdemServicoVenda,
                         RemoverOrdemServicoVenda},
                        owner)
{
}
