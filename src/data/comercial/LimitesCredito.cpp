/*
 * Recomputes the credit of every active client in one transaction and lists the clients left with
 * a negative available credit. TextoProgressoLimites formats the progress text that the window can
 * show from the step callback.
 */
#include "data/comercial/LimitesCredito.h"

#include "data/comercial/udtmOvani.h"
#include "platform/base/Currency.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/TransactionScope.h"

using namespace Qt::StringLiterals;

ResultadoLimites AtualizarLimitesClientes(TdtmOvani &ovani, Query &clientes, const PassoLimites &passo)
{
    TransactionScope transacao(clientes.connection());
    clientes.Close();
    clientes.SetSQL(u" SELECT *  FROM QSV_CLIENTES WHERE TP_SITUACAO = 'A' ORDER BY TX_NOME "_s);
    clientes.Open();
    // The record count is read once, as the total that is passed to the step callback.
    const int total = clientes.RecordCount();
    ResultadoLimites resultado;
    int posicao = 0;
    for (clientes.First(); !clientes.Eof(); clientes.Next()) {
        clientes.Edit();
        ovani.AtualizarCreditoCliente(clientes);
        clientes.Post();
        const Currency disponivel = clientes.FieldByName(u"VL_DISPONIVEL"_s).AsCurrency();
        // A client whose VL_DISPONIVEL is negative is listed as the name, " - " and the amount
        // formatted with two decimals.
        if (disponivel < Currency())
            resultado.criticas << clientes.FieldByName(u"TX_NOME"_s).AsString() + u" - "_s
                                      + FormatCurr(u"0.00"_s, disponivel);
        ++posicao;
        // When a step callback is given and returns false, the function returns an empty result
        // without committing: concluida stays false and criticas is empty.
        if (passo && !passo(posicao, total))
            return {};
    }
    transacao.Commit();
    resultado.concluida = true;
    return resultado;
}

QString TextoProgressoLimites(int posicao, int total)
{
    // Example: position 3 of 8 gives 37.5. A total of 0 gives 0 and so avoids a division by zero.
    const double percentual = total > 0 ? posicao * 100.0 / total : 0;
    return u"Verificando Clientes: "_s + FormatFloat(u"0.00%"_s, percentual);
}
