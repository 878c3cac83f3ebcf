// The base of the printing windows that work on rows marked in the data:
// the grid of the rows its filter shows, a double click toggling the mark,
// the marked rows painted, "Desmarcar Todos" through the window's action and
// the dataset's own filter back when the window closes.

#include "BaseFormsTestSupport.h"

#include "core/umstMarcacao.h"
#include "platform/db/Field.h"
#include "platform/db/MemTable.h"
#include "platform/ui/DBGrid.h"
#include "support/ScriptedDialogService.h"

#include <QPushButton>

#include <memory>

namespace {

using namespace Qt::StringLiterals;

// Products 1 to n with their label mark.
std::unique_ptr<MemTable> produtos(const QList<std::pair<QString, QString>> &linhas)
{
    auto tabela = std::make_unique<MemTable>();
    tabela->AddField(u"ID_PRODUTO"_s, FieldType::Integer);
    tabela->AddField(u"TX_DESCRICAO"_s, FieldType::String, 40);
    tabela->AddField(u"TP_IMPRIMIR"_s, FieldType::String, 1);
    tabela->Open();
    for (int i = 0; i < linhas.size(); ++i) {
        tabela->Append();
        tabela->FieldByName(u"ID_PRODUTO"_s).SetAsInteger(i + 1);
        tabela->FieldByName(u"TX_DESCRICAO"_s).SetAsString(linhas[i].first);
        tabela->FieldByName(u"TP_IMPRIMIR"_s).SetAsString(linhas[i].second);
        tabela->Post();
    }
    return tabela;
}

// A marking window over the products whose description is not empty; its
// "Desmarcar Todos" counts its calls and unmarks row by row.
class TimpTesteMarcacao : public TmstMarcacao {
public:
    explicit TimpTesteMarcacao(Dataset &dados)
        : TmstMarcacao(u"impTesteMarcacao"_s, u"Marcação de Teste"_s, dados, u"ID_PRODUTO"_s, u"TP_IMPRIMIR"_s,
                       u"TX_DESCRICAO <> ''"_s)
    {
        Colocar(grdDados, 0, 0);
        Colocar(btnDesmarcarTodos, 1, 0);
    }
    void btnVisualizarClick() override {}
    void DesmarcarTodos() override
    {
        ++desmarcacoes;
        for (Dados().First(); !Dados().Eof(); Dados().Next()) {
            Dados().Edit();
            Dados().FieldByName(u"TP_IMPRIMIR"_s).SetAsString(u"N"_s);
            Dados().Post();
        }
    }
    int desmarcacoes = 0;
};

class umstMarcacaoTest : public BaseFormTest<umstMarcacaoTest> {};

TEST_F(umstMarcacaoTest, ADoubleClickTogglesTheMarkAndTheWindowShowsItsRowsWhileOpen)
{
    ScopedScriptedDialogs dialogs;
    auto dados = produtos({{u"ARROZ"_s, u"N"_s}, {QString(), u"S"_s}, {u"FEIJÃO"_s, u"S"_s}});
    dados->SetFilter(u"TP_IMPRIMIR = 'S'"_s);
    dados->SetFiltered(true);
    {
        TimpTesteMarcacao janela(*dados);
        EXPECT_EQ(janela.windowTitle(), u"Marcação de Teste"_s);
        // The window's filter replaces the dataset's own: the row without a
        // description is left out, both marks shown.
        EXPECT_EQ(dados->RecordCount(), 2);
        EXPECT_EQ(dados->FieldByName(u"TX_DESCRICAO"_s).AsString(), u"ARROZ"_s);

        janela.AlternarMarca();
        EXPECT_EQ(dados->FieldByName(u"TP_IMPRIMIR"_s).AsString(), u"S"_s);
        EXPECT_FALSE(dados->Modified());
        janela.grdDados->OnDblClick();
        EXPECT_EQ(dados->FieldByName(u"TP_IMPRIMIR"_s).AsString(), u"N"_s);

        // Marked rows paint aqua, the others white.
        dados->Next();
        ASSERT_EQ(dados->FieldByName(u"TP_IMPRIMIR"_s).AsString(), u"S"_s);
        DBGrid::CellColors cores;
        janela.grdDados->OnCalcCellColors(1, u"TX_DESCRICAO"_s, cores);
        EXPECT_EQ(cores.background, QColor(Qt::cyan));
        janela.grdDados->OnCalcCellColors(0, u"TX_DESCRICAO"_s, cores);
        EXPECT_EQ(cores.background, QColor(Qt::white));

        // The button runs the window's own action.
        janela.btnDesmarcarTodos->click();
        EXPECT_EQ(janela.desmarcacoes, 1);
        janela.close();
    }
    // Closed: the dataset's own filter is back (only the marked row without
    // a description is left).
    EXPECT_TRUE(dados->Filtered());
    EXPECT_EQ(dados->Filter(), u"TP_IMPRIMIR = 'S'"_s);
    EXPECT_EQ(dados->RecordCount(), 1);
    EXPECT_TRUE(dados->FieldByName(u"TX_DESCRICAO"_s).AsString().isEmpty());
}

}  // namespace
