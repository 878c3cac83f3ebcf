// What a sale takes from the clerk, through its data module: numbers that
// are not numbers, money beyond the money type, totals that would pass it,
// discounts above 100 % and dates that are not dates are refused with a
// message naming the field, and nothing is written; a unit price keeps the
// column's four decimals. The confirmation refuses the same values when a
// sale already holds them (stored by an older version), writing nothing.
#include "OvaniTestSupport.h"

#include "platform/base/Exception.h"
#include "platform/db/Query.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

// Builds a stored sale of client 30 with one item, leaves the sale in Edit, and offers helpers for
// the fields of the sale and its current item.
class ValoresVendaTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '1', 'N', 'A')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (30, 'ANA')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A) VALUES (10, '10', 'PARAFUSO', 10)");
        TdtmOvani &o = ovani();
        o.tblSeries.Open();
        // The series and product datasets are positioned on the rows inserted above. The ASSERT
        // stops SetUp if either row is missing.
        ASSERT_TRUE(o.tblSeries.Locate("ID_SERIE", 7));
        o.tblProdutos.Open();
        ASSERT_TRUE(o.tblProdutos.Locate("ID_PRODUTO", 10));
        // All three datasets of the sale are opened before the first Append.
        for (Query *dataset : {&o.tblVendas, &o.tblVendasProdutos, &o.tblVendasRecebimentos})
            dataset->Open();
        // A sale of ANA with an item of 3 × 10.00, stored and being edited.
        o.tblVendas.Append();
        o.tblVendas.FieldByName("ID_CLIENTE").SetAsInteger(30);
        o.tblVendas.FieldByName("ID_ESTOQUE").SetAsInteger(1);
        o.tblVendasProdutos.Append();
        item("NR_QUANTIDADE").SetAsFloat(3);
        item("VL_UNITARIO").SetAsFloat(10);
        // Subtotal and total are set by hand to 3 × 10 = 30, matching the quantity and price.
        item("VL_SUBTOTAL").SetAsFloat(30);
        item("VL_TOTAL").SetAsFloat(30);
        o.tblVendasProdutos.Post();
        // The sale's totals repeat the single item's 30.
        o.tblVendas.FieldByName("VL_SUBTOTAL").SetAsFloat(30);
        o.tblVendas.FieldByName("VL_TOTAL").SetAsFloat(30);
        o.tblVendas.Post();
        // The sale is left in Edit, so cases on sale fields need no Edit of their own; item cases
        // open theirs at each step.
        o.tblVendas.Edit();
    }

public:
    // These helpers are public so the cases' lambdas, which get a ValoresVendaTest reference, can
    // call them.
    Field &item(const char *campo) { return ovani().tblVendasProdutos.FieldByName(QString::fromLatin1(campo)); }
    Field &venda(const char *campo) { return ovani().tblVendas.FieldByName(QString::fromLatin1(campo)); }

protected:

    // Everything a refused action could have written.
    QStringList banco()
    {
        // Covers the sale, its items, the client's DT_COMPRA and the count of receipts. COALESCE
        // to -1 or '' keeps a null visible without nulling the row.
        return valores("SELECT ID_VENDA || '/' || COALESCE(DT_VENDA, '') || '/' || TP_SITUACAO || '/' || "
                       "COALESCE(VL_VENDA, -1) || '/' || COALESCE(PR_DESCONTO, -1) || '/' || COALESCE(VL_DESCONTO, -1) "
                       "FROM OVN_VENDAS")
               + valores("SELECT ID_ITEM || '/' || NR_QUANTIDADE || '/' || COALESCE(VL_UNITARIO, -1) || '/' || "
                         "COALESCE(PR_DESCONTO, -1) || '/' || COALESCE(VL_VENDA, -1) FROM OVN_VENDAS_PRODUTOS "
                         "ORDER BY ID_ITEM")
               + valores("SELECT COALESCE(DT_COMPRA, '') FROM QSV_CLIENTES")
               + valores("SELECT COUNT(*) FROM QSV_RECEBIMENTOS");
    }
};

TEST_F(ValoresVendaTest, TypedValuesThatASaleCannotHoldAreRefusedNamingTheField)
{
    // The bound is written as the messages show it and shared by the cases that exceed it.
    const QString limite = u"922.337.203.685.477,58"_s;
    struct Caso {
        const char *nome;
        std::function<void(ValoresVendaTest &)> digitar;
        QString mensagem;
        const char *campo;
        // doItem picks the items dataset. When false, the case works on the sale itself.
        bool doItem;
        bool aviso = false; // a rule of the sale warns; the field's own rules raise
    };
    const Caso casos[] = {
        {"quantidade nan", [](ValoresVendaTest &t) { t.item("NR_QUANTIDADE").SetText(u"nan"_s); },
         u"\"nan\" não é um número válido para o campo Quantidade."_s, "NR_QUANTIDADE", true},
        {"preço inf", [](ValoresVendaTest &t) { t.item("VL_UNITARIO").SetText(u"inf"_s); },
         u"\"inf\" não é um número válido para o campo Valor Unitário."_s, "VL_UNITARIO", true},
        {"quantidade NaN em código", [](ValoresVendaTest &t) {
             // A NaN set from code is refused with the same message as the typed "nan".
             t.item("NR_QUANTIDADE").SetAsFloat(std::numeric_limits<double>::quiet_NaN());
         },
         u"\"nan\" não é um número válido para o campo Quantidade."_s, "NR_QUANTIDADE", true},
        {"preço além da moeda", [](ValoresVendaTest &t) { t.item("VL_UNITARIO").SetText(u"1e16"_s); },
         u"O valor 1e16 é grande demais para o campo Valor Unitário (o limite é "_s + limite + u")."_s,
         "VL_UNITARIO", true},
        {"total do item além da moeda", [](ValoresVendaTest &t) { t.item("NR_QUANTIDADE").SetText(u"1e300"_s); },
         u"O Valor Total do item (Quantidade × Valor Unitário) passaria do limite de "_s + limite + u"."_s,
         "NR_QUANTIDADE", true, true},
        {"desconto do item 150 %", [](ValoresVendaTest &t) { t.item("PR_DESCONTO").SetText(u"150"_s); },
         u"O Desconto (%) do item não pode passar de 100 %."_s, "PR_DESCONTO", true, true},
        {"data que não existe", [](ValoresVendaTest &t) { t.venda("DT_VENDA").SetText(u"31/02/2024"_s); },
         u"\"31/02/2024\" não é uma data válida para o campo Data da Venda."_s, "DT_VENDA", false},
        {"data além do ano 9999", [](ValoresVendaTest &t) {
             // The date is set directly rather than typed. Year 10000 is still refused and shown
             // as it would be typed.
             t.venda("DT_VENDA").SetAsDateTime(QDateTime(QDate(10000, 1, 1), QTime()));
         },
         u"\"01/01/10000\" não é uma data válida para o campo Data da Venda."_s, "DT_VENDA", false},
        {"data vazia", [](ValoresVendaTest &t) { t.venda("DT_VENDA").SetText(QString()); },
         u"A Data da Venda deve ser informada."_s, "DT_VENDA", false, true},
    };
    const QStringList antes = banco();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Cases on the sale reuse its Edit from SetUp. Item cases open and cancel an Edit around
        // each attempt.
        Query &dataset = caso.doItem ? ovani().tblVendasProdutos : ovani().tblVendas;
        if (caso.doItem)
            dataset.Edit();
        Field &campo = dataset.FieldByName(QString::fromLatin1(caso.campo));
        const QVariant anterior = campo.Value();
        if (caso.aviso) {
            // The answer is queued before the action, so the warning dialog consumes it.
            dialogs->Answer(DialogService::Ok);
            EXPECT_THROW(caso.digitar(*this), EAbort);
            EXPECT_EQ(dialogs->lastText(), caso.mensagem);
        } else {
            // The field's message goes to the window's handler of errors.
            try {
                caso.digitar(*this);
                ADD_FAILURE() << "accepted";
            } catch (const Exception &e) {
                EXPECT_EQ(e.message(), caso.mensagem);
            }
        }
        // Whichever path refuses the value, the field keeps what it held before the attempt.
        EXPECT_EQ(campo.Value(), anterior) << "the field keeps what it had";
        // Only the item's edit is cancelled. The sale stays in Edit for the next sale case.
        if (caso.doItem)
            dataset.Cancel();
    }
    // No case reached the database: the rows match the snapshot taken before the loop.
    EXPECT_EQ(banco(), antes);
}

TEST_F(ValoresVendaTest, AnItemThatWouldTakeTheSaleTotalPastTheMoneyTypeIsNotPosted)
{
    // Each item holds, the two together do not.
    Query &itens = ovani().tblVendasProdutos;
    // The stored item changes from 3 × 10 to 1 × 5e14 and posts, since one item alone stays under
    // the limit.
    itens.Edit();
    item("NR_QUANTIDADE").SetAsFloat(1);
    item("VL_UNITARIO").SetAsFloat(5e14);
    itens.Post();
    // The snapshot includes the first item's new values, so only the second item's post is judged.
    const QStringList antes = banco();
    itens.Append();
    item("NR_QUANTIDADE").SetAsFloat(1);
    // A second item of 1 × 5e14 makes the sale total 1e15, past the money type though each item
    // fits.
    item("VL_UNITARIO").SetAsFloat(5e14);
    dialogs->Answer(DialogService::Ok);
    EXPECT_THROW(itens.Post(), EAbort);
    EXPECT_EQ(dialogs->lastText(), u"O Valor Total da venda passaria do limite de 922.337.203.685.477,58."_s);
    // The refused item stays in Insert, keeping what was typed until Cancel.
    EXPECT_EQ(itens.State(), DatasetState::Insert);
    itens.Cancel();
    EXPECT_EQ(banco(), antes);
}

TEST_F(ValoresVendaTest, AUnitPriceKeepsFourDecimals)
{
    Query &itens = ovani().tblVendasProdutos;
    itens.Edit();
    // Six decimals are rounded to the column's four: 1,234567 is stored as 1,2346.
    item("VL_UNITARIO").SetText(u"1,234567"_s);
    itens.Post();
    EXPECT_EQ(valores("SELECT VL_UNITARIO FROM OVN_VENDAS_PRODUTOS"), QStringList{u"1,2346"_s});
    // Fewer decimals, and thousands, stay as typed.
    itens.Edit();
    // The dot is read as a thousands separator and the comma as the decimal: "1.234,5" is stored
    // as 1234,5.
    item("VL_UNITARIO").SetText(u"1.234,5"_s);
    itens.Post();
    EXPECT_EQ(valores("SELECT VL_UNITARIO FROM OVN_VENDAS_PRODUTOS"), QStringList{u"1234,5"_s});
}

// A sale that already holds what it cannot (an older version stored it, a
// value put in by another path): the confirmation refuses it, naming the
// field and its control, and writes nothing at all.
TEST_F(ValoresVendaTest, TheConfirmationRefusesWhatTheSaleCannotHoldAndWritesNothing)
{
    const QString limite = u"922.337.203.685.477,58"_s;
    // The ids of the stored sale and item are read once and build the WHERE clauses that each
    // case's UPDATE uses.
    const int idVenda = venda("ID_VENDA").AsInteger();
    const QString itemId = item("ID_ITEM").AsString();
    struct Caso {
        const char *nome;
        QString sql;      // what the older version stored
        QVariant valor;   // its :VALOR
        QString mensagem;
        // The control that the result names, compared against resultado.foco.
        const char *foco;
    };
    // The NaN is bound as a parameter, so the column really holds it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both clauses limit every UPDATE to the one sale or item built in SetUp.
    const QString doItem = u" WHERE ID_ITEM = "_s + itemId;
    const QString daVenda = u" WHERE ID_VENDA = "_s + QString::number(idVenda);
    // In "sem data" the loop still binds :VALOR, so that case puts it in ID_USUARIO while it
    // clears the date.
    const Caso casos[] = {
        {"quantidade NaN", u"UPDATE OVN_VENDAS_PRODUTOS SET NR_QUANTIDADE = :VALOR"_s + doItem, nan,
         u"A Quantidade do item não é um número válido."_s, "grdProdutos"},
        {"preço NaN", u"UPDATE OVN_VENDAS_PRODUTOS SET VL_UNITARIO = :VALOR"_s + doItem, nan,
         u"O Valor Unitário do item não é um número válido."_s, "grdProdutos"},
        {"total do item além da moeda", u"UPDATE OVN_VENDAS_PRODUTOS SET NR_QUANTIDADE = :VALOR"_s + doItem, 1e15,
         u"O Valor Total do item (Quantidade × Valor Unitário) passaria do limite de "_s + limite + u"."_s,
         "grdProdutos"},
        {"desconto do item 150 %", u"UPDATE OVN_VENDAS_PRODUTOS SET PR_DESCONTO = :VALOR"_s + doItem, 150,
         u"O Desconto (%) do item não pode passar de 100 %."_s, "grdProdutos"},
        {"desconto da venda 150 %", u"UPDATE OVN_VENDAS SET PR_DESCONTO = :VALOR"_s + daVenda, 150,
         u"O Desconto (%) da venda não pode passar de 100 %."_s, "edtPercDesconto"},
        {"desconto da venda além dos produtos", u"UPDATE OVN_VENDAS SET VL_DESCONTO = :VALOR"_s + daVenda, 45,
         u"O Valor Desconto da venda não pode passar do valor dos produtos (30,00)."_s, "edtDesconto"},
        {"sem data", u"UPDATE OVN_VENDAS SET DT_VENDA = NULL, ID_USUARIO = :VALOR"_s + daVenda, 0,
         u"A Data da Venda deve ser informada."_s, "edtData"},
        {"total da venda além da moeda",
         u"UPDATE OVN_VENDAS_PRODUTOS SET NR_QUANTIDADE = 1, VL_UNITARIO = :VALOR, VL_ICMS_ST = :VALOR"_s + doItem,
         6e14, u"O Valor Total da venda passaria do limite de "_s + limite + u"."_s, "grdProdutos"},
    };
    TdtmOvani &o = ovani();
    // The Edit from SetUp is cancelled, so limpo records the sale as stored and still unconfirmed.
    o.tblVendas.Cancel();
    const QStringList limpo = banco();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A separate query writes straight to the table, past the data module's field rules.
        Query guardado(database().connection());
        guardado.SetSQL(caso.sql);
        guardado.ParamByName(u"VALOR"_s).SetValue(caso.valor);
        guardado.ExecSQL();
        const QStringList antes = banco();
        // Both datasets are reread so the sale and item being confirmed hold the bad value.
        o.tblVendas.Refresh();
        o.tblVendasProdutos.Refresh();
        o.tblVendas.Edit();
        // The Ok is queued for the dialog that shows the refusal's message.
        dialogs->Answer(DialogService::Ok);
        const ResultadoDocumento resultado = o.ConfirmarVenda(false);
        EXPECT_EQ(resultado.situacao, ResultadoDocumento::Situacao::Recusado);
        EXPECT_EQ(resultado.mensagem, caso.mensagem);
        EXPECT_EQ(resultado.foco, QString::fromLatin1(caso.foco));
        EXPECT_EQ(dialogs->lastText(), caso.mensagem);
        // The snapshot taken right after the bad write is unchanged, so the refused confirmation
        // wrote nothing.
        EXPECT_EQ(banco(), antes);
        o.tblVendas.Cancel();
        // The next case starts from the sale as it was.
        executar(u"UPDATE OVN_VENDAS SET DT_VENDA = CURRENT_TIMESTAMP, PR_DESCONTO = 0, VL_DESCONTO = 0"_s + daVenda);
        executar(u"UPDATE OVN_VENDAS_PRODUTOS SET NR_QUANTIDADE = 3, VL_UNITARIO = 10, PR_DESCONTO = 0, "
                 "VL_ICMS_ST = 0"_s + doItem);
    }
    // The same sale, as it was, confirms.
    o.tblVendas.Refresh();
    o.tblVendasProdutos.Refresh();
    o.tblVendas.Edit();
    // With its values restored, the same sale confirms.
    EXPECT_TRUE(o.ConfirmarVenda(false).Feito());
    // The database now differs from limpo, which shows that this confirmation did write.
    EXPECT_NE(banco(), limpo);
}
