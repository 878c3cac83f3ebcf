// The sales quote as a document: the item calculation with dimensions,
// losses, price bands, discount and IPI; the header sums; the approve,
// reject, cancel and delete actions.

#include "OvaniTestSupport.h"

#include "data/documentos/SelecaoOrcamentos.h"

// Product 10 has a length loss of 10 and a width loss of 5. It has two price bands in table A:
// quantities 1 to 9 at 10, and 10 to 99 at 8.
class OvaniOrcamentoDocumentoTest : public OvaniTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the database exists before the rows below are inserted.
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, PR_PERDA_COMPRIMENTO, "
                 "NR_PERDA_LARGURA) VALUES (10, '10', 'CHAPA', 10, 5)");
        executar("INSERT INTO OVN_PRODUTOS_PRECOS (ID_PRECO, ID_PRODUTO, NR_MINIMO, NR_MAXIMO, VL_VENDA_A) "
                 "VALUES (1, 10, 1, 9, 10)");
        executar("INSERT INTO OVN_PRODUTOS_PRECOS (ID_PRECO, ID_PRODUTO, NR_MINIMO, NR_MAXIMO, VL_VENDA_A) "
                 "VALUES (2, 10, 10, 99, 8)");
        TdtmOvani &o = ovani();
        // The header, item and component datasets are opened here, so every test can Append to
        // them directly.
        o.tblOrcamentos.Open();
        o.tblOrcamentosProdutos.Open();
        o.tblOrcamentosComponentes.Open();
    }

    Query &item() { return ovani().tblOrcamentosProdutos; }
    // campo and definir are shorthand for reading and writing a field as a double.
    double campo(Dataset &d, const char *nome) { return d.FieldByName(nome).AsFloat(); }
    void definir(Dataset &d, const char *nome, double valor) { d.FieldByName(nome).SetAsFloat(valor); }

    // A new quote with table A and one item of product 10 being edited.
    void novoItem()
    {
        // TP_TABELA 'A' pairs the quote with the VL_VENDA_A prices set up above.
        ovani().tblOrcamentos.Append();
        ovani().tblOrcamentos.FieldByName("TP_TABELA").SetAsString("A");
        // The item is left in insert state with only its product set. Callers must Post it or
        // Cancel it.
        item().Append();
        item().FieldByName("ID_PRODUTO").SetAsInteger(10);
    }
};

TEST_F(OvaniOrcamentoDocumentoTest, AnItemWithDimensionsDiscountAndIpiGivesThePartsFigures)
{
    TdtmOvani &o = ovani();
    novoItem();
    // Quantity times length times width gives 3 × 2 × 1.5 = 9. At a unit price of 10 that makes a
    // subtotal of 90.
    definir(item(), "NR_QUANTIDADE", 3);
    definir(item(), "NR_COMPRIMENTO", 2);
    definir(item(), "NR_LARGURA", 1.5);
    definir(item(), "VL_UNITARIO", 10);
    o.CalcularProdutoOrcamento();
    EXPECT_NEAR(campo(item(), "VL_SUBTOTAL"), 90, 1e-9);
    EXPECT_NEAR(campo(item(), "VL_TOTAL"), 90, 1e-9);

    // A 10% discount takes 9 off, giving 81. IPI at 5% is taken on the discounted 81, giving 4.05.
    definir(item(), "PR_DESCONTO", 10);
    definir(item(), "PR_IPI", 5);
    o.CalcularProdutoOrcamento();
    EXPECT_NEAR(campo(item(), "VL_TOTAL"), 81, 1e-9);
    EXPECT_NEAR(campo(item(), "VL_IPI"), 4.05, 1e-9);
    // Posting the item is what makes the header figures below reflect it.
    item().Post();

    // The header sums the items, then its own discount and the freight its
    // issuer pays.
    Dataset &c = o.tblOrcamentos;
    // The header gets subtotal 81 plus IPI 4.05, for a total of 85.05.
    EXPECT_NEAR(campo(c, "VL_SUBTOTAL"), 81, 1e-9);
    EXPECT_NEAR(campo(c, "VL_IPI"), 4.05, 1e-9);
    EXPECT_NEAR(campo(c, "VL_TOTAL"), 85.05, 1e-9);
    definir(c, "VL_DESCONTO", 8.1);
    // Naming VL_DESCONTO makes the percentage follow from the amount: 8.1 / 81 = 10%.
    o.CalcularTotalOrcamento("VL_DESCONTO");
    EXPECT_NEAR(campo(c, "PR_DESCONTO"), 10, 1e-9);
    definir(c, "VL_FRETE", 5);
    c.FieldByName("TP_FRETE").SetAsString("D");
    // With TP_FRETE 'D' the freight is left out: 85.05 − 8.1 = 76.95. With 'E' it is added: 76.95
    // + 5 = 81.95.
    o.CalcularTotalOrcamento();
    EXPECT_NEAR(campo(c, "VL_TOTAL"), 76.95, 1e-9);
    c.FieldByName("TP_FRETE").SetAsString("E");
    o.CalcularTotalOrcamento();
    EXPECT_NEAR(campo(c, "VL_TOTAL"), 81.95, 1e-9);
    // The additional amount does not enter the total.
    definir(c, "PR_ADICIONAL", 50);
    // Naming PR_ADICIONAL derives the amount from the items' 81: 50% gives 40.5. The total stays
    // at 81.95.
    o.CalcularTotalOrcamento("PR_ADICIONAL");
    EXPECT_NEAR(campo(c, "VL_ADICIONAL"), 40.5, 1e-9);
    EXPECT_NEAR(campo(c, "VL_TOTAL"), 81.95, 1e-9);
}

TEST_F(OvaniOrcamentoDocumentoTest, HeightAndLossesChangeTheFactorOfTheDimensions)
{
    // fator is the expected subtotal at quantity 1 and unit price 1, that is, the dimension factor
    // itself.
    struct Caso {
        double altura;
        const char *perda;
        double fator;
        double perdaLarguraItem;
    };
    // The plain case is 2.5 × 1.2 = 3, and height 2 doubles it to 6. With losses 'S', the length
    // grows by 10% to 2.75. The width loss of 5 reaches the item as 0.05, giving 1.25. A height of
    // −1 is expected to drop the dimensions, leaving 1.
    for (const Caso &caso : {Caso{0, "N", 3, 0}, Caso{2, "N", 6, 0}, Caso{0, "S", 2.75 * 1.25, 0.05},
                             Caso{-1, "N", 1, 0}}) {
        SCOPED_TRACE(caso.fator);
        novoItem();
        definir(item(), "NR_QUANTIDADE", 1);
        definir(item(), "NR_COMPRIMENTO", 2.5);
        definir(item(), "NR_LARGURA", 1.2);
        definir(item(), "NR_ALTURA", caso.altura);
        definir(item(), "VL_UNITARIO", 1);
        item().FieldByName("TP_PERDA").SetAsString(caso.perda);
        ovani().CalcularProdutoOrcamento();
        // The tolerance is 1e-4 here because the product of the losses is compared.
        EXPECT_NEAR(campo(item(), "VL_SUBTOTAL"), caso.fator, 1e-4);
        EXPECT_NEAR(campo(item(), "NR_PERDA_LARGURA"), caso.perdaLarguraItem, 1e-9);
        // Cancelling both the item and the header lets each case start on a fresh quote.
        item().Cancel();
        ovani().tblOrcamentos.Cancel();
    }
}

TEST_F(OvaniOrcamentoDocumentoTest, TheQuantityPicksThePriceOfItsBand)
{
    struct Caso {
        double quantidade;
        double preco;
    };
    // Outside every band the price typed stays.
    for (const Caso &caso : {Caso{5, 10}, Caso{9, 10}, Caso{10, 8}, Caso{99, 8}, Caso{100, 7.5}}) {
        SCOPED_TRACE(caso.quantidade);
        novoItem();
        definir(item(), "VL_UNITARIO", 7.5);
        definir(item(), "NR_QUANTIDADE", caso.quantidade);
        // A quantity inside a band replaces the typed 7.5, and both bounds count: 9 gives 10, and
        // 10 and 99 give 8. At 100 no band applies and 7.5 stays.
        ovani().AplicarFaixaPrecoOrcamento();
        EXPECT_NEAR(campo(item(), "VL_UNITARIO"), caso.preco, 1e-9);
        item().Cancel();
        ovani().tblOrcamentos.Cancel();
    }
}

// A code read until the quantity reaches a band: the band's price, over
// the table's.
TEST_F(OvaniOrcamentoDocumentoTest, ACodeReadIntoABandTakesTheBandsPrice)
{
    // Table A's price is raised to 12, so the band prices can be seen winning over it.
    executar("UPDATE OVN_PRODUTOS SET VL_VENDA_A = 12 WHERE ID_PRODUTO = 10");
    ovani().tblOrcamentos.Append();
    ovani().tblOrcamentos.FieldByName("TP_TABELA").SetAsString("A");
    // Reading 9 units falls in the 1–9 band, so the price is 10, not 12.
    ovani().Orcamento.LancarProduto(10, 9);
    EXPECT_NEAR(campo(item(), "VL_UNITARIO"), 10, 1e-9);
    // A second read with no quantity is expected to add one unit to the same item. The quantity
    // reaches 10, which takes the 8 band: 10 × 8 = 80.
    ovani().Orcamento.LancarProduto(10);
    EXPECT_NEAR(campo(item(), "NR_QUANTIDADE"), 10, 1e-9);
    EXPECT_NEAR(campo(item(), "VL_UNITARIO"), 8, 1e-9);
    EXPECT_NEAR(campo(item(), "VL_TOTAL"), 80, 1e-9);
}

// Leaving the items grid: the items without a product go with their
// components; the others stay, the current one current.
TEST_F(OvaniOrcamentoDocumentoTest, LeavingTheGridDropsTheItemsWithoutAProduct)
{
    ovani().tblOrcamentos.Append();
    ovani().tblOrcamentos.FieldByName("TP_TABELA").SetAsString("A");
    for (const double quantidade : {1.0, 2.0, 3.0}) {
        item().Append();
        // Only the second item, with quantity 2, is left without a product.
        if (quantidade != 2)
            item().FieldByName("ID_PRODUTO").SetAsInteger(10);
        definir(item(), "NR_QUANTIDADE", quantidade);
        item().Post();
        if (quantidade == 2) {
            Query &componentes = ovani().tblOrcamentosComponentes;
            componentes.Append();
            // The component is linked through the posted item's ID_ITEM, so deleting that item has
            // something to take with it.
            componentes.FieldByName("ID_ITEM").SetValue(item().FieldByName("ID_ITEM").Value());
            componentes.FieldByName("ID_COMPONENTE").SetAsInteger(10);
            componentes.Post();
        }
    }
    // This ASSERT proves the component exists, which makes the later count of 0 meaningful.
    ASSERT_EQ(contar("OVN_ORCAMENTOS_COMPONENTES"), 1);
    // A new line nobody typed in.
    item().Append();
    item().Cancel();
    // Moving to the last row makes the quantity-3 item current. The final assertion expects it to
    // stay current.
    item().Last();
    EXPECT_TRUE(ovani().Orcamento.LimparItens().Feito());
    // CAST to INTEGER lets the quantities compare as plain text. Only items 1 and 3 may remain.
    EXPECT_EQ(valores("SELECT CAST(NR_QUANTIDADE AS INTEGER) FROM OVN_ORCAMENTOS_PRODUTOS ORDER BY ID_ITEM"),
              (QStringList{"1", "3"}));
    EXPECT_EQ(contar("OVN_ORCAMENTOS_COMPONENTES"), 0);
    EXPECT_EQ(item().RecordCount(), 2);
    EXPECT_NEAR(campo(item(), "NR_QUANTIDADE"), 3, 1e-9);
}

TEST_F(OvaniOrcamentoDocumentoTest, AChangedProductBringsItsDefaultsAndTheFirstAlternativeOfEachPosition)
{
    // Product 20 supplies every default the item should pick up: unit PC, length 2, IPI 5 and a
    // table A price of 100.
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, NR_COMPRIMENTO, "
             "NR_LARGURA, PR_IPI_VENDA, VL_VENDA_A) VALUES (20, '20', 'MESA', 'PC', 2, 1, 5, 100)");
    for (int componente : {21, 22, 23})
        executar(QStringLiteral("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (%1, '%1', 'P')")
                     .arg(componente));
    // Position 1 has two alternatives (21 first), position 2 one.
    executar("INSERT INTO OVN_PRODUTOS_COMPONENTES (ID_ITEM, ID_PRODUTO, ID_COMPONENTE, NR_ITEM, NR_QUANTIDADE, "
             "TX_UNIDADE) VALUES (1, 20, 21, 1, 4, 'UN')");
    // Components 21 and 22 share position 1. Only 21 is expected in the quote, so the second
    // alternative of a position is left out.
    executar("INSERT INTO OVN_PRODUTOS_COMPONENTES (ID_ITEM, ID_PRODUTO, ID_COMPONENTE, NR_ITEM, NR_QUANTIDADE, "
             "TX_UNIDADE) VALUES (2, 20, 22, 1, 4, 'UN')");
    executar("INSERT INTO OVN_PRODUTOS_COMPONENTES (ID_ITEM, ID_PRODUTO, ID_COMPONENTE, NR_ITEM, NR_QUANTIDADE, "
             "TX_UNIDADE) VALUES (3, 20, 23, 2, 1, 'M2')");
    novoItem();
    item().FieldByName("ID_PRODUTO").SetAsInteger(20);
    // The code and description are expected on the item before Post, which is what the message on
    // failure says.
    ovani().TrocarProdutoOrcamento();
    EXPECT_EQ(item().FieldByName("CD_PRODUTO").AsString() + " " + item().FieldByName("TX_PRODUTO").AsString(),
              "20 MESA")
        << "shown before the item is posted";
    EXPECT_NEAR(campo(item(), "VL_UNITARIO"), 100, 1e-9);
    EXPECT_EQ(item().FieldByName("TX_UNIDADE").AsString(), "PC");
    EXPECT_NEAR(campo(item(), "NR_COMPRIMENTO"), 2, 1e-9);
    EXPECT_NEAR(campo(item(), "PR_IPI"), 5, 1e-9);
    // The quantity is set to 1 even though none was typed.
    EXPECT_NEAR(campo(item(), "NR_QUANTIDADE"), 1, 1e-9);
    item().Post();
    // The components reach the table only after the item is posted, each with its position and
    // unit copied.
    EXPECT_EQ(valores("SELECT ID_COMPONENTE || '/' || NR_ITEM || '/' || TX_UNIDADE FROM OVN_ORCAMENTOS_COMPONENTES "
                      "ORDER BY NR_ITEM"),
              (QStringList{"21/1/UN", "23/2/M2"}));
    // Changed again: the components are replaced, not added to.
    item().Edit();
    // Running the change a second time must replace the two components rather than add two more.
    ovani().TrocarProdutoOrcamento();
    item().Post();
    EXPECT_EQ(contar("OVN_ORCAMENTOS_COMPONENTES"), 2);
}

TEST_F(OvaniOrcamentoDocumentoTest, ApproveRejectCancelAndDelete)
{
    TdtmOvani &o = ovani();
    Dataset &c = o.tblOrcamentos;
    novoItem();
    definir(item(), "NR_QUANTIDADE", 1);
    item().Post();
    // Posting the header gives it a code, which is kept to check the reuse of the number at the
    // end, and the initial status 'A'.
    c.Post();
    const QString codigo = c.FieldByName("CD_ORCAMENTO").AsString();
    EXPECT_EQ(c.FieldByName("TP_SITUACAO").AsString(), "A");

    for (const char *situacao : {"P", "R"}) {
        // Each status change must reach the database, not just the dataset.
        ASSERT_TRUE(o.MudarSituacaoOrcamento(situacao).Feito());
        EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_ORCAMENTOS"), QStringList{situacao});
    }

    // Cancelling while editing is refused and changes nothing.
    c.Edit();
    // The answer is queued for the message dialog. The call returns the refusal text and leaves
    // the status at 'R'.
    dialogs->Answer(DialogService::Ok);
    EXPECT_EQ(o.CancelarOrcamento().mensagem, "O ORÇAMENTO DE VENDA deve ser confirmado antes do CANCELAMENTO");
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_ORCAMENTOS"), QStringList{"R"});
    c.Cancel();

    // Deleting: refused when not the last number, given up at the question.
    executar(QStringLiteral("UPDATE SIS_NUMERACAO SET CD_NUMERACAO = '999' WHERE TX_TABELA = 'OVN_ORCAMENTOS'"));
    dialogs->Answer(DialogService::Ok);
    EXPECT_EQ(o.ApagarOrcamento().mensagem, "Este ORÇAMENTO DE VENDA não pode mais ser apagado, somente CANCELADO.");
    executar(QStringLiteral("UPDATE SIS_NUMERACAO SET CD_NUMERACAO = '%1' WHERE TX_TABELA = 'OVN_ORCAMENTOS'")
                 .arg(codigo));
    // With the code made the last number again, answering No at the confirmation leaves the quote
    // and its item in place.
    dialogs->Answer(DialogService::No);
    EXPECT_FALSE(o.ApagarOrcamento().Feito());
    EXPECT_EQ(contar("OVN_ORCAMENTOS_PRODUTOS"), 1);

    // A cancelled quote stays, with its items, and cannot be deleted.
    ASSERT_TRUE(o.CancelarOrcamento().Feito());
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_ORCAMENTOS"), QStringList{"X"});
    dialogs->Answer(DialogService::Ok);
    // A cancelled quote is refused with its own message, different from the numbering one.
    EXPECT_EQ(o.ApagarOrcamento().mensagem, "Este ORÇAMENTO DE VENDA foi CANCELADO e não pode ser APAGADO.");

    // Deleted: the items go and the next quote takes the number again.
    executar("UPDATE OVN_ORCAMENTOS SET TP_SITUACAO = 'A'");
    // The status is reset behind the dataset's back, so Refresh is needed for ApagarOrcamento to
    // see 'A'.
    c.Refresh();
    dialogs->Answer(DialogService::Yes);
    ASSERT_TRUE(o.ApagarOrcamento().Feito());
    EXPECT_EQ(contar("OVN_ORCAMENTOS"), 0);
    EXPECT_EQ(contar("OVN_ORCAMENTOS_PRODUTOS"), 0);
    c.Append();
    c.Post();
    // After the deletion, the next posted quote reuses the freed code.
    EXPECT_EQ(c.FieldByName("CD_ORCAMENTO").AsString(), codigo);
}

TEST_F(OvaniOrcamentoDocumentoTest, TheSelectionBindsEachFilledFilter)
{
    executar("INSERT INTO OVN_ORCAMENTOS (ID_ORCAMENTO, CD_ORCAMENTO, ID_CLIENTE, DT_ORCAMENTO, TP_SITUACAO) "
             "VALUES (1, '00001', 5, '2024-03-01', 'A')");
    executar("INSERT INTO OVN_ORCAMENTOS (ID_ORCAMENTO, CD_ORCAMENTO, ID_CLIENTE, DT_ORCAMENTO, TP_SITUACAO) "
             "VALUES (2, '00002', 6, '2024-03-10', 'P')");
    executar("INSERT INTO OVN_ORCAMENTOS (ID_ORCAMENTO, CD_ORCAMENTO, ID_CLIENTE, DT_ORCAMENTO, TP_SITUACAO) "
             "VALUES (3, '00003', 5, '2024-04-02', 'X')");
    struct Caso {
        FiltroOrcamentos filtro;
        QStringList codigos;
    };
    // Each filter field narrows the result on its own. The code holding a quote and SQL text
    // matches nothing. Client 5 combined with status 'R' matches no row.
    const Caso casos[] = {
        {{}, {"00001", "00002", "00003"}},
        {{"00002"}, {"00002"}},
        {{"' OR 1=1 --"}, {}},
        {{{}, 5}, {"00001", "00003"}},
        {{{}, 0, QDate(2024, 3, 5), QDate(2024, 3, 31)}, {"00002"}},
        {{{}, 0, {}, {}, "X"}, {"00003"}},
        {{{}, 5, {}, {}, "R"}, {}},
    };
    Query &o = ovani().tblOrcamentos;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.codigos.join(u',').toStdString());
        // An empty result is expected to show a dialog, answered Ok here, and makes Aplicar return
        // false.
        if (caso.codigos.isEmpty())
            dialogs->Answer(DialogService::Ok);
        EXPECT_EQ(SelecaoOrcamentos(caso.filtro).Aplicar(o), !caso.codigos.isEmpty());
        QStringList codigos;
        for (o.First(); !o.Eof(); o.Next())
            codigos.append(o.FieldByName("CD_ORCAMENTO").AsString());
        EXPECT_EQ(codigos, caso.codigos);
    }
    // The dataset is left open but with no rows.
    AbrirOrcamentosVazios(o);
    EXPECT_TRUE(o.IsEmpty());

    // The window's lists: no quote shown, the lists its boxes name open.
    ASSERT_TRUE(SelecaoOrcamentos({}).Aplicar(o));
    // The carriers are closed first, so the check proves AbrirListasOrcamentos opens them again.
    ovani().tblTransportadoras.Close();
    AbrirListasOrcamentos();
    EXPECT_TRUE(o.Active() && o.IsEmpty());
    Dataset *listas[] = {&ovani().tblConfiguracao, &ovani().tblTransportadoras, &quistavell().tblClientes, &item()};
    for (Dataset *lista : listas)
        EXPECT_TRUE(lista->Active()) << lista->Name().toStdString();
}
