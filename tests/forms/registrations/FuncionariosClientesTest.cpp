/*
 * Tests the employees window, which runs on dtmQuistavell's clients dataset. SetUp seeds one
 * employee ('F') and one ordinary client ('O'), sets CadastroFuncionario to 'N' and
 * ModoPlanoContas to 'P', records the clients SQL and opens that dataset. While the window is open
 * these read 'S' and 'C' and the dataset holds only employees. esperarEstadoAnterior checks that
 * all of it is restored whether the window is closed, deleted, or closed after a refused attempt.
 * The remaining tests check that a new limit resets the available credit and that the password is
 * masked, stored as typed and kept out of the log.
 */
#include "support/JanelasCadastroTestSupport.h"

#include "core/ufrmSenha.h"
#include "forms/registrations/ucadClientesFuncionarios.h"

#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

class FuncionariosClientesTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_CADASTRO, TP_SITUACAO) "
                 "VALUES (101, 'Ana Caixa', 'F', 'A')"_s);
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_CADASTRO, TP_SITUACAO) "
                 "VALUES (102, 'Bruno Cliente', 'O', 'A')"_s);
        TdtmQuistavell *quistavell = dtmQuistavell();
        quistavell->CadastroFuncionario = u"N"_s;
        quistavell->ModoPlanoContas = u"P"_s;
        // Saved before any window runs, so esperarEstadoAnterior can compare the SQL afterwards.
        sqlClientes = quistavell->tblClientes.SQL();
        quistavell->tblClientes.Open();
    }

    // The flags and the clients dataset are as they were before the window.
    void esperarEstadoAnterior()
    {
        TdtmQuistavell *quistavell = dtmQuistavell();
        EXPECT_EQ(quistavell->CadastroFuncionario, u"N"_s);
        EXPECT_EQ(quistavell->ModoPlanoContas, u"P"_s);
        EXPECT_EQ(quistavell->tblClientes.SQL(), sqlClientes);
        EXPECT_TRUE(quistavell->tblClientes.Active());
        EXPECT_EQ(quistavell->tblClientes.RecordCount(), 2);
    }

    // The password dialog answered with this password, typed twice.
    static RespostasModais::Acao novaSenha(const QString &senha)
    {
        // senha is captured by copy, since the action runs when the dialog appears.
        return [senha](QWidget *janela) {
            auto *dialogo = qobject_cast<TfrmSenha *>(janela);
            ASSERT_NE(dialogo, nullptr);
            // Both password fields must mask their input.
            EXPECT_EQ(dialogo->edtSenha->echoMode(), QLineEdit::Password);
            EXPECT_EQ(dialogo->edtSenha2->echoMode(), QLineEdit::Password);
            dialogo->edtSenha->setText(senha);
            dialogo->edtSenha2->setText(senha);
            dialogo->btnOK->click();
        };
    }

    QString sqlClientes;
};

TEST_F(FuncionariosClientesTest, NewClientsAreEmployeesWhileTheWindowIsOpen)
{
    auto &lista = abrir<TcadClientesFuncionarios>();
    TdtmQuistavell *quistavell = dtmQuistavell();
    EXPECT_EQ(quistavell->CadastroFuncionario, u"S"_s);
    EXPECT_EQ(quistavell->ModoPlanoContas, u"C"_s);
    // Only employee 101 is listed; the ordinary client 102 is filtered out.
    EXPECT_EQ(quistavell->tblClientes.RecordCount(), 1) << "the employees only";
    clicar(u"btnNovo"_s);
    // Row 1 is the new row, as row 0 holds the seeded employee.
    digitarNaCelula(lista.grdLista, 1, u"TX_NOME"_s, u"Carla Estoque"_s);
    clicar(u"btnConfirmar"_s);
    // A client added in this window is stored as an employee, 'F'.
    EXPECT_EQ(valores(u"SELECT TP_CADASTRO FROM QSV_CLIENTES WHERE TX_NOME = 'Carla Estoque'"_s),
              QStringList{u"F"_s});
}

TEST_F(FuncionariosClientesTest, ClosingPutsTheFinancialModuleBackHoweverItCloses)
{
    abrir<TcadClientesFuncionarios>();
    EXPECT_TRUE(fecharJanela());
    esperarEstadoAnterior();

    // Freed without ever closing (the program ending, an opener freeing it).
    auto &lista = abrir<TcadClientesFuncionarios>();
    // Deleting skips the close path, so the module must also be restored when the window is
    // destroyed.
    delete &lista;
    esperarEstadoAnterior();

    // Refused while a row is pending, then closed.
    auto &outra = abrir<TcadClientesFuncionarios>();
    clicar(u"btnNovo"_s);
    digitarNaCelula(outra.grdLista, 1, u"TX_NOME"_s, u"Pendente"_s);
    dialogs->Answer(DialogService::Ok);
    // A refused close keeps employee mode on.
    EXPECT_FALSE(fecharJanela());
    EXPECT_EQ(dtmQuistavell()->CadastroFuncionario, u"S"_s);
    clicar(u"btnCancelar"_s);
    EXPECT_TRUE(fecharJanela());
    esperarEstadoAnterior();
}

TEST_F(FuncionariosClientesTest, AChangedLimitRecomputesTheAvailableCredit)
{
    auto &lista = abrir<TcadClientesFuncionarios>();
    // Row 0 is employee 101.
    digitarNaCelula(lista.grdLista, 0, u"VL_LIMITE"_s, u"500"_s);
    PressKey(Qt::Key_Return);  // on to the next column
    clicar(u"btnConfirmar"_s);
    // Here the available credit equals the new limit of 500.
    EXPECT_EQ(valores(u"SELECT VL_LIMITE || '|' || VL_DISPONIVEL FROM QSV_CLIENTES WHERE ID_CLIENTE = 101"_s),
              QStringList{u"500.0000|500.0000"_s});
}

TEST_F(FuncionariosClientesTest, ThePasswordIsTypedMaskedKeptAsTypedAndNeverLogged)
{
    abrir<TcadClientesFuncionarios>();
    {
        // The inner scope ends the queued answers before the second password change.
        RespostasModais respostas({novaSenha(u"Pdv#4321"_s)});
        clicar(u"btnSenha"_s);
        EXPECT_TRUE(respostas.todasUsadas());
    }
    // The password is stored exactly as typed.
    EXPECT_EQ(valores(u"SELECT TX_SENHA FROM QSV_CLIENTES WHERE ID_CLIENTE = 101"_s), QStringList{u"Pdv#4321"_s});

    // Another workstation changes the password meanwhile: the post is refused
    // as a simultaneous update, logged, without the password typed here.
    executar(u"UPDATE QSV_CLIENTES SET TX_SENHA = 'Outra#99' WHERE ID_CLIENTE = 101"_s);
    {
        RespostasModais respostas({novaSenha(u"Segredo#777"_s)});
        // Ok answers the refusal message shown when the post fails.
        dialogs->Answer(DialogService::Ok);
        clicar(u"btnSenha"_s);
    }
    // The other workstation's password stays.
    EXPECT_EQ(valores(u"SELECT TX_SENHA FROM QSV_CLIENTES WHERE ID_CLIENTE = 101"_s), QStringList{u"Outra#99"_s});
    ASSERT_FALSE(textoLog().isEmpty()) << "the refusal is logged";
    // No password appears in the log, neither the ones typed here nor the other workstation's.
    for (const QString &segredo : {u"Pdv#4321"_s, u"Segredo#777"_s, u"Outra#99"_s})
        EXPECT_FALSE(textoLog().contains(segredo)) << segredo.toStdString();
}

} // namespace
