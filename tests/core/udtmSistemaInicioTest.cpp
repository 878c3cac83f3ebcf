/*
 * Tests how criarSistema starts the system data module: reading sistema.ini and choosing the
 * database from the first program argument. The start stops on an update in progress, a missing
 * ini, a failed connection or a database version that does not match. Otherwise it seeds an empty
 * database once, widens an older users table, and sets formats, paths and printer settings. Each
 * failure shows one dialog, asks the terminator for exit code 1 and makes criarSistema return
 * null. fecharSistema destroys the module between starts in the same test, so each start finds the
 * database as the one before left it.
 */
#include "SistemaTestSupport.h"

#include "core/SenhaEmail.h"
#include "core/Senhas.h"
#include "core/uAppVerInfo.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/VersionInfo.h"

namespace {

// Shown in every case where no database path is found, even when the file itself exists.
const QString MensagemSemBanco = QString::fromUtf8(
    "Não foi encontrado o arquivo de configuração SISTEMA.INI.\r\rPor favor verifique o diretório do executável ou "
    "as propriedades do atalho.");

// The six receipt-printer settings, in their order.
QStringList impressora40(const TdtmSistema &s)
{
    // The numbers are turned into text, so all six settings compare as one list.
    return {s.Impressora40Nome, QString::number(s.Impressora40Avanco), s.Impressora40Cortar,
            QString::number(s.Impressora40Vias), s.Impressora40Tipo, s.Impressora40Impressao};
}

} // namespace

class InicioSistemaTest : public SistemaTest {};

TEST_F(InicioSistemaTest, EmptyDatabaseGetsItsSeedRowsAndASecondStartAddsNothing)
{
    ASSERT_NE(criarSistema(), nullptr);
    EXPECT_EQ(dtmSistema(), &sistema());
    EXPECT_EQ(valores("SELECT TX_DESCRICAO FROM SIS_GRUPOS"), QStringList{"ADMINISTRADOR DO SISTEMA"});
    // The seeded group is stamped with user id 0.
    EXPECT_EQ(valores("SELECT ID_USUARIO FROM SIS_GRUPOS"), QStringList{"0"});
    const QString grupo = valores("SELECT ID_GRUPO FROM SIS_GRUPOS").value(0);
    // The administrator's login and name are the same value, and the user belongs to the seeded
    // group.
    EXPECT_EQ(valores("SELECT TX_USUARIO || '|' || TX_NOME || '|' || TX_DESCRICAO || '|' || ID_GRUPO FROM SIS_USUARIOS"),
              QStringList{"LZJZLJ|LZJZLJ|ADMINISTRADOR DO SISTEMA|" + grupo});
    // The password is kept as a hash that the login compares without regard to case.
    const QString senha = valores("SELECT TX_SENHA FROM SIS_USUARIOS").value(0);
    EXPECT_NE(senha, "LZJZLJ");
    // A lower-case form matches but a shorter one does not, so the comparison ignores case and is
    // not a prefix match.
    EXPECT_TRUE(SenhaConfere("lzjzlj", senha));
    EXPECT_FALSE(SenhaConfere("LZJZL", senha));
    EXPECT_EQ(valores("SELECT COUNT(*) FROM SIS_USUARIOS WHERE TX_SENHA2 IS NULL"), QStringList{"1"});
    EXPECT_EQ(valores("SELECT ID_EMPRESA || '|' || TX_NOME FROM SIS_EMPRESA"), QStringList{"1|NOME DA EMPRESA"});
    EXPECT_EQ(valores("SELECT CD_VERSAO FROM SIS_VERSAO"),
              QStringList{VersionInfo::program().fileVersion.section(u'.', 0, 1)});
    EXPECT_EQ(valores("SELECT ID_INTERNET FROM SIS_INTERNET"), QStringList{"1"});
    EXPECT_EQ(valores("SELECT ID_BACKUP FROM SIS_BACKUP"), QStringList{"1"});
    // Besides the counters, the row that the seeding locks.
    EXPECT_EQ(valores("SELECT TX_TABELA || '=' || ID_CODIGO FROM SIS_CODIGOS ORDER BY TX_TABELA"),
              QStringList({"SEMEADURA=0", "SIS_GRUPOS=1", "SIS_USUARIOS=1"}));

    // A second start on the same database checks that seeding runs only once.
    fecharSistema();
    EXPECT_EQ(dtmSistema(), nullptr);
    ASSERT_NE(criarSistema(), nullptr);
    for (const char *tabela : {"SIS_GRUPOS", "SIS_USUARIOS", "SIS_EMPRESA", "SIS_VERSAO", "SIS_INTERNET", "SIS_BACKUP"})
        EXPECT_EQ(contar(tabela), 1) << tabela;
    // The counters did not advance either.
    EXPECT_EQ(valores("SELECT TX_TABELA || '=' || ID_CODIGO FROM SIS_CODIGOS ORDER BY TX_TABELA"),
              QStringList({"SEMEADURA=0", "SIS_GRUPOS=1", "SIS_USUARIOS=1"}));
    EXPECT_FALSE(terminador.encerrou());
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(InicioSistemaTest, SeededAdministratorComesFromTheSettings)
{
    escreverIni(iniPadrao() + "UsuarioAdministrador=GERENTE\nSenhaAdministrador=Caixa#2024\n");
    ASSERT_NE(criarSistema(), nullptr);
    EXPECT_EQ(valores("SELECT TX_USUARIO || '|' || TX_NOME FROM SIS_USUARIOS"), QStringList{"GERENTE|GERENTE"});
    // The password from the settings matches in lower case, so it was hashed without regard to
    // case.
    EXPECT_TRUE(SenhaConfere("caixa#2024", valores("SELECT TX_SENHA FROM SIS_USUARIOS").value(0)));
}

TEST_F(InicioSistemaTest, MailRowIsCopiedFromTheCompanyRow)
{
    // The company row is already there: seeding keeps it and copies its mail fields into
    // SIS_INTERNET.
    executar("INSERT INTO SIS_EMPRESA (ID_EMPRESA, TX_NOME, TX_EMAIL_CONTA, TX_EMAIL_USUARIO, TX_EMAIL_SENHA, "
             "TX_EMAIL_SMTP, TX_EMAIL_POP) VALUES (1, 'LOJA', 'conta', 'usuario', 'senha', 'smtp.loja', 'pop.loja')");
    ASSERT_NE(criarSistema(), nullptr);
    EXPECT_EQ(valores("SELECT TX_NOME FROM SIS_EMPRESA"), QStringList{"LOJA"});
    EXPECT_EQ(valores("SELECT ID_INTERNET || '|' || TX_EMAIL_CONTA || '|' || TX_EMAIL_USUARIO "
                      "|| '|' || TX_EMAIL_SMTP || '|' || TX_EMAIL_POP FROM SIS_INTERNET"),
              QStringList{"1|conta|usuario|smtp.loja|pop.loja"});
    // The password is copied as stored, encrypted from then on.
    EXPECT_EQ(SenhaEmailClara(valores("SELECT TX_EMAIL_SENHA FROM SIS_INTERNET").value(0)), QStringLiteral("senha"));
}

TEST_F(InicioSistemaTest, UpdateInProgressStopsBeforeTheDatabase)
{
    escreverIni(iniPadrao() + QString::fromUtf8("[Atualização]\nSituação=S\n"));
    dialogs->Answer(DialogService::Ok);
    // An update in progress stops the start before any connection is made.
    EXPECT_EQ(criarSistema(), nullptr);
    EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8("O Velquora está sendo atualizado no momento.\r\rPor "
                                                                "favor, aguarde alguns instantes para tentar novamente.")});
    EXPECT_EQ(dialogs->shown().front().kind, DialogService::Kind::Warning);
    EXPECT_EQ(terminador.codigos(), std::vector<int>{1});
    EXPECT_EQ(dtmSistema(), nullptr);
    // Nothing was seeded, so the database was not touched.
    EXPECT_EQ(contar("SIS_GRUPOS"), 0);
}

TEST_F(InicioSistemaTest, TheFirstParameterChoosesTheDatabase)
{
    const QString banco = database().path();
    const QString outro = caminhoPrograma() + "nao-existe.fdb";
    struct Caso {
        const char *parametro;
        QString ini;
        bool conecta;
    };
    // Each case gives the first argument, the ini text and whether a connection follows; outro
    // names a file that does not exist, so only the key that holds banco connects.
    const Caso casos[] = {
        {"BD=002", QString("[Dados]\nDir=%1\n[Bancos]\nDir002=%2\n").arg(outro, banco), true},
        {"BD=7", QString("[Dados]\nDir=%1\n[Bancos]\nDir7=%2\n").arg(outro, banco), true},
        // Only the three characters after "BD=" count.
        {"BD=0031", QString("[Dados]\nDir=%1\n[Bancos]\nDir003=%2\n").arg(outro, banco), true},
        // The comparison with "BD=" is case-sensitive: [Dados] Dir is used.
        {"bd=001", QString("[Dados]\nDir=%1\n[Bancos]\nDir001=%2\nDirbd=%2\n").arg(banco, outro), true},
        {"", QString("[Dados]\nDir=%1\n").arg(banco), true},
        // A configured but empty key stops the program although the file exists.
        {"BD=003", QString("[Dados]\nDir=%1\n[Bancos]\nDir003=\n").arg(banco), false},
        {"BD=004", QString("[Dados]\nDir=%1\n").arg(banco), false},
        {"", QString("[Bancos]\nDir001=%1\n").arg(banco), false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.parametro);
        escreverIni(caso.ini + "[Sistema]\nAjustarDataHora=0\n");
        // The first entry is the program name; the parameter, when there is one, is the first real
        // argument.
        QStringList argumentos{"ovani"};
        // An empty parameter means no argument at all.
        if (*caso.parametro)
            argumentos << caso.parametro;
        ScopedScriptedDialogs dialogosDoCaso;
        ScopedTerminador terminadorDoCaso;
        // Only the failing cases expect a box to answer.
        if (!caso.conecta)
            dialogosDoCaso->Answer(DialogService::Ok);
        TdtmSistema *criado = criarSistema(argumentos);
        if (caso.conecta) {
            ASSERT_NE(criado, nullptr);
            EXPECT_EQ(criado->CaminhoBanco, banco);
            EXPECT_TRUE(criado->IBODatabase.Connected());
            EXPECT_TRUE(dialogosDoCaso->texts().isEmpty());
        } else {
            EXPECT_EQ(criado, nullptr);
            EXPECT_EQ(dialogosDoCaso->texts(), QStringList{MensagemSemBanco});
            EXPECT_EQ(dialogosDoCaso->shown().front().kind, DialogService::Kind::Error);
            EXPECT_EQ(terminadorDoCaso.codigos(), std::vector<int>{1});
        }
        // Closed each round, so the next case starts without a module.
        fecharSistema();
    }
}

TEST_F(InicioSistemaTest, MissingSistemaIniStopsTheProgram)
{
    QFile::remove(caminhoPrograma() + "sistema.ini");
    dialogs->Answer(DialogService::Ok);
    EXPECT_EQ(criarSistema(), nullptr);
    // A missing ini gives the same no-database message.
    EXPECT_EQ(dialogs->texts(), QStringList{MensagemSemBanco});
    EXPECT_TRUE(terminador.encerrou());
}

TEST_F(InicioSistemaTest, DatabaseVersionMustBeTheStartOfTheProgramVersion)
{
    const QString programa = VersionInfo::program().fileVersion;
    // The cases below depend on this exact program version.
    ASSERT_EQ(programa, "2.80.255.0");
    struct Caso {
        const char *versaoBanco;
        bool aceita;
    };
    const Caso casos[] = {
        {"2.81", false}, {"2.80.255.1", false}, {"2.80.3", false}, {"2.8O", false},
        {"2.80", true}, {"2.80.255.0", true}, {"2", true}, {"", true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.versaoBanco);
        // One version row per case, replaced each round.
        executar("DELETE FROM SIS_VERSAO");
        executar(QString("INSERT INTO SIS_VERSAO (CD_VERSAO) VALUES ('%1')").arg(caso.versaoBanco));
        ScopedScriptedDialogs dialogosDoCaso;
        ScopedTerminador terminadorDoCaso;
        if (!caso.aceita)
            dialogosDoCaso->Answer(DialogService::Ok);
        TdtmSistema *criado = criarSistema();
        if (caso.aceita) {
            ASSERT_NE(criado, nullptr);
            EXPECT_EQ(criado->Versao, programa);
            EXPECT_FALSE(terminadorDoCaso.encerrou());
        } else {
            EXPECT_EQ(criado, nullptr);
            EXPECT_EQ(dialogosDoCaso->texts(),
                      QStringList{QString::fromUtf8("A versão do banco de dados (%1) é diferente da versão do programa "
                                                    "(2.80.255.0). Por favor atualize o seu sistema.")
                                      .arg(caso.versaoBanco)});
            EXPECT_EQ(dialogosDoCaso->shown().front().kind, DialogService::Kind::Error);
            EXPECT_EQ(terminadorDoCaso.codigos(), std::vector<int>{1});
            // A refused database is left as it was: nothing is seeded.
            EXPECT_EQ(contar("SIS_USUARIOS"), 0);
        }
        fecharSistema();
    }
}

TEST_F(InicioSistemaTest, SettingsFormatsAndLoginStateAfterTheStart)
{
    // Formats are set to invariant first, so the values below must come from the start.
    FormatSettings::setCurrent(FormatSettings::invariant());
    escreverIni(iniPadrao());
    TdtmSistema &s = sistema();
    const FormatSettings &formatos = FormatSettings::current();
    EXPECT_EQ(formatos.decimalSeparator, u',');
    EXPECT_EQ(formatos.thousandSeparator, u'.');
    EXPECT_EQ(formatos.dateSeparator, u'/');
    EXPECT_EQ(formatos.shortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(formatos.currencyString, "");
    EXPECT_EQ(formatos.currencyDecimals, 2);
    EXPECT_EQ(s.CaminhoSistema, caminhoPrograma());
    EXPECT_EQ(s.CaminhoBanco, database().path());
    EXPECT_FALSE(s.AjustarRelogio);
    EXPECT_EQ(s.IdUsuario, 0);
    EXPECT_TRUE(s.NomeUsuario.isEmpty());
    EXPECT_TRUE(s.Modulo.isEmpty());
    EXPECT_TRUE(s.NotasVersao.isEmpty());
    EXPECT_EQ(s.Versao, VersionInfo::program().fileVersion);
    // The datasets the other windows rely on stay open from the connect on.
    for (Query *aberto : {&s.tblUsuarios, &s.tblGrupos, &s.tblAcessos, &s.tblGruposAcessos})
        EXPECT_TRUE(aberto->Active()) << aberto->Name().toStdString();
    // The group lookup already holds the seeded group's name right after the start.
    EXPECT_EQ(s.tblUsuarios.FieldByName("TX_GRUPO").AsString(), "ADMINISTRADOR DO SISTEMA");
}

TEST_F(InicioSistemaTest, ReceiptPrinterSettingsComeFromTheCompanyFolderInTheHomeFolder)
{
    TdtmSistema &padrao = sistema();
    // The path is under a Velquora folder in the home folder even when that file does not exist.
    EXPECT_EQ(padrao.ArquivoImpressora40(), pastaHome() + "/Velquora/sistema.ini");
    // These are the values used when the file is absent.
    EXPECT_EQ(impressora40(padrao), QStringList({"LPT1", "9", "N", "1", "M", "P"}));
    fecharSistema();

    ASSERT_TRUE(QDir().mkpath(pastaHome() + "/Velquora"));
    QFile ini(pastaHome() + "/Velquora/sistema.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The file is written in Windows-1252, and its accented keys are still found.
    ini.write(Win1252::encode(QString::fromUtf8(
        "[Impressora40]\r\nNome=epson\r\nAvanço=4\r\nCortar=s\r\nVias=2\r\nTipo=t\r\nImpressão=g\r\n")));
    ini.close();
    // Text values come back in upper case, so epson becomes EPSON; numbers come back as written.
    EXPECT_EQ(impressora40(sistema()), QStringList({"EPSON", "4", "S", "2", "T", "G"}));
}

TEST_F(InicioSistemaTest, SystemReportPipelineFields)
{
    TdtmSistema &s = sistema();
    EXPECT_EQ(s.pplSistemaGetFieldValue("CD_VERSAO").toString(), "2.80.255.0");
    EXPECT_EQ(s.pplSistemaGetFieldValue("TX_MODULO").toString(), "Ovani");
    EXPECT_EQ(s.pplSistemaGetFieldValue("TX_SISTEMA").toString(), "Velquora");
    // Field names must match exactly: a lower-case name or an unknown one gives an invalid value.
    EXPECT_FALSE(s.pplSistemaGetFieldValue("cd_versao").isValid());
    EXPECT_FALSE(s.pplSistemaGetFieldValue("TX_OUTRO").isValid());
}

// An older database: TX_SENHA 20 characters wide, the password and its
// confirmation in clear.
TEST_F(InicioSistemaTest, OlderUsersTableIsWidenedOnceAndLosesTheClearConfirmation)
{
    executar("DROP TABLE SIS_USUARIOS");
    executar("CREATE TABLE SIS_USUARIOS (ID_USUARIO INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(60), "
             "TX_USUARIO VARCHAR(20), TX_DESCRICAO VARCHAR(100), TX_SENHA VARCHAR(20), TX_SENHA2 VARCHAR(20), "
             "ID_GRUPO INTEGER, TP_CENTROSCUSTO VARCHAR(1), DT_ATUALIZACAO DATE)");
    executar("INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_NOME, TX_USUARIO, TX_SENHA, TX_SENHA2) "
             "VALUES (1, 'MARIA', 'MARIA', 'segredo', 'segredo')");
    // The declared width of TX_SENHA, read from Firebird's system tables.
    const QString largura = "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                            "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'SIS_USUARIOS' AND "
                            "R.RDB$FIELD_NAME = 'TX_SENHA'";
    // Firebird raises a table's format number with each change to its structure, so an equal
    // number later means no change.
    const QString formato = "SELECT RDB$FORMAT FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SIS_USUARIOS'";
    ASSERT_EQ(valores(largura), QStringList{"20"});

    ASSERT_NE(criarSistema(), nullptr);
    // Widened to 128 characters.
    EXPECT_EQ(valores(largura), QStringList{"128"});
    // The clear confirmation has been emptied.
    EXPECT_EQ(valores("SELECT COALESCE(TX_SENHA2, '-') FROM SIS_USUARIOS"), QStringList{"-"});
    // The password stays until the login accepts it and rewrites it.
    const QString senha = valores("SELECT TX_SENHA FROM SIS_USUARIOS").value(0);
    EXPECT_TRUE(SenhaEmTextoClaro(senha));
    EXPECT_TRUE(SenhaConfere("SEGREDO", senha));
    EXPECT_EQ(contar("SIS_USUARIOS"), 1);
    const QStringList formatoDepois = valores(formato);

    // Later starts change the table no more.
    fecharSistema();
    ASSERT_NE(criarSistema(), nullptr);
    EXPECT_EQ(valores(formato), formatoDepois);
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_TRUE(arquivosLog().isEmpty());
}

TEST_F(InicioSistemaTest, ConnectionFailuresEndTheProgramWithTheirMessage)
{
    struct Caso {
        QString banco;
        QString mensagem;
    };
    // A closed port gives the connect message with the path; a missing local file gives the
    // general inconsistency message.
    const Caso casos[] = {
        // Nothing listens on port 1 of this computer.
        {"localhost/1:/dados/ovani.fdb",
         QString::fromUtf8("Não foi possível conectar ao banco:localhost/1:/dados/ovani.fdb\r\rPor favor, contacte o "
                           "administrador da rede.")},
        {caminhoPrograma() + "nao-existe.fdb",
         QString::fromUtf8("Ocorreu uma inconsistência ao realizar esta operação.\r\rA execução do sistema será "
                           "interrompida neste momento.\r\rPor favor, comunique esta ocorrência ao administrador do "
                           "sistema.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.banco.toStdString());
        // Only a database path and one [Sistema] setting, with no [Bancos] section.
        escreverIni(QString("[Dados]\nDir=%1\n[Sistema]\nAjustarDataHora=0\n").arg(caso.banco));
        ScopedScriptedDialogs dialogosDoCaso;
        ScopedTerminador terminadorDoCaso;
        dialogosDoCaso->Answer(DialogService::Ok);
        EXPECT_EQ(criarSistema(), nullptr);
        EXPECT_EQ(dialogosDoCaso->texts(), QStringList{caso.mensagem});
        EXPECT_EQ(terminadorDoCaso.codigos(), std::vector<int>{1});
    }
    // Each failure was logged beside the program before its message.
    EXPECT_EQ(textoLog().count(QString(82, u'=')), 2);
}

TEST_F(InicioSistemaTest, ADatabaseErrorThatEndsTheProgramStopsTheSeeding)
{
    // The check rejects the default company name, so seeding fails at the company row.
    executar("ALTER TABLE SIS_EMPRESA ADD CONSTRAINT CK_SEM_NOME_PADRAO CHECK (TX_NOME <> 'NOME DA EMPRESA')");
    dialogs->Answer(DialogService::Ok);
    EXPECT_EQ(criarSistema(), nullptr);
    EXPECT_EQ(dialogs->lastText().left(32), QString::fromUtf8("Ocorreu uma inconsistência ao re"));
    EXPECT_EQ(terminador.codigos(), std::vector<int>{1});
    // The group seeded before the failure stays; the company, version and backup rows after it are
    // never written.
    EXPECT_EQ(contar("SIS_GRUPOS"), 1);
    EXPECT_EQ(contar("SIS_EMPRESA"), 0);
    EXPECT_EQ(contar("SIS_VERSAO"), 0);
    EXPECT_EQ(contar("SIS_BACKUP"), 0);
}
