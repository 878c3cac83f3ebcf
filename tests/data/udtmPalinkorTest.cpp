// The prospects module over a real database: attendants made employees of
// the attendants' function, the actions' counter, and histories that post
// their new party first.

#include "ModulosIrmaosTestSupport.h"

// Runs the base fixture's SetUp first and then iniciarModulos, so the datasets reached through
// palinkor() are ready before any test body uses them.
class PalinkorTest : public ModulosIrmaosTest {
protected:
    void SetUp() override
    {
        ModulosIrmaosTest::SetUp();
        iniciarModulos();
    }
    // Returns a reference through dtmPalinkor(), so it relies on SetUp having called
    // iniciarModulos.
    TdtmPalinkor &palinkor() { return *dtmPalinkor(); }
};

TEST_F(PalinkorTest, ANewAttendantIsAnActiveEmployeeOfTheConfiguredFunction)
{
    // Attendants must take function 4. Employee 100, of function 9, is there to show that
    // employees of other functions stay out of the attendants' list.
    executar("UPDATE PLK_CONFIGURACAO SET ID_FUNCAO_ATENDENTE = 4");
    executar("INSERT INTO DRK_FUNCIONARIOS (ID_FUNCIONARIO, TX_NOME, ID_FUNCAO) VALUES (100, 'OUTRA FUNCAO', 9)");
    Query &atendentes = palinkor().tblAtendentes;
    atendentes.Open();
    // Employee 100 already exists but belongs to function 9, so an empty list means the dataset
    // shows only employees of the configured function.
    EXPECT_TRUE(atendentes.IsEmpty());
    atendentes.Append();
    atendentes.FieldByName("TX_NOME").SetAsString("LUCIA");
    atendentes.Post();
    // Leaving out employee 100 leaves just the posted row, with its name, the configured function
    // 4 and situation A.
    EXPECT_EQ(linhas("SELECT TX_NOME, ID_FUNCAO, TP_SITUACAO FROM DRK_FUNCIONARIOS WHERE ID_FUNCIONARIO <> 100"),
              QStringList {"LUCIA|4|A"});
    // The new key was drawn from the code counter kept under DRK_FUNCIONARIOS, and the first value
    // handed out is 1.
    EXPECT_EQ(valores("SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = 'DRK_FUNCIONARIOS'"), QStringList {"1"});
    // Reopening reads the rows back from the database, so a count of 1 proves the new employee
    // passes the function filter.
    atendentes.Close();
    atendentes.Open();
    EXPECT_EQ(atendentes.RecordCount(), 1);
}

TEST_F(PalinkorTest, ActionsCountUnderTheirOwnKeyAndAProspectsHistoryPostsTheNewProspectFirst)
{
    Query &acoes = palinkor().tblAcoes;
    acoes.Open();
    acoes.Append();
    acoes.Post();
    // The LIKE pattern would also match any other PLK_AC table name, so a single result shows that
    // actions count only under PLK_ACAO.
    EXPECT_EQ(valores("SELECT TX_TABELA FROM SIS_CODIGOS WHERE TX_TABELA LIKE 'PLK_AC%'"), QStringList {"PLK_ACAO"});

    Query &potenciais = palinkor().tblPotenciais;
    Query &historico = palinkor().tblPotenciaisHistorico;
    potenciais.Open();
    historico.Open();
    potenciais.Append();
    potenciais.FieldByName("TX_NOME").SetAsString("PROSPECTO");
    historico.Append();
    // Appending a history while the prospect is still being inserted posts the prospect first,
    // which leaves the prospect dataset in Edit rather than Insert.
    EXPECT_EQ(potenciais.State(), DatasetState::Edit);
    // The history takes the key of the prospect that was just posted.
    EXPECT_EQ(historico.FieldByName("ID_POTENCIAL").AsInteger(), potenciais.FieldByName("ID_POTENCIAL").AsInteger());
    EXPECT_EQ(historico.FieldByName("DT_HISTORICO").AsDateTime().date(), QDate::currentDate());
    // Only the length is checked, because the clock time changes from run to run.
    EXPECT_EQ(historico.FieldByName("HR_HISTORICO").AsString().size(), 5);
    historico.Post();
    // The join finds the prospect, so it was stored with its name and situation A before the
    // history pointed to it.
    EXPECT_EQ(linhas("SELECT P.TX_NOME, P.TP_SITUACAO FROM PLK_POTENCIAIS_HISTORICO H "
                     "JOIN PLK_POTENCIAIS P ON P.ID_POTENCIAL = H.ID_POTENCIAL"),
              QStringList {"PROSPECTO|A"});
}

TEST_F(PalinkorTest, AClientsHistoryFollowsTheFinancialModulesClientAndPostsANewClientFirst)
{
    // The clients dataset comes from the financial module, while the history dataset belongs to
    // palinkor.
    Query &clientes = dtmQuistavell()->tblClientes;
    Query &historico = palinkor().tblClientesHistorico;
    clientes.Open();
    historico.Open();
    clientes.Append();
    clientes.FieldByName("TX_NOME").SetAsString("CLIENTE NOVO");
    historico.Append();
    // Same rule as for prospects: the pending client is posted first and left in Edit.
    EXPECT_EQ(clientes.State(), DatasetState::Edit);
    historico.Post();
    EXPECT_EQ(
        linhas("SELECT C.TX_NOME FROM PLK_CLIENTES_HISTORICO H JOIN QSV_CLIENTES C ON C.ID_CLIENTE = H.ID_CLIENTE"),
        QStringList {"CLIENTE NOVO"});
    // The history dataset holds the new row, so it follows the client that is current in the
    // financial module's dataset.
    EXPECT_EQ(historico.RecordCount(), 1);
}
