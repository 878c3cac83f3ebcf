/*
 * Creates and wires the system data module. The constructor binds every system dataset to the one
 * connection, registers the module as the base windows' services and runs DataModuleCreate.
 * DataModuleCreate reads sistema.ini, picks the database, sets the credentials and error handler,
 * and prepares the datasets' SQL and rules before any of them opens. It then calls
 * tmrConexaoTimer, which connects, checks the version, upgrades the schema, sets the clock, widens
 * old columns and seeds empty tables, in that order. The other methods are helpers the modules
 * call later: record stamps, passwords, the rights picture and the release-note flag kept in the
 * registry.
 */
#include "core/udtmSistema.h"

#include "core/EncerrarPrograma.h"
#include "core/FuncoesSistema.h"
#include "core/LoginBanco.h"
#include "core/RegrasDataset.h"
#include "core/SenhaEmail.h"
#include "core/Senhas.h"
#include "core/uAppVerInfo.h"
#include "core/uRegistrySetting.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/IniFile.h"
#include "platform/base/SystemInfo.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/ui/DialogService.h"

#include <QDir>

namespace {

// Description of both the group and the user that an empty database is seeded with.
const QString Administradores = QStringLiteral("ADMINISTRADOR DO SISTEMA");
// The width TX_SENHA needs for a password hash.
constexpr int LarguraSenha = 128;

// Reads a dataset again (or for the first time), so that it shows what the
// other workstations have committed.
void lerDeNovo(Query &tabela)
{
    // An open dataset is refreshed and a closed one is opened, so either way it holds the rows as
    // they are now.
    if (tabela.Active())
        tabela.Refresh();
    else
        tabela.Open();
}

// "2.80" of "2.80.255.0": the version a new database is stamped with, which
// every build of that version accepts.
QString versaoDoBanco(const QString &versaoArquivo)
{
    // Fields 0 and 1 of the dot-separated text; a version with no dot, such as "3", comes back
    // whole.
    return versaoArquivo.section(u'.', 0, 1);
}

} // namespace

TdtmSistema *dtmSistema()
{
    return InstanciaGlobal<TdtmSistema>::atual();
}

// Every dataset takes IBODatabase, which is declared before them in the class, so it is already
// constructed here; moving its declaration below theirs would hand them an unconstructed
// connection.
TdtmSistema::TdtmSistema(const QStringList &argumentos, QObject *owner)
    : QObject(owner),
      qryConsulta(IBODatabase),
      IB_Script(IBODatabase),
      tblEmpresa(IBODatabase),
      tblCodigos(IBODatabase),
      tblNumeracao(IBODatabase),
      tblUsuarios(IBODatabase),
      tblGruposUsuarios(IBODatabase),
      tblUsuariosCentrosCusto(IBODatabase),
      tblUsuariosAcessos(IBODatabase),
      tblGrupos(IBODatabase),
      tblAcessos(IBODatabase),
      tblGruposAcessos(IBODatabase),
      tblVersao(IBODatabase),
      tblRelatorios(IBODatabase),
      tblImpressoras(IBODatabase),
      tblInternet(IBODatabase),
      tblBackup(IBODatabase),
      tblIdentificacaoISO(IBODatabase),
      tblServerDateTime(IBODatabase),
      AppVerInfo(new TAppVerInfo(this)),
      regOcultarNotas(new TRegistrySetting(this))
{
    setObjectName(QStringLiteral("dtmSistema"));
    // Registered before DataModuleCreate, so the base windows can reach the module even if
    // creation ends the program.
    SetBaseFormServices(this);
    DataModuleCreate(argumentos);
}

TdtmSistema::~TdtmSistema()
{
    // Cleared only while this module is still the registered one, so another module's registration
    // is left alone.
    if (baseFormServices() == this)
        SetBaseFormServices(nullptr);
}

void TdtmSistema::DataModuleCreate(const QStringList &argumentos)
{
    IBODatabase.Disconnect();
    // Resets the process-wide formats to the defaults before anything reads or shows a date or
    // number.
    FormatSettings::setCurrent(FormatSettings());
    CaminhoSistema = ProgramFolder();

    const IniFile ini(CaminhoSistema + QStringLiteral("sistema.ini"));
    // Only an exact "S" blocks the start; a missing key reads "N".
    if (ini.ReadString(QStringLiteral("Atualização"), QStringLiteral("Situação"), QStringLiteral("N")) == u"S") {
        Dialogs().Warning(QStringLiteral("O Velquora está sendo atualizado no momento.\r\rPor favor, aguarde alguns "
                                         "instantes para tentar novamente."));
        EncerrarPrograma();
    }
    // "BD=002" chooses [Bancos] Dir002; the comparison is case-sensitive.
    const QString primeiro = argumentos.value(1);
    // With no first parameter value(1) is empty and [Dados] Dir is used; mid(3, 3) keeps at most
    // three characters, so "BD=0021" also picks Dir002 and "BD=" picks the key "Dir".
    const QString caminho = primeiro.startsWith(QStringLiteral("BD="))
        ? ini.ReadString(QStringLiteral("Bancos"), QStringLiteral("Dir") + primeiro.mid(3, 3), QString())
        : ini.ReadString(QStringLiteral("Dados"), QStringLiteral("Dir"), QString());
    // Covers both a missing file and a missing key, since either gives an empty path.
    if (caminho.isEmpty()) {
        Dialogs().Error(QStringLiteral("Não foi encontrado o arquivo de configuração SISTEMA.INI.\r\rPor favor "
                                       "verifique o diretório do executável ou as propriedades do atalho."));
        EncerrarPrograma();
    }
    AjustarRelogio = ini.ReadBool(QStringLiteral("Sistema"), QStringLiteral("AjustarDataHora"), true);
    // Credentials live in the settings, never in the program.
    const LoginBanco login = LerLoginBanco(ini);
    m_usuarioBanco = login.usuario;
    m_senhaBanco = login.senha;
    // The administrator's login and password are used only to seed the first user when
    // SIS_USUARIOS is empty.
    m_loginAdministrador =
        ini.ReadString(QStringLiteral("Sistema"), QStringLiteral("UsuarioAdministrador"), QStringLiteral("LZJZLJ"));
    m_senhaAdministrador =
        ini.ReadString(QStringLiteral("Sistema"), QStringLiteral("SenhaAdministrador"), QStringLiteral("LZJZLJ"));

    CaminhoBanco = caminho;
    IBODatabase.SetDatabaseName(caminho);
    IBODatabase.SetUser(m_usuarioBanco);
    IBODatabase.SetPassword(m_senhaBanco);
    // Every error of this connection goes to IBODatabaseError with IBODatabase as its sender.
    IBODatabase.SetErrorHandler([this](const DatabaseError &error) { return IBODatabaseError(IBODatabase, error); });
    // Lets corrigirTabelas run statements that fail on some databases without stopping the start.
    IB_Script.SetIgnoreErrors(true);
    // The datasets get their SQL and rules before tmrConexaoTimer, because connecting opens
    // tblVersao and seeding appends rows that need the id and stamp rules.
    prepararDatasets();
    tmrConexaoTimer();

    // The printer settings come from a file in the user's home folder and need no connection.
    lerImpressora40();
    NotasVersao.clear();
    // LerOcultarNotas and GravarOcultarNotas use this path, built from the version information's
    // company and file name.
    regOcultarNotas->setPath(
        QStringLiteral("Software\\%1\\%2").arg(AppVerInfo->CompanyName(), AppVerInfo->OriginalFilename()));
    regOcultarNotas->setValueName(QStringLiteral("OcultarNotas"));
    regOcultarNotas->setValueType(TKeyType::vtInteger);
}

QString TdtmSistema::ArquivoImpressora40() const
{
    // A home folder H and company C give "H/C/sistema.ini".
    return QDir::homePath() + u'/' + AppVerInfo->CompanyName() + QStringLiteral("/sistema.ini");
}

void TdtmSistema::lerImpressora40()
{
    const IniFile ini(ArquivoImpressora40());
    const QString secao = QStringLiteral("Impressora40");
    // Text settings are upper-cased, so the default "lpt1" becomes "LPT1"; the numeric defaults 9
    // and 1 match the header's initial values.
    Impressora40Nome = ini.ReadString(secao, QStringLiteral("Nome"), QStringLiteral("lpt1")).toUpper();
    Impressora40Avanco = ini.ReadInteger(secao, QStringLiteral("Avanço"), 9);
    Impressora40Cortar = ini.ReadString(secao, QStringLiteral("Cortar"), QStringLiteral("N")).toUpper();
    Impressora40Vias = ini.ReadInteger(secao, QStringLiteral("Vias"), 1);
    Impressora40Tipo = ini.ReadString(secao, QStringLiteral("Tipo"), QStringLiteral("M")).toUpper();
    Impressora40Impressao = ini.ReadString(secao, QStringLiteral("Impressão"), QStringLiteral("P")).toUpper();
}

void TdtmSistema::prepararDatasets()
{
    // Only names the dataset and sets its SQL; nothing is opened here.
    const auto preparar = [](Query &query, const char *nome, const QString &sql) {
        query.SetName(QString::fromLatin1(nome));
        query.SetSQL(sql);
    };
    // Turns a member function of this module into the dataset's callback, bound to this instance.
    const auto evento = [this](void (TdtmSistema::*handler)(Dataset &)) {
        return [this, handler](Dataset &dataset) { (this->*handler)(dataset); };
    };

    // A new user joins the current group (none when the groups are closed
    // or empty).
    const auto grupoAtual = [this] {
        // Null when the groups dataset is closed, so a user appended then gets no group.
        return tblGrupos.Active() ? tblGrupos.FieldByName(QStringLiteral("ID_GRUPO")).Value() : QVariant();
    };

    // No SQL yet: each use sets its own text before opening or executing.
    preparar(qryConsulta, "qryConsulta", QString());

    preparar(tblEmpresa, "tblEmpresa", QStringLiteral("SELECT * FROM SIS_EMPRESA"));
    RegrasDataset(tblEmpresa, this).Carimbo();
    CifrarSenhaEmailAoGravar(tblEmpresa);

    preparar(tblCodigos, "tblCodigos", QStringLiteral("SELECT * FROM SIS_CODIGOS"));

    preparar(tblNumeracao, "tblNumeracao", QStringLiteral("SELECT * FROM SIS_NUMERACAO ORDER BY TX_DESCRICAO"));
    tblNumeracao.BeforePost = evento(&TdtmSistema::tblNumeracaoBeforePost);
    RegrasDataset(tblNumeracao, this).Carimbo();

    preparar(tblGrupos, "tblGrupos", QStringLiteral("SELECT * FROM SIS_GRUPOS ORDER BY TX_DESCRICAO"));
    RegrasDataset(tblGrupos, this).Id(QStringLiteral("ID_GRUPO"), QStringLiteral("SIS_GRUPOS")).Carimbo();

    preparar(tblUsuarios, "tblUsuarios", QStringLiteral("SELECT * FROM SIS_USUARIOS ORDER BY TX_NOME"));
    tblUsuarios.SetKeyLinks(QStringLiteral("SIS_USUARIOS.ID_USUARIO"));
    // TX_GRUPO looks up the group's TX_DESCRICAO in tblGrupos by ID_GRUPO, with a width of 60.
    tblUsuarios.AddLookupField(QStringLiteral("TX_GRUPO"), QStringLiteral("ID_GRUPO"), tblGrupos,
                               QStringLiteral("ID_GRUPO"), QStringLiteral("TX_DESCRICAO"), 60);
    // The users' own key is ID_USUARIO: their rows carry the date alone.
    RegrasDataset(tblUsuarios, this)
        .Id(QStringLiteral("ID_USUARIO"), QStringLiteral("SIS_USUARIOS"))
        .Padrao(QStringLiteral("ID_GRUPO"), grupoAtual)
        .CarimboData();
    CifrarSenhaEmailAoGravar(tblUsuarios);

    preparar(tblGruposUsuarios, "tblGruposUsuarios",
             QStringLiteral("SELECT ID_USUARIO, TX_NOME, TX_USUARIO, TX_DESCRICAO, TX_SENHA, TX_SENHA2, ID_GRUPO, "
                            "ID_FUNCIONARIO, TP_DESATIVADA, TP_BLOQUEADA, TP_ALTERAR_LOGON, TP_ALTERAR_SENHA, "
                            "TP_VALIDADE, DT_SENHA, DT_ATUALIZACAO FROM SIS_USUARIOS WHERE ID_GRUPO = :ID_GRUPO "
                            "ORDER BY TX_NOME"));
    tblGruposUsuarios.SetKeyLinks(QStringLiteral("SIS_USUARIOS.ID_USUARIO"));
    // Detail of tblGrupos: the :ID_GRUPO parameter follows the group's current row.
    tblGruposUsuarios.SetMasterSource(&tblGrupos, QStringLiteral("ID_GRUPO"));
    RegrasDataset(tblGruposUsuarios, this)
        .Id(QStringLiteral("ID_USUARIO"), QStringLiteral("SIS_USUARIOS"))
        .Padrao(QStringLiteral("ID_GRUPO"), grupoAtual)
        .CarimboData();

    preparar(tblUsuariosCentrosCusto, "tblUsuariosCentrosCusto",
             QStringLiteral("SELECT U.ID_USUARIO, U.ID_CENTROCUSTO, C.TX_TITULO FROM SIS_USUARIOS_CENTROSCUSTO U "
                            "JOIN QSV_CENTROSCUSTO C ON C.ID_CENTROCUSTO = U.ID_CENTROCUSTO "
                            "WHERE U.ID_USUARIO = :ID_USUARIO ORDER BY C.TX_TITULO"));
    tblUsuariosCentrosCusto.SetKeyLinks(
        QStringLiteral("SIS_USUARIOS_CENTROSCUSTO.ID_USUARIO;SIS_USUARIOS_CENTROSCUSTO.ID_CENTROCUSTO"));
    // Detail of tblUsuarios through :ID_USUARIO, so it lists the current user's cost centres by
    // title.
    tblUsuariosCentrosCusto.SetMasterSource(&tblUsuarios, QStringLiteral("ID_USUARIO"));

    // Declared as the users' detail, but its condition holds no row.
    preparar(tblUsuariosAcessos, "tblUsuariosAcessos",
             QStringLiteral("SELECT * FROM SIS_USUARIOS_ACESSOS WHERE ID_USUARIO = :ID_USUARIO AND 1=2"));
    tblUsuariosAcessos.SetMasterSource(&tblUsuarios, QStringLiteral("ID_USUARIO"));

    preparar(tblAcessos, "tblAcessos", QStringLiteral("SELECT * FROM SIS_ACESSOS"));
    RegrasDataset(tblAcessos, this).Id(QStringLiteral("ID_ACESSO"), QStringLiteral("SIS_ACESSOS"));

    preparar(tblGruposAcessos, "tblGruposAcessos",
             QStringLiteral("SELECT G.*, A.CD_ACESSO, A.TX_DESCRICAO, A.ID_PARENT FROM SIS_GRUPOS_ACESSOS G "
                            "JOIN SIS_ACESSOS A ON A.ID_ACESSO = G.ID_ACESSO WHERE G.ID_GRUPO = :ID_GRUPO "
                            "ORDER BY A.CD_ACESSO"));
    tblGruposAcessos.SetKeyLinks(QStringLiteral("SIS_GRUPOS_ACESSOS.ID_GRUPO;SIS_GRUPOS_ACESSOS.ID_ACESSO"));
    tblGruposAcessos.SetMasterSource(&tblGrupos, QStringLiteral("ID_GRUPO"));
    // NR_IMAGEM is not a column; tblGruposAcessosCalcFields fills it for each row.
    tblGruposAcessos.AddCalculatedField(QStringLiteral("NR_IMAGEM"), FieldType::Integer);
    tblGruposAcessos.OnCalcFields = evento(&TdtmSistema::tblGruposAcessosCalcFields);
    RegrasDataset(tblGruposAcessos, this).Carimbo();

    preparar(tblVersao, "tblVersao", QStringLiteral("SELECT * FROM SIS_VERSAO"));

    preparar(tblRelatorios, "tblRelatorios", QStringLiteral("SELECT * FROM SIS_RELATORIOS ORDER BY TX_RELATORIO"));
    tblRelatorios.SetKeyLinks(QStringLiteral("SIS_RELATORIOS.ID_RELATORIO"));
    RegrasDataset(tblRelatorios, this).Id(QStringLiteral("ID_RELATORIO"), QStringLiteral("SIS_RELATORIOS")).Carimbo();

    preparar(tblImpressoras, "tblImpressoras", QStringLiteral("SELECT * FROM SIS_IMPRESSORAS"));
    RegrasDataset(tblImpressoras, this)
        .Id(QStringLiteral("ID_IMPRESSORA"), QStringLiteral("SIS_IMPRESSORAS"))
        .Carimbo();

    preparar(tblInternet, "tblInternet", QStringLiteral("SELECT * FROM SIS_INTERNET"));
    CifrarSenhaEmailAoGravar(tblInternet);
    preparar(tblBackup, "tblBackup", QStringLiteral("SELECT * FROM SIS_BACKUP"));

    preparar(tblIdentificacaoISO, "tblIdentificacaoISO", QStringLiteral("SELECT * FROM QLT_IDENTIFICACOES"));
    // Its ids come from the counter key SIS_IDENTIFICACAO, not from the table's name.
    RegrasDataset(tblIdentificacaoISO, this)
        .Id(QStringLiteral("ID_IDENTIFICACAO"), QStringLiteral("SIS_IDENTIFICACAO"))
        .Carimbo();

    // RDB$DATABASE has one row, so this gives exactly one DT_SERVIDOR.
    preparar(tblServerDateTime, "tblServerDateTime",
             QStringLiteral("SELECT CURRENT_TIMESTAMP AS DT_SERVIDOR FROM RDB$DATABASE"));
}

void TdtmSistema::tmrConexaoTimer()
{
    // A failure goes through IBODatabaseError, which ends the program for
    // the connection errors; a refusal that it offers to retry goes on once
    // the user has the connection back.
    try {
        // Ending the program always goes up; an EAbort is swallowed only when the connection is up
        // by the time it arrives, and any other exception goes up untouched.
        IBODatabase.Connect();
    } catch (const EProgramaEncerrado &) {
        throw;
    } catch (const EAbort &) {
        if (!IBODatabase.Connected())
            throw;
    }
    // Called here after the first connect; the header says it also runs after a reconnect.
    IBODatabaseAfterConnect();
    // A database made by an older release gets what this one adds; what its
    // rows do not allow is logged and left off.
    const SchemaUpgrade::Result atualizacao =
        SchemaInstaller::upgrade(IBODatabase, SchemaInstaller::programSchemaFolder(), [this](const QString &texto) {
            GravarLog(AppVerInfo->OriginalFilename(), AppVerInfo->FileVersion(), texto);
        });
    // True when at least one upgrade step ran.
    EsquemaAtualizado = atualizacao.executed > 0;
    // Uses the server's time, read through the connection just made.
    if (AjustarRelogio)
        AjustarDataHora(DataHoraServidor());
    // The columns are fixed before seeding, since seeding the administrator writes a password hash
    // that needs the wider TX_SENHA.
    corrigirTabelas();
    semearTabelas();
}

void TdtmSistema::IBODatabaseAfterConnect()
{
    tblVersao.Open();
    // With no file version the version check is skipped.
    Versao = AppVerInfo->FileVersion();
    if (!Versao.isEmpty()) {
        const QString versaoBanco = tblVersao.FieldByName(QStringLiteral("CD_VERSAO")).AsString();
        // "2.80" accepts "2.80.255.0"; a longer database version is compared
        // with the whole file version, and fails.
        if (versaoBanco != Versao.left(versaoBanco.size())) {
            tblVersao.Close();
            Dialogs().Error(QStringLiteral("A versão do banco de dados (%1) é diferente da versão do programa (%2). "
                                           "Por favor atualize o seu sistema.")
                                .arg(versaoBanco, AppVerInfo->FileVersion()));
            EncerrarPrograma();
        }
    }
    tblVersao.Close();
}

void TdtmSistema::corrigirTabelas()
{
    // A password hash needs a wider TX_SENHA than older databases have.
    qryConsulta.SetSQL(QStringLiteral(
        "SELECT F.RDB$CHARACTER_LENGTH AS LARGURA FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
        "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'SIS_USUARIOS' "
        "AND R.RDB$FIELD_NAME = 'TX_SENHA'"));
    qryConsulta.Open();
    // No row, meaning no such column, leaves the width alone.
    const bool estreita = !qryConsulta.IsEmpty() && qryConsulta.FieldByName(QStringLiteral("LARGURA")).AsInteger() < LarguraSenha;
    qryConsulta.Close();
    QStringList correcoes;
    if (estreita)
        correcoes << QStringLiteral("ALTER TABLE SIS_USUARIOS ALTER TX_SENHA TYPE VARCHAR(%1)").arg(LarguraSenha);
    // The confirmation column of older programs held the password as typed.
    correcoes << QStringLiteral("UPDATE SIS_USUARIOS SET TX_SENHA2 = NULL WHERE TX_SENHA2 IS NOT NULL");
    IB_Script.SetStatements(correcoes);
    // With errors ignored, a failing ALTER does not stop the UPDATE after it.
    IB_Script.Execute();
}

// Each table is seeded under the seeding lock, in a transaction of its own:
// a step that a warning stops leaves the next steps to run.
void TdtmSistema::semearTabelas()
{
    tblAcessos.Open();
    SemearUmaVez([&] {
        // The group is seeded first, so the user seeding below finds a group for the new user.
        lerDeNovo(tblGrupos);
        if (!tblGrupos.IsEmpty())
            return;
        tblGrupos.Append();
        tblGrupos.FieldByName(QStringLiteral("TX_DESCRICAO")).SetAsString(Administradores);
        tblGrupos.Post();
    });

    SemearUmaVez([&] {
        lerDeNovo(tblUsuarios);
        if (!tblUsuarios.IsEmpty())
            return;
        // Read again under the lock so the current group row, perhaps just written by another
        // workstation, is the one the new user joins.
        lerDeNovo(tblGrupos);
        tblUsuarios.Append();  // id and the current group
        tblUsuarios.FieldByName(QStringLiteral("TX_NOME")).SetAsString(m_loginAdministrador);
        tblUsuarios.FieldByName(QStringLiteral("TX_USUARIO")).SetAsString(m_loginAdministrador);
        // Stores the hash of the configured password, never the text itself.
        DefinirSenha(tblUsuarios, m_senhaAdministrador);
        tblUsuarios.FieldByName(QStringLiteral("TX_DESCRICAO")).SetAsString(Administradores);
        tblUsuarios.Post();
    });

    // Opened once the administrators' group exists; it follows tblGrupos.
    tblGruposAcessos.Open();

    SemearUmaVez([&] {
        lerDeNovo(tblEmpresa);
        if (tblEmpresa.IsEmpty()) {
            tblEmpresa.Append();
            // The company row always gets id 1.
            tblEmpresa.FieldByName(QStringLiteral("ID_EMPRESA")).SetAsInteger(1);
            tblEmpresa.FieldByName(QStringLiteral("TX_NOME")).SetAsString(QStringLiteral("NOME DA EMPRESA"));
            tblEmpresa.Post();
        }
        // Closed in both branches, so later users open it afresh.
        tblEmpresa.Close();
    });

    SemearUmaVez([&] {
        lerDeNovo(tblVersao);
        const bool vazia = tblVersao.IsEmpty();
        tblVersao.Close();
        if (!vazia)
            return;
        // Written through the scratch query with a parameter, since tblVersao is closed by now.
        qryConsulta.SetSQL(QStringLiteral("INSERT INTO SIS_VERSAO (CD_VERSAO) VALUES (:CD_VERSAO)"));
        qryConsulta.ParamByName(QStringLiteral("CD_VERSAO")).SetAsString(versaoDoBanco(AppVerInfo->FileVersion()));
        qryConsulta.ExecSQL();
    });

    SemearUmaVez([&] {
        lerDeNovo(tblInternet);
        if (tblInternet.IsEmpty()) {
            // Opened to copy the company's five e-mail columns into the first internet row; the
            // company step above has left it a row.
            tblEmpresa.Open();
            tblInternet.Append();
            tblInternet.FieldByName(QStringLiteral("ID_INTERNET")).SetAsInteger(1);
            for (const char *coluna :
                 {"TX_EMAIL_CONTA", "TX_EMAIL_USUARIO", "TX_EMAIL_SENHA", "TX_EMAIL_SMTP", "TX_EMAIL_POP"})
                tblInternet.FieldByName(QString::fromLatin1(coluna))
                    .SetValue(tblEmpresa.FieldByName(QString::fromLatin1(coluna)).Value());
            tblInternet.Post();
            // Closed again here, having been closed by the company step.
            tblEmpresa.Close();
        }
        tblInternet.Close();
    });

    SemearUmaVez([&] {
        lerDeNovo(tblBackup);
        if (tblBackup.IsEmpty()) {
            tblBackup.Append();
            // The backup row always gets id 1 and otherwise its column defaults.
            tblBackup.FieldByName(QStringLiteral("ID_BACKUP")).SetAsInteger(1);
            tblBackup.Post();
        }
        tblBackup.Close();
    });
}

QVariant TdtmSistema::pplSistemaGetFieldValue(const QString &fieldName) const
{
    // Compared case-sensitively, so "cd_versao" gives a null QVariant.
    if (fieldName == u"CD_VERSAO")
        return AppVerInfo->FileVersion();
    if (fieldName == u"TX_MODULO")
        return AppVerInfo->OriginalFilename();
    if (fieldName == u"TX_SISTEMA")
        return AppVerInfo->CompanyName();
    return QVariant();
}

void TdtmSistema::CarimbarRegistro(Dataset &dataset) const
{
    // IdUsuario is 0 until a login writes it.
    dataset.FieldByName(QStringLiteral("ID_USUARIO")).SetAsInteger(IdUsuario);
    CarimbarDataAtualizacao(dataset);
}

void TdtmSistema::CarimbarDataAtualizacao(Dataset &dataset) const
{
    // The workstation's local time, not the server's.
    dataset.FieldByName(QStringLiteral("DT_ATUALIZACAO")).SetAsDateTime(Now().toQDateTime());
}

void TdtmSistema::DefinirSenha(Dataset &usuarios, const QString &senha)
{
    usuarios.FieldByName(QStringLiteral("TX_SENHA")).SetAsString(HashSenha(senha));
    // Cleared in the same row, so the confirmation column never keeps a password.
    usuarios.FieldByName(QStringLiteral("TX_SENHA2")).Clear();
}

void TdtmSistema::ExibirNotasVersao()
{
    // Nothing is shown when the user hid the notes or when no window was installed.
    if (LerOcultarNotas())
        return;
    if (JanelaNotasVersao)
        JanelaNotasVersao();
}

bool TdtmSistema::LerOcultarNotas()
{
    regOcultarNotas->setActive(false);
    // Set while inactive, so a missing registry value is created as 0; only a stored 1 hides the
    // notes.
    regOcultarNotas->setAsInteger(0);  // what a missing value is created with
    regOcultarNotas->setActive(true);
    const bool ocultar = regOcultarNotas->AsInteger() == 1;
    // Left inactive between calls; GravarOcultarNotas activates it only for its write.
    regOcultarNotas->setActive(false);
    return ocultar;
}

void TdtmSistema::GravarOcultarNotas(bool ocultar)
{
    regOcultarNotas->setActive(true);
    // Writes 1 to hide the notes and 0 to show them, the only values LerOcultarNotas tells apart.
    regOcultarNotas->setAsInteger(ocultar ? 1 : 0);
    regOcultarNotas->setActive(false);
}

// The picture of a right in the rights tree: 1 denied, 2 allowed, 3 the
// third state; none for any other value.
void TdtmSistema::tblGruposAcessosCalcFields(Dataset &dataset)
{
    // Any other TP_ACESSO, empty included, leaves NR_IMAGEM unset.
    const QString acesso = dataset.FieldByName(QStringLiteral("TP_ACESSO")).AsString();
    Field &imagem = dataset.FieldByName(QStringLiteral("NR_IMAGEM"));
    if (acesso == u"N")
        imagem.SetAsInteger(1);
    else if (acesso == u"S")
        imagem.SetAsInteger(2);
    else if (acesso == u"C")
        imagem.SetAsInteger(3);
}
