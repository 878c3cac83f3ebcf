// A database of an older release holding rows without their sale (a sale
// deleted while another workstation was adding to it): the start that
// upgrades it keeps them, says in the log how many it found, and the
// program's own checks work on it; an up-to-date database is not counted
// again.
#include "core/SistemaTestSupport.h"

#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"

#include <memory>

using namespace Qt::StringLiterals;

using OrfaosVendaTest = BancoAnteriorTest;

TEST_F(OrfaosVendaTest, TheUpgradeKeepsTheRowsWithoutTheirSaleAndSaysHowManyItFound)
{
    // An older commercial module: sale 1 with an item; items 2 and 3 of a
    // sale 9 deleted long ago, one of them with a component; an instalment
    // of that sale.
    noAntigo("CREATE TABLE OVN_VENDAS (ID_VENDA INTEGER NOT NULL, CD_VENDA VARCHAR(10),\n"
             "  CONSTRAINT PK_OVN_VENDAS PRIMARY KEY (ID_VENDA));\n"
             "CREATE TABLE OVN_VENDAS_PRODUTOS (ID_ITEM INTEGER NOT NULL, ID_VENDA INTEGER, NR_QUANTIDADE DOUBLE "
             "PRECISION,\n  CONSTRAINT PK_OVN_VENDAS_PRODUTOS PRIMARY KEY (ID_ITEM));\n"
             "CREATE TABLE OVN_VENDAS_COMPONENTES (ID_ITEM_COMPONENTE INTEGER NOT NULL, ID_ITEM INTEGER,\n"
             "  CONSTRAINT PK_OVN_VENDAS_COMPONENTES PRIMARY KEY (ID_ITEM_COMPONENTE));\n"
             "CREATE TABLE QSV_RECEBIMENTOS (ID_RECEBIMENTO INTEGER NOT NULL, ID_LANCAMENTO INTEGER, TP_LANCAMENTO "
             "VARCHAR(3),\n  CONSTRAINT PK_QSV_RECEBIMENTOS PRIMARY KEY (ID_RECEBIMENTO));\n"
             "INSERT INTO OVN_VENDAS VALUES (1, '00001');\n"
             "INSERT INTO OVN_VENDAS_PRODUTOS VALUES (1, 1, 2);\n"
             "INSERT INTO OVN_VENDAS_PRODUTOS VALUES (2, 9, 1);\n"
             "INSERT INTO OVN_VENDAS_PRODUTOS VALUES (3, 9, 5);\n"
             "INSERT INTO OVN_VENDAS_COMPONENTES VALUES (1, 3);\n"
             "INSERT INTO QSV_RECEBIMENTOS VALUES (1, 9, 'OVN');\n");
    ASSERT_NE(criarSistema(), nullptr);
    sistema().Modulo = u"OVANI"_s;
    {
        TdtmQuistavell quistavell;
        TdtmOvani ovani;
    }
    EXPECT_FALSE(terminador.encerrou());
    EXPECT_TRUE(textoLog().contains(u"Atualização do banco de dados: registros sem a sua NOTA DE VENDA encontrados e "
                                    "mantidos: 2 item(ns), 0 componente(s) de item sem o item, 1 recebimento(s)."_s))
        << textoLog().toStdString();
    EXPECT_EQ(doAntigo("SELECT ID_ITEM || '/' || ID_VENDA FROM OVN_VENDAS_PRODUTOS ORDER BY ID_ITEM"),
              (QStringList{u"1/1"_s, u"2/9"_s, u"3/9"_s}));
    EXPECT_EQ(doAntigo("SELECT COUNT(*) FROM OVN_VENDAS_COMPONENTES"), QStringList{u"1"_s});
    EXPECT_EQ(doAntigo("SELECT COUNT(*) FROM QSV_RECEBIMENTOS"), QStringList{u"1"_s});

    // The next start finds the database up to date: nothing more is said.
    const QString depois = textoLog();
    fecharSistema();
    ASSERT_NE(criarSistema(), nullptr);
    sistema().Modulo = u"OVANI"_s;
    {
        TdtmQuistavell quistavell;
        TdtmOvani ovani;
    }
    EXPECT_EQ(textoLog(), depois);
}
