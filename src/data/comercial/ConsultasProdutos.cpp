/*
 * Builds and opens the products window's queries, and runs its actions that write to the
 * commercial module's datasets. Most list queries go through abrirProdutos, which closes the
 * caller's query, sets its text and binds the named values before opening it. The supplier and
 * manufacturer list builds its statement with SelecaoFiltrada instead. The two lookups use a local
 * query on the system database and give nothing when no row matches. Stocks, grid and formats each
 * open a TransactionScope on the dataset's connection, append and post rows, commit after the loop
 * and return how many rows they added.
 */
#include "data/comercial/ConsultasProdutos.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "platform/base/DateTime.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The query is closed first so that the new text and values take effect on the next open. Each map
// key must name a ":KEY" parameter in `sql`; with the default empty map nothing is bound.
void abrirProdutos(Query &produtos, const QString &sql, const QVariantMap &parametros = {})
{
    produtos.Close();
    produtos.SetSQL(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        produtos.ParamByName(it.key()).SetValue(it.value());
    produtos.Open();
}

} // namespace

void SelecionarProdutosTipo(Query &produtos, int idTipo, const QString &situacao)
{
    abrirProdutos(produtos,
                  u"SELECT * FROM OVN_PRODUTOS WHERE ID_TIPO = :TIPO AND TP_SITUACAO = :SITUACAO ORDER BY TX_DESCRICAO"_s,
                  {{u"TIPO"_s, idTipo}, {u"SITUACAO"_s, situacao}});
}

void SelecionarProdutosDescricao(Query &produtos, const QString &texto)
{
    // The text is upper-cased here and the column with UPPER in the SQL, so case does not matter.
    // Example: " porta azul " becomes "PORTA%AZUL" and is bound as "%PORTA%AZUL%", which matches
    // "PORTA DE MADEIRA AZUL": the words in that order with anything between them. An empty text
    // gives "%%" and lists every active product.
    QString padrao = texto.trimmed().toUpper();
    padrao.replace(u' ', u'%');
    abrirProdutos(produtos,
                  u"SELECT * FROM OVN_PRODUTOS WHERE TP_SITUACAO = 'A' "
                  "AND UPPER(TX_DESCRICAO COLLATE PXW_INTL850) LIKE :TEXTO ORDER BY TX_DESCRICAO"_s,
                  {{u"TEXTO"_s, u"%"_s + padrao + u"%"_s}});
}

void SelecionarProdutosCodigoFornecedor(Query &produtos, const QString &codigo)
{
    // The code is trimmed and must match exactly. Because the supplier table is used in a
    // subquery, a product listed twice under the same code still comes back once.
    abrirProdutos(produtos,
                  u"SELECT * FROM OVN_PRODUTOS WHERE TP_SITUACAO = 'A' AND ID_PRODUTO IN "
                  "(SELECT ID_PRODUTO FROM OVN_PRODUTOS_FORNECEDORES WHERE CD_PRODUTO_FORNECEDOR = :CODIGO) "
                  "ORDER BY TX_DESCRICAO"_s,
                  {{u"CODIGO"_s, codigo.trimmed()}});
}

void SelecionarProdutosFornecedorFabricante(Query &produtos, int idFornecedor, int idFabricante)
{
    SelecaoFiltrada selecao(u"SELECT * FROM OVN_PRODUTOS WHERE TP_SITUACAO = 'A'"_s);
    // The supplier condition is bound through its "?" placeholder. Preparar then puts the built
    // text and its values into `produtos`, which is opened here rather than through abrirProdutos.
    selecao.Condicao(u"ID_PRODUTO IN (SELECT ID_PRODUTO FROM OVN_PRODUTOS_FORNECEDORES WHERE ID_FORNECEDOR = ?)"_s,
                     {idFornecedor})
        .Igual(u"ID_FABRICANTE"_s, idFabricante)
        .Ordenar(u"TX_DESCRICAO"_s);
    selecao.Preparar(produtos);
    produtos.Open();
}

void SelecionarProdutosAtivos(Query &produtos)
{
    abrirProdutos(produtos, u"SELECT * FROM OVN_PRODUTOS WHERE TP_SITUACAO = 'A' ORDER BY TX_DESCRICAO"_s);
}

void SelecionarProdutosComComponente(Query &produtos, int idComponente)
{
    abrirProdutos(produtos,
                  u"SELECT * FROM OVN_PRODUTOS WHERE TP_SITUACAO = 'A' AND ID_PRODUTO IN "
                  "(SELECT ID_PRODUTO FROM GRV_PRODUTOS_COMPOSICAO WHERE ID_COMPONENTE = :COMPONENTE) "
                  "ORDER BY TX_DESCRICAO"_s,
                  {{u"COMPONENTE"_s, idComponente}});
}

std::optional<QString> ProdutoComValor(const QString &coluna, const QString &valor)
{
    // The column name is pasted into the SQL text and not bound, so the assert limits it to the
    // three columns that callers pass. Only the value is a parameter. With FIRST 1 and no ORDER
    // BY, the order of the rows does not decide which of several matches is returned.
    Q_ASSERT(coluna == u"TX_DESCRICAO" || coluna == u"CD_EAN" || coluna == u"CD_PRODUTO_FABRICANTE");
    Query consulta(dtmSistema()->IBODatabase);
    consulta.SetSQL(u"SELECT FIRST 1 CD_PRODUTO FROM OVN_PRODUTOS WHERE %1 = :VALOR"_s.arg(coluna));
    consulta.ParamByName(u"VALOR"_s).SetAsString(valor);
    consulta.Open();
    if (consulta.IsEmpty())
        return std::nullopt;
    return consulta.FieldByName(u"CD_PRODUTO"_s).AsString();
}

std::optional<ProdutoEncontrado> OutroProdutoComCodigo(const QString &codigo, int idProduto)
{
    Query consulta(dtmSistema()->IBODatabase);
    // Excluding ID_PRODUTO lets the product being edited keep its own code without being reported
    // as a duplicate.
    consulta.SetSQL(u"SELECT FIRST 1 TX_DESCRICAO, TP_SITUACAO FROM OVN_PRODUTOS "
                    "WHERE ID_PRODUTO <> :PRODUTO AND CD_PRODUTO = :CODIGO"_s);
    consulta.ParamByName(u"PRODUTO"_s).SetAsInteger(idProduto);
    consulta.ParamByName(u"CODIGO"_s).SetAsString(codigo);
    consulta.Open();
    if (consulta.IsEmpty())
        return std::nullopt;
    return ProdutoEncontrado{consulta.FieldByName(u"TX_DESCRICAO"_s).AsString(),
                             consulta.FieldByName(u"TP_SITUACAO"_s).AsString()};
}

int AtualizarEstoquesProduto()
{
    TdtmOvani *ovani = dtmOvani();
    Query &produtos = ovani->tblProdutos;
    Query &linhas = ovani->tblProdutosEstoques;
    // With no current product, the function returns 0 before any transaction is opened.
    if (produtos.IsEmpty())
        return 0;
    const int idProduto = produtos.FieldByName(u"ID_PRODUTO"_s).AsInteger();
    TransactionScope escopo(produtos.connection());
    if (!linhas.Active())
        linhas.Open();
    // The places that already have a row are collected first, so running the action again adds no
    // duplicate rows. The scan leaves `linhas` at its end.
    QSet<int> comLinha;
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        comLinha.insert(linhas.FieldByName(u"ID_ESTOQUE"_s).AsInteger());
    Query locais(produtos.connection());
    locais.SetSQL(u"SELECT ID_ESTOQUE FROM OVN_ESTOQUES ORDER BY ID_ESTOQUE"_s);
    locais.Open();
    // One server date is read for all places, so every place is measured at the same moment.
    const TDateTime hoje = dtmSistema()->DataHoraServidor();
    int adicionadas = 0;
    for (locais.First(); !locais.Eof(); locais.Next()) {
        const int idEstoque = locais.FieldByName(u"ID_ESTOQUE"_s).AsInteger();
        // A place is skipped when it already has a row or when its stock across all lots is 0.
        // Example: places 1, 2 and 3, a row already for 1, stock 5 at place 2 and 0 at place 3:
        // one row is added, for place 2, and the function returns 1.
        if (comLinha.contains(idEstoque) || ovani->EstoqueData(idProduto, idEstoque, hoje, QString()) == 0)
            continue;
        linhas.Append();
        linhas.FieldByName(u"ID_PRODUTO"_s).SetAsInteger(idProduto);
        linhas.FieldByName(u"ID_ESTOQUE"_s).SetAsInteger(idEstoque);
        linhas.Post();
        ++adicionadas;
    }
    escopo.Commit();
    // Refresh runs after the commit so that `linhas` shows the rows as they were stored.
    linhas.Refresh();
    return adicionadas;
}

int GerarGradeProdutos(const GradeProdutos &grade)
{
    Query &produtos = dtmOvani()->tblProdutos;
    TransactionScope escopo(produtos.connection());
    Query tamanhos(produtos.connection());
    tamanhos.SetSQL(u"SELECT * FROM OVN_TAMANHOS WHERE ID_TAMANHO = :TAMANHO"_s);
    tamanhos.ParamByName(u"TAMANHO"_s).SetAsInteger(grade.idTamanho);
    tamanhos.Open();
    if (!produtos.Active())
        produtos.Open();
    int feitos = 0;
    // When no size grid has this id, the loop does not run, no product is made and the function
    // returns 0. Positions 1 to 10 read the columns CD_TAMANHO_01 to CD_TAMANHO_10.
    for (int posicao = 1; posicao <= 10 && !tamanhos.IsEmpty(); ++posicao) {
        // The position is zero-padded to two digits: 3 gives "03" and 10 gives "10".
        const QString ii = u"%1"_s.arg(posicao, 2, 10, QLatin1Char('0'));
        const QString tamanho = tamanhos.FieldByName(u"CD_TAMANHO_"_s + ii).AsString().trimmed();
        if (tamanho.isEmpty())
            continue;
        produtos.Append();
        produtos.FieldByName(u"CD_GRADE"_s).SetAsString(tamanho);
        produtos.FieldByName(u"TX_TAMANHO"_s).SetAsString(tamanho);
        // Example: code "CAM", description "CAMISA" and size "M" at position 3 give CD_PRODUTO
        // "CAM03" and TX_DESCRICAO "CAMISA M". A blank position is skipped but keeps its number,
        // so the codes can jump, as from CAM01 to CAM03.
        produtos.FieldByName(u"CD_PRODUTO"_s).SetAsString(grade.codigo + ii);
        produtos.FieldByName(u"TX_DESCRICAO"_s).SetAsString(grade.descricao + u' ' + tamanho);
        produtos.FieldByName(u"VL_CUSTO"_s).SetAsCurrency(grade.custo);
        produtos.FieldByName(u"PR_MARGEM_A"_s).SetAsFloat(grade.margem);
        produtos.FieldByName(u"VL_VENDA_A"_s).SetAsCurrency(grade.venda);
        produtos.FieldByName(u"ID_TAMANHO"_s).SetAsInteger(grade.idTamanho);
        produtos.Post();
        ++feitos;
    }
    escopo.Commit();
    return feitos;
}

void AbrirProdutosPorDescricao(Query &lista)
{
    lista.Close();
    // Unlike the Selecionar queries, this list ignores the situation and reads only the id, code
    // and description of each product.
    lista.SetSQL(u"SELECT ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO FROM OVN_PRODUTOS ORDER BY TX_DESCRICAO"_s);
    lista.Open();
}

int CopiarFormatosProduto(int idOrigem)
{
    TdtmOvani *ovani = dtmOvani();
    Query &formatos = ovani->tblProdutosFormatos;
    // The check is made on the current product of tblProdutos, not on the formats dataset. With no
    // product, the function returns 0 before any transaction is opened.
    if (ovani->tblProdutos.IsEmpty())
        return 0;
    TransactionScope escopo(formatos.connection());
    if (!formatos.Active())
        formatos.Open();
    Query origem(formatos.connection());
    origem.SetSQL(u"SELECT NR_QUANTIDADE, NR_LARGURA, NR_COMPRIMENTO FROM OVN_PRODUTOS_FORMATOS "
                  "WHERE ID_PRODUTO = :PRODUTO ORDER BY NR_QUANTIDADE"_s);
    origem.ParamByName(u"PRODUTO"_s).SetAsInteger(idOrigem);
    origem.Open();
    int copiados = 0;
    for (origem.First(); !origem.Eof(); origem.Next()) {
        formatos.Append();
        // The quantity is read as a float and rounded to a whole number, so 2.6 becomes 3. Width
        // and length are copied as raw values, nulls included.
        formatos.FieldByName(u"NR_QUANTIDADE"_s).SetAsInteger(qRound(origem.FieldByName(u"NR_QUANTIDADE"_s).AsFloat()));
        formatos.FieldByName(u"NR_LARGURA"_s).SetValue(origem.FieldByName(u"NR_LARGURA"_s).Value());
        formatos.FieldByName(u"NR_COMPRIMENTO"_s).SetValue(origem.FieldByName(u"NR_COMPRIMENTO"_s).Value());
        formatos.Post();
        ++copiados;
    }
    escopo.Commit();
    return copiados;
}
