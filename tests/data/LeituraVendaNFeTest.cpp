// What the issuing window records on a sale: the authorisation at once, the
// cancellation (open instalments go, settled ones stay, order lines freed),
// the voided number, and the NF-e paths kept relative to the shared folder.
#include "OvaniTestSupport.h"

#include "data/fiscal/LeituraVendaNFe.h"

#include <gtest/gtest.h>

class VendaNFeTeste : public OvaniTest {
protected:
    // The sale, with id 1, code 000050 and status E, is on series 8, whose CD_SERIE is '3'. Order
    // 4 is fully billed (T), and both its lines belong to that sale.
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar(QStringLiteral("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (8, '3', 'S', 'A')"));
        executar(QStringLiteral("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, TP_SITUACAO, VL_TOTAL) "
                                "VALUES (1, '000050', 8, 'E', 150)"));
        executar(QStringLiteral("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO) VALUES (4, '00004', 'T')"));
        executar(QStringLiteral("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_VENDA) VALUES (41, 4, 1)"));
        executar(QStringLiteral("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_VENDA) VALUES (42, 4, 1)"));
        // One settled instalment (B) and two open ones (A), of 50 each, the first due soonest.
        parcela(1, 10, 'B');
        parcela(2, 40, 'A');
        parcela(3, 70, 'A');
    }

    void parcela(int Id, int Dias, char Situacao)
    {
        // The instalments are linked to the sale through ID_LANCAMENTO 1 with TP_LANCAMENTO 'OVN'.
        // The due date is the current timestamp plus Dias days.
        executar(QStringLiteral("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, "
                                "TP_RECEBIMENTO, DT_VENCIMENTO, VL_DOCUMENTO, TP_SITUACAO) VALUES (%1, 1, 'OVN', 'R', "
                                "CURRENT_TIMESTAMP + %2, 50, '%3')")
                     .arg(Id)
                     .arg(Dias)
                     .arg(QLatin1Char(Situacao)));
    }

    QStringList linha(const QString &Sql) { return valores(Sql); }
};

TEST_F(VendaNFeTeste, AutorizacaoGravadaDeUmaVezComCStat)
{
    TAutorizacaoVenda autorizacao;
    autorizacao.Chave = QStringLiteral("35261211222333000181550030000000501000000509");
    autorizacao.Protocolo = QStringLiteral("135260000012345");
    autorizacao.Recibo = QStringLiteral("351000000012345");
    autorizacao.ArquivoXml = QStringLiteral("Emitidas/202612/NFe/x-nfe.xml");
    autorizacao.cStat = 302;
    // The key, protocol, receipt, XML path and cStat are written in one call and read back through
    // LerNFeDaVenda; the receipt is checked straight from its column.
    RegistrarAutorizacaoVenda(database().connection(), 1, autorizacao);
    const TNFeDaVenda nfe = LerNFeDaVenda(database().connection(), 1);
    // A denied invoice keeps the status the Part gives; its cStat tells it apart.
    EXPECT_EQ(QStringLiteral("E"), nfe.Situacao);
    EXPECT_EQ(302, nfe.cStat);
    EXPECT_EQ(autorizacao.Chave, nfe.Chave);
    EXPECT_EQ(autorizacao.Protocolo, nfe.Protocolo);
    EXPECT_EQ(autorizacao.ArquivoXml, nfe.ArquivoXml);
    EXPECT_EQ(autorizacao.Recibo, linha(QStringLiteral("SELECT CD_NFE_RECIBO FROM OVN_VENDAS WHERE ID_VENDA = 1")).value(0));
    // The series is given by its CD_SERIE, 3, not by its ID_SERIE 8.
    EXPECT_EQ(3, SerieFiscalDaVenda(database().connection(), 1));
}

TEST_F(VendaNFeTeste, CancelamentoApagaParcelasAbertasELiberaPedido)
{
    // Cancellation marks the sale X and deletes instalments 2 and 3. It keeps the settled one and
    // returns a description of it with its value as R$ 50,00.
    const QStringList quitadas = CancelarVendaComNFe(database().connection(), 1);
    EXPECT_EQ(QStringLiteral("X"), LerNFeDaVenda(database().connection(), 1).Situacao);
    EXPECT_EQ((QStringList{QStringLiteral("1")}),
              linha(QStringLiteral("SELECT ID_RECEBIMENTO FROM QSV_RECEBIMENTOS WHERE ID_LANCAMENTO = 1")));
    ASSERT_EQ(1, quitadas.size());
    EXPECT_TRUE(quitadas[0].contains(QStringLiteral("R$ 50,00"))) << quitadas[0].toStdString();
    // Both order lines are freed and the order goes back from T to A.
    EXPECT_EQ((QStringList{QStringLiteral("0")}),
              linha(QStringLiteral("SELECT COUNT(*) FROM OVN_PEDIDOS_PRODUTOS WHERE ID_VENDA IS NOT NULL")));
    EXPECT_EQ((QStringList{QStringLiteral("A")}),
              linha(QStringLiteral("SELECT TP_SITUACAO FROM OVN_PEDIDOS WHERE ID_PEDIDO = 4")));
}

TEST_F(VendaNFeTeste, InutilizacaoMarcaI)
{
    MarcarVendaInutilizada(database().connection(), 1);
    EXPECT_EQ(QStringLiteral("I"), LerNFeDaVenda(database().connection(), 1).Situacao);
}

TEST_F(VendaNFeTeste, PastaCompartilhadaECaminhosRelativos)
{
    ovani();
    const QString programa = QStringLiteral("/opt/ovani/");
    // With no folder configured, the NF-e folder is the program folder plus NFe/.
    EXPECT_EQ(QStringLiteral("/opt/ovani/NFe/"), PastaNFe(database().connection(), programa));
    configurar(QStringLiteral("TX_NFE_PASTA = '/srv/loja/nfe'"));
    const QString pasta = PastaNFe(database().connection(), programa);
    // A configured folder without a trailing slash gets one.
    EXPECT_EQ(QStringLiteral("/srv/loja/nfe/"), pasta);

    const struct {
        const char *guardado;
        const char *arquivo;
    } casos[] = {
        {"Emitidas/202612/NFe/1-nfe.xml", "/srv/loja/nfe/Emitidas/202612/NFe/1-nfe.xml"},
        // An older path, relative to the program folder with the folder's name.
        {"nfe\\Emitidas\\202612\\NFe\\1-nfe.xml", "/srv/loja/nfe/Emitidas/202612/NFe/1-nfe.xml"},
        {"", ""},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(QString::fromLatin1(caso.arquivo), ArquivoNaPastaNFe(pasta, QString::fromLatin1(caso.guardado)))
            << caso.guardado;
    // The reverse direction takes the folder off an absolute path inside it, leaving the relative
    // form that is stored.
    EXPECT_EQ(QStringLiteral("Eventos/CCe/1-procEventoNFe.xml"),
              RelativoAPastaNFe(pasta, QStringLiteral("/srv/loja/nfe/Eventos/CCe/1-procEventoNFe.xml")));
}
