#include "support/JanelasCadastroTestSupport.h"

#include "data/udtmGorvash.h"
#include "data/udtmOvani.h"
#include "forms/registrations/ucadClasses.h"
#include "forms/registrations/ucadProdutos.h"
#include "forms/registrations/ucadProdutosGrades.h"
#include "forms/registrations/ucadProdutosSeries.h"
#include "forms/registrations/ufrmAcoesEmLote.h"
#include "forms/registrations/ufrmReajustePrecoCompra.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"

#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

class ProdutosTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        executar(u"UPDATE OVN_CONFIGURACAO SET TX_TABELA_A = 'Varejo', TX_TABELA_B = 'Atacado', "
                 "TP_ARREDONDAMENTO = '4'"_s);
    }
    void inserirProduto(int id, const QString &descricao, const QString &extra = {}, const QString &valores = {})
    {
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TX_DESCRICAO, TP_SITUACAO%1) VALUES (%2, '%3', 'A'%4)"_s.arg(
            extra, QString::number(id), descricao, valores));
    }
    // Every value of every row of a query, as money.
    QList<Currency> moedas(const QString &sql)
    {
        Query lido(database().connection());
        lido.SetSQL(sql);
        lido.Open();
        QList<Currency> lidas;
        for (lido.First(); !lido.Eof(); lido.Next())
            for (const Field *campo : lido.Fields())
                lidas << campo->AsCurrency();
        return lidas;
    }
    Currency custo(int idProduto)
    {
        Query lido(database().connection());
        lido.SetSQL(u"SELECT VL_CUSTO FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s);
        lido.ParamByName(u"ID"_s).SetAsInteger(idProduto);
        lido.Open();
        return lido.FieldByName(u"VL_CUSTO"_s).AsCurrency();
    }
    TcadProdutos &abrirProdutos()
    {
        Query &produtos = dtmOvani()->tblProdutos;
        if (produtos.Active())
            produtos.Refresh();
        return abrir<TcadProdutos>();
    }
};

TEST_F(ProdutosTest, APriceTableFollowsCostAndMarginUnderTheRoundingMode)
{
    auto &produtos = abrirProdutos();
    EXPECT_EQ(produtos.lblTabelas.value(0)->text(), u" Varejo "_s);
    EXPECT_EQ(produtos.lblTabelas.value(1)->text(), u" Atacado "_s);
    clicar(u"btnNovo"_s);
    ASSERT_EQ(dtmOvani()->tblProdutos.State(), DatasetState::Insert);
    EXPECT_TRUE(produtos.edtDescricao->hasFocus());
    digitar(produtos.edtDescricao, u"Cadeira de Praia"_s);
    produtos.pcClientes->SetActivePage(produtos.tsPrecos);
    produtos.chkCalculo->click();
    digitar(produtos.edtCustoFixo, u"10"_s);
    digitar(produtos.edtMargens[0], u"35"_s);
    digitar(produtos.edtMargens[1], u"50"_s);
    produtos.edtVendas[2]->setFocus();
    clicar(u"btnConfirmar"_s);
    // 13,50 and 15,00 rounded up to the next whole amount.
    EXPECT_EQ(valores(u"SELECT TX_DESCRICAO || '|' || VL_CUSTO || '|' || VL_VENDA_A || '|' || VL_VENDA_B "
                      "FROM OVN_PRODUTOS"_s),
              QStringList{u"Cadeira de Praia|10.0000|14.0000|15.0000"_s});
}

TEST_F(ProdutosTest, TheEanLengthIsCheckedAndADuplicateAnsweredNoDiscardsTheNewProduct)
{
    inserirProduto(1, u"Parafuso"_s, u", CD_PRODUTO, CD_EAN"_s, u", '100', '7891234567895'"_s);
    auto &produtos = abrirProdutos();
    clicar(u"btnNovo"_s);
    digitar(produtos.edtDescricao, u"Porca"_s);
    struct Caso {
        QString ean;
        QString aviso;
    };
    const Caso casos[] = {
        {u"12345"_s, QString()},
        {u"7890000000017"_s, QString()},
        {u"17890000000014"_s, u"ESTE CÓDIGO EAN TEM MAIS DE 13 DÍGITOS - POR FAVOR VERIFIQUE"_s},
        {u"12345678"_s, u"ESTE CÓDIGO EAN NÃO SEGUE O PADRÃO DE 13 DÍGITOS"_s},
        {u"123"_s, u"NÃO SÃO PERMITIDOS CÓDIGOS EAN COM MENOS DE 5 DÍGITOS"_s},
    };
    for (const Caso &caso : casos) {
        const qsizetype antes = dialogs->texts().size();
        if (!caso.aviso.isEmpty())
            dialogs->Answer(DialogService::Ok);
        digitar(produtos.edtEAN, caso.ean);
        produtos.edtCodigoFabricante->setFocus();
        if (caso.aviso.isEmpty())
            EXPECT_EQ(dialogs->texts().size(), antes) << caso.ean.toStdString();
        else
            EXPECT_EQ(dialogs->lastText(), caso.aviso) << caso.ean.toStdString();
    }
    // Product 1's EAN: No discards the new product, and the cancel question follows.
    dialogs->Answer(DialogService::No).Answer(DialogService::Yes);
    digitar(produtos.edtEAN, u"7891234567895"_s);
    produtos.edtCodigoFabricante->setFocus();
    EXPECT_TRUE(dialogs->texts().contains(u"Código EAN JÁ CADASTRADO para o código 100. Deseja continuar cadastrando?"_s))
        << dialogs->texts().join(u" / "_s).toStdString();
    EXPECT_EQ(dtmOvani()->tblProdutos.State(), DatasetState::Browse);
    EXPECT_EQ(contar(u"OVN_PRODUTOS"_s), 1);
}

TEST_F(ProdutosTest, ALotASerialNumberAndAComponentAreKeptWithTheProduct)
{
    inserirProduto(1, u"Kit Ferramentas"_s, u", TP_LOTE, TP_COMPONENTES"_s, u", 'S', 'S'"_s);
    inserirProduto(2, u"Martelo"_s, u", TP_FABRICACAO"_s, u", 'S'"_s);
    auto &produtos = abrirProdutos();
    ASSERT_TRUE(dtmOvani()->tblProdutos.Locate(u"ID_PRODUTO"_s, 1));
    EXPECT_TRUE(produtos.tsLotes->TabVisible());
    EXPECT_TRUE(produtos.tsComponentes->TabVisible());
    EXPECT_FALSE(produtos.tsFabricacao->TabVisible()) << "the flag is off";
    clicar(u"btnModificar"_s);
    produtos.pcClientes->SetActivePage(produtos.tsLotes);
    clicar(u"btnNovoLote"_s);
    digitarNaCelula(produtos.grdLotes, 0, u"CD_LOTE"_s, u"L0001"_s);
    clicar(u"btnConfirmarLote"_s);
    Query &componentes = dtmOvani()->tblProdutosComponentes;
    componentes.Append();
    componentes.FieldByName(u"ID_COMPONENTE"_s).SetAsInteger(2);
    componentes.FieldByName(u"NR_QUANTIDADE"_s).SetAsFloat(2);
    componentes.Post();
    clicar(u"btnConfirmar"_s);

    auto &series = abrir<TcadProdutosSeries>();
    clicar(u"btnNovaSerie"_s);
    digitarNaCelula(series.grdSeries, 0, u"CD_SERIE"_s, u"SN-778"_s);
    clicar(u"btnConfirmarSerie"_s);
    EXPECT_EQ(valores(u"SELECT L.CD_LOTE || '|' || S.CD_SERIE || '|' || S.ID_PRODUTO FROM OVN_PRODUTOS_SERIES S "
                      "JOIN OVN_PRODUTOS_LOTES L ON L.ID_LOTE = S.ID_LOTE"_s),
              QStringList{u"L0001|SN-778|1"_s});
    EXPECT_EQ(valores(u"SELECT ID_COMPONENTE || '|' || CAST(NR_QUANTIDADE AS INTEGER) FROM OVN_PRODUTOS_COMPONENTES "
                      "WHERE ID_PRODUTO = 1"_s),
              QStringList{u"2|2"_s});
}

TEST_F(ProdutosTest, TheCompositionCostGoesToTheProductUnlessItsComponentsCostNothing)
{
    inserirProduto(1, u"Mesa"_s, u", TP_FABRICACAO, VL_CUSTO, NR_FABRICACAO_QUANTIDADE"_s, u", 'S', 99, 2"_s);
    inserirProduto(2, u"Tampo"_s, u", TP_FABRICACAO, VL_CUSTO"_s, u", 'S', 0"_s);
    inserirProduto(3, u"Perna"_s, u", TP_FABRICACAO, VL_CUSTO"_s, u", 'S', 0"_s);
    executar(u"INSERT INTO GRV_PRODUTOS_COMPOSICAO (ID_COMPOSICAO, ID_PRODUTO, ID_ITEM, ID_COMPONENTE, NR_QUANTIDADE) "
             "VALUES (1, 1, 1, 2, 1)"_s);
    executar(u"INSERT INTO GRV_PRODUTOS_COMPOSICAO (ID_COMPOSICAO, ID_PRODUTO, ID_ITEM, ID_COMPONENTE, NR_QUANTIDADE, "
             "NR_PERDA) VALUES (2, 1, 2, 3, 4, 10)"_s);
    auto &produtos = abrirProdutos();
    ASSERT_TRUE(dtmOvani()->tblProdutos.Locate(u"ID_PRODUTO"_s, 1));
    EXPECT_TRUE(produtos.tsFabricacao->TabVisible());
    clicar(u"btnAtualizarCusto"_s);
    EXPECT_EQ(custo(1), Currency::fromDouble(99)) << "components without cost change nothing";
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM OVN_PRODUTOS WHERE ID_PRODUTO = 1 AND VL_FABRICACAO_CUSTO IS NULL"_s),
              QStringList{u"1"_s});

    executar(u"UPDATE OVN_PRODUTOS SET VL_CUSTO = 40.555 WHERE ID_PRODUTO = 2"_s);
    executar(u"UPDATE OVN_PRODUTOS SET VL_CUSTO = 3.333 WHERE ID_PRODUTO = 3"_s);
    clicar(u"btnAtualizarCusto"_s);
    // 40,56 + 4 x 3,333 = 13,33 (the loss does not count): 53,89 for 2 units.
    const auto c = [](double valor) { return Currency::fromDouble(valor); };
    EXPECT_EQ(moedas(u"SELECT VL_UNITARIO, VL_TOTAL FROM GRV_PRODUTOS_COMPOSICAO ORDER BY ID_ITEM"_s),
              (QList<Currency>{c(40.56), c(40.56), c(3.33), c(13.33)}));
    EXPECT_EQ(moedas(u"SELECT VL_FABRICACAO_CUSTO, VL_FABRICACAO_UNITARIO, VL_CUSTO FROM OVN_PRODUTOS "
                     "WHERE ID_PRODUTO = 1"_s),
              (QList<Currency>{c(53.89), c(26.95), c(26.95)}));
}

TEST_F(ProdutosTest, AProductSoldIsRefusedOnDeleteWithItsLotsAndStockKept)
{
    executar(u"INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO, TP_SITUACAO) VALUES (1, 'Loja', 'A')"_s);
    inserirProduto(1, u"Mesa"_s, u", TP_LOTE"_s, u", 'S'"_s);
    executar(u"INSERT INTO OVN_PRODUTOS_LOTES (ID_LOTE, ID_PRODUTO, CD_LOTE) VALUES (1, 1, 'L1')"_s);
    executar(u"INSERT INTO OVN_PRODUTOS_ESTOQUES (ID_ITEM, ID_PRODUTO, ID_ESTOQUE) VALUES (1, 1, 1)"_s);
    executar(u"INSERT INTO OVN_VENDAS (ID_VENDA) VALUES (1)"_s);
    executar(u"INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO) VALUES (1, 1, 1)"_s);
    abrirProdutos();
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Não foi possível apagar completamente este PRODUTO."_s);
    EXPECT_EQ(contar(u"OVN_PRODUTOS"_s), 1);
    EXPECT_EQ(contar(u"OVN_PRODUTOS_LOTES"_s), 1);
    EXPECT_EQ(contar(u"OVN_PRODUTOS_ESTOQUES"_s), 1);

    executar(u"DELETE FROM OVN_VENDAS_PRODUTOS"_s);
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(contar(u"OVN_PRODUTOS"_s), 0);
    EXPECT_EQ(contar(u"OVN_PRODUTOS_LOTES"_s), 0);
}

TEST_F(ProdutosTest, AClassIsAddedWithItsGroups)
{
    auto &classes = abrir<TcadClasses>();
    EXPECT_FALSE(classes.GroupBox1->isEnabled());
    clicar(u"btnNovo"_s);
    digitar(classes.edtDescricao, u"Ferragens"_s);
    clicar(u"btnNovoGrupo"_s);
    digitarNaCelula(classes.grdGrupos, 0, u"TX_DESCRICAO"_s, u"Parafusos"_s);
    clicar(u"btnConfirmarGrupo"_s);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT C.TX_DESCRICAO || '|' || G.TX_DESCRICAO FROM OVN_GRUPOS G "
                      "JOIN OVN_CLASSES C ON C.ID_CLASSE = G.ID_CLASSE"_s),
              QStringList{u"Ferragens|Parafusos"_s});
    EXPECT_FALSE(classes.GroupBox1->isEnabled());
}

TEST_F(ProdutosTest, ASizeGridMakesOneProductPerFilledPosition)
{
    // Codes typed, not numbered.
    executar(u"UPDATE OR INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) "
             "VALUES ('OVN_PRODUTOS', '00000', 'N') MATCHING (TX_TABELA)"_s);
    executar(u"INSERT INTO OVN_TAMANHOS (ID_TAMANHO, TX_DESCRICAO, CD_TAMANHO_01, CD_TAMANHO_02, CD_TAMANHO_05) "
             "VALUES (7, 'Camisetas', 'P', 'M', 'GG')"_s);
    abrirProdutos();
    auto &grade = abrir<TcadProdutosGrades>();
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Insira o CÓDIGO do produto"_s);
    EXPECT_TRUE(grade.edtCodigo->hasFocus());
    grade.edtCodigo->setText(u"CAM"_s);
    grade.edtDescricao->setText(u"Camiseta Lisa"_s);
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Selecione um TAMANHO"_s);
    grade.cmbTamanhos->SetKeyValue(7);
    grade.edtCusto->setText(u"12,50"_s);
    grade.edtMargem->setText(u"100"_s);
    grade.edtVenda->setText(u"25"_s);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT CD_PRODUTO || '|' || TX_DESCRICAO || '|' || TX_TAMANHO || '|' || VL_CUSTO || '|' || "
                      "VL_VENDA_A || '|' || ID_TAMANHO FROM OVN_PRODUTOS ORDER BY CD_PRODUTO"_s),
              (QStringList{u"CAM01|Camiseta Lisa P|P|12.5000|25.0000|7"_s, u"CAM02|Camiseta Lisa M|M|12.5000|25.0000|7"_s,
                           u"CAM05|Camiseta Lisa GG|GG|12.5000|25.0000|7"_s}));
}

TEST_F(ProdutosTest, BatchActionsFilterByTypedTextAndAskBeforeClearing)
{
    executar(u"INSERT INTO OVN_GRUPOS (ID_GRUPO, TX_DESCRICAO) VALUES (5, 'Fixadores')"_s);
    executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (3, 'Ferragens')"_s);
    inserirProduto(1, u"Parafuso O''Brien"_s, u", ID_CLASSE"_s, u", 3"_s);
    inserirProduto(2, u"Parafuso Sextavado"_s, u", ID_CLASSE"_s, u", 3"_s);
    inserirProduto(3, u"Martelo"_s, u", ID_CLASSE"_s, u", 3"_s);
    abrirProdutos();
    auto &acoes = abrir<TfrmAcoesEmLote>();
    acoes.edtFiltro->setText(u"o'b"_s);
    EXPECT_EQ(acoes.grdProdutos->model()->rowCount(), 0) << "the filter compares with regard to case";
    acoes.edtFiltro->setText(u"O'B"_s);
    EXPECT_EQ(acoes.grdProdutos->model()->rowCount(), 1) << "a quote is text";
    acoes.edtFiltro->setText(u"Parafuso"_s);
    EXPECT_EQ(acoes.grdProdutos->model()->rowCount(), 2);
    acoes.cmbGrupo->SetKeyValue(5);
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnExecutarGrupo"_s);
    EXPECT_EQ(dialogs->lastText(), u"Fim da execução"_s);
    EXPECT_EQ(valores(u"SELECT ID_PRODUTO FROM OVN_PRODUTOS WHERE ID_GRUPO = 5 ORDER BY 1"_s),
              (QStringList{u"1"_s, u"2"_s}));

    // No class chosen: asked first; No changes nothing.
    dialogs->Answer(DialogService::No);
    clicar(u"btnExecutarClasse"_s);
    EXPECT_EQ(dialogs->lastText(), u"Nenhum valor foi escolhido: o campo será limpo em 2 produtos. Confirma?"_s);
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM OVN_PRODUTOS WHERE ID_CLASSE = 3"_s), QStringList{u"3"_s});
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    clicar(u"btnExecutarClasse"_s);
    EXPECT_EQ(valores(u"SELECT ID_PRODUTO FROM OVN_PRODUTOS WHERE ID_CLASSE IS NULL ORDER BY 1"_s),
              (QStringList{u"1"_s, u"2"_s}));
    EXPECT_TRUE(fecharJanela());
    EXPECT_FALSE(dtmOvani()->tblProdutos.Filtered());
}

TEST_F(ProdutosTest, ThePurchasePriceAdjustmentKeepsFourDecimalsAndRecomputesThePrices)
{
    executar(u"INSERT INTO OVN_GRUPOS (ID_GRUPO, TX_DESCRICAO) VALUES (5, 'Fixadores')"_s);
    inserirProduto(1, u"Parafuso"_s, u", CD_PRODUTO, VL_CUSTO, PR_MARGEM_A, TP_CALCULO, ID_GRUPO"_s,
                   u", '100', 10.005, 50, 'S', 5"_s);
    inserirProduto(2, u"Martelo"_s, u", CD_PRODUTO, VL_CUSTO"_s, u", '200', 20"_s);
    abrirProdutos();
    auto &reajuste = abrir<TfrmReajustePrecoCompra>();
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Informe o Percentual para Reajuste"_s);
    reajuste.cmbGrupo->SetKeyValue(5);
    Q_EMIT reajuste.cmbGrupo->activated(reajuste.cmbGrupo->currentIndex());
    reajuste.chkTodosGrupos->setChecked(false);
    reajuste.edtPercentual->setText(u"10"_s);
    clicar(u"btnConfirmar"_s);
    // 10,005 + 1,0005; the price of table A from it: 16,5083 rounded up to 17.
    EXPECT_EQ(custo(1), Currency::fromDouble(11.0055));
    EXPECT_EQ(valores(u"SELECT CAST(VL_VENDA_A AS INTEGER) FROM OVN_PRODUTOS WHERE ID_PRODUTO = 1"_s),
              QStringList{u"17"_s});
    EXPECT_EQ(custo(2), Currency::fromDouble(20));
    EXPECT_EQ(reajuste.memSaida->toPlainText(), u"100 - Parafuso\n\nFim do Reajuste"_s);

    reajuste.chkTodosGrupos->setChecked(true);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(custo(2), Currency::fromDouble(22))
        << "both \"Todos\" ticked: every product of the selection";
}

} // namespace
