/*
 * Tests the points-of-sale window: the authorisation code it generates, its price-table options,
 * and the Inicializar Banco de Dados dialog that prepares another database for one point of sale.
 * SetUp inserts point 7 with mail settings and no range, and point 8 with the range 2000000 to
 * 2999999. inicializar drives the modal dialog through a RespostasModais callback, and
 * responderLogin queues the confirmation and login that a run reaching the target asks for. Checks
 * read the target through its own connection, which the tests disconnect while the system works on
 * the file.
 */
#include "support/JanelasCadastroTestSupport.h"

#include "core/SenhaEmail.h"
#include "data/comercial/udtmOvani.h"
#include "data/pdv/InicializacaoPontoVenda.h"
#include "forms/registrations/ucadPontosVenda.h"
#include "forms/registrations/ucadPontosVendaInicializar.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/ui/DBEdit.h"
#include "support/FirebirdTestServer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

using namespace Qt::StringLiterals;

class PontosVendaTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        executar(u"INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, TP_SITUACAO, TX_EMAIL_CONTA, "
                 "TX_EMAIL_USUARIO, TX_EMAIL_SENHA, TX_EMAIL_SMTP, TX_EMAIL_POP, TX_EMAIL_DESTINO) VALUES "
                 "(7, 'Caixa Centro', 'A', 'loja@exemplo.com.br', 'loja', 'segredo', 'smtp.exemplo.com.br', "
                 "'pop.exemplo.com.br', 'central@exemplo.com.br')"_s);
        executar(u"INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, TP_SITUACAO, ID_CODIGO_INICIAL, "
                 "ID_CODIGO_FINAL) VALUES (8, 'Caixa Praia', 'A', 2000000, 2999999)"_s);
    }

    // Opens "Inicializar Banco de Dados" for the point of sale on show, types
    // the target and the range, presses "Inicializar" and closes the window;
    // gives the output memo's text.
    QString inicializar(const QString &banco, const QString &inicial, const QString &final)
    {
        // Receives the memo's text before Fechar is clicked. It stays empty when the run is
        // stopped before writing any step.
        QString saida;
        RespostasModais respostas({[&](QWidget *janela) {
            auto *inicializacao = qobject_cast<TcadPontosVendaInicializar *>(janela);
            ASSERT_NE(inicializacao, nullptr);
            EXPECT_EQ(inicializacao->windowTitle(), u"Inicializar Banco de Dados"_s);
            // The target field opens on this system's own database path and is overwritten with
            // banco.
            EXPECT_EQ(inicializacao->edtBancoDados->text(), database().path()) << "this system's database first";
            inicializacao->edtBancoDados->setText(banco);
            inicializacao->edtCodigoInicial->setText(inicial);
            inicializacao->edtCodigoFinal->setText(final);
            inicializacao->btnInicializar->click();
            saida = inicializacao->memSaida->toPlainText();
            inicializacao->btnFechar->click();
        }});
        // Triggering the menu opens the dialog modally, and the callback above runs while it is
        // open.
        pontosVenda->mnuInicializarBanco->trigger();
        EXPECT_TRUE(respostas.todasUsadas());
        FreeClosedWindows();
        return saida;
    }
    // The answers of a run that goes as far as the target: the
    // confirmation, the administrator login.
    void responderLogin()
    {
        // Used in order: Yes to the question that names the target, then the user name prompt and
        // the password prompt.
        dialogs->Answer(DialogService::Yes).AnswerInput(u"SYSDBA"_s).AnswerPassword(u"masterkey"_s);
    }
    QString faixaSalva()
    {
        // Point 7's saved range as inicial-final, with nulls read as 0, so an unsaved range reads
        // 0-0.
        return valores(u"SELECT COALESCE(ID_CODIGO_INICIAL, 0) || '-' || COALESCE(ID_CODIGO_FINAL, 0) "
                       "FROM OVN_PONTOSVENDA WHERE ID_PONTOVENDA = 7"_s)
            .value(0);
    }
    void abrirCaixaCentro()
    {
        // Keeps the window for the helpers and moves the table to point 7, the point every dialog
        // run acts on.
        pontosVenda = &abrir<TcadPontosVenda>();
        ASSERT_TRUE(dtmOvani()->tblPontosVenda.Locate(u"ID_PONTOVENDA"_s, 7));
    }

    TcadPontosVenda *pontosVenda = nullptr;
    TempDir pasta;
};

TEST_F(PontosVendaTest, AGeneratedAuthorisationCodeHasFourDigitsAndIsTypedMasked)
{
    executar(u"UPDATE OVN_CONFIGURACAO SET TX_TABELA_A = 'Varejo', TX_TABELA_B = '', TX_TABELA_C = 'Atacado', "
             "TX_TABELA_D = '', TX_TABELA_E = '', TX_TABELA_F = ''"_s);
    abrirCaixaCentro();
    // Both the authorisation code and the mail password are typed masked.
    EXPECT_EQ(pontosVenda->edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(pontosVenda->edtEmailSenha->echoMode(), QLineEdit::Password);
    // Each table check box shows the configured name with a space on each side. The default-table
    // combo lists only the two named tables.
    EXPECT_EQ(pontosVenda->chkTabelas[0]->text(), u" Varejo "_s);
    EXPECT_EQ(pontosVenda->chkTabelas[2]->text(), u" Atacado "_s);
    EXPECT_EQ(pontosVenda->cmbTabelaPadrao->count(), 2) << "only the named tables";

    // Not being edited: the point of sale goes into edit with its new code,
    // which the user confirms.
    EXPECT_TRUE(pontosVenda->btnGerarSenha->isEnabled());
    // On a browsed point, generating a code puts the table into Edit. On a new point the table
    // stays in Insert. Either way confirm stores exactly four digits.
    pontosVenda->btnGerarSenha->click();
    EXPECT_EQ(dtmOvani()->tblPontosVenda.State(), DatasetState::Edit);
    clicar(u"btnConfirmar"_s);
    const QString senha = valores(u"SELECT TX_SENHA FROM OVN_PONTOSVENDA WHERE ID_PONTOVENDA = 7"_s).value(0);
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}$"_s).match(senha).hasMatch()) << senha.toStdString();

    // A new point of sale takes its code while being inserted.
    clicar(u"btnNovo"_s);
    digitar(achar(u"edtNome"_s), u"Caixa Shopping"_s);
    pontosVenda->btnGerarSenha->click();
    EXPECT_EQ(dtmOvani()->tblPontosVenda.State(), DatasetState::Insert);
    clicar(u"btnConfirmar"_s);
    const QString nova = valores(u"SELECT TX_SENHA FROM OVN_PONTOSVENDA WHERE TX_NOME = 'Caixa Shopping'"_s).value(0);
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}$"_s).match(nova).hasMatch()) << nova.toStdString();
}

TEST_F(PontosVendaTest, AnEmptyDatabaseGetsItsPointOfSaleAndFifteenCountersInTheRange)
{
    DbTestDatabase destino;
    // The target starts with no counters at all.
    EXPECT_EQ(valoresDaConsulta(destino.connection(), u"SELECT COUNT(*) FROM SIS_CODIGOS"_s),
              QStringList{u"0"_s});
    destino.connection().Disconnect();
    abrirCaixaCentro();
    responderLogin();
    const QString saida = inicializar(destino.path(), u"1000000"_s, u"1999999"_s);
    // The memo gets one line per step. The numbering step keeps its trailing space.
    EXPECT_EQ(saida.split(u'\n'),
              QStringList({u"Conectando..."_s, u"Zerando pontos de venda..."_s,
                           u"Configurando para ponto de venda Caixa Centro"_s, u"Configurando numeração "_s,
                           u"Desconectando..."_s, u"Banco de dados inicializado."_s}));
    EXPECT_EQ(faixaSalva(), u"1000000-1999999"_s);

    Connection &alvo = destino.connection();
    alvo.Connect();
    QStringList esperado;
    // Each table in TabelasFaixaPontoVenda gets one counter that starts at the initial code and
    // carries both bounds.
    for (const QString &tabela : TabelasFaixaPontoVenda())
        esperado << tabela + u"|1000000|1000000|1999999"_s;
    esperado.sort();
    QStringList contadores = valoresDaConsulta(alvo, u"SELECT TX_TABELA || '|' || ID_CODIGO || '|' || "
                                                     "ID_CODIGO_INICIAL || '|' || ID_CODIGO_FINAL FROM SIS_CODIGOS"_s);
    contadores.sort();
    EXPECT_EQ(contadores, esperado);
    // Only point 7 is copied, with its mail settings.
    EXPECT_EQ(valoresDaConsulta(alvo, u"SELECT ID_PONTOVENDA || '|' || TX_EMAIL_CONTA || '|' || TX_EMAIL_USUARIO || "
                                      "'|' || TX_EMAIL_SMTP || '|' || TX_EMAIL_POP || '|' || "
                                      "TX_EMAIL_DESTINO FROM OVN_PONTOSVENDA"_s),
              QStringList{u"7|loja@exemplo.com.br|loja|smtp.exemplo.com.br|pop.exemplo.com.br|"
                          "central@exemplo.com.br"_s});
    // The mail password, stored in clear before, reaches the point of sale
    // encrypted as it reads it.
    const QString senhaCopiada = valoresDaConsulta(alvo, u"SELECT TX_EMAIL_SENHA FROM OVN_PONTOSVENDA"_s).value(0);
    EXPECT_NE(senhaCopiada, u"segredo"_s);
    EXPECT_EQ(SenhaEmailClara(senhaCopiada), u"segredo"_s);

    // Again, after the point of sale drew ids: its row replaced, a counter
    // already past the initial code kept, the others back to it.
    Query comando(alvo);
    comando.SetSQL(u"UPDATE SIS_CODIGOS SET ID_CODIGO = 1000450 WHERE TX_TABELA = 'OVN_VENDAS'"_s);
    comando.ExecSQL();
    comando.SetSQL(u"INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME) VALUES (99, 'Outro')"_s);
    comando.ExecSQL();
    alvo.Disconnect();
    responderLogin();
    inicializar(destino.path(), u"1000000"_s, u"1999999"_s);
    alvo.Connect();
    // The stray point 99 is removed and only point 7 remains. OVN_VENDAS keeps 1000450 because it
    // is already past 1000000, and every other counter is back at 1000000.
    EXPECT_EQ(valoresDaConsulta(alvo, u"SELECT ID_PONTOVENDA FROM OVN_PONTOSVENDA"_s), QStringList{u"7"_s});
    EXPECT_EQ(valoresDaConsulta(alvo, u"SELECT TX_TABELA || '=' || ID_CODIGO FROM SIS_CODIGOS "
                                      "WHERE ID_CODIGO <> 1000000"_s),
              QStringList{u"OVN_VENDAS=1000450"_s});
    EXPECT_TRUE(dialogs->allAnswered());
    EXPECT_FALSE(textoLog().contains(u"segredo"_s)) << "the mail password is never logged";
}

TEST_F(PontosVendaTest, ThisSystemsOwnDatabaseIsRefusedUnderAnyName)
{
    // The target is refused when it resolves to this system's own file, whether given as a
    // symbolic link, a bare file name or a ./ name. The current directory is set to the database's
    // folder so the relative names resolve there.
    const QFileInfo banco(database().path());
    const QString link = banco.absolutePath() + u"/atalho.fdb"_s;
    ASSERT_TRUE(QFile::link(banco.absoluteFilePath(), link));
    const QString anterior = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(banco.absolutePath()));
    abrirCaixaCentro();
    for (const QString &nome : {link, banco.fileName(), u"./"_s + banco.fileName()}) {
        // Yes, the login and Ok are queued on each pass, so the refusal comes after the login.
        responderLogin();
        dialogs->Answer(DialogService::Ok);
        inicializar(nome, u"1000000"_s, u"1999999"_s);
        EXPECT_EQ(dialogs->texts().last(),
                  u"O banco de dados %1 é o banco de dados deste sistema e não pode ser inicializado como banco de "
                  "um ponto de venda."_s.arg(nome));
        // The run never reaches its step that clears points of sale, so both local points remain
        // and no counter gains a range.
        EXPECT_EQ(contar(u"OVN_PONTOSVENDA"_s), 2) << nome.toStdString() << ": this system's points of sale stay";
        EXPECT_EQ(contar(u"SIS_CODIGOS WHERE ID_CODIGO_INICIAL IS NOT NULL"_s), 0);
    }
    QDir::setCurrent(anterior);
    EXPECT_TRUE(dialogs->allAnswered());
}

TEST_F(PontosVendaTest, ARangeInUseIsRefusedBeforeAnythingIsSaved)
{
    // Marks sales ids up to 5000 as already given out by this database.
    executar(u"UPDATE OR INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('OVN_VENDAS', 5000) "
             "MATCHING (TX_TABELA)"_s);
    abrirCaixaCentro();
    struct Caso {
        const char16_t *inicial;
        const char16_t *final;
        const char16_t *recusa;
    };
    const Caso casos[] = {
        {u"", u"1999999", u"Informe o Código Inicial e o Código Final."},
        {u"1999999", u"1000000",
         u"O Código Final deve ser maior ou igual ao Código Inicial, e ambos maiores que zero."},
        // Overlaps the range of "Caixa Praia".
        {u"2500000", u"3499999", u"A faixa de códigos coincide com a do ponto de venda Caixa Praia."},
        // This database has already given sales ids up to 5000.
        {u"4000", u"9999", u"A faixa de códigos coincide com os códigos já usados neste banco de dados (OVN_VENDAS)."},
    };
    // Only Ok is queued, so each bad range is refused before the question or the login. The
    // unreachable path is never tried and point 7 keeps no range.
    for (const Caso &caso : casos) {
        dialogs->Answer(DialogService::Ok);
        // 2500000 to 3499999 shares 2500000 to 2999999 with point 8. 4000 to 9999 covers ids up to
        // 5000 that this database has already used.
        inicializar(u"/nao/existe.fdb"_s, QString::fromUtf16(caso.inicial), QString::fromUtf16(caso.final));
        EXPECT_EQ(dialogs->texts().last(), QString::fromUtf16(caso.recusa));
        EXPECT_EQ(faixaSalva(), u"0-0"_s);
    }
    EXPECT_TRUE(dialogs->allAnswered());
}

// The range is saved on point 7 before the target is opened. A missing file still leaves
// 1000000-1999999 stored, the memo shows the connecting step followed by the failure, and a
// message box reports the error.
TEST_F(PontosVendaTest, TheRangeIsSavedEvenWhenTheTargetCannotBeReached)
{
    abrirCaixaCentro();
    responderLogin();
    dialogs->Answer(DialogService::Ok);
    const QString saida = inicializar(pasta.file(u"nao-existe.fdb"_s), u"1000000"_s, u"1999999"_s);
    EXPECT_EQ(faixaSalva(), u"1000000-1999999"_s);
    EXPECT_TRUE(dialogs->texts().last().startsWith(u"Não foi possível inicializar o banco de dados "_s))
        << dialogs->texts().last().toStdString();
    EXPECT_TRUE(saida.startsWith(u"Conectando...\nFalha: "_s)) << saida.toStdString();
    EXPECT_TRUE(dialogs->allAnswered());
}

// Three ways out before the target is touched: No to the question, a cancelled user name and a
// cancelled password. std::nullopt answers a prompt as cancelled. The memo stays empty each time
// and the target keeps no counters.
TEST_F(PontosVendaTest, ACancelledConfirmationOrLoginReachesNoDatabase)
{
    DbTestDatabase destino;
    destino.connection().Disconnect();
    abrirCaixaCentro();
    dialogs->Answer(DialogService::No);
    EXPECT_EQ(inicializar(destino.path(), u"1000000"_s, u"1999999"_s), QString());
    dialogs->Answer(DialogService::Yes).AnswerInput(std::nullopt);
    EXPECT_EQ(inicializar(destino.path(), u"1000000"_s, u"1999999"_s), QString());
    dialogs->Answer(DialogService::Yes).AnswerInput(u"SYSDBA"_s).AnswerPassword(std::nullopt);
    EXPECT_EQ(inicializar(destino.path(), u"1000000"_s, u"1999999"_s), QString());
    EXPECT_TRUE(dialogs->texts().first().contains(destino.path())) << "the question names the target";
    destino.connection().Connect();
    EXPECT_EQ(valoresDaConsulta(destino.connection(), u"SELECT COUNT(*) FROM SIS_CODIGOS"_s), QStringList{u"0"_s});
    EXPECT_TRUE(dialogs->allAnswered());
}

TEST_F(PontosVendaTest, ADatabaseOnAServerIsReachedWithTheLoginTypedThere)
{
    // Runs only when a database server can be started for the test, and is skipped otherwise with
    // the server's reason. The target is created on the server with the schema through the
    // separate connection alvo.
    FirebirdTestServer servidor;
    if (!servidor.available())
        GTEST_SKIP() << servidor.skipReason().toStdString();
    ASSERT_TRUE(servidor.running()) << servidor.error().toStdString();
    const QString banco = servidor.databaseName(u"pdv.fdb"_s);
    Connection alvo;
    alvo.SetDatabaseName(banco);
    alvo.SetUser(servidor.user());
    alvo.SetPassword(servidor.password());
    SchemaInstaller::createDatabase(alvo, DbTestDatabase::schemaFolder());
    abrirCaixaCentro();

    // A wrong password reaches nothing.
    dialogs->Answer(DialogService::Yes).AnswerInput(servidor.user()).AnswerPassword(u"errada"_s);
    dialogs->Answer(DialogService::Ok);
    inicializar(banco, u"1000000"_s, u"1999999"_s);
    EXPECT_TRUE(dialogs->texts().last().startsWith(u"Não foi possível inicializar o banco de dados "_s));
    EXPECT_EQ(valoresDaConsulta(alvo, u"SELECT COUNT(*) FROM SIS_CODIGOS"_s), QStringList{u"0"_s});

    // With the server's own login, the run fills 15 counters at 1000000 and copies only point 7.
    dialogs->Answer(DialogService::Yes).AnswerInput(servidor.user()).AnswerPassword(servidor.password());
    inicializar(banco, u"1000000"_s, u"1999999"_s);
    alvo.Reconnect();
    EXPECT_EQ(valoresDaConsulta(alvo, u"SELECT COUNT(*) FROM SIS_CODIGOS WHERE ID_CODIGO = 1000000"_s),
              QStringList{u"15"_s});
    EXPECT_EQ(valoresDaConsulta(alvo, u"SELECT ID_PONTOVENDA FROM OVN_PONTOSVENDA"_s), QStringList{u"7"_s});
    EXPECT_FALSE(textoLog().contains(servidor.password())) << "the login's password is never logged";
    EXPECT_TRUE(dialogs->allAnswered());
}

} // namespace
