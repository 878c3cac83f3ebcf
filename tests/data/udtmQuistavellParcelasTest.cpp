// Receivables and payables through the financial data module: defaults,
// settling, the split of a partly paid payable (all or nothing), the payable
// a receivable pays, what a receivable costs today, contract instalments.

#include "QuistavellTestSupport.h"

namespace {

// Appends a receivable due on `vencimento` and posts it.
void novoRecebimento(Query &recebimentos, Currency documento, const QDateTime &vencimento)
{
    // Append leaves the dataset on the new row, so after Post the caller can read its
    // ID_RECEBIMENTO or Edit it again.
    recebimentos.Append();
    recebimentos.FieldByName("VL_DOCUMENTO").SetAsCurrency(documento);
    recebimentos.FieldByName("DT_VENCIMENTO").SetAsDateTime(vencimento);
    recebimentos.Post();
}

} // namespace

class QuistavellParcelasTest : public QuistavellTest {
protected:
    // Both datasets are opened here so each test can Append at once. The supplier and expense
    // accounts exist before any payable points at them.
    void SetUp() override
    {
        QuistavellTest::SetUp();
        m_fornecedor = conta("MADEIREIRA SUL", "2.1.01");
        m_despesa = conta("ALUGUEIS", "4.1.01");
        dtm->tblRecebimentos.Open();
        dtm->tblPagamentos.Open();
    }

    // A payable of `documento` to the supplier's account, posted open.
    int novoPagamento(Currency documento, const QString &descricao = QStringLiteral("Aluguel"))
    {
        // Every field a split copies or clears is filled, so the split test can tell which ones
        // carry over to the remainder.
        Query &pagamentos = dtm->tblPagamentos;
        pagamentos.Append();
        pagamentos.FieldByName("VL_DOCUMENTO").SetAsCurrency(documento);
        pagamentos.FieldByName("TX_DESCRICAO").SetAsString(descricao);
        pagamentos.FieldByName("DT_VENCIMENTO").SetAsDateTime(em(2024, 6, 1));
        pagamentos.FieldByName("DT_EMISSAO").SetAsDateTime(em(2024, 5, 20));
        pagamentos.FieldByName("ID_CONTA_CREDITO").SetAsInteger(m_fornecedor);
        pagamentos.FieldByName("ID_CONTA_DESPESA").SetAsInteger(m_despesa);
        pagamentos.FieldByName("CD_DEBITO").SetAsString("00077-A");
        pagamentos.FieldByName("CD_CREDITO").SetAsString("0007701");
        pagamentos.FieldByName("NR_PARCELA").SetAsInteger(1);
        pagamentos.FieldByName("ID_LANCAMENTO").SetAsInteger(77);
        pagamentos.FieldByName("TP_LANCAMENTO").SetAsString("SCP");
        pagamentos.Post();
        // Read after Post while the dataset still sits on the new row.
        return pagamentos.FieldByName("ID_PAGAMENTO").AsInteger();
    }

    // Pays the current payable.
    void pagar(Currency pago, Currency desconto = Currency())
    {
        // The payment date, 5 June, is after the 1 June due date, and the remainder of a split
        // takes it as its own due date.
        Query &pagamentos = dtm->tblPagamentos;
        pagamentos.Edit();
        pagamentos.FieldByName("VL_PAGAMENTO").SetAsCurrency(pago);
        pagamentos.FieldByName("VL_DESCONTO").SetAsCurrency(desconto);
        pagamentos.FieldByName("DT_PAGAMENTO").SetAsDateTime(em(2024, 6, 5));
        pagamentos.Post();
    }

    int m_fornecedor = 0;
    int m_despesa = 0;
};

TEST_F(QuistavellParcelasTest, ANewReceivableIsADirectEntryWithTheSettingsRatesInCents)
{
    // The settings' rates must already be in place before Append, since the new row takes them
    // there, before any field is set.
    configurar("PR_JUROS = 0.33, PR_MULTA = 2, PR_DESCONTO_DIA = 0.1, PR_DESCONTO_FIXO = 1.5");
    hoje(2024, 6, 3);
    Query &recebimentos = dtm->tblRecebimentos;
    recebimentos.Append();
    // The id exists as soon as the row is appended, before it is posted.
    const int id = recebimentos.FieldByName("ID_RECEBIMENTO").AsInteger();
    EXPECT_GT(id, 0);
    // A receivable entered directly is type R, open, unchecked, not posted to accounts or costs,
    // and of launch type QSV.
    for (auto [campo, esperado] : {std::pair{"TP_RECEBIMENTO", "R"}, {"TP_SITUACAO", "A"}, {"TP_CONFERIDO", "N"},
                                   {"TP_CONTABILIZAR", "N"}, {"TP_CUSTO", "N"}, {"TP_LANCAMENTO", "QSV"}})
        EXPECT_EQ(recebimentos.FieldByName(campo).AsString(), esperado) << campo;
    EXPECT_EQ(recebimentos.FieldByName("DT_LANCAMENTO").AsDateTime(), em(2024, 6, 3));
    EXPECT_EQ(recebimentos.FieldByName("PR_BOLETO_JUROS").AsCurrency(), reais("0.33"));
    EXPECT_EQ(recebimentos.FieldByName("PR_BOLETO_MULTA").AsCurrency(), reais("2"));
    EXPECT_EQ(recebimentos.FieldByName("PR_BOLETO_DESCONTO_DIA").AsCurrency(), reais("0.1"));
    EXPECT_EQ(recebimentos.FieldByName("PR_BOLETO_DESCONTO_FIXO").AsCurrency(), reais("1.5"));

    recebimentos.FieldByName("VL_DOCUMENTO").SetAsCurrency(reais("100"));
    recebimentos.FieldByName("DT_VENCIMENTO").SetAsDateTime(em(2024, 7, 3));
    recebimentos.Post();
    // After Post the checks read the database itself, not the dataset's copy.
    const QString onde = QStringLiteral(" FROM QSV_RECEBIMENTOS WHERE ID_RECEBIMENTO = %1").arg(id);
    EXPECT_EQ(valor("SELECT TP_SITUACAO" + onde), "A");
    // A direct entry is its own document.
    EXPECT_EQ(valor("SELECT ID_LANCAMENTO" + onde), QString::number(id));
    EXPECT_EQ(valor("SELECT ID_USUARIO" + onde), "3");
    // With no receipt date the credit date stays null, while the update stamp is set on posting.
    EXPECT_EQ(valor("SELECT COUNT(*)" + onde + " AND DT_CREDITO IS NULL AND DT_ATUALIZACAO IS NOT NULL"), "1");
}

TEST_F(QuistavellParcelasTest, AReceivableSettlesWhenWhatWasReceivedMeetsWhatIsDue)
{
    struct Caso {
        const char *recebido;
        const char *prioridade;
        const char *situacaoAntes;
        const char *situacao;
    };
    // Priority "S" allows the five-cent tolerance and "N" does not. An empty priority still
    // settles an exact 100. A settled "B" row paid only 60 reopens to "A". Any other status, here
    // "X", is left as it was whatever was received.
    const Caso casos[] = {
        {"99.96", "S", "A", "B"}, {"99.96", "N", "A", "A"}, {"100.05", "S", "A", "B"}, {"100.06", "S", "A", "A"},
        {"100", "", "A", "B"},    {"60", "S", "B", "A"},    {"100", "S", "X", "X"},    {"0", "N", "X", "X"},
    };
    Query &recebimentos = dtm->tblRecebimentos;
    for (const Caso &caso : casos) {
        // Each case works on a fresh receivable so earlier cases cannot affect it.
        novoRecebimento(recebimentos, reais("100"), em(2024, 6, 10));
        recebimentos.Edit();
        recebimentos.FieldByName("TP_SITUACAO").SetAsString(caso.situacaoAntes);
        recebimentos.FieldByName("TP_PRIORIDADE").SetAsString(caso.prioridade);
        recebimentos.FieldByName("VL_RECEBIMENTO").SetAsCurrency(reais(caso.recebido));
        recebimentos.FieldByName("DT_RECEBIMENTO").SetAsDateTime(em(2024, 6, 11));
        recebimentos.Post();
        const int id = recebimentos.FieldByName("ID_RECEBIMENTO").AsInteger();
        EXPECT_EQ(valor(QStringLiteral("SELECT TP_SITUACAO FROM QSV_RECEBIMENTOS WHERE ID_RECEBIMENTO = %1").arg(id)),
                  caso.situacao)
            << caso.recebido << " " << caso.prioridade << " " << caso.situacaoAntes;
        // The credit date follows the receipt when none was given.
        EXPECT_EQ(data(QStringLiteral("SELECT DT_CREDITO FROM QSV_RECEBIMENTOS WHERE ID_RECEBIMENTO = %1").arg(id)),
                  QDate(2024, 6, 11));
    }

    // Due 100.00 less a 10.00 discount plus 2.00 of fine and 1.00 of
    // interest: 93.00 settles it without tolerance.
    novoRecebimento(recebimentos, reais("100"), em(2024, 6, 10));
    // VL_RECEBIMENTO is filled last, together with the charges it must cover.
    recebimentos.Edit();
    for (auto [campo, quanto] : {std::pair{"VL_DESCONTO", "10"}, {"VL_MULTA", "2"}, {"VL_JUROS", "1"},
                                 {"VL_RECEBIMENTO", "93"}})
        recebimentos.FieldByName(campo).SetAsCurrency(reais(quanto));
    recebimentos.Post();
    // Read from the dataset, so the settled status is also written back to the row being edited.
    EXPECT_EQ(recebimentos.FieldByName("TP_SITUACAO").AsString(), "B");
}

TEST_F(QuistavellParcelasTest, APartlyPaidPayableSplitsIntoAPaidPartAndAnOpenRemainder)
{
    // Paying 60 of 100 with no discount is what triggers the split.
    const int id = novoPagamento(reais("100"));
    pagar(reais("60"));

    // Asserted because the queries below pick the rows out as "this id" and "the other one".
    ASSERT_EQ(contar("QSV_PAGAMENTOS"), 2);
    const QString pago = QStringLiteral(" FROM QSV_PAGAMENTOS WHERE ID_PAGAMENTO = %1").arg(id);
    // The original id becomes the paid part: its document is cut to what was paid, it is settled
    // and its description gets the prefix.
    EXPECT_EQ(moeda("SELECT VL_DOCUMENTO" + pago), reais("60"));
    EXPECT_EQ(moeda("SELECT VL_PAGAMENTO" + pago), reais("60"));
    EXPECT_EQ(valor("SELECT TP_SITUACAO" + pago), "B");
    EXPECT_EQ(valor("SELECT TX_DESCRICAO" + pago), QString::fromUtf8("Pgtº.Parc. - Aluguel"));

    // The open remainder is 100 - 60 = 40, with no payment value or date.
    const QString resto = QStringLiteral(" FROM QSV_PAGAMENTOS WHERE ID_PAGAMENTO <> %1").arg(id);
    EXPECT_EQ(moeda("SELECT VL_DOCUMENTO" + resto), reais("40"));
    EXPECT_EQ(valor("SELECT TP_SITUACAO" + resto), "A");
    EXPECT_EQ(valor("SELECT COUNT(*)" + resto + " AND VL_PAGAMENTO IS NULL AND DT_PAGAMENTO IS NULL"), "1");
    // Falls due on the day of the partial payment, in the same document.
    EXPECT_EQ(data("SELECT DT_VENCIMENTO" + resto), QDate(2024, 6, 5));
    EXPECT_EQ(valor("SELECT TX_DESCRICAO" + resto), QString::fromUtf8("Pgtº.Parc. - Aluguel"));
    // The document reference and credit code carry over, while CD_DEBITO and NR_PARCELA are left
    // null below.
    EXPECT_EQ(valor("SELECT ID_LANCAMENTO || ' ' || TP_LANCAMENTO || ' ' || CD_CREDITO" + resto), "77 SCP 0007701");
    EXPECT_EQ(valor("SELECT ID_CONTA_CREDITO" + resto), QString::number(m_fornecedor));
    EXPECT_EQ(valor("SELECT ID_CONTA_DESPESA" + resto), QString::number(m_despesa));
    EXPECT_EQ(data("SELECT DT_EMISSAO" + resto), QDate(2024, 5, 20));
    EXPECT_EQ(valor("SELECT COUNT(*)" + resto + " AND CD_DEBITO IS NULL AND NR_PARCELA IS NULL"), "1");

    // The remainder is current and can be paid partly again.
    EXPECT_EQ(dtm->tblPagamentos.FieldByName("VL_DOCUMENTO").AsCurrency(), reais("40"));
    // After the split the dataset sits on the remainder, so paying 15 splits 40 into 15 paid and
    // 25 open. The documents still sum to 60 + 15 + 25 = 100.
    pagar(reais("15"));
    EXPECT_EQ(contar("QSV_PAGAMENTOS"), 3);
    EXPECT_EQ(moeda("SELECT SUM(VL_DOCUMENTO) FROM QSV_PAGAMENTOS"), reais("100"));
    EXPECT_EQ(moeda("SELECT VL_DOCUMENTO FROM QSV_PAGAMENTOS WHERE TP_SITUACAO = 'A'"), reais("25"));
}

TEST_F(QuistavellParcelasTest, APaymentWithADiscountOrNothingPaidIsNotSplit)
{
    novoPagamento(reais("100"));
    // 60 paid plus 40 of discount covers the 100, so it settles whole, with no remainder and no
    // prefix.
    pagar(reais("60"), reais("40"));
    EXPECT_EQ(contar("QSV_PAGAMENTOS"), 1);
    EXPECT_EQ(valor("SELECT TP_SITUACAO || ' ' || TX_DESCRICAO FROM QSV_PAGAMENTOS"), "B Aluguel");

    novoPagamento(reais("50"), "Luz");
    // A payment of zero leaves the payable open. Doing it twice shows it never adds a row either.
    for (int vez = 0; vez < 2; ++vez) {
        pagar(Currency());
        EXPECT_EQ(valor("SELECT TP_SITUACAO FROM QSV_PAGAMENTOS WHERE TX_DESCRICAO = 'Luz'"), "A");
    }
    EXPECT_EQ(contar("QSV_PAGAMENTOS"), 2);
}

TEST_F(QuistavellParcelasTest, ARefusedRemainderLeavesTheDatabaseAsItWas)
{
    // The second payable is used at the end to show no state is left over from the failed split.
    const int id = novoPagamento(reais("100"));
    novoPagamento(reais("30"), "Telefone");
    // novoPagamento left the dataset on the second payable, so it is moved back to the first.
    dtm->tblPagamentos.Locate("ID_PAGAMENTO", id);
    // The database refuses a second instalment of a document with the same
    // description: the remainder's insert.
    executar("ALTER TABLE QSV_PAGAMENTOS ADD CONSTRAINT UQ_TESTE_RESTO UNIQUE (ID_LANCAMENTO, TX_DESCRICAO)");
    // A snapshot of every row, so the check covers the paid part's change as well as the refused
    // insert.
    const std::vector<QStringList> antes = linhas("QSV_PAGAMENTOS");

    // The queued answer closes the error message, and the failure then reaches the caller as
    // EAbort.
    dialogs->Answer(DialogService::Ok);
    EXPECT_THROW(pagar(reais("60")), EAbort);
    EXPECT_EQ(dialogs->lastText(),
              QString::fromUtf8("Não é possível confirmar um registro duplicado. Clique OK para continuar"));
    // The table is unchanged, so the paid part's update was undone together with the refused
    // remainder.
    EXPECT_EQ(linhas("QSV_PAGAMENTOS"), antes);
    // The dataset shows what the database holds.
    ASSERT_TRUE(dtm->tblPagamentos.Locate("ID_PAGAMENTO", id));
    // The dataset is back in Browse with the stored values, not left in Edit with the payment
    // typed in.
    EXPECT_EQ(dtm->tblPagamentos.State(), DatasetState::Browse);
    EXPECT_EQ(dtm->tblPagamentos.FieldByName("VL_DOCUMENTO").AsCurrency(), reais("100"));
    EXPECT_TRUE(dtm->tblPagamentos.FieldByName("VL_PAGAMENTO").IsNull());

    // Nothing of the failed split reaches the next payment.
    dtm->tblPagamentos.Locate("TX_DESCRICAO", "Telefone");
    // A full payment of 30 does not split, so the row count stays at 2.
    pagar(reais("30"));
    EXPECT_EQ(contar("QSV_PAGAMENTOS"), 2);
    EXPECT_EQ(valor("SELECT TP_SITUACAO FROM QSV_PAGAMENTOS WHERE TX_DESCRICAO = 'Telefone'"), "B");
}

TEST_F(QuistavellParcelasTest, SettlingAReceivableSettlesThePayableItPaysWhileThePayablesAreOpen)
{
    Query &recebimentos = dtm->tblRecebimentos;
    novoRecebimento(recebimentos, reais("80"), em(2024, 6, 10));
    const int recebimento = recebimentos.FieldByName("ID_RECEBIMENTO").AsInteger();
    const int pagamento = novoPagamento(reais("75"));
    // The payable is tied to the receivable through its ID_RECEBIMENTO.
    dtm->tblPagamentos.Edit();
    dtm->tblPagamentos.FieldByName("ID_RECEBIMENTO").SetAsInteger(recebimento);
    dtm->tblPagamentos.Post();
    const QString pago = QStringLiteral(" FROM QSV_PAGAMENTOS WHERE ID_PAGAMENTO = %1").arg(pagamento);

    // A partial receipt leaves both open.
    recebimentos.Edit();
    recebimentos.FieldByName("VL_RECEBIMENTO").SetAsCurrency(reais("50"));
    recebimentos.Post();
    EXPECT_EQ(valor("SELECT TP_SITUACAO" + pago), "A");

    // Receiving the full 80 settles the receivable. The linked payable is then settled for its own
    // 75, not the 80, on the receipt date.
    recebimentos.Edit();
    recebimentos.FieldByName("VL_RECEBIMENTO").SetAsCurrency(reais("80"));
    recebimentos.FieldByName("DT_RECEBIMENTO").SetAsDateTime(em(2024, 6, 12));
    recebimentos.Post();
    EXPECT_EQ(valor("SELECT TP_SITUACAO" + pago), "B");
    EXPECT_EQ(moeda("SELECT VL_PAGAMENTO" + pago), reais("75"));
    EXPECT_EQ(data("SELECT DT_PAGAMENTO" + pago), QDate(2024, 6, 12));

    // With the payables closed nothing else changes.
    novoRecebimento(recebimentos, reais("20"), em(2024, 6, 10));
    const int outro = recebimentos.FieldByName("ID_RECEBIMENTO").AsInteger();
    const int outroPagamento = novoPagamento(reais("20"), "Frete");
    // The link is made in SQL and the payables dataset is then closed. So the receivable still
    // settles, but the payable stays open.
    executar(QStringLiteral("UPDATE QSV_PAGAMENTOS SET ID_RECEBIMENTO = %1 WHERE ID_PAGAMENTO = %2")
                 .arg(outro)
                 .arg(outroPagamento));
    dtm->tblPagamentos.Close();
    recebimentos.Edit();
    recebimentos.FieldByName("VL_RECEBIMENTO").SetAsCurrency(reais("20"));
    recebimentos.Post();
    EXPECT_EQ(recebimentos.FieldByName("TP_SITUACAO").AsString(), "B");
    EXPECT_EQ(valor(QStringLiteral("SELECT TP_SITUACAO FROM QSV_PAGAMENTOS WHERE ID_PAGAMENTO = %1").arg(outroPagamento)),
              "A");
}

TEST_F(QuistavellParcelasTest, AnOpenReceivableShowsWhatItCostsToday)
{
    // Daily interest 0.33 % and fine 2 % come from the settings.
    configurar("PR_JUROS = 0.33, PR_MULTA = 2");
    Query &recebimentos = dtm->tblRecebimentos;
    // Due on Monday 3 June 2024, seen ten days later.
    novoRecebimento(recebimentos, reais("1000"), em(2024, 6, 3));
    // The computed fields follow the current date only after Refresh.
    hoje(2024, 6, 13);
    recebimentos.Refresh();
    // 1000 x 0.33 % x 10 = 33 and a 2 % fine of 20 give 1053, the same figures as
    // CalcularEncargosRecebimento.
    EXPECT_EQ(recebimentos.FieldByName("NR_DIAS_ATRASO").AsInteger(), 10);
    EXPECT_EQ(recebimentos.FieldByName("VL_JUROS_ATUAL").AsCurrency(), reais("33"));
    EXPECT_EQ(recebimentos.FieldByName("VL_MULTA_ATUAL").AsCurrency(), reais("20"));
    EXPECT_EQ(recebimentos.FieldByName("VL_DESCONTO_ATUAL").AsCurrency(), Currency());
    EXPECT_EQ(recebimentos.FieldByName("VL_DEVIDO").AsCurrency(), reais("1053"));
    EXPECT_EQ(recebimentos.FieldByName("PR_IMPOSTO").AsFloat(), 2.0);
    // 2 % of the 1000 document gives the 20.
    EXPECT_EQ(recebimentos.FieldByName("VL_IMPOSTO").AsCurrency(), reais("20"));

    // Due on Saturday 8 June with a fixed discount: not late on the Monday,
    // one day late on the Tuesday.
    recebimentos.Edit();
    // Saturday moves to Monday, so on Monday nothing is late and the fixed discount applies: 1000
    // - 5 = 995.
    recebimentos.FieldByName("DT_VENCIMENTO").SetAsDateTime(em(2024, 6, 8));
    recebimentos.FieldByName("VL_BOLETO_DESCONTO_FIXO").SetAsCurrency(reais("5"));
    recebimentos.Post();
    hoje(2024, 6, 10);
    recebimentos.Refresh();
    EXPECT_EQ(recebimentos.FieldByName("NR_DIAS_ATRASO").AsInteger(), 0);
    EXPECT_EQ(recebimentos.FieldByName("VL_JUROS_ATUAL").AsCurrency(), Currency());
    EXPECT_EQ(recebimentos.FieldByName("VL_DESCONTO_ATUAL").AsCurrency(), reais("5"));
    EXPECT_EQ(recebimentos.FieldByName("VL_DEVIDO").AsCurrency(), reais("995"));
    hoje(2024, 6, 11);
    recebimentos.Refresh();
    EXPECT_EQ(recebimentos.FieldByName("NR_DIAS_ATRASO").AsInteger(), 1);
    // One day late: 1000 x 0.33 % = 3.30 plus the fine of 20, and the discount is gone, giving
    // 1023.30.
    EXPECT_EQ(recebimentos.FieldByName("VL_DEVIDO").AsCurrency(), reais("1023.30"));

    // A negative amount received is written out as such.
    recebimentos.Edit();
    // The amount in words follows the field while still editing.
    recebimentos.FieldByName("VL_RECEBIMENTO").SetAsCurrency(reais("-3"));
    EXPECT_EQ(recebimentos.FieldByName("TX_EXTENSO").AsString(), "(três Reais  negativo)");
    // Cancel keeps the negative amount out of the database.
    recebimentos.Cancel();
}

TEST_F(QuistavellParcelasTest, AClientsReceivablesFollowItsAnalyticAccount)
{
    // ANA has an analytic account under the clients' code; BRUNO is inserted without one.
    const int contaAna = conta("ANA", "1.1.03");
    executar(QStringLiteral("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (501, 'ANA', %1)")
                 .arg(contaAna));
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (502, 'BRUNO')");
    Query &recebimentos = dtm->tblRecebimentos;
    // Both receivables are debited to ANA's account, so the client list finds them through that
    // account.
    for (int i = 0; i < 2; ++i) {
        novoRecebimento(recebimentos, reais("100"), em(2024, 6, 3));
        recebimentos.Edit();
        recebimentos.FieldByName("ID_CONTA_DEBITO").SetAsInteger(contaAna);
        recebimentos.Post();
    }
    // The client name is looked up through the debit account.
    EXPECT_EQ(recebimentos.FieldByName("TX_CLIENTE").AsString(), "ANA");

    // The client list uses these module rates, not the settings' rates.
    dtm->TaxaJurosCliente = 0.5;
    dtm->TaxaMultaCliente = 2;
    hoje(2024, 6, 8);
    dtm->tblClientes.Open();
    dtm->tblClientesRecebimentos.Open();
    ASSERT_TRUE(dtm->tblClientes.Locate("ID_CLIENTE", 501));
    EXPECT_EQ(dtm->tblClientesRecebimentos.RecordCount(), 2);
    // Due 3 June and seen 8 June gives 5 days. Interest is 100 x 0.5 % x 5 = 2.5 and the fine 100
    // x 2 % = 2, so the debt is 100 + 2.5 + 2 = 104.5.
    EXPECT_EQ(dtm->tblClientesRecebimentos.FieldByName("NR_DIAS_ATRASO").AsInteger(), 5);
    EXPECT_EQ(dtm->tblClientesRecebimentos.FieldByName("VL_CALCULO_JUROS").AsCurrency(), reais("2.5"));
    EXPECT_EQ(dtm->tblClientesRecebimentos.FieldByName("VL_CALCULO_DEBITO").AsCurrency(), reais("104.5"));
    // A client without an account shows none.
    ASSERT_TRUE(dtm->tblClientes.Locate("ID_CLIENTE", 502));
    // Locate moves the client, and the receivables list follows the current client.
    EXPECT_TRUE(dtm->tblClientesRecebimentos.IsEmpty());
}

TEST_F(QuistavellParcelasTest, AContractsReceivableTakesTheContractsAccountsAndDates)
{
    const int contaAna = conta("ANA", "1.1.03");
    const int receita = conta("MENSALIDADES", "3.1.01");
    executar(QStringLiteral("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (501, 'ANA', %1)")
                 .arg(contaAna));
    // Contract 12 carries the revenue account, cost centre 4, document type 5 and receipt form 6
    // that its instalments take.
    executar(QStringLiteral("INSERT INTO QSV_CONTRATOS_CLIENTES (ID_CONTRATO, ID_CLIENTE, TX_DESCRICAO, DT_INICIO, "
                            "ID_CONTA_RECEITA, ID_CENTROCUSTO, ID_TIPODOCUMENTO, ID_FORMARECEBIMENTO) "
                            "VALUES (12, 501, 'Manutenção mensal', '2024-02-01', %1, 4, 5, 6)")
                 .arg(receita));
    Query &contratos = dtm->tblContratosClientes;
    contratos.Open();
    EXPECT_EQ(contratos.FieldByName("TX_CLIENTE").AsString(), "ANA");
    Query &parcelas = dtm->tblContratosRecebimentos;
    parcelas.Open();
    // On Append the instalment takes the current contract's id as its document, with launch type
    // CNC.
    parcelas.Append();
    EXPECT_EQ(parcelas.FieldByName("ID_LANCAMENTO").AsInteger(), 12);
    EXPECT_EQ(parcelas.FieldByName("TP_LANCAMENTO").AsString(), "CNC");
    EXPECT_EQ(parcelas.FieldByName("TP_RECEBIMENTO").AsString(), "R");
    parcelas.FieldByName("VL_DOCUMENTO").SetAsCurrency(reais("300"));
    parcelas.FieldByName("DT_VENCIMENTO").SetAsDateTime(em(2024, 3, 1));
    parcelas.Post();

    const QString onde = " FROM QSV_RECEBIMENTOS WHERE TP_LANCAMENTO = 'CNC' AND ID_LANCAMENTO = 12";
    // On Post the debit comes from the client's account and the rest from the contract. The
    // receipt form lands in ID_FORMA_CREDITO.
    EXPECT_EQ(valor("SELECT ID_CONTA_DEBITO || ' ' || ID_CONTA_RECEITA || ' ' || ID_CENTROCUSTO || ' ' || "
                    "ID_TIPODOCUMENTO || ' ' || ID_FORMA_CREDITO" + onde),
              QStringLiteral("%1 %2 4 5 6").arg(contaAna).arg(receita));
    // The emission date is the contract's start date, not the instalment's due date.
    EXPECT_EQ(data("SELECT DT_EMISSAO" + onde), QDate(2024, 2, 1));
    EXPECT_EQ(valor("SELECT TX_DESCRICAO" + onde), QString::fromUtf8("Manutenção mensal"));
    EXPECT_EQ(valor("SELECT ID_USUARIO" + onde), "3");
}
