// The sale rules: defaults and fiscal message of a new sale, its code from
// the series, the guard against a second waiting sale, items and their
// taxes, receivables and making a sale consigned.

#include "OvaniTestSupport.h"

#include "data/vendas/VendasAguardando.h"
#include "platform/base/Currency.h"
#include "platform/db/TransactionScope.h"

#include <QElapsedTimer>

#include <future>
#include <thread>

class OvaniVendasTest : public OvaniTest {
protected:
    void SetUp() override
    {
        // The rows seeded here are looked up by later tests. Series 7 is located by modulo().
        // Client 30 and its account 501 are used by the receivable test. Product 10 supplies the
        // CST 200, CSOSN 102 and NCM 73181500 that the items are expected to copy.
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '1', 'N', 'A')");
        // Each tuple is spliced into its own INSERT. Accounts 601 and 701 serve as default credit
        // and revenue accounts, 602 overrides the credit account in the receivable test, and 501
        // belongs to the client.
        for (const char *conta : {"(501, 'ANA')", "(601, 'CAIXA')", "(602, 'BANCO')", "(701, 'VENDAS')"})
            executar(QStringLiteral("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES %1").arg(conta));
        // The receivable test expects account 501, taken through this client, as its debit
        // account.
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (30, 'ANA', 501)");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, CD_CST, CD_CSOSN, "
                 "CD_CLASSIFICACAO_FISCAL) VALUES (10, '10', 'PARAFUSO', '200', '102', '73181500')");
    }

    // The module with the series 7 current.
    TdtmOvani &modulo()
    {
        // The series is opened and located only when the table is closed. Later calls keep
        // whatever record is current, and the refresh in bloquearSequencia keeps the cursor on
        // series 7.
        TdtmOvani &o = ovani();
        if (!o.tblSeries.Active()) {
            o.tblSeries.Open();
            // EXPECT_TRUE only records a failure, so a missing series lets the test go on with no
            // current series.
            EXPECT_TRUE(o.tblSeries.Locate("ID_SERIE", 7));
        }
        o.tblVendas.Open();
        return o;
    }

    // A sale inserted and posted.
    int novaVenda()
    {
        // Nothing is set between Append and Post, so the stored sale holds only the defaults the
        // module fills in. The id is read back from the posted current record.
        TdtmOvani &o = modulo();
        o.tblVendas.Append();
        o.tblVendas.Post();
        return o.tblVendas.FieldByName("ID_VENDA").AsInteger();
    }

    void bloquearSequencia()
    {
        // The guard against a second waiting sale needs both an NF-e series and the block setting.
        // The guard test shows that setting TP_NFE back to 'N' lifts the guard.
        executar("UPDATE OVN_SERIES SET TP_NFE = 'S' WHERE ID_SERIE = 7");
        configurar("TP_NFE_BLOQUEAR_SEQUENCIA = 'S'");
        // The refresh happens only on an open table, so the module sees the new TP_NFE. A closed
        // table reads it fresh when modulo() opens it.
        if (ovani().tblSeries.Active())
            ovani().tblSeries.Refresh();
    }

    // The parsed result is dereferenced directly, so each literal must parse. Expected amounts
    // such as 0.0333 are built as Currency rather than compared as doubles.
    static Currency valor(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), u'.'); }
};

TEST_F(OvaniVendasTest, ANewSaleTakesTheDefaultsOfTheSettings)
{
    ovani();
    configurar("ID_ESTOQUE_VENDA = 1, PR_ICMS_CREDITO = 1.25, TP_TABELA = 'C', ID_COMISSAO = 4, "
               "ID_FORMARECEBIMENTO = 5, ID_PRAZORECEBIMENTO = 6, ID_CONTA_CREDITO = 601, ID_CONTA_RECEITA = 701");
    TdtmOvani &o = modulo();
    o.tblVendas.Append();
    Query &v = o.tblVendas;
    // The sales table is empty, so the first appended sale gets id 1.
    EXPECT_EQ(v.FieldByName("ID_VENDA").AsInteger(), 1);
    EXPECT_EQ(v.FieldByName("ID_ESTOQUE").AsInteger(), 1);
    EXPECT_EQ(v.FieldByName("DT_VENDA").AsDateTime(), Date().toQDateTime());
    EXPECT_EQ(v.FieldByName("TP_SITUACAO").AsString(), "A");
    EXPECT_EQ(v.FieldByName("TP_MOVIMENTO").AsString(), "S");
    EXPECT_DOUBLE_EQ(v.FieldByName("PR_ICMS_CREDITO").AsFloat(), 1.25);
    EXPECT_EQ(v.FieldByName("TP_TABELA").AsString(), "C");
    // Each id must equal the setting of the same meaning. The streamed field name identifies which
    // pair failed.
    for (const auto &[campo, esperado] :
         {std::pair{"ID_COMISSAO", 4}, std::pair{"ID_FORMARECEBIMENTO", 5}, std::pair{"ID_PRAZORECEBIMENTO", 6},
          std::pair{"ID_CONTA_CREDITO", 601}, std::pair{"ID_CONTA_RECEITA", 701}})
        EXPECT_EQ(v.FieldByName(campo).AsInteger(), esperado) << campo;
    EXPECT_DOUBLE_EQ(v.FieldByName("PR_DESCONTO").AsFloat(), 0);
    EXPECT_TRUE(v.FieldByName("ID_FABRICANTE").IsNull());
    // Cancelling leaves nothing stored, so the next Append reads the changed settings from
    // scratch.
    v.Cancel();

    // No table in the settings: table A. In representation mode the sale
    // belongs to the current manufacturer; ids of nothing stay empty.
    executar("INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, TX_NOME) VALUES (3, 'ACME')");
    // An ID_COMISSAO of 0 comes out as null, not 0, on the new sale.
    configurar("TP_TABELA = NULL, TP_APLICACAO = 'R', ID_COMISSAO = 0");
    // Opening the manufacturers makes ACME, the only row, the current manufacturer that a
    // representation-mode sale copies.
    o.tblFabricantes.Open();
    v.Append();
    EXPECT_EQ(v.FieldByName("TP_TABELA").AsString(), "A");
    EXPECT_EQ(v.FieldByName("ID_FABRICANTE").AsInteger(), 3);
    EXPECT_TRUE(v.FieldByName("ID_COMISSAO").IsNull());
    v.Cancel();
}

TEST_F(OvaniVendasTest, TheFiscalMessageHoldsTheSettingsLines)
{
    ovani();
    configurar("TX_NFE_MENSAGEM_1 = 'OBRIGADO PELA PREFERENCIA', TX_NFE_MENSAGEM_2 = NULL, TP_NFE_TRIBUTOS = 'S', "
               "NR_NFE_TRIBUTOS = 31.45, TP_NFE_SIMPLES = 'S', TP_NFE_ISENTO = 'S', PR_ICMS_CREDITO = 2.5");
    TdtmOvani &o = modulo();
    o.tblVendas.Append();
    // The message is traced line by line. Message 1 comes first, then a bare CRLF for the null
    // message 2. Next is the tax line, with R$0,00 because there are no items and 31,45% written
    // with a comma. Then come the Simples and exemption lines, and the credit line with rate 2,50
    // and value R$ 0,00.
    EXPECT_EQ(o.tblVendas.FieldByName("TL_MENSAGEM").AsString(),
              QString::fromUtf8("OBRIGADO PELA PREFERENCIA\r\n"
                                "\r\n"
                                "Val Aprox dos Tributos R$0,00 (31,45%) - Fonte: IBPT \r\n"
                                "DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL NÃO GERA CRÉDITO "
                                "FISCAL DO ICMS E IPI\r\n"
                                "ISENÇÃO DE ICMS: CONFORME CONVÊNIO ICMS 126 DE 24/09/2010\r\n"
                                "PERMITE APROVEITAMENTO DO CRÉDITO DE ICMS NO VALOR DE R$ 0,00 , ALÍQUOTA DE 2,50% "
                                "NOS TERMOS DO ART. 23 DA LC 123/06.\r\n"));
    o.tblVendas.Cancel();

    configurar("TX_NFE_MENSAGEM_1 = NULL, TP_NFE_TRIBUTOS = 'N', TP_NFE_SIMPLES = 'N', TP_NFE_ISENTO = NULL, "
               "PR_ICMS_CREDITO = 0");
    o.tblVendas.Append();
    // Each of the two message settings ends in CRLF even when null. With the other parts turned
    // off, only two bare line breaks remain.
    EXPECT_EQ(o.tblVendas.FieldByName("TL_MENSAGEM").AsString(), "\r\n\r\n");
    o.tblVendas.Cancel();
}

TEST_F(OvaniVendasTest, ASaleIsNumberedUnderItsSeriesKey)
{
    TdtmOvani &o = modulo();
    novaVenda();
    // Codes are five digits, counted per series.
    EXPECT_EQ(o.tblVendas.FieldByName("CD_VENDA").AsString(), "00001");
    EXPECT_EQ(o.tblVendas.FieldByName("ID_SERIE").AsInteger(), 7);
    // The counter row is keyed by the table name plus the series padded to three digits:
    // OVN_VENDAS_007 for series 7.
    EXPECT_EQ(valores("SELECT CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = 'OVN_VENDAS_007'"),
              QStringList{"00001"});
    novaVenda();
    EXPECT_EQ(o.tblVendas.FieldByName("CD_VENDA").AsString(), "00002");

    // A code already there stays, with its series; a cleared one is renumbered.
    o.tblVendas.Edit();
    o.tblVendas.FieldByName("TL_OBSERVACOES").SetAsString("ENTREGAR CEDO");
    o.tblVendas.Post();
    // Posting an edit with a code already present leaves the counter untouched.
    EXPECT_EQ(o.tblVendas.FieldByName("CD_VENDA").AsString(), "00002");
    o.tblVendas.Edit();
    o.tblVendas.FieldByName("CD_VENDA").Clear();
    o.tblVendas.Post();
    // The cleared code takes the next number from the counter, which stood at 00002.
    EXPECT_EQ(o.tblVendas.FieldByName("CD_VENDA").AsString(), "00003");

    // Manual numbering keeps what was typed, and a sale left without a code
    // still records its series.
    executar("UPDATE SIS_NUMERACAO SET TP_AUTOMATICO = 'N' WHERE TX_TABELA = 'OVN_VENDAS_007'");
    o.tblVendas.Append();
    o.tblVendas.FieldByName("CD_VENDA").SetAsString("M-1");
    o.tblVendas.Post();
    o.tblVendas.Append();
    o.tblVendas.Post();
    // COALESCE turns a null series into 0. "M-1/0" therefore means the typed code was stored with
    // no series, while "-/7" is a sale with no code on series 7.
    EXPECT_EQ(valores("SELECT COALESCE(CD_VENDA, '-') || '/' || COALESCE(ID_SERIE, 0) FROM OVN_VENDAS "
                      "WHERE ID_VENDA > 2 ORDER BY ID_VENDA"),
              QStringList({"M-1/0", "-/7"}));
}

TEST_F(OvaniVendasTest, ASecondWaitingSaleIsRefusedOnABlockedSeries)
{
    TdtmOvani &o = modulo();
    const int primeira = novaVenda();
    bloquearSequencia();

    // The answer is queued before the call that shows the dialog, because the dialog appears
    // inside Append.
    dialogs->Answer(DialogService::Ok);
    EXPECT_THROW(o.tblVendas.Append(), EAbort);
    // The refusal comes before insert mode is entered, so the dataset is still browsing.
    EXPECT_EQ(o.tblVendas.State(), DatasetState::Browse);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Error);
    EXPECT_EQ(dialogs->lastText(), "Não é permitido inserir uma NOVA VENDA enquanto existir outra AGUARDANDO");

    // Once the waiting sale is issued, or on a series without NF-e, a new
    // sale goes on.
    executar(QStringLiteral("UPDATE OVN_VENDAS SET TP_SITUACAO = 'E' WHERE ID_VENDA = %1").arg(primeira));
    novaVenda();
    executar("UPDATE OVN_SERIES SET TP_NFE = 'N' WHERE ID_SERIE = 7");
    // Without the refresh, the module would still see the series as NF-e and would refuse this
    // second sale, since the one from the previous line is still 'A'.
    o.tblSeries.Refresh();
    novaVenda();
    // Three sales are counted: the issued one, the one posted after it and the one posted on the
    // non-NF-e series.
    EXPECT_EQ(contar("OVN_VENDAS"), 3);
}

// Another workstation adding a waiting sale to series 7 the way this module
// does, on a connection of its own: it takes the series' turn, counts and,
// finding none waiting, stores its sale; it then keeps its transaction open
// for `espera` milliseconds. Returns the count it found.
int outraEstacao(DbTestDatabase &banco, std::promise<void> *naVez, int espera)
{
    // A connection of its own gives this workstation a transaction separate from the module's.
    std::unique_ptr<Connection> conexao = banco.newConnection();
    int aguardando = 0;
    {
        TransactionScope transacao(*conexao);
        // The turn is taken inside the transaction, before counting. A second connection that also
        // takes the turn must wait for the commit, so it cannot count the same empty state.
        TravarVendasAguardando(*conexao, 7);
        aguardando = ContarVendasAguardando(*conexao, 7);
        // With no waiting sale found, id 900 is inserted, still uncommitted.
        if (aguardando == 0) {
            Query venda(*conexao);
            venda.SetSQL("INSERT INTO OVN_VENDAS (ID_VENDA, ID_SERIE, TP_SITUACAO) VALUES (900, 7, 'A')");
            venda.ExecSQL();
        }
        // The promise is set only after the turn is held and the row written, so the test knows
        // the other sale exists but is not yet visible.
        if (naVez)
            naVez->set_value();
        // The turn and the uncommitted row are held for espera milliseconds before the commit.
        std::this_thread::sleep_for(std::chrono::milliseconds(espera));
        transacao.Commit();
    }
    return aguardando;
}

TEST_F(OvaniVendasTest, TwoWorkstationsOnOneBlockedSeriesOneWaitsTheOtherIsRefused)
{
    TdtmOvani &o = modulo();
    bloquearSequencia();
    std::promise<void> naVez;
    std::future<void> tomou = naVez.get_future();
    std::future<int> outra =
        std::async(std::launch::async, [this, &naVez] { return outraEstacao(database(), &naVez, 800); });
    tomou.wait();
    // The other sale is not committed yet: inserting goes on, and the post
    // waits for the other workstation, then finds its sale.
    o.tblVendas.Append();
    dialogs->Answer(DialogService::Ok);
    QElapsedTimer espera;
    espera.start();
    // The post blocks on the held turn, at least 300 of the 800 ms. It then counts the committed
    // sale 900 and aborts after the queued Ok.
    EXPECT_THROW(o.tblVendas.Post(), EAbort);
    EXPECT_GE(espera.elapsed(), 300);
    EXPECT_EQ(outra.get(), 0);
    EXPECT_EQ(dialogs->lastText(), "Não é permitido inserir uma NOVA VENDA enquanto existir outra AGUARDANDO");
    // The refused sale stays in insert mode, so what was typed is not lost.
    EXPECT_EQ(o.tblVendas.State(), DatasetState::Insert);
    o.tblVendas.Cancel();
    EXPECT_EQ(valores("SELECT ID_VENDA FROM OVN_VENDAS WHERE TP_SITUACAO = 'A'"), QStringList{"900"});
    // Nothing of the turn is left behind.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM SIS_CODIGOS WHERE TX_TABELA LIKE 'OVN_VENDAS_AGUARDANDO%'"),
              QStringList{"0"});

    // This workstation first: the other one finds its sale.
    executar("DELETE FROM OVN_VENDAS");
    novaVenda();
    // With no wait and no promise, the other station finds this workstation's sale, inserts
    // nothing and returns 1.
    EXPECT_EQ(outraEstacao(database(), nullptr, 0), 1);
    EXPECT_EQ(contar("OVN_VENDAS"), 1);
}

TEST_F(OvaniVendasTest, ANewItemTakesItsDefaultsAndPostsTheSaleFirst)
{
    ovani();
    // The CRT and the IPI, PIS and COFINS CSTs are copied from these settings into each new item.
    configurar("TP_NFE_CRT = '3', CD_IPI = '53', CD_PIS = '07', CD_COFINS = '08'");
    executar("INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME) VALUES (2, 'BETO')");
    TdtmOvani &o = modulo();
    o.tblProdutos.Open();
    // The new item takes the current product record, so product 10 must be located first.
    ASSERT_TRUE(o.tblProdutos.Locate("ID_PRODUTO", 10));
    o.tblVendasProdutos.Open();
    o.tblVendas.Append();
    o.tblVendas.FieldByName("ID_VENDEDOR").SetAsInteger(2);
    // Appending an item while the sale is in insert mode posts the sale first, numbering it 00001,
    // then puts the sale back into edit.
    o.tblVendasProdutos.Append();
    // The sale was posted, with its code, and is being edited again.
    EXPECT_EQ(o.tblVendas.State(), DatasetState::Edit);
    EXPECT_EQ(valores("SELECT CD_VENDA FROM OVN_VENDAS"), QStringList{"00001"});
    Query &i = o.tblVendasProdutos;
    EXPECT_EQ(i.FieldByName("ID_VENDA").AsInteger(), o.tblVendas.FieldByName("ID_VENDA").AsInteger());
    // Besides the settings, the item copies product 10's CSOSN and CST and the sale's vendor 2.
    // CD_ORIGEM comes out as 2 with this product's CST of 200, and CD_LOTE is an empty string.
    for (const auto &[campo, esperado] :
         {std::pair{"ID_PRODUTO", "10"}, std::pair{"ID_VENDEDOR", "2"}, std::pair{"CD_CRT", "3"},
          std::pair{"CD_ORIGEM", "2"}, std::pair{"CD_IPI_CST", "53"}, std::pair{"CD_PIS_CST", "07"},
          std::pair{"CD_COFINS_CST", "08"}, std::pair{"CD_CSOSN", "102"}, std::pair{"CD_CST", "200"},
          std::pair{"CD_LOTE", ""}})
        EXPECT_EQ(i.FieldByName(campo).AsString(), esperado) << campo;
    i.FieldByName("NR_QUANTIDADE").SetAsFloat(2);
    i.Post();
    // The joined product columns show after the post.
    EXPECT_EQ(i.FieldByName("CD_PRODUTO").AsString(), "10");
    EXPECT_EQ(i.FieldByName("TX_PRODUTO").AsString(), "PARAFUSO");
    EXPECT_EQ(i.FieldByName("CD_NCM").AsString(), "73181500");
}

TEST_F(OvaniVendasTest, TheItemKindFollowsTheQuantityAndTheCFOP)
{
    executar("INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TP_NF) VALUES (1, '5102', 'S')");
    executar("INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TP_NF) VALUES (2, '1202', 'E')");
    TdtmOvani &o = modulo();
    o.tblProdutos.Open();
    o.tblCFOP.Open();
    novaVenda();
    o.tblVendasProdutos.Open();
    struct Caso {
        int cfop;
        double quantidade;
        const char *tipo;
    };
    // The item kind is traced per case. With the 'S' CFOP, quantities 1 and -2 give D and 1.5
    // gives V. With the 'E' CFOP, both 5 and 1 give E.
    for (const Caso &caso : {Caso{1, 1, "D"}, Caso{1, 1.5, "V"}, Caso{1, -2, "D"}, Caso{2, 5, "E"}, Caso{2, 1, "E"}}) {
        SCOPED_TRACE(caso.quantidade);
        // The item takes the current CFOP record, so each case locates its CFOP before appending.
        ASSERT_TRUE(o.tblCFOP.Locate("ID_CFOP", caso.cfop));
        o.tblVendasProdutos.Append();
        o.tblVendasProdutos.FieldByName("NR_QUANTIDADE").SetAsFloat(caso.quantidade);
        o.tblVendasProdutos.Post();
        EXPECT_EQ(o.tblVendasProdutos.FieldByName("TP_PRODUTO").AsString(), caso.tipo);
    }
}

TEST_F(OvaniVendasTest, ItemTaxesFollowTheirRatesAndBases)
{
    TdtmOvani &o = modulo();
    o.tblProdutos.Open();
    novaVenda();
    Query &i = o.tblVendasProdutos;
    i.Open();
    i.Append();
    i.FieldByName("NR_QUANTIDADE").SetAsFloat(2.5);
    i.FieldByName("VL_TOTAL").SetAsCurrency(valor("200.00"));

    i.FieldByName("VL_ICMS_BC").SetAsFloat(200);
    i.FieldByName("PR_ICMS").SetAsFloat(17.5);
    // ICMS is base times rate over 100: 200 × 17,5% = 35.
    EXPECT_DOUBLE_EQ(i.FieldByName("VL_ICMS").AsFloat(), 35);
    i.FieldByName("VL_ICMS_BC").SetAsFloat(33.33);
    // The value is rounded to cents: 33,33 × 17,5% = 5,83275, which becomes 5,83.
    EXPECT_DOUBLE_EQ(i.FieldByName("VL_ICMS").AsFloat(), 5.83); // 5,83275

    i.FieldByName("PR_ICMS_ST").SetAsFloat(18);
    EXPECT_DOUBLE_EQ(i.FieldByName("VL_BASE_CALCULO_SUB").AsFloat(), 0); // no margin, no ST
    EXPECT_DOUBLE_EQ(i.FieldByName("VL_ICMS_ST").AsFloat(), 0);
    i.FieldByName("PR_ICMS_ST_MARGEM").SetAsFloat(40);
    // The ST base comes from VL_TOTAL, not from the ICMS base: 200 × (1 + 40%) = 280.
    EXPECT_DOUBLE_EQ(i.FieldByName("VL_BASE_CALCULO_SUB").AsFloat(), 280);
    // ST is 280 × 18% = 50,4, with no own ICMS subtracted.
    EXPECT_DOUBLE_EQ(i.FieldByName("VL_ICMS_ST").AsFloat(), 50.4);

    // Per unit: the quantity rounded half to even (2,5 -> 2), not to cents.
    i.FieldByName("TP_IPI_CALCULO").SetAsString("V");
    i.FieldByName("VL_IPI_UNIDADE").SetAsCurrency(valor("1.10"));
    // Per unit, the value is 1,10 × 2 = 2,2, since 2,5 rounds to 2.
    EXPECT_DOUBLE_EQ(i.FieldByName("VL_IPI").AsFloat(), 2.2);
    i.FieldByName("VL_IPI_UNIDADE").SetAsCurrency(valor("0.0333"));
    // 0,0333 × 2 = 0,0666, kept beyond cents.
    EXPECT_DOUBLE_EQ(i.FieldByName("VL_IPI").AsFloat(), 0.0666);
    i.FieldByName("TP_IPI_CALCULO").SetAsString("P");
    i.FieldByName("VL_IPI_BC").SetAsCurrency(valor("200.00"));
    i.FieldByName("PR_IPI").SetAsFloat(5);
    // By percentage, the value is 200 × 5% = 10.
    EXPECT_DOUBLE_EQ(i.FieldByName("VL_IPI").AsFloat(), 10);
    i.FieldByName("TP_IPI_CALCULO").SetAsString("X");
    // Any calculation kind other than V or P gives a zero IPI.
    EXPECT_DOUBLE_EQ(i.FieldByName("VL_IPI").AsFloat(), 0);

    i.FieldByName("TP_PIS_CALCULO").SetAsString("P");
    i.FieldByName("VL_PIS_BC").SetAsCurrency(valor("200.00"));
    i.FieldByName("PR_PIS").SetAsFloat(1.65);
    // PIS is 200 × 1,65% = 3,30.
    EXPECT_EQ(i.FieldByName("VL_PIS").AsCurrency(), valor("3.30"));
    i.FieldByName("TP_COFINS_CALCULO").SetAsString("V");
    i.FieldByName("NR_QUANTIDADE").SetAsFloat(3.5); // 4
    i.FieldByName("VL_COFINS_UNIDADE").SetAsFloat(0.5);
    // 3,5 rounds half to even to 4, and 4 × 0,50 = 2,00.
    EXPECT_EQ(i.FieldByName("VL_COFINS").AsCurrency(), valor("2.00"));
    // The ST variants of PIS and COFINS are left null by these calculations.
    EXPECT_TRUE(i.FieldByName("VL_PISST").IsNull());
    EXPECT_TRUE(i.FieldByName("VL_COFINSST").IsNull());
    i.Cancel();
}

TEST_F(OvaniVendasTest, AReceivableTakesItsAccountsFromTheClientTheSaleAndTheSettings)
{
    ovani();
    configurar("ID_CONTA_CREDITO = 602");
    TdtmOvani &o = modulo();
    o.tblVendas.Append();
    o.tblVendas.FieldByName("ID_CLIENTE").SetAsInteger(30);
    // The sale's own credit account is cleared, so the receivable falls back to the setting 602.
    o.tblVendas.FieldByName("ID_CONTA_CREDITO").Clear();
    o.tblVendas.FieldByName("ID_CONTA_RECEITA").SetAsInteger(701);
    o.tblVendas.FieldByName("ID_FORMARECEBIMENTO").SetAsInteger(5);
    o.tblVendas.FieldByName("DT_CAIXA").SetAsDateTime(dia(2, 1, 2024).toQDateTime());
    o.tblVendas.Post();
    o.tblVendasRecebimentos.Open();
    Query &r = o.tblVendasRecebimentos;
    r.Append();
    // Each account comes from a different source. The debit account 501 comes from client 30,
    // revenue 701 from the sale, credit 602 from the settings, and both forms 5 from the sale's
    // receiving form.
    for (const auto &[campo, esperado] :
         {std::pair{"ID_CONTA_DEBITO", "501"}, std::pair{"ID_LANCAMENTO", "1"}, std::pair{"TP_LANCAMENTO", "OVN"},
          std::pair{"TP_SITUACAO", "A"}, std::pair{"TP_RECEBIMENTO", "R"}, std::pair{"ID_CONTA_RECEITA", "701"},
          std::pair{"ID_FORMA_DEBITO", "5"}, std::pair{"ID_FORMA_CREDITO", "5"}, std::pair{"ID_CONTA_CREDITO", "602"},
          std::pair{"ID_CENTROCUSTO", ""}})
        EXPECT_EQ(r.FieldByName(campo).AsString(), esperado) << campo;
    EXPECT_EQ(r.FieldByName("DT_LANCAMENTO").AsDateTime(), Date().toQDateTime());
    // The emission date is the sale's cash date, while the entry date is today.
    EXPECT_EQ(r.FieldByName("DT_EMISSAO").AsDateTime(), dia(2, 1, 2024).toQDateTime());
    // Without a kind of sale the description is the sale's code alone, with
    // no character 0 in it.
    EXPECT_EQ(r.FieldByName("TX_DESCRICAO").AsString(), "00001");
    r.FieldByName("VL_DOCUMENTO").SetAsCurrency(valor("50.00"));
    r.Post();
    EXPECT_EQ(valores("SELECT TX_DESCRICAO FROM QSV_RECEBIMENTOS"), QStringList{"00001"});

    o.TipoVenda = u'V';
    r.Append();
    // With a kind of sale set, its letter prefixes the code.
    EXPECT_EQ(r.FieldByName("TX_DESCRICAO").AsString(), "V00001");
    r.Cancel();
}

TEST_F(OvaniVendasTest, AConsignedSaleTakesNoReceivable)
{
    TdtmOvani &o = modulo();
    o.tblVendas.Append();
    o.tblVendas.FieldByName("TP_SITUACAO").SetAsString("C");
    o.tblVendas.Post();
    o.tblVendasRecebimentos.Open();
    o.tblVendasRecebimentos.Append();
    dialogs->Answer(DialogService::Ok);
    // The refusal happens at the receivable's post, not at its Append. The receivable stays in
    // insert mode and nothing reaches QSV_RECEBIMENTOS.
    EXPECT_THROW(o.tblVendasRecebimentos.Post(), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Não é possível fazer lançamento de recebimentos para venda consignada.");
    EXPECT_EQ(o.tblVendasRecebimentos.State(), DatasetState::Insert);
    o.tblVendasRecebimentos.Cancel();
    EXPECT_EQ(contar("QSV_RECEBIMENTOS"), 0);
}

class OvaniConsignacaoTest : public OvaniVendasTest {
protected:
    // A sale with three open receivables.
    void SetUp() override
    {
        OvaniVendasTest::SetUp();
        TdtmOvani &o = modulo();
        // m_venda keeps the id so situacao() can read the stored row directly, bypassing the
        // dataset.
        m_venda = novaVenda();
        o.tblVendasRecebimentos.Open();
        for (int i = 0; i < 3; ++i) {
            o.tblVendasRecebimentos.Append();
            // Each receivable is posted open with 10,00 and no received value, so all three count
            // as unpaid.
            o.tblVendasRecebimentos.FieldByName("VL_DOCUMENTO").SetAsCurrency(valor("10.00"));
            o.tblVendasRecebimentos.Post();
        }
    }

    // The current sale is switched to consigned. Each test queues its dialog answers before
    // calling this.
    void consignar()
    {
        ovani().tblVendas.Edit();
        ovani().tblVendas.FieldByName("TP_SITUACAO").SetAsString("C");
        ovani().tblVendas.Post();
    }

    QStringList situacao()
    {
        return valores(QStringLiteral("SELECT TP_SITUACAO FROM OVN_VENDAS WHERE ID_VENDA = %1").arg(m_venda));
    }

    int m_venda = 0;
};

TEST_F(OvaniConsignacaoTest, YesDeletesTheReceivablesAndPostsTogether)
{
    dialogs->Answer(DialogService::Yes);
    consignar();
    // The last dialog is a warning, answered Yes by the queued answer.
    EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Warning);
    EXPECT_EQ(dialogs->lastText(), "Esta venda possui formas de recebimento. Deseja realmente torná-la consignada? "
                                   "Isso irá apagar todas os recebimentos.");
    EXPECT_EQ(situacao(), QStringList{"C"});
    EXPECT_EQ(contar("QSV_RECEBIMENTOS"), 0);
    // The receivables are gone from the open dataset as well as from the table.
    EXPECT_TRUE(ovani().tblVendasRecebimentos.IsEmpty());
}

TEST_F(OvaniConsignacaoTest, NoPostsNothing)
{
    dialogs->Answer(DialogService::No);
    EXPECT_THROW(consignar(), EAbort);
    // On No, the post aborts before writing, leaving the sale in edit.
    EXPECT_EQ(ovani().tblVendas.State(), DatasetState::Edit);
    EXPECT_EQ(situacao(), QStringList{"A"});
    EXPECT_EQ(contar("QSV_RECEBIMENTOS"), 3);
    // Cancelling returns the dataset to browse mode.
    ovani().tblVendas.Cancel();
}

TEST_F(OvaniConsignacaoTest, AFailedPostKeepsTheReceivables)
{
    // The post fails after the receivables were removed: they come back.
    executar("INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME) VALUES (2, 'BETO')");
    ovani().tblVendas.Edit();
    ovani().tblVendas.FieldByName("TP_SITUACAO").SetAsString("C");
    ovani().tblVendas.FieldByName("ID_VENDEDOR").SetAsInteger(2);
    // Vendor 2 is deleted after being set, so the post throws once the receivables have been
    // removed.
    executar("DELETE FROM OVN_VENDEDORES");
    // Two answers are queued: Yes for the consignment warning, then Ok for the error that follows.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    EXPECT_ANY_THROW(ovani().tblVendas.Post());
    EXPECT_EQ(situacao(), QStringList{"A"});
    EXPECT_EQ(contar("QSV_RECEBIMENTOS"), 3);
    // The three receivables are back both in the table and in the open dataset.
    EXPECT_EQ(ovani().tblVendasRecebimentos.RecordCount(), 3);
}

TEST_F(OvaniConsignacaoTest, AReceivedInstalmentRefusesIt)
{
    // A paid situation 'B' and any received value each count as a paid instalment. Only the first
    // receivable is changed in each pass.
    for (const char *recebido : {"TP_SITUACAO = 'B'", "VL_RECEBIMENTO = 4"}) {
        SCOPED_TRACE(recebido);
        executar(QStringLiteral("UPDATE QSV_RECEBIMENTOS SET %1 WHERE ID_RECEBIMENTO = "
                                "(SELECT MIN(ID_RECEBIMENTO) FROM QSV_RECEBIMENTOS)")
                     .arg(QLatin1String(recebido)));
        dialogs->Answer(DialogService::Ok);
        EXPECT_THROW(consignar(), EAbort);
        EXPECT_EQ(dialogs->lastText(), "Esta venda possui recebimentos quitados e não pode ser tornada consignada.");
        ovani().tblVendas.Cancel();
        EXPECT_EQ(situacao(), QStringList{"A"});
        EXPECT_EQ(contar("QSV_RECEBIMENTOS"), 3);
        // All receivables are reset, so the next pass starts again from three open ones.
        executar("UPDATE QSV_RECEBIMENTOS SET TP_SITUACAO = 'A', VL_RECEBIMENTO = NULL");
    }
}
