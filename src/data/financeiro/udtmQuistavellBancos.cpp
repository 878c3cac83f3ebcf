// Bank and cash accounts with one row per account and day and the day's
// movements, cheques issued and their automatic numbers, transfers and
// billing remittances. A day row carries its balance into its account, and
// a cheque takes its account's next number, each in one transaction with
// the row it belongs to.

#include "data/financeiro/udtmQuistavell.h"

#include "core/RegrasDataset.h"
#include "core/udtmSistema.h"
#include "data/financeiro/udtmQuistavellCalculos.h"
#include "data/financeiro/udtmQuistavellSql.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/DialogService.h"

#include <QElapsedTimer>
#include <QThread>

using namespace Qt::StringLiterals;
using quistavell::detalheComId;

namespace {

// Width of QSV_CONTASBANCARIAS.CD_CHEQUE and QSV_CHEQUES.CD_CHEQUE.
constexpr int LarguraNumeroCheque = 10;

// automatico is true when the account's TP_CHEQUE is "A". numero is the last number as stored in
// CD_CHEQUE.
struct UltimoCheque {
    bool automatico = false;
    QString numero;
};

// The account's numbering, its row held until the transaction ends so that
// no other workstation takes the same number. Another workstation issuing a
// cheque on the same account at the same moment is waited for.
UltimoCheque travarUltimoCheque(Connection &conexao, const QVariant &conta, int esperaSegundos)
{
    // The timer bounds the total wait across every retry, not each single try.
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        try {
            // Scoped to one attempt: it ends before the catch below, so handleError runs without
            // it.
            Connection::CallerTellsRefusals semAviso(conexao);
            Query linha(conexao);
            // WITH LOCK holds the row until the transaction that called this ends. A second
            // workstation's read of the same account then fails with a conflict and retries.
            linha.SetSQL(u"SELECT TP_CHEQUE, CD_CHEQUE FROM QSV_CONTASBANCARIAS "
                         "WHERE ID_CONTABANCARIA = :CONTA WITH LOCK"_s);
            linha.ParamByName(u"CONTA"_s).SetValue(conta);
            linha.Open();
            return {linha.FieldByName(u"TP_CHEQUE"_s).AsString() == u"A",
                    linha.FieldByName(u"CD_CHEQUE"_s).AsString()};
        } catch (DatabaseError &erro) {
            // Any other database error goes to handleError at once. A conflict does so only once
            // the wait reaches esperaSegundos (for example 5 seconds, i.e. 5000 ms).
            if (!erro.anotherTransactionInTheWay() || espera.elapsed() >= qint64(esperaSegundos) * 1000)
                conexao.handleError(erro);
            // Tries again every 50 ms, roughly twenty times a second, until the wait runs out.
            QThread::msleep(50);
        }
    }
}

// The day's payables, receivables and transfers of a current account
// (ID_PLANOCONTA) by the column that dates them on that account.
QString pagamentosDoDia(const QString &data)
{
    // The date column is pasted into the text. For example, pagamentosDoDia("DT_DEBITO") filters
    // "P.DT_DEBITO = :DT_MOVIMENTO". The parameters take their names from the day row's fields
    // ID_PLANOCONTA and DT_MOVIMENTO.
    return quistavell::selecaoPagamentos()
           + u"WHERE P.ID_CONTA_DEBITO = :ID_PLANOCONTA AND P.%1 = :DT_MOVIMENTO ORDER BY P.DT_VENCIMENTO"_s.arg(data);
}

QString recebimentosDoDia(const QString &data)
{
    return quistavell::selecaoRecebimentos()
           + u"WHERE R.ID_CONTA_CREDITO = :ID_PLANOCONTA AND R.%1 = :DT_MOVIMENTO ORDER BY R.DT_VENCIMENTO"_s.arg(data);
}

// Takes a transfer whether the account is debited or credited, so one list shows both directions.
const QString TransferenciasDoDia =
    u"SELECT T.*, D.TX_TITULO AS TX_CONTA_DEBITO, C.TX_TITULO AS TX_CONTA_CREDITO FROM QSV_TRANSFERENCIAS T "
    "LEFT JOIN QSV_PLANOCONTAS D ON D.ID_PLANOCONTA = T.ID_CONTA_DEBITO "
    "LEFT JOIN QSV_PLANOCONTAS C ON C.ID_PLANOCONTA = T.ID_CONTA_CREDITO "
    "WHERE (T.ID_CONTA_DEBITO = :ID_PLANOCONTA OR T.ID_CONTA_CREDITO = :ID_PLANOCONTA) "
    "AND T.DT_TRANSFERENCIA = :DT_MOVIMENTO ORDER BY T.ID_TRANSFERENCIA"_s;

QString chequesDoDia(const QString &data)
{
    // Cheques are tied to the bank account itself, not to its analytic account. Their master
    // fields are therefore ID_CONTABANCARIA and DT_MOVIMENTO.
    return u"SELECT * FROM QSV_CHEQUES WHERE ID_CONTABANCARIA = :ID_CONTABANCARIA AND %1 = :DT_MOVIMENTO "
           "ORDER BY CD_CHEQUE"_s.arg(data);
}

// A day row shows its account's analytic account.
void contaDoDia(Query &dia, Query &contas)
{
    // The day table has no ID_PLANOCONTA of its own. The calculated field copies it from the
    // account row current in `contas`, so the day's movement queries can filter by it.
    dia.AddCalculatedField(u"ID_PLANOCONTA"_s, FieldType::Integer);
    dia.OnCalcFields = [&contas](Dataset &d) {
        d.FieldByName(u"ID_PLANOCONTA"_s).SetValue(contas.FieldByName(u"ID_PLANOCONTA"_s).Value());
    };
}

} // namespace

void TdtmQuistavell::prepararBancos()
{
    Declarar(tblContasBancarias, u"tblContasBancarias"_s,
            u"SELECT * FROM QSV_CONTASBANCARIAS ORDER BY TX_DESCRICAO"_s);
    // Registers the table that Ordenar uses for this dataset.
    m_ordens[&tblContasBancarias] = u"QSV_CONTASBANCARIAS"_s;
    // The same rules go on the list and on the query by account id. An account edited through
    // either one keeps its analytic account in step.
    regrasContasBancarias(tblContasBancarias);
    Declarar(qryContaBancariaPorConta, u"qryContaBancariaPorConta"_s,
            u"SELECT * FROM QSV_CONTASBANCARIAS WHERE ID_PLANOCONTA = :ID_PLANOCONTA"_s);
    regrasContasBancarias(qryContaBancariaPorConta);
    Declarar(tblContasCaixa, u"tblContasCaixa"_s, u"SELECT * FROM QSV_CONTASCAIXA ORDER BY TX_DESCRICAO"_s);
    regrasContasCaixa(tblContasCaixa);
    Declarar(qryContaCaixaPorConta, u"qryContaCaixaPorConta"_s,
            u"SELECT * FROM QSV_CONTASCAIXA WHERE ID_PLANOCONTA = :ID_PLANOCONTA"_s);
    regrasContasCaixa(qryContaCaixaPorConta);

    // Cheques issued on the current bank account.
    detalheComId(tblCheques, u"tblCheques"_s, u"QSV_CHEQUES"_s, u"ID_CHEQUE"_s, tblContasBancarias,
                 u"ID_CONTABANCARIA"_s, u"CD_CHEQUE"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"DT_EMISSAO"_s, [this] { return QVariant(Hoje().toQDateTime()); })
        .Padrao(u"DT_VENCIMENTO"_s, [this] { return QVariant(Hoje().toQDateTime()); });
    // This runs the cheque numbering inside the post's transaction.
    tblCheques.BeforePost = [this](Dataset &d) { tblChequesBeforePost(d); };
    RegrasDataset(tblCheques).Carimbo();
    // Filled with the amount in words by tblChequesCalcFields.
    tblCheques.AddCalculatedField(u"TX_EXTENSO"_s, FieldType::String, 250);
    tblCheques.AddCalculatedField(u"TX_CONTABANCARIA"_s, FieldType::String, 60);
    tblCheques.OnCalcFields = [this](Dataset &d) { tblChequesCalcFields(d); };
    RegrasDataset(DeclararDetalhe(tblChequesPagamentos, u"tblChequesPagamentos"_s,
                                 quistavell::selecaoPagamentos()
                                     + u"WHERE P.ID_CHEQUE = :ID_CHEQUE ORDER BY P.DT_VENCIMENTO"_s,
                                 tblCheques, u"ID_CHEQUE"_s))
        .MestreAntes(tblCheques)
        .Carimbo();
    quistavell::escreveEm(tblChequesPagamentos, quistavell::selecaoPagamentos(), u"QSV_PAGAMENTOS"_s, u"P"_s,
                          u"ID_PAGAMENTO"_s);
    const QString transferenciasCheque = u"SELECT T.*, C.TX_TITULO AS TX_CONTA_CREDITO FROM QSV_TRANSFERENCIAS T "
                                         "LEFT JOIN QSV_PLANOCONTAS C ON C.ID_PLANOCONTA = T.ID_CONTA_CREDITO "_s;
    quistavell::comNomes(tblChequesTransferencias, u"tblChequesTransferencias"_s, transferenciasCheque,
                         u"WHERE T.ID_CHEQUE = :ID_CHEQUE ORDER BY T.ID_TRANSFERENCIA"_s, u"QSV_TRANSFERENCIAS"_s,
                         u"T"_s, u"ID_TRANSFERENCIA"_s, &tblCheques, u"ID_CHEQUE"_s)
        .MestreAntes(tblCheques)
        .Carimbo();
    // The new-record event gives each transfer its date and debit account from the cheque and the
    // bank account.
    tblChequesTransferencias.OnNewRecord = [this](Dataset &d) { tblChequesTransferenciasAfterInsert(d); };

    detalheComId(tblRemessas, u"tblRemessas"_s, u"QSV_REMESSAS"_s, u"ID_REMESSA"_s, tblContasBancarias,
                 u"ID_CONTABANCARIA"_s, u"ID_REMESSA"_s);
    tblRemessas.OnNewRecord = [this](Dataset &d) { tblRemessasAfterInsert(d); };

    // Day rows and the day's movements.
    struct Dia {
        Query &dias;
        Query &contas;
        const char16_t *nome;
        const char16_t *tabela;
        const char16_t *chaveConta;
        void (TdtmQuistavell::*beforePost)(Dataset &);
    };
    // Bank and cash day rows get the same setup. Only the dataset, table, account key and
    // BeforePost handler differ.
    for (const Dia &dia : {Dia{tblBancario, tblContasBancarias, u"tblBancario", u"QSV_BANCARIO", u"ID_CONTABANCARIA",
                               &TdtmQuistavell::tblBancarioBeforePost},
                           Dia{tblCaixa, tblContasCaixa, u"tblCaixa", u"QSV_CAIXA", u"ID_CONTACAIXA",
                               &TdtmQuistavell::tblCaixaBeforePost}}) {
        detalheComId(dia.dias, QString::fromUtf16(dia.nome), QString::fromUtf16(dia.tabela), u"ID_MOVIMENTO"_s,
                     dia.contas, QString::fromUtf16(dia.chaveConta), u"DT_MOVIMENTO"_s)
            .Padrao(u"TP_SITUACAO"_s, u"A"_s);
        // The member-function pointer is captured by value, so one lambda form calls the right
        // handler for each kind of day.
        dia.dias.BeforePost = [this, antes = dia.beforePost](Dataset &d) { (this->*antes)(d); };
        RegrasDataset(dia.dias).Carimbo();
        contaDoDia(dia.dias, dia.contas);
    }

    // The day row's calculated ID_PLANOCONTA and its date select its movements.
    const QString pelaContaEData = u"ID_PLANOCONTA;DT_MOVIMENTO"_s;
    struct DiaDaConta {
        Query &pagamentos;
        Query &recebimentos;
        Query &transferencias;
        Dataset &dia;
        QString nome;
        QString dataPagamento;
        QString dataRecebimento;
    };
    // Bank movements are dated by DT_DEBITO and DT_CREDITO, cash movements by DT_PAGAMENTO and
    // DT_RECEBIMENTO.
    for (const DiaDaConta &conta :
         {DiaDaConta{tblBancarioPagamentos, tblBancarioRecebimentos, tblBancarioTransferencias, tblBancario,
                     u"tblBancario"_s, u"DT_DEBITO"_s, u"DT_CREDITO"_s},
          DiaDaConta{tblCaixaPagamentos, tblCaixaRecebimentos, tblCaixaTransferencias, tblCaixa, u"tblCaixa"_s,
                     u"DT_PAGAMENTO"_s, u"DT_RECEBIMENTO"_s}}) {
        // The name is built from the day's name, for example "tblBancarioPagamentos".
        DeclararDetalhe(conta.pagamentos, conta.nome + u"Pagamentos"_s, pagamentosDoDia(conta.dataPagamento),
                       conta.dia, pelaContaEData);
        mostrarNomes(conta.pagamentos, {{u"TX_TIPOPAGAMENTO"_s, u"ID_TIPOPAGAMENTO"_s, &lstTiposPagamento}});
        DeclararDetalhe(conta.recebimentos, conta.nome + u"Recebimentos"_s, recebimentosDoDia(conta.dataRecebimento),
                       conta.dia, pelaContaEData);
        mostrarNomes(conta.recebimentos,
                     {{u"TX_TIPORECEBIMENTO"_s, u"ID_TIPORECEBIMENTO"_s, &lstTiposRecebimento}});
        DeclararDetalhe(conta.transferencias, conta.nome + u"Transferencias"_s, TransferenciasDoDia, conta.dia,
                       pelaContaEData);
    }
    DeclararDetalhe(tblBancarioEmitidos, u"tblBancarioEmitidos"_s, chequesDoDia(u"DT_EMISSAO"_s), tblBancario,
                   u"ID_CONTABANCARIA;DT_MOVIMENTO"_s);
    DeclararDetalhe(tblBancarioCompensados, u"tblBancarioCompensados"_s, chequesDoDia(u"DT_COMPENSACAO"_s),
                   tblBancario, u"ID_CONTABANCARIA;DT_MOVIMENTO"_s);

    RegrasDataset(Declarar(tblTransferencias, u"tblTransferencias"_s,
                          u"SELECT * FROM QSV_TRANSFERENCIAS ORDER BY DT_TRANSFERENCIA"_s))
        .Id(u"ID_TRANSFERENCIA"_s, u"QSV_TRANSFERENCIAS"_s)
        .Carimbo();
}

void TdtmQuistavell::regrasContasBancarias(Query &contas)
{
    // A new bank account starts active, with TP_DOCUMENTO "S", document 00000 and print mode "W".
    RegrasDataset(contas)
        .Id(u"ID_CONTABANCARIA"_s, u"QSV_CONTASBANCARIAS"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"TP_DOCUMENTO"_s, u"S"_s)
        .Padrao(u"CD_DOCUMENTO"_s, u"00000"_s)
        .Padrao(u"TP_IMPRESSAO_CHEQUES"_s, u"W"_s);
    ligarContaDoCadastro(contas, [this](Dataset &d) { cadastroBeforePost(d); });
    RegrasDataset(contas).Carimbo();
}

void TdtmQuistavell::regrasContasCaixa(Query &contas)
{
    RegrasDataset(contas).Id(u"ID_CONTACAIXA"_s, u"QSV_CONTASCAIXA"_s).Padrao(u"TP_SITUACAO"_s, u"A"_s);
    ligarContaDoCadastro(contas, [this](Dataset &d) { cadastroBeforePost(d); });
    RegrasDataset(contas).Carimbo();
}

void TdtmQuistavell::tblChequesBeforePost(Dataset &cheques)
{
    // Only a newly inserted cheque is numbered; editing a cheque never changes its number. The
    // inner post from postarEmTransacao also returns here.
    if (postandoJunto(cheques) || cheques.State() != DatasetState::Insert)
        return;
    // Read before the transaction, since the account does not change while the cheque is posted.
    const QVariant conta = cheques.FieldByName(u"ID_CONTABANCARIA"_s).Value();
    bool numerado = false;
    postarEmTransacao(
        cheques,
        [&] {
            // The lock taken here lasts until Commit, so two workstations cannot take the same
            // next number.
            const UltimoCheque ultimo =
                travarUltimoCheque(conexaoSistema(), conta, dtmSistema()->EsperaContadorSegundos);
            // With manual numbering the lock is still taken, and the cheque is still posted inside
            // the transaction.
            if (!ultimo.automatico)
                return; // the typed number stays
            // Empty when the stored number is not a valid number of at most LarguraNumeroCheque
            // digits.
            const std::optional<QString> proximo = ProximoNumeroCheque(ultimo.numero, LarguraNumeroCheque);
            if (!proximo) {
                Dialogs().Warning(u"O número do último cheque da conta bancária (%1) não é um número válido. "
                                  "Corrija-o no cadastro da conta antes de emitir o cheque."_s.arg(ultimo.numero));
                // Stops the post before the UPDATE below has run, so neither the account nor the
                // cheque is written.
                Abort();
            }
            // The account's last number is written before the cheque's Post, in the same
            // transaction, and the cheque then takes that number.
            ExecutarComando(conexaoSistema(),
                                 u"UPDATE QSV_CONTASBANCARIAS SET CD_CHEQUE = :NUMERO "
                                 "WHERE ID_CONTABANCARIA = :CONTA"_s,
                                 {{u"NUMERO"_s, *proximo}, {u"CONTA"_s, conta}});
            cheques.FieldByName(u"CD_CHEQUE"_s).SetAsString(*proximo);
            numerado = true;
        },
        {});
    // The bank account row is read again so that its shown CD_CHEQUE matches the database. This is
    // skipped while a user is editing it.
    if (numerado)
        releiaSeLivre(tblContasBancarias);
}

void TdtmQuistavell::tblChequesCalcFields(Dataset &cheques)
{
    cheques.FieldByName(u"TX_EXTENSO"_s)
        .SetAsString(ValorPorExtenso(Extenso, cheques.FieldByName(u"VL_CHEQUE"_s).AsCurrency(), false));
    // The name comes from the bank account row current now. It is empty when the accounts are
    // closed.
    cheques.FieldByName(u"TX_CONTABANCARIA"_s)
        .SetAsString(tblContasBancarias.Active() ? tblContasBancarias.FieldByName(u"TX_DESCRICAO"_s).AsString()
                                                 : QString());
}

void TdtmQuistavell::tblChequesTransferenciasAfterInsert(Dataset &transferencias)
{
    // A cheque's transfer defaults to the cheque's issue date and debits the current bank
    // account's analytic account.
    transferencias.FieldByName(u"DT_TRANSFERENCIA"_s).SetValue(tblCheques.FieldByName(u"DT_EMISSAO"_s).Value());
    transferencias.FieldByName(u"ID_CONTA_DEBITO"_s)
        .SetValue(tblContasBancarias.FieldByName(u"ID_PLANOCONTA"_s).Value());
}

void TdtmQuistavell::tblRemessasAfterInsert(Dataset &remessas)
{
    remessas.FieldByName(u"ID_USUARIO"_s).SetAsInteger(dtmSistema()->IdUsuario);
    remessas.FieldByName(u"ID_CONTABANCARIA"_s).SetValue(tblContasBancarias.FieldByName(u"ID_CONTABANCARIA"_s).Value());
    // Uses Agora, so a clock set in Relogio applies here.
    remessas.FieldByName(u"DT_CRIACAO"_s).SetAsDateTime(Agora().toQDateTime());
}

void TdtmQuistavell::tblCaixaBeforePost(Dataset &caixa)
{
    // Skipped during the inner post, which postarSaldoDoDia starts itself.
    if (!postandoJunto(caixa))
        postarSaldoDoDia(caixa, u"QSV_CONTASCAIXA"_s, u"ID_CONTACAIXA"_s, u"VL_SALDO"_s, tblContasCaixa);
}

void TdtmQuistavell::tblBancarioBeforePost(Dataset &bancario)
{
    if (!postandoJunto(bancario))
        postarSaldoDoDia(bancario, u"QSV_CONTASBANCARIAS"_s, u"ID_CONTABANCARIA"_s, u"VL_SALDO_BANCARIO"_s,
                         tblContasBancarias);
}

void TdtmQuistavell::postarSaldoDoDia(Dataset &dia, const QString &tabelaConta, const QString &chaveConta,
                                      const QString &campoSaldo, Query &contas)
{
    const QVariant data = dia.FieldByName(u"DT_MOVIMENTO"_s).Value();
    // With no date the function returns without a transaction, and the outer Post writes the day
    // row alone, leaving the account's balance untouched.
    if (!data.isValid())
        return;
    // Collected before the post. AGORA uses the workstation clock, not Relogio.
    const QVariantMap parametros{{u"CONTA"_s, dia.FieldByName(chaveConta).Value()},
                                 {u"SALDO"_s, QVariant::fromValue(dia.FieldByName(u"VL_SALDO_ATUAL"_s).AsCurrency())},
                                 {u"DATA"_s, data},
                                 {u"USUARIO"_s, dtmSistema()->IdUsuario},
                                 {u"AGORA"_s, Now().toQDateTime()}};
    int alteradas = 0;
    // The account keeps the balance of its latest day: a row of an earlier
    // day (one corrected later) leaves it alone.
    postarEmTransacao(dia, {}, [&] {
        alteradas = ExecutarComando(
            conexaoSistema(),
            u"UPDATE %1 SET %2 = :SALDO, DT_SALDO = :DATA, ID_USUARIO = :USUARIO, DT_ATUALIZACAO = :AGORA "
            "WHERE %3 = :CONTA AND (DT_SALDO IS NULL OR DT_SALDO <= :DATA)"_s.arg(tabelaConta, campoSaldo, chaveConta),
            parametros);
    });
    // The accounts are reread only when their balance actually changed.
    if (alteradas > 0)
        releiaSeLivre(contas);
}
