// The sale as a document: header totals that follow the items, and the
// confirm, cancel, delete and duplicate actions, each all or nothing; the
// sales window's menu cancellation, its quick entry by code and quantity and
// its "Venda Consignada" box.

#include "OvaniTestSupport.h"

#include "data/vendas/CancelamentoVenda.h"
#include "data/vendas/ConsignacaoVenda.h"
#include "data/vendas/LancamentoRapidoVenda.h"
#include "data/vendas/ValeDevolucaoVenda.h"
#include "platform/base/Currency.h"
#include "platform/db/TransactionScope.h"

#include <QElapsedTimer>

#include <future>
#include <thread>

using namespace Qt::StringLiterals;

// Sale-document tests built on stock 1, series 7 (not NF-e), client 30 on account 501, and product
// 10 weighing 2 gross and 1.5 net. SetUp opens the series, products, sales, items and instalments
// datasets the tests drive.
class OvaniVendaDocumentoTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '1', 'N', 'A')");
        executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (501, 'ANA')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (30, 'ANA', 501)");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, NR_PESO_BRUTO, NR_PESO_LIQUIDO) "
                 "VALUES (10, '10', 'PARAFUSO', 2, 1.5)");
        TdtmOvani &o = ovani();
        o.tblSeries.Open();
        // Series 7 is left as the current series for the sales the tests create.
        EXPECT_TRUE(o.tblSeries.Locate("ID_SERIE", 7));
        o.tblProdutos.Open();
        o.tblVendas.Open();
        o.tblVendasProdutos.Open();
        o.tblVendasRecebimentos.Open();
    }

    // An item appended to the sale being edited, with what the window's
    // item calculation gives it.
    struct Item {
        // Each Item carries the values the sales window would have computed for one line; the
        // header sums are checked against them.
        double quantidade;
        double subtotal;
        double total;
        double ipi = 0;     // rate on the total
        double icms = 0;    // rate on the total
        double comissao = 0;
    };
    // Appends, fills and posts one item line; the header totals are expected to follow each post.
    void lancar(const Item &item)
    {
        Query &i = ovani().tblVendasProdutos;
        i.Append();
        escrever(item);
        i.Post();
    }
    // The discount is written as subtotal − total. The IPI and ICMS bases are both the line total,
    // with the IPI computed as a percentage ('P'), so a 10 % IPI on 30 adds 3.
    void escrever(const Item &item)
    {
        Query &i = ovani().tblVendasProdutos;
        i.FieldByName("NR_QUANTIDADE").SetAsFloat(item.quantidade);
        i.FieldByName("VL_SUBTOTAL").SetAsFloat(item.subtotal);
        i.FieldByName("VL_TOTAL").SetAsFloat(item.total);
        i.FieldByName("VL_DESCONTO").SetAsFloat(item.subtotal - item.total);
        i.FieldByName("TP_IPI_CALCULO").SetAsString("P");
        i.FieldByName("VL_IPI_BC").SetAsFloat(item.total);
        i.FieldByName("PR_IPI").SetAsFloat(item.ipi);
        i.FieldByName("VL_ICMS_BC").SetAsFloat(item.total);
        i.FieldByName("PR_ICMS").SetAsFloat(item.icms);
        i.FieldByName("PR_COMISSAO").SetAsFloat(item.comissao);
    }

    // A new sale with these items, being edited.
    void novaVenda(std::initializer_list<Item> itens)
    {
        // The header is appended first so every item posts against it; after the items are posted
        // the tests find the header in Edit, not Insert.
        ovani().tblVendas.Append();
        for (const Item &item : itens)
            lancar(item);
    }

    // A new sale of ANA with one item of 30.00, spending `valor` of the
    // return `devolucao` as its voucher.
    void novaVendaComVale(TdtmOvani &o, int devolucao, Currency valor)
    {
        // A single line of 3 pieces totalling 30; the voucher value is the one read when the
        // voucher was chosen, which may no longer match the return's balance.
        novaVenda({{3, 30, 30}});
        o.tblVendas.FieldByName("ID_CLIENTE").SetAsInteger(30);
        o.tblVendas.FieldByName("ID_ESTOQUE").SetAsInteger(1);
        o.tblVendas.FieldByName("ID_DEVOLUCAO").SetAsInteger(devolucao);
        o.tblVendas.FieldByName("VL_DEVOLUCAO").SetAsCurrency(valor);
    }

    // Header fields are read as floats, so comparisons use EXPECT_NEAR.
    double cabecalho(const char *campo) { return ovani().tblVendas.FieldByName(campo).AsFloat(); }
    double total() { return cabecalho("VL_TOTAL"); }
    int idVenda() { return ovani().tblVendas.FieldByName("ID_VENDA").AsInteger(); }
    static Currency valor(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), u'.'); }
};

TEST_F(OvaniVendaDocumentoTest, TheTotalsFollowTheItemsInsertedEditedDeletedCancelledAndRolledBack)
{
    TdtmOvani &o = ovani();
    Query &i = o.tblVendasProdutos;
    // Line of 30 with IPI 10 %, ICMS 18 % and commission 5 %: IPI 3, ICMS 5.4, commission 1.5,
    // gross weight 3 × 2 = 6, net 3 × 1.5 = 4.5, and total 30 + 3 = 33.
    novaVenda({{3, 30, 30, 10, 18, 5}});
    EXPECT_EQ(o.tblVendas.State(), DatasetState::Edit);
    for (const auto &[campo, esperado] :
         {std::pair{"VL_SUBTOTAL", 30.0}, std::pair{"VL_IPI", 3.0}, std::pair{"VL_ICMS", 5.4},
          std::pair{"VL_BASE_CALCULO", 30.0}, std::pair{"PR_ICMS", 18.0}, std::pair{"VL_COMISSAO", 1.5},
          std::pair{"NR_QUANTIDADE", 3.0}, std::pair{"NR_PESO_BRUTO", 6.0}, std::pair{"NR_PESO_LIQUIDO", 4.5},
          std::pair{"VL_TOTAL", 33.0}})
        EXPECT_NEAR(cabecalho(campo), esperado, 1e-9) << campo;

    // A second line of 20 brings the total to 53 and the quantity to 5.
    lancar({2, 20, 20});
    EXPECT_NEAR(total(), 53, 1e-9);
    EXPECT_NEAR(cabecalho("NR_QUANTIDADE"), 5, 1e-9);

    // Edited: the second item now 4 pieces.
    i.Edit();
    // Editing that line to 40 gives 30 + 3 + 40 = 73.
    escrever({4, 40, 40});
    i.Post();
    EXPECT_NEAR(total(), 73, 1e-9);

    // The window's item calculation sums the header while an item is being
    // edited; cancelling the edit gives back the totals of what is stored.
    i.Edit();
    escrever({9, 99, 99});
    // Summing during an uncommitted edit gives 33 + 99 = 132; Cancel restores 73 from the stored
    // lines.
    o.SomarProdutos();
    EXPECT_NEAR(total(), 132, 1e-9);
    i.Cancel();
    EXPECT_NEAR(total(), 73, 1e-9);

    // Deleted: the first item (with the IPI and the ICMS) goes.
    ASSERT_TRUE(i.Locate("NR_QUANTIDADE", 3));
    // With the 30 line gone, only the 40 line remains, and its IPI and ICMS are zero.
    i.Delete();
    EXPECT_NEAR(total(), 40, 1e-9);
    EXPECT_NEAR(cabecalho("VL_IPI"), 0, 1e-9);
    EXPECT_NEAR(cabecalho("PR_ICMS"), 0, 1e-9);

    // An item posted in a transaction that rolls back leaves no trace in
    // the totals.
    {
        // The scope is left without a Commit, so the line of 10 is rolled back: the total is 50
        // inside the scope and back to 40 after, with the header still in Edit.
        TransactionScope transacao(sistema().IBODatabase);
        lancar({1, 10, 10});
        EXPECT_NEAR(total(), 50, 1e-9);
    }
    EXPECT_EQ(i.RecordCount(), 1);
    EXPECT_NEAR(total(), 40, 1e-9);
    EXPECT_EQ(o.tblVendas.State(), DatasetState::Edit);

    o.tblVendas.FieldByName("ID_ESTOQUE").SetAsInteger(1);
    // Confirming needs a stock set; afterwards the stored subtotal, total and sale value all read
    // 40.
    ASSERT_TRUE(o.ConfirmarVenda(false).Feito());
    EXPECT_EQ(valores(QStringLiteral("SELECT VL_SUBTOTAL || '/' || VL_TOTAL || '/' || VL_VENDA FROM OVN_VENDAS")),
              QStringList{"40.0000/40.0000/40.0000"});
}

// The header total of Part's formulas, from the box the user left.
TEST_F(OvaniVendaDocumentoTest, TheHeaderTotalFollowsDiscountAdditionFreightAndVoucher)
{
    // Each case starts from a subtotal of 100 with every adjustable field cleared, applies its
    // assignments, and recomputes with `origem` naming the box just left, so earlier cases cannot
    // leak into later ones.
    TdtmOvani &o = ovani();
    struct Caso {
        const char *descricao;
        const char *atribuicoes; // column=value;...
        const char *origem;
        bool nfe;
        const char *esperado;    // column=value;...
    };
    // 12.345 on 100 becomes 12.35 %, which gives back 12.35; with no box left the percentage wins,
    // so 10 % overrides a typed 30; freight adds only under TP_FRETE 1; 100 + 4.5 − 10 = 94.5,
    // with a credit of 2.25 (2.5 % of 90); a return of 20 makes the 10 % discount 8 on 80, so 100
    // − 20 − 8 = 72; on NF-e the typed discount of 3 stays.
    const Caso casos[] = {
        // 12.345 typed on 100.00 becomes 12.35 %, which then gives the value.
        {"desconto em valor", "VL_DESCONTO=12.345", "VL_DESCONTO", false,
         "PR_DESCONTO=12.35;VL_DESCONTO=12.35;VL_TOTAL=87.65"},
        {"desconto em percentual", "PR_DESCONTO=10", "PR_DESCONTO", false, "VL_DESCONTO=10;VL_TOTAL=90"},
        {"o percentual manda no valor", "PR_DESCONTO=10;VL_DESCONTO=30", "", false, "VL_DESCONTO=10;VL_TOTAL=90"},
        {"adicional em valor", "VL_ADICIONAL=7", "VL_ADICIONAL", false, "PR_ADICIONAL=7;VL_TOTAL=107"},
        {"adicional em percentual", "PR_ADICIONAL=5", "PR_ADICIONAL", false, "VL_ADICIONAL=5;VL_TOTAL=105"},
        {"frete do emitente", "VL_FRETE=15;TP_FRETE=1", "", false, "VL_TOTAL=115"},
        {"frete do destinatário", "VL_FRETE=15;TP_FRETE=2", "", false, "VL_TOTAL=100"},
        {"ICMS-ST, vale e crédito de ICMS", "VL_ICMS_ST=4.5;VL_VALE=10;PR_ICMS_CREDITO=2.5", "", false,
         "VL_ICMS_CREDITO=2.25;VL_TOTAL=94.5"},
        {"devolução na base do desconto", "VL_DEVOLUCAO=20;PR_DESCONTO=10", "", false, "VL_DESCONTO=8;VL_TOTAL=72"},
        {"NF-e: o desconto é o dos itens", "VL_DESCONTO=3;PR_DESCONTO=10", "PR_DESCONTO", true,
         "VL_DESCONTO=3;VL_TOTAL=97"},
    };
    novaVenda({});
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // The NF-e flag is read from the series, so the series dataset is refreshed after each
        // change.
        executar(QStringLiteral("UPDATE OVN_SERIES SET TP_NFE = '%1'").arg(caso.nfe ? "S" : "N"));
        o.tblSeries.Refresh();
        for (const char *campo : {"VL_DESCONTO", "PR_DESCONTO", "VL_ADICIONAL", "PR_ADICIONAL", "VL_FRETE",
                                  "TP_FRETE", "VL_ICMS_ST", "VL_VALE", "PR_ICMS_CREDITO", "VL_DEVOLUCAO", "VL_IPI"})
            o.tblVendas.FieldByName(campo).Clear();
        o.tblVendas.FieldByName("VL_SUBTOTAL").SetAsFloat(100);
        for (const QString &atribuicao : QString::fromUtf8(caso.atribuicoes).split(u';'))
        {
            Field &campo = o.tblVendas.FieldByName(atribuicao.section(u'=', 0, 0));
            const QString valor = atribuicao.section(u'=', 1);
            // TP_FRETE is a string column and the rest are numeric, so each assignment goes by the
            // field's type.
            if (campo.DataType() == FieldType::String)
                campo.SetAsString(valor);
            else
                campo.SetAsFloat(valor.toDouble());
        }
        o.CalcularTotal(QString::fromLatin1(caso.origem));
        for (const QString &esperado : QString::fromUtf8(caso.esperado).split(u';'))
            EXPECT_NEAR(cabecalho(esperado.section(u'=', 0, 0).toLatin1()), esperado.section(u'=', 1).toDouble(), 1e-9)
                << esperado.toStdString();
    }
}

TEST_F(OvaniVendaDocumentoTest, AConfirmationRefusedHalfwayLeavesEverythingAsItWas)
{
    TdtmOvani &o = ovani();
    // Form 4 demands a client, which the third refusal relies on.
    executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, TP_CLIENTE) "
             "VALUES (4, 'CREDIÁRIO', 'S')");
    novaVenda({{2, 20, 20}});
    o.tblVendas.FieldByName("ID_ESTOQUE").Clear();
    Query &parcelas = o.tblVendasRecebimentos;
    for (int n = 0; n < 2; ++n) {
        parcelas.Append();
        parcelas.FieldByName("VL_DOCUMENTO").SetAsFloat(10);
        parcelas.Post();
    }
    // Before any confirmation the two instalments have no code and no account.
    const QStringList parcelasAntes = valores("SELECT COALESCE(CD_DEBITO, '-') || '/' || COALESCE(ID_CONTA_DEBITO, 0) "
                                              "FROM QSV_RECEBIMENTOS ORDER BY ID_RECEBIMENTO");
    EXPECT_EQ(parcelasAntes, QStringList({"-/0", "-/0"}));
    // After each refusal, everything a confirmation would write must still be absent: instalment
    // codes and accounts, the client's purchase date, item sale values and the sale value. The
    // header must still be in Edit with both instalments in memory.
    auto nadaMudou = [&] {
        EXPECT_EQ(valores("SELECT COALESCE(CD_DEBITO, '-') || '/' || COALESCE(ID_CONTA_DEBITO, 0) "
                          "FROM QSV_RECEBIMENTOS ORDER BY ID_RECEBIMENTO"),
                  parcelasAntes);
        EXPECT_EQ(valores("SELECT COUNT(*) FROM QSV_CLIENTES WHERE DT_COMPRA IS NOT NULL"), QStringList{"0"});
        EXPECT_EQ(valores("SELECT COUNT(*) FROM OVN_VENDAS_PRODUTOS WHERE VL_VENDA IS NOT NULL"), QStringList{"0"});
        EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_VENDAS WHERE VL_VENDA IS NULL"), QStringList{"A"});
        EXPECT_EQ(o.tblVendas.State(), DatasetState::Edit);
        EXPECT_EQ(parcelas.RecordCount(), 2);
    };

    struct Recusa {
        const char *passo;
        std::function<void()> preparar;
        bool consignada;
        QString mensagem;
        QString foco;
    };
    // The cases run in order and each preparation builds on the state the previous ones left: the
    // stock is set in the third and the client in the fourth, so the fourth can only fail on the
    // product's zero stock.
    const Recusa recusas[] = {
        {"consignada sem cliente", [] {}, true, "VENDAS CONSIGNADAS APENAS COM CLIENTE DEFINIDO.", "edtCliente"},
        {"sem estoque", [] {}, false, "ANTES DE CONFIRMAR VOCÊ DEVE SELECIONAR O ESTOQUE", "edtEstoque"},
        {"forma que pede cliente",
         [&] {
             o.tblVendas.FieldByName("ID_ESTOQUE").SetAsInteger(1);
             parcelas.Last();
             parcelas.Edit();
             parcelas.FieldByName("ID_FORMA_DEBITO").SetAsInteger(4);
             parcelas.Post();
         },
         false, "A forma de recebimento \"CREDIÁRIO\" requer a venda para um cliente cadastrado.", ""},
        // Found after the instalments took their codes and accounts and the
        // client its purchase date: all of it goes back.
        {"produto sem estoque",
         [&] {
             executar("UPDATE QSV_RECEBIMENTOS SET ID_FORMA_DEBITO = NULL");
             parcelas.Refresh();
             o.tblVendas.FieldByName("ID_CLIENTE").SetAsInteger(30);
             configurar("TP_ESTOQUE_ZERADO = 'S'");
         },
         false, "PRODUTO SEM ESTOQUE: \r\r10 - PARAFUSO - Estoque: 0", ""},
    };
    for (const Recusa &recusa : recusas) {
        SCOPED_TRACE(recusa.passo);
        recusa.preparar();
        // The refusal is also shown in a box, answered Ok; the result carries the same text plus
        // the field to focus, empty when none.
        dialogs->Answer(DialogService::Ok);
        const ResultadoDocumento resultado = o.ConfirmarVenda(recusa.consignada);
        EXPECT_EQ(resultado.situacao, ResultadoDocumento::Situacao::Recusado);
        EXPECT_EQ(resultado.mensagem, recusa.mensagem);
        EXPECT_EQ(resultado.foco, recusa.foco);
        EXPECT_EQ(dialogs->lastText(), recusa.mensagem);
        nadaMudou();
    }

    configurar("TP_ESTOQUE_ZERADO = 'N'");
    // With zero stock allowed again, confirmation codes the instalments "00001-A" and "00001-B" on
    // the client's account 501, sets the client's purchase date to the sale date, stores the
    // item's sale value 20, and sets delivery to the sale date.
    ASSERT_TRUE(o.ConfirmarVenda(false).Feito());
    EXPECT_EQ(o.tblVendas.State(), DatasetState::Browse);
    EXPECT_EQ(valores("SELECT CD_DEBITO || '/' || ID_CONTA_DEBITO FROM QSV_RECEBIMENTOS ORDER BY ID_RECEBIMENTO"),
              QStringList({"00001-A/501", "00001-B/501"}));
    EXPECT_EQ(valores("SELECT COUNT(*) FROM QSV_CLIENTES C JOIN OVN_VENDAS V ON V.DT_VENDA = C.DT_COMPRA"),
              QStringList{"1"});
    EXPECT_EQ(valores("SELECT VL_VENDA FROM OVN_VENDAS_PRODUTOS"), QStringList{"20"});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM OVN_VENDAS WHERE DT_ENTREGA = DT_VENDA"), QStringList{"1"});
}

TEST_F(OvaniVendaDocumentoTest, ADuplicateCopiesTheSaleAndItsItemsButNotItsInstalments)
{
    TdtmOvani &o = ovani();
    // Lines of 30 with IPI 10 % and 20 give a total of 53; one empty instalment is added before
    // the header is posted.
    novaVenda({{3, 30, 30, 10}, {2, 20, 20}});
    o.tblVendas.FieldByName("ID_CLIENTE").SetAsInteger(30);
    o.tblVendas.FieldByName("TL_OBSERVACOES").SetAsString("ENTREGAR CEDO");
    o.tblVendasRecebimentos.Append();
    o.tblVendasRecebimentos.Post();
    o.tblVendas.Post();
    const int original = idVenda();
    // What ties the original to its NF-e, its voucher and its orders.
    executar("UPDATE OVN_VENDAS SET TP_SITUACAO = 'E', CD_NFE_CHAVE = '3524', CD_NFE_PROTOCOLO = '1352', "
             "TX_NFE_XML = '/nfe/1.xml', ID_DEVOLUCAO = 4, VL_DEVOLUCAO = 5, VL_VALE = 2");
    executar("UPDATE OVN_VENDAS_PRODUTOS SET CD_SERIE = 'SN1', ID_PEDIDO = 9, ID_PEDIDO_ITEM = 90");
    o.tblVendas.Refresh();
    o.tblVendasProdutos.Refresh();

    dialogs->Answer(DialogService::Ok);
    const ResultadoDocumento resultado = o.DuplicarVenda();
    ASSERT_TRUE(resultado.Feito());
    EXPECT_EQ(resultado.mensagem, "Nota duplicada com sucesso!");
    EXPECT_EQ(dialogs->lastText(), "Nota duplicada com sucesso!");
    // The copy is a new sale left in Edit, numbered 00002, with the same client, notes and 53
    // total, and the same two lines.
    EXPECT_NE(idVenda(), original);
    EXPECT_EQ(o.tblVendas.State(), DatasetState::Edit);
    EXPECT_EQ(valores("SELECT CD_VENDA || '/' || ID_CLIENTE || '/' || TL_OBSERVACOES || '/' || VL_TOTAL "
                      "FROM OVN_VENDAS ORDER BY ID_VENDA"),
              QStringList({"00001/30/ENTREGAR CEDO/53.0000", "00002/30/ENTREGAR CEDO/53.0000"}));
    EXPECT_EQ(valores(QStringLiteral("SELECT VL_TOTAL FROM OVN_VENDAS_PRODUTOS WHERE ID_VENDA = %1 ORDER BY ID_ITEM")
                          .arg(idVenda())),
              QStringList({"30", "20"}));
    // Instalments are matched to a sale through ID_LANCAMENTO; the copy has none.
    EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM QSV_RECEBIMENTOS WHERE ID_LANCAMENTO = %1").arg(idVenda())),
              QStringList{"0"});
    EXPECT_NEAR(total(), 53, 1e-9);
    // The copy returns to status 'A' with no NF-e data, return or voucher, and its lines lose
    // their serial and order links.
    EXPECT_EQ(valores(QStringLiteral("SELECT TP_SITUACAO || '/' || COALESCE(CD_NFE_CHAVE, '-') || '/' || "
                                     "COALESCE(CD_NFE_PROTOCOLO, '-') || '/' || COALESCE(TX_NFE_XML, '-') || '/' || "
                                     "COALESCE(ID_DEVOLUCAO, 0) || '/' || CAST(COALESCE(VL_VALE, 0) AS INTEGER) FROM OVN_VENDAS "
                                     "WHERE ID_VENDA = %1")
                          .arg(idVenda())),
              QStringList{"A/-/-/-/0/0"});
    EXPECT_EQ(valores(QStringLiteral("SELECT COALESCE(CD_SERIE, '-') || '/' || COALESCE(ID_PEDIDO, 0) || '/' || "
                                     "COALESCE(ID_PEDIDO_ITEM, 0) FROM OVN_VENDAS_PRODUTOS WHERE ID_VENDA = %1")
                          .arg(idVenda())),
              QStringList({"-/0/0", "-/0/0"}));
}

TEST_F(OvaniVendaDocumentoTest, ACancelledSaleKeepsItsHeaderAndLosesItsItemsAndInstalments)
{
    TdtmOvani &o = ovani();
    novaVenda({{3, 30, 30, 10}});
    o.tblVendasRecebimentos.Append();
    o.tblVendasRecebimentos.Post();

    dialogs->Answer(DialogService::Ok);
    // A sale still being edited cannot be cancelled; its line stays.
    ResultadoDocumento resultado = o.CancelarVenda();
    EXPECT_EQ(resultado.mensagem, "A NOTA DE VENDA deve ser confirmada antes do CANCELAMENTO");
    EXPECT_EQ(contar("OVN_VENDAS_PRODUTOS"), 1);

    o.tblVendas.Post();
    // Once posted, cancelling keeps the header and its code, sets status 'X' and zeroes the
    // totals, and deletes the lines and instalments.
    ASSERT_TRUE(o.CancelarVenda().Feito());
    EXPECT_EQ(valores("SELECT CD_VENDA || '/' || TP_SITUACAO || '/' || VL_SUBTOTAL || '/' || VL_TOTAL "
                      "FROM OVN_VENDAS"),
              QStringList{"00001/X/0.0000/0.0000"});
    EXPECT_EQ(contar("OVN_VENDAS_PRODUTOS"), 0);
    EXPECT_EQ(contar("QSV_RECEBIMENTOS"), 0);
}

// An NF-e on record, or money received other than at the sale, keeps the
// sale as it is; an instalment settled at once on the sale date does not.
TEST_F(OvaniVendaDocumentoTest, CancellingRefusesAnIssuedNFeAndSettledInstalments)
{
    TdtmOvani &o = ovani();
    novaVenda({{3, 30, 30}});
    // The sale dated 2024-03-01 has one instalment of 30 due 2024-03-31.
    o.tblVendas.FieldByName("DT_VENDA").SetAsDateTime(QDateTime(QDate(2024, 3, 1), QTime()));
    o.tblVendasRecebimentos.Append();
    o.tblVendasRecebimentos.FieldByName("VL_DOCUMENTO").SetAsFloat(30);
    o.tblVendasRecebimentos.FieldByName("DT_VENCIMENTO").SetAsDateTime(QDateTime(QDate(2024, 3, 31), QTime()));
    o.tblVendasRecebimentos.Post();
    o.tblVendas.Post();

    struct Caso {
        const char *mudanca;
        const char *mensagem;
    };
    // Each refusal leaves the status, the line and the instalment untouched; the protocol is
    // cleared after each case, so the second case fails only on the instalment settled 2024-03-20.
    for (const Caso &caso :
         {Caso{"UPDATE OVN_VENDAS SET CD_NFE_PROTOCOLO = '135240000000001'",
               "Esta NOTA DE VENDA foi emitida como NF-e e só pode ser cancelada pelo CANCELAMENTO DA NF-e."},
          Caso{"UPDATE QSV_RECEBIMENTOS SET DT_RECEBIMENTO = '2024-03-20', TP_SITUACAO = 'B'",
               "Esta NOTA DE VENDA tem recebimentos BAIXADOS e não pode ser CANCELADA."}}) {
        SCOPED_TRACE(caso.mudanca);
        executar(QString::fromLatin1(caso.mudanca));
        o.tblVendas.Refresh();
        o.tblVendasRecebimentos.Refresh();
        dialogs->Answer(DialogService::Ok);
        const ResultadoDocumento recusa = o.CancelarVenda();
        EXPECT_EQ(recusa.mensagem, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_VENDAS"), QStringList{"A"});
        EXPECT_EQ(contar("OVN_VENDAS_PRODUTOS"), 1);
        EXPECT_EQ(contar("QSV_RECEBIMENTOS"), 1);
        executar("UPDATE OVN_VENDAS SET CD_NFE_PROTOCOLO = NULL");
    }

    // Settled at once on the sale date (a cash term): the sale may go.
    executar("UPDATE QSV_RECEBIMENTOS SET DT_RECEBIMENTO = '2024-03-01', DT_VENCIMENTO = '2024-03-01'");
    o.tblVendas.Refresh();
    o.tblVendasRecebimentos.Refresh();
    ASSERT_TRUE(o.CancelarVenda().Feito());
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_VENDAS"), QStringList{"X"});
}

TEST_F(OvaniVendaDocumentoTest, ADeleteIsAllOrNothingAndGivesItsNumberBackOnlyWhenDone)
{
    TdtmOvani &o = ovani();
    novaVenda({{3, 30, 30}});
    o.tblVendasRecebimentos.Append();
    o.tblVendasRecebimentos.Post();
    o.tblVendas.Post();

    // Refused by the status, and given up at the question.
    struct Caso {
        const char *situacao;
        DialogService::Button resposta;
        const char *mensagem;
    };
    // 'X' and 'E' are refused outright; 'A' reaches the question, and the answer No gives up. In
    // all three the line stays.
    for (const Caso &caso : {Caso{"X", DialogService::Ok, "Esta NOTA DE VENDA foi CANCELADA e não pode ser APAGADA"},
                             Caso{"E", DialogService::Ok, "ESTA NOTA FOI EMITIDA E NÃO PODE SER APAGADA"},
                             Caso{"A", DialogService::No, "Todos os ítems e recebimentos lançados serão apagados. "
                                                          "Confirma?"}}) {
        SCOPED_TRACE(caso.situacao);
        executar(QStringLiteral("UPDATE OVN_VENDAS SET TP_SITUACAO = '%1'").arg(caso.situacao));
        o.tblVendas.Refresh();
        dialogs->Answer(caso.resposta);
        EXPECT_FALSE(o.ApagarVenda().Feito());
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(contar("OVN_VENDAS_PRODUTOS"), 1);
    }

    // The database refuses the sale itself: its items and instalments stay,
    // and so does its number.
    // (A delete of a sale that a duplicate key refuses.)
    executar("CREATE TABLE TST_VENDA_PRESA (ID INTEGER NOT NULL PRIMARY KEY)");
    executar("INSERT INTO TST_VENDA_PRESA (ID) VALUES (1)");
    executar("CREATE TRIGGER OVN_VENDAS_PRESA FOR OVN_VENDAS BEFORE DELETE AS BEGIN "
             "INSERT INTO TST_VENDA_PRESA (ID) VALUES (1); END");
    // Two answers are queued: Yes for the question and Ok for the failure box.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    const ResultadoDocumento recusa = o.ApagarVenda();
    EXPECT_EQ(recusa.mensagem, "Não foi possível apagar completamente esta NOTA DE VENDA.");
    EXPECT_EQ(contar("OVN_VENDAS"), 1);
    EXPECT_EQ(contar("OVN_VENDAS_PRODUTOS"), 1);
    EXPECT_EQ(contar("QSV_RECEBIMENTOS"), 1);
    // The lines stay in the dataset as well as in the table, and the series numbering row still
    // reads 00001.
    EXPECT_EQ(o.tblVendasProdutos.RecordCount(), 1);
    EXPECT_EQ(valores("SELECT CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = 'OVN_VENDAS_007'"),
              QStringList{"00001"});

    // Emptying the table lets the trigger's insert succeed, so the delete goes through.
    executar("DELETE FROM TST_VENDA_PRESA");
    dialogs->Answer(DialogService::Yes);
    ASSERT_TRUE(o.ApagarVenda().Feito());
    EXPECT_EQ(contar("OVN_VENDAS"), 0);
    EXPECT_EQ(contar("OVN_VENDAS_PRODUTOS"), 0);
    EXPECT_EQ(contar("QSV_RECEBIMENTOS"), 0);
    // The next sale takes the number again.
    novaVenda({});
    o.tblVendas.Post();
    // With the deleted sale's number given back, the next sale again takes 00001.
    EXPECT_EQ(o.tblVendas.FieldByName("CD_VENDA").AsString(), "00001");
}

// Another workstation confirms the same sale: first (committed before this
// one posts) or at the same time (its transaction still open: this one
// waits for it, then finds the sale changed).
TEST_F(OvaniVendaDocumentoTest, OfTwoWorkstationsConfirmingOneSaleOnlyOneWrites)
{
    TdtmOvani &o = ovani();
    struct Caso {
        const char *quando;
        int espera; // ms the other workstation keeps its transaction open
        const char *mensagem;
    };
    // Case 'antes' commits before signalling; case 'ao mesmo tempo' signals with its transaction
    // open and commits 1500 ms later. Both must end in the same refusal.
    for (const Caso &caso : {Caso{"antes", 0, "Ocorreu uma atualização simultânea de registro."},
                             Caso{"ao mesmo tempo", 1500, "Ocorreu uma atualização simultânea de registro."}}) {
        SCOPED_TRACE(caso.quando);
        novaVenda({{2, 20, 20}});
        o.tblVendasRecebimentos.Append();
        o.tblVendasRecebimentos.FieldByName("VL_DOCUMENTO").SetAsFloat(20);
        o.tblVendasRecebimentos.Post();
        o.tblVendas.FieldByName("ID_ESTOQUE").SetAsInteger(1);
        o.tblVendas.Post();
        // The sale is posted and then edited again, so this workstation holds a read of the row
        // from before the other one's change.
        o.tblVendas.Edit();
        const int venda = idVenda();

        std::promise<void> confirmou;
        std::future<void> pronta = confirmou.get_future();
        // The other workstation uses its own connection and moves DT_ATUALIZACAO forward, the
        // change this confirmation should detect.
        std::future<void> outra = std::async(std::launch::async, [&] {
            std::unique_ptr<Connection> conexao = database().newConnection();
            TransactionScope transacao(*conexao);
            Query confirmacao(*conexao);
            confirmacao.SetSQL(QStringLiteral("UPDATE OVN_VENDAS SET VL_VENDA = 20, DT_ATUALIZACAO = "
                                              "DT_ATUALIZACAO + 1 WHERE ID_VENDA = %1")
                                   .arg(venda));
            confirmacao.ExecSQL();
            if (caso.espera == 0)
                transacao.Commit();
            confirmou.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(caso.espera));
            if (caso.espera > 0)
                transacao.Commit();
        });
        // The promise guarantees the other UPDATE has executed before confirming starts; with no
        // wait, the thread is also joined so its commit is done.
        pronta.wait();
        if (caso.espera == 0)
            outra.wait();
        dialogs->Answer(DialogService::Ok);
        QElapsedTimer espera;
        espera.start();
        const ResultadoDocumento resultado = o.ConfirmarVenda(false);
        outra.wait();
        // With the transaction left open, confirming must block on the locked row for at least
        // half the wait, 750 ms, before it is refused.
        EXPECT_GE(espera.elapsed(), caso.espera / 2);
        EXPECT_EQ(resultado.situacao, ResultadoDocumento::Situacao::Recusado);
        EXPECT_EQ(dialogs->lastText(), caso.mensagem);
        // This workstation wrote nothing: no instalment code, no share.
        EXPECT_EQ(valores(QStringLiteral("SELECT COALESCE(CD_DEBITO, '-') FROM QSV_RECEBIMENTOS "
                                         "WHERE ID_LANCAMENTO = %1")
                              .arg(venda)),
                  QStringList{"-"});
        EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM OVN_VENDAS_PRODUTOS WHERE ID_VENDA = %1 "
                                         "AND VL_VENDA IS NOT NULL")
                              .arg(venda)),
                  QStringList{"0"});
        // Cancel drops the edit so the next case starts a fresh sale.
        o.tblVendas.Cancel();
    }
}

// A return's balance spent as a voucher: taken on confirmation in the same
// transaction, so a second sale cannot spend it again; given back when the
// sale is cancelled.
TEST_F(OvaniVendaDocumentoTest, AReturnVoucherIsSpentOnce)
{
    TdtmOvani &o = ovani();
    // Return 4 is open with 25; return 5 is cancelled ('X') even though it holds 50.
    executar("INSERT INTO OVN_DEVOLUCOES (ID_DEVOLUCAO, CD_DEVOLUCAO, ID_CLIENTE, TP_SITUACAO, VL_SALDO) "
             "VALUES (4, '00004', 30, 'A', 25)");
    executar("INSERT INTO OVN_DEVOLUCOES (ID_DEVOLUCAO, CD_DEVOLUCAO, ID_CLIENTE, TP_SITUACAO, VL_SALDO) "
             "VALUES (5, '00005', 30, 'X', 50)");
    const auto saldo = [this] { return valores("SELECT VL_SALDO FROM OVN_DEVOLUCOES WHERE ID_DEVOLUCAO = 4"); };
    // The balance as the sale's window read it when the voucher was chosen.
    const Currency escolhido = SaldoValeDevolucaoVenda(4);
    EXPECT_EQ(escolhido, valor("25"));
    const auto usarVale = [this, &o, escolhido](int devolucao) {
        novaVendaComVale(o, devolucao, escolhido);
        return o.ConfirmarVenda(false);
    };

    // Only the client's returns not cancelled and with a balance are offered.
    novaVenda({{3, 30, 30}});
    o.tblVendas.FieldByName("ID_CLIENTE").SetAsInteger(30);
    Query vales(database().connection());
    // Only return 4 is offered: return 5 is cancelled.
    AbrirValesDevolucaoVenda(vales);
    EXPECT_EQ(vales.RecordCount(), 1);
    EXPECT_EQ(vales.FieldByName("ID_DEVOLUCAO").AsInteger(), 4);
    o.tblVendas.Cancel();

    // Confirming takes the 25 from the return in the same step and records the return and the
    // amount on the sale.
    ASSERT_TRUE(usarVale(4).Feito());
    EXPECT_EQ(saldo(), QStringList{"0"});
    const int primeira = idVenda();
    EXPECT_EQ(valores(QStringLiteral("SELECT ID_DEVOLUCAO_VALE || '/' || VL_DEVOLUCAO_VALE FROM OVN_VENDAS WHERE "
                                     "ID_VENDA = %1")
                          .arg(primeira)),
              QStringList{"4/25.0000"});

    // A second sale that chose the same voucher before the first was
    // confirmed is refused and writes nothing.
    dialogs->Answer(DialogService::Ok);
    // The second sale still offers 25 against a balance of 0, so it is refused and the balance
    // stays 0.
    const ResultadoDocumento recusa = usarVale(4);
    EXPECT_FALSE(recusa.Feito());
    EXPECT_TRUE(recusa.mensagem.startsWith("O saldo desta DEVOLUÇÃO não cobre mais"));
    EXPECT_EQ(saldo(), QStringList{"0"});
    o.tblVendas.Cancel();

    // Confirmed again after a change: still taken once.
    ASSERT_TRUE(o.tblVendas.Locate("ID_VENDA", primeira));
    o.tblVendas.Edit();
    o.tblVendas.FieldByName("TL_OBSERVACOES").SetAsString("TROCA");
    // Re-confirming the first sale does not take the voucher again; the balance stays 0, not −25.
    ASSERT_TRUE(o.ConfirmarVenda(false).Feito());
    EXPECT_EQ(saldo(), QStringList{"0"});

    // Cancelled: the balance goes back to the return.
    ASSERT_TRUE(o.CancelarVenda().Feito());
    // Cancelling gives the 25 back to the return.
    EXPECT_EQ(saldo(), QStringList{"25"});
}

// The instalments must add up, to a cent, to what "Lançar Recebimentos"
// spreads: the total, or in representation mode the representative's
// share of it (a fixed-day term bills the total); a sale without
// instalments confirms as before.
TEST_F(OvaniVendaDocumentoTest, TheInstalmentsMustAddUpToWhatTheSaleReceives)
{
    TdtmOvani &o = ovani();
    // The manufacturer's representative gets 10 %; term 4 is one instalment by period ('P'), and
    // term 5 is a fixed day ('F', day 10).
    executar("INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, TX_NOME, PR_REPRESENTANTE) VALUES (3, 'ACME', 10)");
    executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, TP_PRAZO, NR_PARCELAS) "
             "VALUES (4, '30', 'P', 1)");
    executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, TP_PRAZO, NR_DIA) "
             "VALUES (5, 'DIA 10', 'F', 10)");
    const QString recusa = "Os RECEBIMENTOS não conferem com o total da venda: lance os recebimentos novamente.";
    struct Caso {
        const char *nome;
        const char *aplicacao;
        int prazo;
        std::vector<double> parcelas;
        bool aceita;
    };
    // 15.01 + 15 = 30.01 is accepted against 30, while 14.99 + 14.99 = 29.98 is refused, two cents
    // short. In mode 'R' the instalments must equal the 10 % share, 3, unless the term is
    // fixed-day, which bills the full 30.
    const Caso casos[] = {
        {"sem parcelas", "C", 4, {}, true},
        {"o total em duas", "C", 4, {15.01, 15}, true},
        {"dois centavos a menos", "C", 4, {14.99, 14.99}, false},
        {"representação: a parte do representante", "R", 4, {3}, true},
        {"representação: o total", "R", 4, {30}, false},
        {"representação com dia fixo: o total", "R", 5, {30}, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        configurar(QStringLiteral("TP_APLICACAO = '%1'").arg(caso.aplicacao));
        novaVenda({{3, 30, 30}});
        o.tblVendas.FieldByName("ID_ESTOQUE").SetAsInteger(1);
        o.tblVendas.FieldByName("ID_FABRICANTE").SetAsInteger(3);
        o.tblVendas.FieldByName("ID_PRAZORECEBIMENTO").SetAsInteger(caso.prazo);
        for (double valor : caso.parcelas) {
            o.tblVendasRecebimentos.Append();
            o.tblVendasRecebimentos.FieldByName("VL_DOCUMENTO").SetAsFloat(valor);
            o.tblVendasRecebimentos.Post();
        }
        // A box is answered only where a refusal is expected.
        if (!caso.aceita)
            dialogs->Answer(DialogService::Ok);
        const ResultadoDocumento resultado = o.ConfirmarVenda(false);
        EXPECT_EQ(resultado.Feito(), caso.aceita);
        // Accepted sales are left confirmed, so only refused ones need the Cancel at the end.
        if (caso.aceita)
            continue;
        EXPECT_EQ(resultado.mensagem, recusa);
        // A refusal points the focus at the instalments button, and no instalment is given a code.
        EXPECT_EQ(resultado.foco, "btnRecebimentos");
        EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM QSV_RECEBIMENTOS WHERE ID_LANCAMENTO = %1 AND "
                                         "CD_DEBITO IS NOT NULL")
                              .arg(idVenda())),
                  QStringList{"0"});
        o.tblVendas.Cancel();
    }
}

// "Cancelar Nota de Venda" of the sales window's menu: asked first, and
// refused at once, without the question, when the sale may not be cancelled.
TEST_F(OvaniVendaDocumentoTest, TheMenuCancellationAsksFirstAndRefusesAtOnceWhatMayNotBeCancelled)
{
    TdtmOvani &o = ovani();
    const auto situacao = [this] { return valores(u"SELECT TP_SITUACAO FROM OVN_VENDAS"_s).value(0); };
    // No sale listed: nothing is asked, nothing done.
    EXPECT_EQ(CancelarNotaVenda().situacao, ResultadoDocumento::Situacao::Desistiu);
    EXPECT_TRUE(dialogs->shown().empty());

    // A sale being edited: the document's own refusal, no question.
    novaVenda({{1, 10, 10}});
    dialogs->Answer(DialogService::Ok);
    // The refusal of a sale still being edited comes from the document itself, with no question
    // asked.
    EXPECT_EQ(CancelarNotaVenda().mensagem, u"A NOTA DE VENDA deve ser confirmada antes do CANCELAMENTO"_s);
    o.tblVendas.Post();
    ASSERT_EQ(situacao(), u"A"_s);

    // Asked: No keeps the sale, Yes cancels it.
    dialogs->Answer(DialogService::No);
    EXPECT_EQ(CancelarNotaVenda().situacao, ResultadoDocumento::Situacao::Desistiu);
    EXPECT_EQ(dialogs->lastText(), u"Confirma o CANCELAMENTO desta NOTA DE VENDA?"_s);
    EXPECT_EQ(situacao(), u"A"_s);

    // An NF-e on record: refused at once, the question never asked (the
    // scripted service would fail on a dialog it was not given).
    executar("UPDATE OVN_VENDAS SET CD_NFE_PROTOCOLO = '135240000000001'");
    o.tblVendas.Refresh();
    // The count of boxes is taken before, to prove that only the refusal box is shown and the
    // question is never asked.
    const std::size_t antes = dialogs->shown().size();
    dialogs->Answer(DialogService::Ok);
    const ResultadoDocumento recusa = CancelarNotaVenda();
    EXPECT_EQ(recusa.situacao, ResultadoDocumento::Situacao::Recusado);
    EXPECT_EQ(dialogs->shown().size(), antes + 1);
    EXPECT_EQ(recusa.mensagem,
              u"Esta NOTA DE VENDA foi emitida como NF-e e só pode ser cancelada pelo CANCELAMENTO DA NF-e."_s);
    EXPECT_EQ(situacao(), u"A"_s);

    executar("UPDATE OVN_VENDAS SET CD_NFE_PROTOCOLO = NULL");
    o.tblVendas.Refresh();
    // With the protocol cleared and Yes answered, the sale goes to 'X' and loses its lines.
    dialogs->Answer(DialogService::Yes);
    EXPECT_TRUE(CancelarNotaVenda().Feito());
    EXPECT_EQ(situacao(), u"X"_s);
    EXPECT_EQ(contar(u"OVN_VENDAS_PRODUTOS"_s), 0);
}

// One line at most: a broken quantity and a second product are refused, a
// product already on the sale still grows, and a line without a unit price
// is taken with a warning.
TEST_F(OvaniVendaDocumentoTest, TheQuickEntryTakesWholeQuantitiesAndNewLinesOnlyUnderTheLimit)
{
    // At most one line per sale; product 11 exists to try a second line.
    configurar("NR_LINHAS_VENDA = 1");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (11, '11', 'PORCA')");
    TdtmOvani &o = ovani();
    Query &itens = o.tblVendasProdutos;
    o.tblVendas.Append();
    const QString inteiro = u"A quantidade deve ser um número inteiro."_s;
    const QString semPreco = u"Produto sem valor unitário cadastrado"_s;
    struct Caso {
        const char *nome;
        int produto;
        const char16_t *digitado;
        bool feito;
        QString mensagem;          // the last box shown
        const char16_t *foco;
        double quantidade;         // of product 10's line afterwards (0: none)
    };
    // '2,5' and 'dois' are refused with focus on the quantity box; ' 2 ' is taken as 2, padding
    // ignored. Product 11 is refused at the limit, while 3 more of product 10 still grows its line
    // from 2 to 5.
    for (const Caso &caso :
         {Caso{"a fraction", 10, u"2,5", false, inteiro, u"edtQuantidadeRapida", 0},
          Caso{"a word", 10, u"dois", false, inteiro, u"edtQuantidadeRapida", 0},
          Caso{"a whole number, no price yet", 10, u" 2 ", true, semPreco, u"", 2},
          Caso{"a second product at the limit", 11, u"1", false,
               u"A NOTA DE VENDA já tem o número máximo de linhas."_s, u"", 2},
          Caso{"the same product past the limit", 10, u"3", true, semPreco, u"", 5}}) {
        SCOPED_TRACE(caso.nome);
        dialogs->Answer(DialogService::Ok);
        const ResultadoDocumento resultado = LancarQuantidadeRapidaVenda(caso.produto, QString::fromUtf16(caso.digitado));
        EXPECT_EQ(resultado.Feito(), caso.feito);
        EXPECT_EQ(dialogs->lastText(), caso.mensagem);
        EXPECT_EQ(resultado.foco, QString::fromUtf16(caso.foco));
        // A completed entry carries no message, even though the missing-price warning was shown.
        EXPECT_EQ(resultado.mensagem, caso.feito ? QString() : caso.mensagem);
        EXPECT_EQ(itens.RecordCount(), caso.quantidade > 0 ? 1 : 0);
        if (caso.quantidade > 0) {
            ASSERT_TRUE(itens.Locate("ID_PRODUTO", 10));
            EXPECT_DOUBLE_EQ(itens.FieldByName("NR_QUANTIDADE").AsFloat(), caso.quantidade);
        }
    }

    // A line with its price grows without the warning.
    itens.Edit();
    itens.FieldByName("VL_UNITARIO").SetAsFloat(4);
    itens.Post();
    const std::size_t antes = dialogs->shown().size();
    // Once the line has a unit price of 4, adding 1 shows no box and brings the quantity to 6.
    EXPECT_TRUE(LancarQuantidadeRapidaVenda(10, u"1"_s).Feito());
    EXPECT_EQ(dialogs->shown().size(), antes);
    EXPECT_DOUBLE_EQ(itens.FieldByName("NR_QUANTIDADE").AsFloat(), 6);
    o.tblVendas.Cancel();
}

// The "Venda Consignada" box follows the status when a sale is newly shown
// or edited, and locks on a consigned sale being edited.
TEST_F(OvaniVendaDocumentoTest, TheConsignedBoxFollowsTheStatusAndLocksOnAConsignedSaleBeingEdited)
{
    TdtmOvani &o = ovani();
    novaVenda({{1, 10, 10}});
    o.tblVendas.Post();
    struct Caso {
        const char *nome;
        const char *situacao;
        bool editando;
        bool outraVenda;
        std::optional<bool> marcada;
        bool livre;
    };
    // Showing another sale sets the box from the status ('C' marks it). Showing the same sale
    // again leaves the mark as it was (nullopt). Editing a consigned sale marks and locks the box,
    // while any other sale being edited leaves it free.
    for (const Caso &caso : {Caso{"another sale, not consigned", "A", false, true, false, true},
                             Caso{"another sale, consigned", "C", false, true, true, true},
                             Caso{"the same sale shown again", "C", false, false, std::nullopt, true},
                             Caso{"a consigned sale being edited", "C", true, false, true, false},
                             Caso{"a sale being edited", "A", true, false, false, true}}) {
        SCOPED_TRACE(caso.nome);
        executar(QStringLiteral("UPDATE OVN_VENDAS SET TP_SITUACAO = '%1'").arg(QString::fromLatin1(caso.situacao)));
        o.tblVendas.Refresh();
        // Each case edits only when it needs to and cancels afterwards, so the next case starts
        // from a sale being browsed.
        if (caso.editando)
            o.tblVendas.Edit();
        const MarcaConsignacaoVenda marca = MarcaConsignacaoVendaAtual(caso.outraVenda);
        EXPECT_EQ(marca.marcada, caso.marcada);
        EXPECT_EQ(marca.livre, caso.livre);
        if (caso.editando)
            o.tblVendas.Cancel();
    }
}
