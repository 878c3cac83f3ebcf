/*
 * Reads a sale and what its NF-e needs from the database, records what the NF-e issuing flow
 * writes back on the sale, and resolves the NF-e folder and its stored file paths.
 * LerDadosVendaNFe opens one joined query for the sale header, then fills the items and the
 * instalments through separate queries on the same connection. The items reuse the sale's CFOP
 * through a per-call cache. Each Registrar*, MarcarVendaInutilizada and CancelarVendaComNFe call
 * commits inside its own TransactionScope. The read helpers close and reopen a Query, so one Query
 * object can serve several statements in turn.
 */
#include "data/fiscal/LeituraVendaNFe.h"

#include "core/SenhaEmail.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QPair>

namespace {

// Closes the query before replacing its SQL, so one Query can be reused for several statements, as
// lerCfopNFe and CancelarVendaComNFe do. The statement must have a parameter named ID.
void abrirPorId(Query &Consulta, const QString &Sql, const QVariant &Id)
{
    Consulta.Close();
    Consulta.SetSQL(Sql);
    Consulta.ParamByName(QStringLiteral("ID")).SetValue(Id);
    Consulta.Open();
}

QString textoNFe(Query &Consulta, const char *Campo)
{
    return Consulta.FieldByName(QLatin1String(Campo)).AsString();
}

Currency moedaNFe(Query &Consulta, const char *Campo)
{
    return Consulta.FieldByName(QLatin1String(Campo)).AsCurrency();
}

double numeroNFe(Query &Consulta, const char *Campo)
{
    return Consulta.FieldByName(QLatin1String(Campo)).AsFloat();
}

// A null column gives an invalid QDateTime, not a converted value, so callers can tell a missing
// date with isValid().
QDateTime dataNFe(Query &Consulta, const char *Campo)
{
    Field &campo = Consulta.FieldByName(QLatin1String(Campo));
    return campo.IsNull() ? QDateTime() : campo.AsDateTime();
}

// The columns of a table that become text members of a record, read from
// a joined row under a prefix ("CL_TX_NOME").
template <typename Registro>
struct ColunaTextoNFe {
    QString Registro::*membro;
    const char *coluna;
};

const ColunaTextoNFe<TClienteVendaNFe> kColunasClienteNFe[] = {
    {&TClienteVendaNFe::Tipo, "TP_CLIENTE"},         {&TClienteVendaNFe::Nome, "TX_NOME"},
    {&TClienteVendaNFe::CPF, "TX_CPF"},              {&TClienteVendaNFe::CNPJ, "TX_CNPJ"},
    {&TClienteVendaNFe::IE, "TX_IE"},                {&TClienteVendaNFe::CEP, "TX_CEP"},
    {&TClienteVendaNFe::CodigoCidade, "CD_CIDADE"},  {&TClienteVendaNFe::Cidade, "TX_CIDADE"},
    {&TClienteVendaNFe::UF, "TX_ESTADO"},            {&TClienteVendaNFe::Telefone, "TX_TELEFONE"},
    {&TClienteVendaNFe::Endereco, "TX_ENDERECO"},    {&TClienteVendaNFe::Numero, "NR_NUMERO"},
    {&TClienteVendaNFe::Complemento, "TX_COMPLEMENTO"}, {&TClienteVendaNFe::Bairro, "TX_BAIRRO"},
    {&TClienteVendaNFe::CodigoPais, "CD_PAIS"},      {&TClienteVendaNFe::Pais, "TX_PAIS"},
    {&TClienteVendaNFe::Email, "TX_EMAIL"},
};

const ColunaTextoNFe<TTransportadoraVendaNFe> kColunasTransportadoraNFe[] = {
    {&TTransportadoraVendaNFe::Tipo, "TP_TRANSPORTADORA"}, {&TTransportadoraVendaNFe::Nome, "TX_NOME"},
    {&TTransportadoraVendaNFe::Endereco, "TX_ENDERECO"},   {&TTransportadoraVendaNFe::Cidade, "TX_CIDADE"},
    {&TTransportadoraVendaNFe::UF, "TX_ESTADO"},           {&TTransportadoraVendaNFe::CNPJ, "TX_CNPJ"},
    {&TTransportadoraVendaNFe::IE, "TX_IE"},               {&TTransportadoraVendaNFe::CPF, "TX_CPF"},
    {&TTransportadoraVendaNFe::Placa, "TX_PLACA"},         {&TTransportadoraVendaNFe::PlacaUF, "TX_PLACA_ESTADO"},
};

// ", A.COL AS P_COL" for each column.
template <typename Registro, std::size_t N>
QString colunasComPrefixoNFe(const char *Apelido, const char *Prefixo, const ColunaTextoNFe<Registro> (&Colunas)[N])
{
    QString sql;
    for (const ColunaTextoNFe<Registro> &c : Colunas)
        sql += QStringLiteral(", %1.%2 AS %3%2").arg(QLatin1String(Apelido), QLatin1String(c.coluna), QLatin1String(Prefixo));
    return sql;
}

// Fills each listed text member from the column named Prefixo + column. The prefix must match the
// one given to colunasComPrefixoNFe for the same table: with "CL_" and "TX_NOME" the query has
// CL_TX_NOME and this reads CL_TX_NOME.
template <typename Registro, std::size_t N>
void lerComPrefixoNFe(Query &Linha, const char *Prefixo, const ColunaTextoNFe<Registro> (&Colunas)[N], Registro &Destino)
{
    for (const ColunaTextoNFe<Registro> &c : Colunas)
        Destino.*c.membro = Linha.FieldByName(QLatin1String(Prefixo) + QLatin1String(c.coluna)).AsString();
}

// The CFOP's columns under the prefix "CF_" (its id as CF_ID_CFOP).
QString colunasCfopNFe(const char *Apelido)
{
    return QStringLiteral("%1.ID_CFOP AS CF_ID_CFOP, %1.CD_CFOP AS CF_CD_CFOP, %1.TX_TITULO AS CF_TX_TITULO, "
                          "%1.TP_NF AS CF_TP_NF, %1.TP_DEVOLUCAO AS CF_TP_DEVOLUCAO, "
                          "%1.TP_EXPORTACAO AS CF_TP_EXPORTACAO, %1.TP_IMPORTACAO AS CF_TP_IMPORTACAO")
        .arg(QLatin1String(Apelido));
}

// The CF_ columns come from a LEFT JOIN, so a null CF_ID_CFOP means no matching CFOP row. That
// case, or a query with no row, returns the default record with Encontrado false. The three flags
// are true only for the exact text "S".
TCfopVendaNFe cfopDaLinhaNFe(Query &Linha)
{
    TCfopVendaNFe cfop;
    if (Linha.IsEmpty() || Linha.FieldByName(QStringLiteral("CF_ID_CFOP")).IsNull())
        return cfop;
    cfop.Encontrado = true;
    cfop.Codigo = textoNFe(Linha, "CF_CD_CFOP");
    cfop.Titulo = textoNFe(Linha, "CF_TX_TITULO");
    cfop.TipoNF = textoNFe(Linha, "CF_TP_NF");
    cfop.Devolucao = textoNFe(Linha, "CF_TP_DEVOLUCAO") == u"S";
    cfop.Exportacao = textoNFe(Linha, "CF_TP_EXPORTACAO") == u"S";
    cfop.Importacao = textoNFe(Linha, "CF_TP_IMPORTACAO") == u"S";
    return cfop;
}

// Reopens the given Query for a single CFOP id, so repeated calls can share one Query object.
TCfopVendaNFe lerCfopNFe(Query &Consulta, const QVariant &Id)
{
    abrirPorId(Consulta, QStringLiteral("SELECT ") + colunasCfopNFe("C") + QStringLiteral(" FROM OVN_CFOP C WHERE C.ID_CFOP = :ID"),
               Id);
    return cfopDaLinhaNFe(Consulta);
}

// Fills Itens in ID_ITEM order with one row per sale product. Product and order data come from
// LEFT JOINs, so a missing product or order leaves those texts as the field reads them. CfopVenda
// is the sale's own CFOP id, used for any product with no CFOP.
void lerItensNFe(Connection &Conexao, const TDadosVendaNFe &Venda, const QVariant &CfopVenda,
                 QList<TItemVendaNFe> &Itens)
{
    Query itens(Conexao);
    abrirPorId(itens,
               QStringLiteral("SELECT I.*, P.CD_PRODUTO AS P_CODIGO, P.TX_DESCRICAO AS P_DESCRICAO, "
                              "P.TX_UNIDADE_ESTOQUE AS P_UNIDADE, P.CD_EAN AS P_EAN, "
                              "P.CD_CLASSIFICACAO_FISCAL AS P_NCM, P.CD_CEST AS P_CEST, P.ID_CFOP AS P_CFOP, "
                              "PE.CD_PEDIDO AS P_PEDIDO FROM OVN_VENDAS_PRODUTOS I "
                              "LEFT JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = I.ID_PRODUTO "
                              "LEFT JOIN OVN_PEDIDOS PE ON PE.ID_PEDIDO = I.ID_PEDIDO "
                              "WHERE I.ID_VENDA = :ID ORDER BY I.ID_ITEM"),
               Venda.IdVenda);
    // The CFOPs by id, each read once: the items of a sale share a few.
    Query cfop(Conexao);
    // The cache starts with the sale's CFOP, already read in the header query, under
    // CfopVenda.toInt(). Items that fall back to the sale's CFOP therefore never query OVN_CFOP
    // again.
    QHash<int, TCfopVendaNFe> cfops{{CfopVenda.toInt(), Venda.Cfop}};
    // Returns the cached CFOP for the id, or reads it once with the shared cfop Query and stores
    // it. Two products with CFOP id 7 cost a single read. An id with no row is cached as the
    // not-found record.
    const auto cfopPorId = [&](const QVariant &Id) {
        const int id = Id.toInt();
        const auto lido = cfops.constFind(id);
        if (lido != cfops.constEnd())
            return *lido;
        return *cfops.insert(id, lerCfopNFe(cfop, Id));
    };
    for (; !itens.Eof(); itens.Next()) {
        TItemVendaNFe item;
        item.CodigoProduto = textoNFe(itens, "P_CODIGO");
        item.Descricao = textoNFe(itens, "P_DESCRICAO");
        item.Unidade = textoNFe(itens, "P_UNIDADE");
        item.EAN = textoNFe(itens, "P_EAN").trimmed();
        item.NCM = textoNFe(itens, "P_NCM");
        item.CEST = textoNFe(itens, "P_CEST").trimmed();
        Field &cfopProduto = itens.FieldByName(QStringLiteral("P_CFOP"));
        // A null or 0 product CFOP means the item takes the sale's CFOP. A product with CFOP 12
        // takes CFOP 12, while one with 0 gets the sale's CFOP from the cache.
        item.Cfop = cfopPorId(cfopProduto.IsNull() || cfopProduto.AsInteger() == 0 ? CfopVenda : cfopProduto.Value());
        item.Quantidade = numeroNFe(itens, "NR_QUANTIDADE");
        item.Unitario = moedaNFe(itens, "VL_UNITARIO");
        item.Desconto = moedaNFe(itens, "VL_DESCONTO");
        item.Subtotal = moedaNFe(itens, "VL_SUBTOTAL");
        item.Total = moedaNFe(itens, "VL_TOTAL");
        item.Origem = textoNFe(itens, "CD_ORIGEM");
        item.CST = textoNFe(itens, "CD_CST").trimmed();
        item.CSOSN = textoNFe(itens, "CD_CSOSN").trimmed();
        item.PercentualICMS = numeroNFe(itens, "PR_ICMS");
        item.BaseICMS = moedaNFe(itens, "VL_ICMS_BC");
        item.ValorICMS = moedaNFe(itens, "VL_ICMS");
        item.PercentualFCP = numeroNFe(itens, "PR_FCP");
        item.ValorFCPST = moedaNFe(itens, "VL_FCP_ST");
        item.ValorICMSST = moedaNFe(itens, "VL_ICMS_ST");
        item.BaseICMSST = moedaNFe(itens, "VL_BASE_CALCULO_SUB");
        item.PercentualICMSST = numeroNFe(itens, "PR_ICMS_ST");
        item.ReducaoICMSST = numeroNFe(itens, "PR_ICMS_ST_REDUCAO");
        item.MargemICMSST = numeroNFe(itens, "PR_ICMS_ST_MARGEM");
        item.PercentualIPI = numeroNFe(itens, "PR_IPI");
        item.IPIClasse = textoNFe(itens, "CD_IPI_CLENQ");
        item.IPIEnquadramento = textoNFe(itens, "CD_IPI_CENQ");
        item.IPICNPJProdutor = textoNFe(itens, "TX_IPI_CNPJ_PRODUTOR");
        item.IPICST = textoNFe(itens, "CD_IPI_CST");
        item.BasePIS = moedaNFe(itens, "VL_PIS_BC");
        item.PercentualPIS = numeroNFe(itens, "PR_PIS");
        item.QuantidadePIS = numeroNFe(itens, "NR_PIS_QUANTIDADE");
        item.UnidadePIS = moedaNFe(itens, "VL_PIS_UNIDADE");
        item.PISCST = textoNFe(itens, "CD_PIS_CST");
        item.BaseCOFINS = moedaNFe(itens, "VL_COFINS_BC");
        item.PercentualCOFINS = numeroNFe(itens, "PR_COFINS");
        item.QuantidadeCOFINS = numeroNFe(itens, "NR_COFINS_QUANTIDADE");
        item.UnidadeCOFINS = moedaNFe(itens, "VL_COFINS_UNIDADE");
        item.COFINSCST = textoNFe(itens, "CD_COFINS_CST");
        item.Adicao = itens.FieldByName(QStringLiteral("NR_ADICAO")).AsInteger();
        item.SequencialAdicao = itens.FieldByName(QStringLiteral("NR_SEQUENCIAL")).AsInteger();
        item.Fabricante = textoNFe(itens, "TX_FABRICANTE");
        item.DescontoDI = moedaNFe(itens, "VL_DESCONTO_DI");
        item.Pedido = textoNFe(itens, "P_PEDIDO");
        Itens.append(item);
    }
}

// Reads only rows of TP_LANCAMENTO 'OVN' and TP_RECEBIMENTO 'R' for the sale, sorted by due date,
// with ID_RECEBIMENTO breaking ties. The payment form comes from a LEFT JOIN on ID_FORMA_DEBITO.
void lerParcelasNFe(Connection &Conexao, int IdVenda, QList<TParcelaVendaNFe> &Parcelas)
{
    Query parcelas(Conexao);
    abrirPorId(parcelas,
               QStringLiteral("SELECT R.DT_VENCIMENTO, R.VL_DOCUMENTO, R.TP_SITUACAO, F.ID_FORMARECEBIMENTO, "
                              "F.CD_FORMARECEBIMENTO, F.TX_DESCRICAO FROM QSV_RECEBIMENTOS R "
                              "LEFT JOIN QSV_FORMASRECEBIMENTO F ON F.ID_FORMARECEBIMENTO = R.ID_FORMA_DEBITO "
                              "WHERE R.ID_LANCAMENTO = :ID AND R.TP_LANCAMENTO = 'OVN' AND R.TP_RECEBIMENTO = 'R' "
                              "ORDER BY R.DT_VENCIMENTO, R.ID_RECEBIMENTO"),
               IdVenda);
    for (; !parcelas.Eof(); parcelas.Next()) {
        TParcelaVendaNFe parcela;
        parcela.Vencimento = dataNFe(parcelas, "DT_VENCIMENTO");
        parcela.Valor = moedaNFe(parcelas, "VL_DOCUMENTO");
        // Only status "A" counts as open; any other value, settled or not, leaves Aberta false.
        parcela.Aberta = textoNFe(parcelas, "TP_SITUACAO") == u"A";
        // The forma id is null when the LEFT JOIN found no payment form, and then the code and
        // description are read from null columns.
        parcela.FormaEncontrada = !parcelas.FieldByName(QStringLiteral("ID_FORMARECEBIMENTO")).IsNull();
        parcela.CodigoForma = textoNFe(parcelas, "CD_FORMARECEBIMENTO").trimmed();
        parcela.DescricaoForma = textoNFe(parcelas, "TX_DESCRICAO").trimmed();
        Parcelas.append(parcela);
    }
}

// Runs a statement that returns no rows with its single integer ID parameter, on a fresh Query
// each time.
void executarPorId(Connection &Conexao, const QString &Sql, int Id)
{
    Query comando(Conexao);
    comando.SetSQL(Sql);
    comando.ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
    comando.ExecSQL();
}

// One UPDATE of the sale's NF-e columns in a transaction of its own; the
// values are bound parameters.
void atualizarVendaNFe(Connection &Conexao, int IdVenda, const QString &Atribuicoes,
                       const QList<QPair<QString, QVariant>> &Valores)
{
    TransactionScope transacao(Conexao);
    Query comando(Conexao);
    comando.SetSQL(QStringLiteral("UPDATE OVN_VENDAS SET ") + Atribuicoes + QStringLiteral(" WHERE ID_VENDA = :ID"));
    // Each name in Valores must match a :NAME in Atribuicoes. An empty list, as in
    // MarcarVendaInutilizada, binds only ID.
    for (const auto &[nome, valor] : Valores)
        comando.ParamByName(nome).SetValue(valor);
    comando.ParamByName(QStringLiteral("ID")).SetAsInteger(IdVenda);
    comando.ExecSQL();
    transacao.Commit();
}

} // namespace

// Returns Encontrada false, with every other field at its default, when the sale id has no row.
// Otherwise it fills the header, CFOP, client, carrier and payment term from one row, then the
// items and instalments.
TDadosVendaNFe LerDadosVendaNFe(Connection &Conexao, int IdVenda)
{
    TDadosVendaNFe venda;
    venda.IdVenda = IdVenda;
    // The sale with its CFOP, client, carrier, payment term and the tax
    // regime of the settings, in one statement.
    Query consulta(Conexao);
    // The carrier join also requires V.ID_TRANSPORTADORA <> 0, so a sale stored with carrier 0
    // gets no carrier row even if a carrier with id 0 exists.
    abrirPorId(consulta,
               QStringLiteral("SELECT V.*, ") + colunasCfopNFe("C")
                   + QStringLiteral(", CL.ID_CLIENTE AS CL_ID_CLIENTE") + colunasComPrefixoNFe("CL", "CL_", kColunasClienteNFe)
                   + QStringLiteral(", T.ID_TRANSPORTADORA AS TR_ID_TRANSPORTADORA")
                   + colunasComPrefixoNFe("T", "TR_", kColunasTransportadoraNFe)
                   + QStringLiteral(", P.ID_PRAZORECEBIMENTO AS PZ_ID, P.NR_PARCELAS AS PZ_PARCELAS, "
                                    "P.NR_PRAZO_1 AS PZ_PRAZO_1, (SELECT FIRST 1 TP_NFE_CRT FROM OVN_CONFIGURACAO) AS "
                                    "CFG_CRT FROM OVN_VENDAS V "
                                    "LEFT JOIN OVN_CFOP C ON C.ID_CFOP = V.ID_CFOP "
                                    "LEFT JOIN QSV_CLIENTES CL ON CL.ID_CLIENTE = V.ID_CLIENTE "
                                    "LEFT JOIN OVN_TRANSPORTADORAS T ON T.ID_TRANSPORTADORA = V.ID_TRANSPORTADORA "
                                    "AND V.ID_TRANSPORTADORA <> 0 "
                                    "LEFT JOIN QSV_PRAZOSRECEBIMENTO P ON P.ID_PRAZORECEBIMENTO = V.ID_PRAZORECEBIMENTO "
                                    "WHERE V.ID_VENDA = :ID"),
               IdVenda);
    if (consulta.IsEmpty())
        return venda;
    venda.Encontrada = true;
    venda.Codigo = textoNFe(consulta, "CD_VENDA");
    venda.IdSerie = consulta.FieldByName(QStringLiteral("ID_SERIE")).AsInteger();
    venda.Situacao = textoNFe(consulta, "TP_SITUACAO");
    venda.PedidoCliente = textoNFe(consulta, "CD_PEDIDO_CLIENTE");
    venda.Data = dataNFe(consulta, "DT_VENDA");
    venda.Saida = dataNFe(consulta, "DT_SAIDA");
    venda.ChaveNFe = textoNFe(consulta, "CD_NFE_CHAVE").trimmed();
    venda.TipoFrete = textoNFe(consulta, "TP_FRETE");
    venda.Frete = moedaNFe(consulta, "VL_FRETE");
    venda.Volumes = consulta.FieldByName(QStringLiteral("NR_VOLUMES")).AsInteger();
    venda.Especie = textoNFe(consulta, "TX_ESPECIE");
    venda.PesoLiquido = numeroNFe(consulta, "NR_PESO_LIQUIDO");
    venda.PesoBruto = numeroNFe(consulta, "NR_PESO_BRUTO");
    venda.Subtotal = moedaNFe(consulta, "VL_SUBTOTAL");
    venda.Desconto = moedaNFe(consulta, "VL_DESCONTO");
    venda.Total = moedaNFe(consulta, "VL_TOTAL");
    venda.BaseICMS = moedaNFe(consulta, "VL_BASE_CALCULO");
    venda.ValorICMS = moedaNFe(consulta, "VL_ICMS");
    venda.BaseICMSST = moedaNFe(consulta, "VL_ICMS_ST_BC");
    venda.ValorICMSST = moedaNFe(consulta, "VL_ICMS_ST");
    venda.ValorIPI = moedaNFe(consulta, "VL_IPI");
    venda.ValorPIS = moedaNFe(consulta, "VL_PIS");
    venda.ValorCOFINS = moedaNFe(consulta, "VL_COFINS");
    venda.ValorII = moedaNFe(consulta, "VL_II");
    venda.ValorFCP = numeroNFe(consulta, "VL_FCP");
    venda.ValorFCPST = numeroNFe(consulta, "VL_FCP_ST");
    venda.Mensagem = textoNFe(consulta, "TL_MENSAGEM");
    venda.DI = textoNFe(consulta, "TX_DI");
    venda.DataDI = dataNFe(consulta, "DT_DI");
    venda.LocalDesembaraco = textoNFe(consulta, "TX_DES_LOCAL");
    venda.UFDesembaraco = textoNFe(consulta, "TX_DES_UF");
    venda.DataDesembaraco = dataNFe(consulta, "DT_DESEMBARACO");
    venda.Exportador = textoNFe(consulta, "TX_EXPORTADOR");
    // The raw sale CFOP id is kept apart from the decoded record because lerItensNFe needs the id
    // for its cache key and its fallback.
    const QVariant cfopVenda = consulta.FieldByName(QStringLiteral("ID_CFOP")).Value();
    venda.Cfop = cfopDaLinhaNFe(consulta);
    // Each join is detected by its own id column: a null id means the LEFT JOIN found no client or
    // carrier, and the text members then stay empty.
    venda.Cliente.Encontrado = !consulta.FieldByName(QStringLiteral("CL_ID_CLIENTE")).IsNull();
    if (venda.Cliente.Encontrado)
        lerComPrefixoNFe(consulta, "CL_", kColunasClienteNFe, venda.Cliente);
    venda.Transportadora.Encontrada = !consulta.FieldByName(QStringLiteral("TR_ID_TRANSPORTADORA")).IsNull();
    if (venda.Transportadora.Encontrada)
        lerComPrefixoNFe(consulta, "TR_", kColunasTransportadoraNFe, venda.Transportadora);
    // PrazoParcelas and PrazoPrimeiro keep their -1 defaults when the sale has no payment term or
    // the term row is missing.
    if (!consulta.FieldByName(QStringLiteral("PZ_ID")).IsNull()) {
        venda.PrazoParcelas = consulta.FieldByName(QStringLiteral("PZ_PARCELAS")).AsInteger();
        venda.PrazoPrimeiro = consulta.FieldByName(QStringLiteral("PZ_PRAZO_1")).AsInteger();
    }
    // CFG_CRT comes from a subquery on the first OVN_CONFIGURACAO row, the same value for every
    // sale.
    venda.CRT = textoNFe(consulta, "CFG_CRT").trimmed();
    // The header query is closed before the item and instalment queries run. Venda.Cfop must
    // already be set, because lerItensNFe seeds its cache from it.
    consulta.Close();
    lerItensNFe(Conexao, venda, cfopVenda, venda.Itens);
    lerParcelasNFe(Conexao, IdVenda, venda.Parcelas);
    return venda;
}

// Returns a default record, with IdSerie 0, cStat 0 and empty texts, when the sale does not exist.
// Key and protocol are trimmed, while the file paths are returned as stored.
TNFeDaVenda LerNFeDaVenda(Connection &Conexao, int IdVenda)
{
    TNFeDaVenda nfe;
    Query consulta(Conexao);
    abrirPorId(consulta, QStringLiteral("SELECT ID_SERIE, TP_SITUACAO, CD_NFE_CHAVE, CD_NFE_PROTOCOLO, TX_NFE_XML, "
                                        "TX_NFE_XML_CARTACORRECAO, CD_NFE_CSTAT FROM OVN_VENDAS WHERE ID_VENDA = :ID"),
               IdVenda);
    if (consulta.IsEmpty())
        return nfe;
    nfe.IdSerie = consulta.FieldByName(QStringLiteral("ID_SERIE")).AsInteger();
    nfe.Situacao = textoNFe(consulta, "TP_SITUACAO");
    nfe.Chave = textoNFe(consulta, "CD_NFE_CHAVE").trimmed();
    nfe.Protocolo = textoNFe(consulta, "CD_NFE_PROTOCOLO").trimmed();
    nfe.ArquivoXml = textoNFe(consulta, "TX_NFE_XML");
    nfe.ArquivoCartaCorrecao = textoNFe(consulta, "TX_NFE_XML_CARTACORRECAO");
    nfe.cStat = consulta.FieldByName(QStringLiteral("CD_NFE_CSTAT")).AsInteger();
    return nfe;
}

// Marks the sale "E" and stores the key, protocol, receipt, XML path and cStat in one UPDATE,
// overwriting whatever RegistrarChaveEnviada stored before.
void RegistrarAutorizacaoVenda(Connection &Conexao, int IdVenda, const TAutorizacaoVenda &Autorizacao)
{
    atualizarVendaNFe(Conexao, IdVenda,
                      QStringLiteral("TP_SITUACAO = 'E', CD_NFE_CHAVE = :CHAVE, CD_NFE_PROTOCOLO = :PROTOCOLO, "
                                     "CD_NFE_RECIBO = :RECIBO, TX_NFE_XML = :XML, CD_NFE_CSTAT = :CSTAT"),
                      {{QStringLiteral("CHAVE"), Autorizacao.Chave},
                       {QStringLiteral("PROTOCOLO"), Autorizacao.Protocolo},
                       {QStringLiteral("RECIBO"), Autorizacao.Recibo},
                       {QStringLiteral("XML"), Autorizacao.ArquivoXml},
                       {QStringLiteral("CSTAT"), Autorizacao.cStat}});
}

// Writes only the key and XML path and leaves TP_SITUACAO unchanged.
void RegistrarChaveEnviada(Connection &Conexao, int IdVenda, const TAutorizacaoVenda &Envio)
{
    atualizarVendaNFe(Conexao, IdVenda, QStringLiteral("CD_NFE_CHAVE = :CHAVE, TX_NFE_XML = :XML"),
                      {{QStringLiteral("CHAVE"), Envio.Chave}, {QStringLiteral("XML"), Envio.ArquivoXml}});
}

void RegistrarCartaCorrecaoVenda(Connection &Conexao, int IdVenda, const QString &Arquivo)
{
    atualizarVendaNFe(Conexao, IdVenda, QStringLiteral("TX_NFE_XML_CARTACORRECAO = :ARQUIVO"),
                      {{QStringLiteral("ARQUIVO"), Arquivo}});
}

// Every step runs in one transaction that commits only at the end. The settled instalments are
// listed before the open ones are deleted. Those settled rows are never deleted, and the caller
// gets them as lines such as "Vencimento dd/MM/yyyy: R$ 1.234,50".
QStringList CancelarVendaComNFe(Connection &Conexao, int IdVenda)
{
    TransactionScope transacao(Conexao);
    QStringList quitadas;
    Query consulta(Conexao);
    abrirPorId(consulta,
               QStringLiteral("SELECT DT_VENCIMENTO, VL_DOCUMENTO FROM QSV_RECEBIMENTOS WHERE ID_LANCAMENTO = :ID AND "
                              "TP_LANCAMENTO = 'OVN' AND TP_RECEBIMENTO = 'R' AND TP_SITUACAO <> 'A' "
                              "ORDER BY DT_VENCIMENTO"),
               IdVenda);
    // The amount uses the Brazilian locale with two decimals, so 1234.5 becomes "1.234,50". A null
    // due date gives an invalid date, which formats as empty text.
    for (; !consulta.Eof(); consulta.Next())
        quitadas.append(QStringLiteral("Vencimento %1: R$ %2")
                            .arg(dataNFe(consulta, "DT_VENCIMENTO").date().toString(QStringLiteral("dd/MM/yyyy")),
                                 QLocale(QLocale::Portuguese, QLocale::Brazil).toString(moedaNFe(consulta, "VL_DOCUMENTO").toDouble(), 'f', 2)));
    executarPorId(Conexao,
                  QStringLiteral("DELETE FROM QSV_RECEBIMENTOS WHERE ID_LANCAMENTO = :ID AND TP_LANCAMENTO = 'OVN' AND "
                                 "TP_RECEBIMENTO = 'R' AND TP_SITUACAO = 'A'"),
                  IdVenda);

    // The orders whose lines this sale billed go back to pending.
    QList<int> pedidos;
    // The order ids must be collected before ID_VENDA is cleared; after the UPDATE this query
    // would find none of them.
    abrirPorId(consulta, QStringLiteral("SELECT DISTINCT ID_PEDIDO FROM OVN_PEDIDOS_PRODUTOS WHERE ID_VENDA = :ID"),
               IdVenda);
    for (; !consulta.Eof(); consulta.Next())
        pedidos.append(consulta.FieldByName(QStringLiteral("ID_PEDIDO")).AsInteger());
    consulta.Close();
    executarPorId(Conexao, QStringLiteral("UPDATE OVN_PEDIDOS_PRODUTOS SET ID_VENDA = NULL WHERE ID_VENDA = :ID"),
                  IdVenda);
    // Each order's status is recomputed after the lines are freed. If some other line of the order
    // is still billed by a sale, the order gets 'P', otherwise 'A'.
    for (int pedido : pedidos)
        executarPorId(Conexao,
                      QStringLiteral("UPDATE OVN_PEDIDOS SET TP_SITUACAO = CASE WHEN EXISTS (SELECT 1 FROM "
                                     "OVN_PEDIDOS_PRODUTOS I WHERE I.ID_PEDIDO = OVN_PEDIDOS.ID_PEDIDO AND I.ID_VENDA "
                                     "IS NOT NULL) THEN 'P' ELSE 'A' END WHERE ID_PEDIDO = :ID"),
                      pedido);
    // The sale is marked 'X' last, inside the same transaction as the instalment and order
    // changes.
    executarPorId(Conexao, QStringLiteral("UPDATE OVN_VENDAS SET TP_SITUACAO = 'X' WHERE ID_VENDA = :ID"), IdVenda);
    transacao.Commit();
    return quitadas;
}

void MarcarVendaInutilizada(Connection &Conexao, int IdVenda)
{
    atualizarVendaNFe(Conexao, IdVenda, QStringLiteral("TP_SITUACAO = 'I'"), {});
}

// Returns 1 when the sale or its series row is missing, or when CD_SERIE is not a number from 0 to
// 999. " 12 " gives 12, while "A1" or "1000" gives 1.
int SerieFiscalDaVenda(Connection &Conexao, int IdVenda)
{
    Query consulta(Conexao);
    abrirPorId(consulta, QStringLiteral("SELECT S.CD_SERIE FROM OVN_VENDAS V JOIN OVN_SERIES S ON S.ID_SERIE = "
                                        "V.ID_SERIE WHERE V.ID_VENDA = :ID"),
               IdVenda);
    if (consulta.IsEmpty())
        return 1;
    bool ok = false;
    const int serie = textoNFe(consulta, "CD_SERIE").trimmed().toInt(&ok);
    return ok && serie >= 0 && serie <= 999 ? serie : 1;
}

// Uses the first OVN_CONFIGURACAO row. A missing row or a blank TX_NFE_PASTA falls back to
// PastaPrograma + "NFe".
QString PastaNFe(Connection &Conexao, const QString &PastaPrograma)
{
    Query consulta(Conexao);
    consulta.SetSQL(QStringLiteral("SELECT TX_NFE_PASTA FROM OVN_CONFIGURACAO"));
    consulta.Open();
    QString pasta = consulta.IsEmpty() ? QString() : textoNFe(consulta, "TX_NFE_PASTA").trimmed();
    if (pasta.isEmpty())
        pasta = QDir(PastaPrograma).filePath(QStringLiteral("NFe"));
    // Separators are turned into "/", and a final "/" is added, so callers can append a file name
    // directly.
    pasta = QDir::fromNativeSeparators(pasta);
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    return pasta;
}

// A blank path gives an empty string, and an absolute path is returned as it is. With PastaNFe
// "C:/P/NFe/", the stored "nfe\x\a.xml" loses its leading folder name, matched without regard to
// case, and resolves to "C:/P/NFe/x/a.xml".
QString ArquivoNaPastaNFe(const QString &PastaNFe, const QString &Relativo)
{
    QString relativo = QDir::fromNativeSeparators(Relativo.trimmed());
    // fromNativeSeparators converts "\" only on Windows, so this replace makes paths stored with
    // backslashes resolve on every platform.
    relativo.replace(u'\\', u'/');
    if (relativo.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(relativo))
        return relativo;
    const QString nomePasta = QDir(PastaNFe).dirName();
    if (relativo.startsWith(nomePasta + u'/', Qt::CaseInsensitive))
        relativo = relativo.mid(nomePasta.size() + 1);
    return QDir(PastaNFe).filePath(relativo);
}

// Gives the path relative to the NF-e folder, the form ArquivoNaPastaNFe turns back into a full
// path.
QString RelativoAPastaNFe(const QString &PastaNFe, const QString &Arquivo)
{
    return QDir(PastaNFe).relativeFilePath(QDir::fromNativeSeparators(Arquivo));
}

// Returns a default record, with Porta 0 and SSL false, when the user does not exist. A
// non-numeric port text also gives 0. SSL is true only for "S".
TEmailUsuario LerEmailUsuario(Connection &Conexao, int IdUsuario)
{
    TEmailUsuario email;
    Query consulta(Conexao);
    abrirPorId(consulta, QStringLiteral("SELECT * FROM SIS_USUARIOS WHERE ID_USUARIO = :ID"), IdUsuario);
    if (consulta.IsEmpty())
        return email;
    email.Conta = textoNFe(consulta, "TX_EMAIL_CONTA").trimmed();
    email.Smtp = textoNFe(consulta, "TX_EMAIL_SMTP").trimmed();
    email.Porta = textoNFe(consulta, "TX_EMAIL_SMTP_PORTA").trimmed().toInt();
    email.Usuario = textoNFe(consulta, "TX_EMAIL_USUARIO").trimmed();
    email.Senha = SenhaEmailClara(textoNFe(consulta, "TX_EMAIL_SENHA"));
    email.Nome = textoNFe(consulta, "TX_NOME");
    email.Copia = textoNFe(consulta, "TX_EMAIL_COPIA").trimmed();
    email.SSL = textoNFe(consulta, "TP_EMAIL_SSL") == u"S";
    return email;
}

// Reads the first SIS_EMPRESA row, and gives an empty string when the table has no rows.
QString NomeEmpresaNFe(Connection &Conexao)
{
    Query consulta(Conexao);
    consulta.SetSQL(QStringLiteral("SELECT TX_NOME FROM SIS_EMPRESA"));
    consulta.Open();
    return consulta.IsEmpty() ? QString() : textoNFe(consulta, "TX_NOME");
}
