// The document windows as the program opens them build what their
// documents declare: the totals panel (in its order, each box bound to its
// column, the declared ones recalculating on exit), the status combo and the
// selection page's status filter from the data layer's status list, the
// menu bar, and "&Imprimir" refused while the document is being edited.

#include "DocumentosVendaTestSupport.h"

#include "core/PaginaSelecaoDocumento.h"
#include "data/documentos/SituacoesDocumento.h"
#include "forms/movements/umovDevolucoes.h"
#include "forms/movements/umovOrcamentos.h"
#include "forms/movements/umovPedidos.h"
#include "platform/base/Currency.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

QStringList textos(const QComboBox *combo)
{
    QStringList lista;
    for (int i = 0; i < combo->count(); ++i)
        lista << combo->itemText(i) + u'=' + combo->itemData(i).toString();
    return lista;
}

// The statuses as a combo holding (caption, letter) lists them.
QStringList esperados(const QList<std::pair<QString, QString>> &situacoes, const QString &primeira)
{
    QStringList lista{primeira + u'='};
    for (const auto &[legenda, letra] : situacoes)
        lista << legenda + u'=' + letra;
    return lista;
}

// The totals panel's captions and columns, from top to bottom.
QStringList painel(const TmstDocumento &janela)
{
    auto *grade = qobject_cast<QGridLayout *>(janela.pnlTotais->layout());
    QStringList linhas;
    for (int linha = 0; grade && linha < grade->rowCount(); ++linha) {
        QLayoutItem *rotulo = grade->itemAtPosition(linha, 0);
        QLayoutItem *caixa = grade->itemAtPosition(linha, 1);
        if (!rotulo || !caixa)
            continue;
        linhas << qobject_cast<QLabel *>(rotulo->widget())->text() + u'/'
                      + qobject_cast<DBEdit *>(caixa->widget())->DataField();
    }
    return linhas;
}

QStringList declarado(const Documento &documento)
{
    QStringList linhas;
    for (const TotalDocumento &total : documento.Totais())
        linhas << total.rotulo + u'/' + total.campo;
    return linhas;
}

} // namespace

class DocumentosDeclaradosTest : public DocumentoVendaTest {
protected:
    // What every document window shows alike: the panel of its document's
    // totals, its status combo and selection filter, its menus, and the
    // printout refused while a new document is being added.
    void conferir(TmstDocumento &janela, const SituacoesDocumento &situacoes, const QString &primeira,
                  const QStringList &menus, const QString &recusaImpressao)
    {
        EXPECT_EQ(painel(janela), declarado(janela.documento()));
        EXPECT_FALSE(janela.documento().Totais().empty());
        for (const TotalDocumento &total : janela.documento().Totais())
            EXPECT_EQ(janela.Total(total.caixa), janela.findChild<DBEdit *>(total.caixa)) << total.caixa.toStdString();

        auto *combo = janela.findChild<DBComboBox *>(u"cmbSituacao"_s);
        ASSERT_NE(combo, nullptr);
        QStringList doCombo;
        for (int i = 0; i < combo->count(); ++i)
            doCombo << combo->itemText(i);
        EXPECT_EQ(doCombo, situacoes.Legendas());
        EXPECT_EQ(textos(janela.findChild<QComboBox *>(u"cmbSelSituacao"_s)), esperados(situacoes.Filtro(), primeira));

        ASSERT_NE(janela.mnuPrincipal, nullptr);
        QStringList titulos;
        for (QAction *menu : janela.mnuPrincipal->actions())
            titulos << menu->text();
        EXPECT_EQ(titulos, menus);

        clicar(u"btnNovo"_s);
        dialogs->Answer(DialogService::Ok);
        clicar(u"btnImprimir"_s);
        EXPECT_EQ(dialogs->lastText(), recusaImpressao);
        dialogs->Answer(DialogService::Yes);
        clicar(u"btnCancelar"_s);
    }
};

TEST_F(DocumentosDeclaradosTest, QuotesOrdersAndReturnsBuildWhatTheirDocumentsDeclare)
{
    ASSERT_TRUE(abrirPeloMenu<TmovOrcamentos>(u"mnuMovOrcamentos"_s, [this](TmovOrcamentos &janela) {
        conferir(janela, SituacoesOrcamento(), u"Todas"_s, {u"Operações"_s, u"Impressão"_s},
                 u"O ORÇAMENTO deve ser confirmado antes da impressão"_s);
        EXPECT_EQ(janela.mnuAprovado->text(), u"Aprovado"_s);
        EXPECT_EQ(janela.mnuReprovado->text(), u"Reprovado"_s);
    }));
    ASSERT_TRUE(abrirPeloMenu<TmovPedidos>(u"mnuMovPedidos"_s, [this](TmovPedidos &janela) {
        conferir(janela, SituacoesPedido(), QString(), {u"Operações"_s, u"Impressão"_s},
                 u"O PEDIDO DE VENDA deve ser confirmado antes da impressão"_s);
    }));
    ASSERT_TRUE(abrirPeloMenu<TmovDevolucoes>(u"mnuMovDevolucoes"_s, [this](TmovDevolucoes &janela) {
        conferir(janela, SituacoesDevolucao(), u"Todas"_s, {u"Operações"_s, u"Impressão"_s},
                 u"A DEVOLUÇÃO deve ser confirmada antes da impressão"_s);
    }));
}

// A box the totals read, left while the quote is being edited, works them
// out again with its column: the discount typed gives its percentage.
TEST_F(DocumentosDeclaradosTest, LeavingADeclaredTotalRecalculatesTheDocument)
{
    ASSERT_TRUE(abrirPeloMenu<TmovOrcamentos>(u"mnuMovOrcamentos"_s, [this](TmovOrcamentos &janela) {
        Query &orcamento = dtmOvani()->tblOrcamentos;
        novoComLinha(janela);
        dtmOvani()->tblOrcamentosProdutos.Cancel();
        orcamento.FieldByName(u"VL_SUBTOTAL"_s).SetAsCurrency(Currency(200));
        DBEdit *desconto = janela.Total(u"edtDesconto"_s);
        ASSERT_NE(desconto, nullptr);
        orcamento.FieldByName(u"VL_DESCONTO"_s).SetAsCurrency(Currency(20));
        desconto->setFocus();
        janela.Total(u"edtTotal"_s)->setFocus();
        EXPECT_DOUBLE_EQ(orcamento.FieldByName(u"PR_DESCONTO"_s).AsFloat(), 10.0);
        EXPECT_EQ(orcamento.FieldByName(u"VL_TOTAL"_s).AsCurrency(), Currency(180));
    }));
}
