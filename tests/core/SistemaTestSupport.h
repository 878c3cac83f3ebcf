#pragma once

#include "support/DbTestDatabase.h"
#include "support/ScriptedDialogService.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include "core/EncerrarPrograma.h"
#include "core/udtmSistema.h"
#include "platform/base/Win1252.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/Script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <optional>
#include <vector>

// The first column of every row of a query, as text.
inline QStringList valoresDaConsulta(Connection &conexao, const QString &sql)
{
    Query consulta(conexao);
    consulta.SetSQL(sql);
    consulta.Open();
    QStringList resultado;
    for (consulta.First(); !consulta.Eof(); consulta.Next())
        resultado << consulta.Fields().front()->AsString();
    return resultado;
}

// Records the ends of the program that the code under test asks for,
// instead of ending the test process.
class ScopedTerminador {
public:
    ScopedTerminador()
        : m_anterior(DefinirTerminador([this](int codigo) { m_codigos.push_back(codigo); }))
    {
    }
    ~ScopedTerminador() { DefinirTerminador(m_anterior); }
    ScopedTerminador(const ScopedTerminador &) = delete;
    ScopedTerminador &operator=(const ScopedTerminador &) = delete;

    const std::vector<int> &codigos() const { return m_codigos; }
    bool encerrou() const { return !m_codigos.empty(); }

private:
    Terminador m_anterior;
    std::vector<int> m_codigos;
};

// The surroundings of a program run for one test: its own program folder
// (sistema.ini, log/), home folder (the receipt printer's settings) and user
// settings; scripted dialogs; recorded program ends; a fresh database named
// in sistema.ini. The computer clock is never set.
class SistemaTest : public DbTest<SistemaTest> {
protected:
    SistemaTest()
        : m_programa(),
          m_home(),
          m_configuracao(),
          m_envPrograma("OVANI_PROGRAM_DIR", m_programa.path().toUtf8()),
          m_envHome("HOME", m_home.path().toUtf8()),
          m_envConfiguracao("OVANI_CONFIG_HOME", m_configuracao.path().toUtf8()),
          m_formatos(FormatSettings::current())
    {
    }

    void SetUp() override
    {
        DbTest<SistemaTest>::SetUp();
        escreverIni(iniPadrao());
    }

    void TearDown() override
    {
        m_sistema.reset();
        DbTest<SistemaTest>::TearDown();
    }

    QString iniPadrao()
    {
        return QStringLiteral("[Dados]\nDir=%1\n[Sistema]\nAjustarDataHora=0\n").arg(database().path());
    }

    // sistema.ini beside the "executable", in WIN1252 with CR LF.
    void escreverIni(const QString &conteudo) const
    {
        QString texto = conteudo;
        texto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QFile arquivo(caminhoPrograma() + QStringLiteral("sistema.ini"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(Win1252::encode(texto));
    }

    QString caminhoPrograma() const { return m_programa.path() + u'/'; }
    QString pastaHome() const { return m_home.path(); }

    // Creates the system data module as the program does; the module's own
    // stop (a message and the end of the program) leaves it null.
    TdtmSistema *criarSistema(const QStringList &argumentos = {QStringLiteral("ovani")})
    {
        m_sistema.reset();
        try {
            m_sistema = std::make_unique<TdtmSistema>(argumentos);
        } catch (const EAbort &) {
        }
        return m_sistema.get();
    }

    TdtmSistema &sistema()
    {
        if (!m_sistema)
            criarSistema();
        return *m_sistema;
    }

    void fecharSistema() { m_sistema.reset(); }

    // Runs a statement on the test's own connection (committed at once).
    void executar(const QString &sql)
    {
        Query comando(database().connection());
        comando.SetSQL(sql);
        comando.ExecSQL();
    }

    // The first column of every row of a query, as text.
    QStringList valores(const QString &sql) { return valoresDaConsulta(database().connection(), sql); }

    int contar(const QString &tabela) { return valores(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).value(0).toInt(); }

    // The day's log files of the program folder, with their WIN1252 text.
    QStringList arquivosLog() const
    {
        return QDir(caminhoPrograma() + QStringLiteral("log")).entryList(QDir::Files, QDir::Name);
    }
    QString textoLog() const
    {
        const QStringList arquivos = arquivosLog();
        if (arquivos.isEmpty())
            return QString();
        QFile arquivo(caminhoPrograma() + QStringLiteral("log/") + arquivos.last());
        if (!arquivo.open(QIODevice::ReadOnly))
            return QString();
        return Win1252::decode(arquivo.readAll());
    }

    ScopedScriptedDialogs dialogs;
    ScopedTerminador terminador;

private:
    TempDir m_programa;
    TempDir m_home;
    TempDir m_configuracao;
    ScopedEnvironmentVariable m_envPrograma;
    ScopedEnvironmentVariable m_envHome;
    ScopedEnvironmentVariable m_envConfiguracao;
    ScopedFormatSettings m_formatos;
    std::unique_ptr<TdtmSistema> m_sistema;
};

// The program connecting to a database made by the previous release: the
// system tables alone, with their rows, and what older tables a test
// writes into it (noAntigo); sistema.ini names it.
class BancoAnteriorTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        m_antigo.SetDatabaseName(m_pasta.file("antigo.fdb"));
        m_antigo.CreateDatabase();
        for (const QString &arquivo : SchemaInstaller::schemaFiles(DbTestDatabase::schemaFolder()))
            if (QFileInfo(arquivo).fileName().startsWith("1"))
                SchemaInstaller::applyFile(m_antigo, arquivo);
        escreverIni(QStringLiteral("[Dados]\nDir=%1\n[Sistema]\nAjustarDataHora=0\n").arg(m_antigo.DatabaseName()));
    }

    void TearDown() override
    {
        fecharSistema();
        m_antigo.Disconnect();
        SistemaTest::TearDown();
    }

    void noAntigo(const QString &sql)
    {
        Script script(m_antigo);
        script.SetSQL(sql);
        script.Execute();
    }

    QStringList doAntigo(const QString &sql) { return valoresDaConsulta(m_antigo, sql); }

    Connection &antigo() { return m_antigo; }

private:
    TempDir m_pasta;
    Connection m_antigo;
};
