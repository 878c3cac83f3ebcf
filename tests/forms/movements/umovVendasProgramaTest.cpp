// The sales window as the program opens it: through the main window's
// entry (its series step and opener) with only the hooks the program
// installs, on a fresh database. A sale billed from orders and one that
// spent a voucher, cancelled or deleted; the serial picker of the
// confirmation; table prices with four decimals; the stock after a
// consignment settlement; a new sale given up by "Cancelar"; instalments
// that no longer match the sale.
#include "VendasJanelaTestSupport.h"
#include "support/OrdemLeituraTestSupport.h"

#include "app/JanelaPrincipalTestSupport.h"
#include "data/vendas/VendasConsignadas.h"
#include "forms/movements/ufrmSelecionarSerie.h"
#include "forms/movements/umovVendasPedidos.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

#include <gtest/gtest.h>

class VendasProgramaTeste : public VendasJanelaTeste {
protected:
    void SetUp() override
    {
        VendasJanelaTeste::SetUp();
        // One active series: the entry opens its window without a picker.
        executar("UPDATE OVN_SERIES SET TP_SITUACAO = 'I' WHERE ID_SERIE <> 7");
        ovani().tblSeries.Close();
    }

    // Opens the sales window as the main window's entry does and runs
    // `passos` on it while it is the active window; whatever they leave
    // pending is dropped before it closes.
    void abrirVendas(const std::function<void(TmovVendas &)> &passos)
    {
        const bool aberta = AbrirPelaJanelaPrincipal(u"mnuMovVendas"_s, [&](QWidget *janela) {
            auto *vendas = qobject_cast<TmovVendas *>(janela);
            ASSERT_NE(vendas, nullptr);
            passos(*vendas);
            for (Query *pendente : {&ovani().tblVendasProdutos, &ovani().tblVendasRecebimentos, &ovani().tblVendas})
                if (EmEdicao(*pendente))
                    pendente->Cancel();
        });
        EXPECT_TRUE(aberta) << "the entry opened the sales window";
    }

    // The orders billed into the sale being made, by their codes typed in
    // the billing dialog ("Faturar Pedido").
    void faturarPedidos(TmovVendas &janela, const QStringList &codigos)
    {
        RespostasModais respostas({[&codigos](QWidget *dialogo) {
            auto *pedidos = qobject_cast<TmovVendasPedidos *>(dialogo);
            ASSERT_NE(pedidos, nullptr);
            for (const QString &codigo : codigos) {
                pedidos->edtCodigo->setText(codigo);
                pedidos->edtCodigoExit();
            }
            dialogo->close();
        }});
        janela.findChild<QAction *>(u"mnuFaturarPedido"_s)->trigger();
        EXPECT_TRUE(respostas.todasUsadas());
    }

    // "BOLETO" with a term of two instalments at 30 and 60 days into the
    // current account 601.
    void formaPrazoConta()
    {
        executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, TP_PRAZO, NR_PARCELAS, NR_PRAZO_1, "
                 "NR_PRAZO_2, TP_SITUACAO) VALUES (4, '30/60', 'P', 2, 30, 60, 'A')");
        executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, TP_CONTA, TP_SITUACAO, TP_CONTACORRENTE) "
                 "VALUES (601, 'BANCO', 'A', 'A', 'S')");
        executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, TP_SITUACAO) VALUES (2, 'BOLETO', 'A')");
    }
    // "Lançar Recebimentos" of the sale being made, in two instalments of
    // "BOLETO".
    void lancarRecebimentos(TmovVendas &janela)
    {
        Query &venda = ovani().tblVendas;
        venda.FieldByName("ID_FORMARECEBIMENTO").SetAsInteger(2);
        venda.FieldByName("ID_PRAZORECEBIMENTO").SetAsInteger(4);
        venda.FieldByName("ID_CONTA_CREDITO").SetAsInteger(601);
        janela.btnRecebimentos->click();
    }

    // A new sale of `quantidade` of product 10, confirmed; whether it was.
    bool confirmarNovaVenda(TmovVendas &janela, const QString &quantidade)
    {
        novaVenda(janela);
        lancar(janela, u"10"_s, quantidade);
        janela.btnConfirmar->click();
        return !EmEdicao(ovani().tblVendas);
    }

    // "Sim" to "Cancelar"'s question.
    void cancelarEdicao(TmovVendas &janela)
    {
        dialogs->Answer(DialogService::Yes);
        janela.btnCancelar->click();
    }

    // The sales window's numbering counter of the series.
    QStringList numeracao() { return valores(u"SELECT CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = 'OVN_VENDAS_007'"_s); }
    // Every sale with its code, status, items, components and instalments.
    QStringList vendas()
    {
        return valores(u"SELECT V.CD_VENDA || '/' || V.TP_SITUACAO || '/' || "
                       "(SELECT COUNT(*) FROM OVN_VENDAS_PRODUTOS I WHERE I.ID_VENDA = V.ID_VENDA) || '/' || "
                       "(SELECT COUNT(*) FROM OVN_VENDAS_COMPONENTES C JOIN OVN_VENDAS_PRODUTOS I ON "
                       "I.ID_ITEM = C.ID_ITEM WHERE I.ID_VENDA = V.ID_VENDA) || '/' || "
                       "(SELECT COUNT(*) FROM QSV_RECEBIMENTOS R WHERE R.ID_LANCAMENTO = V.ID_VENDA AND "
                       "R.TP_LANCAMENTO = 'OVN') FROM OVN_VENDAS V ORDER BY V.ID_VENDA"_s);
    }
    // Every order line: "line/billing sale (0: pending)", then every order's status.
    QStringList linhasPedidos()
    {
        return valores(u"SELECT ID_ITEM || '/' || COALESCE(ID_VENDA, 0) FROM OVN_PEDIDOS_PRODUTOS ORDER BY ID_ITEM"_s)
               + valores(u"SELECT CD_PEDIDO || ':' || TP_SITUACAO FROM OVN_PEDIDOS ORDER BY ID_PEDIDO"_s);
    }

    // A database that refuses to cancel or delete any sale until `soltarVendas`.
    void prenderVendas()
    {
        executar("CREATE TABLE TST_VENDA_PRESA (ID INTEGER NOT NULL PRIMARY KEY)");
        executar("INSERT INTO TST_VENDA_PRESA (ID) VALUES (1)");
        executar("CREATE TRIGGER TST_VENDA_PRESA FOR OVN_VENDAS BEFORE UPDATE OR DELETE AS BEGIN "
                 "IF (DELETING OR NEW.TP_SITUACAO = 'X') THEN INSERT INTO TST_VENDA_PRESA (ID) VALUES (1); END");
    }
    void soltarVendas() { executar("DELETE FROM TST_VENDA_PRESA"); }
};

// How a confirmed sale ends: "Cancelar Nota de Venda" or "Apagar", each
// after its question.
enum class FimVenda { Cancelar, Apagar };

class FimVendaTeste : public VendasProgramaTeste, public testing::WithParamInterface<FimVenda> {
protected:
    // Refused by the database, its message answered too.
    void encerrar(TmovVendas &janela, bool recusado = false)
    {
        dialogs->Answer(DialogService::Yes);
        if (recusado)
            dialogs->Answer(DialogService::Ok);
        if (GetParam() == FimVenda::Cancelar)
            janela.findChild<QAction *>(u"mnuSelCancelada"_s)->trigger();
        else
            janela.btnApagar->click();
        EXPECT_TRUE(dialogs->allAnswered());
    }
    // The series' sales listed by "&Selecionar", the new one current.
    void listar(TmovVendas &janela)
    {
        janela.btnFiltrar->click();
        ASSERT_TRUE(ovani().tblVendas.Locate("CD_VENDA", u"00001"_s));
    }
    // What is left of the sale "00001": cancelled with nothing under it, or
    // gone with its number given back.
    void conferirEncerrada()
    {
        if (GetParam() == FimVenda::Cancelar) {
            EXPECT_EQ(vendas().value(0), u"00001/X/0/0/0"_s);
            EXPECT_EQ(numeracao(), QStringList{u"00001"_s});
        } else {
            EXPECT_FALSE(vendas().join(u' ').contains(u"00001/"_s));
            EXPECT_EQ(numeracao(), QStringList{u"00000"_s});
        }
    }
};

INSTANTIATE_TEST_SUITE_P(CancelarOuApagar, FimVendaTeste, testing::Values(FimVenda::Cancelar, FimVenda::Apagar),
                         [](const testing::TestParamInfo<FimVenda> &info) {
                             return info.param == FimVenda::Cancelar ? "Cancelar" : "Apagar";
                         });

// Two orders billed into one sale (one of them partly billed by another
// sale already): cancelling or deleting the confirmed sale frees its lines
// and the orders' status follows, in one transaction, from the window
// as the program opens it (it never opens the order lines' dataset).
TEST_P(FimVendaTeste, ASaleBilledFromOrdersFreesTheirLinesWhenItEnds)
{
    executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, TP_SITUACAO) VALUES (900, '00900', 7, 'A')");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_CLIENTE) VALUES (5, '00005', 'A', 30)");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_CLIENTE) VALUES (6, '00006', 'P', 30)");
    for (const char *linha : {"(51, 5, 10, 2, 10, NULL)", "(52, 5, 11, 3, 2, NULL)", "(61, 6, 10, 1, 10, NULL)",
                              "(62, 6, 11, 1, 2, 900)"})
        executar(u"INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, NR_QUANTIDADE, VL_UNITARIO, "
                 "ID_VENDA) VALUES "_s
                 + QString::fromLatin1(linha));
    executar("INSERT INTO OVN_PEDIDOS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, NR_QUANTIDADE) "
             "VALUES (1, 51, 11, 4)");
    abrirVendas([this](TmovVendas &janela) {
        novaVenda(janela);
        faturarPedidos(janela, {u"00005"_s, u"00006"_s});
        janela.btnConfirmar->click();
        ASSERT_FALSE(EmEdicao(ovani().tblVendas));
        const int venda = ovani().tblVendasID_VENDA.AsInteger();
        const QString faturada = QString::number(venda);
        const QStringList faturadas{u"51/"_s + faturada, u"52/"_s + faturada, u"61/"_s + faturada, u"62/900"_s,
                                    u"00005:T"_s, u"00006:T"_s};
        EXPECT_EQ(linhasPedidos(), faturadas);
        EXPECT_EQ(vendas().value(0), u"00001/A/3/1/0"_s);
        EXPECT_EQ(janela.grdPedidos->DataSet()->RecordCount(), 2);
        EXPECT_FALSE(ovani().tblPedidosProdutos.Active()) << "the window works without the order lines' dataset";
        listar(janela);

        // Refused by the database: the lines stay billed, the items stay.
        prenderVendas();
        encerrar(janela, true);
        EXPECT_EQ(linhasPedidos(), faturadas);
        EXPECT_EQ(vendas().value(0), u"00001/A/3/1/0"_s);

        soltarVendas();
        encerrar(janela);
        EXPECT_EQ(linhasPedidos(), (QStringList{u"51/0"_s, u"52/0"_s, u"61/0"_s, u"62/900"_s, u"00005:A"_s,
                                                u"00006:P"_s}));
        conferirEncerrada();
        if (GetParam() == FimVenda::Cancelar) {
            EXPECT_EQ(janela.grdPedidos->DataSet()->RecordCount(), 0) << "the sale's order list is read again";
        }
    });
}

// The balance of a return spent as the sale's voucher is taken on
// confirmation and given back when the sale is cancelled or deleted, in
// that action's transaction.
TEST_P(FimVendaTeste, AVoucherSpentBySaleGoesBackToItsReturnWhenTheSaleEnds)
{
    executar("INSERT INTO OVN_DEVOLUCOES (ID_DEVOLUCAO, CD_DEVOLUCAO, ID_CLIENTE, TP_SITUACAO, VL_SALDO) "
             "VALUES (4, '00004', 30, 'A', 25)");
    const auto saldo = [this] { return valores(u"SELECT VL_SALDO FROM OVN_DEVOLUCOES"_s); };
    abrirVendas([&](TmovVendas &janela) {
        novaVenda(janela);
        lancar(janela, u"10"_s, u"3"_s);
        // The return chosen in its box, which is then left.
        ControlEvents::Of(janela.cmbDevolucao).OnEnter();
        const int linha = janela.cmbDevolucao->findText(u"00004"_s);
        ASSERT_GE(linha, 0);
        janela.cmbDevolucao->setCurrentIndex(linha);
        Q_EMIT janela.cmbDevolucao->activated(linha);
        ControlEvents::Of(janela.cmbDevolucao).OnExit();
        EXPECT_DOUBLE_EQ(cabecalho("VL_TOTAL"), 5);
        janela.btnConfirmar->click();
        ASSERT_FALSE(EmEdicao(ovani().tblVendas));
        EXPECT_EQ(saldo(), QStringList{u"0"_s});
        listar(janela);

        prenderVendas();
        encerrar(janela, true);
        EXPECT_EQ(saldo(), QStringList{u"0"_s}) << "a refused action gives nothing back";

        soltarVendas();
        encerrar(janela);
        EXPECT_EQ(saldo(), QStringList{u"25"_s});
        conferirEncerrada();
    });
}

// Confirming a sale of a product sold by serial number opens the picker for
// an item without one; the serial chosen is checked again in the
// confirmation (another workstation may have taken it meanwhile); a serial
// typed in "&Detalhes" stays. Each serial sold keeps one warranty row.
TEST_F(VendasProgramaTeste, TheConfirmationOpensTheSerialPickerAndChecksTheSerialAgain)
{
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, TX_UNIDADE_ESTOQUE, "
             "TP_SITUACAO, TP_SERIE, TP_GARANTIA, NR_GARANTIA) VALUES (12, '12', 'FURADEIRA', 300, 'UN', 'A', 'S', "
             "'S', '90')");
    // SN-1 bought twice (sold twice), SN-2 once.
    for (const char *compra : {"(1, 12, 'SN-1')", "(2, 12, 'SN-1')", "(3, 12, 'SN-2')"})
        executar(u"INSERT INTO OVN_COMPRAS_PRODUTOS (ID_ITEM, ID_PRODUTO, CD_SERIE) VALUES "_s + QString::fromLatin1(compra));
    const auto seletor = [](QWidget *janela) {
        auto *picker = qobject_cast<TfrmSelecionarSerie *>(janela);
        EXPECT_NE(picker, nullptr);
        return picker;
    };
    QStringList oferecidas;
    const auto escolher = [&](const QString &serie, const std::function<void()> &antes = {}) {
        return [&, serie, antes](QWidget *janela) {
            TfrmSelecionarSerie *picker = seletor(janela);
            if (!picker)
                return;
            oferecidas.clear();
            for (picker->tblSeries.First(); !picker->tblSeries.Eof(); picker->tblSeries.Next())
                oferecidas << picker->Serie();
            picker->tblSeries.Locate(u"CD_SERIE"_s, serie);
            if (antes)
                antes();
            picker->btnConfirmar->click();
        };
    };
    // Another workstation puts SN-2 on an order and commits.
    const auto outraEstacaoTomaSN2 = [this] {
        std::unique_ptr<Connection> conexao = database().newConnection();
        TransactionScope transacao(*conexao);
        Query pedido(*conexao);
        pedido.SetSQL(u"INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PRODUTO, CD_SERIE) VALUES (70, 12, 'SN-2')"_s);
        pedido.ExecSQL();
        transacao.Commit();
    };
    const auto serieDoItem = [] { return dtmOvani()->tblVendasProdutos.FieldByName("CD_SERIE").AsString(); };

    abrirVendas([&](TmovVendas &janela) {
        // Given up in the picker: refused.
        novaVenda(janela);
        lancar(janela, u"12"_s, u"1"_s);
        {
            RespostasModais respostas({[&](QWidget *janela) { seletor(janela)->btnCancelar->click(); }});
            dialogs->Answer(DialogService::Ok);
            janela.btnConfirmar->click();
            EXPECT_TRUE(respostas.todasUsadas());
            EXPECT_EQ(dialogs->lastText(), u"Não é possível confirmar uma venda com produtos sem número de série"_s);
            EXPECT_TRUE(EmEdicao(ovani().tblVendas));
            EXPECT_TRUE(serieDoItem().isEmpty());
        }
        // Chosen: confirmed with it.
        {
            RespostasModais respostas({escolher(u"SN-1"_s)});
            janela.btnConfirmar->click();
            EXPECT_TRUE(respostas.todasUsadas());
            EXPECT_EQ(oferecidas, (QStringList{u"SN-1"_s, u"SN-1"_s, u"SN-2"_s}));
            EXPECT_FALSE(EmEdicao(ovani().tblVendas));
        }

        // A second sale: SN-2 taken by another workstation while the picker
        // was open is refused; SN-1's second unit is then chosen.
        novaVenda(janela);
        lancar(janela, u"12"_s, u"1"_s);
        {
            RespostasModais respostas({escolher(u"SN-2"_s, outraEstacaoTomaSN2)});
            dialogs->Answer(DialogService::Ok);
            janela.btnConfirmar->click();
            EXPECT_TRUE(respostas.todasUsadas());
            EXPECT_EQ(oferecidas, (QStringList{u"SN-1"_s, u"SN-2"_s}));
            EXPECT_EQ(dialogs->lastText(), u"O número de série SN-2 já foi usado em outro pedido ou venda. "
                                           "Escolha outro número de série."_s);
            EXPECT_TRUE(EmEdicao(ovani().tblVendas));
            EXPECT_TRUE(serieDoItem().isEmpty());
        }
        {
            RespostasModais respostas({escolher(u"SN-1"_s)});
            janela.btnConfirmar->click();
            EXPECT_TRUE(respostas.todasUsadas());
            EXPECT_EQ(oferecidas, QStringList{u"SN-1"_s});
            EXPECT_FALSE(EmEdicao(ovani().tblVendas));
        }

        // A serial typed in the item's details: no picker.
        novaVenda(janela);
        lancar(janela, u"12"_s, u"1"_s);
        Query &item = ovani().tblVendasProdutos;
        item.Edit();
        item.FieldByName("CD_SERIE").SetAsString(u"SN-9"_s);
        item.Post();
        RespostasModais nenhuma({[&](QWidget *janela) { seletor(janela)->btnCancelar->click(); }});
        janela.btnConfirmar->click();
        EXPECT_FALSE(nenhuma.todasUsadas()) << "no picker";
        EXPECT_FALSE(EmEdicao(ovani().tblVendas));
    });
    EXPECT_EQ(valores(u"SELECT CD_SERIE FROM OVN_VENDAS_PRODUTOS ORDER BY ID_ITEM"_s),
              (QStringList{u"SN-1"_s, u"SN-1"_s, u"SN-9"_s}));
    EXPECT_EQ(valores(u"SELECT E.CD_SERIE || '/' || E.ID_CLIENTE || '/' || E.TX_DESCRICAO || '/' || "
                      "CAST(E.DT_GARANTIA - E.DT_COMPRA AS INTEGER) FROM ZNT_EQUIPAMENTOS E ORDER BY E.CD_SERIE"_s),
              (QStringList{u"SN-1/30/FURADEIRA/90"_s, u"SN-9/30/FURADEIRA/90"_s}));
}

// The table price keeps its four decimals on the item, whether the product
// is read by the quick entry or typed in the grid: 0.333 with 10 % off gives
// 0.303 per unit (the discount per unit rounded to 0.03) and 303.00 for
// 1000. Only the unit cell prices another unit in cents.
TEST_F(VendasProgramaTeste, ATablePriceKeepsItsFourDecimalsOnTheItem)
{
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, TX_UNIDADE_ESTOQUE, "
             "TX_UNIDADE_EMBALAGEM, NR_QUANTIDADE_EMBALAGEM, TP_SITUACAO) VALUES (13, '13', 'ARRUELA', 0.333, 'UN', "
             "'CX', 12, 'A')");
    abrirVendas([this](TmovVendas &janela) {
        novaVenda(janela);
        Query &itens = ovani().tblVendasProdutos;
        // By the quick entry.
        lancar(janela, u"13"_s, u"1000"_s);
        EXPECT_DOUBLE_EQ(itens.FieldByName("VL_UNITARIO").AsFloat(), 0.333);
        digitarNaCelula(janela, u"PR_DESCONTO"_s, u"10"_s);
        itens.Post();
        // By the grid's code editor.
        janela.grdProdutos->setFocus();
        PressKey(Qt::Key_Insert);
        // ARRUELA, first of the products by description, is the new line's
        // product already: chosen, it still prices the line.
        EXPECT_EQ(itens.FieldByName("ID_PRODUTO").AsInteger(), 13);
        digitarNaCelula(janela, u"CD_PRODUTO"_s, u"13"_s);
        EXPECT_DOUBLE_EQ(itens.FieldByName("VL_UNITARIO").AsFloat(), 0.333);
        digitarNaCelula(janela, u"NR_QUANTIDADE"_s, u"1000"_s);
        digitarNaCelula(janela, u"PR_DESCONTO"_s, u"10"_s);
        itens.Post();
        // The unit cell: the box of 12 in cents.
        janela.grdProdutos->setFocus();
        PressKey(Qt::Key_Insert);
        digitarNaCelula(janela, u"CD_PRODUTO"_s, u"13"_s);
        digitarNaCelula(janela, u"TX_UNIDADE"_s, u"CX"_s);
        EXPECT_DOUBLE_EQ(itens.FieldByName("VL_UNITARIO").AsFloat(), 4);
        itens.Post();
        EXPECT_DOUBLE_EQ(cabecalho("VL_SUBTOTAL"), 670) << "333.00 + 333.00 + 4.00";
        janela.btnConfirmar->click();
        EXPECT_FALSE(EmEdicao(ovani().tblVendas));
    });
    EXPECT_EQ(valores(u"SELECT VL_UNITARIO || '/' || VL_UNITARIO_DESCONTO || '/' || VL_TOTAL FROM OVN_VENDAS_PRODUTOS "
                      "ORDER BY ID_ITEM"_s),
              (QStringList{u"0.3330/0.3030/303.0000"_s, u"0.3330/0.3030/303.0000"_s, u"4.0000/4.0000/4.0000"_s}));
}

// Stock 10; 8 consigned; 2 come back and the 6 kept are settled into a
// final sale: the stock is 2 while the goods are consigned and 4 from the
// final sale's day (its 6 count, the consignment no longer); the final sale
// cancelled, the consignment counts again.
TEST_F(VendasProgramaTeste, AConsignmentSettledCountsOnceInTheStock)
{
    const QDate hoje = QDate::currentDate();
    const QDate consignacao = hoje.addDays(-10);
    executar("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO) VALUES (5, 'VENDAS', 'A')");
    executar(u"INSERT INTO OVN_ENTRADAS (ID_ENTRADA, DT_ENTRADA, TP_SITUACAO, ID_ESTOQUE) VALUES (1, '%1', 'A', 1)"_s
                 .arg(hoje.addDays(-20).toString(u"yyyy-MM-dd"_s)));
    executar("INSERT INTO OVN_ENTRADAS_PRODUTOS (ID_ITEM, ID_ENTRADA, ID_PRODUTO, NR_QUANTIDADE) VALUES (1, 1, 10, 10)");
    const auto estoque = [this](const QDate &dia) {
        return ovani().EstoqueData(10, 1, TDateTime::fromQDate(dia), QString());
    };

    abrirVendas([&](TmovVendas &janela) {
        novaVenda(janela);
        ovani().tblVendas.FieldByName("DT_VENDA").SetAsDateTime(consignacao.startOfDay());
        lancar(janela, u"10"_s, u"8"_s);
        janela.chkConsignada->click();
        janela.btnConfirmar->click();
        EXPECT_FALSE(EmEdicao(ovani().tblVendas));
    });
    ASSERT_EQ(valores(u"SELECT TP_SITUACAO FROM OVN_VENDAS"_s), QStringList{u"C"_s});
    EXPECT_DOUBLE_EQ(estoque(consignacao.addDays(-1)), 10);
    EXPECT_DOUBLE_EQ(estoque(hoje), 2);

    // The settlement, as its window runs it.
    BaixaConsignados baixa;
    ASSERT_TRUE(baixa.Pesquisar({7, 30, consignacao, hoje}));
    ASSERT_TRUE(baixa.Devolver(10, 2, u"A"_s, false));
    ASSERT_TRUE(baixa.GerarVendaDefinitiva({1, 5, QString()}).Feito());
    const int definitiva = baixa.UltimaVendaGerada();
    EXPECT_DOUBLE_EQ(estoque(consignacao), 2);
    EXPECT_DOUBLE_EQ(estoque(hoje.addDays(-1)), 2) << "the day before the final sale";
    EXPECT_DOUBLE_EQ(estoque(hoje), 4);
    EXPECT_DOUBLE_EQ(ovani().EstoqueTotal(10, TDateTime::fromQDate(hoje)), 4);

    abrirVendas([&](TmovVendas &janela) {
        // The quantity cell shows it: 4 less the 1 of this sale.
        novaVenda(janela);
        lancar(janela, u"10"_s, u"1"_s);
        janela.grdProdutos->setFocus();
        janela.grdProdutos->SetSelectedField(u"NR_QUANTIDADE"_s);
        janela.grdProdutos->OnColEnter();
        EXPECT_EQ(janela.stbStatus->PanelText(3), u"Estoque: 3"_s);
        cancelarEdicao(janela);

        // The final sale cancelled.
        janela.btnFiltrar->click();
        ASSERT_TRUE(ovani().tblVendas.Locate("ID_VENDA", definitiva));
        dialogs->Answer(DialogService::Yes);
        janela.findChild<QAction *>(u"mnuSelCancelada"_s)->trigger();
    });
    EXPECT_EQ(valores(u"SELECT TP_SITUACAO FROM OVN_VENDAS ORDER BY ID_VENDA"_s), (QStringList{u"C"_s, u"X"_s}));
    EXPECT_DOUBLE_EQ(estoque(hoje), 2);
}

// "Cancelar" answered Yes on a new sale that its first item stored and that
// was never confirmed removes it as "Apagar" does: its items, components
// and instalments go, the order lines it billed are pending again with
// their order's status, and its number is given back when it is still the
// last one. Answered No, nothing changes.
TEST_F(VendasProgramaTeste, CancelarRemovesANewSaleNeverConfirmed)
{
    formaPrazoConta();
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_CLIENTE) VALUES (5, '00005', 'A', 30)");
    executar("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, NR_QUANTIDADE, VL_UNITARIO) "
             "VALUES (51, 5, 10, 2, 10)");
    executar("INSERT INTO OVN_PEDIDOS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, NR_QUANTIDADE) "
             "VALUES (1, 51, 11, 4)");
    abrirVendas([this](TmovVendas &janela) {
        novaVenda(janela);
        faturarPedidos(janela, {u"00005"_s});
        lancar(janela, u"11"_s, u"3"_s);
        Query &venda = ovani().tblVendas;
        lancarRecebimentos(janela);
        EXPECT_EQ(vendas(), QStringList{u"00001/A/2/1/2"_s}) << "stored at its first item";
        EXPECT_EQ(linhasPedidos(), (QStringList{u"51/"_s + QString::number(ovani().tblVendasID_VENDA.AsInteger()),
                                                u"00005:T"_s}));

        // No: the sale is still being made.
        dialogs->Answer(DialogService::No);
        janela.btnCancelar->click();
        EXPECT_TRUE(EmEdicao(venda));
        EXPECT_EQ(vendas(), QStringList{u"00001/A/2/1/2"_s});

        cancelarEdicao(janela);
        EXPECT_FALSE(EmEdicao(ovani().tblVendas));
        EXPECT_FALSE(janela.GroupBox1->isEnabled()) << "the panels are off again";
        EXPECT_TRUE(vendas().isEmpty());
        EXPECT_EQ(contar(u"OVN_VENDAS_COMPONENTES"_s), 0);
        EXPECT_EQ(contar(u"QSV_RECEBIMENTOS"_s), 0);
        EXPECT_EQ(linhasPedidos(), (QStringList{u"51/0"_s, u"00005:A"_s}));
        EXPECT_EQ(numeracao(), QStringList{u"00000"_s});

        // Another sale took a later number meanwhile: this one's is not
        // given back (as "Apagar" says).
        novaVenda(janela);
        lancar(janela, u"10"_s, u"1"_s);
        EXPECT_EQ(ovani().tblVendasCD_VENDA.AsString(), u"00001"_s) << "the number given back is used again";
        executar("UPDATE SIS_NUMERACAO SET CD_NUMERACAO = '00002' WHERE TX_TABELA = 'OVN_VENDAS_007'");
        dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
        janela.btnCancelar->click();
        EXPECT_EQ(dialogs->lastText(), u"Ocorreu um ERRO no CANCELAMENTO da numeração"_s);
        EXPECT_TRUE(vendas().isEmpty());
        EXPECT_EQ(numeracao(), QStringList{u"00002"_s});
    });
}

// A sale confirmed before keeps the plain cancel of its modifications; the
// empty numbered sale left when its first item's post was refused (the
// product deleted meanwhile) is removed by "Cancelar".
TEST_F(VendasProgramaTeste, CancelarKeepsAConfirmedSaleAndRemovesTheOneAFailedFirstItemLeft)
{
    abrirVendas([this](TmovVendas &janela) {
        ASSERT_TRUE(confirmarNovaVenda(janela, u"2"_s));
        janela.btnModificar->click();
        ovani().tblVendas.FieldByName("TL_OBSERVACOES").SetAsString(u"ENTREGAR CEDO"_s);
        cancelarEdicao(janela);
        EXPECT_FALSE(EmEdicao(ovani().tblVendas));
        EXPECT_FALSE(janela.GroupBox1->isEnabled()) << "the panels are off again";
        EXPECT_EQ(vendas(), QStringList{u"00001/A/1/0/0"_s});
        EXPECT_EQ(valores(u"SELECT COALESCE(CAST(TL_OBSERVACOES AS VARCHAR(20)), '-') FROM OVN_VENDAS"_s),
                  QStringList{u"-"_s});

        // The code read, then the product deleted by another workstation
        // before the quantity: the item is refused, the sale was stored.
        novaVenda(janela);
        janela.edtCodigoBarras->setText(u"11"_s);
        ASSERT_TRUE(janela.edtCodigoBarras->Ler());
        executar("DELETE FROM OVN_PRODUTOS WHERE ID_PRODUTO = 11");
        janela.edtQuantidadeRapida->setText(u"1"_s);
        dialogs->Answer(DialogService::Ok);
        RunEvent([&janela] { janela.LancarQuantidade(); });
        EXPECT_EQ(vendas(), (QStringList{u"00001/A/1/0/0"_s, u"00002/A/0/0/0"_s}));
        cancelarEdicao(janela);
        EXPECT_FALSE(EmEdicao(ovani().tblVendas));
        EXPECT_FALSE(janela.GroupBox1->isEnabled()) << "the panels are off again";
        EXPECT_EQ(vendas(), QStringList{u"00001/A/1/0/0"_s});
        EXPECT_EQ(numeracao(), QStringList{u"00001"_s});
    });
}

// Instalments launched before the sale changed: confirming is refused
// while their sum is more than a cent away from the total, the focus on
// "Lançar Recebimentos" and nothing written; launched again they pass.
TEST_F(VendasProgramaTeste, InstalmentsThatDisagreeWithTheTotalRefuseTheConfirmation)
{
    formaPrazoConta();
    const QString mensagem = u"Os RECEBIMENTOS não conferem com o total da venda: lance os recebimentos novamente."_s;
    const auto parcelas = [this] {
        return valores(u"SELECT VL_DOCUMENTO || '/' || COALESCE(CD_DEBITO, '-') FROM QSV_RECEBIMENTOS "
                       "ORDER BY DT_VENCIMENTO"_s);
    };
    abrirVendas([&](TmovVendas &janela) {
        // Without instalments a sale confirms as before.
        novaVenda(janela);
        lancar(janela, u"11"_s, u"1"_s);
        janela.btnConfirmar->click();
        ASSERT_FALSE(EmEdicao(ovani().tblVendas));

        novaVenda(janela);
        lancar(janela, u"10"_s, u"3"_s);
        Query &venda = ovani().tblVendas;
        lancarRecebimentos(janela);
        lancar(janela, u"11"_s, u"1"_s);
        ASSERT_DOUBLE_EQ(cabecalho("VL_TOTAL"), 32);

        Query &recebimentos = ovani().tblVendasRecebimentos;
        struct Caso {
            const char *nome;
            double segunda; // the second instalment of 16.00 + x
            bool aceita;
        };
        for (const Caso caso : {Caso{"launched for 30.00", -1, false}, Caso{"two cents short", -0.02, false},
                                Caso{"a cent over", 0.01, true}}) {
            SCOPED_TRACE(caso.nome);
            if (caso.segunda != -1) {
                janela.btnRecebimentos->click();
                recebimentos.Last();
                recebimentos.Edit();
                recebimentos.FieldByName("VL_DOCUMENTO").SetAsFloat(16 + caso.segunda);
                recebimentos.Post();
            }
            const QStringList antes = parcelas();
            if (!caso.aceita)
                dialogs->Answer(DialogService::Ok);
            janela.btnConfirmar->click();
            if (caso.aceita) {
                EXPECT_FALSE(EmEdicao(venda));
                EXPECT_EQ(parcelas(), (QStringList{u"16.0000/00002-A"_s, u"16.0100/00002-B"_s}));
                continue;
            }
            EXPECT_EQ(dialogs->lastText(), mensagem);
            EXPECT_TRUE(EmEdicao(venda));
            EXPECT_EQ(parcelas(), antes) << "nothing written";
            EXPECT_EQ(janela.pcClientes->ActivePage(), janela.tsRecebimentos);
            EXPECT_EQ(QApplication::focusWidget(), janela.btnRecebimentos);
        }
    });
}

// A sale confirmed here and never listed by "&Selecionar": a refused end
// (the database refuses it) still shows the sale the refusal was about.
TEST_P(FimVendaTeste, ARefusedEndKeepsShowingASaleNeverListed)
{
    abrirVendas([this](TmovVendas &janela) {
        ASSERT_TRUE(confirmarNovaVenda(janela, u"3"_s));

        prenderVendas();
        encerrar(janela, true);
        EXPECT_EQ(vendas().value(0), u"00001/A/1/0/0"_s);
        ASSERT_FALSE(ovani().tblVendas.IsEmpty()) << "the window's list still holds the sale";
        EXPECT_EQ(ovani().tblVendas.FieldByName("CD_VENDA").AsString(), u"00001"_s);
        EXPECT_EQ(janela.edtCodigo->text(), u"00001"_s);

        soltarVendas();
        encerrar(janela);
        conferirEncerrada();
    });
}

// A sale issued as NF-e is cancelled only by its NF-e's cancellation:
// "Cancelar Nota de Venda" says so at once, without asking first.
TEST_F(VendasProgramaTeste, ASaleIssuedAsNFeIsRefusedCancellingBeforeAnyQuestion)
{
    executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, TP_SITUACAO, CD_NFE_PROTOCOLO) "
             "VALUES (900, '00900', 7, 'E', '141260000012345')");
    abrirVendas([this](TmovVendas &janela) {
        janela.btnFiltrar->click();
        ASSERT_TRUE(ovani().tblVendas.Locate("ID_VENDA", 900));
        dialogs->Answer(DialogService::Ok);
        janela.findChild<QAction *>(u"mnuSelCancelada"_s)->trigger();
        EXPECT_EQ(dialogs->texts(), QStringList{u"Esta NOTA DE VENDA foi emitida como NF-e e só pode ser cancelada "
                                                u"pelo CANCELAMENTO DA NF-e."_s});
        EXPECT_EQ(vendas(), QStringList{u"00900/E/0/0/0"_s});
    });
}

// A quantity the quick entry refuses keeps the keyboard in its box, the
// text selected, so that the next keys replace it (not in "Desconto(%)").
TEST_F(VendasProgramaTeste, ARefusedQuantityKeepsTheFocusInItsBoxWithItsTextSelected)
{
    abrirVendas([this](TmovVendas &janela) {
        novaVenda(janela);
        janela.edtCodigoBarras->setFocus();
        TypeText(u"10"_s);
        PressKey(Qt::Key_Return);
        DigitarRecusado(*dialogs, janela.edtQuantidadeRapida, u"2,5"_s, u"A quantidade deve ser um número inteiro."_s);

        TypeText(u"2"_s);
        PressKey(Qt::Key_Return);
        EXPECT_EQ(valores(u"SELECT ID_PRODUTO || '/' || CAST(NR_QUANTIDADE AS INTEGER) FROM OVN_VENDAS_PRODUTOS"_s),
                  QStringList{u"10/2"_s});
        EXPECT_EQ(QApplication::focusWidget(), janela.edtCodigoBarras);
    });
}

// The sale's status by name; the "Selecionar" page: "Valor Total: " of the
// sales listed shows at once
// (a sale confirmed here included), and its boxes are wide enough for the
// values they show (a whole date, a cost centre's title).
TEST_F(VendasProgramaTeste, TheSelectionPageShowsTheListedTotalAndWholeValues)
{
    executar("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, CD_CLASSIFICACAO, TX_TITULO, TP_SITUACAO) "
             "VALUES (3, '1', 'ADMINISTRAÇÃO DA LOJA', 'A')");
    abrirVendas([this](TmovVendas &janela) {
        ASSERT_TRUE(confirmarNovaVenda(janela, u"3"_s));
        // The status by name, as in the other document windows.
        EXPECT_EQ(janela.edtSituacao->currentText(), u"Aguardando"_s);
        janela.pcClientes->SetActivePage(janela.tsSelecionar);
        EXPECT_EQ(janela.lblTotalSelecao->text(), u"Valor Total: 30,00"_s);

        janela.edtSelInicio->setDate(QDate(2026, 12, 28));
        janela.edtSelFim->setDate(QDate(2026, 12, 31));
        janela.cmbSelCentroCusto->setCurrentIndex(janela.cmbSelCentroCusto->findText(u"ADMINISTRAÇÃO DA LOJA"_s));
        QApplication::processEvents();
        for (QWidget *caixa : std::initializer_list<QWidget *>{janela.edtSelInicio, janela.edtSelFim,
                                                                janela.cmbSelCentroCusto})
            EXPECT_GE(caixa->width(), caixa->sizeHint().width()) << caixa->objectName().toStdString();
    });
}
