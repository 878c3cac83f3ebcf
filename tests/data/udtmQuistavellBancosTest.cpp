// Bank and cash accounts: automatic cheque numbers taken once each, the
// balance of the latest day, the day's movements, transfers by cheque and
// remittances.

#include "QuistavellTestSupport.h"

#include "platform/db/TransactionScope.h"

#include <QThread>

#include <future>
#include <thread>

// The fixture adds bank account 7 tied to an analytic account, a helper that issues a cheque, and
// a reader for the last cheque number the account has stored.
class QuistavellBancosTest : public QuistavellTest {
protected:
    // A bank account with its analytic account, current in its dataset.
    void contaBancaria(const char *tipoCheque, const char *ultimoCheque)
    {
        // m_planoBanco keeps the analytic account's key so tests can compare debit and credit
        // columns with it.
        m_planoBanco = conta("BANCO DO BRASIL", "1.1.02");
        // Key 7 is fixed so the helpers and queries can address the account directly. TP_CHEQUE
        // chooses automatic ('A') or manual ('M') numbering, and CD_CHEQUE holds the last cheque
        // number as text.
        executar(QStringLiteral("INSERT INTO QSV_CONTASBANCARIAS (ID_CONTABANCARIA, TX_DESCRICAO, ID_PLANOCONTA, "
                                "TP_CHEQUE, CD_CHEQUE) VALUES (7, 'BANCO DO BRASIL', %1, '%2', '%3')")
                     .arg(m_planoBanco)
                     .arg(QLatin1String(tipoCheque), QLatin1String(ultimoCheque)));
        // Opening the accounts first leaves account 7 current, and the first test shows each new
        // cheque is stored under account 7.
        dtm->tblContasBancarias.Open();
        dtm->tblCheques.Open();
    }

    // Issues a cheque of `valor` on the current bank account.
    void emitirCheque(const char *quanto, const QString &numeroDigitado = QString())
    {
        Query &cheques = dtm->tblCheques;
        cheques.Append();
        cheques.FieldByName("VL_CHEQUE").SetAsCurrency(reais(quanto));
        cheques.FieldByName("TX_NOMINAL").SetAsString("Madeireira Sul");
        // An empty numeroDigitado leaves CD_CHEQUE unset, so an automatic account supplies the
        // number on Post.
        if (!numeroDigitado.isEmpty())
            cheques.FieldByName("CD_CHEQUE").SetAsString(numeroDigitado);
        cheques.Post();
    }

    // Reads the table directly rather than a dataset, so it shows what was actually committed.
    QString ultimoChequeDaConta() { return valor("SELECT CD_CHEQUE FROM QSV_CONTASBANCARIAS WHERE ID_CONTABANCARIA = 7"); }

    // Stays 0 until contaBancaria runs.
    int m_planoBanco = 0;
};

TEST_F(QuistavellBancosTest, AnAutomaticAccountNumbersItsChequesAndKeepsTheLastNumber)
{
    hoje(2024, 6, 3);
    contaBancaria("A", "000123");
    emitirCheque("150.00");
    Query &cheques = dtm->tblCheques;
    // 000123 plus one, kept at six digits with leading zeros.
    EXPECT_EQ(cheques.FieldByName("CD_CHEQUE").AsString(), "000124");
    EXPECT_EQ(ultimoChequeDaConta(), "000124");
    // The open accounts dataset shows the new last number as well, not only the table.
    EXPECT_EQ(dtm->tblContasBancarias.FieldByName("CD_CHEQUE").AsString(), "000124");
    // The cheque is stored with situation A, account 7 and user 3.
    EXPECT_EQ(valor("SELECT TP_SITUACAO || ' ' || ID_CONTABANCARIA || ' ' || ID_USUARIO FROM QSV_CHEQUES"), "A 7 3");
    EXPECT_EQ(cheques.FieldByName("DT_EMISSAO").AsDateTime(), em(2024, 6, 3));
    EXPECT_EQ(cheques.FieldByName("DT_VENCIMENTO").AsDateTime(), em(2024, 6, 3));
    // The amount 150.00 written out in words, in the module's own format.
    EXPECT_EQ(cheques.FieldByName("TX_EXTENSO").AsString(), "(cento e cinqüenta Reais )");
    EXPECT_EQ(cheques.FieldByName("TX_CONTABANCARIA").AsString(), "BANCO DO BRASIL");

    // Editing a cheque takes no number.
    cheques.Edit();
    cheques.FieldByName("TX_NOMINAL").SetAsString("Outro");
    cheques.Post();
    // Still 000124, because editing draws no number; only an insert does.
    EXPECT_EQ(ultimoChequeDaConta(), "000124");

    // 999999 plus one is 1000000. The zero padding does not cut it back to six digits, so the
    // number grows to seven.
    executar("UPDATE QSV_CONTASBANCARIAS SET CD_CHEQUE = '999999' WHERE ID_CONTABANCARIA = 7");
    emitirCheque("10.00");
    EXPECT_EQ(valores("SELECT CD_CHEQUE FROM QSV_CHEQUES ORDER BY ID_CHEQUE"), (QStringList{"000124", "1000000"}));
    EXPECT_EQ(ultimoChequeDaConta(), "1000000");
}

TEST_F(QuistavellBancosTest, AManualAccountKeepsTheTypedNumber)
{
    contaBancaria("M", "000123");
    emitirCheque("20.00", "870011");
    // A manual account stores the typed number and leaves the account's last number at 000123.
    EXPECT_EQ(valor("SELECT CD_CHEQUE FROM QSV_CHEQUES"), "870011");
    EXPECT_EQ(ultimoChequeDaConta(), "000123");
}

TEST_F(QuistavellBancosTest, ALastNumberThatIsNotANumberRefusesTheCheque)
{
    contaBancaria("A", "12A");
    // Queues Ok as the answer to the message shown before the abort.
    dialogs->Answer(DialogService::Ok);
    EXPECT_THROW(emitirCheque("20.00"), EAbort);
    EXPECT_EQ(dialogs->lastText(),
              QString::fromUtf8("O número do último cheque da conta bancária (12A) não é um número válido. "
                                "Corrija-o no cadastro da conta antes de emitir o cheque."));
    // Nothing reached the table, and the account's bad value is left as it was.
    EXPECT_EQ(contar("QSV_CHEQUES"), 0);
    EXPECT_EQ(ultimoChequeDaConta(), "12A");
    // The cheque stays as typed, to be posted once the account is mended.
    EXPECT_EQ(dtm->tblCheques.State(), DatasetState::Insert);
    EXPECT_EQ(dtm->tblCheques.FieldByName("VL_CHEQUE").AsCurrency(), reais("20"));
    executar("UPDATE QSV_CONTASBANCARIAS SET CD_CHEQUE = '000040' WHERE ID_CONTABANCARIA = 7");
    // Once the last number is a valid 000040, the same pending insert posts and takes 000041.
    dtm->tblCheques.Post();
    EXPECT_EQ(valor("SELECT CD_CHEQUE FROM QSV_CHEQUES"), "000041");
}

TEST_F(QuistavellBancosTest, ACheckIssuedWhileAnotherWorkstationHoldsTheAccountTakesTheNumberAfterIts)
{
    contaBancaria("A", "000123");
    // The other thread fulfils this promise after its update runs but before it commits, so the
    // cheque is issued while that row is held.
    std::promise<void> segurando;
    // Another workstation issues cheque 000500 on the same account and
    // commits a moment later.
    std::thread outra([&, caminho = database().path()] {
        Connection conexao;
        conexao.SetDatabaseName(caminho);
        conexao.Connect();
        {
            TransactionScope transacao(conexao);
            Query numero(conexao);
            numero.SetSQL("UPDATE QSV_CONTASBANCARIAS SET CD_CHEQUE = '000500' WHERE ID_CONTABANCARIA = 7");
            numero.ExecSQL();
            // Signals only after ExecSQL, so the account row is already changed inside the open
            // transaction.
            segurando.set_value();
            // Holds the uncommitted change for 400 ms before committing.
            QThread::msleep(400);
            transacao.Commit();
        }
        conexao.Disconnect();
    });
    // Blocks until the other workstation holds the row.
    segurando.get_future().wait();
    // Without waiting for the row, the cheque tries again until the other
    // workstation is done.
    sistema().IBODatabase.SetLockTimeout(0);
    emitirCheque("35.00");
    outra.join();
    // After the other commit the cheque reads 000500 and takes 000501, not 000124 from the value
    // it saw before.
    EXPECT_EQ(valor("SELECT CD_CHEQUE FROM QSV_CHEQUES"), "000501");
    EXPECT_EQ(ultimoChequeDaConta(), "000501");
    // No dialog appeared, so the conflict was retried without asking the user.
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(QuistavellBancosTest, AnAccountKeepsTheBalanceOfItsLatestDay)
{
    const int planoCaixa = conta("CAIXA DA LOJA", "1.1.01");
    executar(QStringLiteral("INSERT INTO QSV_CONTASCAIXA (ID_CONTACAIXA, TX_DESCRICAO, ID_PLANOCONTA) "
                            "VALUES (4, 'CAIXA DA LOJA', %1)")
                 .arg(planoCaixa));
    contaBancaria("A", "000001");
    // Pairs an accounts dataset with its day rows and the name of its balance column, so the same
    // steps run on both the cash account and the bank account.
    struct Conta {
        Query &contas;
        Query &dias;
        QString saldo;
    };
    // Cash account 4 runs first, then bank account 7.
    for (const Conta &conta : {Conta{dtm->tblContasCaixa, dtm->tblCaixa, "VL_SALDO"},
                               Conta{dtm->tblContasBancarias, dtm->tblBancario, "VL_SALDO_BANCARIO"}}) {
        conta.contas.Open();
        conta.dias.Open();
        // Appends and posts one day row in June 2024 with the given balance.
        auto dia = [&](int diaDoMes, const char *saldo) {
            conta.dias.Append();
            conta.dias.FieldByName("DT_MOVIMENTO").SetAsDateTime(em(2024, 6, diaDoMes));
            conta.dias.FieldByName("VL_SALDO_ATUAL").SetAsCurrency(reais(saldo));
            conta.dias.Post();
        };
        auto saldoDaConta = [&] {
            return std::pair{conta.contas.FieldByName(conta.saldo).AsCurrency(),
                             conta.contas.FieldByName("DT_SALDO").AsDateTime().date()};
        };
        dia(10, "500");
        EXPECT_EQ(conta.dias.FieldByName("TP_SITUACAO").AsString(), "A");
        EXPECT_EQ(saldoDaConta(), std::pair(reais("500"), QDate(2024, 6, 10))) << conta.saldo.toStdString();
        // Day 12 is later than day 10, so the account's balance and DT_SALDO move forward to 800
        // on the 12th.
        dia(12, "800");
        EXPECT_EQ(saldoDaConta(), std::pair(reais("800"), QDate(2024, 6, 12))) << conta.saldo.toStdString();
        // Correcting an earlier day leaves the latest balance alone.
        ASSERT_TRUE(conta.dias.Locate("DT_MOVIMENTO", em(2024, 6, 10)));
        conta.dias.Edit();
        conta.dias.FieldByName("VL_SALDO_ATUAL").SetAsCurrency(reais("550"));
        conta.dias.Post();
        // Day 10 is older than day 12, so changing its balance to 550 leaves the account at 800.
        EXPECT_EQ(saldoDaConta(), std::pair(reais("800"), QDate(2024, 6, 12))) << conta.saldo.toStdString();
        // The same day again replaces it.
        ASSERT_TRUE(conta.dias.Locate("DT_MOVIMENTO", em(2024, 6, 12)));
        conta.dias.Edit();
        conta.dias.FieldByName("VL_SALDO_ATUAL").SetAsCurrency(reais("790"));
        conta.dias.Post();
        // Editing the latest day, the 12th, copies its new balance of 790 to the account.
        EXPECT_EQ(saldoDaConta(), std::pair(reais("790"), QDate(2024, 6, 12))) << conta.saldo.toStdString();
    }
    // Both accounts end at 790 from the last correction on the 12th. Only the bank account's
    // DT_SALDO is checked.
    EXPECT_EQ(moeda("SELECT VL_SALDO FROM QSV_CONTASCAIXA"), reais("790"));
    EXPECT_EQ(moeda("SELECT VL_SALDO_BANCARIO FROM QSV_CONTASBANCARIAS"), reais("790"));
    EXPECT_EQ(data("SELECT DT_SALDO FROM QSV_CONTASBANCARIAS"), QDate(2024, 6, 12));
}

TEST_F(QuistavellBancosTest, ADayRowShowsTheAccountsMovementsOfThatDay)
{
    contaBancaria("A", "000001");
    const int fornecedor = conta("MADEIREIRA SUL", "2.1.01");
    // Payment 1 debits the bank's analytic account on June 10 and credits the supplier. Payment 2
    // falls on June 11, a different day from the day row.
    executar(QStringLiteral("INSERT INTO QSV_PAGAMENTOS (ID_PAGAMENTO, ID_CONTA_DEBITO, ID_CONTA_CREDITO, DT_DEBITO, "
                            "VL_DOCUMENTO, TP_PAGAMENTO) VALUES (1, %1, %2, '2024-06-10', 90, 'R')")
                 .arg(m_planoBanco)
                 .arg(fornecedor));
    executar(QStringLiteral("INSERT INTO QSV_PAGAMENTOS (ID_PAGAMENTO, ID_CONTA_DEBITO, DT_DEBITO, VL_DOCUMENTO) "
                            "VALUES (2, %1, '2024-06-11', 15)")
                 .arg(m_planoBanco));
    // The supplier's mixed-case name differs from the upper-case analytic account name, so the
    // TX_FAVORECIDO checked below must come from this supplier row.
    executar("INSERT INTO QSV_FORNECEDORES (ID_FORNECEDOR, TX_NOME, ID_PLANOCONTA) "
             "VALUES (1, 'Madeireira Sul', " + QString::number(fornecedor) + ")");
    // A transfer on June 10 that credits the bank's analytic account.
    executar(QStringLiteral("INSERT INTO QSV_TRANSFERENCIAS (ID_TRANSFERENCIA, ID_CONTA_CREDITO, DT_TRANSFERENCIA, "
                            "VL_TRANSFERENCIA) VALUES (1, %1, '2024-06-10', 40)")
                 .arg(m_planoBanco));
    // The day row for account 7 on June 10, which the three lists follow.
    executar("INSERT INTO QSV_BANCARIO (ID_MOVIMENTO, ID_CONTABANCARIA, DT_MOVIMENTO) VALUES (1, 7, '2024-06-10')");
    dtm->tblBancario.Open();
    EXPECT_EQ(dtm->tblBancario.FieldByName("ID_PLANOCONTA").AsInteger(), m_planoBanco);
    for (Query *lista : {&dtm->tblBancarioPagamentos, &dtm->tblBancarioTransferencias, &dtm->tblBancarioEmitidos})
        lista->Open();
    // Only payment 1 counts, because payment 2 is on June 11.
    ASSERT_EQ(dtm->tblBancarioPagamentos.RecordCount(), 1);
    EXPECT_EQ(dtm->tblBancarioPagamentos.FieldByName("TX_FAVORECIDO").AsString(), "Madeireira Sul");
    EXPECT_EQ(dtm->tblBancarioTransferencias.RecordCount(), 1);
    // TX_CONTA_CREDITO shows the description of the credited analytic account.
    EXPECT_EQ(dtm->tblBancarioTransferencias.FieldByName("TX_CONTA_CREDITO").AsString(), "BANCO DO BRASIL");
    // No cheque was issued that day.
    EXPECT_TRUE(dtm->tblBancarioEmitidos.IsEmpty());
}

TEST_F(QuistavellBancosTest, ATransferByChequeAndARemittanceBelongToTheCurrentAccount)
{
    hoje(2024, 6, 3);
    contaBancaria("A", "000001");
    emitirCheque("40.00");
    dtm->tblChequesTransferencias.Open();
    dtm->tblChequesTransferencias.Append();
    // The new transfer takes today's date, the current bank account's analytic account as its
    // debit, and the cheque just issued.
    EXPECT_EQ(dtm->tblChequesTransferencias.FieldByName("DT_TRANSFERENCIA").AsDateTime(), em(2024, 6, 3));
    EXPECT_EQ(dtm->tblChequesTransferencias.FieldByName("ID_CONTA_DEBITO").AsInteger(), m_planoBanco);
    EXPECT_EQ(dtm->tblChequesTransferencias.FieldByName("ID_CHEQUE").AsInteger(),
              dtm->tblCheques.FieldByName("ID_CHEQUE").AsInteger());
    dtm->tblChequesTransferencias.FieldByName("VL_TRANSFERENCIA").SetAsCurrency(reais("40"));
    dtm->tblChequesTransferencias.Post();
    EXPECT_EQ(contar("QSV_TRANSFERENCIAS"), 1);

    dtm->tblRemessas.Open();
    dtm->tblRemessas.Append();
    dtm->tblRemessas.FieldByName("TX_ARQUIVO").SetAsString("/tmp/CB030601.REM");
    dtm->tblRemessas.Post();
    // Remittance 1 is stored with account 7 and user 3.
    EXPECT_EQ(valor("SELECT ID_REMESSA || ' ' || ID_CONTABANCARIA || ' ' || ID_USUARIO FROM QSV_REMESSAS"), "1 7 3");
    EXPECT_EQ(data("SELECT DT_CRIACAO FROM QSV_REMESSAS"), QDate(2024, 6, 3));
}
