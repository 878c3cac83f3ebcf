// Two workstations make sales on one series at the same time, through a
// Firebird server: every sale is kept and each has a number of its own.
#include "support/DbTestDatabase.h"
#include "support/EstacaoProcesso.h"
#include "support/FirebirdTestServer.h"
#include "support/ScriptedDialogService.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include "core/SistemaTestSupport.h"
#include "core/udtmSistema.h"
#include "data/udtmOvani.h"
#include "data/udtmQuistavell.h"
#include "platform/base/Win1252.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <map>
#include <memory>
#include <vector>


TEST(VendasVariasEstacoes, TwoWorkstationsSellingOnOneSeriesGetDistinctNumbersAndLoseNothing)
{
    FirebirdTestServer servidor;
    if (!servidor.available())
        GTEST_SKIP() << servidor.skipReason().toStdString();
    ASSERT_TRUE(servidor.running()) << servidor.error().toStdString();
    const QString banco = servidor.databaseName("ovani.fdb");
    {
        Connection criacao;
        criacao.SetDatabaseName(banco);
        criacao.SetUser(servidor.user());
        criacao.SetPassword(servidor.password());
        SchemaInstaller::createDatabase(criacao, DbTestDatabase::schemaFolder());
    }

    // The stations' program folder, home and settings.
    TempDir programa, home, configuracao;
    ScopedEnvironmentVariable envPrograma("OVANI_PROGRAM_DIR", programa.path().toUtf8());
    ScopedEnvironmentVariable envHome("HOME", home.path().toUtf8());
    ScopedEnvironmentVariable envConfiguracao("OVANI_CONFIG_HOME", configuracao.path().toUtf8());
    ScopedEnvironmentVariable envTela("QT_QPA_PLATFORM", "offscreen");
    ScopedFormatSettings formatos(FormatSettings::current());
    {
        QFile ini(programa.file("sistema.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(Win1252::encode(QStringLiteral("[Dados]\r\nDir=%1\r\nUsuario=%2\r\nSenha=%3\r\n[Sistema]\r\n"
                                                 "AjustarDataHora=0\r\n")
                                      .arg(banco, servidor.user(), servidor.password())));
    }
    // A first start seeds the system and module tables; then the series.
    {
        ScopedScriptedDialogs dialogos;
        TdtmSistema primeira({"ovani"});
        primeira.Modulo = QStringLiteral("OVANI");
        TdtmQuistavell quistavell;
        TdtmOvani ovani;
        Query serie(primeira.IBODatabase);
        serie.SetSQL("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '1', 'N', 'A')");
        serie.ExecSQL();
    }

    constexpr int Estacoes = 2, Vendas = 25;
    std::vector<std::unique_ptr<EstacaoProcesso>> estacoes;
    for (int i = 0; i < Estacoes; ++i)
        estacoes.push_back(std::make_unique<EstacaoProcesso>(
            QStringLiteral("vendas_workstation"), QStringList{QStringLiteral("7"), QString::number(Vendas)}));
    for (auto &estacao : estacoes)
        ASSERT_EQ(estacao->linha(), "pronto");
    for (auto &estacao : estacoes)
        estacao->enviar("vai");

    std::map<QString, int> codigos;
    QStringList outras;
    for (auto &estacao : estacoes)
        for (QString linha = estacao->linha(); linha != "fim"; linha = estacao->linha()) {
            if (linha.startsWith("venda "))
                ++codigos[linha.mid(6)];
            else
                outras << linha;
            if (linha.isEmpty())
                break;
        }
    EXPECT_TRUE(outras.isEmpty()) << outras.join(" | ").toStdString();
    ASSERT_EQ(codigos.size(), size_t(Estacoes * Vendas));
    EXPECT_EQ(codigos.begin()->first, "00001");
    EXPECT_EQ(codigos.rbegin()->first, QStringLiteral("%1").arg(Estacoes * Vendas, 5, 10, QChar(u'0')));
    for (const auto &[codigo, vezes] : codigos)
        EXPECT_EQ(vezes, 1) << codigo.toStdString();

    Connection verificacao;
    verificacao.SetDatabaseName(banco);
    verificacao.SetUser(servidor.user());
    verificacao.SetPassword(servidor.password());
    verificacao.Connect();
    EXPECT_EQ(valoresDaConsulta(verificacao, "SELECT COUNT(DISTINCT CD_VENDA) || '/' || COUNT(*) FROM OVN_VENDAS "
                                             "WHERE ID_SERIE = 7"),
              QStringList{QStringLiteral("%1/%1").arg(Estacoes * Vendas)});
}
