// The service-order module over a real database: numbering of quotes,
// orders and invoices per series, the counter that orders, invoices and
// contracts share, and their receivables.

#include "ModulosIrmaosTestSupport.h"

class ZenthorTest : public ModulosIrmaosTest {
protected:
    // Shorthand for the service-order module that iniciarModulos creates.
    TdtmZenthor &zenthor() { return *dtmZenthor(); }

    // Inserts and posts a new row of the dataset with the values given.
    void inserir(Query &dataset, const QVariantMap &valores = {})
    {
        // Opened only when closed, so a dataset already open keeps its current row, such as a
        // master whose details follow it.
        if (!dataset.Active())
            dataset.Open();
        dataset.Append();
        // Each key must be a field name of the dataset, and its value is set through SetValue.
        for (auto it = valores.begin(); it != valores.end(); ++it)
            dataset.FieldByName(it.key()).SetValue(it.value());
        dataset.Post();
    }

    // A client whose analytic account is 70, and the accounts 11 and 12.
    void cliente()
    {
        // Accounts 70, 11 and 12 are written by SQL, and client 7 is linked to account 70.
        for (const char *conta : {"70", "11", "12"})
            executar(QString("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (%1, 'CONTA')").arg(conta));
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (7, 'CLIENTE', 70)");
    }
};

TEST_F(ZenthorTest, TheNextQuoteFollowsTheLastQuoteFoundAtTheFirstStart)
{
    // The quote is written before the modules start, so the first start finds code 00037.
    executar("INSERT INTO ZNT_ORCAMENTOS (ID_ORCAMENTO, CD_ORCAMENTO) VALUES (900, '00037')");
    iniciarModulos();
    inserir(zenthor().tblOrcamentos);
    // 00037 plus one gives 00038.
    EXPECT_EQ(zenthor().tblOrcamentos.FieldByName("CD_ORCAMENTO").AsString(), "00038");
    EXPECT_EQ(zenthor().tblOrcamentos.FieldByName("TP_SITUACAO").AsString(), "A");
    inserir(zenthor().tblOrdens);
    // Orders keep their own numbering, untouched by the quote's 00037, and start at 00001.
    EXPECT_EQ(zenthor().tblOrdens.FieldByName("CD_ORDEMSERVICO").AsString(), "00001");
}

TEST_F(ZenthorTest, InvoicesAreNumberedPerSeriesAndShareTheOrdersCounterWithOrdersAndContracts)
{
    iniciarModulos();
    executar("INSERT INTO ZNT_SERIES (ID_SERIE, CD_SERIE) VALUES (2, 'B')");
    zenthor().tblSeries.Open();
    // Locate makes series 2 the current row, and the invoice posted below takes that series.
    ASSERT_TRUE(zenthor().tblSeries.Locate("ID_SERIE", 2));

    // Order, invoice, contract and order draw ids from one counter in that order. If the first
    // order took 10, the invoice gets 11, the contract 12 and the last order 13. Then 13 - 2 = 11
    // and 13 - 1 = 12.
    inserir(zenthor().tblOrdens);
    inserir(zenthor().tblNotas);
    inserir(zenthor().tblContratos);
    inserir(zenthor().tblOrdens);
    const int ordem = zenthor().tblOrdens.FieldByName("ID_ORDEMSERVICO").AsInteger();
    EXPECT_EQ(zenthor().tblNotas.FieldByName("ID_NOTA").AsInteger(), ordem - 2);
    EXPECT_EQ(zenthor().tblContratos.FieldByName("ID_CONTRATO").AsInteger(), ordem - 1);

    Query &notas = zenthor().tblNotas;
    EXPECT_EQ(notas.FieldByName("ID_SERIE").AsInteger(), 2);
    // The first invoice of series 2 is numbered 00001.
    EXPECT_EQ(notas.FieldByName("CD_NOTA").AsString(), "00001");
    // A new invoice's INSS base defaults to 100.
    EXPECT_EQ(notas.FieldByName("PR_INSS_BASE").AsInteger(), 100);
    // Series 2 has its own counter row, ZNT_NOTAS_002, at 00001. The row without a suffix stays at
    // 00000.
    EXPECT_EQ(valores("SELECT TX_TABELA || '=' || CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA LIKE 'ZNT_NOTAS%' "
                      "ORDER BY TX_TABELA"),
              QStringList({"ZNT_NOTAS=00000", "ZNT_NOTAS_002=00001"}));
}

TEST_F(ZenthorTest, AnOrdersReceivablesAreWrittenWithTheModulesOriginAndListedWithTheOldOnes)
{
    iniciarModulos();
    cliente();
    // DT_TERMINO is 2 May 2024, the date the receivable takes as its DT_EMISSAO below.
    inserir(zenthor().tblOrdens, {{"ID_CLIENTE", 7}, {"DT_TERMINO", QDate(2024, 5, 2).startOfDay()}});
    const int ordem = zenthor().tblOrdens.FieldByName("ID_ORDEMSERVICO").AsInteger();
    // An instalment of the old order origin, and one of an invoice.
    executar(QString("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, TP_RECEBIMENTO, TP_LANCAMENTO, ID_LANCAMENTO, "
                     "DT_VENCIMENTO) VALUES (9001, 'R', 'SOS', %1, '06/01/2024')")
                 .arg(ordem));
    // Origin 'ZNT' with a different id (ordem + 1) belongs to another document, and the list must
    // leave it out.
    executar(QString("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, TP_RECEBIMENTO, TP_LANCAMENTO, ID_LANCAMENTO) "
                     "VALUES (9002, 'R', 'ZNT', %1)")
                 .arg(ordem + 1));

    Query &recebimentos = zenthor().tblOrdensRecebimentos;
    inserir(recebimentos, {{"DT_VENCIMENTO", QDate(2024, 7, 1).startOfDay()}, {"VL_DOCUMENTO", 150.0}});
    // Refresh re-reads the list, so the rows written by SQL appear beside the new instalment.
    recebimentos.Refresh();
    // The new row is written with origin 'ZNT', status 'A', the client's account 70 as debit, the
    // order's code in its description, and DT_EMISSAO 02/05/2024 taken from DT_TERMINO.
    EXPECT_EQ(linhas(QString("SELECT TP_LANCAMENTO, TP_RECEBIMENTO, TP_SITUACAO, ID_CONTA_DEBITO, TX_DESCRICAO, "
                             "DT_EMISSAO FROM QSV_RECEBIMENTOS WHERE ID_LANCAMENTO = %1 AND TP_LANCAMENTO = 'ZNT'")
                         .arg(ordem)),
              QStringList {QString::fromUtf8("ZNT|R|A|70|Ordem de Serviço nº 00001|02/05/2024")});
    // Two rows: the new instalment and 9001. Row 9002 is excluded.
    EXPECT_EQ(recebimentos.RecordCount(), 2);
    EXPECT_TRUE(recebimentos.Locate("ID_RECEBIMENTO", 9001));
    EXPECT_FALSE(recebimentos.Locate("ID_RECEBIMENTO", 9002));
}

TEST_F(ZenthorTest, AnInvoicesAndAContractsReceivablesTakeTheirDocumentsAccountsFormsAndDates)
{
    iniciarModulos();
    cliente();
    // Both documents get the same client, accounts, cost centre, document type and form of
    // payment, so both receivables must carry the same ids.
    const QVariantMap comum {{"ID_CLIENTE", 7},      {"ID_CONTA_CREDITO", 11}, {"ID_CONTA_RECEITA", 12},
                             {"ID_CENTROCUSTO", 13}, {"ID_TIPODOCUMENTO", 14}, {"ID_FORMARECEBIMENTO", 15}};
    QVariantMap nota = comum;
    nota.insert("DT_EMISSAO", QDate(2024, 3, 4).startOfDay());
    inserir(zenthor().tblNotas, nota);
    // The receivable is posted with no values of its own. Everything it carries comes from the
    // current invoice.
    inserir(zenthor().tblNotasRecebimentos);
    QVariantMap contrato = comum;
    contrato.insert("DT_CONTRATO", QDate(2024, 4, 5).startOfDay());
    contrato.insert("CD_CONTRATO", "C-9");
    inserir(zenthor().tblContratos, contrato);
    inserir(zenthor().tblContratosRecebimentos);

    // Debit 70 comes from the client's account, and form 15 fills both form columns. Both dates
    // are the invoice's emission or the contract's date. The description is CD_NOTA for the
    // invoice and CD_CONTRATO for the contract.
    EXPECT_EQ(linhas("SELECT TP_LANCAMENTO, ID_CONTA_DEBITO, ID_CONTA_CREDITO, ID_CONTA_RECEITA, ID_CENTROCUSTO, "
                     "ID_TIPODOCUMENTO, ID_FORMA_DEBITO, ID_FORMA_CREDITO, DT_LANCAMENTO, DT_EMISSAO, TX_DESCRICAO "
                     "FROM QSV_RECEBIMENTOS ORDER BY ID_RECEBIMENTO"),
              QStringList({"ZNT|70|11|12|13|14|15|15|04/03/2024|04/03/2024|"
                               + zenthor().tblNotas.FieldByName("CD_NOTA").AsString(),
                           "ZNT|70|11|12|13|14|15|15|05/04/2024|05/04/2024|C-9"}));
    // The contract's list shows only its own receivable, not the invoice's.
    EXPECT_EQ(zenthor().tblContratosRecebimentos.RecordCount(), 1);
}

TEST_F(ZenthorTest, AnOrdersInvoicingStatesAndAVehicleShowTheirCaptions)
{
    iniciarModulos();
    // The order's two invoicing states are written as raw codes 'P' and 'X'. Only their captions
    // are checked.
    executar("INSERT INTO ZNT_ORDENS (ID_ORDEMSERVICO, CD_ORDEMSERVICO, TP_SITUACAO_PRODUTOS, TP_SITUACAO_SERVICOS) "
             "VALUES (1, '00001', 'P', 'X')");
    executar("INSERT INTO ZNT_VEICULOS (ID_VEICULO, TX_PLACA, TX_MODELO) VALUES (1, 'ABC1D23', 'UNO')");
    zenthor().tblOrdens.Open();
    EXPECT_EQ(zenthor().tblOrdens.FieldByName("TX_SITUACAO_PRODUTOS").AsString(), "Faturado Parcial");
    EXPECT_EQ(zenthor().tblOrdens.FieldByName("TX_SITUACAO_SERVICOS").AsString(), "Cancelado");
    zenthor().tblVeiculos.Open();
    // The vehicle's description joins plate and model with " / ".
    EXPECT_EQ(zenthor().tblVeiculos.FieldByName("TX_DESCRICAO").AsString(), "ABC1D23 / UNO");
}
