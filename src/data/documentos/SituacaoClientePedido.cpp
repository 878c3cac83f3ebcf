/*
 * Builds the situation label an order shows for a client, and finds an active client from a typed
 * code, by querying QSV_CLIENTES and QSV_RECEBIMENTOS on the given connection. The label reads the
 * client's status and account first, then counts the account's open receivables twice through
 * contarDebitosCliente: once for those due on or before three days before `hoje`, and once for
 * those with a returned-cheque reason. The client lookup only formats the typed text and matches
 * it against active clients.
 */
#include "data/documentos/SituacaoClientePedido.h"

#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace {

// The open receivables of an account that meet `condicao`.
int contarDebitosCliente(Connection &conexao, int conta, const QString &condicao, const QDate &ate = QDate())
{
    Query consulta(conexao);
    // `condicao` is appended after a trailing AND, so it must be a single predicate. A condition
    // that uses :ATE needs a valid `ate`, because that parameter is only bound when the date is
    // valid.
    consulta.SetSQL(u"SELECT COUNT(*) AS NR_DEBITOS FROM QSV_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'R' "
                    "AND ID_CONTA_DEBITO = :CONTA AND DT_RECEBIMENTO IS NULL AND "_s
                    + condicao);
    consulta.ParamByName(u"CONTA"_s).SetAsInteger(conta);
    if (ate.isValid())
        consulta.ParamByName(u"ATE"_s).SetValue(ate);
    consulta.Open();
    return consulta.FieldByName(u"NR_DEBITOS"_s).AsInteger();
}

} // namespace

QString SituacaoClientePedido(Connection &conexao, int cliente, const QDate &hoje)
{
    Query dados(conexao);
    dados.SetSQL(u"SELECT TP_SITUACAO, ID_PLANOCONTA FROM QSV_CLIENTES WHERE ID_CLIENTE = :ID"_s);
    dados.ParamByName(u"ID"_s).SetAsInteger(cliente);
    dados.Open();
    // An unknown client gives an empty label, the same as a client with nothing against it.
    if (dados.IsEmpty())
        return QString();
    QString situacao;
    if (dados.FieldByName(u"TP_SITUACAO"_s).AsString() == u"B")
        situacao = u"BLOQUEADO "_s;
    const int conta = dados.FieldByName(u"ID_PLANOCONTA"_s).AsInteger();
    // The arrears text replaces "BLOQUEADO " rather than adding to it, so a blocked client in
    // arrears shows only "EM ATRASO ". With hoje on the 10th, :ATE is the 7th, and a receivable
    // due on the 7th or earlier counts.
    if (contarDebitosCliente(conexao, conta, u"DT_VENCIMENTO <= :ATE"_s, hoje.addDays(-3)) > 0)
        situacao = u"EM ATRASO "_s;
    if (contarDebitosCliente(conexao, conta, u"ID_ALINEA_1 IS NOT NULL"_s) > 0)
        situacao += u"COM CHEQUE DEVOLVIDO"_s;
    return situacao;
}

std::optional<int> ClienteAtivoPorCodigo(Connection &conexao, const QString &digitado)
{
    bool numero = false;
    const int lido = digitado.trimmed().toInt(&numero);
    Query consulta(conexao);
    consulta.SetSQL(u"SELECT ID_CLIENTE FROM QSV_CLIENTES WHERE CD_CLIENTE = :CODIGO AND TP_SITUACAO = 'A'"_s);
    // The code is zero-filled to five digits: "42" and " 42 " both look up "00042", and text that
    // is not a number looks up "00000".
    consulta.ParamByName(u"CODIGO"_s).SetAsString(u"%1"_s.arg(numero ? lido : 0, 5, 10, QChar(u'0')));
    consulta.Open();
    if (consulta.IsEmpty())
        return std::nullopt;
    return consulta.FieldByName(u"ID_CLIENTE"_s).AsInteger();
}
