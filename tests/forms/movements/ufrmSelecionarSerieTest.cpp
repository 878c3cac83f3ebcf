// The serial-number picker: the serials bought and not yet on an order or
// a sale, the message when none is free, and the serial chosen.
#include "support/JanelasCadastroTestSupport.h"
#include "support/OrdemLeituraTestSupport.h"

#include "forms/movements/ufrmSelecionarSerie.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Two products whose serials come only from the item rows each test inserts.
class SelecionarSerieTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (10, '10', 'FURADEIRA')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (11, '11', 'SERRA')");
    }
    // Inserts one item row into `tabela`. ID_ITEM comes from the running m_item counter, so ids
    // never repeat across the three tables within one test. A null `serie` is written as SQL NULL;
    // any other value is quoted as a literal.
    void item(const char *tabela, int produto, const char *serie)
    {
        executar(QStringLiteral("INSERT INTO %1 (ID_ITEM, ID_PRODUTO, CD_SERIE) VALUES (%2, %3, %4)")
                     .arg(QString::fromLatin1(tabela))
                     .arg(++m_item)
                     .arg(produto)
                     .arg(serie ? QStringLiteral("'%1'").arg(QString::fromLatin1(serie)) : u"NULL"_s));
    }
    // Walks tblSeries from its first row to Eof and collects Serie() for each row. It leaves the
    // cursor past the last row, so call it only after any checks that need the current row.
    QStringList series(TfrmSelecionarSerie &seletor)
    {
        QStringList lista;
        for (seletor.tblSeries.First(); !seletor.tblSeries.Eof(); seletor.tblSeries.Next())
            lista.append(seletor.Serie());
        return lista;
    }
    // Starts at 0, so the first item inserted gets ID_ITEM 1.
    int m_item = 0;
};

TEST_F(SelecionarSerieTest, OffersTheSerialsBoughtLessThoseUsedOnOrdersAndSales)
{
    // S1 bought twice and sold once stays once; S2 on an order, S3 on a
    // sale are taken; blanks and another product's serials are not offered.
    for (const char *serie : std::initializer_list<const char *>{"S1", "S1", "S2", "S3", "S4", " ", nullptr})
        item("OVN_COMPRAS_PRODUTOS", 10, serie);
    item("OVN_COMPRAS_PRODUTOS", 11, "S9");
    item("OVN_VENDAS_PRODUTOS", 10, "S1");
    item("OVN_PEDIDOS_PRODUTOS", 10, "S2");
    item("OVN_VENDAS_PRODUTOS", 10, "S3");

    auto &seletor = abrir<TfrmSelecionarSerie>();
    // IdProduto is set before FormShow is called directly, because the list and the product label
    // shown are filled for that product.
    seletor.IdProduto = 10;
    seletor.FormShow();
    // S2 and S3 are taken, S9 belongs to product 11, and the blank and NULL serials are dropped.
    // That leaves S1 and S4 in this order.
    EXPECT_EQ(series(seletor), (QStringList{u"S1"_s, u"S4"_s}));
    EXPECT_EQ(seletor.lblProduto->text(), u"FURADEIRA"_s);
    EXPECT_TRUE(seletor.grdSeries->isVisible());
    EXPECT_TRUE(seletor.btnConfirmar->isVisible());
    EXPECT_FALSE(seletor.lblMensagem->isVisible());
}

TEST_F(SelecionarSerieTest, WithoutAFreeSerialOnlyTheMessageShows)
{
    // Product 10's only serial, S1, is already on an order, and product 11 was never bought. Both
    // products end up with nothing free.
    item("OVN_COMPRAS_PRODUTOS", 10, "S1");
    item("OVN_PEDIDOS_PRODUTOS", 10, "S1");
    for (int produto : {10, 11}) {
        SCOPED_TRACE(produto);
        // A fresh window for each product, closed at the end of the pass so the next one starts
        // clean.
        auto &seletor = abrir<TfrmSelecionarSerie>();
        seletor.IdProduto = produto;
        seletor.FormShow();
        EXPECT_TRUE(seletor.tblSeries.IsEmpty());
        EXPECT_FALSE(seletor.grdSeries->isVisible());
        EXPECT_FALSE(seletor.btnConfirmar->isVisible());
        EXPECT_TRUE(seletor.lblMensagem->isVisible());
        // Compared exactly, trailing space included.
        EXPECT_EQ(seletor.lblMensagem->text(), u"NÃO EXISTEM NÚMEROS DE SÉRIE DISPONÍVEIS PARA ESTE PRODUTO "_s);
        VerificarTextosInteiros(&seletor);
        seletor.close();
    }
}

// The picker as its callers open it, modal: the serial of the row chosen
// by "Con&firmar" or a double click, nothing when given up or when no
// serial is free (the message shown, only "&Cancelar" to press).
TEST_F(SelecionarSerieTest, TheModalPickerGivesTheChosenSerialOrNothing)
{
    item("OVN_COMPRAS_PRODUTOS", 10, "S1");
    item("OVN_COMPRAS_PRODUTOS", 10, "S2");
    using Acao = RespostasModais::Acao;
    // Casts the modal window to the picker and records a failure when it is some other window. The
    // null result is still returned.
    const auto seletor = [](QWidget *janela) {
        auto *picker = qobject_cast<TfrmSelecionarSerie *>(janela);
        EXPECT_NE(picker, nullptr);
        return picker;
    };
    struct Caso {
        const char *nome;
        int produto;
        Acao acao;
        QString serie;
    };
    // Product 10 was bought as S1 then S2, so the grid holds S1 on row 0 and S2 on row 1. Each
    // action runs on the modal window when it opens.
    const Caso casos[] = {
        {"confirmar", 10, [&](QWidget *j) { seletor(j)->btnConfirmar->click(); }, u"S1"_s},
        {"segunda linha", 10,
         [&](QWidget *j) {
             // Moving the table to its last row selects S2 before confirming.
             seletor(j)->tblSeries.Last();
             seletor(j)->btnConfirmar->click();
         },
         u"S2"_s},
        {"duplo clique", 10,
         [&](QWidget *j) {
             auto *grade = seletor(j)->grdSeries;
             // Row 1 is S2. Double-clicking its cell centre confirms the serial without pressing
             // the button.
             const QModelIndex celula = grade->model()->index(1, 0);
             grade->setCurrentIndex(celula);
             QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
         },
         u"S2"_s},
        {"cancelar", 10, [&](QWidget *j) { seletor(j)->btnCancelar->click(); }, QString()},
        {"sem series", 11,
         [&](QWidget *j) {
             // Product 11 has no serial, so only the message and Cancelar are offered.
             EXPECT_TRUE(seletor(j)->lblMensagem->isVisible());
             EXPECT_FALSE(seletor(j)->btnConfirmar->isVisible());
             seletor(j)->btnCancelar->click();
         },
         QString()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Queues exactly this case's action for the next modal window.
        RespostasModais respostas({caso.acao});
        // Opened with no parent. The result is the chosen serial, or an empty QString when the
        // picker is given up.
        EXPECT_EQ(SelecionarSerieProduto(nullptr, caso.produto), caso.serie);
        EXPECT_TRUE(respostas.todasUsadas());
        // Each call opened exactly one window, identified by its object name.
        EXPECT_EQ(respostas.janelas(), QStringList{u"frmSelecionarSerie"_s});
    }
}
