/*
 * Builds the quotes' filtered selection and opens the datasets that the quotes window reads.
 * SelecaoOrcamentos turns the filled filter fields into conditions ordered by number.
 * AbrirListasOrcamentos opens the lookup lists, leaves the quotes dataset empty and opens the
 * items and components.
 */
#include "data/documentos/SelecaoOrcamentos.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

SelecaoFiltrada SelecaoOrcamentos(const FiltroOrcamentos &filtro)
{
    // "WHERE 1=1" lets each condition be appended with AND, whichever of them are filled.
    SelecaoFiltrada selecao(u"SELECT * FROM OVN_ORCAMENTOS WHERE 1=1"_s);
    selecao.Igual(u"CD_ORCAMENTO"_s, filtro.codigo)
        .Igual(u"ID_CLIENTE"_s, filtro.cliente)
        .Comparar(u"DT_ORCAMENTO"_s, u">="_s, filtro.inicio)
        .Comparar(u"DT_ORCAMENTO"_s, u"<="_s, filtro.fim)
        .Igual(u"TP_SITUACAO"_s, filtro.situacao)
        .Ordenar(u"CD_ORCAMENTO"_s);
    return selecao;
}

void AbrirOrcamentosVazios(Query &orcamentos)
{
    orcamentos.Close();
    // "1=2" matches no row, so the dataset opens with its columns but empty.
    orcamentos.SetSQL(u"SELECT * FROM OVN_ORCAMENTOS WHERE 1=2"_s);
    orcamentos.Open();
}

void AbrirListasOrcamentos()
{
    TdtmOvani &ovani = *dtmOvani();
    TdtmQuistavell &quistavell = *dtmQuistavell();
    AbrirDatasets({&ovani.tblConfiguracao, &quistavell.tblClientes, &ovani.tblVendedores, &ovani.tblTransportadoras,
                   &quistavell.tblFormasRecebimento, &quistavell.tblPrazosRecebimento, &ovani.tblProdutos});
    // The quotes dataset is reopened empty rather than only opened, so the window starts with no
    // quote.
    AbrirOrcamentosVazios(ovani.tblOrcamentos);
    ovani.tblOrcamentosProdutos.Open();
    ovani.tblOrcamentosComponentes.Open();
}
