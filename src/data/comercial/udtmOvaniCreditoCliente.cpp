// A client's available credit and purchase statistics, written on the
// client's row of the financial module (or of an employee-client).

#include "data/comercial/udtmOvani.h"

#include "data/financeiro/udtmQuistavell.h"
#include "platform/base/DateTime.h"

#include <QDateTime>

namespace OvaniCreditoCliente {
namespace {

// The sum and count of the sales that count for a client's purchases
// (neither cancelled nor outside the movement).
const QString VendasDoCliente = QStringLiteral(" FROM OVN_VENDAS WHERE ID_CLIENTE = :CLIENTE AND "
                                               "TP_SITUACAO <> 'X' AND TP_MOVIMENTO <> 'N' ");

} // namespace
} // namespace OvaniCreditoCliente

using namespace OvaniCreditoCliente;

void TdtmOvani::AtualizarCreditoCliente()
{
    AtualizarCreditoCliente(dtmQuistavell()->tblClientes);
}

void TdtmOvani::AtualizarCreditoCliente(Dataset &clientes)
{
    if (!tblConfiguracao.Active())
        tblPontosVenda.Open();
    configuracao();
    auto campo = [&clientes](const char *nome) -> Field & { return clientes.FieldByName(QString::fromLatin1(nome)); };
    const Currency limite = campo("VL_LIMITE").AsCurrency();
    if (limite <= Currency())
        return;
    const int cliente = campo("ID_CLIENTE").AsInteger();
    const int conta = campo("ID_PLANOCONTA").AsInteger();
    const QDateTime hoje = Date().toQDateTime();

    // Every receivable of the client's account due from five days ago on
    // uses credit when its form does, settled or not, whatever its origin.
    Query recebimentos(conexao());
    recebimentos.SetSQL(QStringLiteral("SELECT SUM(VL_DOCUMENTO) AS VL_RECEBIMENTOS FROM "
                                       "QSV_RECEBIMENTOS WHERE DT_VENCIMENTO >= :DESDE "
                                       "AND ID_FORMA_DEBITO IN (SELECT ID_FORMARECEBIMENTO FROM "
                                       "QSV_FORMASRECEBIMENTO WHERE TP_LIMITE = 'S') "
                                       "AND ID_CONTA_DEBITO = :CONTA"));
    recebimentos.ParamByName(QStringLiteral("DESDE")).SetAsDateTime(hoje.addDays(-5));
    recebimentos.ParamByName(QStringLiteral("CONTA")).SetAsInteger(conta);
    recebimentos.Open();
    campo("VL_DISPONIVEL")
        .SetAsCurrency(limite - recebimentos.FieldByName(QStringLiteral("VL_RECEBIMENTOS")).AsCurrency());

    Query compras(conexao());
    compras.SetSQL(QStringLiteral("SELECT SUM(VL_TOTAL) AS VL_COMPRAS, COUNT(*) AS NR_QUANTIDADE") + VendasDoCliente);
    compras.ParamByName(QStringLiteral("CLIENTE")).SetAsInteger(cliente);
    compras.Open();
    const int quantidade = compras.FieldByName(QStringLiteral("NR_QUANTIDADE")).AsInteger();
    if (quantidade > 0) {
        const Currency total = compras.FieldByName(QStringLiteral("VL_COMPRAS")).AsCurrency();
        campo("VL_COMPRAS_TOTAL").SetAsCurrency(total);
        campo("VL_COMPRAS_MEDIO").SetAsCurrency(total / quantidade);
    }

    // The last day with purchases, and what was bought that day.
    Query ultima(conexao());
    ultima.SetSQL(QStringLiteral("SELECT SUM(VL_TOTAL) AS VL_COMPRAS, DT_VENDA AS DT_COMPRA") + VendasDoCliente
                  + QStringLiteral("GROUP BY DT_VENDA ORDER BY DT_VENDA DESC"));
    ultima.ParamByName(QStringLiteral("CLIENTE")).SetAsInteger(cliente);
    ultima.Open();
    campo("VL_COMPRAS_ULTIMA").SetAsCurrency(ultima.FieldByName(QStringLiteral("VL_COMPRAS")).AsCurrency());
    campo("DT_COMPRA").SetAsDateTime(ultima.FieldByName(QStringLiteral("DT_COMPRA")).AsDateTime());

    // What the client has already paid into the account.
    Query saldo(conexao());
    saldo.SetSQL(QStringLiteral("SELECT SUM(VL_DOCUMENTO) AS VL_SALDO FROM QSV_RECEBIMENTOS WHERE "
                                "ID_CONTA_DEBITO = :CONTA AND TP_SITUACAO <> 'A'"));
    saldo.ParamByName(QStringLiteral("CONTA")).SetAsInteger(conta);
    saldo.Open();
    campo("VL_SALDO").SetAsCurrency(saldo.FieldByName(QStringLiteral("VL_SALDO")).AsCurrency());
    campo("DT_SALDO").SetAsDateTime(hoje);
}
