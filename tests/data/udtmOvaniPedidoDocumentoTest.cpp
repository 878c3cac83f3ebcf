// The sales order as a document: the item calculation, the header total,
// the quote import, the provisional instalments, the confirmation with
// serial numbers and history, cancel and delete, the client's situation,
// the selection, and what the sales window reads to bill an order.

#include "OvaniTestSupport.h"

#include "core/EscolhaSeries.h"
#include "data/documentos/ConfiguracaoDocumentos.h"
#include "data/documentos/HistoricoPedido.h"
#include "data/documentos/ParcelasPedido.h"
#include "data/documentos/SelecaoPedidos.h"
#include "data/documentos/SituacaoClientePedido.h"
#include "data/vendas/ItensPedidoFaturamento.h"

using namespace Qt::StringLiterals;

// Drives the sales-order methods of TdtmOvani and the free functions around them against a test
// database, one scenario per test. The fixture seeds two products and opens the order header,
// item, component and receipt datasets, so every test starts with no orders and ready to Append.
// Product 10 has A and B table prices and loss values, and product 30 is marked for serial
// numbers. Helpers build orders through those same datasets, and results are checked both in the
// datasets and in table rows read back with SQL. Each dialog a call is expected to show is
// answered before that call. TearDown removes the serial picker so no test inherits another's.
class OvaniPedidoDocumentoTest : public OvaniTest {
protected:
    // The base SetUp runs first so the test database exists before the inserts. The four datasets
    // are opened only afterwards, and the user name set last is the one the confirmation history
    // prints.
    void SetUp() override
    {
        OvaniTest::SetUp();
        // Product 10 has table prices A = 10 and B = 12 and loss values 10 and 5, which the
        // dimension and table tests rely on. TP_SERIE 'N' keeps it away from the serial picker.
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_A, "
                 "VL_VENDA_B, PR_PERDA_COMPRIMENTO, NR_PERDA_LARGURA, TP_SERIE) "
                 "VALUES (10, '10', 'CHAPA', 'PC', 10, 12, 10, 5, 'N')");
        // Product 30 is the only product with TP_SERIE 'S', so it is the item the confirmation
        // asks a serial for; it has no B price.
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_A, "
                 "TP_SERIE) VALUES (30, '30', 'MOTOR', 'UN', 500, 'S')");
        TdtmOvani &o = ovani();
        o.tblPedidos.Open();
        o.tblPedidosProdutos.Open();
        o.tblPedidosComponentes.Open();
        o.tblPedidosRecebimentos.Open();
        // The history written on confirmation prints this name on its user line.
        sistema().NomeUsuario = QStringLiteral("MARIA");
    }
    // No picker is left for the tests after this one.
    void TearDown() override
    {
        // Installing an empty function drops the lambdas installed by the serial tests, which
        // capture those tests' locals by reference.
        InstalarEscolhaSeries({});
        OvaniTest::TearDown();
    }

    // Short names for the order header and its item query, the two datasets most tests drive.
    Query &pedido() { return ovani().tblPedidos; }
    Query &item() { return ovani().tblPedidosProdutos; }
    // Read and write a field as a double, for the amount and quantity checks that compare within
    // 1e-9.
    static double campo(Dataset &d, const char *nome) { return d.FieldByName(nome).AsFloat(); }
    static void definir(Dataset &d, const char *nome, double valor) { d.FieldByName(nome).SetAsFloat(valor); }

    // A new order (table A) and one posted item of `produto` at `preco`.
    void novoPedidoComItem(int produto = 10, double quantidade = 1, double preco = 10)
    {
        // The header is left in insert mode here; callers post it themselves, or leave it open
        // when they inspect the unposted header.
        pedido().Append();
        // Table A selects the price list that matches product 10's VL_VENDA_A of 10.
        pedido().FieldByName("TP_TABELA").SetAsString("A");
        acrescentarItem(produto, quantidade, preco);
    }
    void acrescentarItem(int produto, double quantidade, double preco)
    {
        // Each item is posted at once, so the header totals are already updated when a test reads
        // them.
        item().Append();
        item().FieldByName("ID_PRODUTO").SetAsInteger(produto);
        definir(item(), "NR_QUANTIDADE", quantidade);
        definir(item(), "VL_UNITARIO", preco);
        item().Post();
    }
    // A new order posted with one item.
    QString pedidoGravado(int produto = 10)
    {
        novoPedidoComItem(produto);
        // Posting the header gives it its CD_PEDIDO, which the delete test later compares with the
        // SIS_NUMERACAO row.
        pedido().Post();
        return pedido().FieldByName("CD_PEDIDO").AsString();
    }
    void serieComprada(int item, const char *serie)
    {
        // Records a purchased serial of product 30 under the given item id, making it a serial the
        // picker may offer.
        executar(QStringLiteral("INSERT INTO OVN_COMPRAS_PRODUTOS (ID_ITEM, ID_PRODUTO, CD_SERIE) VALUES (%1, 30, '%2')")
                     .arg(item)
                     .arg(QString::fromLatin1(serie)));
    }
};

TEST_F(OvaniPedidoDocumentoTest, DimensionsAndLossesGiveTheQuantity)
{
    // One case per height and loss setting; quantidade is the expected quantity after the
    // calculation and also labels the trace.
    struct Caso {
        double altura;
        const char *perda;
        double quantidade;
    };
    // A negative height leaves the typed quantity (7).
    for (const Caso &caso : {Caso{0, "N", 3}, Caso{2, "N", 6}, Caso{0, "S", 3.4375}, Caso{-1, "N", 7}}) {
        SCOPED_TRACE(caso.quantidade);
        // With length 2.5 and width 1.2, height 0 gives 2.5 × 1.2 = 3 and height 2 gives 3 × 2 =
        // 6. Loss 'S' gives 3.4375, which matches (2.5 × 1.1) × (1.2 + 0.05) with product 10's
        // loss values.
        pedido().Append();
        item().Append();
        item().FieldByName("ID_PRODUTO").SetAsInteger(10);
        // The typed quantity 7 is replaced when the dimensions are used, and it survives only the
        // negative height.
        definir(item(), "NR_QUANTIDADE", 7);
        definir(item(), "NR_COMPRIMENTO", 2.5);
        definir(item(), "NR_LARGURA", 1.2);
        definir(item(), "NR_ALTURA", caso.altura);
        definir(item(), "VL_UNITARIO", 2);
        item().FieldByName("TP_PERDA").SetAsString(caso.perda);
        // Called directly on the unposted item, so the result is read before any post.
        ovani().CalcularProdutoPedido();
        EXPECT_NEAR(campo(item(), "NR_QUANTIDADE"), caso.quantidade, 1e-9);
        // The subtotal follows the computed quantity at unit price 2, e.g. 6 × 2 = 12 for height
        // 2.
        EXPECT_NEAR(campo(item(), "VL_SUBTOTAL"), 2 * caso.quantidade, 1e-9);
        // The item and then the header are cancelled, so each case starts from a fresh Append and
        // writes no row.
        item().Cancel();
        pedido().Cancel();
    }
}

TEST_F(OvaniPedidoDocumentoTest, TheHeaderSumsItsItemsAndAddsTheFreightTheIssuerPays)
{
    pedido().Append();
    item().Append();
    item().FieldByName("ID_PRODUTO").SetAsInteger(10);
    definir(item(), "NR_QUANTIDADE", 3);
    definir(item(), "VL_UNITARIO", 10);
    // 3 × 10 = 30, less the 10% discount gives 27, and 5% IPI on 27 is 1.35.
    definir(item(), "PR_DESCONTO", 10);
    definir(item(), "PR_IPI", 5);
    item().Post();
    EXPECT_NEAR(campo(item(), "VL_TOTAL"), 27, 1e-9);
    EXPECT_NEAR(campo(item(), "VL_IPI"), 1.35, 1e-9);
    // A second item of 2 × 5 = 10, with no discount or IPI.
    acrescentarItem(10, 2, 5);

    Dataset &p = pedido();
    // The header subtotal is the sum of the discounted item totals, 27 + 10 = 37. The discount 3
    // is the 10% taken from 30, and the quantity 5 is 3 + 2.
    EXPECT_NEAR(campo(p, "VL_SUBTOTAL"), 37, 1e-9);
    EXPECT_NEAR(campo(p, "VL_DESCONTO"), 3, 1e-9);
    EXPECT_NEAR(campo(p, "VL_IPI"), 1.35, 1e-9);
    EXPECT_NEAR(campo(p, "NR_QUANTIDADE"), 5, 1e-9);
    // 37 plus the IPI of 1.35 gives 38.35 before any freight.
    EXPECT_NEAR(campo(p, "VL_TOTAL"), 38.35, 1e-9);
    definir(p, "VL_FRETE", 10);
    // With freight 10, type '2' leaves the total at 38.35 and type '1' adds the freight, giving
    // 48.35. The header is recalculated after each type change.
    for (const auto &[frete, total] : {std::pair{"2", 38.35}, std::pair{"1", 48.35}}) {
        p.FieldByName("TP_FRETE").SetAsString(frete);
        ovani().CalcularTotalPedido();
        EXPECT_NEAR(campo(p, "VL_TOTAL"), total, 1e-9) << frete;
    }
    // The additional amount never enters the total.
    definir(p, "PR_ADICIONAL", 10);
    // The name passed says which field changed. The additional is 10% of the subtotal 37, i.e.
    // 3.7, and the total stays at the 48.35 left by freight type '1'.
    ovani().CalcularTotalPedido("PR_ADICIONAL");
    EXPECT_NEAR(campo(p, "VL_ADICIONAL"), 3.7, 1e-9);
    EXPECT_NEAR(campo(p, "VL_TOTAL"), 48.35, 1e-9);
}

TEST_F(OvaniPedidoDocumentoTest, InstalmentsAreCentsWithTheRemainderOnTheLast)
{
    struct Caso {
        double total;
        std::vector<int> prazos;
        QStringList valores;
    };
    // Each case gives the total, the day terms and the expected two-decimal values. 100 over three
    // terms gives 33.33, 33.33 and 33.34, and the 5 cents of 0.05 give 1 cent to each of the first
    // two and the remaining 3 to the last. Thirteen terms or no terms give no instalments.
    const Caso casos[] = {
        {100, {30, 60, 90}, {"33.33", "33.33", "33.34"}},
        {100, {0}, {"100.00"}},
        {0.05, {10, 20, 30}, {"0.01", "0.01", "0.03"}},
        {10.0049, {1, 2}, {"5.00", "5.00"}},
        {10, std::vector<int>(13, 30), {}},
        {10, {}, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.total);
        const auto parcelas = ParcelasPedido("00007", QDate(2024, 1, 31), Currency::fromDouble(caso.total), caso.prazos);
        // Values are printed with two decimals, so the comparison is in cents.
        QStringList valores;
        for (const ParcelaPedido &parcela : parcelas)
            valores << QString::number(parcela.valor.toDouble(), 'f', 2);
        EXPECT_EQ(valores, caso.valores);
    }
    // Each instalment code is the order code plus one letter per instalment. Each due date is the
    // order date plus its term: 31 Jan 2024 + 30 days is 1 Mar, since 2024 has 29 February, and +
    // 90 days is 30 Apr.
    const auto tres = ParcelasPedido("00007", QDate(2024, 1, 31), Currency(100), {30, 60, 90});
    ASSERT_EQ(tres.size(), 3u);
    EXPECT_EQ(tres[0].codigo, "00007-A");
    EXPECT_EQ(tres[2].codigo, "00007-C");
    EXPECT_EQ(tres[2].numero, 3);
    EXPECT_EQ(tres[2].parcelas, 3);
    EXPECT_EQ(tres[0].vencimento, QDate(2024, 3, 1));
    EXPECT_EQ(tres[2].vencimento, QDate(2024, 4, 30));
}

TEST_F(OvaniPedidoDocumentoTest, LaunchingInstalmentsChecksTheTermAndReplacesThePreviousOnes)
{
    // One payment form and three terms: 30/60/90 with three instalments, one with zero instalments
    // and one with 13, each meant to trigger a different refusal.
    executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) VALUES (1, 'BOLETO')");
    executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, NR_PARCELAS, NR_PRAZO_1, "
             "NR_PRAZO_2, NR_PRAZO_3) VALUES (1, '30/60/90', 3, 30, 60, 90)");
    executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, NR_PARCELAS) VALUES (2, 'ZERO', 0)");
    executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, NR_PARCELAS) VALUES (3, 'MUITAS', 13)");
    // An order of 10 × 10 = 100, dated 31 Jan 2024 so its due dates match the ParcelasPedido test.
    novoPedidoComItem(10, 10, 10);
    Dataset &p = pedido();
    p.FieldByName("DT_PEDIDO").SetValue(QDate(2024, 1, 31));

    struct Recusa {
        int forma, prazo;
        const char *mensagem;
    };
    for (const Recusa &recusa :
         {Recusa{0, 1, "Selecione a Forma de Recebimento"}, Recusa{1, 0, "Selecione o Prazo de Recebimento"},
          Recusa{1, 2, "Prazo de Recebimento sem o NÚMERO DE PARCELAS"},
          Recusa{1, 3, "Prazo de Recebimento com mais de 12 parcelas não pode ser lançado no pedido."}}) {
        SCOPED_TRACE(recusa.mensagem);
        // A case value of 0 writes a null QVariant, so a missing form or term is tested as an
        // empty field. Every refusal shows its message and writes no receipt.
        p.FieldByName("ID_FORMARECEBIMENTO").SetValue(recusa.forma ? QVariant(recusa.forma) : QVariant());
        p.FieldByName("ID_PRAZORECEBIMENTO").SetValue(recusa.prazo ? QVariant(recusa.prazo) : QVariant());
        dialogs->Answer(DialogService::Ok);
        EXPECT_EQ(ovani().LancarRecebimentosPedido().mensagem, QString::fromUtf8(recusa.mensagem));
        EXPECT_EQ(contar("QSV_RECEBIMENTOS"), 0);
    }

    // With form 1 and term 1 the launch succeeds. Launching twice checks that the earlier three
    // receipts are replaced rather than added to.
    p.FieldByName("ID_FORMARECEBIMENTO").SetAsInteger(1);
    p.FieldByName("ID_PRAZORECEBIMENTO").SetAsInteger(1);
    // Launched twice: the second replaces the first.
    for (int vez = 0; vez < 2; ++vez)
        ASSERT_TRUE(ovani().LancarRecebimentosPedido().Feito());
    // A successful launch leaves the order in editing.
    EXPECT_TRUE(ovani().Pedido.Editando());
    const QString codigo = p.FieldByName("CD_PEDIDO").AsString();
    // Each row is read as code, number, count, amount, due date, launch type 'SPD', receipt type
    // 'P' and the order id, so one comparison checks every column of the three rows.
    EXPECT_EQ(valores("SELECT CD_DEBITO || '/' || NR_PARCELA || '/' || NR_PARCELAS || '/' || VL_DOCUMENTO || '/' || "
                      "CAST(DT_VENCIMENTO AS VARCHAR(11)) || '/' || TP_LANCAMENTO || '/' || TP_RECEBIMENTO || '/' || ID_LANCAMENTO "
                      "FROM QSV_RECEBIMENTOS ORDER BY NR_PARCELA"),
              (QStringList{codigo + "-A/1/3/33.3300/01-MAR-2024/SPD/P/" + p.FieldByName("ID_PEDIDO").AsString(),
                           codigo + "-B/2/3/33.3300/31-MAR-2024/SPD/P/" + p.FieldByName("ID_PEDIDO").AsString(),
                           codigo + "-C/3/3/33.3400/30-APR-2024/SPD/P/" + p.FieldByName("ID_PEDIDO").AsString()}));
    // After the second launch, only three rows summing to 100 remain.
    EXPECT_EQ(valores("SELECT SUM(VL_DOCUMENTO) FROM QSV_RECEBIMENTOS"), QStringList{"100"});
}

TEST_F(OvaniPedidoDocumentoTest, AQuotesApprovedItemsAreImportedOnce)
{
    // Client 5 is active ('A'), and the import sets it on the order.
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_SITUACAO) VALUES (5, '00005', 'ANA', 'A')");
    // Quote 1 carries table B, freight type 'E' of 7 and term 15; the order takes all of them
    // over.
    executar("INSERT INTO OVN_ORCAMENTOS (ID_ORCAMENTO, CD_ORCAMENTO, ID_CLIENTE, TP_SITUACAO, TP_TABELA, TP_FRETE, "
             "VL_FRETE, NR_PRAZO) VALUES (1, '00001', 5, 'P', 'B', 'E', 7, 15)");
    // Item 1 is approved and has a component; item 2, of product 30, is not approved and must not
    // be copied.
    executar("INSERT INTO OVN_ORCAMENTOS_PRODUTOS (ID_ITEM, ID_ORCAMENTO, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
             "NR_COMPRIMENTO, NR_LARGURA, VL_UNITARIO, VL_SUBTOTAL, VL_TOTAL, TP_APROVADO) "
             "VALUES (1, 1, 10, 'PC', 3, 2, 1.5, 10, 90, 90, 'S')");
    executar("INSERT INTO OVN_ORCAMENTOS_PRODUTOS (ID_ITEM, ID_ORCAMENTO, ID_PRODUTO, NR_QUANTIDADE, VL_UNITARIO, "
             "VL_TOTAL, TP_APROVADO) VALUES (2, 1, 30, 1, 500, 500, 'N')");
    executar("INSERT INTO OVN_ORCAMENTOS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, NR_ITEM, "
             "NR_QUANTIDADE, TX_UNIDADE) VALUES (1, 1, 30, 1, 2, 'UN')");
    // Quote 2 has only an unapproved item, which triggers the refusal.
    executar("INSERT INTO OVN_ORCAMENTOS (ID_ORCAMENTO, CD_ORCAMENTO, TP_SITUACAO) VALUES (2, '00002', 'A')");
    executar("INSERT INTO OVN_ORCAMENTOS_PRODUTOS (ID_ITEM, ID_ORCAMENTO, ID_PRODUTO, NR_QUANTIDADE, TP_APROVADO) "
             "VALUES (3, 2, 10, 1, 'N')");

    pedido().Append();
    // Nothing approved: said, nothing copied.
    dialogs->Answer(DialogService::Ok);
    EXPECT_EQ(ovani().ImportarOrcamentoPedido(2).mensagem, "Não existem produtos aprovados nesse orçamento.");
    EXPECT_TRUE(item().IsEmpty());

    // Importing the same quote a second time must not duplicate its item or its component.
    ASSERT_TRUE(ovani().ImportarOrcamentoPedido(1).Feito());
    // Again (the quote field left twice): nothing more.
    ASSERT_TRUE(ovani().ImportarOrcamentoPedido(1).Feito());
    // Confirming saves the order; no serial is asked, because product 30 was left out.
    ASSERT_TRUE(ovani().ConfirmarPedido().Feito());

    // The quote's amounts stay (its quantity counts pieces); the issuer's
    // freight "E" is the order's "1" and enters the total.
    EXPECT_EQ(valores("SELECT ID_PRODUTO || '/' || CAST(NR_QUANTIDADE AS NUMERIC(9,2)) || '/' || VL_UNITARIO || '/' || VL_TOTAL "
                      "FROM OVN_PEDIDOS_PRODUTOS"),
              QStringList{"10/3.00/10.0000/90.0000"});
    EXPECT_EQ(valores("SELECT ID_COMPONENTE || '/' || CAST(NR_QUANTIDADE AS NUMERIC(9,2)) FROM OVN_PEDIDOS_COMPONENTES"),
              QStringList{"30/2.00"});
    // The total 97 is the item's 90 plus the freight 7, since type 'E' became '1', the type that
    // adds freight.
    EXPECT_EQ(valores("SELECT ID_ORCAMENTO || '/' || ID_CLIENTE || '/' || TP_TABELA || '/' || TP_FRETE || '/' || "
                      "NR_PRAZO || '/' || VL_TOTAL FROM OVN_PEDIDOS"),
              QStringList{"1/5/B/1/15/97.0000"});
    // The quote itself is unchanged.
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_ORCAMENTOS WHERE ID_ORCAMENTO = 1"), QStringList{"P"});
}

TEST_F(OvaniPedidoDocumentoTest, ConfirmingTakesASerialFromThePickerAndWritesTheHistory)
{
    // Two purchased serials of product 30; the picker below chooses the second.
    serieComprada(1, "S-100");
    serieComprada(2, "S-200");
    // Collects the product id of each picker call, to show it is called for product 30 alone.
    QList<int> pedidos;
    // The picker the program installs, answering for the user.
    InstalarEscolhaSeries([&pedidos](QWidget *, int produto) {
        pedidos << produto;
        return QStringLiteral("S-200");
    });
    novoPedidoComItem(30, 1, 500);
    // Product 10 has TP_SERIE 'N', so its item never reaches the picker.
    acrescentarItem(10, 2, 10);
    ASSERT_TRUE(ovani().ConfirmarPedido().Feito());
    EXPECT_EQ(pedidos, QList<int>{30});
    EXPECT_EQ(valores("SELECT CD_SERIE FROM OVN_PEDIDOS_PRODUTOS WHERE ID_PRODUTO = 30"), QStringList{"S-200"});
    // Confirmation sets the order to 'A'.
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_PEDIDOS"), QStringList{"A"});

    const QString historico = valores("SELECT TL_ALTERACOES FROM OVN_PEDIDOS").value(0);
    // History lines are separated by CR LF. A 79-dash rule frames the snapshot, which holds the
    // date, the user, a column header and one fixed-width row per item.
    const QStringList linhas = historico.split("\r\n");
    ASSERT_GE(linhas.size(), 9);
    EXPECT_EQ(linhas[0], QString(79, u'-'));
    EXPECT_TRUE(linhas[1].startsWith("Data: ")) << linhas[1].toStdString();
    EXPECT_EQ(linhas[2], "Usuário: MARIA");
    EXPECT_EQ(linhas[4], u"QTD CÓDIGO          DESCRIÇÃO                                 V.UNIT.   V.TOTAL"_s);
    // Item rows are padded to 79 characters, with quantity, code, description, unit and total in
    // fixed columns and the amounts written with a decimal comma.
    EXPECT_EQ(linhas[6], "1   30              MOTOR                                     500,00  500,00   ");
    EXPECT_EQ(linhas[7], "2   10              CHAPA                                     10,00   20,00    ");
    EXPECT_EQ(linhas[6].size(), 79);
    EXPECT_EQ(linhas[8], QString(79, u'-'));

    // Confirmed again: the item's serial is only shown; the newest snapshot
    // stands first, one CR before the previous one.
    pedido().Edit();
    dialogs->Answer(DialogService::Ok);
    ASSERT_TRUE(ovani().ConfirmarPedido().Feito());
    // With a serial already set, confirming only shows it in a dialog, and the picker count stays
    // at 1.
    EXPECT_EQ(dialogs->lastText(), "MOTOR\r\rNúmero de Série: S-200");
    EXPECT_EQ(pedidos.size(), 1);
    const QString segundo = valores("SELECT TL_ALTERACOES FROM OVN_PEDIDOS").value(0);
    // The new snapshot is placed before the old history, joined by a single CR, so the stored text
    // grows with each confirmation.
    EXPECT_TRUE(segundo.endsWith("\r" + historico));
}

TEST_F(OvaniPedidoDocumentoTest, ASerialNotChosenOrTakenMeanwhileRefusesTheConfirmation)
{
    serieComprada(1, "S-100");
    // The picker's answer for each case and the refusal it should bring.
    struct Caso {
        QString escolhida;
        QString mensagem;
    };
    const Caso casos[] = {
        {QString(), "Não é possível confirmar um pedido com produtos sem número de série"},
        // Another workstation's sale took it after the picker listed it.
        {"S-100", "O número de série S-100 já foi usado em outro pedido ou venda. Escolha outro número de série."},
    };
    // A sale already holding S-100 makes that serial taken, even though it is still listed as
    // purchased.
    executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA) VALUES (1, '1')");
    executar("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, CD_SERIE) VALUES (1, 1, 30, 'S-100')");
    novoPedidoComItem(30, 1, 500);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        // The lambda captures the current case by reference and is replaced on each iteration,
        // before the call that uses it.
        InstalarEscolhaSeries([&caso](QWidget *, int) { return caso.escolhida; });
        dialogs->Answer(DialogService::Ok);
        const ResultadoDocumento resultado = ovani().ConfirmarPedido();
        EXPECT_EQ(resultado.mensagem, caso.mensagem);
        // A refusal keeps the order in editing and writes no serial, so the item's column stays
        // null and reads as '-'.
        EXPECT_TRUE(ovani().Pedido.Editando());
        EXPECT_EQ(valores("SELECT COALESCE(CD_SERIE, '-') FROM OVN_PEDIDOS_PRODUTOS"), QStringList{"-"});
    }
}

TEST_F(OvaniPedidoDocumentoTest, CancellingAsksAndIsRefusedOnceInvoiced)
{
    // A posted order whose situation is then forced by SQL; Refresh reloads it into the dataset
    // before each attempt.
    pedidoGravado();
    for (const auto &[situacao, mensagem] : {std::pair{"P", "ESTE PEDIDO FOI FATURADO E NÃO PODE SER CANCELADO"},
                                             std::pair{"T", "ESTE PEDIDO FOI FATURADO E NÃO PODE SER CANCELADO"},
                                             std::pair{"X", "ESTE PEDIDO JÁ FOI CANCELADO"}}) {
        // 'P' and 'T' are refused as invoiced, and 'X' as already cancelled.
        executar(QStringLiteral("UPDATE OVN_PEDIDOS SET TP_SITUACAO = '%1'").arg(QString::fromLatin1(situacao)));
        pedido().Refresh();
        dialogs->Answer(DialogService::Ok);
        EXPECT_EQ(ovani().CancelarPedido().mensagem, QString::fromUtf8(mensagem)) << situacao;
    }
    executar("UPDATE OVN_PEDIDOS SET TP_SITUACAO = 'A'");
    pedido().Refresh();
    pedido().Edit();
    // A receipt is attached to the order so the cancellation can be seen removing it.
    ovani().tblPedidosRecebimentos.Append();
    ovani().tblPedidosRecebimentos.FieldByName("VL_DOCUMENTO").SetAsFloat(10);
    ovani().tblPedidosRecebimentos.Post();
    pedido().Post();

    // Answering No to the question gives Desistiu and leaves the situation at 'A'.
    dialogs->Answer(DialogService::No);
    EXPECT_EQ(ovani().CancelarPedido().situacao, ResultadoDocumento::Situacao::Desistiu);
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_PEDIDOS"), QStringList{"A"});
    dialogs->Answer(DialogService::Yes);
    // Answering Yes marks the order 'X' and deletes its receipts.
    ASSERT_TRUE(ovani().CancelarPedido().Feito());
    EXPECT_EQ(dialogs->lastText(), "Confirma o CANCELAMENTO deste PEDIDO DE VENDA?");
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_PEDIDOS"), QStringList{"X"});
    EXPECT_EQ(contar("QSV_RECEBIMENTOS"), 0);
    // The items stay with the cancelled order.
    EXPECT_EQ(contar("OVN_PEDIDOS_PRODUTOS"), 1);
}

TEST_F(OvaniPedidoDocumentoTest, DeletingGivesTheNumberBackOnlyOnceTheDeleteCommitted)
{
    const QString codigo = pedidoGravado();
    const QString somenteCancelar = "Este PEDIDO DE VENDA não pode mais ser apagado, somente CANCELADO.";

    // An invoiced item: only cancelling is left.
    executar("UPDATE OVN_PEDIDOS_PRODUTOS SET ID_VENDA = 9");
    // An item with an ID_VENDA counts as invoiced, so the delete is refused with the message to
    // cancel instead.
    dialogs->Answer(DialogService::Ok);
    EXPECT_EQ(ovani().ApagarPedido().mensagem, somenteCancelar);
    executar("UPDATE OVN_PEDIDOS_PRODUTOS SET ID_VENDA = NULL");

    // Given up at the question: everything stays, the number is not given back.
    dialogs->Answer(DialogService::No);
    // Giving up at the question leaves the order, its item and the numbering row, which still
    // holds the order's code.
    EXPECT_EQ(ovani().ApagarPedido().situacao, ResultadoDocumento::Situacao::Desistiu);
    EXPECT_EQ(contar("OVN_PEDIDOS"), 1);
    EXPECT_EQ(contar("OVN_PEDIDOS_PRODUTOS"), 1);
    EXPECT_EQ(valores("SELECT CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = 'OVN_PEDIDOS'"), QStringList{codigo});
    // A number that is not the last one issued: only cancelling is left.
    executar("UPDATE SIS_NUMERACAO SET CD_NUMERACAO = '999' WHERE TX_TABELA = 'OVN_PEDIDOS'");
    dialogs->Answer(DialogService::Ok);
    // When the numbering's last number is not this order's code, the delete is refused and the
    // numbering is left alone.
    EXPECT_EQ(ovani().ApagarPedido().mensagem, somenteCancelar);
    EXPECT_EQ(valores("SELECT CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = 'OVN_PEDIDOS'"), QStringList{"999"});
    // The numbering is restored to the order's code so that the final delete is allowed.
    executar(QStringLiteral("UPDATE SIS_NUMERACAO SET CD_NUMERACAO = '%1' WHERE TX_TABELA = 'OVN_PEDIDOS'").arg(codigo));

    dialogs->Answer(DialogService::Yes);
    // After the delete, the number is returned: the next order posted gets the same code.
    ASSERT_TRUE(ovani().ApagarPedido().Feito());
    EXPECT_EQ(contar("OVN_PEDIDOS"), 0);
    EXPECT_EQ(contar("OVN_PEDIDOS_PRODUTOS"), 0);
    pedido().Append();
    pedido().Post();
    EXPECT_EQ(pedido().FieldByName("CD_PEDIDO").AsString(), codigo);
}

TEST_F(OvaniPedidoDocumentoTest, UndeliveredItemsGoAndTheStatusFollowsTheRest)
{
    // Two items of 1 × 10 and 2 × 10; the one with the lower ID_ITEM is then marked as sold.
    novoPedidoComItem(10, 1, 10);
    acrescentarItem(10, 2, 10);
    pedido().Post();
    executar("UPDATE OVN_PEDIDOS_PRODUTOS SET ID_VENDA = 9 WHERE ID_ITEM = (SELECT MIN(ID_ITEM) FROM "
             "OVN_PEDIDOS_PRODUTOS)");
    // Refresh and First put the billed item under the cursor before the delete attempt.
    item().Refresh();
    item().First();
    dialogs->Answer(DialogService::Ok);
    EXPECT_EQ(ovani().ApagarItemPedido().mensagem, "Este produto foi FATURADO e não pode ser apagado");
    // Only the billed item survives; the header becomes 'T' with total 10, the same status the
    // billing test derives when every remaining item is billed.
    ASSERT_TRUE(ovani().ExcluirProdutosNaoEntregues().Feito());
    EXPECT_EQ(valores("SELECT ID_VENDA || '/' || VL_TOTAL FROM OVN_PEDIDOS_PRODUTOS"), QStringList{"9/10.0000"});
    EXPECT_EQ(valores("SELECT TP_SITUACAO || '/' || VL_TOTAL FROM OVN_PEDIDOS"), QStringList{"T/10.0000"});
}

TEST_F(OvaniPedidoDocumentoTest, TheClientsSituationAndItsCodeLookup)
{
    // Client 1 is active with its own table 'C' and seller 4. Clients 2 and 3 are both 'B', and
    // each client has its own receivables account.
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_SITUACAO, ID_PLANOCONTA, TP_TABELA, "
             "ID_VENDEDOR) VALUES (1, '00012', 'LIVRE', 'A', 101, 'C', 4)");
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_SITUACAO, ID_PLANOCONTA) "
             "VALUES (2, '00013', 'BLOQUEADO', 'B', 102)");
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_SITUACAO, ID_PLANOCONTA) "
             "VALUES (3, '00014', 'ATRASADO', 'B', 103)");
    for (int conta : {101, 102, 103})
        executar(QStringLiteral("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (%1, 'CLIENTE')").arg(conta));
    const QDate hoje = QDate::currentDate();
    // Inserts an open receivable of type 'R' on an account. The alinea text is placed into the SQL
    // as given, so 'NULL' leaves it empty.
    const auto receber = [this](int id, int conta, const QDate &vencimento, const char *alinea) {
        executar(QStringLiteral("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, TP_RECEBIMENTO, ID_CONTA_DEBITO, "
                                "DT_VENCIMENTO, ID_ALINEA_1) VALUES (%1, 'R', %2, '%3', %4)")
                     .arg(id)
                     .arg(conta)
                     .arg(vencimento.toString("yyyy-MM-dd"))
                     .arg(QString::fromLatin1(alinea)));
    };
    // Due two days ago: not yet overdue.
    receber(1, 101, hoje.addDays(-2), "NULL");
    // Client 3 has one receivable three days overdue and one not yet due with alinea 11; together
    // they give 'EM ATRASO COM CHEQUE DEVOLVIDO'.
    receber(2, 103, hoje.addDays(-3), "NULL");
    receber(3, 103, hoje.addDays(10), "11");
    Connection &conexao = sistema().IBODatabase;
    EXPECT_EQ(SituacaoClientePedido(conexao, 1, hoje), "");
    // The blocked client's text ends in a space, and the comparison keeps it.
    EXPECT_EQ(SituacaoClientePedido(conexao, 2, hoje), "BLOQUEADO ");
    EXPECT_EQ(SituacaoClientePedido(conexao, 3, hoje), "EM ATRASO COM CHEQUE DEVOLVIDO");

    struct Codigo {
        const char *digitado;
        std::optional<int> cliente;
    };
    // Only active clients; a text that is no number reads as 0.
    for (const Codigo &caso : {Codigo{"12", 1}, Codigo{" 00012 ", 1}, Codigo{"13", std::nullopt},
                               Codigo{"' OR 1=1 --", std::nullopt}, Codigo{"99", std::nullopt}}) {
        // Surrounding spaces and leading zeros are accepted. Client 2 is not found because it is
        // not active, and the quoted text and the unknown 99 find no client.
        EXPECT_EQ(ClienteAtivoPorCodigo(conexao, caso.digitado), caso.cliente) << caso.digitado;
    }

    // Chosen on an order: the client's table and seller; without a table
    // the settings' one.
    configurar("TP_TABELA = 'D'");
    // The settings give table 'D', which applies only when the chosen client has no table.
    pedido().Append();
    pedido().FieldByName("ID_CLIENTE").SetAsInteger(1);
    EXPECT_EQ(ovani().AplicarClientePedido(), "");
    EXPECT_EQ(pedido().FieldByName("TP_TABELA").AsString(), "C");
    EXPECT_EQ(pedido().FieldByName("ID_VENDEDOR").AsInteger(), 4);
    pedido().FieldByName("ID_CLIENTE").SetAsInteger(2);
    // The client's situation is returned for display, and table 'D' replaces the 'C' left by the
    // previous client.
    EXPECT_EQ(ovani().AplicarClientePedido(), "BLOQUEADO ");
    EXPECT_EQ(pedido().FieldByName("TP_TABELA").AsString(), "D");
    pedido().Cancel();
}

TEST_F(OvaniPedidoDocumentoTest, TheClientBoxAndTheClientTypedByItsCode)
{
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_SITUACAO, ID_PLANOCONTA, TP_TABELA, "
             "ID_VENDEDOR) VALUES (1, '00012', 'LIVRE', 'A', 101, 'C', 4)");
    // A marker value, so any overwrite of the shown situation is visible.
    QString situacao = QStringLiteral("mostrada");
    // Out of editing nothing is applied and the shown situation stays.
    pedidoGravado();
    // The posted order is not in editing, so choosing a client changes nothing and still reports
    // done.
    EXPECT_TRUE(ovani().EscolherClientePedido(&situacao).Feito());
    EXPECT_EQ(situacao, "mostrada");

    pedido().Edit();
    pedido().FieldByName("ID_CLIENTE").Clear();
    // In editing but with no client, the shown situation is also left unchanged.
    EXPECT_TRUE(ovani().EscolherClientePedido(&situacao).Feito());
    EXPECT_EQ(situacao, "mostrada");

    // An unknown code is said and leaves the order's client as it was.
    dialogs->Answer(DialogService::Ok);
    // An unknown code gives Recusado and the dialog 'Código Inexistente'.
    const ResultadoDocumento desconhecido = ovani().ClientePedidoPorCodigo(QStringLiteral("99"), &situacao);
    EXPECT_EQ(desconhecido.situacao, ResultadoDocumento::Situacao::Recusado);
    EXPECT_EQ(dialogs->lastText(), "Código Inexistente");
    EXPECT_TRUE(pedido().FieldByName("ID_CLIENTE").IsNull());
    EXPECT_EQ(situacao, "mostrada");

    // A known one goes on the order with its table and seller, and its
    // situation (free: empty) for the window to show.
    ASSERT_TRUE(ovani().ClientePedidoPorCodigo(QStringLiteral(" 12 "), &situacao).Feito());
    // ' 12 ' is trimmed and finds client 1, which brings the same table and seller as
    // AplicarClientePedido. Its empty situation replaces the marker.
    EXPECT_EQ(pedido().FieldByName("ID_CLIENTE").AsInteger(), 1);
    EXPECT_EQ(pedido().FieldByName("TP_TABELA").AsString(), "C");
    EXPECT_EQ(pedido().FieldByName("ID_VENDEDOR").AsInteger(), 4);
    EXPECT_EQ(situacao, "");
    pedido().Cancel();
}

TEST_F(OvaniPedidoDocumentoTest, TheItemsStockAndTheModificationOfACancelledOrder)
{
    pedidoGravado();
    // The item's product has no movement: no stock; an item without a
    // product has none to show.
    ASSERT_TRUE(ovani().EstoqueItemPedido().has_value());
    // Product 10 has no movement, so its stock reads as zero rather than as no value.
    EXPECT_EQ(*ovani().EstoqueItemPedido(), 0.0);
    pedido().Edit();
    // A new item with no product has no stock at all, hence the empty optional.
    item().Append();
    EXPECT_FALSE(ovani().EstoqueItemPedido().has_value());
    item().Cancel();
    pedido().Cancel();

    // Only 'X' refuses modification, showing one dialog; 'A', 'T' and 'P' pass without any. The
    // dialog count is compared before and after each call.
    const QString recusa = QStringLiteral("Este PEDIDO DE VENDAS foi CANCELADO e não pode ser MODIFICADO.");
    for (const auto &[letra, modifica] : {std::pair{"A", true}, std::pair{"T", true}, std::pair{"P", true},
                                          std::pair{"X", false}}) {
        executar(QStringLiteral("UPDATE OVN_PEDIDOS SET TP_SITUACAO = '%1'").arg(QString::fromLatin1(letra)));
        pedido().Refresh();
        const int ditos = static_cast<int>(dialogs->shown().size());
        if (!modifica)
            dialogs->Answer(DialogService::Ok);
        const ResultadoDocumento resultado = ovani().ConferirModificacaoPedido();
        EXPECT_EQ(resultado.Feito(), modifica) << letra;
        EXPECT_EQ(static_cast<int>(dialogs->shown().size()), ditos + (modifica ? 0 : 1)) << letra;
        if (!modifica)
            EXPECT_EQ(dialogs->lastText(), recusa);
    }
}

TEST_F(OvaniPedidoDocumentoTest, TheSelectionBindsEachFilledFilter)
{
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME) VALUES (5, '00005', 'ANA')");
    // Three orders spread over two clients, two manufacturers, three situations and three dates,
    // so each filter field keeps a different subset.
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, ID_CLIENTE, DT_PEDIDO, TP_SITUACAO, ID_FABRICANTE) "
             "VALUES (1, '00001', 5, '2024-03-01', 'A', 1)");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, ID_CLIENTE, DT_PEDIDO, TP_SITUACAO, ID_FABRICANTE) "
             "VALUES (2, '00002', 6, '2024-03-10', 'P', 2)");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, ID_CLIENTE, DT_PEDIDO, TP_SITUACAO, ID_FABRICANTE) "
             "VALUES (3, '00003', 5, '2024-04-02', 'X', 1)");
    struct Caso {
        FiltroPedidos filtro;
        QStringList codigos;
    };
    // The filter fields, in order, are code, client, first and last date, situation and
    // manufacturer; an empty value or 0 leaves a field out. An empty expected list also expects a
    // dialog, answered Ok, and client 5 with 'T' matches nothing.
    const Caso casos[] = {
        {{}, {"00001", "00002", "00003"}},
        {{"00002"}, {"00002"}},
        {{"' OR 1=1 --"}, {}},
        {{{}, 5}, {"00001", "00003"}},
        {{{}, 0, QDate(2024, 3, 5), QDate(2024, 3, 31)}, {"00002"}},
        {{{}, 0, {}, {}, "X"}, {"00003"}},
        {{{}, 0, {}, {}, {}, 2}, {"00002"}},
        {{{}, 5, {}, {}, "T"}, {}},
    };
    Query &p = pedido();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.codigos.join(u',').toStdString());
        if (caso.codigos.isEmpty())
            dialogs->Answer(DialogService::Ok);
        // Aplicar reopens the query with the filter and returns whether any order matched.
        EXPECT_EQ(SelecaoPedidos(caso.filtro).Aplicar(p), !caso.codigos.isEmpty());
        QStringList codigos;
        for (p.First(); !p.Eof(); p.Next())
            codigos.append(p.FieldByName("CD_PEDIDO").AsString());
        EXPECT_EQ(codigos, caso.codigos);
    }
    // The listing brings the client's name.
    Query lista(sistema().IBODatabase);
    FiltroPedidos filtro;
    filtro.cliente = 5;
    // The second argument prepares the listing form of the query, which brings the client's name
    // as TX_CLIENTE.
    SelecaoPedidos(filtro, true).Preparar(lista);
    lista.Open();
    EXPECT_EQ(lista.FieldByName("TX_CLIENTE").AsString(), "ANA");
    // With 0 the initial query opens with no rows; with 1 it holds two of the three orders.
    AbrirPedidosIniciais(p, 0);
    EXPECT_TRUE(p.IsEmpty());
    AbrirPedidosIniciais(p, 1);
    EXPECT_EQ(p.RecordCount(), 2);
    // The caption trims the situation text and is empty when there is no situation.
    EXPECT_EQ(LegendaSelecaoPedidos(" Aguardando "), "Situação: Aguardando");
    EXPECT_EQ(LegendaSelecaoPedidos(""), "");
}

TEST_F(OvaniPedidoDocumentoTest, TheWindowOfAManufacturersOrdersAndWhatItReadsOfTheSettings)
{
    // Only manufacturer 1 exists, and it has orders 1 and 3, with situations 'A' and 'P'.
    executar("INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, CD_FABRICANTE, TX_NOME) VALUES (1, '1', 'ACME')");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_FABRICANTE) VALUES (1, '00001', 'A', 1)");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_FABRICANTE) VALUES (2, '00002', 'A', 2)");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_FABRICANTE) VALUES (3, '00003', 'P', 1)");
    // The settings table is opened only when it is not already active.
    if (!ovani().tblConfiguracao.Active())
        ovani().tblConfiguracao.Open();
    // A manufacturer's window only for a representative: its orders and its
    // name in the title; otherwise the orders stay as they were (none).
    struct Caso {
        const char *aplicacao;
        int fabricante;
        QString titulo;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"C", 1, "", {}},
        {"R", 0, "", {}},
        {"R", 1, "Pedidos - Fabricante: ACME", {"00001", "00003"}},
        {"R", 9, "", {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.aplicacao) + " " + std::to_string(caso.fabricante));
        configurar(QStringLiteral("TP_APLICACAO = '%1'").arg(QLatin1String(caso.aplicacao)));
        // Opening with 0 empties the order query, so anything present afterwards was loaded by
        // AbrirPedidosFabricante.
        AbrirPedidosIniciais(pedido(), 0);
        EXPECT_EQ(AplicacaoDocumentos(), caso.aplicacao);
        // Only 'R' with an existing manufacturer gives a title and that manufacturer's orders.
        // 'C', manufacturer 0 and the unknown 9 leave both the title and the query empty.
        EXPECT_EQ(AbrirPedidosFabricante(caso.fabricante), caso.titulo);
        QStringList codigos;
        for (pedido().First(); !pedido().Eof(); pedido().Next())
            codigos.append(pedido().FieldByName("CD_PEDIDO").AsString());
        EXPECT_EQ(codigos, caso.codigos);

        // The products offered: those the shop sells, the manufacturer's
        // alone for a representative.
        const ProdutosOferecidos oferecidos = ProdutosOferecidosPedido(caso.fabricante);
        EXPECT_TRUE(oferecidos.vendidos);
        EXPECT_FALSE(oferecidos.tiposVendidos);
        EXPECT_EQ(oferecidos.fabricante,
                  caso.aplicacao == std::string("R") ? std::optional<int>(caso.fabricante) : std::nullopt);
    }

    // The window's lists: no order shown, the quotes offered to any client,
    // the lists its boxes name open.
    ovani().tblCFOP.Close();
    // CFOP is closed first, so finding it active afterwards shows this call opened it; the order
    // query is left open and empty.
    AbrirListasPedidos();
    EXPECT_TRUE(pedido().Active() && pedido().IsEmpty());
    EXPECT_TRUE(ovani().qryOrcamentosPedido.Active());
    Dataset *listas[] = {&ovani().tblCFOP, &ovani().tblPedidosVendas, &quistavell().tblContasReceitas};
    for (Dataset *lista : listas)
        EXPECT_TRUE(lista->Active()) << lista->Name().toStdString();

    // NR_LINHAS_VENDA sets the quote limit; a null order limit reads as 0.
    configurar("NR_LINHAS_PEDIDO = 12, NR_LINHAS_VENDA = 20");
    EXPECT_EQ(LimiteLinhasPedido(), 12);
    EXPECT_EQ(LimiteLinhasOrcamento(), 20);
    configurar("NR_LINHAS_PEDIDO = NULL");
    EXPECT_EQ(LimiteLinhasPedido(), 0);
}

TEST_F(OvaniPedidoDocumentoTest, WhatTheSalesWindowReadsToBillAnOrder)
{
    novoPedidoComItem(10, 2, 10);
    acrescentarItem(30, 1, 500);
    pedido().Post();
    const int id = pedido().FieldByName("ID_PEDIDO").AsInteger();
    Connection &conexao = sistema().IBODatabase;
    // Both items are unbilled after posting, listed in insertion order with their quantity, unit
    // price and total.
    auto pendentes = ItensPedidoNaoFaturados(conexao, id);
    ASSERT_EQ(pendentes.size(), 2u);
    EXPECT_EQ(pendentes[0].produto, 10);
    EXPECT_EQ(pendentes[0].quantidade, 2);
    EXPECT_EQ(pendentes[0].total, Currency(20));
    EXPECT_EQ(pendentes[1].produto, 30);
    EXPECT_EQ(pendentes[1].unitario, Currency(500));

    struct Passo {
        int item;
        int venda;
        QString situacao;
        std::size_t pendentes;
    };
    // Billing the first item to sale 7 gives 'P' with one item pending, and billing the second
    // gives 'T' with none. Billing the second to sale 0 undoes that, back to 'P' with one pending.
    for (const Passo &passo : {Passo{pendentes[0].item, 7, "P", 1}, Passo{pendentes[1].item, 7, "T", 0},
                               Passo{pendentes[1].item, 0, "P", 1}}) {
        FaturarItemPedido(conexao, passo.item, passo.venda);
        EXPECT_EQ(AtualizarSituacaoPedidoPorItens(conexao, id), passo.situacao);
        EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_PEDIDOS"), QStringList{passo.situacao});
        EXPECT_EQ(ItensPedidoNaoFaturados(conexao, id).size(), passo.pendentes);
    }
    // A cancelled order stays cancelled.
    executar("UPDATE OVN_PEDIDOS SET TP_SITUACAO = 'X'");
    // A cancelled order keeps 'X' whatever its items; with arguments 0 and 0, the derived status
    // is 'A'.
    EXPECT_EQ(AtualizarSituacaoPedidoPorItens(conexao, id), "X");
    EXPECT_EQ(SituacaoPedidoPorItens(0, 0), "A");
}

TEST_F(OvaniPedidoDocumentoTest, AnotherTableRepricesTheItemsThatHaveAPriceThere)
{
    // Product 40 has only an A price, 9.
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A) VALUES (40, '40', 'SO A', 9)");
    novoPedidoComItem(10, 2, 10);
    acrescentarItem(40, 1, 9);
    pedido().FieldByName("TP_TABELA").SetAsString("B");
    // Refusing the repricing question leaves the total at 2 × 10 + 9 = 29.
    dialogs->Answer(DialogService::No);
    EXPECT_EQ(ovani().AplicarTabelaPedido().situacao, ResultadoDocumento::Situacao::Desistiu);
    EXPECT_NEAR(campo(pedido(), "VL_TOTAL"), 29, 1e-9);
    dialogs->Answer(DialogService::Yes);
    // Accepting reprices the open order's items before it is posted.
    ASSERT_TRUE(ovani().AplicarTabelaPedido().Feito());
    // Product 10 costs 12 in table B; product 40 has no price there and keeps 9.
    EXPECT_NEAR(campo(pedido(), "VL_TOTAL"), 33, 1e-9);
    // The new unit prices reach the saved rows once the order is posted.
    pedido().Post();
    EXPECT_EQ(valores("SELECT ID_PRODUTO || '/' || VL_UNITARIO FROM OVN_PEDIDOS_PRODUTOS ORDER BY ID_ITEM"),
              (QStringList{"10/12.0000", "40/9.0000"}));
}
