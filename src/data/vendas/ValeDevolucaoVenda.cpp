/*
 * Spends a return's balance as a voucher on the current sale and gives it back. The sale row
 * records what it took in ID_DEVOLUCAO_VALE and VL_DEVOLUCAO_VALE, apart from the chosen
 * ID_DEVOLUCAO and VL_DEVOLUCAO. Each public action first calls devolverBaixado, which credits the
 * return with what the stored row took, so a confirmation repeated on the same sale undoes the
 * earlier debit before taking again. The debit is one conditional UPDATE whose row count tells
 * whether the balance still covered it.
 */
#include "data/vendas/ValeDevolucaoVenda.h"

#include "core/ComandosSql.h"
#include "core/Documento.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "platform/db/Query.h"

namespace {

// A field of the current row of the Ovani module's sales query.
Field &daVendaVale(const char *campo)
{
    return dtmOvani()->tblVendas.FieldByName(QString::fromLatin1(campo));
}

// What the sale's stored row says it took.
void devolverBaixado()
{
    // Reads the stored row rather than the fields being edited, so the credit matches what the
    // database actually recorded. Nothing happens for a sale not yet stored or one that took no
    // voucher.
    Query baixado(dtmSistema()->IBODatabase);
    baixado.SetSQL(QStringLiteral("SELECT ID_DEVOLUCAO_VALE, VL_DEVOLUCAO_VALE FROM OVN_VENDAS WHERE ID_VENDA = :ID"));
    baixado.ParamByName(QStringLiteral("ID")).SetValue(daVendaVale("ID_VENDA").AsInteger());
    baixado.Open();
    if (baixado.IsEmpty() || baixado.FieldByName(QStringLiteral("ID_DEVOLUCAO_VALE")).AsInteger() == 0)
        return;
    // COALESCE counts a null balance as zero; otherwise the SQL sum would be null and the credit
    // lost.
    ExecutarComando(dtmSistema()->IBODatabase,
                    QStringLiteral("UPDATE OVN_DEVOLUCOES SET VL_SALDO = COALESCE(VL_SALDO, 0) + :VALOR "
                                   "WHERE ID_DEVOLUCAO = :ID"),
                    {{QStringLiteral("VALOR"), baixado.FieldByName(QStringLiteral("VL_DEVOLUCAO_VALE")).Value()},
                     {QStringLiteral("ID"), baixado.FieldByName(QStringLiteral("ID_DEVOLUCAO_VALE")).Value()}});
}

} // namespace

void AbrirValesDevolucaoVenda(Query &vales)
{
    Query &venda = dtmOvani()->tblVendas;
    // With no open sale row the client is 0 and no client clause is added, so every client's
    // returns are listed.
    const int cliente = venda.Active() && !venda.IsEmpty() ? daVendaVale("ID_CLIENTE").AsInteger() : 0;
    vales.Close();
    vales.SetSQL(QStringLiteral("SELECT ID_DEVOLUCAO, CD_DEVOLUCAO, DT_DEVOLUCAO, VL_SALDO FROM OVN_DEVOLUCOES "
                                "WHERE COALESCE(TP_SITUACAO, '') <> 'X' AND VL_SALDO > 0")
                 + (cliente != 0 ? QStringLiteral(" AND ID_CLIENTE = :CLIENTE") : QString())
                 + QStringLiteral(" ORDER BY CD_DEVOLUCAO"));
    if (cliente != 0)
        vales.ParamByName(QStringLiteral("CLIENTE")).SetValue(cliente);
    vales.Open();
}

Currency SaldoValeDevolucaoVenda(int devolucao)
{
    // 0 means no return chosen. A cancelled or missing return also gives zero.
    if (devolucao == 0)
        return Currency();
    Query saldo(dtmSistema()->IBODatabase);
    saldo.SetSQL(QStringLiteral("SELECT VL_SALDO FROM OVN_DEVOLUCOES WHERE ID_DEVOLUCAO = :ID AND "
                                "COALESCE(TP_SITUACAO, '') <> 'X'"));
    saldo.ParamByName(QStringLiteral("ID")).SetValue(devolucao);
    saldo.Open();
    return saldo.IsEmpty() ? Currency() : saldo.FieldByName(QStringLiteral("VL_SALDO")).AsCurrency();
}

void BaixarValeDevolucaoVenda()
{
    devolverBaixado();
    Field &idVale = daVendaVale("ID_DEVOLUCAO_VALE");
    Field &valorVale = daVendaVale("VL_DEVOLUCAO_VALE");
    const int devolucao = daVendaVale("ID_DEVOLUCAO").AsInteger();
    const Currency valor = daVendaVale("VL_DEVOLUCAO").AsCurrency();
    // No return chosen or an amount not above zero: the sale records no voucher, and the earlier
    // take has already been credited back.
    if (devolucao == 0 || valor <= Currency()) {
        idVale.Clear();
        valorVale.Clear();
        return;
    }
    // The balance test sits in the UPDATE itself, so two sales cannot both spend the same balance.
    // Example: with a balance of 50, a first take of 30 leaves 20, and a second take of 30 changes
    // 0 rows.
    const int baixadas = ExecutarComando(
        dtmSistema()->IBODatabase,
        QStringLiteral("UPDATE OVN_DEVOLUCOES SET VL_SALDO = VL_SALDO - :VALOR WHERE ID_DEVOLUCAO = :ID AND "
                       "COALESCE(TP_SITUACAO, '') <> 'X' AND VL_SALDO >= :VALOR"),
        {{QStringLiteral("VALOR"), valor.toDouble()}, {QStringLiteral("ID"), devolucao}});
    // A count other than 1 means the return is cancelled, gone or short of balance. The refusal
    // points at the cmbDevolucao box.
    if (baixadas != 1)
        RecusarDocumento(QStringLiteral("O saldo desta DEVOLUÇÃO não cobre mais o valor usado nesta venda: ela foi "
                                        "usada em outra venda ou cancelada."),
                         QStringLiteral("cmbDevolucao"));
    idVale.SetAsInteger(devolucao);
    valorVale.SetAsCurrency(valor);
}

// After the credit, clears both record fields, so the row records no take once stored.
void DevolverValeDevolucaoVenda()
{
    devolverBaixado();
    daVendaVale("ID_DEVOLUCAO_VALE").Clear();
    daVendaVale("VL_DEVOLUCAO_VALE").Clear();
}

// Only the credit: the row is about to be removed, so its fields are left as they are.
void DevolverValeVendaApagada()
{
    devolverBaixado();
}
