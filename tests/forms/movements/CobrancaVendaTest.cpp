// The slips of a sale's instalments as the sales window's "Imprimir
// Cobrança" and "Imprimir Duplicata" reach them, through the opener the
// program installs: an instalment whose client cannot be found stops the
// whole run instead of being left out.
#include "support/JanelasCadastroTestSupport.h"

#include "forms/registrations/VisualizacaoEmPdf.h"

#include "app/JanelaPrincipalTestSupport.h"
#include "forms/movements/umovVendas.h"

using namespace Qt::StringLiterals;

namespace {

// Sale 301 of MARIA DAS DORES with two open instalments billed by boleto
// through a bank account.
class CobrancaVendaTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        executar(u"UPDATE QSV_CONFIGURACAO SET CD_CONTA_CONTASBANCARIAS = '1.1.02'"_s);
        executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, TP_SITUACAO) "
                 "VALUES (901, '1.1.901', 'MARIA DAS DORES', 'A', 'A')"_s);
        // An account of the chart that no client owns.
        executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, TP_SITUACAO) "
                 "VALUES (902, '1.1.902', 'DIVERSOS', 'A', 'A')"_s);
        executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, "
                 "TP_CONTACORRENTE, TP_SITUACAO) VALUES (501, '1.1.02', 'BANCO EXEMPLO', 'A', 'S', 'A')"_s);
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, ID_PLANOCONTA, TP_CLIENTE, "
                 "TX_COB_ENDERECO, TX_COB_CIDADE, TX_COB_ESTADO, TP_SITUACAO) "
                 "VALUES (101, '101', 'MARIA DAS DORES', 901, 'F', 'RUA DAS FLORES', 'CURITIBA', 'PR', 'A')"_s);
        executar(u"INSERT INTO QSV_CONTASBANCARIAS (ID_CONTABANCARIA, ID_PLANOCONTA, TX_DESCRICAO, CD_BANCO, "
                 "CD_BANCO_DV, CD_AGENCIA, CD_AGENCIA_DV, CD_CONTA, CD_CONTA_DV, CD_CONVENIO, CD_COBRANCA, "
                 "TP_COBRANCA, TP_SITUACAO) VALUES (501, 501, 'BANCO EXEMPLO', '399', '9', '1234', '5', '12345', "
                 "'6', '123456', '399-CNR', 'B', 'A')"_s);
        for (int parcela : {1, 2})
            executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, TP_RECEBIMENTO, "
                     "TP_SITUACAO, ID_CONTA_DEBITO, ID_CONTA_CREDITO, CD_CREDITO, DT_EMISSAO, DT_VENCIMENTO, "
                     "VL_DOCUMENTO, NR_PARCELA, NR_PARCELAS) VALUES (%1, 301, 'OVN', 'R', 'A', 901, 501, '0003010%2', "
                     "'2026-03-01', '2026-04-0%2', 100, %2, 2)"_s.arg(200 + parcela)
                         .arg(parcela));
    }
};

TEST_F(CobrancaVendaTest, AnInstalmentWithoutAClientStopsTheRunAndNothingPrints)
{
    AbridoresPrograma abridores;
    ASSERT_TRUE(static_cast<bool>(TmovVendas::AbrirCobrancaImpressao));

    struct Caso {
        const char *nome;
        QChar tipo;
        bool semCliente;     // the second instalment's debit account is no client's
        QString impresso;    // the layout shown; empty: the run stopped
    };
    const Caso casos[] = {
        {"boletos of a client", u'C', false, u"Cobrança Boletos BANCO EXEMPLO"_s},
        {"a boleto without client", u'C', true, QString()},
        {"a duplicata without client", u'D', true, QString()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        executar(u"UPDATE QSV_RECEBIMENTOS SET ID_CONTA_DEBITO = %1 WHERE ID_RECEBIMENTO = 202"_s.arg(
            caso.semCliente ? 902 : 901));
        VisualizacaoEmPdf visualizacao;
        const std::size_t mostradas = dialogs->shown().size();
        if (caso.impresso.isEmpty())
            dialogs->Answer(DialogService::Ok);
        TmovVendas::AbrirCobrancaImpressao(nullptr, 301, caso.tipo);
        if (caso.impresso.isEmpty()) {
            ASSERT_EQ(dialogs->shown().size(), mostradas + 1);
            EXPECT_EQ(dialogs->lastText(), u"Não foi possível imprimir esse boleto"_s);
            EXPECT_TRUE(visualizacao.nomes.isEmpty()) << "not even the first instalment's slip";
        } else {
            EXPECT_EQ(dialogs->shown().size(), mostradas);
            ASSERT_EQ(visualizacao.nomes, QStringList{caso.impresso});
            const QString texto = visualizacao.textos.value(0);
            for (const QString &esperado : {u"MARIA DAS DORES"_s, u"00030101"_s, u"00030102"_s})
                EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
        }
    }
}

}  // namespace
