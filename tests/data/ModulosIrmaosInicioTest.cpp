// The start of the production, service-order, people, prospects and
// contracts modules: their settings rows, the numbering keys of the service
// documents, the rewrite of the old invoice origin; a second start, and six
// workstations starting together, change nothing more.

#include "ModulosIrmaosTestSupport.h"

#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>
#include <iostream>

namespace {

// The settings tables of four of the modules. Each should hold one row with id 1 after any number
// of starts.
const char *const TabelasConfiguracao[]
    = {"PLK_CONFIGURACAO", "GRV_CONFIGURACAO", "ZNT_CONFIGURACAO", "YLT_CONFIGURACAO"};

} // namespace

class InicioModulosTest : public ModulosIrmaosTest {
protected:
    // What a start writes, as text: the settings rows, the numbering keys and
    // the receivables' origins.
    QStringList retrato()
    {
        // Each settings table becomes "TABLE:ids" with the ids joined by commas, followed by the
        // numbering rows and then the receivables' origins.
        QStringList resultado;
        for (const char *tabela : TabelasConfiguracao)
            resultado << QString::fromLatin1(tabela) + u':'
                    + linhas(QString("SELECT ID_CONFIGURACAO FROM %1").arg(tabela)).join(u',');
        resultado << linhas("SELECT TX_TABELA, TX_DESCRICAO, CD_NUMERACAO, TP_AUTOMATICO FROM SIS_NUMERACAO "
                            "ORDER BY TX_TABELA");
        resultado << linhas("SELECT ID_RECEBIMENTO, TP_LANCAMENTO FROM QSV_RECEBIMENTOS ORDER BY ID_RECEBIMENTO");
        return resultado;
    }
};

TEST_F(InicioModulosTest, TheFirstStartSeedsSettingsAndNumberingAndMovesTheOldOriginAndASecondChangesNothing)
{
    // The highest codes are 00037 for budgets and 00009 for orders, and those are the values the
    // numbering keys expected below take.
    executar("INSERT INTO ZNT_ORCAMENTOS (ID_ORCAMENTO, CD_ORCAMENTO) VALUES (1, '00012')");
    executar("INSERT INTO ZNT_ORCAMENTOS (ID_ORCAMENTO, CD_ORCAMENTO) VALUES (2, '00037')");
    executar("INSERT INTO ZNT_ORDENS (ID_ORDEMSERVICO, CD_ORDEMSERVICO) VALUES (3, '00005')");
    executar("INSERT INTO ZNT_ORDENS (ID_ORDEMSERVICO, CD_ORDEMSERVICO) VALUES (4, '00009')");
    // The old invoice origin moves to the module's; the old order origin stays.
    executar("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, TP_LANCAMENTO, ID_LANCAMENTO) VALUES (1, 'SNF', 7)");
    executar("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, TP_LANCAMENTO, ID_LANCAMENTO) VALUES (2, 'SOS', 3)");
    // An origin that is neither SNF nor SOS, to show the rewrite touches only SNF.
    executar("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, TP_LANCAMENTO, ID_LANCAMENTO) VALUES (3, 'OVN', 9)");

    iniciarModulos();
    const QStringList primeiro = retrato();
    // ZNT_NOTAS has no rows, so its key starts at 00000. Receivable 1 moves from SNF to ZNT, while
    // 2 (SOS) and 3 (OVN) keep their origins.
    EXPECT_EQ(primeiro,
              QStringList({"PLK_CONFIGURACAO:1", "GRV_CONFIGURACAO:1", "ZNT_CONFIGURACAO:1", "YLT_CONFIGURACAO:1",
                           QString::fromUtf8("ZNT_NOTAS|Notas de Serviço|00000|S"),
                           QString::fromUtf8("ZNT_ORCAMENTOS|Orçamentos de Serviço|00037|S"),
                           QString::fromUtf8("ZNT_ORDENS|Ordens de Serviço|00009|S"), "1|ZNT", "2|SOS", "3|OVN"}));

    // Closing the system and starting the modules again stands for a second program start over the
    // same database. The snapshot must be identical, so nothing is duplicated, renumbered or moved
    // twice.
    fecharSistema();
    iniciarModulos();
    EXPECT_EQ(retrato(), primeiro);
}

TEST_F(InicioModulosTest, NumberingKeysThatExistAreLeftAloneAndCodesThatAreNoNumbersStartAtZero)
{
    // This key already exists with 00100 and manual numbering ('N'), and it must stay that way
    // even though order 00200 is higher.
    executar("INSERT INTO SIS_NUMERACAO (TX_TABELA, TX_DESCRICAO, CD_NUMERACAO, TP_AUTOMATICO) "
             "VALUES ('ZNT_ORDENS', 'OS', '00100', 'N')");
    executar("INSERT INTO ZNT_ORDENS (ID_ORDEMSERVICO, CD_ORDEMSERVICO) VALUES (1, '00200')");
    // 'A-15' is not a number, so the invoices' key starts at 00000 rather than at 15.
    executar("INSERT INTO ZNT_NOTAS (ID_NOTA, CD_NOTA) VALUES (2, 'A-15')");
    iniciarModulos();
    // ZNT_ORCAMENTOS has no rows, so its key is seeded at 00000.
    EXPECT_EQ(linhas("SELECT TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO FROM SIS_NUMERACAO ORDER BY TX_TABELA"),
              QStringList({"ZNT_NOTAS|00000|S", "ZNT_ORCAMENTOS|00000|S", "ZNT_ORDENS|00100|N"}));
}

// --- several workstations ----------------------------------------------------

namespace {

// Set in the processes that this test program starts as workstations.
const char *const VariavelEstacao = "OVANI_TESTE_ESTACAO_MODULOS";

// Starts the modules as one workstation would, in a process of its own: this
// test program again, running only the workstation's test.
class EstacaoModulos {
public:
    EstacaoModulos()
    {
        // The child inherits this process's whole environment, including the program, home and
        // configuration directories the parent test overrides, and adds only the workstation flag.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(VariavelEstacao, "1");
        m_processo.setProcessEnvironment(ambiente);
        // Merged channels, so the child's standard output and standard error both arrive through
        // readAll.
        m_processo.setProcessChannelMode(QProcess::MergedChannels);
        // The process starts in the constructor, so workstations built one after another run at
        // the same time.
        m_processo.start(QCoreApplication::applicationFilePath(),
                         {"--gtest_filter=EstacaoModulosTest.IniciaOsModulos", "--gtest_brief=1"});
    }
    // What the workstation wrote between its start and "pronto".
    QStringList terminar()
    {
        // Waits up to 180000 ms, that is three minutes. On a timeout the process is killed, and
        // whatever it wrote is still read.
        if (!m_processo.waitForFinished(180000))
            m_processo.kill();
        QStringList linhas;
        bool pronto = false;
        for (const QString &linha : QString::fromUtf8(m_processo.readAll()).split(u'\n')) {
            // Only lines starting with "estacao: " are kept, with those 9 characters removed.
            // "pronto" is kept too, so a clean run gives exactly {"pronto"}.
            if (linha.startsWith("estacao: "))
                linhas << linha.mid(9);
            pronto = pronto || linha == "estacao: pronto";
        }
        // If "pronto" is missing or the exit code is non-zero, "saída N" is appended, so the
        // comparison fails and shows the exit code.
        if (!pronto || m_processo.exitCode() != 0)
            linhas << "saída " + QString::number(m_processo.exitCode());
        return linhas;
    }

private:
    QProcess m_processo;
};

} // namespace

// The workstation's part of the test below; run alone it has nothing to do.
TEST(EstacaoModulosTest, IniciaOsModulos)
{
    // In an ordinary run of the suite the variable is unset, so this test is skipped.
    if (!qEnvironmentVariableIsSet(VariavelEstacao))
        GTEST_SKIP() << "runs only as a workstation of the several-workstations test";
    // Dialogs are scripted for the whole start. Every message shown is printed afterwards, so the
    // parent sees it as an extra line next to "pronto".
    ScopedScriptedDialogs dialogos;
    {
        // The inner scope creates and destroys the system and the modules before the dialog texts
        // are read.
        TdtmSistema sistema({"ovani"});
        ModulosIrmaos modulos;
    }
    for (const QString &texto : dialogos->texts())
        std::cout << "estacao: " << QString(texto).replace(u'\r', u' ').toStdString() << std::endl;
    std::cout << "estacao: pronto" << std::endl;
}

TEST(VariasEstacoesModulosTest, SixWorkstationsStartingTogetherLeaveOneSettingsRowPerModuleAndOneNumberingRowPerKey)
{
    constexpr int Estacoes = 6;
    // Three temporary directories, with the environment pointed at them, so the children read the
    // sistema.ini written below and none of the user's real settings.
    TempDir programa;
    TempDir home;
    TempDir configuracao;
    ScopedEnvironmentVariable envPrograma("OVANI_PROGRAM_DIR", programa.path().toUtf8());
    ScopedEnvironmentVariable envHome("HOME", home.path().toUtf8());
    ScopedEnvironmentVariable envConfiguracao("OVANI_CONFIG_HOME", configuracao.path().toUtf8());
    // Two rounds, each on a new database, give a start that passed only by chance of timing a
    // second chance to fail.
    for (int rodada = 0; rodada < 2; ++rodada) {
        SCOPED_TRACE("rodada " + std::to_string(rodada));
        DbTestDatabase banco;
        {
            // The inner scope closes the file before any workstation starts, so each one reads it
            // complete.
            QFile ini(programa.file("sistema.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The ini points Dir at this round's database.
            ini.write(QString("[Dados]\r\nDir=%1\r\n[Sistema]\r\nAjustarDataHora=0\r\n").arg(banco.path()).toUtf8());
        }
        std::vector<std::unique_ptr<EstacaoModulos>> estacoes;
        // All six are started before any is waited on, so their starts overlap.
        for (int i = 0; i < Estacoes; ++i)
            estacoes.push_back(std::make_unique<EstacaoModulos>());
        for (auto &estacao : estacoes)
            EXPECT_EQ(estacao->terminar(), QStringList {"pronto"});

        // Exactly one settings row, with id 1, per module table, despite six concurrent starts.
        for (const char *tabela : TabelasConfiguracao)
            EXPECT_EQ(valoresDaConsulta(banco.connection(), QString("SELECT ID_CONFIGURACAO FROM %1").arg(tabela)),
                      QStringList {"1"})
                << tabela;
        // Exactly one numbering row per key, despite six concurrent starts.
        EXPECT_EQ(valoresDaConsulta(banco.connection(),
                                    "SELECT TX_TABELA || '=' || COUNT(*) FROM SIS_NUMERACAO "
                                    "GROUP BY TX_TABELA ORDER BY TX_TABELA"),
                  QStringList({"ZNT_NOTAS=1", "ZNT_ORCAMENTOS=1", "ZNT_ORDENS=1"}));
    }
}
