/*
 * Bills the pending lines of sales orders, service orders and manufacturing orders into the sale
 * current in tblVendas, and undoes that billing. Each Faturar function reads the document and its
 * lines, opens a TransacaoFaturamento, copies header values into the sale and hands the lines to
 * faturarLinhas. faturarLinhas claims each line with tomarLinha, a conditional UPDATE of its
 * ID_VENDA, before turning it into a sale item, and the outcome collects in a FaturamentoVenda.
 * Removal deletes the matching items and clears ID_VENDA on the lines that point at this sale.
 * Order statuses are recomputed inside the same transaction.
 */
#include "data/vendas/FaturamentoVenda.h"

#include "core/ComandosSql.h"
#include "core/Documento.h"
#include "core/udtmSistema.h"
#include "data/comercial/OvaniDatasets.h"
#include "data/comercial/udtmOvani.h"
#include "data/vendas/ConfiguracaoVenda.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"

#include <QDate>

#include <functional>

using OvaniDatasets::CopiarValor;

namespace {

// Every query and command here runs on this connection, the one TransacaoFaturamento opens its
// transaction on.
Connection &conexaoFaturamento()
{
    return dtmSistema()->IBODatabase;
}

Field &daVendaFaturada(const char *campo)
{
    return dtmOvani()->tblVendas.FieldByName(QString::fromLatin1(campo));
}

int vendaFaturada()
{
    return daVendaFaturada("ID_VENDA").AsInteger();
}

// Rows of `sql` with the parameter :ID, open.
void lerFaturamento(Query &consulta, const QString &sql, const QVariant &id)
{
    consulta.SetSQL(sql);
    consulta.ParamByName(QStringLiteral("ID")).SetValue(id);
    consulta.Open();
}

// The sale's line limit is reached (0: no limit).
bool limiteFaturamento()
{
    const int limite = LimiteLinhasVenda();
    // With a limit of 30 and 30 items already loaded in tblVendasProdutos, the next line is
    // refused.
    return limite > 0 && dtmOvani()->tblVendasProdutos.RecordCount() >= limite;
}

// The sale in edit, so that the header values and items can go in.
void editarVendaFaturada()
{
    Query &venda = dtmOvani()->tblVendas;
    // Only Browse is switched; a sale already in insert or edit stays in that state.
    if (venda.State() == DatasetState::Browse)
        venda.Edit();
}

// The order's status from its lines: none billed 'A', all billed 'T',
// some 'P'.
void situacaoPedidoFaturado(int pedido)
{
    // Worked example: an order of three lines with one billed gets 'P', with none billed 'A', and
    // with all three billed 'T'. An order with no lines matches the first case and gets 'A'. A
    // line counts as billed for any nonzero ID_VENDA, whichever sale it belongs to.
    ExecutarComando(conexaoFaturamento(),
                    QStringLiteral("UPDATE OVN_PEDIDOS P SET TP_SITUACAO = CASE "
                                   "WHEN NOT EXISTS (SELECT 1 FROM OVN_PEDIDOS_PRODUTOS I WHERE I.ID_PEDIDO = "
                                   "P.ID_PEDIDO AND COALESCE(I.ID_VENDA, 0) <> 0) THEN 'A' "
                                   "WHEN NOT EXISTS (SELECT 1 FROM OVN_PEDIDOS_PRODUTOS I WHERE I.ID_PEDIDO = "
                                   "P.ID_PEDIDO AND COALESCE(I.ID_VENDA, 0) = 0) THEN 'T' ELSE 'P' END "
                                   "WHERE P.ID_PEDIDO = :ID"),
                    {{QStringLiteral("ID"), pedido}});
}

// What the windows show of the orders and of the sale again.
void releituraFaturamento()
{
    TdtmOvani &ovani = *dtmOvani();
    for (Query *lista : {&ovani.tblPedidos, &ovani.tblVendasPedidos, &ovani.tblVendasOrdens})
        if (lista->Active())
            lista->Refresh();
}

// Each billing or removal runs in one transaction that waits for rows
// other workstations hold as the document actions do.
class TransacaoFaturamento : public TransactionScope {
public:
    // Passes EsperaDocumentoSegundos as the wait for rows that other connections hold.
    TransacaoFaturamento() : TransactionScope(conexaoFaturamento(), EsperaDocumentoSegundos) {}
};

// Takes the line for the sale when it is still unbilled: false when
// another workstation took it first, or still holds it once the wait is
// over (the line is then left to it).
bool tomarLinha(const QString &tabela, const QString &chave, const QVariant &id)
{
    Connection &conexao = conexaoFaturamento();
    try {
        Connection::CallerTellsRefusals emUsoAqui(conexao);
        // The WHERE matches only an unbilled line, so a line already billed to any sale updates no
        // row and gives false. Exactly one changed row means this sale now owns the line. A
        // RecordInUse error becomes false, and every other database error propagates.
        return ExecutarComando(conexao,
                               QStringLiteral("UPDATE %1 SET ID_VENDA = :VENDA WHERE %2 = :ID AND "
                                              "(ID_VENDA IS NULL OR ID_VENDA = 0)")
                                   .arg(tabela, chave),
                               {{QStringLiteral("VENDA"), vendaFaturada()}, {QStringLiteral("ID"), id}})
            == 1;
    } catch (const DatabaseError &error) {
        if (error.kind() != DatabaseErrorKind::RecordInUse)
            throw;
        return false;
    }
}

// The order's header held for this billing (its status is written at the
// end): another workstation billing the same order goes first, or waits.
void travarPedido(int pedido)
{
    // No column changes; the UPDATE only takes the header row for this transaction.
    ExecutarComando(conexaoFaturamento(),
                    QStringLiteral("UPDATE OVN_PEDIDOS SET ID_PEDIDO = ID_PEDIDO WHERE ID_PEDIDO = :ID"),
                    {{QStringLiteral("ID"), pedido}});
}

// The sale's items for which `doDocumento` holds go, with their components.
void apagarItensFaturados(const std::function<bool(Dataset &)> &doDocumento)
{
    Query &itens = dtmOvani()->tblVendasProdutos;
    Query &componentes = dtmOvani()->tblVendasComponentes;
    itens.CheckBrowseMode();
    itens.First();
    // Next is called only for kept items; after a Delete the loop tests whichever row is then
    // current.
    while (!itens.Eof()) {
        if (!doDocumento(itens)) {
            itens.Next();
            continue;
        }
        // The rows of tblVendasComponentes are deleted one by one until none is left, before the
        // item itself goes.
        if (componentes.Active())
            while (!componentes.IsEmpty())
                componentes.Delete();
        itens.Delete();
    }
}

// Inside the caller's transaction: the sale's items billed from the
// document `id` (their column `campoItem`) go, and the document's rows of
// `tabela` (key `chave`) billed to this sale are pending again.
void removerFaturado(const QString &campoItem, int id, const QString &tabela, const QString &chave)
{
    const int venda = vendaFaturada();
    apagarItensFaturados([&campoItem, id](Dataset &item) { return item.FieldByName(campoItem).AsInteger() == id; });
    // The ID_VENDA = :VENDA condition leaves lines billed to other sales untouched.
    ExecutarComando(conexaoFaturamento(),
                    QStringLiteral("UPDATE %1 SET ID_VENDA = NULL WHERE %2 = :ID AND ID_VENDA = :VENDA").arg(tabela, chave),
                    {{QStringLiteral("ID"), id}, {QStringLiteral("VENDA"), venda}});
}

// The ICMS of an item billed from an order, by the client's state.
void icmsItemFaturado(Dataset &item, const QString &estado)
{
    Query icms(conexaoFaturamento());
    lerFaturamento(icms, QStringLiteral("SELECT PR_ICMS FROM OVN_ICMS WHERE TX_ESTADO = :ID"), estado);
    auto campo = [&item](const char *nome) -> Field & { return item.FieldByName(QString::fromLatin1(nome)); };
    // A state absent from OVN_ICMS gets only the settings' PR_ICMS_VENDA rate, and the item's
    // other ICMS fields are not touched.
    if (icms.IsEmpty()) {
        campo("PR_ICMS").SetAsFloat(ConfiguracaoVenda("PR_ICMS_VENDA").toDouble());
        return;
    }
    const double aliquota = icms.FieldByName(QStringLiteral("PR_ICMS")).AsFloat();
    const double total = campo("VL_TOTAL").AsFloat();
    campo("PR_ICMS").SetAsFloat(aliquota);
    campo("VL_ICMS_BC").SetAsFloat(total);
    campo("PR_ICMS_ST").SetAsFloat(aliquota);
    // The ST margin is fixed at 34.17 %. The reduction is 0 for RJ and 6 for SP, and it is left as
    // it was for any other state.
    campo("PR_ICMS_ST_MARGEM").SetAsFloat(34.17);
    if (estado == u"RJ")
        campo("PR_ICMS_ST_REDUCAO").SetAsFloat(0);
    else if (estado == u"SP")
        campo("PR_ICMS_ST_REDUCAO").SetAsFloat(6);
    // Written after the rates, whose own rules would recompute them.
    const double icmsItem = total * aliquota / 100;
    // Worked example: a total of 100.00 at 18 % gives ICMS 18.00 and an ST base of 134.17. The ST
    // ICMS is then 134.17 × 0.18 − 18.00 = 6.1506, left unrounded.
    const double baseSub = total + total * 34.17 / 100;
    campo("VL_ICMS").SetAsFloat(icmsItem);
    campo("VL_BASE_CALCULO_SUB").SetAsFloat(baseSub);
    campo("VL_ICMS_ST").SetAsFloat(baseSub * aliquota / 100 - icmsItem);
}

// A new item of the sale from a billed line: product, unit, quantity, price
// and discount, with its subtotal and total (not rounded).
void novoItemFaturado(Dataset &linha)
{
    Query &item = dtmOvani()->tblVendasProdutos;
    item.Append();
    for (const char *campo : {"ID_PRODUTO", "TX_UNIDADE", "NR_QUANTIDADE", "VL_UNITARIO", "PR_DESCONTO"})
        CopiarValor(item.FieldByName(QString::fromLatin1(campo)), linha.FieldByName(QString::fromLatin1(campo)));
    // Worked example: 4 units at 12.50 with a 10 % discount give a subtotal of 50.00 and a total
    // of 45.00.
    const double subtotal = linha.FieldByName(QStringLiteral("VL_UNITARIO")).AsFloat()
                            * linha.FieldByName(QStringLiteral("NR_QUANTIDADE")).AsFloat();
    item.FieldByName(QStringLiteral("VL_SUBTOTAL")).SetAsFloat(subtotal);
    item.FieldByName(QStringLiteral("VL_TOTAL"))
        .SetAsFloat(subtotal - subtotal * linha.FieldByName(QStringLiteral("PR_DESCONTO")).AsFloat() / 100);
}

QString linhaTomada(Dataset &linha)
{
    return linha.FieldByName(QStringLiteral("CD_PRODUTO")).AsString() + QStringLiteral(" - ")
           + linha.FieldByName(QStringLiteral("TX_PRODUTO")).AsString();
}

// Each pending line of `linhas` (of the table `tabela`) taken for the sale
// and made an item, `completar` giving the item its own links before it is
// posted and `depois` running once it is; stops at the sale's line limit.
void faturarLinhas(Query &linhas, const QString &tabela, FaturamentoVenda &resultado,
                   const std::function<void(Dataset &item)> &completar,
                   const std::function<void(const QVariant &idItem)> &depois = {})
{
    Query &item = dtmOvani()->tblVendasProdutos;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        // A line with any nonzero ID_VENDA, this sale's included, is skipped without being
        // reported.
        if (linhas.FieldByName(QStringLiteral("ID_VENDA")).AsInteger() != 0)
            continue;
        // The limit is checked before claiming, so no line is left taken without an item. Lines
        // after the limit are neither taken nor reported.
        if (limiteFaturamento()) {
            resultado.limite = true;
            return;
        }
        // A line lost to another workstation is reported as "code - description", and the loop
        // goes on.
        if (!tomarLinha(tabela, QStringLiteral("ID_ITEM"), linhas.FieldByName(QStringLiteral("ID_ITEM")).Value())) {
            resultado.tomadas << linhaTomada(linhas);
            continue;
        }
        novoItemFaturado(linhas);
        completar(item);
        // completar runs before Post so its links are saved with the item. depois runs after Post,
        // once the posted item's ID_ITEM can be read.
        item.Post();
        if (depois)
            depois(item.FieldByName(QStringLiteral("ID_ITEM")).Value());
        ++resultado.faturadas;
    }
}

} // namespace

void SelecionarPedidosPendentesVenda(Query &pedidos)
{
    const int cliente = daVendaFaturada("ID_CLIENTE").AsInteger();
    const int fabricante = daVendaFaturada("ID_FABRICANTE").AsInteger();
    pedidos.Close();
    // Only orders that are open ('A') or partly billed ('P') are listed. The client and maker
    // filters apply only when the sale has them, so a sale with neither lists every pending order.
    pedidos.SetSQL(QStringLiteral("SELECT * FROM OVN_PEDIDOS WHERE (TP_SITUACAO = 'A' OR TP_SITUACAO = 'P')")
                   + (cliente != 0 ? QStringLiteral(" AND ID_CLIENTE = :CLIENTE") : QString())
                   + (fabricante != 0 ? QStringLiteral(" AND ID_FABRICANTE = :FABRICANTE") : QString())
                   + QStringLiteral(" ORDER BY CD_PEDIDO"));
    if (cliente != 0)
        pedidos.ParamByName(QStringLiteral("CLIENTE")).SetValue(cliente);
    if (fabricante != 0)
        pedidos.ParamByName(QStringLiteral("FABRICANTE")).SetValue(fabricante);
    pedidos.Open();
}

FaturamentoVenda FaturarPedidoVenda(int pedido)
{
    FaturamentoVenda resultado;
    Connection &conexao = conexaoFaturamento();
    Query cabecalho(conexao);
    lerFaturamento(cabecalho, QStringLiteral("SELECT * FROM OVN_PEDIDOS WHERE ID_PEDIDO = :ID"), pedido);
    // An unknown order returns an empty result with nothing changed.
    if (cabecalho.IsEmpty())
        return resultado;
    Query linhas(conexao);
    lerFaturamento(linhas,
                   QStringLiteral("SELECT I.*, P.CD_PRODUTO, P.TX_DESCRICAO AS TX_PRODUTO, P.TP_ICMS_VENDA FROM "
                                  "OVN_PEDIDOS_PRODUTOS I LEFT JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = I.ID_PRODUTO "
                                  "WHERE I.ID_PEDIDO = :ID ORDER BY I.ID_ITEM"),
                   pedido);
    // With lot sales on, a single line without a lot refuses the whole order before any
    // transaction starts. Lines that are already billed are checked too.
    if (ConfiguracaoVenda("TP_VENDAS_LOTE") == u"S")
        for (linhas.First(); !linhas.Eof(); linhas.Next())
            if (linhas.FieldByName(QStringLiteral("CD_LOTE")).AsString().trimmed().isEmpty()) {
                resultado.recusa = QStringLiteral("PRODUTO LANÇADO NO PEDIDO SEM LOTE: \r\r") + linhaTomada(linhas);
                return resultado;
            }

    TdtmOvani &ovani = *dtmOvani();
    TransacaoFaturamento transacao;
    // The order is taken before anything is copied, so a second workstation billing the same order
    // meets this lock before it can claim any line.
    travarPedido(pedido);
    editarVendaFaturada();
    // ID_ESTOQUE is copied only when the order has one, which keeps the sale's stock otherwise.
    // The fields below are copied without that check.
    if (!cabecalho.FieldByName(QStringLiteral("ID_ESTOQUE")).IsNull())
        CopiarValor(daVendaFaturada("ID_ESTOQUE"), cabecalho.FieldByName(QStringLiteral("ID_ESTOQUE")));
    for (const char *campo : {"ID_CLIENTE", "ID_CONTA_RECEITA", "ID_TIPODOCUMENTO", "ID_CFOP", "TP_TABELA",
                              "PR_DESCONTO", "VL_DESCONTO", "TL_OBSERVACOES", "ID_VENDEDOR", "ID_COMISSAO",
                              "ID_FORMARECEBIMENTO", "ID_PRAZORECEBIMENTO", "ID_TRANSPORTADORA", "VL_FRETE", "TP_FRETE",
                              "TP_TRANSPORTE", "TX_CONTATO"})
        CopiarValor(daVendaFaturada(campo), cabecalho.FieldByName(QString::fromLatin1(campo)));
    Query cliente(conexao);
    lerFaturamento(cliente, QStringLiteral("SELECT TX_ESTADO FROM QSV_CLIENTES WHERE ID_CLIENTE = :ID"),
                   daVendaFaturada("ID_CLIENTE").Value());
    // The client's state, trimmed, is the key into OVN_ICMS for every line's ICMS.
    const QString estado = cliente.FieldByName(QStringLiteral("TX_ESTADO")).AsString().trimmed();
    Query componentes(conexao);
    componentes.SetSQL(QStringLiteral("SELECT * FROM OVN_PEDIDOS_COMPONENTES WHERE ID_ITEM = :ID ORDER BY NR_ITEM"));
    faturarLinhas(
        linhas, QStringLiteral("OVN_PEDIDOS_PRODUTOS"), resultado,
        [&linhas, pedido, &estado](Dataset &item) {
            item.FieldByName(QStringLiteral("ID_PEDIDO")).SetAsInteger(pedido);
            CopiarValor(item.FieldByName(QStringLiteral("ID_PEDIDO_ITEM")), linhas.FieldByName(QStringLiteral("ID_ITEM")));
            for (const char *campo : {"CD_LOTE", "CD_SERIE", "PR_IPI"})
                CopiarValor(item.FieldByName(QString::fromLatin1(campo)), linhas.FieldByName(QString::fromLatin1(campo)));
            // Only "N" skips the ICMS. Any other value gets it, including a line whose product the
            // LEFT JOIN did not find.
            if (linhas.FieldByName(QStringLiteral("TP_ICMS_VENDA")).AsString() != u"N")
                icmsItemFaturado(item, estado);
        },
        [&linhas, &componentes, &ovani](const QVariant &idItem) {
            // The query is reopened for each billed line with the order line's ID_ITEM. Its
            // components, lot included, go to the new sale item under idItem.
            componentes.Close();
            componentes.ParamByName(QStringLiteral("ID")).SetValue(linhas.FieldByName(QStringLiteral("ID_ITEM")).Value());
            componentes.Open();
            Query &novos = ovani.tblVendasComponentes;
            if (!novos.Active())
                novos.Open();
            for (; !componentes.Eof(); componentes.Next()) {
                novos.Append();
                novos.FieldByName(QStringLiteral("ID_ITEM")).SetValue(idItem);
                for (const char *campo : {"ID_COMPONENTE", "NR_ITEM", "NR_QUANTIDADE", "TX_UNIDADE", "CD_LOTE"})
                    CopiarValor(novos.FieldByName(QString::fromLatin1(campo)),
                                componentes.FieldByName(QString::fromLatin1(campo)));
                novos.Post();
            }
        });
    // The status is written inside the transaction, so it commits together with the claimed lines.
    situacaoPedidoFaturado(pedido);
    transacao.Commit();
    // The lists are refreshed only after the commit.
    releituraFaturamento();
    return resultado;
}

void RemoverPedidoVenda(int pedido)
{
    TransacaoFaturamento transacao;
    removerFaturado(QStringLiteral("ID_PEDIDO"), pedido, QStringLiteral("OVN_PEDIDOS_PRODUTOS"),
                    QStringLiteral("ID_PEDIDO"));
    // Only lines billed to this sale become pending, and the status then follows the lines.
    situacaoPedidoFaturado(pedido);
    transacao.Commit();
    releituraFaturamento();
}

void LiberarLinhaPedidoVenda(int pedido, int linha)
{
    // Clears one order line, and only if it is billed to this sale, then recomputes the order's
    // status.
    ExecutarComando(conexaoFaturamento(),
                    QStringLiteral("UPDATE OVN_PEDIDOS_PRODUTOS SET ID_VENDA = NULL WHERE ID_ITEM = :LINHA "
                                   "AND ID_VENDA = :VENDA"),
                    {{QStringLiteral("LINHA"), linha}, {QStringLiteral("VENDA"), vendaFaturada()}});
    situacaoPedidoFaturado(pedido);
}

// Returns nullopt for an item that does not come from an order, for an order line that no longer
// exists and for an equal quantity. When the item bills more than the order line holds, it returns
// the line's quantity and changes nothing. When the item bills less, the line is split.
std::optional<double> DividirLinhaPedidoVenda()
{
    Dataset &item = dtmOvani()->tblVendasProdutos;
    const int pedido = item.FieldByName(QStringLiteral("ID_PEDIDO")).AsInteger();
    if (pedido == 0)
        return std::nullopt;
    Connection &conexao = conexaoFaturamento();
    Query linha(conexao);
    linha.SetSQL(QStringLiteral("SELECT I.ID_ITEM, I.ID_PRODUTO, I.TX_UNIDADE, I.NR_QUANTIDADE, I.VL_UNITARIO "
                                "FROM OVN_PEDIDOS_PRODUTOS I JOIN OVN_PEDIDOS P ON P.ID_PEDIDO = I.ID_PEDIDO "
                                "WHERE I.ID_ITEM = :LINHA AND P.ID_PEDIDO = :PEDIDO"));
    linha.ParamByName(QStringLiteral("LINHA")).SetValue(item.FieldByName(QStringLiteral("ID_PEDIDO_ITEM")).AsInteger());
    linha.ParamByName(QStringLiteral("PEDIDO")).SetValue(pedido);
    linha.Open();
    if (linha.IsEmpty())
        return std::nullopt;
    const double doPedido = linha.FieldByName(QStringLiteral("NR_QUANTIDADE")).AsFloat();
    const double faturada = item.FieldByName(QStringLiteral("NR_QUANTIDADE")).AsFloat();
    // Worked example: a line of 5 billed as 8 returns 5.
    if (doPedido < faturada)
        return doPedido;
    if (doPedido == faturada)
        return std::nullopt;

    // Worked example: a line of 10 billed as 6 is cut to 6, with its total at the order line's own
    // unit price. A new line of 4 is then inserted at the sale item's unit price and discount.
    const Currency unitarioVenda = item.FieldByName(QStringLiteral("VL_UNITARIO")).AsCurrency();
    const QVariant usuario = dtmSistema()->IdUsuario;
    // This is the workstation's date, not the server's.
    const QVariant hoje = QDate::currentDate();
    TransacaoFaturamento transacao;
    ExecutarComando(conexao,
                    QStringLiteral("UPDATE OVN_PEDIDOS_PRODUTOS SET NR_QUANTIDADE = :QUANTIDADE, VL_TOTAL = :TOTAL, "
                                   "ID_USUARIO = :USUARIO, DT_ATUALIZACAO = :HOJE WHERE ID_ITEM = :LINHA"),
                    {{QStringLiteral("QUANTIDADE"), faturada},
                     {QStringLiteral("TOTAL"),
                      QVariant::fromValue(linha.FieldByName(QStringLiteral("VL_UNITARIO")).AsCurrency() * faturada)},
                     {QStringLiteral("USUARIO"), usuario},
                     {QStringLiteral("HOJE"), hoje},
                     {QStringLiteral("LINHA"), linha.FieldByName(QStringLiteral("ID_ITEM")).Value()}});
    const double restante = doPedido - faturada;
    // The new line gets a fresh ID from GerarID and no ID_VENDA, so it stays pending for a later
    // billing.
    ExecutarComando(conexao,
                    QStringLiteral("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, TX_UNIDADE, "
                                   "NR_QUANTIDADE, VL_UNITARIO, PR_DESCONTO, VL_TOTAL, ID_USUARIO, DT_ATUALIZACAO) "
                                   "VALUES (:ID, :PEDIDO, :PRODUTO, :UNIDADE, :QUANTIDADE, :UNITARIO, :DESCONTO, "
                                   ":TOTAL, :USUARIO, :HOJE)"),
                    {{QStringLiteral("ID"), dtmSistema()->GerarID(QStringLiteral("OVN_PEDIDOS_PRODUTOS"))},
                     {QStringLiteral("PEDIDO"), pedido},
                     {QStringLiteral("PRODUTO"), linha.FieldByName(QStringLiteral("ID_PRODUTO")).Value()},
                     {QStringLiteral("UNIDADE"), linha.FieldByName(QStringLiteral("TX_UNIDADE")).Value()},
                     {QStringLiteral("QUANTIDADE"), restante},
                     {QStringLiteral("UNITARIO"), QVariant::fromValue(unitarioVenda)},
                     {QStringLiteral("DESCONTO"), item.FieldByName(QStringLiteral("PR_DESCONTO")).AsFloat()},
                     {QStringLiteral("TOTAL"), QVariant::fromValue(unitarioVenda * restante)},
                     {QStringLiteral("USUARIO"), usuario},
                     {QStringLiteral("HOJE"), hoje}});
    // The new unbilled line keeps the order from 'T'.
    situacaoPedidoFaturado(pedido);
    transacao.Commit();
    releituraFaturamento();
    return std::nullopt;
}

void SelecionarOrdensServicoPendentesVenda(Query &ordens)
{
    ordens.Close();
    // Only finished ('E') orders whose products are still 'A' are listed, for the sale's client; a
    // sale without a client passes 0.
    ordens.SetSQL(QStringLiteral("SELECT * FROM ZNT_ORDENS WHERE TP_SITUACAO = 'E' AND TP_SITUACAO_PRODUTOS = 'A' "
                                 "AND ID_CLIENTE = :CLIENTE ORDER BY CD_ORDEMSERVICO"));
    ordens.ParamByName(QStringLiteral("CLIENTE")).SetValue(daVendaFaturada("ID_CLIENTE").AsInteger());
    ordens.Open();
}

FaturamentoVenda FaturarOrdemServicoVenda(int ordem)
{
    FaturamentoVenda resultado;
    Connection &conexao = conexaoFaturamento();
    Query cabecalho(conexao);
    lerFaturamento(cabecalho, QStringLiteral("SELECT * FROM ZNT_ORDENS WHERE ID_ORDEMSERVICO = :ID"), ordem);
    if (cabecalho.IsEmpty())
        return resultado;
    Query linhas(conexao);
    lerFaturamento(linhas,
                   QStringLiteral("SELECT I.*, P.CD_PRODUTO, P.TX_DESCRICAO AS TX_PRODUTO FROM ZNT_ORDENS_PRODUTOS I "
                                  "LEFT JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = I.ID_PRODUTO "
                                  "WHERE I.ID_ORDEMSERVICO = :ID ORDER BY I.ID_ITEM"),
                   ordem);
    TransacaoFaturamento transacao;
    editarVendaFaturada();
    for (const char *campo : {"ID_VENDEDOR", "ID_FORMARECEBIMENTO", "ID_PRAZORECEBIMENTO"})
        CopiarValor(daVendaFaturada(campo), cabecalho.FieldByName(QString::fromLatin1(campo)));
    // The order's product discount becomes the sale's percentage discount.
    CopiarValor(daVendaFaturada("PR_DESCONTO"), cabecalho.FieldByName(QStringLiteral("PR_PRODUTOS_DESCONTO")));
    // Service-order items only get their order's ID; no components or ICMS are added.
    faturarLinhas(linhas, QStringLiteral("ZNT_ORDENS_PRODUTOS"), resultado, [ordem](Dataset &item) {
        item.FieldByName(QStringLiteral("ID_ORDEMSERVICO")).SetAsInteger(ordem);
    });
    transacao.Commit();
    releituraFaturamento();
    return resultado;
}

void RemoverOrdemServicoVenda(int ordem)
{
    TransacaoFaturamento transacao;
    removerFaturado(QStringLiteral("ID_ORDEMSERVICO"), ordem, QStringLiteral("ZNT_ORDENS_PRODUTOS"),
                    QStringLiteral("ID_ORDEMSERVICO"));
    transacao.Commit();
    releituraFaturamento();
}

void SelecionarOrdensFabricacaoPendentesVenda(Query &ordens)
{
    ordens.Close();
    // Lists finished orders that are not yet billed together with those already billed to this
    // sale.
    ordens.SetSQL(QStringLiteral("SELECT * FROM GRV_ORDENS WHERE TP_SITUACAO = 'E' AND (ID_VENDA IS NULL OR "
                                 "ID_VENDA = :VENDA) AND ID_CLIENTE = :CLIENTE ORDER BY CD_ORDEM"));
    ordens.ParamByName(QStringLiteral("VENDA")).SetValue(vendaFaturada());
    ordens.ParamByName(QStringLiteral("CLIENTE")).SetValue(daVendaFaturada("ID_CLIENTE").AsInteger());
    ordens.Open();
}

FaturamentoVenda FaturarOrdemFabricacaoVenda(int ordem)
{
    FaturamentoVenda resultado;
    Connection &conexao = conexaoFaturamento();
    Query linha(conexao);
    // The aliases shape the order like an order line for novoItemFaturado and linhaTomada. It
    // carries the made quantity, the product's stock unit, its VL_VENDA_A price and a zero
    // discount.
    lerFaturamento(linha,
                   QStringLiteral("SELECT O.ID_VENDA, O.ID_PRODUTO, O.NR_FABRICADA AS NR_QUANTIDADE, "
                                  "P.TX_UNIDADE_ESTOQUE AS TX_UNIDADE, P.VL_VENDA_A AS VL_UNITARIO, "
                                  "CAST(0 AS DECIMAL(9,2)) AS PR_DESCONTO, P.CD_PRODUTO, P.TX_DESCRICAO AS TX_PRODUTO "
                                  "FROM GRV_ORDENS O LEFT JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = O.ID_PRODUTO "
                                  "WHERE O.ID_ORDEM = :ID"),
                   ordem);
    if (linha.IsEmpty())
        return resultado;
    // The limit is checked before the transaction, so at the limit nothing is claimed.
    if (limiteFaturamento()) {
        resultado.limite = true;
        return resultado;
    }
    TransacaoFaturamento transacao;
    editarVendaFaturada();
    // An order already billed to any sale, this one included, or lost to another workstation, is
    // reported as taken.
    if (linha.FieldByName(QStringLiteral("ID_VENDA")).AsInteger() != 0
        || !tomarLinha(QStringLiteral("GRV_ORDENS"), QStringLiteral("ID_ORDEM"), ordem)) {
        resultado.tomadas << linhaTomada(linha);
        return resultado;
    }
    novoItemFaturado(linha);
    Query &item = dtmOvani()->tblVendasProdutos;
    item.FieldByName(QStringLiteral("ID_ORDEMFABRICACAO")).SetAsInteger(ordem);
    item.Post();
    ++resultado.faturadas;
    transacao.Commit();
    return resultado;
}

void RemoverOrdemFabricacaoVenda(int ordem)
{
    TransacaoFaturamento transacao;
    // Items with this ID_ORDEMFABRICACAO are deleted, and the order's ID_VENDA is cleared only if
    // it points at this sale.
    removerFaturado(QStringLiteral("ID_ORDEMFABRICACAO"), ordem, QStringLiteral("GRV_ORDENS"), QStringLiteral("ID_ORDEM"));
    transacao.Commit();
}
