// The "mark all" / "unmark all" action over a registration with a mark
// column: every row gets the mark in one transaction, or none does.

#include "QuistavellTestSupport.h"

#include "data/comum/MarcacaoLinhas.h"
#include "platform/base/Exception.h"

using namespace Qt::StringLiterals;

namespace {

class MarcacaoLinhasTest : public QuistavellTest {
protected:
    void SetUp() override
    {
        QuistavellTest::SetUp();
        // The four marks are 'N', 'S', NULL and 'S'. Marking with 'S' must therefore write only
        // rows 1 and 3, because a NULL counts as a change.
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_FANTASIA, TP_SELECIONADO) "
                 "VALUES (1, 'Ana', 'Loja A', 'N')"_s);
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_FANTASIA, TP_SELECIONADO) "
                 "VALUES (2, 'Bia', 'Loja B', 'S')"_s);
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_FANTASIA, TP_SELECIONADO) "
                 "VALUES (3, 'Caio', 'Loja C', NULL)"_s);
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_FANTASIA, TP_SELECIONADO) "
                 "VALUES (4, 'Duda', 'Loja D', 'S')"_s);
        // Opened after the inserts, so the dataset holds all four rows.
        dtm->tblClientes.Open();
    }

    // ID_CLIENTE:TP_SELECIONADO:TX_FANTASIA of every client, as the database holds them.
    QStringList gravados()
    {
        // COALESCE turns NULL into '-', the same text mostrados uses, so the two lists can be
        // compared directly.
        return valores(u"SELECT ID_CLIENTE || ':' || COALESCE(TP_SELECIONADO, '-') || ':' || "
                       "COALESCE(TX_FANTASIA, '-') FROM QSV_CLIENTES ORDER BY ID_CLIENTE"_s);
    }

    // The same, as the dataset shows them.
    QStringList mostrados()
    {
        Query &clientes = dtm->tblClientes;
        QStringList linhas;
        // The loop starts at First and ends at Eof, so it leaves the cursor past the last row.
        for (clientes.First(); !clientes.Eof(); clientes.Next()) {
            auto texto = [&clientes](const QString &campo) {
                const Field &f = clientes.FieldByName(campo);
                return f.IsNull() ? u"-"_s : f.AsString();
            };
            linhas << texto(u"ID_CLIENTE"_s) + u':' + texto(u"TP_SELECIONADO"_s) + u':' + texto(u"TX_FANTASIA"_s);
        }
        return linhas;
    }
};

TEST_F(MarcacaoLinhasTest, MarkingAllGivesEveryRowTheMarkAndWritesOnlyTheRowsThatChange)
{
    QStringList escritos;
    // The brace list gives, in order: the key field, the mark field, the mark value, the fields to
    // clear, and a callback run for each row that is written.
    MarcarTodasAsLinhas(dtm->tblClientes.connection(), dtm->tblClientes,
                        {u"ID_CLIENTE"_s, u"TP_SELECIONADO"_s, u"S"_s, {},
                         [&escritos](Dataset &linha) { escritos << linha.FieldByName(u"ID_CLIENTE"_s).AsString(); }});
    const QStringList esperado{u"1:S:Loja A"_s, u"2:S:Loja B"_s, u"3:S:Loja C"_s, u"4:S:Loja D"_s};
    EXPECT_EQ(gravados(), esperado);
    // Rows 2 and 4 already hold 'S', so the callback runs only for row 1 ('N') and row 3 (NULL).
    EXPECT_EQ(escritos, (QStringList{u"1"_s, u"3"_s}));
    dtm->tblClientes.First();
    EXPECT_EQ(mostrados(), esperado);
    EXPECT_EQ(dtm->tblClientes.State(), DatasetState::Browse);
}

TEST_F(MarcacaoLinhasTest, UnmarkingUnderAFilterOnTheMarkReachesEveryMarkedRowAndClearsTheGivenFields)
{
    // Each posted row leaves the filter: the rows are found again by key.
    Query &clientes = dtm->tblClientes;
    // With a filter on the mark itself, writing 'N' drops each row out of the view, so the routine
    // cannot simply step forward with Next.
    clientes.SetFilter(u"TP_SELECIONADO = 'S'"_s);
    clientes.SetFiltered(true);
    MarcarTodasAsLinhas(dtm->tblClientes.connection(), clientes,
                        {u"ID_CLIENTE"_s, u"TP_SELECIONADO"_s, u"N"_s, {u"TX_FANTASIA"_s}, {}});
    EXPECT_TRUE(clientes.IsEmpty());
    // Rows 1 ('N') and 3 (NULL) were outside the filter and stay as they were. Rows 2 and 4 were
    // 'S' and now hold 'N', with TX_FANTASIA cleared to NULL.
    EXPECT_EQ(gravados(), (QStringList{u"1:N:Loja A"_s, u"2:N:-"_s, u"3:-:Loja C"_s, u"4:N:-"_s}));
}

TEST_F(MarcacaoLinhasTest, AFailedRowLeavesNoRowMarkedAndNoEditPending)
{
    // The third client's write fails after the first had been posted: before
    // its edit, or with the row in edit.
    const QStringList antes = gravados();
    const struct {
        const char *caso;
        bool emEdicao;
    } casos[] = {{"before the edit", false}, {"in edit", true}};
    for (const auto &caso : casos) {
        // Client 1 is written before the throw on client 3, so the rollback must undo a row that
        // had already been posted.
        auto falharNoTerceiro = [&caso](Dataset &linha) {
            if (linha.FieldByName(u"ID_CLIENTE"_s).AsInteger() != 3)
                return;
            if (caso.emEdicao) {
                // In this case the row is left in Edit with a changed field, so the routine must
                // cancel the pending edit as well as roll back.
                linha.Edit();
                linha.FieldByName(u"TX_FANTASIA"_s).SetAsString(u"Alterada"_s);
            }
            throw Exception(u"Falha ao gravar o cliente."_s);
        };
        EXPECT_THROW(MarcarTodasAsLinhas(dtm->tblClientes.connection(), dtm->tblClientes,
                                         {u"ID_CLIENTE"_s, u"TP_SELECIONADO"_s, u"S"_s, {}, falharNoTerceiro}),
                     Exception)
            << caso.caso;
        // antes is taken once, before the loop, so the second case also shows that the first case
        // left nothing behind.
        EXPECT_EQ(gravados(), antes) << caso.caso;
        EXPECT_EQ(dtm->tblClientes.State(), DatasetState::Browse) << caso.caso;
        EXPECT_EQ(mostrados(), antes) << caso.caso << ": the dataset is read again after the rollback";
    }
}

} // namespace
