// Two workstations make sales on one series at the same time, through a
// Firebird server: every sale is kept and each has a number of its own;
// confirming sales to one client at the same time, both go through.
#include "support/DbTestDatabase.h"
#include "support/EstacaoProcesso.h"
#include "support/FirebirdTestServer.h"
#include "support/ScriptedDialogService.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include "core/SistemaTestSupport.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/base/Win1252.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <map>
#include <memory>
#include <vector>


namespace {

// A Firebird server with the program's database, its sistema.ini in a
// program folder of its own, seeded by a first start, with the series 7,
// the stock place 1, the client 30 and the product 10.
class BancoDasEstacoes {
public:
    BancoDasEstacoes()
    {
        if (!servidor.available() || !servidor.running())
            return;
        banco = servidor.databaseName("ovani.fdb");
        {
            Connection criacao;
            criacao.SetDatabaseName(banco);
            criacao.SetUser(servidor.user());
            criacao.SetPassword(servidor.password());
            SchemaInstaller::createDatabase(criacao, DbTestDatabase::schemaFolder());
        }
        QFile ini(programa.file("sistema.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(Win1252::encode(QStringLiteral("[Dados]\r\nDir=%1\r\nUsuario=%2\r\nSenha=%3\r\n[Sistema]\r\n"
                                                 "AjustarDataHora=0\r\n")
                                      .arg(banco, servidor.user(), servidor.password())));
        ini.close();
        // A first start seeds the system and module tables; then the rows
        // the sales take.
        ScopedScriptedDialogs dialogos;
        TdtmSistema primeira({"ovani"});
        primeira.Modulo = QStringLiteral("OVANI");
        TdtmQuistavell quistavell;
        TdtmOvani ovani;
        for (const char *sql : {"INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '1', 'N', 'A')",
                                "INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')",
                                "INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (30, 'BALCAO')",
                                "INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A) "
                                "VALUES (10, '10', 'PARAFUSO', 10)"}) {
            Query comando(primeira.IBODatabase);
            comando.SetSQL(QString::fromLatin1(sql));
            comando.ExecSQL();
        }
    }

    // Each workstation's lines up to its "fim": the sale codes it answered,
    // and everything else it said.
    void trabalhar(const QStringList &argumentos, int estacoes, std::map<QString, int> &codigos, QStringList &outras)
    {
        std::vector<std::unique_ptr<EstacaoProcesso>> processos;
        for (int i = 0; i < estacoes; ++i)
            processos.push_back(std::make_unique<EstacaoProcesso>(QStringLiteral("vendas_workstation"), argumentos));
        for (auto &estacao : processos)
            ASSERT_EQ(estacao->linha(), "pronto");
        for (auto &estacao : processos)
            estacao->enviar("vai");
        for (auto &estacao : processos)
            for (QString linha = estacao->linha(); linha != "fim"; linha = estacao->linha()) {
                if (linha.startsWith("venda "))
                    ++codigos[linha.mid(6)];
                else
                    outras << linha;
                if (linha.isEmpty())
                    break;
            }
    }

    QStringList valores(const QString &sql)
    {
        Connection verificacao;
        verificacao.SetDatabaseName(banco);
        verificacao.SetUser(servidor.user());
        verificacao.SetPassword(servidor.password());
        verificacao.Connect();
        return valoresDaConsulta(verificacao, sql);
    }

    FirebirdTestServer servidor;
    QString banco;
    // The stations' program folder, home and settings.
    TempDir programa, home, configuracao;
    ScopedEnvironmentVariable envPrograma{"OVANI_PROGRAM_DIR", programa.path().toUtf8()};
    ScopedEnvironmentVariable envHome{"HOME", home.path().toUtf8()};
    ScopedEnvironmentVariable envConfiguracao{"OVANI_CONFIG_HOME", configuracao.path().toUtf8()};
    ScopedEnvironmentVariable envTela{"QT_QPA_PLATFORM", "offscreen"};
    ScopedFormatSettings formatos{FormatSettings::current()};
};

} // namespace

TEST(VendasVariasEstacoes, TwoWorkstationsSellingOnOneSeriesGetDistinctNumbersAndLoseNothing)
{
    BancoDasEstacoes banco;
    if (!banco.servidor.available())
        GTEST_SKIP() << banco.servidor.skipReason().toStdString();
    ASSERT_TRUE(banco.servidor.running()) << banco.servidor.error().toStdString();

    constexpr int Estacoes = 2, Vendas = 25;
    std::map<QString, int> codigos;
    QStringList outras;
    banco.trabalhar({QStringLiteral("7"), QString::number(Vendas)}, Estacoes, codigos, outras);
    EXPECT_TRUE(outras.isEmpty()) << outras.join(" | ").toStdString();
    ASSERT_EQ(codigos.size(), size_t(Estacoes * Vendas));
    EXPECT_EQ(codigos.begin()->first, "00001");
    EXPECT_EQ(codigos.rbegin()->first, QStringLiteral("%1").arg(Estacoes * Vendas, 5, 10, QChar(u'0')));
    for (const auto &[codigo, vezes] : codigos)
        EXPECT_EQ(vezes, 1) << codigo.toStdString();
    EXPECT_EQ(banco.valores("SELECT COUNT(DISTINCT CD_VENDA) || '/' || COUNT(*) FROM OVN_VENDAS WHERE ID_SERIE = 7"),
              QStringList{QStringLiteral("%1/%1").arg(Estacoes * Vendas)});
}

// The walk-in client of every till: each confirmation writes the client's
// row, and the other's waits for it instead of being refused.
TEST(VendasVariasEstacoes, TwoWorkstationsConfirmingSalesToOneClientAtOnceBothSucceed)
{
    BancoDasEstacoes banco;
    if (!banco.servidor.available())
        GTEST_SKIP() << banco.servidor.skipReason().toStdString();
    ASSERT_TRUE(banco.servidor.running()) << banco.servidor.error().toStdString();

    constexpr int Estacoes = 2, Vendas = 20;
    std::map<QString, int> codigos;
    QStringList outras;
    banco.trabalhar({QStringLiteral("7"), QString::number(Vendas), QStringLiteral("30")}, Estacoes, codigos, outras);
    EXPECT_TRUE(outras.isEmpty()) << outras.join(" | ").toStdString();
    EXPECT_EQ(codigos.size(), size_t(Estacoes * Vendas));
    EXPECT_EQ(banco.valores("SELECT COUNT(*) FROM OVN_VENDAS WHERE ID_CLIENTE = 30 AND VL_VENDA = 30"),
              QStringList{QString::number(Estacoes * Vendas)});
    EXPECT_EQ(banco.valores("SELECT COUNT(*) FROM QSV_CLIENTES WHERE ID_CLIENTE = 30 AND DT_COMPRA IS NOT NULL"),
              QStringList{"1"});
}
