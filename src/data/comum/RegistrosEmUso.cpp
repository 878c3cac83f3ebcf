// The rows that name a registration's row, by its id or by its code. Only
// the tables whose column means that registration are listed: a column of
// the same name may name another module's own table (the service orders'
// sellers and series, the users' groups, the suppliers' profiles). A
// registration's own detail rows, which its window deletes with it, are
// not uses.

#include "data/comum/RegistrosEmUso.h"

#include "core/RegrasDataset.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/prospeccao/udtmPalinkor.h"

using namespace Qt::StringLiterals;

// Each statement wraps one registration dataset and lists, for a key column, the tables that count
// as uses. In a pair, an empty second element means the column has the key's own name; a named one
// gives the column to check instead.
void DeclararUsosComercial(TdtmOvani &c)
{
    // A CFOP is named by its id in most tables, but by its code CD_CFOP in OVN_ALIQUOTAS_CFOP;
    // e.g. a CFOP appearing only in OVN_ALIQUOTAS_CFOP.CD_CFOP still counts as in use.
    RegrasDataset(c.tblCFOP)
        .EmUso(u"ID_CFOP"_s, {{u"QSV_CLIENTES"_s, {}}, {u"GRV_RETORNOS"_s, {}}, {u"ZNT_ORDENS"_s, {}},
                               {u"OVN_PRODUTOS"_s, {}}, {u"OVN_PEDIDOS"_s, {}}, {u"OVN_VENDAS"_s, {}},
                               {u"OVN_COMPRAS"_s, {}}})
        .EmUso(u"CD_CFOP"_s, {{u"OVN_ALIQUOTAS_CFOP"_s, {}}});
    RegrasDataset(c.tblAliquotas).EmUso(u"ID_ALIQUOTA"_s, {{u"OVN_PRODUTOS"_s, {}}});
    RegrasDataset(c.tblComissoes)
        .EmUso(u"ID_COMISSAO"_s, {{u"ZNT_NOTAS"_s, {}}, {u"OVN_CONFIGURACAO"_s, {}}, {u"OVN_PONTOSVENDA"_s, {}},
                                  {u"OVN_ORCAMENTOS"_s, {}}, {u"OVN_PEDIDOS"_s, {}}, {u"OVN_VENDAS"_s, {}},
                                  {u"OVN_DEVOLUCOES"_s, {}}});
    // A transfer names two stocks, so OVN_TRANSFERENCIAS is listed once for each column; a stock
    // named in either column counts as in use.
    RegrasDataset(c.tblEstoques)
        .EmUso(u"ID_ESTOQUE"_s, {{u"ZNT_ORDENS"_s, {}}, {u"OVN_PRODUTOS_ESTOQUES"_s, {}}, {u"OVN_PONTOSVENDA"_s, {}},
                                 {u"OVN_PEDIDOS"_s, {}}, {u"OVN_VENDAS"_s, {}}, {u"OVN_DEVOLUCOES"_s, {}},
                                 {u"OVN_REQUISICOES"_s, {}}, {u"OVN_COTACOES"_s, {}}, {u"OVN_ORDENSCOMPRA"_s, {}},
                                 {u"OVN_COMPRAS"_s, {}}, {u"OVN_RETORNO"_s, {}}, {u"OVN_INVENTARIO"_s, {}},
                                 {u"OVN_ENTRADAS"_s, {}}, {u"OVN_SAIDAS"_s, {}},
                                 {u"OVN_TRANSFERENCIAS"_s, u"ID_ESTOQUE_SAIDA"_s},
                                 {u"OVN_TRANSFERENCIAS"_s, u"ID_ESTOQUE_ENTRADA"_s}});
    RegrasDataset(c.tblFabricantes)
        .EmUso(u"ID_FABRICANTE"_s, {{u"OVN_PRODUTOS"_s, {}}, {u"OVN_VENDEDORES_FABRICANTES"_s, {}},
                                    {u"OVN_PEDIDOS"_s, {}}, {u"OVN_VENDAS"_s, {}}});
    // Groups and class groups are both checked against OVN_PRODUTOS.ID_GRUPO, the same column.
    RegrasDataset(c.tblGrupos).EmUso(u"ID_GRUPO"_s, {{u"OVN_PRODUTOS"_s, {}}});
    RegrasDataset(c.tblClassesGrupos).EmUso(u"ID_GRUPO"_s, {{u"OVN_PRODUTOS"_s, {}}});
    // Indications, drivers and routes are each checked only in the few tables listed with them.
    RegrasDataset(c.tblIndicacoes).EmUso(u"ID_INDICACAO"_s, {{u"QSV_CLIENTES"_s, {}}, {u"OVN_VENDAS"_s, {}}});
    RegrasDataset(c.tblMotoristas).EmUso(u"ID_MOTORISTA"_s, {{u"OVN_VENDAS"_s, {}}, {u"OVN_MANIFESTOS"_s, {}}});
    RegrasDataset(c.tblRotas).EmUso(u"ID_ROTA"_s, {{u"QSV_CLIENTES"_s, {}}, {u"OVN_VENDAS"_s, {}}});
    // Series are checked only in OVN_VENDAS; the service orders' series, under the same column
    // name, are left out as another module's own.
    RegrasDataset(c.tblSeries).EmUso(u"ID_SERIE"_s, {{u"OVN_VENDAS"_s, {}}});
    RegrasDataset(c.tblTamanhos).EmUso(u"ID_TAMANHO"_s, {{u"OVN_PRODUTOS"_s, {}}});
    RegrasDataset(c.tblTipos).EmUso(u"ID_TIPO"_s, {{u"OVN_PRODUTOS"_s, {}}});
    RegrasDataset(c.tblTransportadoras)
        .EmUso(u"ID_TRANSPORTADORA"_s, {{u"QSV_CLIENTES"_s, {}}, {u"OVN_ORCAMENTOS"_s, {}}, {u"OVN_PEDIDOS"_s, {}},
                                        {u"OVN_VENDAS"_s, {}}, {u"OVN_COTACOES"_s, {}},
                                        {u"OVN_ORDENSCOMPRA"_s, {}}, {u"OVN_COMPRAS"_s, {}}});
    // A unit is named by its text.
    RegrasDataset(c.tblUnidades)
        .EmUso(u"TX_UNIDADE"_s, {{u"OVN_PRODUTOS"_s, u"TX_UNIDADE_ESTOQUE"_s},
                                 {u"OVN_PRODUTOS"_s, u"TX_UNIDADE_EMBALAGEM"_s},
                                 {u"OVN_PRODUTOS"_s, u"TX_UNIDADE_COMPRA"_s},
                                 {u"OVN_PRODUTOS"_s, u"TX_UNIDADE_FABRICACAO"_s},
                                 {u"OVN_PRODUTOS_COMPONENTES"_s, {}}});
    // A seller named on a single sale item in OVN_VENDAS_PRODUTOS also counts, not only the sale's
    // header.
    RegrasDataset(c.tblVendedores)
        .EmUso(u"ID_VENDEDOR"_s, {{u"QSV_CLIENTES"_s, {}}, {u"OVN_PONTOSVENDA"_s, {}}, {u"OVN_ORCAMENTOS"_s, {}},
                                  {u"OVN_PEDIDOS"_s, {}}, {u"OVN_VENDAS"_s, {}}, {u"OVN_VENDAS_PRODUTOS"_s, {}},
                                  {u"OVN_DEVOLUCOES"_s, {}}});
}

// Form rows are also found under another column: QSV_CLIENTES is checked both by
// ID_FORMARECEBIMENTO and by ID_FORMA_RECEBIMENTO, and QSV_CONTASBANCARIAS by its own key and by
// its boleto and debit form columns.
void DeclararUsosFinanceiro(TdtmQuistavell &f)
{
    // A form's allowed terms and rates are its own rows, but nothing deletes
    // them with it: while it has them it is in use.
    RegrasDataset(f.tblFormasRecebimento)
        .EmUso(u"ID_FORMARECEBIMENTO"_s,
               {{u"QSV_CLIENTES"_s, {}}, {u"QSV_CLIENTES"_s, u"ID_FORMA_RECEBIMENTO"_s},
                {u"QSV_FORMASRECEBIMENTO_PRAZOS"_s, {}}, {u"QSV_FORMASRECEBIMENTO_TAXAS"_s, {}},
                {u"QSV_CONFIGURACAO"_s, u"ID_FORMARECEBIMENTO_CAIXA"_s},
                {u"QSV_CONFIGURACAO"_s, u"ID_FORMARECEBIMENTO_CONCILIACAO"_s}, {u"QSV_CONTASBANCARIAS"_s, {}},
                {u"QSV_CONTASBANCARIAS"_s, u"ID_FORMA_BOLETO"_s}, {u"QSV_CONTASBANCARIAS"_s, u"ID_FORMA_DEBITO"_s},
                {u"QSV_CONTRATOS_CLIENTES"_s, {}}, {u"ZNT_ORDENS"_s, {}}, {u"ZNT_ORCAMENTOS"_s, {}},
                {u"ZNT_NOTAS"_s, {}}, {u"ZNT_CONTRATOS"_s, {}}, {u"YLT_CONTRATOS"_s, {}},
                {u"OVN_CONFIGURACAO"_s, {}}, {u"OVN_CONFIGURACAO"_s, u"ID_FORMA_LIMITE"_s},
                {u"OVN_PONTOSVENDA"_s, u"ID_FORMA_CREDIARIO"_s}, {u"OVN_PONTOSVENDA"_s, u"ID_FORMA_LIMITE"_s},
                {u"OVN_ORCAMENTOS"_s, {}}, {u"OVN_PEDIDOS"_s, {}}, {u"OVN_VENDAS"_s, {}}});
    // The three term datasets share the key ID_PRAZORECEBIMENTO, so each of them gets the same
    // list of uses. A term named in any listed table is in use, whichever of the three datasets
    // the delete comes from.
    for (Query *prazos : {&f.tblPrazosRecebimento, &f.tblPrazosRecebimentoParc, &f.tblPrazosRecebimentoFixo})
        RegrasDataset(*prazos).EmUso(
            u"ID_PRAZORECEBIMENTO"_s,
            {{u"QSV_CLIENTES"_s, {}}, {u"QSV_FORMASRECEBIMENTO"_s, {}}, {u"QSV_FORMASRECEBIMENTO_PRAZOS"_s, {}},
             {u"QSV_RECEBIMENTOS"_s, {}}, {u"ZNT_ORDENS"_s, {}}, {u"ZNT_ORCAMENTOS"_s, {}}, {u"ZNT_NOTAS"_s, {}},
             {u"ZNT_CONTRATOS"_s, {}}, {u"OVN_CONFIGURACAO"_s, {}}, {u"OVN_ORCAMENTOS"_s, {}},
             {u"OVN_PEDIDOS"_s, {}}, {u"OVN_VENDAS"_s, {}}});
    // Document types are checked in the receivables and payables as well as in the contracts and
    // the commercial documents.
    RegrasDataset(f.tblTiposDocumentos)
        .EmUso(u"ID_TIPODOCUMENTO"_s,
               {{u"QSV_RECEBIMENTOS"_s, {}}, {u"QSV_PAGAMENTOS"_s, {}}, {u"QSV_CONTRATOS_CLIENTES"_s, {}},
                {u"ZNT_NOTAS"_s, {}}, {u"ZNT_CONTRATOS"_s, {}}, {u"YLT_CONTRATOS"_s, {}},
                {u"OVN_CONFIGURACAO"_s, {}}, {u"OVN_PEDIDOS"_s, {}}, {u"OVN_VENDAS"_s, {}},
                {u"OVN_DEVOLUCOES"_s, {}}, {u"OVN_ORDENSCOMPRA"_s, {}}, {u"OVN_COMPRAS"_s, {}},
                {u"OVN_RETORNO"_s, {}}});
    // The clients (the employees registered as clients among them): the
    // documents and movements that name one.
    RegrasDataset(f.tblClientes)
        .EmUso(u"ID_CLIENTE"_s,
               {{u"QSV_CONTRATOS_CLIENTES"_s, {}}, {u"GRV_ORDENS"_s, {}},
                {u"GRV_ENTRADAS"_s, {}}, {u"GRV_RETORNOS"_s, {}}, {u"ZNT_ORDENS"_s, {}}, {u"ZNT_ORCAMENTOS"_s, {}},
                {u"ZNT_NOTAS"_s, {}}, {u"ZNT_CONTRATOS"_s, {}}, {u"YLT_CONTRATOS"_s, {}},
                {u"YLT_ORCAMENTOS"_s, {}}, {u"OVN_PONTOSVENDA"_s, {}}, {u"OVN_ORCAMENTOS"_s, {}},
                {u"OVN_PEDIDOS"_s, {}}, {u"OVN_VENDAS"_s, {}}, {u"OVN_DEVOLUCOES"_s, {}},
                {u"OVN_CLIENTES_MOVIMENTO"_s, {}}});
}

// Activities and segments are checked in clients, suppliers and prospects, so a row named by any
// of the three kinds of person stays.
void DeclararUsosProspeccao(TdtmPalinkor &p)
{
    RegrasDataset(p.tblAtividades)
        .EmUso(u"ID_ATIVIDADE"_s, {{u"QSV_CLIENTES"_s, {}}, {u"QSV_FORNECEDORES"_s, {}}, {u"PLK_POTENCIAIS"_s, {}}});
    // Segments get exactly the same three tables as activities, each under the column ID_SEGMENTO.
    RegrasDataset(p.tblSegmentos)
        .EmUso(u"ID_SEGMENTO"_s, {{u"QSV_CLIENTES"_s, {}}, {u"QSV_FORNECEDORES"_s, {}}, {u"PLK_POTENCIAIS"_s, {}}});
    // ID_PERFIL of a supplier or a prospect names its own profiles.
    RegrasDataset(p.tblPerfisClientes).EmUso(u"ID_PERFIL"_s, {{u"QSV_CLIENTES"_s, {}}});
}
