// The credit refresh window: the clients left with negative credit listed
// under "Críticas:", the success said in the status bar.

#include "support/JanelasCadastroTestSupport.h"

#include "forms/movements/umovLimites.h"
#include "platform/ui/StatusBar.h"

#include <QPlainTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

// ANA owes 1150.5 against a limit of 1000, so her available credit becomes 1000 - 1150.5 = -150.5;
// BETO owes exactly his limit and ends at 0, which is not below zero, so he is not listed.
TEST_F(JanelasCadastroTest, TheCreditRefreshListsTheClientsBelowZeroAndSaysItEnded)
{
    // Both receivables below are debited with form 5, the one marked 'S' in TP_LIMITE, so their
    // amounts count against the clients' limits.
    executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, TP_LIMITE) "
             "VALUES (5, 'CREDIARIO', 'S')");
    // Due two days from today, written in the ISO form the SQL literal takes.
    const QString vencimento = QDate::currentDate().addDays(2).toString(u"yyyy-MM-dd"_s);
    const struct {
        int id;
        const char *nome;
        const char *devido;
    } clientes[] = {{30, "ANA", "1150.5"}, {31, "BETO", "1000"}};
    // Each client gets an account with its own id, a client row tied to that account with limit
    // 1000 and situation 'A', and one open receivable for the amount owed, debited to that
    // account.
    for (const auto &cliente : clientes) {
        executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (%1, '%2')"_s.arg(cliente.id)
                     .arg(cliente.nome));
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA, VL_LIMITE, TP_SITUACAO) "
                 "VALUES (%1, '%2', %1, 1000, 'A')"_s.arg(cliente.id).arg(cliente.nome));
        executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, ID_FORMA_DEBITO, DT_VENCIMENTO, "
                 "VL_DOCUMENTO, TP_SITUACAO) VALUES (%1, %1, 5, '%2', %3, 'A')"_s.arg(cliente.id)
                     .arg(vencimento, cliente.devido));
    }
    auto &limites = abrir<TmovLimites>();
    clicar(u"btnIniciar"_s);
    // Only ANA is listed, and her value is shown with a comma as the decimal separator.
    EXPECT_EQ(limites.memCriticas->toPlainText(), u"ANA - -150,50"_s);
    EXPECT_EQ(limites.stbStatus->SimpleText(),
              u"Atualização do Limite de Crédito de Clientes Realizada com Sucesso!!!"_s);
    // Ordered by name, so ANA comes before BETO; concatenating with '' turns the stored number
    // into text with four decimals.
    EXPECT_EQ(valores("SELECT VL_DISPONIVEL || '' FROM QSV_CLIENTES ORDER BY TX_NOME"),
              (QStringList{u"-150.5000"_s, u"0.0000"_s}));
    // A second run adds to the list, as the memo is never cleared.
    clicar(u"btnIniciar"_s);
    EXPECT_EQ(limites.memCriticas->toPlainText(), u"ANA - -150,50\nANA - -150,50"_s);
    EXPECT_TRUE(fecharJanela());
}

TEST_F(JanelasCadastroTest, ClosingTheWindowUnderTheCreditRefreshStopsItAndKeepsNothing)
{
    // Three active clients with limit 0 and available -5; a finished run would change nothing
    // visible, so the check on -5 only proves that nothing was kept because the stop came before
    // any write.
    for (int id = 1; id <= 3; ++id)
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, VL_LIMITE, VL_DISPONIVEL, TP_SITUACAO) "
                 "VALUES (%1, 'C%1', 0, -5, 'A')"_s.arg(id));
    auto &limites = abrir<TmovLimites>();
    // Starts true so that the check below proves the timer ran close() and got false back.
    bool fechou = true;
    // The first step: closing is refused and asks the run to stop.
    QTimer::singleShot(0, &limites, [&] {
        fechou = limites.close();
    });
    // The click runs the refresh, which processes events while it works, so the timer fires during
    // its first step.
    clicar(u"btnIniciar"_s);
    EXPECT_FALSE(fechou);
    EXPECT_EQ(limites.stbStatus->SimpleText(), u"Atualização interrompida: nenhum cliente foi alterado."_s);
    EXPECT_TRUE(limites.memCriticas->toPlainText().isEmpty());
    EXPECT_FALSE(limites.Executando());
    // DISTINCT gives one value for all three clients, so every one of them still holds -5.
    EXPECT_EQ(valores("SELECT DISTINCT VL_DISPONIVEL || '' FROM QSV_CLIENTES"), QStringList{u"-5.0000"_s});
}
