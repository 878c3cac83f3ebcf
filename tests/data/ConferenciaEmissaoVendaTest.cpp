// The checks before a sale goes to the NF-e issuing window, and the
// issuing button's refusals.
#include "OvaniTestSupport.h"

#include "data/vendas/ConferenciaEmissaoVenda.h"
#include "data/vendas/SelecaoVendas.h"

#include <functional>

using namespace Qt::StringLiterals;

// Tests the checks run before a sale goes to NF-e issuing: the CST and CSOSN code checks, the full
// check ConferirEmissaoNFeVenda, and the issuing gate LiberarEmissaoNFeVenda with its dialogs. The
// fixture builds one sale with one item, and every check passes on it. Each test then breaks one
// field, refreshes the open datasets and compares the message that comes back. A sound check also
// generates the sale's instalments into QSV_RECEBIMENTOS, and parcelas() counts them, so the
// counts show when generation ran.
TEST(ConferenciaEmissaoVenda, TheProductsCstAndCsosnFollowTheNFeTables)
{
    struct Caso {
        const char *cst;
        const char *fim;
    };
    // An empty fim means the CST is accepted; otherwise fim is the suffix the caller puts after
    // the product's name. Any length other than three, empty included, gets the 3-digit message.
    // '390' fails on its first digit, and '095' has a valid first digit but invalid last two.
    for (const Caso &caso : {Caso{"090", ""}, Caso{"000", ""}, Caso{"241", ""}, Caso{"181", ""},
                             Caso{"095", " com CST terminando com dois ultimos dígitos inválidos."},
                             Caso{"390", " com CST começando por dígito inválido."},
                             Caso{"90", " com CST inválido. Deve ter 3 dígitos."},
                             Caso{"", " com CST inválido. Deve ter 3 dígitos."},
                             Caso{"0900", " com CST inválido. Deve ter 3 dígitos."}}) {
        SCOPED_TRACE(caso.cst);
        // The CST is ASCII, so fromLatin1 is enough, but the expected messages carry accents and
        // are decoded as UTF-8.
        EXPECT_EQ(ConferirCSTVenda(QString::fromLatin1(caso.cst)), QString::fromUtf8(caso.fim));
    }
    // An empty CSOSN gets its own 'vazio' message rather than the 'inválido' one that '104' gets,
    // while '102', '900' and '500' pass.
    for (const Caso &caso : {Caso{"102", ""}, Caso{"900", ""}, Caso{"500", ""}, Caso{"104", " com CSOSN inválido."},
                             Caso{"", " com CSOSN vazio."}}) {
        SCOPED_TRACE(caso.cst);
        EXPECT_EQ(ConferirCSOSNVenda(QString::fromLatin1(caso.cst)), QString::fromUtf8(caso.fim));
    }
}

class ConferenciaEmissaoVendaTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        // The series is the issuer in multi-company mode, so nulling its CD_CIDADE gives the
        // 'Empresa emitente' refusal.
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO, CD_CIDADE) "
                 "VALUES (7, '1', 'S', 'A', '3550308')");
        // This CFOP sells and does not export, so the client's city and kind are required and
        // instalments are generated; the export test flips both flags.
        executar("INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TP_VENDA, TP_EXPORTACAO) VALUES (1, '5102', 'S', 'N')");
        executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (700, 'BANCO')");
        executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) VALUES (1, 'DINHEIRO')");
        // A term of one instalment at 30 days, which is why a passing check leaves parcelas() at
        // 1.
        executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TP_PRAZO, NR_PARCELAS, NR_PRAZO_1) "
                 "VALUES (1, 'P', 1, 30)");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, CD_CIDADE, NR_NUMERO, TX_CEP, TP_CLIENTE) "
                 "VALUES (30, 'ANA', '3550308', 12, '01001-000', 'F')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, CD_CSOSN, CD_SITUACAO_TRIBUTARIA) "
                 "VALUES (10, '10', 'PARAFUSO', '102', '090')");
        // The sale points at each row inserted above: series 7, client 30, CFOP 1, payment form 1,
        // term 1 and credit account 700.
        executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, TP_SITUACAO, DT_VENDA, VL_TOTAL, ID_CLIENTE, "
                 "ID_CFOP, ID_FORMARECEBIMENTO, ID_PRAZORECEBIMENTO, ID_CONTA_CREDITO) "
                 "VALUES (1, '00042', 7, 'A', '2024-01-31', 100, 30, 1, 1, 1, 700)");
        // The IPI, PIS and COFINS CSTs are set so that nulling any one of them gives that tax's
        // own refusal.
        executar("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
                 "VL_TOTAL, CD_IPI_CST, CD_PIS_CST, CD_COFINS_CST) VALUES (1, 1, 10, 'UN', 1, 100, '53', '01', '01')");
        TdtmOvani &o = ovani();
        // CRT '3' makes the check look at the CST; the first test later switches to '1' to bring
        // in the CSOSN.
        configurar(u"TP_MULTI_EMPRESA = 'S', TP_NFE_CRT = '3'"_s);
        // ConferirEmissaoNFeVenda takes no arguments and works on the current records, so the
        // series and the sale must be located before any test runs.
        o.tblSeries.Open();
        ASSERT_TRUE(o.tblSeries.Locate("ID_SERIE", 7));
        o.tblVendas.Open();
        ASSERT_TRUE(o.tblVendas.Locate("ID_VENDA", 1));
        o.tblVendasProdutos.Open();
        o.tblVendasRecebimentos.Open();
    }
    // Counts the instalment rows whose ID_LANCAMENTO is 1, the fixture sale's id.
    int parcelas() { return valores(u"SELECT COUNT(*) FROM QSV_RECEBIMENTOS WHERE ID_LANCAMENTO = 1"_s)[0].toInt(); }
};

TEST_F(ConferenciaEmissaoVendaTest, ASoundSaleGoesOnWithItsInstalmentsGeneratedFromTheTerm)
{
    EXPECT_EQ(ConferirEmissaoNFeVenda(), QString());
    EXPECT_EQ(parcelas(), 1);
    // Under the Simples Nacional regime the product's CSOSN is checked too.
    configurar(u"TP_NFE_CRT = '1'"_s);
    // Under CRT '1' the product's CSOSN '102' is accepted, so the sale still passes.
    EXPECT_EQ(ConferirEmissaoNFeVenda(), QString());
    executar("UPDATE OVN_PRODUTOS SET CD_CSOSN = '104'");
    // The message names the product by CD_PRODUTO ("10"), not by its description.
    EXPECT_EQ(ConferirEmissaoNFeVenda(), u"Produto \"10\" com CSOSN inválido."_s);
}

TEST_F(ConferenciaEmissaoVendaTest, EachMissingPieceRefusesWithItsMessage)
{
    struct Caso {
        const char *tabela;
        const char *mudanca;
        const char *volta; // the fixture's value again
        const char *mensagem;
    };
    // When the product has no code, the message falls back to its description, "PARAFUSO".
    const Caso casos[] = {
        {"OVN_VENDAS", "ID_CFOP = NULL", "ID_CFOP = 1", "Nota de venda sem o CFOP"},
        {"OVN_SERIES", "CD_CIDADE = NULL", "CD_CIDADE = '3550308'", "Empresa emitente sem o CÓDIGO DA CIDADE NO IBGE"},
        {"OVN_VENDAS", "ID_PRAZORECEBIMENTO = NULL", "ID_PRAZORECEBIMENTO = 1", "Selecione o Prazo de Recebimento"},
        {"QSV_CLIENTES", "CD_CIDADE = NULL", "CD_CIDADE = '3550308'", "Cliente sem o CÓDIGO DA CIDADE NO IBGE"},
        {"QSV_CLIENTES", "NR_NUMERO = NULL", "NR_NUMERO = 12", "Endereço do cliente sem o NÚMERO"},
        {"QSV_CLIENTES", "TX_CEP = NULL", "TX_CEP = '01001-000'", "Endereço do cliente sem o CEP"},
        {"QSV_CLIENTES", "TP_CLIENTE = NULL", "TP_CLIENTE = 'F'", "Cliente sem especificação PESSOA FÍSICA ou JURÍDICA"},
        {"OVN_PRODUTOS", "CD_PRODUTO = NULL", "CD_PRODUTO = '10'", "Produto \"PARAFUSO\" sem CÓDIGO."},
        {"OVN_VENDAS_PRODUTOS", "TX_UNIDADE = NULL", "TX_UNIDADE = 'UN'", "Produto \"10\" sem UNIDADE."},
        {"OVN_PRODUTOS", "CD_SITUACAO_TRIBUTARIA = '095'", "CD_SITUACAO_TRIBUTARIA = '090'",
         "Produto \"10\" com CST terminando com dois ultimos dígitos inválidos."},
        {"OVN_VENDAS_PRODUTOS", "CD_IPI_CST = NULL", "CD_IPI_CST = '53'", "Produto \"10\" com IPI inválido."},
        {"OVN_VENDAS_PRODUTOS", "CD_PIS_CST = NULL", "CD_PIS_CST = '01'", "Produto \"10\" com PIS inválido."},
        {"OVN_VENDAS_PRODUTOS", "CD_COFINS_CST = NULL", "CD_COFINS_CST = '01'", "Produto \"10\" com COFINS inválido."},
    };
    TdtmOvani &o = ovani();
    // The UPDATE has no WHERE, which is fine because each table holds one row. The refresh is
    // needed so the open datasets show the changed value to the check.
    const auto mudar = [&](const Caso &caso, const char *atribuicao) {
        executar(QStringLiteral("UPDATE %1 SET %2").arg(QString::fromLatin1(caso.tabela), QString::fromLatin1(atribuicao)));
        o.tblVendas.Refresh();
        o.tblVendasProdutos.Refresh();
    };
    // Each case is undone before the next one, so every refusal comes from a single missing piece;
    // a piece left broken would hide the messages of the cases after it.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mudanca);
        mudar(caso, caso.mudanca);
        EXPECT_EQ(ConferirEmissaoNFeVenda(), QString::fromUtf8(caso.mensagem));
        mudar(caso, caso.volta);
    }
    // Generated once the term was back, and not again by the later checks.
    EXPECT_EQ(parcelas(), 1);
}

TEST_F(ConferenciaEmissaoVendaTest, AnExportLeavesOutTheClientsCityAndKind)
{
    // An export CFOP that does not sell drops the client's city and kind from the checks.
    executar("UPDATE OVN_CFOP SET TP_EXPORTACAO = 'S', TP_VENDA = 'N'");
    // Without the export CFOP, these nulls would be refused with the 'Cliente sem...' messages.
    executar("UPDATE QSV_CLIENTES SET CD_CIDADE = NULL, TP_CLIENTE = NULL");
    ovani().tblVendas.Refresh();
    EXPECT_EQ(ConferirEmissaoNFeVenda(), QString());
    // A CFOP that does not sell needs no instalments.
    EXPECT_EQ(parcelas(), 0);
}

// "Emitir Nota Fiscal Eletrônica": a confirmed sale that passes the checks
// goes on; one being edited is refused with a warning, one the checks
// refuse with an error box; with no sale listed nothing is said.
TEST_F(ConferenciaEmissaoVendaTest, TheIssuingButtonWaitsForAConfirmedSaleThatPassesTheChecks)
{
    TdtmOvani &o = ovani();
    // A passing, confirmed sale is let through without showing any dialog.
    EXPECT_TRUE(LiberarEmissaoNFeVenda().Feito());
    EXPECT_TRUE(dialogs->shown().empty());

    // preparar puts the sale into the refused state, and desfazer returns it to the passing
    // fixture.
    struct Caso {
        const char *nome;
        std::function<void()> preparar, desfazer;
        DialogService::Kind tipo;
        QString mensagem;
    };
    const Caso casos[] = {
        {"being edited", [&o] { o.tblVendas.Edit(); }, [&o] { o.tblVendas.Cancel(); }, DialogService::Kind::Warning,
         u"A nota de venda deve ser CONFIRMADA antes da emissão"_s},
        {"refused by the checks",
         [&] {
             // This is the same break as the CFOP case above, so the gate shows the check's own
             // message in an error box.
             executar("UPDATE OVN_VENDAS SET ID_CFOP = NULL");
             o.tblVendas.Refresh();
         },
         [&] {
             executar("UPDATE OVN_VENDAS SET ID_CFOP = 1");
             o.tblVendas.Refresh();
         },
         DialogService::Kind::Error, u"Nota de venda sem o CFOP"_s},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.preparar();
        // Sets the answer the dialog service gives to the box the refusal will show.
        dialogs->Answer(DialogService::Ok);
        const ResultadoDocumento recusa = LiberarEmissaoNFeVenda();
        EXPECT_EQ(recusa.situacao, ResultadoDocumento::Situacao::Recusado);
        EXPECT_EQ(recusa.mensagem, caso.mensagem);
        ASSERT_FALSE(dialogs->shown().empty());
        // The kind tells the two refusals apart: a warning for a sale in edit, an error for a
        // failed check.
        EXPECT_EQ(dialogs->shown().back().kind, caso.tipo);
        EXPECT_EQ(dialogs->lastText(), caso.mensagem);
        // Undoing the change lets the next case, and the final call, start from a passing sale.
        caso.desfazer();
    }
    EXPECT_TRUE(LiberarEmissaoNFeVenda().Feito());

    // The dialog count is taken before emptying, to show the next call adds no box.
    const std::size_t antes = dialogs->shown().size();
    EsvaziarVendas(o.tblVendas);
    // With no sale listed the gate gives up with Desistiu instead of refusing.
    EXPECT_EQ(LiberarEmissaoNFeVenda().situacao, ResultadoDocumento::Situacao::Desistiu);
    EXPECT_EQ(dialogs->shown().size(), antes);
}
