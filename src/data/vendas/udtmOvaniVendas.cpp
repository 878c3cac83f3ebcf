// The sale, its items, their components and its receivables: the guard
// against a second waiting sale, the defaults of a new sale and its fiscal
// message lines, the sale code from its series, making a sale consigned, the
// defaults of a new item and receivable, the item kind and the item taxes.

#include "data/comercial/udtmOvani.h"

#include "core/FuncoesMoeda.h"
#include "core/RegrasDataset.h"
#include "core/udtmSistema.h"
#include "data/comercial/OvaniDatasets.h"
#include "data/vendas/ConferenciaValoresVenda.h"
#include "data/vendas/ItensVenda.h"
#include "data/vendas/VendasAguardando.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DialogService.h"

#include <QScopedValueRollback>

#include <cmath>

using namespace OvaniDatasets;

namespace OvaniVendas {
namespace {

// Shown by recusarVendaAguardando, which serves both the early check in tblVendasBeforeInsert and
// the recount made under lock in postarVendaEmTransacao.
const QString MensagemVendaAguardando =
    QStringLiteral("Não é permitido inserir uma NOVA VENDA enquanto existir outra AGUARDANDO");
// Asked in tblVendasBeforePost when a sale now marked 'C' still has stored receivables; answering
// no aborts the post, and answering yes lets postarVendaEmTransacao delete them.
const QString PerguntaConsignar = QStringLiteral("Esta venda possui formas de recebimento. Deseja realmente "
                                                 "torná-la consignada? "
                                                 "Isso irá apagar todas os recebimentos.");
// Shown before the question when any receivable is settled ('B') or has a received amount, so such
// a sale is never made consigned.
const QString MensagemRecebimentoQuitado = QStringLiteral("Esta venda possui recebimentos quitados e não pode ser "
                                                          "tornada consignada.");
// Shown by tblVendasRecebimentosBeforePost, which reads the sale's header and not the instalment,
// so no instalment of a sale in status 'C' is ever posted.
const QString MensagemRecebimentoConsignada =
    QStringLiteral("Não é possível fazer lançamento de recebimentos para venda consignada.");

// The receivables of a sale in the financial table.
const QString FiltroRecebimentosVenda = QStringLiteral(" FROM QSV_RECEBIMENTOS WHERE ID_LANCAMENTO = :ID AND "
                                                       "TP_LANCAMENTO = 'OVN' AND TP_RECEBIMENTO = 'R'");

// The condition is appended as it stands after the filter, so it must begin with " AND". With no
// condition it counts every receivable of the sale, and `venda` is the value given to the
// statement's :ID.
int contarRecebimentos(Connection &conexao, int venda, const QString &condicao = QString())
{
    return LerValor(conexao, QStringLiteral("SELECT COUNT(*)") + FiltroRecebimentosVenda + condicao, venda).toInt();
}

// A percentage of an amount, rounded to cents.
Currency percentual(double base, double percentual)
{
    // Example: base 123.45 at rate 7 gives 8.6415, which comes back as 8.64.
    return Arredondar(Currency::fromDouble(base * percentual / 100));
}

// A tax computed as a rate on a base ('P') or as a value per unit of the
// item's quantity ('V', the quantity rounded half to even), else 0.
Currency tributo(const QString &calculo, double base, double aliquota, double quantidade, double valorUnidade)
{
    // 'P': the rate applies to the base through percentual, rounded to cents; for example, base
    // 100.00 at 1.65 gives 1.65.
    if (calculo == u"P")
        return percentual(base, aliquota);
    // 'V': for example, quantity 2.5 becomes 2 and 3.5 becomes 4, so a value per unit of 0.65
    // gives 1.30 or 2.60. This product does not pass through Arredondar.
    if (calculo == u"V")
        return Currency::fromDouble(std::nearbyint(quantidade) * valorUnidade);
    // Any other code, the empty one included, yields a zero tax.
    return Currency();
}

} // namespace
} // namespace OvaniVendas

using namespace OvaniVendas;

// Wires the sale, its items, the item components, the receivables and the two order views, each
// with its id rule and stamp and its event handlers. On a sale, BeforeInsert refuses a second
// waiting sale, OnNewRecord fills the defaults and BeforePost numbers it or posts it in a
// transaction.
void TdtmOvani::prepararVendas()
{
    Declarar(tblVendas, QStringLiteral("tblVendas"),
             QStringLiteral("SELECT * FROM OVN_VENDAS ORDER BY DT_VENDA, CD_VENDA"));
    RegrasDataset(tblVendas).Id(QStringLiteral("ID_VENDA"), QStringLiteral("OVN_VENDAS")).Carimbo();
    tblVendas.BeforeInsert = [this](Dataset &d) { tblVendasBeforeInsert(d); };
    tblVendas.OnNewRecord = [this](Dataset &d) { tblVendasAfterInsert(d); };
    tblVendas.BeforePost = [this](Dataset &d) { tblVendasBeforePost(d); };

    // Items are a detail of tblVendas keyed by ID_VENDA, with the product's code, description, NCM
    // and weights read alongside each item row.
    DeclararItens(tblVendasProdutos, QStringLiteral("tblVendasProdutos"), QStringLiteral("OVN_VENDAS_PRODUTOS"),
                  QStringLiteral("ID_ITEM"), QStringLiteral("ID_VENDA"), tblVendas,
                  QStringLiteral("P.CD_PRODUTO, P.TX_DESCRICAO AS TX_PRODUTO, "
                                 "P.CD_CLASSIFICACAO_FISCAL AS CD_NCM, P.NR_PESO_BRUTO, P.NR_PESO_LIQUIDO"));
    // The product's columns show a product chosen in the grid at once; the
    // post writes none of them and reads them again.
    for (const char *campo : {"CD_PRODUTO", "TX_PRODUTO", "CD_NCM", "NR_PESO_BRUTO", "NR_PESO_LIQUIDO"})
        tblVendasProdutos.DeclareField(QString::fromLatin1(campo)).SetReadOnly(false);
    RegrasDataset(tblVendasProdutos).Id(QStringLiteral("ID_ITEM"), QStringLiteral("OVN_VENDAS_PRODUTOS")).Carimbo();
    // The sale first, as a master is posted before its detail; remembered.
    tblVendasProdutos.AddBeforeInsertRule([this](Dataset &) { postarVendaAntesItem(); });
    // A sale another workstation deleted or cancelled takes no new item:
    // the insert holds the sale's row until it is stored (see
    // Documento::ConferirRemocao).
    tblVendasProdutos.SetInsertGuard(QStringLiteral("UPDATE OVN_VENDAS SET ID_VENDA = ID_VENDA WHERE ID_VENDA = "
                                                    ":ID_VENDA AND COALESCE(TP_SITUACAO, '') <> 'X'"));
    tblVendasProdutos.OnNewRecord = [this](Dataset &d) { tblVendasProdutosAfterInsert(d); };
    tblVendasProdutos.BeforePost = [this](Dataset &d) { tblVendasProdutosBeforePost(d); };
    // VL_IPI is a Float and PIS/COFINS are Numeric; tblVendasProdutosCalcFields fills them for
    // each row it shows.
    tblVendasProdutos.AddCalculatedField(QStringLiteral("VL_IPI"), FieldType::Float);
    for (const char *campo : {"VL_PIS", "VL_PISST", "VL_COFINS", "VL_COFINSST"})
        tblVendasProdutos.AddCalculatedField(QString::fromLatin1(campo), FieldType::Numeric);
    tblVendasProdutos.OnCalcFields = [this](Dataset &d) { tblVendasProdutosCalcFields(d); };
    // A change of the ICMS rate or base recomputes VL_ICMS of the current item right away; a
    // change of the ST rate or margin recomputes the ST base and value.
    for (const char *campo : {"PR_ICMS", "VL_ICMS_BC"})
        tblVendasProdutos.DeclareField(QString::fromLatin1(campo)).OnChange = [this](Field &) { calcularICMS(); };
    for (const char *campo : {"PR_ICMS_ST", "PR_ICMS_ST_MARGEM"})
        tblVendasProdutos.DeclareField(QString::fromLatin1(campo)).OnChange = [this](Field &) { calcularST(); };

    DeclararComponentes(tblVendasComponentes, QStringLiteral("tblVendasComponentes"),
                        QStringLiteral("OVN_VENDAS_COMPONENTES"), tblVendasProdutos);
    RegrasDataset(tblVendasComponentes)
        .Id(QStringLiteral("ID_ITEM_COMPONENTE"), QStringLiteral("OVN_VENDAS_COMPONENTES"))
        .Carimbo();
    // The same no-op update that guards items, here on the parent item row, so a component is only
    // added to an item that still exists.
    tblVendasComponentes.SetInsertGuard(
        QStringLiteral("UPDATE OVN_VENDAS_PRODUTOS SET ID_ITEM = ID_ITEM WHERE ID_ITEM = :ID_ITEM"));

    // Receivables live in the financial table, linked by ID_LANCAMENTO = ID_VENDA. The defaults
    // below match the query's filter ('OVN', 'R'), so a new row still belongs to this list once it
    // is read again.
    DeclararDetalhe(tblVendasRecebimentos, QStringLiteral("tblVendasRecebimentos"),
                    QStringLiteral("SELECT * FROM QSV_RECEBIMENTOS WHERE "
                                   "ID_LANCAMENTO = :ID_LANCAMENTO AND "
                                   "TP_LANCAMENTO = 'OVN' AND TP_RECEBIMENTO = "
                                   "'R' ORDER BY DT_VENCIMENTO"),
                    tblVendas, QStringLiteral("ID_LANCAMENTO=ID_VENDA"));
    RegrasDataset(tblVendasRecebimentos)
        .Id(QStringLiteral("ID_RECEBIMENTO"), QStringLiteral("QSV_RECEBIMENTOS"))
        .Padrao(QStringLiteral("TP_LANCAMENTO"), QStringLiteral("OVN"))
        .Padrao(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"))
        .Padrao(QStringLiteral("TP_RECEBIMENTO"), QStringLiteral("R"))
        .Carimbo();
    // The sale first, as for an item: an instalment never names a sale that
    // is not stored.
    tblVendasRecebimentos.AddBeforeInsertRule([this](Dataset &) { postarVendaAntesItem(); });
    tblVendasRecebimentos.SetInsertGuard(QStringLiteral("UPDATE OVN_VENDAS SET ID_VENDA = ID_VENDA WHERE ID_VENDA = "
                                                        ":ID_LANCAMENTO AND COALESCE(TP_SITUACAO, '') <> 'X'"));
    tblVendasRecebimentos.OnNewRecord = [this](Dataset &d) { tblVendasRecebimentosAfterInsert(d); };
    tblVendasRecebimentos.BeforePost = [this](Dataset &d) { tblVendasRecebimentosBeforePost(d); };

    // Read-only lists of the orders and service orders tied to the sale, sorted by code and shown
    // with the order status legend.
    DeclararVisao(tblVendasPedidos, QStringLiteral("tblVendasPedidos"), QStringLiteral("OVN_VW_VENDAS_PEDIDOS"),
                  QStringLiteral("ID_PEDIDO, CD_PEDIDO, DT_PEDIDO, TP_SITUACAO"), QStringLiteral("ID_VENDA"), tblVendas,
                  QStringLiteral("CD_PEDIDO"));
    LegendaSituacao(tblVendasPedidos, SituacoesPedido());
    DeclararVisao(tblVendasOrdens, QStringLiteral("tblVendasOrdens"), QStringLiteral("OVN_VW_VENDAS_ORDENS"),
                  QStringLiteral("ID_ORDEMSERVICO, CD_ORDEMSERVICO, DT_EMISSAO, TP_SITUACAO"),
                  QStringLiteral("ID_VENDA"), tblVendas, QStringLiteral("CD_ORDEMSERVICO"));
    LegendaSituacao(tblVendasOrdens, SituacoesPedido());
    PrepararValoresVenda(*this);
}

// The series keeps a single waiting sale when it issues NF-e and the
// settings block the sequence.
bool TdtmOvani::bloqueiaVendaAguardando()
{
    // Reads the current series row and the configuration row; both flags must be 'S'.
    return tblSeriesTP_NFE.AsString() == u"S"
           && configuracao().FieldByName(QStringLiteral("TP_NFE_BLOQUEAR_SEQUENCIA")).AsString() == u"S";
}

void TdtmOvani::recusarVendaAguardando()
{
    Dialogs().Error(MensagemVendaAguardando);
    // Abort ends the insert or post under way, after the message has been shown.
    Abort();
}

void TdtmOvani::tblVendasBeforeInsert(Dataset &)
{
    configuracao();
    // An early refusal, made without a lock. The count that decides is taken again under
    // TravarVendasAguardando when the new sale is posted.
    if (bloqueiaVendaAguardando() && ContarVendasAguardando(conexao(), tblSeriesID_SERIE.AsInteger()) > 0)
        recusarVendaAguardando();
}

// The first two configured lines are always added, each ending in CRLF, even when empty. For
// example, with the tax line on, a total of 200.00 at rate 13.45 gives 26.90; this product is not
// passed through Arredondar, only formatted to two decimals.
QString TdtmOvani::mensagemFiscal(Dataset &venda)
{
    Dataset &cfg = configuracao();
    auto texto = [&cfg](const char *campo) { return cfg.FieldByName(QString::fromLatin1(campo)).AsString(); };
    const QString fim = QStringLiteral("\r\n");
    QString mensagem = texto("TX_NFE_MENSAGEM_1") + fim + texto("TX_NFE_MENSAGEM_2") + fim;
    if (texto("TP_NFE_TRIBUTOS") == u"S") {
        const double aliquota = cfg.FieldByName(QStringLiteral("NR_NFE_TRIBUTOS")).AsFloat();
        const Currency tributos = Currency::fromDouble(
            venda.FieldByName(QStringLiteral("VL_TOTAL")).AsCurrency().toDouble() * aliquota / 100);
        mensagem += QStringLiteral("Val Aprox dos Tributos R$") + FormatCurr(QStringLiteral("#0.00"), tributos)
                    + QStringLiteral(" (") + FormatFloat(QStringLiteral("#0.00"), aliquota)
                    + QStringLiteral("%) - Fonte: IBPT ") + fim;
    }
    if (texto("TP_NFE_SIMPLES") == u"S")
        mensagem += QStringLiteral("DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO "
                                   "SIMPLES NACIONAL NÃO GERA CRÉDITO "
                                   "FISCAL DO ICMS E IPI")
                    + fim;
    if (texto("TP_NFE_ISENTO") == u"S")
        mensagem += QStringLiteral("ISENÇÃO DE ICMS: CONFORME CONVÊNIO ICMS 126 DE 24/09/2010") + fim;
    // VL_ICMS_CREDITO is filled by CalcularTotal; the line appears only for a positive
    // PR_ICMS_CREDITO.
    const double credito = venda.FieldByName(QStringLiteral("PR_ICMS_CREDITO")).AsFloat();
    if (credito > 0)
        mensagem +=
            QStringLiteral("PERMITE APROVEITAMENTO DO CRÉDITO DE ICMS NO VALOR DE R$ ")
            + FormatFloat(QStringLiteral("#0.00"), venda.FieldByName(QStringLiteral("VL_ICMS_CREDITO")).AsFloat())
            + QStringLiteral(" , ALÍQUOTA DE ") + FormatFloat(QStringLiteral("#0.00"), credito)
            + QStringLiteral("% NOS TERMOS DO ART. 23 DA LC 123/06.") + fim;
    return mensagem;
}

// Defaults of a new sale: stock, today's date, movement 'S', the ICMS credit rate, the price
// table, the financial ids and the fiscal message, all from the configuration row.
void TdtmOvani::tblVendasAfterInsert(Dataset &venda)
{
    Dataset &cfg = configuracao();
    auto campo = [&venda](const char *nome) -> Field & { return venda.FieldByName(QString::fromLatin1(nome)); };
    auto daConfiguracao = [&cfg](const char *nome) -> Field & { return cfg.FieldByName(QString::fromLatin1(nome)); };
    CopiarId(campo("ID_ESTOQUE"), daConfiguracao("ID_ESTOQUE_VENDA"));
    campo("DT_VENDA").SetValue(Hoje());
    // A row that already carries status 'C' keeps it; any other status becomes 'A'.
    if (campo("TP_SITUACAO").AsString() != u"C")
        campo("TP_SITUACAO").SetAsString(QStringLiteral("A"));
    campo("TP_MOVIMENTO").SetAsString(QStringLiteral("S"));
    CopiarValor(campo("PR_ICMS_CREDITO"), daConfiguracao("PR_ICMS_CREDITO"));
    const QString tabela = daConfiguracao("TP_TABELA").AsString();
    // An empty configured table gives 'A'.
    campo("TP_TABELA").SetAsString(tabela.isEmpty() ? QStringLiteral("A") : tabela);
    for (const char *nome :
         {"ID_COMISSAO", "ID_FORMARECEBIMENTO", "ID_PRAZORECEBIMENTO", "ID_CONTA_CREDITO", "ID_CONTA_RECEITA"})
        CopiarId(campo(nome), daConfiguracao(nome));
    campo("PR_DESCONTO").SetAsInteger(0);
    // With TP_APLICACAO 'R', the sale takes the manufacturer at the cursor of tblFabricantes.
    if (daConfiguracao("TP_APLICACAO").AsString() == u"R")
        CopiarId(campo("ID_FABRICANTE"), tblFabricantesID_FABRICANTE);
    campo("TL_MENSAGEM").SetAsString(mensagemFiscal(venda));
    // Only in module QZV does the sale kind come from the current point of sale.
    if (dtmSistema()->Modulo == u"QZV")
        CopiarValor(campo("TP_VENDA"), tblPontosVendaTP_VENDA_INICIO);
    RegistrarAcaoPDV(QStringLiteral("Criou"));
}

void TdtmOvani::tblVendasBeforePost(Dataset &venda)
{
    // postarVendaEmTransacao sets m_postandoVenda around its own venda.Post(), so that inner post
    // skips everything below instead of numbering or asking again.
    if (m_postandoVenda)
        return;
    // TX_PEDIDOS joins the order codes with '/', for example "101/102". It stays empty when the
    // view is closed or has no rows, and the cursor goes back to the first order afterwards.
    QString pedidos;
    if (tblVendasPedidos.Active()) {
        for (tblVendasPedidos.First(); !tblVendasPedidos.Eof(); tblVendasPedidos.Next())
            pedidos += tblVendasPedidos.FieldByName(QStringLiteral("CD_PEDIDO")).AsString() + u'/';
        pedidos.chop(1);
        tblVendasPedidos.First();
    }
    venda.FieldByName(QStringLiteral("TX_PEDIDOS")).SetAsString(pedidos);

    // Consigned goods are not paid for yet: the sale's receivables go, unless
    // one of them was already received.
    const bool consignar =
        tblVendasTP_SITUACAO.AsString() == u"C" && contarRecebimentos(conexao(), tblVendasID_VENDA.AsInteger()) > 0;
    if (consignar) {
        if (contarRecebimentos(conexao(), tblVendasID_VENDA.AsInteger(),
                               QStringLiteral(" AND (TP_SITUACAO = 'B' OR VL_RECEBIMENTO > 0)"))
            > 0) {
            Dialogs().Warning(MensagemRecebimentoQuitado);
            Abort();
        }
        if (!Dialogs().Question(PerguntaConsignar, DialogService::Kind::Warning))
            Abort();
    }
    // The waiting-sale lock applies only to an insert; an edit of a sale on a blocked series is
    // numbered without a transaction.
    const bool bloquear = venda.State() == DatasetState::Insert && bloqueiaVendaAguardando();
    if (bloquear || consignar)
        postarVendaEmTransacao(venda, bloquear, consignar);
    else
        numerarVenda();
}

void TdtmOvani::numerarVenda()
{
    // A code already present, from an earlier post or a retry, is kept, so no second number is
    // drawn.
    if (!tblVendasCD_VENDA.AsString().isEmpty())
        return;
    const int serie = tblSeriesID_SERIE.AsInteger();
    const QString numero = dtmSistema()->GerarNumero(ChaveNumeracaoVendas(serie));
    // An empty number from GerarNumero leaves the code empty but still stamps the series.
    if (!numero.isEmpty())
        tblVendasCD_VENDA.SetAsString(numero);
    CopiarId(tblVendasID_SERIE, tblSeriesID_SERIE);
}

// The post of a new sale on a blocked series, or of a sale made consigned,
// with what must go with it in one transaction: the series' turn and the
// count of its waiting sales, or the removal of the receivables.
void TdtmOvani::postarVendaEmTransacao(Dataset &venda, bool bloquear, bool consignar)
{
    const int serie = tblSeriesID_SERIE.AsInteger();
    bool recusada = false;
    {
        TransactionScope transacao(conexao());
        if (bloquear) {
            // Lock first and count afterwards, so two workstations posting on the same series take
            // turns. The sale being inserted is not stored yet, so any count above zero means
            // another waiting sale exists.
            TravarVendasAguardando(conexao(), serie);
            recusada = ContarVendasAguardando(conexao(), serie) > 0;
        }
        if (!recusada) {
            numerarVenda();
            if (consignar) {
                // A pending edit of an instalment is dropped before its rows are deleted beneath
                // it.
                tblVendasRecebimentos.Cancel();
                Query remocao(conexao());
                remocao.SetSQL(QStringLiteral("DELETE") + FiltroRecebimentosVenda);
                remocao.ParamByName(QStringLiteral("ID")).SetAsInteger(tblVendasID_VENDA.AsInteger());
                remocao.ExecSQL();
            }
            // The rollback resets m_postandoVenda even when Post throws.
            QScopedValueRollback<bool> postando(m_postandoVenda, true);
            venda.Post();
            transacao.Commit();
        }
    }
    // Told once the other workstations may go on.
    if (recusada)
        recusarVendaAguardando();
    // The instalments were deleted by SQL, so the open list is read again.
    if (consignar && tblVendasRecebimentos.Active())
        tblVendasRecebimentos.Refresh();
}

// Defaults of a new item, taken from the product at the cursor of tblProdutos and from the
// configuration; quantity and discount start at 0.
void TdtmOvani::tblVendasProdutosAfterInsert(Dataset &item)
{
    Dataset &cfg = configuracao();
    auto campo = [&item](const char *nome) -> Field & { return item.FieldByName(QString::fromLatin1(nome)); };
    auto daConfiguracao = [&cfg](const char *nome) -> Field & { return cfg.FieldByName(QString::fromLatin1(nome)); };
    CopiarId(campo("ID_PRODUTO"), tblProdutosID_PRODUTO);
    campo("CD_LOTE").Clear();
    campo("CD_SERIE").Clear();
    CopiarId(campo("ID_VENDEDOR"), tblVendas.FieldByName(QStringLiteral("ID_VENDEDOR")));
    campo("PR_DESCONTO").SetAsInteger(0);
    campo("NR_QUANTIDADE").SetAsInteger(0);
    CopiarValor(campo("CD_CRT"), daConfiguracao("TP_NFE_CRT"));
    const QString cst = tblProdutosCD_CST.AsString();
    // Only a three-character CST gives the origin, which is its first character; for example,
    // "060" gives "0".
    if (cst.size() == 3)
        campo("CD_ORIGEM").SetAsString(cst.left(1));
    CopiarValor(campo("CD_IPI_CST"), daConfiguracao("CD_IPI"));
    CopiarValor(campo("CD_PIS_CST"), daConfiguracao("CD_PIS"));
    CopiarValor(campo("CD_COFINS_CST"), daConfiguracao("CD_COFINS"));
    CopiarValor(campo("CD_CSOSN"), tblProdutosCD_CSOSN);
    CopiarValor(campo("CD_CST"), tblProdutosCD_CST);
}

void TdtmOvani::tblVendasProdutosBeforePost(Dataset &item)
{
    ConferirValoresItemVenda(item);
    ApagarComponentesProdutoTrocado(item);
    // A quantity above 1 gives 'V', and 1 or less (0.5 included) gives 'D'. A CFOP of an entry
    // invoice overrides either with 'E'.
    QString tipo =
        item.FieldByName(QStringLiteral("NR_QUANTIDADE")).AsFloat() > 1 ? QStringLiteral("V") : QStringLiteral("D");
    // Items of an entry invoice.
    if (tblCFOPTP_NF.AsString() == u"E")
        tipo = QStringLiteral("E");
    item.FieldByName(QStringLiteral("TP_PRODUTO")).SetAsString(tipo);
}

void TdtmOvani::tblVendasProdutosCalcFields(Dataset &item)
{
    auto valor = [&item](const char *nome) { return item.FieldByName(QString::fromLatin1(nome)).AsFloat(); };
    auto texto = [&item](const char *nome) { return item.FieldByName(QString::fromLatin1(nome)).AsString(); };
    const double quantidade = valor("NR_QUANTIDADE");
    item.FieldByName(QStringLiteral("VL_IPI"))
        .SetAsFloat(
            tributo(texto("TP_IPI_CALCULO"), valor("VL_IPI_BC"), valor("PR_IPI"), quantidade, valor("VL_IPI_UNIDADE"))
                .toDouble());
    item.FieldByName(QStringLiteral("VL_PIS"))
        .SetAsCurrency(
            tributo(texto("TP_PIS_CALCULO"), valor("VL_PIS_BC"), valor("PR_PIS"), quantidade, valor("VL_PIS_UNIDADE")));
    item.FieldByName(QStringLiteral("VL_COFINS"))
        .SetAsCurrency(tributo(texto("TP_COFINS_CALCULO"), valor("VL_COFINS_BC"), valor("PR_COFINS"), quantidade,
                               valor("VL_COFINS_UNIDADE")));
}

// Example: a base of 250.00 at 18 gives a VL_ICMS of 45.00.
void TdtmOvani::calcularICMS()
{
    Dataset &item = tblVendasProdutos;
    item.FieldByName(QStringLiteral("VL_ICMS"))
        .SetAsFloat(percentual(item.FieldByName(QStringLiteral("VL_ICMS_BC")).AsFloat(),
                               item.FieldByName(QStringLiteral("PR_ICMS")).AsFloat())
                        .toDouble());
}

// With no positive margin, both the ST base and the ST value are 0. Example: an item total of
// 100.00 with margin 40 gives a base of 140.00, and at 18 the ST value is 25.20.
void TdtmOvani::calcularST()
{
    Dataset &item = tblVendasProdutos;
    const double margem = item.FieldByName(QStringLiteral("PR_ICMS_ST_MARGEM")).AsFloat();
    Currency base;
    if (margem > 0) {
        const double total = item.FieldByName(QStringLiteral("VL_TOTAL")).AsCurrency().toDouble();
        base = Arredondar(Currency::fromDouble(total + total * margem / 100));
    }
    item.FieldByName(QStringLiteral("VL_BASE_CALCULO_SUB")).SetAsFloat(base.toDouble());
    item.FieldByName(QStringLiteral("VL_ICMS_ST"))
        .SetAsFloat(percentual(base.toDouble(), item.FieldByName(QStringLiteral("PR_ICMS_ST")).AsFloat()).toDouble());
}

void TdtmOvani::tblVendasRecebimentosAfterInsert(Dataset &parcela)
{
    auto campo = [&parcela](const char *nome) -> Field & { return parcela.FieldByName(QString::fromLatin1(nome)); };
    auto daVenda = [this](const char *nome) -> Field & { return tblVendas.FieldByName(QString::fromLatin1(nome)); };
    // The debit account is set only when the sale's client has an analytic account; otherwise the
    // field keeps whatever it held.
    const QVariant conta = ContaAnalitica(conexao(), QStringLiteral("QSV_CLIENTES"), QStringLiteral("ID_CLIENTE"),
                                          daVenda("ID_CLIENTE").AsInteger());
    if (conta.isValid())
        campo("ID_CONTA_DEBITO").SetValue(conta);
    CopiarId(campo("ID_LANCAMENTO"), tblVendasID_VENDA);
    for (const char *nome : {"ID_CONTA_CREDITO", "ID_CONTA_RECEITA", "ID_CENTROCUSTO", "ID_TIPODOCUMENTO"})
        CopiarId(campo(nome), daVenda(nome));
    CopiarId(campo("ID_FORMA_DEBITO"), daVenda("ID_FORMARECEBIMENTO"));
    CopiarId(campo("ID_FORMA_CREDITO"), daVenda("ID_FORMARECEBIMENTO"));
    CopiarValor(campo("DT_LANCAMENTO"), daVenda("DT_VENDA"));
    // The emission date is the cash date once the sale has one, else the sale date.
    CopiarValor(campo("DT_EMISSAO"), daVenda(daVenda("DT_CAIXA").IsNull() ? "DT_VENDA" : "DT_CAIXA"));
    // The kind letter, when a window chose one, before the sale's code.
    const QString tipo = TipoVenda.isNull() ? QString() : QString(TipoVenda);
    campo("TX_DESCRICAO").SetAsString(tipo + tblVendasCD_VENDA.AsString());
    // When the sale names no credit account, the fallback depends on the module: the configuration
    // in OVANI, the point of sale in QZV, none otherwise.
    if (campo("ID_CONTA_CREDITO").AsInteger() == 0) {
        const QString &edicao = dtmSistema()->Modulo;
        if (edicao == u"OVANI")
            CopiarId(campo("ID_CONTA_CREDITO"), configuracao().FieldByName(QStringLiteral("ID_CONTA_CREDITO")));
        else if (edicao == u"QZV")
            CopiarId(campo("ID_CONTA_CREDITO"), tblPontosVendaID_CONTA_CREDITO);
    }
}

void TdtmOvani::tblVendasRecebimentosBeforePost(Dataset &)
{
    if (tblVendasTP_SITUACAO.AsString() == u"C") {
        Dialogs().ShowMessage(MensagemRecebimentoConsignada);
        Abort();
    }
}
