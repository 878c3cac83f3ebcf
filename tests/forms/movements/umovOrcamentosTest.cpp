// The quotes window: items read by code with the price of the quote's
// table, the totals panel, the line limit, the status menu and the print
// refused while the quote is being edited.
#include "support/JanelasCadastroTestSupport.h"

#include "core/CaixaLeituraCodigo.h"
#include "data/udtmOvani.h"
#include "forms/movements/umovOrcamentos.h"

#include <QAction>

using namespace Qt::StringLiterals;

class OrcamentosTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, "
                 "VL_VENDA_A, VL_VENDA_B, PR_IPI_VENDA, TP_VENDAS, TP_SITUACAO) "
                 "VALUES (10, '10', '7891234567895', 'CHAPA', 'PC', 12.5, 11, 5, 'S', 'A')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, TP_VENDAS, "
                 "TP_SITUACAO) VALUES (11, '11', 'SEM PRECO', 'UN', 'S', 'A')");
        configurar("TP_TABELA = 'B', TX_TABELA_A = 'VAREJO', TX_TABELA_B = 'ATACADO'");
    }
    void configurar(const char *atribuicoes)
    {
        executar(QStringLiteral("UPDATE OVN_CONFIGURACAO SET ") + QString::fromUtf8(atribuicoes));
        if (dtmOvani()->tblConfiguracao.Active())
            dtmOvani()->tblConfiguracao.Refresh();
    }

    void ler(const QString &codigo)
    {
        auto *caixa = achar<CaixaLeituraCodigo>(u"edtCodigoBarras"_s);
        caixa->setText(codigo);
        caixa->Ler();
    }
    QStringList itens()
    {
        return valores("SELECT P.CD_PRODUTO || '/' || CAST(I.NR_QUANTIDADE AS NUMERIC(9,2)) || '/' || I.VL_UNITARIO || '/' || I.TX_UNIDADE "
                       "FROM OVN_ORCAMENTOS_PRODUTOS I JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = I.ID_PRODUTO "
                       "ORDER BY I.ID_ITEM");
    }
};

TEST_F(OrcamentosTest, AQuoteTakesItsItemsByCodeAtThePriceOfItsTable)
{
    abrir<TmovOrcamentos>();
    clicar(u"btnNovo"_s);
    ler(u"7891234567895"_s);
    ler(u"10"_s);
    // A zero price is said, and the item stays for the clerk to price.
    dialogs->Answer(DialogService::Ok);
    ler(u"11"_s);
    EXPECT_EQ(dialogs->lastText(), u"Produto sem valor unitário cadastrado"_s);
    // An unknown code adds nothing.
    dialogs->Answer(DialogService::Ok);
    ler(u"999"_s);
    EXPECT_EQ(dialogs->lastText(), CaixaLeituraCodigo::TextoNaoCadastrado());
    clicar(u"btnConfirmar"_s);

    EXPECT_EQ(itens(), (QStringList{u"10/2.00/11.0000/PC"_s, u"11/1.00/0.0000/UN"_s}));
    EXPECT_EQ(valores("SELECT TP_TABELA || '/' || TP_SITUACAO || '/' || VL_SUBTOTAL || '/' || VL_TOTAL "
                      "FROM OVN_ORCAMENTOS"),
              QStringList{u"B/A/22.0000/23.1000"_s});

    // Approved from the menu; the print is refused while editing.
    achar<QAction>(u"mnuAprovado"_s)->trigger();
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_ORCAMENTOS"), QStringList{u"P"_s});
    clicar(u"btnModificar"_s);
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnImprimir"_s);
    EXPECT_EQ(dialogs->lastText(), u"O ORÇAMENTO deve ser confirmado antes da impressão"_s);
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
}

TEST_F(OrcamentosTest, TheLineLimitDisablesTheCodeBox)
{
    configurar("NR_LINHAS_VENDA = 1");
    abrir<TmovOrcamentos>();
    clicar(u"btnNovo"_s);
    auto *caixa = achar<CaixaLeituraCodigo>(u"edtCodigoBarras"_s);
    EXPECT_TRUE(caixa->isEnabled());
    ler(u"10"_s);
    EXPECT_FALSE(caixa->isEnabled());
    dtmOvani()->tblOrcamentosProdutos.Delete();
    EXPECT_TRUE(caixa->isEnabled());
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
}
