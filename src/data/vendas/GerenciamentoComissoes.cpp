/*
 * Prepares and totals the commission management selection of sales. DeclararConsultaComissoes adds
 * the name lookups once. SelecionarComissoes closes the query and gives it a new statement and
 * bound parameters from the filter, leaving the opening to the caller. SomarComissoes then walks
 * whatever rows the dataset holds.
 */
#include "data/vendas/GerenciamentoComissoes.h"

#include "core/ComandosSql.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

void DeclararConsultaComissoes(Query &comissoes, Dataset &centros, Dataset &vendedores)
{
    comissoes.SetName(u"qryComissoes"_s);
    // Both the manager's and the seller's names come from the one `vendedores` dataset, matched on
    // ID_VENDEDOR.
    comissoes.AddLookupField(u"TX_CENTROCUSTO"_s, u"ID_CENTROCUSTO"_s, centros, u"ID_CENTROCUSTO"_s, u"TX_TITULO"_s, 60);
    comissoes.AddLookupField(u"TX_GERENTE"_s, u"ID_GERENTE"_s, vendedores, u"ID_VENDEDOR"_s, u"TX_NOME"_s, 60);
    comissoes.AddLookupField(u"TX_VENDEDOR"_s, u"ID_VENDEDOR"_s, vendedores, u"ID_VENDEDOR"_s, u"TX_NOME"_s, 60);
}

void SelecionarComissoes(Query &comissoes, const FiltroGerenciamentoComissoes &filtro)
{
    QString sql = u" SELECT ID_VENDA, DT_VENDA, CD_VENDA, ID_CENTROCUSTO, ID_GERENTE, ID_VENDEDOR, VL_TOTAL, TP_SITUACAO"
                  " FROM OVN_VENDAS  WHERE  OVN_VENDAS.DT_VENDA >= :INICIO AND OVN_VENDAS.DT_VENDA <= :FIM"
                  " AND OVN_VENDAS.TP_SITUACAO = 'E' AND OVN_VENDAS.VL_TOTAL > 0 "_s;
    // The flags add IS NULL conditions joined by AND, so with semCentroCusto set and a valid
    // centroCusto no row can match.
    if (filtro.semGerente)
        sql += u" AND OVN_VENDAS.ID_GERENTE IS NULL"_s;
    if (filtro.semVendedor)
        sql += u" AND OVN_VENDAS.ID_VENDEDOR IS NULL"_s;
    if (filtro.semCentroCusto)
        sql += u" AND OVN_VENDAS.ID_CENTROCUSTO IS NULL"_s;
    if (filtro.centroCusto.isValid())
        sql += u" AND OVN_VENDAS.ID_CENTROCUSTO = :CENTROCUSTO"_s;
    sql += u" ORDER BY DT_VENDA, CD_VENDA, ID_CENTROCUSTO "_s;
    comissoes.Close();
    comissoes.SetSQL(sql);
    comissoes.SetKeyLinks(u"OVN_VENDAS.ID_VENDA"_s);
    // CENTROCUSTO is bound only when its condition was appended, so the parameters match the
    // placeholders in every case.
    QVariantMap parametros{{u"INICIO"_s, filtro.inicio}, {u"FIM"_s, filtro.fim}};
    if (filtro.centroCusto.isValid())
        parametros.insert(u"CENTROCUSTO"_s, filtro.centroCusto);
    VincularParametros(comissoes, parametros);
}

TotaisComissoes SomarComissoes(Dataset &comissoes)
{
    TotaisComissoes totais;
    const Bookmark marca = comissoes.GetBookmark();
    comissoes.DisableControls();
    for (comissoes.First(); !comissoes.Eof(); comissoes.Next()) {
        ++totais.vendas;
        totais.valor += comissoes.FieldByName(u"VL_TOTAL"_s).AsCurrency();
    }
    // On an empty dataset the bookmark is invalid, and the cursor stays where the loop ended.
    if (marca.isValid())
        comissoes.GotoBookmark(marca);
    comissoes.EnableControls();
    return totais;
}
