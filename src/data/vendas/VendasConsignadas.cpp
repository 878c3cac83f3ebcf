// The settlement of consigned sales into a final sale.

#include "data/vendas/VendasConsignadas.h"

#include "core/ComandosSql.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/ProdutoItemDocumento.h"
#include "platform/base/IniFile.h"
#include "platform/db/Field.h"
#include "platform/ui/DialogService.h"

#include <QDir>

#include <cmath>

using namespace Qt::StringLiterals;

namespace OvaniConsignados {
namespace {

// A consigned sale is still open while no final sale that stands names it.
const QString VendaNaoBaixada =
    u"TP_SITUACAO = 'C' AND NOT EXISTS (SELECT 1 FROM OVN_VENDAS DEFINITIVA WHERE DEFINITIVA.ID_VENDA = "
    "OVN_VENDAS.ID_VENDA_DEFINITIVA AND DEFINITIVA.TP_SITUACAO <> 'X')"_s;

// Returned quantities are compared to a thousandth of a unit.
constexpr double ToleranciaQuantidade = 0.0005;

// Every query and command of the settlement runs on the system database connection.
Connection &conexaoConsignados()
{
    return dtmSistema()->IBODatabase;
}

// ":V0, :V1, ..." for the ids, each bound.
QString listaParametros(const std::vector<int> &ids, QVariantMap &parametros)
{
    // Names go V0, V1, ... by position, one map entry per id, replacing any entry already under
    // that name. An empty vector gives an empty list; both callers check for no sales before this.
    QStringList nomes;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const QString nome = u"V%1"_s.arg(i);
        nomes << u":"_s + nome;
        parametros.insert(nome, ids[i]);
    }
    return nomes.join(u", "_s);
}

// Shows the warning and returns a refused result with the message and the control to focus.
ResultadoDocumento recusaConsignados(const QString &mensagem, const QString &foco)
{
    Dialogs().Warning(mensagem);
    return {ResultadoDocumento::Situacao::Recusado, mensagem, foco};
}

// A product of the final sale: what the client kept, at the price of the
// sale's table, in its stock unit.
struct ItemMantido {
    int produto = 0;
    double quantidade = 0;
    Currency unitario;
    QString unidade;
};

// One query per product, reading its stock unit and its price from the column that
// ColunaPrecoTabela gives for the table, under the alias VL_VENDA.
ItemMantido itemMantido(int produto, double quantidade, const QString &tabela)
{
    Query dados(conexaoConsignados());
    dados.SetSQL(u"SELECT TX_UNIDADE_ESTOQUE, "_s + ColunaPrecoTabela(tabela)
                 + u" AS VL_VENDA FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s);
    dados.ParamByName(u"ID"_s).SetAsInteger(produto);
    dados.Open();
    return {produto, quantidade, dados.FieldByName(u"VL_VENDA"_s).AsCurrency(),
            dados.FieldByName(u"TX_UNIDADE_ESTOQUE"_s).AsString()};
}

Currency precoProduto(int produto, const QString &tabela)
{
    // Quantity 0: only the price is read.
    return itemMantido(produto, 0, tabela).unitario;
}

} // namespace
} // namespace OvaniConsignados

using namespace OvaniConsignados;

QString BaixaConsignados::TextoSemCliente() { return u"SELECIONE UM CLIENTE ANTES DE PESQUISAR."_s; }
QString BaixaConsignados::TextoSemPeriodo() { return u"SELECIONE UM PERÍODO DE VENDA ANTES DE PESQUISAR."_s; }
QString BaixaConsignados::TextoSemVendas()
{
    return u"NÃO FOI ENCONTRADO NENHUMA VENDA COM ESSE CLIENTE NO PERÍODO FORNECIDO."_s;
}
QString BaixaConsignados::TextoQuantidadeExcedida()
{
    return u"NÃO É POSSÍVEL DEVOLVER MAIS PRODUTOS DO QUE A QUANTIDADE VENDIDA"_s;
}
QString BaixaConsignados::TextoProdutoNaoConsignado()
{
    return u"Este produto não se encontra na lista de produtos vendidos de forma consignada.Por favor verifique o "
           "código do produto a ser devolvido."_s;
}
QString BaixaConsignados::TextoJaBaixadas()
{
    return u"Estas VENDAS CONSIGNADAS já foram baixadas em uma venda definitiva. Pesquise novamente."_s;
}

// The summed quantity shows up to three decimals and the value two. memDevolucao is an in-memory
// table of returned products, open for the object's life, with the product id stored as text.
BaixaConsignados::BaixaConsignados() : qryProdutosConsignados(conexaoConsignados())
{
    qryProdutosConsignados.DeclareField(u"NR_TOTAL"_s).SetDisplayFormat(u"#,##0.###"_s);
    qryProdutosConsignados.DeclareField(u"VL_TOTAL"_s).SetDisplayFormat(u"#,##0.00"_s);
    memDevolucao.AddField(u"tx_descricao"_s, FieldType::String, 100);
    // Fractions of a unit are kept (goods sold by weight or length).
    memDevolucao.AddField(u"qtde"_s, FieldType::Float);
    memDevolucao.AddField(u"vl_unitario"_s, FieldType::Numeric);
    memDevolucao.AddField(u"vl_total"_s, FieldType::Numeric);
    memDevolucao.AddField(u"id_produto"_s, FieldType::String, 20);
    memDevolucao.Open();
}

// Client and period are always checked and told. avisar only decides whether an empty result is
// told. The search is kept in m_pesquisa before the query runs, so GerarVendaDefinitiva uses its
// client and series.
bool BaixaConsignados::Pesquisar(const Pesquisa &pesquisa, bool avisar)
{
    if (pesquisa.cliente <= 0) {
        Dialogs().Warning(TextoSemCliente());
        return false;
    }
    if (!pesquisa.inicio.isValid() || !pesquisa.fim.isValid()) {
        Dialogs().Warning(TextoSemPeriodo());
        return false;
    }
    m_pesquisa = pesquisa;
    Query &vendas = dtmOvani()->tblVendas;
    vendas.Close();
    vendas.SetSQL(u"SELECT * FROM OVN_VENDAS WHERE ID_SERIE = :SERIE AND DT_VENDA >= :INICIO AND DT_VENDA < :FIM "
                  "AND ID_CLIENTE = :CLIENTE AND "_s
                  + VendaNaoBaixada + u" ORDER BY CD_VENDA"_s);
    vendas.ParamByName(u"SERIE"_s).SetAsInteger(pesquisa.serie);
    vendas.ParamByName(u"INICIO"_s).SetValue(pesquisa.inicio.startOfDay());
    // The whole last day, whatever time a sale's date carries.
    vendas.ParamByName(u"FIM"_s).SetValue(pesquisa.fim.addDays(1).startOfDay());
    vendas.ParamByName(u"CLIENTE"_s).SetAsInteger(pesquisa.cliente);
    vendas.Open();

    m_vendas.clear();
    m_valorVendas = Currency();
    // The sale ids and the summed VL_TOTAL are collected. The loop leaves the cursor at the end,
    // and First puts it back on the first sale.
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        m_vendas.push_back(vendas.FieldByName(u"ID_VENDA"_s).AsInteger());
        m_valorVendas += vendas.FieldByName(u"VL_TOTAL"_s).AsCurrency();
    }
    vendas.First();

    qryProdutosConsignados.Close();
    m_totalConsignado = Currency();
    // With no sales the products query still opens, with the same columns and no rows, so its
    // fields stay usable and no empty IN list is built.
    if (m_vendas.empty()) {
        qryProdutosConsignados.SetSQL(u"SELECT P.TX_DESCRICAO, P.CD_PRODUTO, CAST(0 AS DOUBLE PRECISION) AS NR_TOTAL, "
                                      "CAST(0 AS NUMERIC(15,4)) AS VL_TOTAL, P.ID_PRODUTO FROM OVN_PRODUTOS P "
                                      "WHERE 1=2"_s);
        qryProdutosConsignados.Open();
        if (avisar)
            Dialogs().Warning(TextoSemVendas());
        return false;
    }
    QVariantMap parametros;
    const QString lista = listaParametros(m_vendas, parametros);
    // One row per product over all the sales found, with quantity and value summed. Example:
    // product 7 sold 2 in one sale and 3.5 in another gives NR_TOTAL 5.5.
    qryProdutosConsignados.SetSQL(
        u"SELECT OVN_PRODUTOS.TX_DESCRICAO, OVN_PRODUTOS.CD_PRODUTO, "
        "SUM(OVN_VENDAS_PRODUTOS.NR_QUANTIDADE) AS NR_TOTAL, SUM(OVN_VENDAS_PRODUTOS.VL_TOTAL) AS VL_TOTAL, "
        "OVN_VENDAS_PRODUTOS.ID_PRODUTO FROM OVN_PRODUTOS, OVN_VENDAS_PRODUTOS "
        "WHERE OVN_VENDAS_PRODUTOS.ID_VENDA IN ("_s
        + lista
        + u") AND OVN_VENDAS_PRODUTOS.ID_PRODUTO = OVN_PRODUTOS.ID_PRODUTO "
          "GROUP BY OVN_VENDAS_PRODUTOS.ID_PRODUTO, OVN_PRODUTOS.TX_DESCRICAO, OVN_PRODUTOS.CD_PRODUTO"_s);
    VincularParametros(qryProdutosConsignados, parametros);
    qryProdutosConsignados.Open();
    // m_totalConsignado is the value of everything consigned, before any return.
    for (qryProdutosConsignados.First(); !qryProdutosConsignados.Eof(); qryProdutosConsignados.Next())
        m_totalConsignado += qryProdutosConsignados.FieldByName(u"VL_TOTAL"_s).AsCurrency();
    qryProdutosConsignados.First();
    return true;
}

// Sums the values of the returned rows and restores the current row. A RecNo of 0, as in an empty
// table, is not restored.
Currency BaixaConsignados::TotalDevolvido()
{
    MemTable &devolvidos = memDevolucao;
    Currency total;
    const int atual = devolvidos.RecNo();
    for (devolvidos.First(); !devolvidos.Eof(); devolvidos.Next())
        total += devolvidos.FieldByName(u"vl_total"_s).AsCurrency();
    if (atual > 0)
        devolvidos.SetRecNo(atual);
    return total;
}

// A successful Locate also makes the product the current row, whose NR_TOTAL and TX_DESCRICAO the
// callers read next.
bool BaixaConsignados::localizarConsignado(int produto)
{
    Query &produtos = qryProdutosConsignados;
    return produtos.Active() && produtos.Locate(u"ID_PRODUTO"_s, produto);
}

// What was already returned of the product, the current row left out when
// it is the one being rewritten.
double BaixaConsignados::devolvidoDoProduto(int produto, bool semLinhaAtual)
{
    // The scan moves the cursor, so the row number is kept and put back. Ids are compared after
    // the stored text is turned into an int.
    MemTable &devolvidos = memDevolucao;
    const int atual = devolvidos.RecNo();
    double soma = 0;
    for (devolvidos.First(); !devolvidos.Eof(); devolvidos.Next())
        if (devolvidos.FieldByName(u"id_produto"_s).AsString().toInt() == produto
            && !(semLinhaAtual && devolvidos.RecNo() == atual))
            soma += devolvidos.FieldByName(u"qtde"_s).AsFloat();
    if (atual > 0)
        devolvidos.SetRecNo(atual);
    return soma;
}

// Sold minus returned, never below zero, and 0 for a product not consigned. Example: 5.5 sold and
// 2 returned gives 3.5.
double BaixaConsignados::QuantidadeMantida(int produto)
{
    if (!localizarConsignado(produto))
        return 0;
    const double vendido = qryProdutosConsignados.FieldByName(u"NR_TOTAL"_s).AsFloat();
    return std::max(0.0, vendido - devolvidoDoProduto(produto, false));
}

bool BaixaConsignados::Devolver(int produto, double quantidade, const QString &tabela, bool reescrever)
{
    if (!localizarConsignado(produto)) {
        Dialogs().Warning(TextoProdutoNaoConsignado());
        return false;
    }
    if (quantidade <= 0) {
        Dialogs().Warning(u"Informe a quantidade devolvida."_s);
        return false;
    }
    const double vendido = qryProdutosConsignados.FieldByName(u"NR_TOTAL"_s).AsFloat();
    const bool reescrevendo = reescrever && !memDevolucao.IsEmpty();
    if (devolvidoDoProduto(produto, reescrevendo) + quantidade > vendido + ToleranciaQuantidade) {
        Dialogs().Warning(TextoQuantidadeExcedida());
        return false;
    }
    const QString descricao = qryProdutosConsignados.FieldByName(u"TX_DESCRICAO"_s).AsString();
    // The price is read from the given table at the moment of the return. vl_total is that price
    // times the quantity, which may be fractional.
    const Currency unitario = precoProduto(produto, tabela);
    if (reescrevendo)
        memDevolucao.Edit();
    else
        memDevolucao.Append();
    memDevolucao.FieldByName(u"id_produto"_s).SetAsString(QString::number(produto));
    memDevolucao.FieldByName(u"tx_descricao"_s).SetAsString(descricao);
    memDevolucao.FieldByName(u"qtde"_s).SetAsFloat(quantidade);
    memDevolucao.FieldByName(u"vl_unitario"_s).SetAsCurrency(unitario);
    memDevolucao.FieldByName(u"vl_total"_s).SetAsCurrency(unitario * quantidade);
    memDevolucao.Post();
    return true;
}

ResultadoDocumento BaixaConsignados::GerarVendaDefinitiva(const Baixa &baixa, const std::function<void()> &passo)
{
    TdtmOvani &ovani = *dtmOvani();
    if (baixa.estoque <= 0)
        return recusaConsignados(u"ANTES DE CONFIRMAR VOCÊ DEVE SELECIONAR O ESTOQUE"_s, u"cmbEstoque"_s);
    if (m_pesquisa.cliente <= 0)
        return recusaConsignados(u"ANTES DE CONFIRMAR VOCÊ DEVE SELECIONAR O CLIENTE DA DEVOLUÇÃO"_s,
                                  u"cmbCliente"_s);
    if (baixa.centroCusto <= 0)
        return recusaConsignados(u"ANTES DE CONFIRMAR VOCÊ DEVE SELECIONAR O CENTRO DE CUSTO"_s,
                                  u"cmbCentroCusto"_s);
    if (m_vendas.empty())
        return recusaConsignados(TextoSemVendas(), u"btnSelecionar"_s);

    Query &vendas = ovani.tblVendas;
    Query &itens = ovani.tblVendasProdutos;
    int novaVenda = 0;
    const ResultadoDocumento resultado = ovani.Venda.Executar([&] {
        // The consigned sales taken by this settlement, unless another
        // workstation settled them first.
        QVariantMap parametros;
        const QString lista = listaParametros(m_vendas, parametros);
        // Held for this transaction before the new sale takes a number.
        const int livres = ExecutarComando(conexaoConsignados(),
                                           u"UPDATE OVN_VENDAS SET ID_VENDA_DEFINITIVA = ID_VENDA_DEFINITIVA "
                                           "WHERE ID_VENDA IN ("_s + lista + u") AND "_s + VendaNaoBaixada,
                                           parametros);
        // The count equals m_vendas.size() only when every searched sale is still open.
        if (livres != int(m_vendas.size()))
            RecusarDocumento(TextoJaBaixadas(), u"btnSelecionar"_s);
        vendas.Append();
        vendas.FieldByName(u"ID_CLIENTE"_s).SetAsInteger(m_pesquisa.cliente);
        vendas.FieldByName(u"ID_SERIE"_s).SetAsInteger(m_pesquisa.serie);
        vendas.FieldByName(u"ID_CENTROCUSTO"_s).SetAsInteger(baixa.centroCusto);
        vendas.FieldByName(u"ID_ESTOQUE"_s).SetAsInteger(baixa.estoque);
        if (!baixa.tabela.isEmpty())
            vendas.FieldByName(u"TP_TABELA"_s).SetAsString(baixa.tabela);
        const QString tabela = vendas.FieldByName(u"TP_TABELA"_s).AsString();
        // The kept quantities and their prices first: stopped here, the
        // new sale has taken no number yet.
        std::vector<ItemMantido> mantidos;
        try {
            for (qryProdutosConsignados.First(); !qryProdutosConsignados.Eof(); qryProdutosConsignados.Next()) {
                // Called once per consigned product, before its kept quantity is worked out.
                if (passo)
                    passo();
                const int produto = qryProdutosConsignados.FieldByName(u"ID_PRODUTO"_s).AsInteger();
                const double mantida = QuantidadeMantida(produto);
                if (mantida > ToleranciaQuantidade) // none of what came back in full
                    mantidos.push_back(itemMantido(produto, mantida, tabela));
            }
        } catch (...) {
            // A failure in passo or in reading a price cancels the appended sale row before
            // rethrowing, so the sales query is not left inserting.
            vendas.Cancel();
            throw;
        }
        vendas.Post();
        // Posting gives the new sale its ID_VENDA, used for the link and the items.
        novaVenda = vendas.FieldByName(u"ID_VENDA"_s).AsInteger();
        parametros.insert(u"DEFINITIVA"_s, novaVenda);
        // The same condition as the claim, now setting the link. The count must match the claimed
        // one.
        const int ligadas = ExecutarComando(conexaoConsignados(),
                                            u"UPDATE OVN_VENDAS SET ID_VENDA_DEFINITIVA = :DEFINITIVA WHERE ID_VENDA IN ("_s
                                                + lista + u") AND "_s + VendaNaoBaixada,
                                            parametros);
        if (ligadas != livres)
            RecusarDocumento(TextoJaBaixadas(), u"btnSelecionar"_s);

        if (!itens.Active())
            itens.Open();
        Currency total;
        double quantidadeTotal = 0;
        for (const ItemMantido &mantido : mantidos) {
            itens.Append();
            itens.FieldByName(u"ID_VENDA"_s).SetAsInteger(novaVenda);
            itens.FieldByName(u"ID_PRODUTO"_s).SetAsInteger(mantido.produto);
            itens.FieldByName(u"VL_UNITARIO"_s).SetAsCurrency(mantido.unitario);
            itens.FieldByName(u"VL_TOTAL"_s).SetAsCurrency(mantido.unitario * mantido.quantidade);
            itens.FieldByName(u"TX_UNIDADE"_s).SetAsString(mantido.unidade);
            itens.FieldByName(u"NR_QUANTIDADE"_s).SetAsFloat(mantido.quantidade);
            itens.Post();
            // The total adds the VL_TOTAL read back from each posted item.
            total += itens.FieldByName(u"VL_TOTAL"_s).AsCurrency();
            quantidadeTotal += mantido.quantidade;
        }
        // The header is rewritten once all items are in, with TP_SITUACAO 'A', the state that
        // ContarVendasAguardando counts as waiting.
        vendas.Edit();
        vendas.FieldByName(u"VL_TOTAL"_s).SetAsCurrency(total);
        vendas.FieldByName(u"VL_SUBTOTAL"_s).SetAsCurrency(total);
        vendas.FieldByName(u"NR_QUANTIDADE"_s).SetAsFloat(quantidadeTotal);
        vendas.FieldByName(u"TP_SITUACAO"_s).SetAsString(u"A"_s);
        vendas.Post();
    });
    // A refused or failed settlement keeps nothing, and m_vendaGerada keeps its earlier value.
    if (!resultado.Feito())
        return resultado;
    m_vendaGerada = novaVenda;
    // The new id goes under section Codigo, key id_venda, of sistema.ini in the system's folder.
    IniFile ini(QDir(dtmSistema()->CaminhoSistema).filePath(u"sistema.ini"_s));
    ini.WriteInteger(u"Codigo"_s, u"id_venda"_s, novaVenda);
    return resultado;
}
