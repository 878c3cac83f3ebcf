// A page of labelled data-bound controls declared as a table: each row of
// the table on its row of the grid, each label before its control and
// pointing at it, each control named and bound as declared.
#include "SistemaTestSupport.h"

#include "core/CamposRotulados.h"
#include "core/JanelasCadastro.h"
#include "core/LinhasFormulario.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataSource.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace {

using namespace Qt::StringLiterals;

class CamposRotuladosTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_SITUACAO) VALUES (7, 'Ana Souza', 'I')"_s);
        nomes = std::make_unique<Query>(database().connection());
        linhas = std::make_unique<Query>(database().connection());
        nomes->SetSQL(u"SELECT ID_CLIENTE AS ID, TX_NOME, TP_SITUACAO FROM QSV_CLIENTES"_s);
        linhas->SetSQL(u"SELECT ID_CLIENTE, TX_NOME, TP_SITUACAO, 'S' AS TP_MARCA, CAST('2024-05-20' AS DATE) AS DT_MARCA "
                       "FROM QSV_CLIENTES"_s);
        linhas->AddLookupField(u"TX_CLIENTE"_s, u"ID_CLIENTE"_s, *nomes, u"ID"_s, u"TX_NOME"_s);
        nomes->Open();
        linhas->Open();
        fonte = std::make_unique<DataSource>();
        fonte->SetDataSet(linhas.get());
        pagina = std::make_unique<QWidget>();
        grade = new QGridLayout(pagina.get());
    }
    void TearDown() override
    {
        pagina.reset();
        fonte.reset();
        linhas.reset();
        nomes.reset();
        SistemaTest::TearDown();
    }

    std::unique_ptr<Query> nomes;
    std::unique_ptr<Query> linhas;
    std::unique_ptr<DataSource> fonte;
    std::unique_ptr<QWidget> pagina;
    QGridLayout *grade = nullptr;
};

TEST_F(CamposRotuladosTest, EachRowOfTheTableIsARowOfLabelledControlsBoundToTheirFields)
{
    auto *botao = new QPushButton(u"..."_s, pagina.get());
    botao->setObjectName(u"btnOutro"_s);
    const CamposRotulados campos(
        grade, pagina.get(), fonte.get(),
        {{0, {CampoEdit(u"Nome"_s, u"edtNome"_s, u"TX_NOME"_s),
              CampoLookup(u"Cliente"_s, u"cmbCliente"_s, u"TX_CLIENTE"_s)}},
         {2, {CampoCombo(u"Situação"_s, u"cmbSituacao"_s, u"TP_SITUACAO"_s, {u"Ativo"_s, u"Inativo"_s},
                         {u"A"_s, u"I"_s}),
              CampoCheck(u"chkMarca"_s, u"Marcado"_s, u"TP_MARCA"_s), CampoControle(u"Outro"_s, botao)}},
         {3, {CampoEdit(u"Código"_s, u"edtCodigo"_s, u"ID_CLIENTE"_s).Colunas(3),
              CampoEdit(u"Depois"_s, u"edtDepois"_s, u"TX_NOME"_s)}},
         {4, {CampoData(u"Data"_s, u"edtData"_s, u"DT_MARCA"_s), CampoMemo(u"Notas"_s, u"mmoNotas"_s, u"TX_NOME"_s)}}});

    struct Caso {
        const char16_t *nome;
        int linha, coluna, colunas;
        const char16_t *legenda;
        const char16_t *campo;   // empty: a control of the window's, bound to nothing
    };
    for (const Caso &caso : {Caso{u"edtNome", 0, 1, 1, u"Nome", u"TX_NOME"},
                             Caso{u"cmbCliente", 0, 3, 1, u"Cliente", u"ID_CLIENTE"},
                             Caso{u"cmbSituacao", 2, 1, 1, u"Situação", u"TP_SITUACAO"},
                             Caso{u"chkMarca", 2, 3, 1, u"", u"TP_MARCA"},
                             Caso{u"btnOutro", 2, 5, 1, u"Outro", u""},
                             Caso{u"edtCodigo", 3, 1, 3, u"Código", u"ID_CLIENTE"},
                             Caso{u"edtDepois", 3, 5, 1, u"Depois", u"TX_NOME"},
                             Caso{u"edtData", 4, 1, 1, u"Data", u"DT_MARCA"},
                             Caso{u"mmoNotas", 4, 3, 1, u"Notas", u"TX_NOME"}}) {
        const QString nome = QString::fromUtf16(caso.nome);
        SCOPED_TRACE(nome.toStdString());
        QWidget *controle = campos.Controle(nome);
        ASSERT_NE(controle, nullptr);
        EXPECT_EQ(controle->objectName(), nome);
        EXPECT_EQ(controle->parentWidget(), pagina.get());
        int linha = -1, coluna = -1, linhas = 0, colunas = 0;
        grade->getItemPosition(grade->indexOf(controle), &linha, &coluna, &linhas, &colunas);
        EXPECT_EQ(linha, caso.linha);
        EXPECT_EQ(coluna, caso.coluna);
        EXPECT_EQ(colunas, caso.colunas);
        auto *rotulo = qobject_cast<QLabel *>(grade->itemAtPosition(caso.linha, caso.coluna - 1)->widget());
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->text(), QString::fromUtf16(caso.legenda));
        EXPECT_EQ(rotulo->buddy(), controle);
        auto *ligado = dynamic_cast<DataControl *>(controle);
        EXPECT_EQ(ligado ? ligado->DataField() : QString(), QString::fromUtf16(caso.campo));
    }

    // Each control shows the row as its kind does.
    EXPECT_EQ(campos.Controle<DBEdit>(u"edtNome"_s)->text(), u"Ana Souza"_s);
    EXPECT_EQ(campos.Controle<DBLookupCombo>(u"cmbCliente"_s)->currentText(), u"Ana Souza"_s);
    EXPECT_EQ(campos.Controle<DBComboBox>(u"cmbSituacao"_s)->currentText(), u"Inativo"_s);
    auto *marca = campos.Controle<DBCheckBox>(u"chkMarca"_s);
    ASSERT_NE(marca, nullptr);
    EXPECT_EQ(marca->text(), u"Marcado"_s);
    EXPECT_TRUE(marca->isChecked());
    EXPECT_EQ(campos.Controle(u"btnOutro"_s), botao);
    ASSERT_NE(campos.Controle<DBDateEdit>(u"edtData"_s), nullptr);
    EXPECT_EQ(campos.Controle<DBDateEdit>(u"edtData"_s)->text(), u"20/05/2024"_s);
    ASSERT_NE(campos.Controle<DBMemo>(u"mmoNotas"_s), nullptr);
    EXPECT_EQ(campos.Controle<DBMemo>(u"mmoNotas"_s)->toPlainText(), u"Ana Souza"_s);

    // A name the table has not, or a control of another kind, is none.
    EXPECT_EQ(campos.Controle(u"edtNenhum"_s), nullptr);
    EXPECT_EQ(campos.Controle<DBEdit>(u"cmbCliente"_s), nullptr);
}

// A field may name the window's member that keeps its control, take a
// button beside it in its cell, offer its lookup's active rows only while
// it has the focus, and run an action when it is left.
TEST_F(CamposRotuladosTest, AFieldKeepsItsMemberTakesItsButtonOffersActiveRowsAndActsWhenLeft)
{
    executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_SITUACAO) VALUES (8, 'Bruno Lima', 'A')"_s);
    nomes->Close();
    nomes->Open();
    auto *botao = new QPushButton(u"..."_s, pagina.get());
    DBLookupCombo *cliente = nullptr;
    DBEdit *nome = nullptr;
    QStringList saidas;
    const CamposRotulados campos(
        grade, pagina.get(), fonte.get(),
        {{0, {CampoLookup(u"Cliente"_s, u"cmbCliente"_s, u"TX_CLIENTE"_s)
                  .Em(cliente)
                  .ComBotao(botao)
                  .SoAtivos()
                  .AoSair([&] { saidas << (nomes->Filtered() ? u"cliente filtrado"_s : u"cliente"_s); }),
              CampoEdit(u"Nome"_s, u"edtNome"_s, u"TX_NOME"_s).Em(nome).AoSair([&] { saidas << u"nome"_s; })}}});

    ASSERT_NE(cliente, nullptr);
    EXPECT_EQ(cliente, campos.Controle(u"cmbCliente"_s));
    EXPECT_EQ(nome, campos.Controle(u"edtNome"_s));

    // The combo and its button share the cell the label points at.
    QWidget *celula = grade->itemAtPosition(0, 1)->widget();
    EXPECT_EQ(cliente->parentWidget(), celula);
    EXPECT_EQ(botao->parentWidget(), celula);
    EXPECT_EQ(qobject_cast<QLabel *>(grade->itemAtPosition(0, 0)->widget())->buddy(), celula);
    EXPECT_EQ(grade->itemAtPosition(0, 3)->widget(), nome);

    // Entering the lookup narrows its list to the active rows; leaving it
    // gives the whole list back before its action runs.
    ControlEvents::Of(cliente).OnEnter();
    EXPECT_TRUE(nomes->Filtered());
    EXPECT_EQ(nomes->RecordCount(), 1);
    EXPECT_EQ(nomes->FieldByName(u"TX_NOME"_s).AsString(), u"Bruno Lima"_s);
    ControlEvents::Of(cliente).OnExit();
    EXPECT_FALSE(nomes->Filtered());
    EXPECT_EQ(nomes->RecordCount(), 2);

    // A box without a lookup only acts when left.
    EXPECT_FALSE(ControlEvents::Of(nome).OnEnter);
    ControlEvents::Of(nome).OnExit();
    EXPECT_EQ(saidas, (QStringList{u"cliente"_s, u"nome"_s}));
}

// A lookup may list the rows of a list of the window's, narrowed at run
// time, in place of its field's declared one; a box may act when it is
// entered, a lookup offering its active rows after narrowing its list.
TEST_F(CamposRotuladosTest, ALookupMayListTheWindowsOwnRowsAndAFieldActsWhenEntered)
{
    executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_SITUACAO) VALUES (8, 'Bruno Lima', 'A')"_s);
    nomes->Close();
    nomes->Open();
    Query proprios(database().connection());
    proprios.SetSQL(u"SELECT ID_CLIENTE AS ID_PROPRIO, 'Cliente ' || ID_CLIENTE AS TX_PROPRIO FROM QSV_CLIENTES"_s);
    proprios.Open();
    QStringList entradas;
    const CamposRotulados campos(
        grade, pagina.get(), fonte.get(),
        {{0, {CampoLookup(u"Cliente"_s, u"cmbCliente"_s, u"TX_CLIENTE"_s)
                  .Restrita({&proprios, u"ID_PROPRIO"_s, u"TX_PROPRIO"_s})
                  .AoEntrar([&] { entradas << u"cliente"_s; }),
              CampoLookup(u"Ativo"_s, u"cmbAtivo"_s, u"TX_CLIENTE"_s).SoAtivos().AoEntrar([&] {
                  entradas << (nomes->Filtered() ? u"ativo filtrado"_s : u"ativo"_s);
              }),
              CampoEdit(u"Nome"_s, u"edtNome"_s, u"TX_NOME"_s).AoEntrar([&] { entradas << u"nome"_s; })}}});

    // The restricted lookup lists the window's rows and shows the row's
    // client by them; the other keeps the field's declared list.
    auto *cliente = campos.Controle<DBLookupCombo>(u"cmbCliente"_s);
    ASSERT_NE(cliente, nullptr);
    EXPECT_EQ(cliente->LookupDataSet(), &proprios);
    EXPECT_EQ(cliente->DataField(), u"ID_CLIENTE"_s);
    EXPECT_EQ(cliente->currentText(), u"Cliente 7"_s);
    EXPECT_EQ(campos.Controle<DBLookupCombo>(u"cmbAtivo"_s)->LookupDataSet(), nomes.get());

    for (const QString &nome : {u"cmbCliente"_s, u"cmbAtivo"_s, u"edtNome"_s})
        ControlEvents::Of(campos.Controle(nome)).OnEnter();
    EXPECT_EQ(entradas, (QStringList{u"cliente"_s, u"ativo filtrado"_s, u"nome"_s}));
    // Only the lookup offering its active rows has anything to undo when
    // left.
    EXPECT_FALSE(ControlEvents::Of(campos.Controle(u"cmbCliente"_s)).OnExit);
    EXPECT_TRUE(ControlEvents::Of(campos.Controle(u"cmbAtivo"_s)).OnExit);
    EXPECT_FALSE(ControlEvents::Of(campos.Controle(u"edtNome"_s)).OnExit);
}

// Controls beside a field follow it (and its button) in its cell at their
// own width: a label of its own, a button left as wide as it is.
TEST_F(CamposRotuladosTest, ControlsBesideAFieldFollowItInItsCellAtTheirOwnWidth)
{
    auto *botao = new QPushButton(u"..."_s, pagina.get());
    auto *largo = new QPushButton(u"..."_s, pagina.get());
    auto *situacao = new QLabel(u"BLOQUEADO"_s, pagina.get());
    auto *aviso = new QLabel(u"!"_s, pagina.get());
    const CamposRotulados campos(grade, pagina.get(), fonte.get(),
                                 {{0, {CampoLookup(u"Cliente"_s, u"cmbCliente"_s, u"TX_CLIENTE"_s)
                                           .ComBotao(botao)
                                           .SeguidoDe(largo)
                                           .SeguidoDe(situacao),
                                       CampoEdit(u"Nome"_s, u"edtNome"_s, u"TX_NOME"_s).SeguidoDe(aviso)}}});

    const auto emOrdem = [](int coluna, QGridLayout *grade) {
        QList<QWidget *> controles;
        QLayout *linha = grade->itemAtPosition(0, coluna)->widget()->layout();
        for (int i = 0; i < linha->count(); ++i)
            controles << linha->itemAt(i)->widget();
        return controles;
    };
    auto *cliente = campos.Controle(u"cmbCliente"_s);
    EXPECT_EQ(emOrdem(1, grade), (QList<QWidget *>{cliente, botao, largo, situacao}));
    EXPECT_EQ(emOrdem(3, grade), (QList<QWidget *>{campos.Controle(u"edtNome"_s), aviso}));
    // The box takes the room the others leave.
    QLayout *celula = grade->itemAtPosition(0, 1)->widget()->layout();
    EXPECT_EQ(qobject_cast<QHBoxLayout *>(celula)->stretch(0), 1);
    EXPECT_EQ(celula->contentsMargins(), QMargins(0, 0, 0, 0));
    // Only the field's own button is made a small "..."; the label points
    // at the whole cell.
    EXPECT_LT(botao->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(largo->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(qobject_cast<QLabel *>(grade->itemAtPosition(0, 2)->widget())->buddy(),
              grade->itemAtPosition(0, 3)->widget());
}

// A table lays its rows out as a form of the same rows does: the caption of
// a one-line box fills its row beside it, the caption of a memo, whose row
// grows, stays at the top of its row at the height a form gives it (not in
// the middle of the tall row).
TEST_F(CamposRotuladosTest, ATallRowsCaptionStandsAtTheTopOfItsRowAsInAForm)
{
    const CamposRotulados campos(grade, pagina.get(), fonte.get(),
                                 {{0, {CampoEdit(u"Nome"_s, u"edtNome"_s, u"TX_NOME"_s)}},
                                  {1, {CampoMemo(u"Notas"_s, u"mmoNotas"_s, u"TX_NOME"_s)}},
                                  {2, {CampoEdit(u"Depois"_s, u"edtDepois"_s, u"TX_NOME"_s)}}});
    // The same rows on a page of the same size, as a form.
    QWidget outra;
    QFormLayout *formulario =
        NovoFormulario(&outra, {{u"Nome"_s, NovoEdit(&outra, u"edtNome"_s, fonte.get(), u"TX_NOME"_s)},
                                {u"Notas"_s, NovoMemo(&outra, u"mmoNotas"_s, fonte.get(), u"TX_NOME"_s)},
                                {u"Depois"_s, NovoEdit(&outra, u"edtDepois"_s, fonte.get(), u"TX_NOME"_s)}});
    for (QWidget *janela : {pagina.get(), &outra}) {
        janela->resize(500, 400);
        janela->show();
    }
    QCoreApplication::processEvents();

    auto *memo = campos.Controle(u"mmoNotas"_s);
    ASSERT_GT(memo->height(), 3 * campos.Controle(u"edtNome"_s)->height()) << "the memo's row is the tall one";
    for (int linha = 0; linha < 3; ++linha) {
        SCOPED_TRACE(linha);
        const QRect naTabela = grade->itemAtPosition(linha, 0)->widget()->geometry();
        const QRect noFormulario = formulario->itemAt(linha, QFormLayout::LabelRole)->widget()->geometry();
        EXPECT_EQ(naTabela.top(), noFormulario.top());
        EXPECT_EQ(naTabela.height(), noFormulario.height());
        EXPECT_EQ(naTabela.left(), noFormulario.left());
        const QRect controle = grade->itemAtPosition(linha, 1)->widget()->geometry();
        EXPECT_EQ(controle, formulario->itemAt(linha, QFormLayout::FieldRole)->widget()->geometry());
    }
    const QRect notas = grade->itemAtPosition(1, 0)->widget()->geometry();
    EXPECT_EQ(notas.top(), memo->geometry().top());
    EXPECT_LT(notas.height(), memo->height() / 2);
}

} // namespace
