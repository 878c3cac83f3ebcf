/*
 * Turns the sale being edited into receivable instalments and keeps related receivable data in
 * step. LancarRecebimentosVenda reads the sale's form, term, credit account, bank account and
 * configuration. It refuses with a message when something is missing or an instalment was settled
 * apart from the sale day; otherwise it deletes and rewrites every instalment in
 * tblVendasRecebimentos inside one transaction. ValorAReceberVenda gives the amount split across
 * the instalments, VencimentoDiaFixo gives the due date of fixed-day terms, and proximoBoleto
 * draws slip numbers from the bank account row within that same transaction. The other functions
 * check the credit account, copy a form's defaults onto the sale and write order codes into
 * existing receivables.
 */
#include "data/vendas/RecebimentosVenda.h"

#include "core/ComandosSql.h"
#include "core/FuncoesMoeda.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"

#include <QStringList>

namespace {

// The one row a statement with the parameter :ID finds, open.
void lerLinhaRecebimentos(Query &consulta, const QString &sql, const QVariant &id)
{
    // An invalid id skips the parameter, for statements without :ID such as the configuration
    // read.
    consulta.SetSQL(sql);
    if (id.isValid())
        consulta.ParamByName(QStringLiteral("ID")).SetValue(id);
    consulta.Open();
}

Currency parteRecebimento(Currency valor, double percentual)
{
    // Returns the given percentage of the value: 200.00 at 2 gives 4.00.
    return valor * (percentual / 100);
}

// The next slip number of the bank account. The first update locks the
// account's row in the caller's transaction, so another workstation waits
// for it and reads the number this one wrote.
QString proximoBoleto(Connection &conexao, int contaBancaria)
{
    const QVariantMap conta{{QStringLiteral("ID"), contaBancaria}};
    ExecutarComando(conexao, QStringLiteral("UPDATE QSV_CONTASBANCARIAS SET CD_DOCUMENTO = CD_DOCUMENTO "
                                            "WHERE ID_CONTABANCARIA = :ID"), conta);
    Query atual(conexao);
    lerLinhaRecebimentos(atual, QStringLiteral("SELECT CD_DOCUMENTO FROM QSV_CONTASBANCARIAS WHERE ID_CONTABANCARIA = :ID"),
                         contaBancaria);
    // A blank or non-numeric CD_DOCUMENTO counts as 0, and the result is padded to at least five
    // digits: "00041" gives "00042", and a blank gives "00001".
    const QString numero =
        QStringLiteral("%1").arg(atual.FieldByName(QStringLiteral("CD_DOCUMENTO")).AsString().trimmed().toInt() + 1, 5, 10,
                                 QChar(u'0'));
    // The number is written back in the caller's transaction, so the call for the next instalment
    // continues from it.
    ExecutarComando(conexao, QStringLiteral("UPDATE QSV_CONTASBANCARIAS SET CD_DOCUMENTO = :NUMERO "
                                            "WHERE ID_CONTABANCARIA = :ID"),
                    {{QStringLiteral("ID"), contaBancaria}, {QStringLiteral("NUMERO"), numero}});
    return numero;
}

QString letraParcela(int parcela)
{
    // 1 gives "A" and 2 gives "B", the letter suffix of each instalment's CD_DEBITO.
    return QString(QChar(u'A' + parcela - 1));
}

} // namespace

QDate VencimentoDiaFixo(const QDate &venda, int dia)
{
    // The due month is the one that holds the day 31 days after the sale, so a sale on the 31st of
    // a month followed by a 30-day month lands two months on. The day is clamped to 1 through that
    // month's length: day 31 in a 30-day month gives the 30th, and day 0 gives the 1st.
    const QDate mes = venda.addDays(31);
    return QDate(mes.year(), mes.month(), std::clamp(dia, 1, mes.daysInMonth()));
}

bool VendaTemRecebimentoBaixado()
{
    Query &parcelas = dtmOvani()->tblVendasRecebimentos;
    if (!parcelas.Active())
        parcelas.Open();
    const QDate dataVenda = dtmOvani()->tblVendas.FieldByName(QStringLiteral("DT_VENDA")).AsDateTime().date();
    const Field &recebido = parcelas.FieldByName(QStringLiteral("DT_RECEBIMENTO"));
    const Field &vencimento = parcelas.FieldByName(QStringLiteral("DT_VENCIMENTO"));
    // An instalment received on the sale day and also due that day does not count, which is how
    // zero-day instalments are written below, so such a sale can be relaunched. The scan leaves
    // the dataset at its end.
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next())
        if (!recebido.IsNull()
            && (recebido.AsDateTime().date() != dataVenda || vencimento.AsDateTime().date() != dataVenda))
            return true;
    return false;
}

QString LancarRecebimentosVenda()
{
    TdtmOvani &ovani = *dtmOvani();
    Query &venda = ovani.tblVendas;
    Query &parcelas = ovani.tblVendasRecebimentos;
    Connection &conexao = dtmSistema()->IBODatabase;
    auto daVenda = [&venda](const char *nome) -> Field & { return venda.FieldByName(QString::fromLatin1(nome)); };
    // Leaves any item edit first, so no item row stays in editing while the sale is read.
    ovani.tblVendasProdutos.CheckBrowseMode();

    // Each check returns its message before anything is written; an empty string means the
    // instalments were written.
    if (daVenda("ID_FORMARECEBIMENTO").AsInteger() == 0)
        return QStringLiteral("Selecione a Forma de Recebimento");
    if (daVenda("ID_PRAZORECEBIMENTO").AsInteger() == 0)
        return QStringLiteral("Selecione o Prazo de Recebimento");
    if (daVenda("ID_CONTA_CREDITO").AsInteger() == 0)
        return QStringLiteral("Selecione a Conta de Recebimento");
    Query prazo(conexao);
    lerLinhaRecebimentos(prazo, QStringLiteral("SELECT * FROM QSV_PRAZOSRECEBIMENTO WHERE ID_PRAZORECEBIMENTO = :ID"),
                         daVenda("ID_PRAZORECEBIMENTO").AsInteger());
    const QString tipo = prazo.FieldByName(QStringLiteral("TP_PRAZO")).AsString();
    const int quantidade = prazo.FieldByName(QStringLiteral("NR_PARCELAS")).AsInteger();
    // Only a parcelled term ("P") needs an instalment count; a fixed-day term ("F") always makes
    // one instalment.
    if (tipo == u"P" && quantidade == 0)
        return QStringLiteral("Prazo de Recebimento sem o NÚMERO DE PARCELAS");
    const QDate dataVenda = daVenda("DT_VENDA").AsDateTime().date();
    if (!parcelas.Active())
        parcelas.Open();
    if (VendaTemRecebimentoBaixado())
        return QStringLiteral("Esta NOTA DE VENDA tem recebimentos BAIXADOS e seus recebimentos não podem ser "
                                  "lançados novamente.");

    Query forma(conexao);
    lerLinhaRecebimentos(forma, QStringLiteral("SELECT * FROM QSV_FORMASRECEBIMENTO WHERE ID_FORMARECEBIMENTO = :ID"),
                         daVenda("ID_FORMARECEBIMENTO").AsInteger());
    Query financeiro(conexao);
    lerLinhaRecebimentos(financeiro, QStringLiteral("SELECT * FROM QSV_CONFIGURACAO"), QVariant());
    Query banco(conexao);
    lerLinhaRecebimentos(banco, QStringLiteral("SELECT * FROM QSV_CONTASBANCARIAS WHERE ID_PLANOCONTA = :ID"),
                         daVenda("ID_CONTA_CREDITO").AsInteger());
    // Slips are numbered only when a bank account belongs to the credit account, its form matches
    // the sale's, and its TP_DOCUMENTO is "A".
    const bool numeraBoletos = !banco.IsEmpty()
        && banco.FieldByName(QStringLiteral("ID_FORMARECEBIMENTO")).AsInteger() == daVenda("ID_FORMARECEBIMENTO").AsInteger()
        && banco.FieldByName(QStringLiteral("TP_DOCUMENTO")).AsString() == u"A";
    Query &cfg = ovani.tblConfiguracao;
    if (!cfg.Active())
        cfg.Open();
    const QString codigo = daVenda("CD_VENDA").AsString();
    // Instalments split this amount, which the configuration can reduce to a representative's
    // share. The fixed-day branch uses VL_TOTAL instead.
    const Currency total = ValorAReceberVenda();
    QStringList pedidos;
    if (!ovani.tblVendasPedidos.Active())
        ovani.tblVendasPedidos.Open();
    // Order codes are read before the transaction and written into every instalment's
    // TL_OBSERVACAO.
    for (ovani.tblVendasPedidos.First(); !ovani.tblVendasPedidos.Eof(); ovani.tblVendasPedidos.Next())
        pedidos << ovani.tblVendasPedidos.FieldByName(QStringLiteral("CD_PEDIDO")).AsString();

    TransactionScope transacao(conexao);
    // All old instalments are deleted. The settled check above lets only unsettled or
    // same-day-settled instalments reach this point.
    while (!parcelas.IsEmpty())
        parcelas.Delete();
    auto campo = [&parcelas](const char *nome) -> Field & { return parcelas.FieldByName(QString::fromLatin1(nome)); };
    // Writes one open instalment ("A") for the sale's whole VL_TOTAL, coded with the sale code
    // alone and due on the term's fixed day.
    if (tipo == u"F") {
        parcelas.Append();
        campo("TP_SITUACAO").SetAsString(QStringLiteral("A"));
        campo("CD_DEBITO").SetAsString(codigo);
        campo("VL_DOCUMENTO").SetAsCurrency(daVenda("VL_TOTAL").AsCurrency());
        campo("DT_VENCIMENTO").SetAsDateTime(
            VencimentoDiaFixo(dataVenda, prazo.FieldByName(QStringLiteral("NR_DIA")).AsInteger()).startOfDay());
        campo("DT_EMISSAO").SetAsDateTime(dataVenda.startOfDay());
        campo("ID_CONTA_CREDITO").SetAsInteger(daVenda("ID_CONTA_CREDITO").AsInteger());
        campo("TP_COBRANCA").SetAsString(QStringLiteral("S"));
        parcelas.Post();
    } else {
        // Every instalment starts from the same part, total / quantidade passed through
        // Arredondar; whatever the parts leave over is added to the last row below.
        const Currency parte = Arredondar(total / quantidade);
        auto taxa = [&financeiro](const char *nome) { return financeiro.FieldByName(QString::fromLatin1(nome)).AsFloat(); };
        Currency soma;
        for (int i = 1; i <= quantidade; ++i) {
            // The term holds one day count per instalment in NR_PRAZO_1, NR_PRAZO_2 and so on,
            // each counted from the sale date.
            const int dias = prazo.FieldByName(QStringLiteral("NR_PRAZO_%1").arg(i)).AsInteger();
            parcelas.Append();
            campo("CD_DEBITO").SetAsString(codigo + u'-' + letraParcela(i));
            // The sale code plus the last two digits of the instalment number: instalment 3 gives
            // the code plus "03", and instalment 123 gives the code plus "23".
            campo("CD_CREDITO").SetAsString(codigo + QStringLiteral("%1").arg(i, 2, 10, QChar(u'0')).right(2));
            campo("NR_PARCELA").SetAsInteger(i);
            campo("NR_PARCELAS").SetAsInteger(quantidade);
            campo("VL_DOCUMENTO").SetAsCurrency(parte);
            campo("DT_VENCIMENTO").SetAsDateTime(dataVenda.addDays(dias).startOfDay());
            // Fine and interest are set only when the form asks for them; both discounts are
            // always copied from the configuration.
            if (forma.FieldByName(QStringLiteral("TP_MULTA")).AsString() == u"S") {
                campo("PR_BOLETO_MULTA").SetAsFloat(taxa("PR_MULTA"));
                campo("VL_BOLETO_MULTA").SetAsCurrency(parteRecebimento(parte, taxa("PR_MULTA")));
            }
            if (forma.FieldByName(QStringLiteral("TP_JUROS")).AsString() == u"S") {
                campo("PR_BOLETO_JUROS").SetAsFloat(taxa("PR_JUROS"));
                campo("VL_BOLETO_JUROS").SetAsCurrency(parteRecebimento(parte, taxa("PR_JUROS")));
            }
            campo("PR_BOLETO_DESCONTO_DIA").SetAsFloat(taxa("PR_DESCONTO_DIA"));
            campo("VL_BOLETO_DESCONTO_DIA").SetAsCurrency(parteRecebimento(parte, taxa("PR_DESCONTO_DIA")));
            campo("PR_BOLETO_DESCONTO_FIXO").SetAsFloat(taxa("PR_DESCONTO_FIXO"));
            campo("VL_BOLETO_DESCONTO_FIXO").SetAsCurrency(parteRecebimento(parte, taxa("PR_DESCONTO_FIXO")));
            // A zero-day instalment is settled ("B") on the spot, for its full part, with the sale
            // date as its receipt date.
            if (dias == 0) {
                campo("VL_RECEBIMENTO").SetAsCurrency(parte);
                campo("DT_RECEBIMENTO").SetAsDateTime(dataVenda.startOfDay());
                campo("TP_SITUACAO").SetAsString(QStringLiteral("B"));
            }
            if (numeraBoletos) {
                // A number is drawn for every instalment, even when TP_NUMERO_BOLETOS is "N" and
                // CD_CREDITO keeps the code above. Either way, the bank's VL_COBRANCA becomes the
                // slip fee.
                const QString boleto = proximoBoleto(conexao, banco.FieldByName(QStringLiteral("ID_CONTABANCARIA")).AsInteger());
                if (cfg.FieldByName(QStringLiteral("TP_NUMERO_BOLETOS")).AsString() != u"N")
                    campo("CD_CREDITO").SetAsString(boleto);
                campo("VL_BOLETO_TAXA").SetAsCurrency(banco.FieldByName(QStringLiteral("VL_COBRANCA")).AsCurrency());
            }
            campo("TL_OBSERVACAO").SetAsString(pedidos.join(QStringLiteral(" | ")));
            QString instrucoes;
            // Both values are read back from the fields just set, so an instalment without
            // interest or fine gets empty instructions. Each instruction line ends with a carriage
            // return.
            if (campo("VL_BOLETO_JUROS").AsCurrency() > Currency())
                instrucoes += QStringLiteral("Após o vencimento cobrar juros de R$ ")
                    + FormatCurr(QStringLiteral("#,##0.00"), campo("VL_BOLETO_JUROS").AsCurrency()) + QStringLiteral(" ao dia\r");
            if (campo("VL_BOLETO_MULTA").AsCurrency() > Currency())
                instrucoes += QStringLiteral("Após o vencimento cobrar multa de R$ ")
                    + FormatCurr(QStringLiteral("#,##0.00"), campo("VL_BOLETO_MULTA").AsCurrency()) + u'\r';
            campo("TL_INSTRUCOES").SetAsString(instrucoes);
            campo("TL_MENSAGENS").SetAsString(QStringLiteral("Nota Fiscal ") + codigo);
            parcelas.Post();
            // soma adds up the parts as first written, before the leftover is applied.
            soma += parte;
        }
        // The last one by due date takes what the rounding left.
        if (total - soma != Currency()) {
            parcelas.Last();
            parcelas.Edit();
            // The leftover is added to the last row's value, rounded, and posted there.
            campo("VL_DOCUMENTO").SetAsCurrency(Arredondar(campo("VL_DOCUMENTO").AsCurrency() + (total - soma)));
            parcelas.Post();
        }
    }
    transacao.Commit();
    // Leaves the first instalment current.
    parcelas.First();
    return QString();
}

Currency ValorAReceberVenda()
{
    Query &venda = dtmOvani()->tblVendas;
    auto daVenda = [&venda](const char *nome) -> Field & { return venda.FieldByName(QString::fromLatin1(nome)); };
    Query &cfg = dtmOvani()->tblConfiguracao;
    if (!cfg.Active())
        cfg.Open();
    const Currency total = daVenda("VL_TOTAL").AsCurrency();
    // Any TP_APLICACAO other than "R" bills the whole total.
    if (cfg.FieldByName(QStringLiteral("TP_APLICACAO")).AsString() != u"R")
        return total;
    // A fixed-day term bills the total in its one instalment.
    Connection &conexao = dtmSistema()->IBODatabase;
    Query consulta(conexao);
    lerLinhaRecebimentos(consulta, QStringLiteral("SELECT TP_PRAZO FROM QSV_PRAZOSRECEBIMENTO WHERE ID_PRAZORECEBIMENTO = :ID"),
                         daVenda("ID_PRAZORECEBIMENTO").AsInteger());
    if (consulta.FieldByName(QStringLiteral("TP_PRAZO")).AsString() == u"F")
        return total;
    consulta.Close();
    lerLinhaRecebimentos(consulta, QStringLiteral("SELECT PR_REPRESENTANTE FROM OVN_FABRICANTES WHERE ID_FABRICANTE = :ID"),
                         daVenda("ID_FABRICANTE").AsInteger());
    // Otherwise the amount is the sale manufacturer's PR_REPRESENTANTE percentage of the total:
    // 1000.00 at 10 gives 100.00.
    return total * (consulta.FieldByName(QStringLiteral("PR_REPRESENTANTE")).AsFloat() / 100);
}

bool ContaCreditoAtivaVenda()
{
    Query conta(dtmSistema()->IBODatabase);
    // True only when the sale's credit account exists with TP_CONTA 'A', TP_SITUACAO 'A' and
    // TP_CONTACORRENTE 'S'.
    lerLinhaRecebimentos(conta,
                         QStringLiteral("SELECT ID_PLANOCONTA FROM QSV_PLANOCONTAS WHERE ID_PLANOCONTA = :ID AND "
                                        "TP_CONTA = 'A' AND TP_SITUACAO = 'A' AND TP_CONTACORRENTE = 'S'"),
                         dtmOvani()->tblVendas.FieldByName(QStringLiteral("ID_CONTA_CREDITO")).Value());
    return !conta.IsEmpty();
}

void LancarPedidosEmRecebimentos(const QList<int> &vendas)
{
    Connection &conexao = dtmSistema()->IBODatabase;
    TransactionScope transacao(conexao);
    // Each sale's distinct order codes, sorted and joined by " | ", overwrite TL_OBSERVACAO on its
    // 'OVN'/'R' receivables; a sale without orders gets empty text. One commit covers all the
    // sales.
    for (const int venda : vendas) {
        Query pedidos(conexao);
        lerLinhaRecebimentos(pedidos, QStringLiteral("SELECT DISTINCT CD_PEDIDO FROM OVN_VW_VENDAS_PEDIDOS "
                                                     "WHERE ID_VENDA = :ID ORDER BY CD_PEDIDO"),
                             venda);
        QStringList codigos;
        for (; !pedidos.Eof(); pedidos.Next())
            codigos << pedidos.FieldByName(QStringLiteral("CD_PEDIDO")).AsString();
        ExecutarComando(conexao,
                        QStringLiteral("UPDATE QSV_RECEBIMENTOS SET TL_OBSERVACAO = CAST(:PEDIDOS AS VARCHAR(4000)), ID_USUARIO = :USUARIO, "
                                       "DT_ATUALIZACAO = :AGORA WHERE ID_LANCAMENTO = :ID AND "
                                       "TP_LANCAMENTO = 'OVN' AND TP_RECEBIMENTO = 'R'"),
                        {{QStringLiteral("PEDIDOS"), codigos.join(QStringLiteral(" | "))},
                         {QStringLiteral("USUARIO"), dtmSistema()->IdUsuario},
                         {QStringLiteral("AGORA"), Now().toQDateTime()},
                         {QStringLiteral("ID"), venda}});
    }
    transacao.Commit();
}

void PadroesFormaRecebimentoVenda()
{
    Query &venda = dtmOvani()->tblVendas;
    const QVariant forma = venda.FieldByName(QStringLiteral("ID_FORMARECEBIMENTO")).Value();
    // With no form chosen, the sale is left as it is.
    if (forma.isNull() || !forma.isValid())
        return;
    Query padroes(dtmSistema()->IBODatabase);
    lerLinhaRecebimentos(padroes,
                         QStringLiteral("SELECT ID_PRAZORECEBIMENTO, ID_CONTA_CORRENTE FROM QSV_FORMASRECEBIMENTO "
                                        "WHERE ID_FORMARECEBIMENTO = :ID"),
                         forma);
    if (padroes.IsEmpty())
        return;
    // Each default is copied only when the form has one, so a null default keeps the sale's value.
    // The form's current account goes into the sale's credit account.
    for (const auto &[daForma, daVenda] : {std::pair{"ID_PRAZORECEBIMENTO", "ID_PRAZORECEBIMENTO"},
                                          std::pair{"ID_CONTA_CORRENTE", "ID_CONTA_CREDITO"}}) {
        const Field &padrao = padroes.FieldByName(QString::fromLatin1(daForma));
        if (!padrao.IsNull())
            venda.FieldByName(QString::fromLatin1(daVenda)).SetAsInteger(padrao.AsInteger());
    }
}
