// A shop's first day on a new database, as the README's list tells it and
// in its order, every window opened from the main window: settings and
// price-table names, units, stock places, CFOP, payment forms and terms, the
// credit account (made in the chart of accounts that the returns window
// opens, then marked a current account), a cost centre, the series a new
// database has, the product type marked "Venda", a product (then listed in a
// quote) and a client; then a sale of two instalments,
// confirmed, and its note printed.
#include "support/JanelasCadastroTestSupport.h"
#include "support/OrdemLeituraTestSupport.h"

#include "app/JanelaPrincipalTestSupport.h"
#include "forms/registrations/VisualizacaoEmPdf.h"

#include "core/CaixaLeituraCodigo.h"
#include "core/JanelasCadastro.h"
#include "core/umstLista.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "forms/movements/umovVendas.h"
#include "forms/registrations/ucadConfiguracao.h"
#include "forms/registrations/ucadPlanoContasEditar.h"
#include "forms/registrations/ucadPrazosRecebimento.h"
#include "forms/registrations/ucadProdutos.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/PageControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace Qt::StringLiterals;

class PrimeiroDiaTest : public JanelasCadastroTest {
protected:
    void abrirEntrada(const QString &entrada, const std::function<void(QWidget *)> &passos,
                      std::vector<RespostasModais::Acao> antes = {})
    {
        AbrirEntradaPrincipal(janela, entrada, passos, std::move(antes));
    }

    // A list window's rows typed by keyboard: Insert, each cell and Enter,
    // then "Confirmar".
    void linhasDaLista(const QString &entrada, const QList<QStringList> &linhas)
    {
        abrirEntrada(entrada, [&](QWidget *aberta) {
            for (const QStringList &linha : linhas) {
                qobject_cast<TmstLista *>(aberta)->grdLista->setFocus();
                PressKey(Qt::Key_Insert);
                DigitarComEnter(linha);
                clicar(u"btnConfirmar"_s);
            }
        });
    }

    // A lookup box of the window typed into as a clerk does: its text
    // replaced, then Tab.
    void escolherDigitando(const QString &nome, const QString &texto)
    {
        auto *caixa = achar<QComboBox>(nome);
        caixa->setFocus();
        caixa->lineEdit()->selectAll();
        TypeText(texto);
        PressKey(Qt::Key_Tab);
    }

    static void escolher(DBComboBox *combo, const QString &texto)
    {
        combo->setFocus();
        const int linha = combo->findText(texto);
        ASSERT_GE(linha, 0) << texto.toStdString();
        combo->setCurrentIndex(linha);
        Q_EMIT combo->activated(linha);
    }
};

TEST_F(PrimeiroDiaTest, TheReadmeListLeadsToAConfirmedSaleOfTwoInstalmentsAndItsNote)
{
    sistema().IdUsuario = 1;

    // 1. The module settings: the price tables' names and the default one.
    abrirEntrada(u"mnuCadConfiguracao"_s, [&](QWidget *aberta) {
        auto &configuracao = *qobject_cast<TcadConfiguracao *>(aberta);
        configuracao.findChild<PageControl *>()->SetActivePage(configuracao.tsTabelas);
        digitar(achar<QWidget>(u"edtTabelaA"_s), u"VAREJO"_s);
        PressKey(Qt::Key_Return);
        clicar(u"btnOK"_s);
    });
    abrirEntrada(u"mnuCadConfiguracao"_s, [&](QWidget *aberta) {
        auto &configuracao = *qobject_cast<TcadConfiguracao *>(aberta);
        escolher(configuracao.cmbTabela, u"VAREJO"_s);
        clicar(u"btnOK"_s);
    });
    EXPECT_EQ(valores(u"SELECT TX_TABELA_A || '|' || TP_TABELA FROM OVN_CONFIGURACAO"_s), QStringList{u"VAREJO|A"_s});

    // 2.-5. Units, stock places, CFOP, payment forms.
    linhasDaLista(u"mnuCadUnidades"_s, {{u"UN"_s, u"0"_s}});
    linhasDaLista(u"mnuCadEstoques"_s, {{u"LOJA"_s}});
    linhasDaLista(u"mnuCadCFOP"_s, {{u"5102"_s, u"VENDA DE MERCADORIA"_s}});
    linhasDaLista(u"mnuCadFormasRecebimento"_s, {{u"BOLETO"_s}});
    // 6. A term of two instalments, 30 and 60 days, on "Parcelados".
    linhasDaLista(u"mnuCadPrazosRecebimento"_s, {{u"30/60"_s, u"2"_s, u"30"_s, u"60"_s}});

    // 7. The credit account: an analytic account made in the chart of
    // accounts ("..." beside "Tipo de Devolução" of a new return in
    // "Devoluções", the return given up afterwards), then marked a current
    // account.
    abrirEntrada(u"mnuMovDevolucoes"_s, [&](QWidget *) {
        clicar(u"btnNovo"_s);
        RespostasModais respostas({
            [](QWidget *plano) { ClicarDepois(plano->findChild<QPushButton *>(u"btnNovo"_s)); },
            [](QWidget *editor) {
                auto *conta = qobject_cast<TcadPlanoContasEditar *>(editor);
                ASSERT_NE(conta, nullptr);
                ativar(conta);
                digitar(conta->edtClassificacao, u"1.1.01"_s);
                digitar(conta->edtTitulo, u"CAIXA"_s);
                conta->rgpTipo->findChildren<QRadioButton *>().value(1)->click();
                conta->btnConfirmar->click();
                QWidget *plano = editor->parentWidget() ? editor->parentWidget()->window() : nullptr;
                QTimer::singleShot(0, [plano] {
                    if (QWidget *lista = QApplication::activeModalWidget(); lista && lista != plano)
                        lista->close();
                    else if (plano)
                        plano->close();
                });
            },
        });
        clicar(u"btnTipoDevolucao"_s);
        EXPECT_TRUE(respostas.todasUsadas());
        dialogs->Answer(DialogService::Yes);
        clicar(u"btnCancelar"_s);
    });
    executar("UPDATE QSV_PLANOCONTAS SET TP_CONTACORRENTE = 'S' WHERE TX_TITULO = 'CAIXA'");
    EXPECT_EQ(valores(u"SELECT TP_CONTA || '|' || TP_SITUACAO FROM QSV_PLANOCONTAS WHERE TX_TITULO = 'CAIXA'"_s),
              QStringList{u"A|A"_s});

    // 8. A cost centre, by SQL with its counter, as the README shows.
    executar("UPDATE OR INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('QSV_CENTROSCUSTO', "
             "COALESCE((SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = 'QSV_CENTROSCUSTO'), 0) + 1) "
             "MATCHING (TX_TABELA)");
    executar("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, CD_CLASSIFICACAO, TX_TITULO, TP_SITUACAO, ID_USUARIO, "
             "DT_ATUALIZACAO) SELECT ID_CODIGO, '1', 'LOJA', 'A', 1, CURRENT_TIMESTAMP FROM SIS_CODIGOS WHERE "
             "TX_TABELA = 'QSV_CENTROSCUSTO'");

    // 9. The series: a new database has "A-1", active, for printed notes.
    EXPECT_EQ(valores(u"SELECT CD_SERIE || '|' || TP_SITUACAO || '|' || COALESCE(TP_NFE, 'N') FROM OVN_SERIES"_s),
              QStringList{u"A-1|A|N"_s});

    // 10. "Venda" ticked on the type "Revenda", which a new database leaves
    // unmarked, by the space bar on its cell.
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM OVN_TIPOS WHERE TP_VENDA = 'S'"_s), QStringList{u"0"_s});
    abrirEntrada(u"mnuTipos"_s, [&](QWidget *aberta) {
        DBGrid *tipos = qobject_cast<TmstLista *>(aberta)->grdLista;
        ASSERT_TRUE(tipos->DataSet()->Locate(u"TX_DESCRICAO"_s, u"Revenda"_s));
        tipos->setFocus();
        tipos->SetSelectedField(u"TP_VENDA"_s);
        PressKey(Qt::Key_Space);
        clicar(u"btnConfirmar"_s);
    });
    EXPECT_EQ(valores(u"SELECT TX_DESCRICAO FROM OVN_TIPOS WHERE TP_VENDA = 'S'"_s), QStringList{u"Revenda"_s});

    // 11. A product of the type "Revenda", "Vendas" ticked (the default).
    const auto revenda = [](QWidget *seletor) {
        ASSERT_TRUE(dtmOvani()->tblTipos.Locate(u"TX_DESCRICAO"_s, u"Revenda"_s));
        seletor->findChild<QWidget *>(u"grdLista"_s)->setFocus();
        PressKey(Qt::Key_Return);
    };
    abrirEntrada(
        u"mnuCadProdutos"_s,
        [&](QWidget *aberta) {
            auto &produtos = *qobject_cast<TcadProdutos *>(aberta);
            clicar(u"btnNovo"_s);
            TypeText(u"PARAFUSO"_s);
            digitar(produtos.edtUnidade, u"UN"_s);
            digitar(produtos.edtVendaA, u"10,00"_s);
            PressKey(Qt::Key_Return);
            clicar(u"btnConfirmar"_s);
        },
        {revenda});
    EXPECT_EQ(valores(u"SELECT CD_PRODUTO || '|' || TP_VENDAS || '|' || CAST(VL_VENDA_A AS NUMERIC(9,2)) FROM "
                      "OVN_PRODUTOS"_s),
              QStringList{u"00001|S|10.00"_s});

    // The quotes' product editors list it now: its code typed in a new
    // quote's items grid puts it on the item.
    abrirEntrada(u"mnuMovOrcamentos"_s, [&](QWidget *) {
        clicar(u"btnNovo"_s);
        auto *itens = achar<DBGrid>(u"grdProdutos"_s);
        itens->setFocus();
        PressKey(Qt::Key_Insert);
        digitarNaCelula(itens, 0, u"CD_PRODUTO"_s, u"00001"_s);
        PressKey(Qt::Key_Return);
        EXPECT_EQ(celula(itens, 0, u"TX_PRODUTO"_s), u"PARAFUSO"_s);
        dialogs->Answer(DialogService::Yes);
        clicar(u"btnCancelar"_s);
    });

    // 12. A client.
    abrirEntrada(u"mnuCadClientes"_s, [&](QWidget *) {
        dialogs->AnswerInput(QString());
        clicar(u"btnNovo"_s);
        DigitarComEnter({u"ANA SOUZA"_s, u"ANA"_s, u"RUA DAS FLORES"_s, u"12"_s});
        // Only a warning: the fields left blank can wait.
        dialogs->Answer(DialogService::Ok);
        clicar(u"btnConfirmar"_s);
        EXPECT_EQ(dialogs->lastText(), u"ATENÇÃO: existem campos principais em branco, clique OK para prosseguir."_s);
    });
    EXPECT_EQ(valores(u"SELECT CD_CLIENTE || '|' || TX_NOME || '|' || TP_SITUACAO FROM QSV_CLIENTES"_s),
              QStringList{u"00001|ANA SOUZA|A"_s});

    // The first sale, typed in the window's boxes: three of the product, two
    // instalments, confirmed and its note printed (the printed note is
    // issued: "E").
    VisualizacaoEmPdf visualizacao;
    abrirEntrada(u"mnuMovVendas"_s, [&](QWidget *aberta) {
        auto &vendas = *qobject_cast<TmovVendas *>(aberta);
        clicar(u"btnNovo"_s);
        Query &venda = dtmOvani()->tblVendas;
        escolherDigitando(u"edtCliente"_s, u"ANA SOUZA"_s);
        escolherDigitando(u"edtEstoque"_s, u"LOJA"_s);
        vendas.edtCodigoBarras->setFocus();
        TypeText(u"00001"_s);
        PressKey(Qt::Key_Return);
        TypeText(u"3"_s);
        PressKey(Qt::Key_Return);
        achar<PageControl>(u"pcClientes"_s)->SetActivePage(vendas.tsRecebimentos);
        escolherDigitando(u"edtFormaRecebimento"_s, u"BOLETO"_s);
        escolherDigitando(u"edtPrazoRecebimento"_s, u"30/60"_s);
        escolherDigitando(u"edtContaCredito"_s, u"CAIXA"_s);
        const auto id = [this](const QString &sql) { return valores(sql).value(0).toInt(); };
        EXPECT_EQ(venda.FieldByName(u"ID_CLIENTE"_s).AsInteger(), id(u"SELECT ID_CLIENTE FROM QSV_CLIENTES"_s));
        EXPECT_EQ(venda.FieldByName(u"ID_ESTOQUE"_s).AsInteger(), id(u"SELECT ID_ESTOQUE FROM OVN_ESTOQUES"_s));
        EXPECT_EQ(venda.FieldByName(u"ID_FORMARECEBIMENTO"_s).AsInteger(),
                  id(u"SELECT ID_FORMARECEBIMENTO FROM QSV_FORMASRECEBIMENTO"_s));
        EXPECT_EQ(venda.FieldByName(u"ID_PRAZORECEBIMENTO"_s).AsInteger(),
                  id(u"SELECT ID_PRAZORECEBIMENTO FROM QSV_PRAZOSRECEBIMENTO"_s));
        EXPECT_EQ(venda.FieldByName(u"ID_CONTA_CREDITO"_s).AsInteger(),
                  id(u"SELECT ID_PLANOCONTA FROM QSV_PLANOCONTAS WHERE TX_TITULO = 'CAIXA'"_s));
        vendas.btnRecebimentos->click();
        vendas.btnConfirmar->click();
        ASSERT_FALSE(EmEdicao(venda));
        clicar(u"btnImprimir"_s);
    });
    EXPECT_EQ(valores(u"SELECT CD_VENDA || '|' || TP_SITUACAO || '|' || CAST(VL_TOTAL AS NUMERIC(9,2)) FROM OVN_VENDAS"_s),
              QStringList{u"00001|E|30.00"_s});
    EXPECT_EQ(valores(u"SELECT CD_DEBITO || '|' || CAST(VL_DOCUMENTO AS NUMERIC(9,2)) FROM QSV_RECEBIMENTOS "
                      "ORDER BY DT_VENCIMENTO"_s),
              (QStringList{u"00001-A|15.00"_s, u"00001-B|15.00"_s}));
    ASSERT_EQ(visualizacao.textos.size(), 1);
    const QString nota = visualizacao.textos.value(0).simplified();
    EXPECT_TRUE(nota.contains(u"ANA SOUZA"_s)) << nota.toStdString();
    EXPECT_TRUE(nota.contains(u"PARAFUSO"_s)) << nota.toStdString();
    EXPECT_TRUE(nota.contains(u"30,00"_s)) << nota.toStdString();
}

} // namespace
