// A sale's actions on a Firebird server while another workstation works on
// the same rows (its open transaction held by a connection of its own):
// they wait for it, go on once it ended, and give the database's "in use"
// message past the wait, writing nothing; billing an order skips and
// reports the lines the other holds or billed meanwhile; a sale the other
// deleted or cancelled takes no new item, and a sale that gained an item
// elsewhere is neither deleted nor cancelled, so that no item is left
// without its sale or on a cancelled one.
#include "support/DbTestDatabase.h"
#include "support/FirebirdTestServer.h"
#include "support/ScriptedDialogService.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include "core/Documento.h"
#include "core/SistemaTestSupport.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/vendas/FaturamentoVenda.h"
#include "platform/base/Exception.h"
#include "platform/base/Win1252.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/TransactionScope.h"

#include <QElapsedTimer>
#include <QFile>

#include <chrono>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString EmUso = u"Este registro está em uso por outro usuário. Clique OK para continuar"_s;

} // namespace

class VendasServidorTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_servidor = std::make_unique<FirebirdTestServer>();
        if (!s_servidor->available() || !s_servidor->running())
            return;
        Connection criacao;
        conectar(criacao);
        SchemaInstaller::createDatabase(criacao, DbTestDatabase::schemaFolder());
    }
    static void TearDownTestSuite() { s_servidor.reset(); }

    static void conectar(Connection &conexao)
    {
        conexao.SetDatabaseName(s_servidor->databaseName(u"vendas.fdb"_s));
        conexao.SetUser(s_servidor->user());
        conexao.SetPassword(s_servidor->password());
    }

    void SetUp() override
    {
        if (!s_servidor->available())
            GTEST_SKIP() << s_servidor->skipReason().toStdString();
        ASSERT_TRUE(s_servidor->running()) << s_servidor->error().toStdString();
        conectar(outra);
        outra.SetLockTimeout(0);
        outra.Connect();
        for (const char *tabela : {"QSV_RECEBIMENTOS", "OVN_VENDAS_COMPONENTES", "OVN_VENDAS_PRODUTOS", "OVN_VENDAS",
                                   "OVN_PEDIDOS_PRODUTOS", "OVN_PEDIDOS", "OVN_PRODUTOS", "QSV_CLIENTES",
                                   "OVN_ESTOQUES", "OVN_SERIES", "SIS_NUMERACAO"})
            executar(u"DELETE FROM "_s + QString::fromLatin1(tabela));
        executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '1', 'N', 'A')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_ESTADO) VALUES (30, 'BALCAO', 'SP')");
        for (int id : {10, 11, 12})
            executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, TX_UNIDADE_ESTOQUE) "
                     "VALUES (%1, '%1', 'PECA %1', 7, 'UN')"_s.arg(id));
        // Order 5 of the client, with three pending lines.
        executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_CLIENTE, ID_ESTOQUE) "
                 "VALUES (5, '00005', 'A', 30, 1)");
        for (int linha : {51, 52, 53})
            executar(u"INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
                     "VL_UNITARIO, PR_DESCONTO) VALUES (%1, 5, %2, 'UN', 2, 10, 0)"_s.arg(linha).arg(linha - 41));

        QFile ini(m_programa.file(u"sistema.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(Win1252::encode(u"[Dados]\r\nDir=%1\r\nUsuario=%2\r\nSenha=%3\r\n[Sistema]\r\nAjustarDataHora=0\r\n"_s
                                      .arg(outra.DatabaseName(), s_servidor->user(), s_servidor->password())));
        ini.close();
        m_sistema = std::make_unique<TdtmSistema>(QStringList{u"ovani"_s});
        m_sistema->Modulo = u"OVANI"_s;
        m_sistema->IdUsuario = 1;
        m_quistavell = std::make_unique<TdtmQuistavell>();
        m_ovani = std::make_unique<TdtmOvani>();
        TdtmOvani &o = *m_ovani;
        o.tblSeries.Open();
        ASSERT_TRUE(o.tblSeries.Locate("ID_SERIE", 7));
        o.tblProdutos.Open();
        ASSERT_TRUE(o.tblProdutos.Locate("ID_PRODUTO", 10));
        for (Query *dataset : {&o.tblVendas, &o.tblVendasProdutos, &o.tblVendasComponentes, &o.tblVendasRecebimentos,
                               &o.tblVendasPedidos, &o.tblVendasOrdens})
            dataset->Open();
    }

    void TearDown() override
    {
        if (m_fim.joinable())
            m_fim.join();
        m_segura.reset();
        m_ovani.reset();
        m_quistavell.reset();
        m_sistema.reset();
    }

    void executar(const QString &sql)
    {
        Query comando(outra);
        comando.SetSQL(sql);
        comando.ExecSQL();
    }
    QStringList valores(const QString &sql) { return valoresDaConsulta(outra, sql); }

    // The other workstation runs `sql` in a transaction it keeps open and
    // commits `depois` later.
    void outraSegura(const QStringList &sql, std::chrono::milliseconds depois)
    {
        m_segura = std::make_unique<TransactionScope>(outra);
        for (const QString &comando : sql)
            executar(comando);
        m_fim = std::thread([this, depois] {
            std::this_thread::sleep_for(depois);
            m_segura->Commit();
        });
    }
    void esperarOutra()
    {
        if (m_fim.joinable())
            m_fim.join();
        m_segura.reset();
    }

    // A sale of the client with one item of 3 × 10.00, stored and being
    // edited.
    int novaVenda()
    {
        TdtmOvani &o = *m_ovani;
        o.tblVendas.Append();
        o.tblVendas.FieldByName("ID_CLIENTE").SetAsInteger(30);
        o.tblVendas.FieldByName("ID_ESTOQUE").SetAsInteger(1);
        lancarItem(10);
        return o.tblVendas.FieldByName("ID_VENDA").AsInteger();
    }
    void lancarItem(int produto)
    {
        Query &itens = m_ovani->tblVendasProdutos;
        itens.Append();
        itens.FieldByName("ID_PRODUTO").SetAsInteger(produto);
        itens.FieldByName("NR_QUANTIDADE").SetAsFloat(3);
        itens.FieldByName("VL_UNITARIO").SetAsFloat(10);
        itens.FieldByName("VL_SUBTOTAL").SetAsFloat(30);
        itens.FieldByName("VL_TOTAL").SetAsFloat(30);
        itens.Post();
    }
    // Everything of the sales, their items and instalments, and the client.
    QStringList vendas()
    {
        return valores("SELECT ID_VENDA || '/' || TP_SITUACAO || '/' || COALESCE(VL_VENDA, -1) FROM OVN_VENDAS "
                       "ORDER BY ID_VENDA")
               + valores("SELECT ID_VENDA || ':' || ID_PRODUTO || '/' || COALESCE(VL_VENDA, -1) FROM "
                         "OVN_VENDAS_PRODUTOS ORDER BY ID_ITEM")
               + valores("SELECT COUNT(*) FROM QSV_RECEBIMENTOS")
               + valores("SELECT COALESCE(DT_COMPRA, '-') FROM QSV_CLIENTES");
    }
    // Items without their sale, or on a cancelled one.
    QString orfaos()
    {
        return valores("SELECT COUNT(*) FROM OVN_VENDAS_PRODUTOS I WHERE NOT EXISTS (SELECT 1 FROM OVN_VENDAS V "
                       "WHERE V.ID_VENDA = I.ID_VENDA AND V.TP_SITUACAO <> 'X')")
            .value(0);
    }

    Connection outra;
    ScopedScriptedDialogs dialogs;
    TdtmOvani &ovani() { return *m_ovani; }

private:
    static std::unique_ptr<FirebirdTestServer> s_servidor;
    TempDir m_programa, m_home, m_configuracao;
    ScopedEnvironmentVariable m_envPrograma{"OVANI_PROGRAM_DIR", m_programa.path().toUtf8()};
    ScopedEnvironmentVariable m_envHome{"HOME", m_home.path().toUtf8()};
    ScopedEnvironmentVariable m_envConfiguracao{"OVANI_CONFIG_HOME", m_configuracao.path().toUtf8()};
    ScopedFormatSettings m_formatos{FormatSettings::current()};
    std::unique_ptr<TdtmSistema> m_sistema;
    std::unique_ptr<TdtmQuistavell> m_quistavell;
    std::unique_ptr<TdtmOvani> m_ovani;
    std::unique_ptr<TransactionScope> m_segura;
    std::thread m_fim;
};

std::unique_ptr<FirebirdTestServer> VendasServidorTest::s_servidor;

TEST_F(VendasServidorTest, AConfirmationWaitsForAnotherConfirmationToTheSameClient)
{
    const int venda = novaVenda();
    // The other workstation's confirmation of a sale to the same client
    // holds the client's row for a moment.
    outraSegura({u"UPDATE QSV_CLIENTES SET DT_COMPRA = '2024-01-02' WHERE ID_CLIENTE = 30"_s},
                std::chrono::milliseconds(1500));
    QElapsedTimer espera;
    espera.start();
    const ResultadoDocumento resultado = ovani().ConfirmarVenda(false);
    EXPECT_TRUE(resultado.Feito()) << resultado.mensagem.toStdString();
    EXPECT_GE(espera.elapsed(), 1000);
    EXPECT_TRUE(dialogs->shown().empty());
    esperarOutra();
    EXPECT_EQ(valores(u"SELECT VL_VENDA FROM OVN_VENDAS WHERE ID_VENDA = %1"_s.arg(venda)), QStringList{u"30"_s});
    // The last confirmation's date stands.
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM QSV_CLIENTES C JOIN OVN_VENDAS V ON V.DT_VENDA = C.DT_COMPRA "
                      "WHERE V.ID_VENDA = %1"_s.arg(venda)),
              QStringList{u"1"_s});
}

TEST_F(VendasServidorTest, ARowHeldPastTheWaitGivesInUseAndNothingIsWritten)
{
    novaVenda();
    ovani().tblVendas.Post();
    ovani().tblVendas.Edit();
    const QStringList antes = vendas();
    outraSegura({u"UPDATE QSV_CLIENTES SET TX_NOME = 'BALCAO 2' WHERE ID_CLIENTE = 30"_s},
                std::chrono::seconds(EsperaDocumentoSegundos + 4));
    dialogs->Answer(DialogService::Ok);
    QElapsedTimer espera;
    espera.start();
    const ResultadoDocumento resultado = ovani().ConfirmarVenda(false);
    EXPECT_EQ(resultado.situacao, ResultadoDocumento::Situacao::Recusado);
    EXPECT_GE(espera.elapsed(), EsperaDocumentoSegundos * 1000 - 500);
    EXPECT_EQ(dialogs->lastText(), EmUso);
    EXPECT_EQ(ovani().tblVendas.State(), DatasetState::Edit);
    esperarOutra();
    EXPECT_EQ(vendas(), antes);
}

TEST_F(VendasServidorTest, BillingSkipsAndReportsTheLinesAnotherStationHoldsOrBilledMeanwhile)
{
    novaVenda();
    // Line 52 held past the wait; line 53 billed by the other workstation,
    // which commits while this one waits.
    outraSegura({u"UPDATE OVN_PEDIDOS_PRODUTOS SET ID_VENDA = 999 WHERE ID_ITEM = 53"_s}, std::chrono::seconds(1));
    Connection terceira;
    conectar(terceira);
    terceira.SetLockTimeout(0);
    terceira.Connect();
    TransactionScope segura(terceira);
    Query linha(terceira);
    linha.SetSQL("UPDATE OVN_PEDIDOS_PRODUTOS SET NR_QUANTIDADE = 3 WHERE ID_ITEM = 52");
    linha.ExecSQL();
    const FaturamentoVenda resultado = FaturarPedidoVenda(5);
    segura.Rollback();
    esperarOutra();
    EXPECT_EQ(resultado.faturadas, 1);
    EXPECT_EQ(resultado.tomadas, (QStringList{u"11 - PECA 11"_s, u"12 - PECA 12"_s}));
    EXPECT_TRUE(dialogs->shown().empty());
    const int venda = ovani().tblVendas.FieldByName("ID_VENDA").AsInteger();
    EXPECT_EQ(valores("SELECT ID_ITEM || '/' || COALESCE(ID_VENDA, 0) FROM OVN_PEDIDOS_PRODUTOS ORDER BY ID_ITEM"),
              (QStringList{u"51/%1"_s.arg(venda), u"52/0"_s, u"53/999"_s}));
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_PEDIDOS"), QStringList{u"P"_s});
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM OVN_VENDAS_PRODUTOS WHERE ID_PEDIDO = 5"_s), QStringList{u"1"_s});
}

TEST_F(VendasServidorTest, AnOrderHeldPastTheWaitStopsTheBillingWithNothingBilled)
{
    novaVenda();
    ovani().tblVendas.Post();
    ovani().tblVendas.Edit();
    const QStringList antes = vendas();
    outraSegura({u"UPDATE OVN_PEDIDOS SET TX_CONTATO = 'JOSE' WHERE ID_PEDIDO = 5"_s},
                std::chrono::seconds(EsperaDocumentoSegundos + 4));
    dialogs->Answer(DialogService::Ok);
    EXPECT_THROW(FaturarPedidoVenda(5), EAbort);
    EXPECT_EQ(dialogs->lastText(), EmUso);
    esperarOutra();
    EXPECT_EQ(vendas(), antes);
    EXPECT_EQ(valores("SELECT COUNT(*) FROM OVN_PEDIDOS_PRODUTOS WHERE ID_VENDA IS NOT NULL"), QStringList{u"0"_s});
}

// This workstation adds an item, or confirms, while the other deletes or
// cancels the sale (and commits during the wait): refused as a concurrent
// update, and nothing of it is written.
TEST_F(VendasServidorTest, ASaleDeletedOrCancelledElsewhereTakesNoItemAndNoConfirmation)
{
    struct Caso {
        const char *nome;
        QStringList outra; // the other workstation's transaction (%1: the sale)
        bool confirmar;    // else an item is posted
    };
    const QStringList apagar{u"DELETE FROM OVN_VENDAS_PRODUTOS WHERE ID_VENDA = %1"_s,
                             u"DELETE FROM OVN_VENDAS WHERE ID_VENDA = %1"_s};
    const QStringList cancelar{u"DELETE FROM OVN_VENDAS_PRODUTOS WHERE ID_VENDA = %1"_s,
                               u"UPDATE OVN_VENDAS SET TP_SITUACAO = 'X' WHERE ID_VENDA = %1"_s};
    for (const Caso &caso : {Caso{"item, apagada", apagar, false}, Caso{"item, cancelada", cancelar, false},
                             Caso{"confirmação, apagada", apagar, true},
                             Caso{"confirmação, cancelada", cancelar, true}}) {
        SCOPED_TRACE(caso.nome);
        const int venda = novaVenda();
        QStringList comandos;
        for (const QString &comando : caso.outra)
            comandos << comando.arg(venda);
        outraSegura(comandos, std::chrono::milliseconds(800));
        dialogs->Answer(DialogService::Ok);
        if (caso.confirmar) {
            EXPECT_EQ(ovani().ConfirmarVenda(false).situacao, ResultadoDocumento::Situacao::Recusado);
        } else {
            Query &itens = ovani().tblVendasProdutos;
            itens.Append();
            itens.FieldByName("ID_PRODUTO").SetAsInteger(11);
            itens.FieldByName("NR_QUANTIDADE").SetAsFloat(1);
            EXPECT_THROW(itens.Post(), EAbort);
            itens.Cancel();
        }
        EXPECT_EQ(dialogs->lastText(), MensagemAtualizacaoSimultanea);
        esperarOutra();
        // What the other workstation left, and nothing of this one's.
        EXPECT_EQ(valores(u"SELECT COUNT(*) FROM OVN_VENDAS_PRODUTOS WHERE ID_VENDA = %1"_s.arg(venda)),
                  QStringList{u"0"_s});
        EXPECT_EQ(valores(u"SELECT TP_SITUACAO || '/' || CAST(COALESCE(VL_VENDA, -1) AS INTEGER) FROM OVN_VENDAS WHERE ID_VENDA = %1"_s
                              .arg(venda)),
                  caso.outra == apagar ? QStringList() : QStringList{u"X/-1"_s});
        EXPECT_EQ(valores("SELECT COALESCE(DT_COMPRA, '-') FROM QSV_CLIENTES"), QStringList{u"-"_s});
        EXPECT_EQ(orfaos(), u"0"_s);
        ovani().tblVendas.Cancel();
        ovani().tblVendas.Refresh();
    }
}

// The other workstation added an item to the sale (stored before this one
// acts): this one's delete or cancel, whose items do not show it, is
// refused, nothing written; refused, it shows what the database holds, and
// a delete then takes every item.
TEST_F(VendasServidorTest, ASaleThatGainedAnItemElsewhereIsNeitherDeletedNorCancelled)
{
    const int venda = novaVenda();
    ovani().tblVendas.Post();
    const auto itemDaOutra = [&](int item) {
        executar(u"INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE) VALUES (%1, %2, 11, 1)"_s
                     .arg(item)
                     .arg(venda));
    };
    itemDaOutra(900);
    QStringList antes = vendas();
    dialogs->Answer(DialogService::Yes); // the delete's question
    dialogs->Answer(DialogService::Ok);
    EXPECT_EQ(ovani().ApagarVenda().situacao, ResultadoDocumento::Situacao::Recusado);
    EXPECT_EQ(dialogs->lastText(), MensagemAtualizacaoSimultanea);
    EXPECT_EQ(vendas(), antes);
    EXPECT_EQ(ovani().tblVendasProdutos.RecordCount(), 2) << "the items read again";

    itemDaOutra(901);
    antes = vendas();
    dialogs->Answer(DialogService::Ok);
    EXPECT_EQ(ovani().CancelarVenda().situacao, ResultadoDocumento::Situacao::Recusado);
    EXPECT_EQ(dialogs->lastText(), MensagemAtualizacaoSimultanea);
    EXPECT_EQ(vendas(), antes);
    EXPECT_EQ(orfaos(), u"0"_s);

    // Seen again, the sale goes with all its items.
    dialogs->Answer(DialogService::Yes);
    EXPECT_TRUE(ovani().ApagarVenda().Feito());
    EXPECT_EQ(valores("SELECT COUNT(*) FROM OVN_VENDAS_PRODUTOS"), QStringList{u"0"_s});
}
