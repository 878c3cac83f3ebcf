// What choosing a client brings into a sale: its price table and defaults
// (or the table alone with [Ovani] CarregarDados "N"), and its standing.
#include "OvaniTestSupport.h"

#include "data/vendas/DadosClienteVenda.h"
#include "support/TempDir.h"

#include <QFile>

using namespace Qt::StringLiterals;

// Tests what choosing a client brings into a new sale, and how the client's standing is named. The
// fixture points the system path at a temporary folder, where a sistema.ini can switch
// CarregarDados off. It also sets the settings' price table to 'B', inserts client 30 with table,
// salesman and route and client 31 blocked and without them, and appends a sale.
// SituacaoClienteVenda reads receivables posted to the client's account, and CarregarClienteVenda
// loads the data into the current sale and returns that standing.
class DadosClienteVendaTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        // The sistema.ini written into pasta is read from here.
        sistema().CaminhoSistema = pasta.path() + u'/';
        ovani();
        configurar("TP_TABELA = 'B'");
        executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (501, 'ANA')");
        executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (502, 'BETO')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA, TP_TABELA, ID_VENDEDOR, ID_ROTA, "
                 "TP_SITUACAO) VALUES (30, 'ANA', 501, 'C', 4, 9, 'A')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA, TP_SITUACAO) "
                 "VALUES (31, 'BETO', 502, 'B')");
        ovani().tblVendas.Open();
        ovani().tblVendas.Append();
        // Salesman 2 and CFOP 3 are preset so the tests can see which of them the client
        // overwrites.
        campo("ID_VENDEDOR").SetAsInteger(2);
        campo("ID_CFOP").SetAsInteger(3);
    }
    Field &campo(const char *nome) { return ovani().tblVendas.FieldByName(QString::fromLatin1(nome)); }
    // Inserts a receivable of 10 due on vencimento against the account conta; a returned cheque is
    // marked by ID_ALINEA_1 = 1, otherwise NULL.
    void recebimento(int id, int conta, const QDate &vencimento, bool chequeDevolvido)
    {
        executar(QStringLiteral("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, TP_RECEBIMENTO, ID_CONTA_DEBITO, "
                                "DT_VENCIMENTO, VL_DOCUMENTO, ID_ALINEA_1) VALUES (%1, 'R', %2, '%3', 10, %4)")
                     .arg(id).arg(conta).arg(vencimento.toString(u"yyyy-MM-dd"_s))
                     .arg(chequeDevolvido ? u"1"_s : u"NULL"_s));
    }
    TempDir pasta;
};

TEST_F(DadosClienteVendaTest, TheClientsTableAndDefaultsComeUnlessTheSettingSaysNo)
{
    campo("ID_CLIENTE").SetAsInteger(30);
    // With no sistema.ini yet, loading the data is on.
    EXPECT_TRUE(CarregarDadosConfigurado());
    CarregarDadosClienteVenda(ovani().tblVendas, CarregarDadosConfigurado());
    EXPECT_EQ(campo("TP_TABELA").AsString(), u"C"_s);
    EXPECT_EQ(campo("ID_VENDEDOR").AsInteger(), 4);
    EXPECT_EQ(campo("ID_ROTA").AsInteger(), 9);
    EXPECT_EQ(campo("ID_CFOP").AsInteger(), 3) << "a client without CFOP leaves the sale's";

    QFile ini(pasta.file(u"sistema.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // After this file is written, only the table is loaded.
    ini.write("[Ovani]\r\nCarregarDados=N\r\n");
    ini.close();
    EXPECT_FALSE(CarregarDadosConfigurado());
    campo("ID_CLIENTE").SetAsInteger(31);
    // Salesman 2 is set back after client 30 wrote 4, so the check shows the "N" setting left it
    // alone.
    campo("ID_VENDEDOR").SetAsInteger(2);
    CarregarDadosClienteVenda(ovani().tblVendas, CarregarDadosConfigurado());
    EXPECT_EQ(campo("TP_TABELA").AsString(), u"B"_s) << "the settings' table for a client without one";
    EXPECT_EQ(campo("ID_VENDEDOR").AsInteger(), 2);
}

TEST_F(DadosClienteVendaTest, TheStandingNamesBlockOverdueAndReturnedCheque)
{
    const QDate hoje(2024, 5, 20);
    struct Caso {
        const char *nome;
        int cliente;
        int diasAtraso;        // negative: none
        bool chequeDevolvido;
        QString esperado;
    };
    // Worked example for client 31: a receivable due 2 days ago still reads 'BLOQUEADO ', and one
    // due 3 days ago turns it into 'EM ATRASO '. The trailing space lets 'COM CHEQUE DEVOLVIDO'
    // follow directly.
    const Caso casos[] = {
        {"good standing", 30, -1, false, QString()},
        {"blocked", 31, -1, false, u"BLOQUEADO "_s},
        {"blocked, 2 days late: not overdue yet", 31, 2, false, u"BLOQUEADO "_s},
        {"blocked, 3 days late", 31, 3, false, u"EM ATRASO "_s},
        {"returned cheque", 30, -1, true, u"COM CHEQUE DEVOLVIDO"_s},
        {"blocked with a returned cheque", 31, -1, true, u"BLOQUEADO COM CHEQUE DEVOLVIDO"_s},
    };
    int id = 0;
    for (const Caso &caso : casos) {
        // Clearing the table keeps each case's receivables from adding up. id keeps growing
        // anyway, so the keys never repeat.
        executar("DELETE FROM QSV_RECEBIMENTOS");
        const int conta = caso.cliente == 30 ? 501 : 502;
        if (caso.diasAtraso >= 0)
            recebimento(++id, conta, hoje.addDays(-caso.diasAtraso), false);
        // The returned cheque falls due 10 days ahead, so it cannot also count as overdue.
        if (caso.chequeDevolvido)
            recebimento(++id, conta, hoje.addDays(10), true);
        EXPECT_EQ(SituacaoClienteVenda(caso.cliente, hoje), caso.esperado) << caso.nome;
    }
}

// Leaving the client box: a sale without client is left alone; a client's
// data come into the sale and its standing comes back for the label.
TEST_F(DadosClienteVendaTest, LeavingTheClientBoxBringsTheClientsDataAndItsStanding)
{
    // No client has been chosen yet, so nothing is returned and nothing changes.
    EXPECT_FALSE(CarregarClienteVenda().has_value());
    EXPECT_EQ(campo("ID_VENDEDOR").AsInteger(), 2) << "a sale without client is left as it is";
    struct Caso {
        int cliente;
        QString situacao;
        QString tabela;
        int vendedor;
    };
    // Client 31 has no salesman, so the 4 left by client 30 stays; its table is the settings' 'B'.
    for (const Caso &caso : {Caso{30, QString(), u"C"_s, 4}, Caso{31, u"BLOQUEADO "_s, u"B"_s, 4}}) {
        SCOPED_TRACE(caso.cliente);
        campo("ID_CLIENTE").SetAsInteger(caso.cliente);
        const std::optional<QString> situacao = CarregarClienteVenda();
        ASSERT_TRUE(situacao.has_value());
        EXPECT_EQ(*situacao, caso.situacao);
        EXPECT_EQ(campo("TP_TABELA").AsString(), caso.tabela);
        EXPECT_EQ(campo("ID_VENDEDOR").AsInteger(), caso.vendedor);
    }
}
