/*
 * Tests how the system data module reacts to database errors and to uncaught exceptions.
 * IBODatabaseError chooses a message, a dialog kind and a decision for each Firebird error code,
 * and it logs the error before it shows anything. It then either asks the terminator to end the
 * program and throws EAbort, or returns Abort for the caller to stop. A lost connection leads to a
 * reconnect question and, on Yes, to a new connect with the version check run again.
 * TratarExcecaoNaoCapturada logs and shows every exception except EAbort, even before the module
 * exists; scripted dialogs give the answers and a recording terminator keeps the exit codes.
 */
#include "SistemaTestSupport.h"

#include "core/ExcecoesNaoTratadas.h"
#include "core/FuncoesSistema.h"
#include "platform/base/VersionInfo.h"

#include <QRegularExpression>

namespace {

// The shared message for codes that have no message of their own, used by two cases below.
const QString Inconsistencia = QString::fromUtf8(
    "Ocorreu uma inconsistência ao realizar esta operação.\r\rA execução do sistema será interrompida neste "
    "momento.\r\rPor favor, comunique esta ocorrência ao administrador do sistema.");

} // namespace

class ErrosSistemaTest : public SistemaTest {
protected:
    // Only the first status code varies; the second code, the two message lines, the SQL code and
    // the statement stay the same, so the logged text checked later is known in advance.
    DatabaseError erro(std::int32_t codigo)
    {
        return DatabaseError({codigo, 335544382}, {QStringLiteral("linha um"), QStringLiteral("linha dois")}, -901,
                             QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    }
};

TEST_F(ErrosSistemaTest, EachErrorCodeHasItsMessageAndDecision)
{
    TdtmSistema &s = sistema();
    using Kind = DialogService::Kind;
    // The connect messages embed the database name, so it is read from the live connection.
    const QString banco = s.IBODatabase.DatabaseName();
    const struct {
        std::int32_t codigo;
        Kind tipo;
        QString mensagem;
        bool encerra;
    } casos[] = {
        {335544333, Kind::Error,
         QString::fromUtf8("O banco de dados parece estar inconsistente.\r\rPor favor, contacte o administrador do "
                           "sistema."),
         true},
        {335544335, Kind::Error,
         QString::fromUtf8("O banco de dados parece estar corrompido.\r\rPor favor, contacte o administrador do "
                           "sistema."),
         true},
        {335544336, Kind::Warning,
         QString::fromUtf8("Este registro está em uso por outro usuário. Clique OK para continuar"), false},
        {335544345, Kind::Warning, QString::fromUtf8("Ocorreu uma atualização simultânea de registro."), false},
        {335544375, Kind::Error,
         QString::fromUtf8("Servidor de banco de dados Firebird não disponível.\rPor favor, contacte o "
                           "administrador do sistema."),
         true},
        {335544404, Kind::Error,
         QString::fromUtf8("O banco de dados está corrompido.\r\rPor favor, contacte o administrador do sistema."),
         true},
        {335544466, Kind::Warning,
         QString::fromUtf8("Houve uma violação de integridade no sistema. Não é possível realizar esta operação."),
         false},
        {335544665, Kind::Warning,
         QString::fromUtf8("Não é possível confirmar um registro duplicado. Clique OK para continuar"), false},
        {335544704, Kind::Error,
         QString::fromUtf8("O endereço IP do servidor especificado no arquivo INI não foi encontrado.\r\rPor favor, "
                           "contacte o administrador da rede."),
         true},
        {335544721, Kind::Error,
         QString::fromUtf8("Não foi possível conectar ao banco:") + banco
             + QString::fromUtf8("\r\rPor favor, contacte o administrador da rede."),
         true},
        // A refused database login (Usuario and Senha of sistema.ini).
        {335544472, Kind::Error,
         QString::fromUtf8("Não foi possível conectar ao banco ") + banco
             + QString::fromUtf8(": usuário ou senha do banco de dados inválidos.\r\rPor favor, contacte o "
                                 "administrador do sistema."),
         true},
        {335544347, Kind::Error, Inconsistencia, true},
        {335544321, Kind::Error, Inconsistencia, true},
    };
    int entradas = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        // A fresh dialog service and terminator for each case, so every case sees only its own box
        // and its own exit.
        ScopedScriptedDialogs dialogosDoCaso;
        ScopedTerminador terminadorDoCaso;
        dialogosDoCaso->Answer(DialogService::Ok);
        // Stays Raise when the handler throws; the cases that go on must return Abort instead.
        ErrorDecision decisao = ErrorDecision::Raise;
        // Cases that end the program leave through EAbort after telling the terminator; a throw in
        // a case that goes on fails the check in the catch.
        try {
            decisao = s.IBODatabaseError(s.IBODatabase, erro(caso.codigo));
        } catch (const EAbort &) {
            EXPECT_TRUE(caso.encerra);
        }
        ASSERT_EQ(dialogosDoCaso->shown().size(), 1u);
        EXPECT_EQ(dialogosDoCaso->shown()[0].kind, caso.tipo);
        EXPECT_EQ(dialogosDoCaso->shown()[0].text, caso.mensagem);
        EXPECT_EQ(dialogosDoCaso->shown()[0].buttons, DialogService::Ok);
        EXPECT_EQ(terminadorDoCaso.encerrou(), caso.encerra);
        if (!caso.encerra) {
            EXPECT_EQ(decisao, ErrorDecision::Abort);
        }
        // Written before the message, every time.
        EXPECT_EQ(textoLog().count(QString(82, u'=')), ++entradas);
    }
}

TEST_F(ErrosSistemaTest, LogEntryOfADatabaseError)
{
    TdtmSistema &s = sistema();
    s.Formulario = "cadClientes";
    s.NomeUsuario = QString::fromUtf8("JOÃO");
    // Fields that the log header prints; the module is printed with only its first letter capital,
    // so OVANI appears as Ovani.
    s.Modulo = "OVANI";
    dialogs->Answer(DialogService::Ok);
    s.IBODatabaseError(s.IBODatabase, erro(335544336));
    // One entry: a blank line, a header with date, time, module, form, version, computer and user,
    // a blank line, each message line of the error, a blank line and a rule of 82 equals signs,
    // all with CRLF endings.
    const QRegularExpression entrada(
        QString::fromUtf8("^\r\n\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d - Módulo: Ovani - Formulário: cadClientes - "
                          "Versão: 2\\.80\\.255\\.0 - Computador: ")
        + QRegularExpression::escape(NomeComputador())
        + QString::fromUtf8(" - Usuário: JOÃO\r\n\r\nlinha um\r\nlinha dois\r\n\r\n={82}\r\n$"));
    EXPECT_TRUE(entrada.match(textoLog()).hasMatch()) << textoLog().toStdString();
    // One log file per day, named after today's date.
    EXPECT_EQ(arquivosLog(), QStringList{"log_" + QDate::currentDate().toString("yyyyMMdd") + ".txt"});
}

TEST_F(ErrosSistemaTest, DuplicateKeyWhilePostingWarnsLogsAndGoesOn)
{
    TdtmSistema &s = sistema();
    // The log folder is beside the program whatever the working folder.
    TempDir outra;
    // The working folder is kept so that it can be restored after the post.
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(outra.path());
    s.tblEmpresa.Open();
    dialogs->Answer(DialogService::Ok);
    s.tblEmpresa.Append();
    // Id 1 belongs to the seeded company row, so this post breaks the primary key.
    s.tblEmpresa.FieldByName("ID_EMPRESA").SetAsInteger(1);
    s.tblEmpresa.FieldByName("TX_NOME").SetAsString("SEGUNDA");
    // The duplicate-key warning lets the program go on, but the post itself is ended with EAbort.
    EXPECT_THROW(s.tblEmpresa.Post(), EAbort);
    QDir::setCurrent(anterior);
    EXPECT_EQ(dialogs->texts(),
              QStringList{QString::fromUtf8("Não é possível confirmar um registro duplicado. Clique OK para continuar")});
    EXPECT_FALSE(terminador.encerrou());
    // The dataset stays in insert, so the typed row can still be corrected or cancelled.
    EXPECT_EQ(s.tblEmpresa.State(), DatasetState::Insert);
    EXPECT_EQ(textoLog().count(QString(82, u'=')), 1);
    EXPECT_TRUE(textoLog().contains("PRIMARY or UNIQUE KEY"));
    // No log folder appears under the working folder, so the log went beside the program.
    EXPECT_FALSE(QDir(outra.path() + "/log").exists());
    s.tblEmpresa.Cancel();
    // Cancel drops the rejected row; the seeded row is untouched.
    EXPECT_EQ(valores("SELECT TX_NOME FROM SIS_EMPRESA"), QStringList{"NOME DA EMPRESA"});
}

TEST_F(ErrosSistemaTest, LostConnectionAsksToReconnect)
{
    TdtmSistema &s = sistema();
    const QString pergunta = QString::fromUtf8("A conexão com o banco de dados foi perdida. Deseja reconectar?");
    dialogs->Answer(DialogService::Yes);
    // After a reconnect the handler returns Abort, so the failed operation stops and can be tried
    // again.
    EXPECT_EQ(s.IBODatabaseError(s.IBODatabase, erro(335544741)), ErrorDecision::Abort);
    EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Confirmation);
    EXPECT_EQ(dialogs->shown().back().buttons, DialogService::Yes | DialogService::No);
    EXPECT_EQ(dialogs->lastText(), pergunta);
    EXPECT_TRUE(s.IBODatabase.Connected());
    EXPECT_FALSE(terminador.encerrou());
    // The dataset opens again on the new connection.
    s.tblEmpresa.Open();
    EXPECT_EQ(s.tblEmpresa.FieldByName("TX_NOME").AsString(), "NOME DA EMPRESA");

    // Firebird's other codes of a broken connection ask the same, also below
    // the general network error, and so does a server that rejects the
    // attachment while it starts or stops.
    for (const std::vector<std::int32_t> &codigos : std::vector<std::vector<std::int32_t>>{
             {335544726}, {335544721, 335544726}, {335544721, 335544727}, {335544421}}) {
        SCOPED_TRACE(codigos.back());
        dialogs->Answer(DialogService::Yes);
        // The handler looks past the first status code: in the two-code lists the question comes
        // from the second code.
        EXPECT_EQ(s.IBODatabaseError(s.IBODatabase, DatabaseError(codigos, {"perdida"}, -902, QString())),
                  ErrorDecision::Abort);
        EXPECT_EQ(dialogs->lastText(), pergunta);
    }
    dialogs->Answer(DialogService::No);
    // No ends the program with exit code 1 and leaves the handler through EAbort.
    EXPECT_THROW(s.IBODatabaseError(s.IBODatabase, erro(335544741)), EAbort);
    EXPECT_EQ(dialogs->lastText(), pergunta);
    EXPECT_EQ(terminador.codigos(), std::vector<int>{1});
    // Six entries: the first lost connection, the four in the loop and the one answered No.
    EXPECT_EQ(textoLog().count(QString(82, u'=')), 6);
}

namespace {

// Scripted answers, with a step of the test run just before each box.
class DialogosComPassos : public ScriptedDialogService {
public:
    // Called with the number of boxes shown so far, so 0 means just before the first box.
    std::function<void(int caixa)> antes;
    Button Message(Kind kind, const QString &text, Buttons buttons, const QString &caption) override
    {
        // Runs before the base class records the box, so the size is the index of the box about to
        // show.
        if (antes)
            antes(int(shown().size()));
        return ScriptedDialogService::Message(kind, text, buttons, caption);
    }
};

} // namespace

// Every attachment to the database breaks while a change is typed and the
// database cannot be reached for a while. One question serves both
// connections of the process: a Yes while the database is away says so and
// asks again, a Yes once it is back reconnects them both; the typed change
// waits to be posted again.
TEST_F(ErrosSistemaTest, FailedReconnectionSaysSoAndAsksAgainAndKeepsWhatWasTyped)
{
    TdtmSistema &s = sistema();
    EXPECT_EQ(s.GerarID("TST_IDS"), 1); // the counters' connection is open too
    s.tblEmpresa.Open();
    s.tblEmpresa.Edit();
    s.tblEmpresa.FieldByName("TX_NOME").SetAsString("LOJA DIGITADA");

    // Drops every other attachment on the server, which breaks both of the module's connections.
    executar("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    const QString arquivo = database().path();
    // While the file has another name, no new attachment can find the database.
    ASSERT_TRUE(QFile::rename(arquivo, arquivo + ".fora"));

    std::unique_ptr<DialogService> dialogos = std::make_unique<DialogosComPassos>();
    // A reference is kept before ownership moves, so the test can still script the service.
    auto &roteiro = static_cast<DialogosComPassos &>(*dialogos);
    // SetDialogService returns the service it replaces, which is put back after the post.
    auto anteriores = SetDialogService(std::move(dialogos));
    // Two Yes answers: the first while the database is away, the second once it is back.
    roteiro.Answer(DialogService::Yes).Answer(DialogService::Yes);
    roteiro.antes = [&](int caixa) {
        if (caixa == 0) {
            // The question is open: the counters' connection, broken too,
            // waits for its answer and asks nothing of its own.
            EXPECT_THROW(s.GerarID("TST_IDS"), EAbort);
        } else if (caixa == 1) {
            // The file comes back just before the second box, so that box's Yes reconnects.
            ASSERT_TRUE(QFile::rename(arquivo + ".fora", arquivo));
        }
    };
    // The post still ends with EAbort after the reconnect; the typed change waits for a second
    // post.
    EXPECT_THROW(s.tblEmpresa.Post(), EAbort);
    // The scripted service moves back into dialogos, so roteiro stays valid to the end of the
    // test.
    dialogos = SetDialogService(std::move(anteriores));

    const QString pergunta = QString::fromUtf8("A conexão com o banco de dados foi perdida. Deseja reconectar?");
    // The second box puts the failure and the database path in front of the same question.
    EXPECT_EQ(roteiro.texts(), QStringList({pergunta, QString::fromUtf8("Não foi possível reconectar ao banco:")
                                                          + arquivo + "\r\r" + pergunta}));
    EXPECT_TRUE(roteiro.allAnswered());
    EXPECT_FALSE(terminador.encerrou());
    EXPECT_EQ(s.tblEmpresa.State(), DatasetState::Edit);
    EXPECT_EQ(s.tblEmpresa.FieldByName("TX_NOME").AsString(), "LOJA DIGITADA");
    // The second post goes through on the new connection.
    s.tblEmpresa.Post();
    EXPECT_EQ(valores("SELECT TX_NOME FROM SIS_EMPRESA"), QStringList{"LOJA DIGITADA"});
    // Ids come again from the counters' connection, without a question.
    EXPECT_EQ(s.GerarID("TST_IDS"), 2);
    // dialogs is the fixture's own service, put back above, and it saw no box.
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(ErrosSistemaTest, ReconnectRunsTheVersionCheckAgain)
{
    TdtmSistema &s = sistema();
    // A database version that the program version does not start with.
    executar("UPDATE SIS_VERSAO SET CD_VERSAO = '3.00'");
    // Yes to the reconnect, then Ok to the version message.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    EXPECT_THROW(s.IBODatabaseError(s.IBODatabase, erro(335544741)), EAbort);
    EXPECT_EQ(dialogs->lastText(), QString::fromUtf8("A versão do banco de dados (3.00) é diferente da versão do "
                                                     "programa (2.80.255.0). Por favor atualize o seu sistema."));
    // The version check ends the program with code 1 although the reconnect itself worked.
    EXPECT_EQ(terminador.codigos(), std::vector<int>{1});
}

TEST_F(ErrosSistemaTest, FixUpStatementsFailSilently)
{
    TdtmSistema &s = sistema();
    // The first statement names a table that does not exist; the second is valid.
    s.IB_Script.SetSQL("ALTER TABLE SIS_NADA ADD X INTEGER;\nINSERT INTO SIS_IMPRESSORAS (ID_IMPRESSORA) VALUES (9);");
    // The failing statement is passed over: the second still runs, and nothing is shown or logged.
    EXPECT_EQ(s.IB_Script.Execute(), 1);
    EXPECT_EQ(contar("SIS_IMPRESSORAS"), 1);
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_TRUE(arquivosLog().isEmpty());
}

TEST_F(ErrosSistemaTest, UnhandledExceptionsAreLoggedAndShownButAbortIsSilent)
{
    TdtmSistema &s = sistema();
    s.Modulo = "OVANI";
    s.Formulario = "movVendas";
    // EAbort produces neither a box nor a log entry.
    TratarExcecaoNaoCapturada(std::make_exception_ptr(EAbort()));
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_TRUE(arquivosLog().isEmpty());

    dialogs->Answer(DialogService::Ok);
    // Shown as a plain box with the exception text between carriage returns.
    TratarExcecaoNaoCapturada(std::make_exception_ptr(Exception(QString::fromUtf8("Valor inválido"))));
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].kind, DialogService::Kind::Plain);
    EXPECT_EQ(dialogs->shown()[0].text, QString::fromUtf8("\rValor inválido\r"));
    // The user is empty because nobody has logged in, the module is printed just as it was set,
    // and no blank line comes before the rule, unlike in a database-error entry.
    const QRegularExpression entrada(QString::fromUtf8(
        "^\r\n[0-9/]{10} [0-9:]{8} - Módulo: OVANI - Formulário: movVendas - Versão: 2\\.80\\.255\\.0 - Computador: "
        ".* - Usuário: \r\n\r\nValor inválido\r\n={82}\r\n$"));
    EXPECT_TRUE(entrada.match(textoLog()).hasMatch()) << textoLog().toStdString();

    dialogs->Answer(DialogService::Ok);
    // A standard exception shows its what() text.
    TratarExcecaoNaoCapturada(std::make_exception_ptr(std::runtime_error("falha externa")));
    EXPECT_EQ(dialogs->lastText(), "\rfalha externa\r");
    dialogs->Answer(DialogService::Ok);
    // A thrown value that is not an exception gets a fixed text.
    TratarExcecaoNaoCapturada(std::make_exception_ptr(42));
    EXPECT_EQ(dialogs->lastText(), "\rErro desconhecido.\r");
    // Three entries, for the Exception, the runtime_error and the int; the EAbort added none.
    EXPECT_EQ(textoLog().count(QString(82, u'=')), 3);
    EXPECT_FALSE(terminador.encerrou());
}

TEST_F(ErrosSistemaTest, UnhandledExceptionBeforeTheSystemDataModule)
{
    // No data module exists yet in this test.
    ASSERT_EQ(dtmSistema(), nullptr);
    dialogs->Answer(DialogService::Ok);
    TratarExcecaoNaoCapturada(std::make_exception_ptr(Exception("sem banco")));
    EXPECT_EQ(dialogs->lastText(), "\rsem banco\r");
    // Module and form are empty without the module, but the version still comes from the program.
    EXPECT_TRUE(textoLog().contains(QString::fromUtf8(" - Módulo:  - Formulário:  - Versão: ")
                                    + VersionInfo::program().fileVersion));
    EXPECT_TRUE(textoLog().endsWith("\r\nsem banco\r\n" + QString(82, u'=') + "\r\n"));
}
