// What a clerk types into the sales window, opened as the main window opens
// it: a quantity or price that is not a number, money beyond the money
// type, an item total that would pass it, discounts above 100 %, a date
// that is not a date or none: each refused with a message naming the
// field, the focus back on the box or cell typed in, nothing written. A
// unit price typed with six decimals is stored with four.
// The fixture's helpers click buttons.
#include <QPushButton>

#include "VendasJanelaTestSupport.h"

#include "app/JanelaPrincipalTestSupport.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

class VendasValoresTeste : public VendasJanelaTeste {
protected:
    void SetUp() override
    {
        VendasJanelaTeste::SetUp();
        // One active series: the entry opens its window without a picker.
        executar("UPDATE OVN_SERIES SET TP_SITUACAO = 'I' WHERE ID_SERIE <> 7");
        ovani().tblSeries.Close();
    }

    // The sales window as the main window's entry opens it, with a new sale
    // of ANA holding 3 × PARAFUSO at 10.00 (stored by its item).
    void comVenda(const std::function<void(TmovVendas &)> &passos)
    {
        const bool aberta = AbrirPelaJanelaPrincipal(u"mnuMovVendas"_s, [&](QWidget *janela) {
            auto *vendas = qobject_cast<TmovVendas *>(janela);
            ASSERT_NE(vendas, nullptr);
            novaVenda(*vendas);
            lancar(*vendas, u"10"_s, u"3"_s);
            passos(*vendas);
            for (Query *pendente : {&ovani().tblVendasProdutos, &ovani().tblVendas})
                if (EmEdicao(*pendente))
                    pendente->Cancel();
        });
        EXPECT_TRUE(aberta) << "the entry opened the sales window";
    }

    QStringList banco()
    {
        return valores(u"SELECT DT_VENDA || '/' || COALESCE(PR_DESCONTO, 0) || '/' || COALESCE(VL_DESCONTO, 0) || '/' || "
                       "COALESCE(VL_VENDA, -1) FROM OVN_VENDAS"_s)
               + valores(u"SELECT NR_QUANTIDADE || '/' || VL_UNITARIO || '/' || COALESCE(PR_DESCONTO, 0) FROM "
                         "OVN_VENDAS_PRODUTOS ORDER BY ID_ITEM"_s);
    }
};

TEST_F(VendasValoresTeste, WhatACellCannotHoldIsRefusedAndTheCellKeepsTheFocus)
{
    const QString limite = u"922.337.203.685.477,58"_s;
    struct Caso {
        const char *campo;
        const char *digitado;
        QString mensagem;
        DialogService::Kind tipo;
    };
    const Caso casos[] = {
        {"NR_QUANTIDADE", "nan", u"\"nan\" não é um número válido para o campo Quantidade."_s,
         DialogService::Kind::Error},
        {"VL_UNITARIO", "inf", u"\"inf\" não é um número válido para o campo Valor Unitário."_s,
         DialogService::Kind::Error},
        {"VL_UNITARIO", "1e16", u"O valor 1e16 é grande demais para o campo Valor Unitário (o limite é "_s + limite + u")."_s,
         DialogService::Kind::Error},
        {"NR_QUANTIDADE", "1e300",
         u"O Valor Total do item (Quantidade × Valor Unitário) passaria do limite de "_s + limite + u"."_s,
         DialogService::Kind::Warning},
        {"PR_DESCONTO", "150", u"O Desconto (%) do item não pode passar de 100 %."_s, DialogService::Kind::Warning},
    };
    comVenda([&](TmovVendas &janela) {
        const QStringList antes = banco();
        for (const Caso &caso : casos) {
            SCOPED_TRACE(caso.digitado);
            dialogs->Answer(DialogService::Ok);
            digitarNaCelula(janela, QString::fromLatin1(caso.campo), QString::fromLatin1(caso.digitado));
            ASSERT_FALSE(dialogs->shown().empty());
            EXPECT_EQ(dialogs->shown().back().kind, caso.tipo);
            EXPECT_EQ(dialogs->lastText(), caso.mensagem);
            // Still on the cell, its editor open with what was typed.
            EXPECT_EQ(janela.grdProdutos->SelectedField(), QString::fromLatin1(caso.campo));
            auto *aberto = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(aberto, nullptr);
            EXPECT_TRUE(janela.grdProdutos->isAncestorOf(aberto));
            EXPECT_EQ(aberto->text(), QString::fromLatin1(caso.digitado));
            PressKey(Qt::Key_Escape);
            ovani().tblVendasProdutos.Cancel();
            EXPECT_EQ(banco(), antes);
        }
    });
}

TEST_F(VendasValoresTeste, WhatAHeaderBoxCannotHoldIsRefusedAndTheBoxKeepsTheFocus)
{
    struct Caso {
        const char *caixa;
        const char *digitado;
        QString mensagem;
        DialogService::Kind tipo;
    };
    const Caso casos[] = {
        {"edtPercDesconto", "150", u"O Desconto (%) da venda não pode passar de 100 %."_s, DialogService::Kind::Warning},
        {"edtDesconto", "45", u"O Valor Desconto da venda não pode passar do valor dos produtos (30,00)."_s,
         DialogService::Kind::Warning},
        {"edtData", "31/02/2024", u"\"31/02/2024\" não é uma data válida para o campo Data da Venda."_s,
         DialogService::Kind::Error},
        {"edtData", "", u"A Data da Venda deve ser informada."_s, DialogService::Kind::Warning},
    };
    comVenda([&](TmovVendas &janela) {
        // The sale's totals as the window shows them once its items are in.
        janela.grdProdutos->setFocus();
        janela.edtCliente->setFocus();
        const QStringList antes = banco();
        for (const Caso &caso : casos) {
            SCOPED_TRACE(caso.caixa);
            auto *caixa = janela.findChild<DBEdit *>(QString::fromLatin1(caso.caixa));
            ASSERT_NE(caixa, nullptr);
            caixa->setFocus();
            caixa->selectAll();
            if (QString::fromLatin1(caso.digitado).isEmpty())
                PressKey(Qt::Key_Delete);
            else
                TypeText(caixa, QString::fromLatin1(caso.digitado));
            dialogs->Answer(DialogService::Ok);
            PressKey(Qt::Key_Return);
            ASSERT_FALSE(dialogs->shown().empty());
            EXPECT_EQ(dialogs->shown().back().kind, caso.tipo);
            EXPECT_EQ(dialogs->lastText(), caso.mensagem);
            EXPECT_EQ(QApplication::focusWidget(), caixa);
            EXPECT_EQ(banco(), antes);
            // Corrected, the box lets the focus go on.
            caixa->selectAll();
            TypeText(caixa, QString::fromLatin1(caso.caixa) == u"edtData"
                                ? QDate::currentDate().toString(u"dd/MM/yyyy"_s)
                                : u"0"_s);
            PressKey(Qt::Key_Return);
            EXPECT_NE(QApplication::focusWidget(), caixa);
        }
        // "Confirmar" of a sale still holding a refused discount value is
        // refused too, with nothing written.
        ovani().tblVendas.FieldByName("VL_DESCONTO").SetAsFloat(45);
        dialogs->Answer(DialogService::Ok);
        janela.btnConfirmar->click();
        EXPECT_EQ(dialogs->lastText(), u"O Valor Desconto da venda não pode passar do valor dos produtos (30,00)."_s);
        EXPECT_TRUE(EmEdicao(ovani().tblVendas));
        EXPECT_EQ(QApplication::focusWidget(), janela.edtDesconto);
        EXPECT_EQ(banco(), antes);
    });
}

TEST_F(VendasValoresTeste, AUnitPriceTypedWithSixDecimalsIsStoredWithFour)
{
    comVenda([&](TmovVendas &janela) {
        digitarNaCelula(janela, u"VL_UNITARIO"_s, u"1,234567"_s);
        ovani().tblVendasProdutos.CheckBrowseMode();
        EXPECT_EQ(valores(u"SELECT VL_UNITARIO FROM OVN_VENDAS_PRODUTOS"_s), QStringList{u"1,2346"_s});
    });
}
