// What a clerk types by keyboard in the registration and movement windows,
// each opened from the main window as the program opens it: a row added on
// a page goes into that page's grid and takes the typing at once; Insert
// adds a list's row wherever the focus is; the product-type picker answers
// Enter and Esc; a refused value keeps the keyboard in its box; a number the
// system gives cannot be typed over, one the shop gives is kept; Enter on
// the clients' record goes where the eye goes.
#include "support/JanelasCadastroTestSupport.h"
#include "support/OrdemLeituraTestSupport.h"

#include "app/JanelaPrincipalTestSupport.h"

#include "core/umstCadastro.h"
#include "core/umstLista.h"
#include "data/comercial/udtmOvani.h"
#include "data/vendas/VendasAguardando.h"
#include "forms/registrations/ucadClasses.h"
#include "forms/registrations/ucadClientes.h"
#include "forms/registrations/ucadPrazosRecebimento.h"
#include "forms/registrations/ucadProdutos.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

class TecladoCadastrosTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        sistema().IdUsuario = 1;
    }

    void abrirEntrada(const QString &entrada, const std::function<void(QWidget *)> &passos,
                      std::vector<RespostasModais::Acao> antes = {})
    {
        AbrirEntradaPrincipal(janela, entrada, passos, std::move(antes));
    }

    // Whether the keyboard is in `grade`, on its new row's first editable
    // cell.
    static bool digitandoNaLinhaNova(DBGrid *grade)
    {
        QWidget *foco = QApplication::focusWidget();
        const bool naGrade = foco && (foco == grade || grade->isAncestorOf(foco));
        return naGrade && grade->DataSet()->State() == DatasetState::Insert
            && grade->currentIndex().row() == grade->DataSet()->RecNo() - 1;
    }

    // A single product type: the products entry opens without its picker.
    int umTipo()
    {
        executar("DELETE FROM OVN_TIPOS WHERE ID_TIPO <> (SELECT MIN(ID_TIPO) FROM OVN_TIPOS)");
        return valores(u"SELECT ID_TIPO FROM OVN_TIPOS"_s).value(0).toInt();
    }
};

// "Prazos de Recebimento": "Adicionar" on "Dias Fixos" starts a row in the
// grid of that page, and what is typed goes there; then the same on
// "Parcelados". Each page's term is saved on its own, and nothing else.
TEST_F(TecladoCadastrosTest, ATermAddedOnAPageTakesTheTypingOnThatPage)
{
    abrirEntrada(u"mnuCadPrazosRecebimento"_s, [&](QWidget *aberta) {
        auto &prazos = *qobject_cast<TcadPrazosRecebimento *>(aberta);
        prazos.pcPrazos->setCurrentWidget(prazos.tsFixos);
        clicar(u"btnNovo"_s);
        EXPECT_TRUE(digitandoNaLinhaNova(prazos.grdFixos));
        DigitarComEnter({u"Todo dia 10"_s, u"10"_s});
        clicar(u"btnConfirmar"_s);

        prazos.pcPrazos->setCurrentWidget(prazos.tsParcelados);
        clicar(u"btnNovo"_s);
        EXPECT_TRUE(digitandoNaLinhaNova(prazos.grdLista));
        DigitarComEnter({u"30/60"_s, u"2"_s, u"30"_s, u"60"_s});
        clicar(u"btnConfirmar"_s);
    });
    EXPECT_EQ(valores(u"SELECT TX_DESCRICAO || '|' || TP_PRAZO || '|' || COALESCE(NR_DIA, 0) || '|' || "
                      "COALESCE(NR_PARCELAS, 0) || '|' || COALESCE(NR_PRAZO_1, 0) || '|' || COALESCE(NR_PRAZO_2, 0) "
                      "FROM QSV_PRAZOSRECEBIMENTO ORDER BY TX_DESCRICAO"_s),
              (QStringList{u"30/60|P|0|2|30|60"_s, u"Todo dia 10|F|10|0|0|0"_s}));
}

// Insert in a list window adds a row with the focus anywhere in it (a
// navigator button here), and the row takes the typing at once.
TEST_F(TecladoCadastrosTest, InsertAddsAListRowWhereverTheFocusIs)
{
    abrirEntrada(u"mnuCadUnidades"_s, [&](QWidget *aberta) {
        auto &lista = *qobject_cast<TmstLista *>(aberta);
        lista.btnAtualizar->setFocus();
        PressKey(Qt::Key_Insert);
        EXPECT_TRUE(digitandoNaLinhaNova(lista.grdLista));
        DigitarComEnter({u"CX"_s, u"2"_s});
        clicar(u"btnConfirmar"_s);
    });
    EXPECT_EQ(valores(u"SELECT TX_UNIDADE || '|' || NR_DECIMAIS FROM OVN_UNIDADES WHERE TX_UNIDADE = 'CX'"_s),
              QStringList{u"CX|2"_s});
}

// A detail row added by its own "Adicionar" (the products' stock places,
// the clients' contacts, a class's groups) is typed at once, with no click
// on its cell, and saved by its own "Confirmar".
TEST_F(TecladoCadastrosTest, ADetailRowAddedByItsButtonTakesTypingAtOnce)
{
    const int tipo = umTipo();
    executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
    executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TX_DESCRICAO, ID_TIPO, TP_SITUACAO) VALUES (5, 'PARAFUSO', %1, "
             "'A')"_s.arg(tipo));
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_SITUACAO) VALUES (30, '00030', 'ANA', 'A')");
    executar("INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (4, 'FERRAGENS')");
    struct Caso {
        const char16_t *entrada;
        Dataset *registros;
        const char16_t *chave;
        int id;
        const char16_t *pagina; // the page to show first, when not the first
        const char16_t *grade, *adicionar, *confirmar;
        QStringList celulas;
        QString gravado;        // the detail row in the database afterwards
        QString esperado;
    };
    const Caso casos[] = {
        {u"mnuCadProdutos", &dtmOvani()->tblProdutos, u"ID_PRODUTO", 5, u"tsEstoque", u"grdEstoques",
         u"btnNovoEstoque", u"btnConfirmarEstoque", {u"LOJA"_s, u"A-12"_s},
         u"SELECT ID_ESTOQUE || '|' || TX_ENDERECAMENTO FROM OVN_PRODUTOS_ESTOQUES WHERE ID_PRODUTO = 5"_s, u"1|A-12"_s},
        {u"mnuCadClientes", &dtmQuistavell()->tblClientes, u"ID_CLIENTE", 30, nullptr, u"grdContatos",
         u"btnNovoContato", u"btnConfirmarContato", {u"MARIA"_s, u"COMPRAS"_s},
         u"SELECT TX_NOME || '|' || TX_SETOR FROM QSV_CLIENTES_CONTATOS WHERE ID_CLIENTE = 30"_s, u"MARIA|COMPRAS"_s},
        {u"mnuCadClasses", &dtmOvani()->tblClasses, u"ID_CLASSE", 4, nullptr, u"grdGrupos", u"btnNovoGrupo",
         u"btnConfirmarGrupo", {u"PARAFUSOS"_s, u"01"_s},
         u"SELECT TX_DESCRICAO || '|' || CD_GRUPO FROM OVN_GRUPOS WHERE ID_CLASSE = 4"_s, u"PARAFUSOS|01"_s},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QString::fromUtf16(caso.entrada).toStdString());
        abrirEntrada(QString::fromUtf16(caso.entrada), [&](QWidget *) {
            ASSERT_TRUE(caso.registros->Locate(QString::fromUtf16(caso.chave), caso.id));
            if (caso.pagina)
                achar<PageControl>(u"pcClientes"_s)->SetActivePage(achar<TabSheet>(QString::fromUtf16(caso.pagina)));
            clicar(u"btnModificar"_s);
            clicar(QString::fromUtf16(caso.adicionar));
            EXPECT_TRUE(digitandoNaLinhaNova(achar<DBGrid>(QString::fromUtf16(caso.grade))));
            DigitarComEnter(caso.celulas);
            clicar(QString::fromUtf16(caso.confirmar));
            dialogs->Answer(DialogService::Yes);
            clicar(u"btnCancelar"_s);
        });
        EXPECT_EQ(valores(caso.gravado), QStringList{caso.esperado});
    }
}

// "Selecionar Tipo", met at every new product when there are several
// types: Esc gives up (no products window), Enter takes the type on which
// the list stands.
TEST_F(TecladoCadastrosTest, TheTypePickerClosesWithEscAndConfirmsWithEnter)
{
    executar("INSERT INTO OVN_TIPOS (ID_TIPO, TX_DESCRICAO, TP_VENDA) VALUES (90, 'AAA SERVIÇOS', 'S')");
    ASSERT_GE(valores(u"SELECT COUNT(*) FROM OVN_TIPOS"_s).value(0).toInt(), 2);
    const auto tecla = [](Qt::Key key) {
        return [key](QWidget *seletor) {
            EXPECT_EQ(QApplication::focusWidget(), seletor->findChild<DBGrid *>(u"grdLista"_s));
            PressKey(key);
        };
    };
    bool aberta = AbrirPelaJanelaPrincipal(u"mnuCadProdutos"_s, [](QWidget *) {}, {tecla(Qt::Key_Escape)});
    EXPECT_FALSE(aberta) << "Esc gives the products up";

    aberta = AbrirPelaJanelaPrincipal(
        u"mnuCadProdutos"_s,
        [](QWidget *) {
            Query &produtos = dtmOvani()->tblProdutos;
            EXPECT_TRUE(produtos.SQL().contains(u"ID_TIPO = :TIPO"_s));
            EXPECT_EQ(produtos.ParamByName(u"TIPO"_s).AsInteger(), dtmOvani()->tblTiposID_TIPO.AsInteger());
        },
        {tecla(Qt::Key_Return)});
    EXPECT_TRUE(aberta) << "Enter takes the type";
}

// A value a box refuses keeps the keyboard in that box with its text
// selected, so that what is typed next replaces it.
TEST_F(TecladoCadastrosTest, ARefusedEanKeepsTheFocusInItsBoxWithItsTextSelected)
{
    const int tipo = umTipo();
    executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TX_DESCRICAO, ID_TIPO, TP_SITUACAO) VALUES (5, 'PARAFUSO', %1, "
             "'A')"_s.arg(tipo));
    abrirEntrada(u"mnuCadProdutos"_s, [&](QWidget *aberta) {
        auto &produtos = *qobject_cast<TcadProdutos *>(aberta);
        ASSERT_TRUE(dtmOvani()->tblProdutos.Locate(u"ID_PRODUTO"_s, 5));
        clicar(u"btnModificar"_s);
        produtos.edtEAN->setFocus();
        DigitarRecusado(*dialogs, produtos.edtEAN, u"123"_s, u"NÃO SÃO PERMITIDOS CÓDIGOS EAN COM MENOS DE 5 DÍGITOS"_s);
        TypeText(u"7891234567895"_s);
        PressKey(Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), produtos.edtEAN);
        clicar(u"btnConfirmar"_s);
    });
    EXPECT_EQ(valores(u"SELECT CD_EAN FROM OVN_PRODUTOS WHERE ID_PRODUTO = 5"_s), QStringList{u"7891234567895"_s});
}

// The number box of each window whose number the system gives: read-only,
// grey and passed by Enter and Tab while numbering is automatic (a new
// database's too); a box the shop types in when its numbering is manual,
// except the manifests', which the system always numbers.
TEST_F(TecladoCadastrosTest, ANumberTheSystemGivesCannotBeTyped)
{
    umTipo();
    const QString serie = valores(u"SELECT FIRST 1 ID_SERIE FROM OVN_SERIES WHERE TP_SITUACAO = 'A'"_s).value(0);
    struct Caso {
        const char16_t *entrada;
        QString chave;
        // The system numbers it whatever the numbering says.
        bool sempreDoSistema = false;
    };
    const Caso casos[] = {
        {u"mnuCadClientes", u"QSV_CLIENTES"_s},   {u"mnuCadProdutos", u"OVN_PRODUTOS"_s},
        {u"mnuMovOrcamentos", u"OVN_ORCAMENTOS"_s}, {u"mnuMovPedidos", u"OVN_PEDIDOS"_s},
        {u"mnuMovDevolucoes", u"OVN_DEVOLUCOES"_s}, {u"mnuMovVendas", ChaveNumeracaoVendas(serie.toInt())},
        {u"btnManifestos", u"OVN_MANIFESTOS"_s, true},
    };
    for (const bool manual : {false, true}) {
        if (manual)
            for (const Caso &caso : casos)
                executar(u"INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) VALUES ('%1', '00000', "
                         "'N')"_s.arg(caso.chave));
        for (const Caso &caso : casos) {
            const QString entrada = QString::fromUtf16(caso.entrada);
            SCOPED_TRACE(entrada.toStdString() + (manual ? " manual" : " automatic"));
            abrirEntrada(entrada, [&](QWidget *aberta) {
                auto *codigo = aberta->findChild<QLineEdit *>(u"edtCodigo"_s);
                ASSERT_NE(codigo, nullptr);
                const bool digitavel = manual && !caso.sempreDoSistema;
                EXPECT_EQ(codigo->isReadOnly(), !digitavel);
                EXPECT_EQ(bool(codigo->focusPolicy() & Qt::TabFocus), digitavel);
                const QPalette padrao = QApplication::palette(codigo);
                EXPECT_EQ(codigo->palette().color(QPalette::Base),
                          padrao.color(digitavel ? QPalette::Base : QPalette::Button));
            });
        }
    }
}

// With manual numbering the code typed is the code saved; "Custo" on the
// "Cadastro" page takes typing too.
TEST_F(TecladoCadastrosTest, AProductKeepsTheCodeAndCostTyped)
{
    umTipo();
    executar("INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) VALUES ('OVN_PRODUTOS', '00000', 'N')");
    abrirEntrada(u"mnuCadProdutos"_s, [&](QWidget *aberta) {
        auto &produtos = *qobject_cast<TcadProdutos *>(aberta);
        clicar(u"btnNovo"_s);
        TypeText(u"ARRUELA"_s);
        for (const auto &[caixa, texto] : {std::pair{produtos.edtCodigo, u"P-77"_s}, std::pair{produtos.edtCusto, u"12,5"_s}})
            digitar(caixa, texto);
        PressKey(Qt::Key_Return);
        clicar(u"btnConfirmar"_s);
    });
    EXPECT_EQ(valores(u"SELECT CD_PRODUTO || '|' || CAST(VL_CUSTO AS NUMERIC(9,2)) FROM OVN_PRODUTOS WHERE "
                      "TX_DESCRICAO = 'ARRUELA'"_s),
              QStringList{u"P-77|12.50"_s});
}

// The clients' record by Enter: the name, the trade name, then the page as
// it reads ("Número" beside "Endereço"), never the status, where the next
// word typed would choose "Bloqueado".
TEST_F(TecladoCadastrosTest, EnterOnAClientGoesWhereTheEyeGoes)
{
    abrirEntrada(u"mnuCadClientes"_s, [&](QWidget *) {
        dialogs->AnswerInput(QString());
        clicar(u"btnNovo"_s);
        QStringList nomes;
        for (QWidget *caixa : ordem_leitura::CaminhoEnter(janela))
            nomes << caixa->objectName();
        EXPECT_EQ(nomes.mid(0, 9), (QStringList{u"edtNome"_s, u"edtFantasia"_s, u"edtEndereco"_s, u"edtNumero"_s,
                                               u"edtComplemento"_s, u"edtBairro"_s, u"edtCidade"_s, u"cmbEstado"_s,
                                               u"edtCEP"_s}));
        EXPECT_FALSE(nomes.contains(u"cmbSituacao"_s));
        // Tab and Shift+Tab go the same way.
        achar<QWidget>(u"edtEndereco"_s)->setFocus();
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), achar<QWidget>(u"edtNumero"_s));
        PressKey(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), achar<QWidget>(u"edtEndereco"_s));
        // Typed by keyboard from the name on: the client stays active.
        achar<QWidget>(u"edtNome"_s)->setFocus();
        DigitarComEnter({u"BAR DO ZÉ"_s, u"BAR"_s, u"RUA UM"_s, u"12"_s});
        EXPECT_EQ(dtmQuistavell()->tblClientes.FieldByName(u"TP_SITUACAO"_s).AsString(), u"A"_s);
        EXPECT_EQ(dtmQuistavell()->tblClientes.FieldByName(u"NR_NUMERO"_s).AsString(), u"12"_s);
        dtmQuistavell()->tblClientes.Cancel();
    });
}

// "Selecionar" on the orders and returns windows shows the document found
// on a page with its tab chosen, never a blank page.
TEST_F(TecladoCadastrosTest, AfterSelecionarAPageWithItsTabIsShown)
{
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO) VALUES (5, '00005', 'A')");
    executar("INSERT INTO OVN_DEVOLUCOES (ID_DEVOLUCAO, CD_DEVOLUCAO, TP_SITUACAO) VALUES (6, '00006', 'A')");
    for (const QString &entrada : {u"mnuMovPedidos"_s, u"mnuMovDevolucoes"_s}) {
        SCOPED_TRACE(entrada.toStdString());
        abrirEntrada(entrada, [&](QWidget *) {
            auto *paginas = achar<PageControl>(u"pcClientes"_s);
            paginas->SetActivePage(achar<TabSheet>(u"tsSelecionar"_s));
            clicar(u"btnSelecionar"_s);
            ASSERT_NE(paginas->ActivePage(), nullptr);
            EXPECT_TRUE(paginas->ActivePage()->TabVisible()) << paginas->ActivePage()->objectName().toStdString();
            EXPECT_EQ(paginas->ActivePage()->objectName(), u"tsProdutos"_s);
        });
    }
}

} // namespace
