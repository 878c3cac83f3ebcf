// The production and contracts modules over a real database: an order
// type's own numbering, an order's cost from its components, a contract's
// products total and its receivables.

#include "ModulosIrmaosTestSupport.h"

#include <utility>

// Each test opens the production and contracts modules through the base class and reaches them
// only through the two accessors below, which dereference the module pointers without a null
// check.
class GorvashYeltoTest : public ModulosIrmaosTest {
protected:
    void SetUp() override
    {
        ModulosIrmaosTest::SetUp();
        iniciarModulos();
    }
    TdtmGorvash &gorvash() { return *dtmGorvash(); }
    TdtmYelto &yelto() { return *dtmYelto(); }

    // A new order of 4 pieces whose three components cost 1.00, 2.50 and
    // 0.25, each posted.
    void novaOrdemComTresComponentes()
    {
        // Type 1 has TP_ORDEM 'A' and last code '00000', so the order appended below is numbered
        // automatically, as 00001.
        executar("INSERT INTO GRV_TIPOSORDENS (ID_TIPOORDEM, TX_DESCRICAO, TP_ORDEM, CD_ORDEM) VALUES (1, 'CORTE', "
                 "'A', '00000')");
        // The type dataset is opened so that one of its records is current when the order is
        // appended; the numbering test shows a new order taking the ID_TIPOORDEM of the current
        // type.
        gorvash().tblTiposOrdens.Open();
        Query &ordens = gorvash().tblOrdens;
        ordens.Open();
        ordens.Append();
        // With 4 pieces ordered and components summing to 1.00 + 2.50 + 0.25 = 3.75, the order's
        // total comes to 3.75 × 4 = 15.
        ordens.FieldByName("NR_PEDIDA").SetAsFloat(4);
        Query &componentes = gorvash().tblOrdensComposicao;
        componentes.Open();
        // The first component posted also posts the still-new order and returns it to edit, so
        // every later component is added to a saved order.
        for (const double total : {1.00, 2.50, 0.25}) {
            componentes.Append();
            componentes.FieldByName("VL_TOTAL").SetAsCurrency(Currency::fromDouble(total));
            componentes.Post();
        }
    }
    // Appends and posts an order under whatever type is current; a code is written only when one
    // is given, otherwise CD_ORDEM is left to the type's numbering and NR_PEDIDA defaults to 1.
    void novaOrdem(const QString &codigoDigitado = QString())
    {
        Query &ordens = gorvash().tblOrdens;
        if (!ordens.Active())
            ordens.Open();
        ordens.Append();
        if (!codigoDigitado.isEmpty())
            ordens.FieldByName("CD_ORDEM").SetAsString(codigoDigitado);
        ordens.Post();
    }
};

// Trace: the new type defaults to 'A' and '00000', and one SIS_CODIGOS row is kept for
// GRV_TIPOORDEM. The first order takes 00001 and the type's last code advances. The typed '999' is
// replaced by 00002. A type 'M' order keeps 'A-7' and leaves its type at '00000'.
TEST_F(GorvashYeltoTest, AnOrderTypeNumbersItsOwnOrdersFromItsLastCode)
{
    Query &tipos = gorvash().tblTiposOrdens;
    tipos.Open();
    tipos.Append();
    tipos.FieldByName("TX_DESCRICAO").SetAsString("CORTE");
    tipos.Post();
    EXPECT_EQ(tipos.FieldByName("TP_ORDEM").AsString(), "A");
    EXPECT_EQ(tipos.FieldByName("CD_ORDEM").AsString(), "00000");
    const int tipo = tipos.FieldByName("ID_TIPOORDEM").AsInteger();
    EXPECT_EQ(valores("SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = 'GRV_TIPOORDEM'"), QStringList {"1"});

    novaOrdem();
    EXPECT_EQ(gorvash().tblOrdens.FieldByName("CD_ORDEM").AsString(), "00001");
    EXPECT_EQ(gorvash().tblOrdens.FieldByName("ID_TIPOORDEM").AsInteger(), tipo);
    EXPECT_EQ(gorvash().tblOrdens.FieldByName("NR_PEDIDA").AsFloat(), 1.0);
    EXPECT_EQ(tipos.FieldByName("CD_ORDEM").AsString(), "00001");
    novaOrdem("999");
    EXPECT_EQ(gorvash().tblOrdens.FieldByName("CD_ORDEM").AsString(), "00002");
    EXPECT_EQ(valores(QString("SELECT CD_ORDEM FROM GRV_TIPOSORDENS WHERE ID_TIPOORDEM = %1").arg(tipo)),
              QStringList {"00002"});

    // A type whose codes are typed keeps what the user typed.
    executar("INSERT INTO GRV_TIPOSORDENS (ID_TIPOORDEM, TX_DESCRICAO, TP_ORDEM, CD_ORDEM) VALUES (50, 'AVULSA', 'M', "
             "'00000')");
    // Type 50 was inserted through SQL, outside the dataset, so the dataset must be refreshed
    // before Locate can make it current.
    tipos.Refresh();
    ASSERT_TRUE(tipos.Locate("ID_TIPOORDEM", 50));
    novaOrdem("A-7");
    EXPECT_EQ(gorvash().tblOrdens.FieldByName("CD_ORDEM").AsString(), "A-7");
    EXPECT_EQ(valores("SELECT CD_ORDEM FROM GRV_TIPOSORDENS WHERE ID_TIPOORDEM = 50"), QStringList {"00000"});
}

TEST_F(GorvashYeltoTest, AnOrdersUnitCostIsTheSumOfItsComponentsAndItsTotalTheQuantityOrdered)
{
    novaOrdemComTresComponentes();
    Query &ordens = gorvash().tblOrdens;
    Query &componentes = gorvash().tblOrdensComposicao;
    // The first component posted the new order and put it back into edit.
    EXPECT_EQ(ordens.State(), DatasetState::Edit);
    EXPECT_EQ(ordens.FieldByName("VL_UNITARIO").AsCurrency(), Currency::fromDouble(3.75));
    // The total is the unit cost times NR_PEDIDA: 3.75 × 4.
    EXPECT_EQ(ordens.FieldByName("VL_TOTAL").AsCurrency(), Currency(15));
    // The component cursor stays on the last posted row, the third.
    EXPECT_EQ(componentes.RecNo(), 3);
    ordens.Post();
    EXPECT_EQ(valores("SELECT CD_ORDEM || ' ' || VL_UNITARIO || ' ' || VL_TOTAL FROM GRV_ORDENS"),
              QStringList {"00001 3.7500 15.0000"});
}

TEST_F(GorvashYeltoTest, AnOrdersCostsFollowAComponentDeletedAndIgnoreACancelledEdit)
{
    novaOrdemComTresComponentes();
    Query &ordens = gorvash().tblOrdens;
    Query &componentes = gorvash().tblOrdensComposicao;
    // Reads the order's current unit and total costs from its fields, including values not yet
    // posted, as one pair.
    const auto custos = [&ordens] {
        return std::pair {ordens.FieldByName("VL_UNITARIO").AsCurrency(), ordens.FieldByName("VL_TOTAL").AsCurrency()};
    };

    // While the order is being edited.
    componentes.First();
    componentes.Edit();
    componentes.FieldByName("VL_TOTAL").SetAsCurrency(Currency(9));
    // A cancelled edit of 9 must leave the costs at 3.75 and 15.
    componentes.Cancel();
    EXPECT_EQ(custos(), std::pair(Currency::fromDouble(3.75), Currency(15)));
    // Deleting the first component (1.00) leaves 2.50 + 0.25 = 2.75 per piece, and 2.75 × 4 = 11.
    componentes.Delete();
    EXPECT_EQ(custos(), std::pair(Currency::fromDouble(2.75), Currency(11)));
    ordens.Post();
    EXPECT_EQ(valores("SELECT VL_UNITARIO || ' ' || VL_TOTAL FROM GRV_ORDENS"), QStringList {"2.7500 11.0000"});

    // A component deleted from a browsed order puts it into edit with its new costs.
    componentes.Last();
    // Deleting the last component (0.25) leaves 2.50, and 2.50 × 4 = 10.
    componentes.Delete();
    EXPECT_EQ(ordens.State(), DatasetState::Edit);
    EXPECT_EQ(custos(), std::pair(Currency::fromDouble(2.5), Currency(10)));
    ordens.Post();
    EXPECT_EQ(valores("SELECT VL_UNITARIO || ' ' || VL_TOTAL FROM GRV_ORDENS"), QStringList {"2.5000 10.0000"});
}

// The contract total is 10.10 + 5.05 = 15.15. It is unchanged by a cancelled edit and drops to
// 5.05 when the first product is deleted.
TEST_F(GorvashYeltoTest, AContractsProductsTotalFollowsItsProductsAndItsReceivablesCarryTheContractsOrigin)
{
    for (const char *conta : {"70", "12"})
        executar(QString("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (%1, 'CONTA')").arg(conta));
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (7, 'CLIENTE', 70)");
    Query &contratos = yelto().tblContratos;
    contratos.Open();
    contratos.Append();
    contratos.FieldByName("ID_CLIENTE").SetAsInteger(7);
    contratos.FieldByName("TX_DESCRICAO").SetAsString("LIMPEZA");
    contratos.FieldByName("DT_INICIO").SetAsDateTime(QDate(2024, 2, 1).startOfDay());
    contratos.FieldByName("ID_FORMARECEBIMENTO").SetAsInteger(15);
    contratos.FieldByName("ID_CONTA_RECEITA").SetAsInteger(12);
    contratos.Post();
    EXPECT_EQ(contratos.FieldByName("TP_SITUACAO").AsString(), "A");

    Query &produtos = yelto().tblContratosProdutos;
    produtos.Open();
    for (const double total : {10.10, 5.05}) {
        produtos.Append();
        produtos.FieldByName("VL_TOTAL").SetAsCurrency(Currency::fromDouble(total));
        produtos.Post();
    }
    EXPECT_EQ(contratos.FieldByName("VL_PRODUTOS").AsCurrency(), Currency::fromDouble(15.15));
    produtos.Edit();
    produtos.FieldByName("VL_TOTAL").SetAsCurrency(Currency(100));
    produtos.Cancel();
    EXPECT_EQ(contratos.FieldByName("VL_PRODUTOS").AsCurrency(), Currency::fromDouble(15.15));
    contratos.Post();
    // A product deleted from the browsed contract puts it into edit with the new total.
    produtos.First();
    produtos.Delete();
    EXPECT_EQ(contratos.State(), DatasetState::Edit);
    EXPECT_EQ(contratos.FieldByName("VL_PRODUTOS").AsCurrency(), Currency::fromDouble(5.05));
    contratos.Post();
    EXPECT_EQ(valores("SELECT VL_PRODUTOS || '' FROM YLT_CONTRATOS"), QStringList {"5.0500"});

    Query &recebimentos = yelto().tblContratosRecebimentos;
    recebimentos.Open();
    recebimentos.Append();
    recebimentos.FieldByName("VL_DOCUMENTO").SetAsFloat(100);
    recebimentos.Post();
    // Refresh re-reads the receivables through the dataset's own query, so a count of 1 shows the
    // row was written under the origin the contract lists by.
    recebimentos.Refresh();
    // Written and listed with the same origin: the contract sees its own receivable.
    EXPECT_EQ(recebimentos.RecordCount(), 1);
    // Trace: the debit account, 70, comes from client 7's account, not from the contract. The
    // revenue account (12), the form (15), the start date used as the issue date and the
    // description all come from the contract.
    EXPECT_EQ(linhas("SELECT TP_LANCAMENTO, TP_RECEBIMENTO, ID_CONTA_DEBITO, ID_CONTA_RECEITA, ID_FORMA_CREDITO, "
                     "DT_EMISSAO, TX_DESCRICAO FROM QSV_RECEBIMENTOS"),
              QStringList {"YLC|R|70|12|15|01/02/2024|LIMPEZA"});
}

// Posting the first treatment gives the new budget its code, 00001. Both kinds of treatment share
// YLT_ORCAMENTOS_TRATAMENTO, marked 'I' or 'M', and each detail dataset lists only rows of its own
// kind.
TEST_F(GorvashYeltoTest, ABudgetIsNumberedAndItsTreatmentsAreReadByTheirKind)
{
    Query &orcamentos = yelto().tblOrcamentos;
    orcamentos.Open();
    Query &implantacao = yelto().tblOrcamentosImplantacao;
    Query &manutencao = yelto().tblOrcamentosManutencao;
    implantacao.Open();
    manutencao.Open();
    orcamentos.Append();
    implantacao.Append();
    implantacao.FieldByName("TX_SETOR").SetAsString("HALL");
    implantacao.Post();
    manutencao.Append();
    manutencao.Post();
    EXPECT_EQ(orcamentos.FieldByName("CD_ORCAMENTO").AsString(), "00001");
    EXPECT_EQ(implantacao.RecordCount(), 1);
    EXPECT_EQ(manutencao.RecordCount(), 1);
    EXPECT_EQ(valores("SELECT TP_TRATAMENTO FROM YLT_ORCAMENTOS_TRATAMENTO ORDER BY ID_ITEM"), QStringList({"I", "M"}));
}
