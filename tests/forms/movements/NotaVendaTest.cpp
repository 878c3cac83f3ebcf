// The sale note printed from the sales window as the main window opens it:
// "ENDEREÇO:" carries the client's street line as the mailing labels print
// it (number and complement after the street), then district, city, state
// and CEP.
#include "support/JanelasCadastroTestSupport.h"

#include "app/JanelaPrincipalTestSupport.h"
#include "forms/registrations/VisualizacaoEmPdf.h"

#include "forms/movements/umovVendas.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

class NotaVendaTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        sistema().IdUsuario = 1;
        // The one active series: the main window opens the sales window without asking.
        executar("UPDATE OVN_SERIES SET TP_SITUACAO = 'I'");
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '2', 'N', 'A')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_ENDERECO, TX_BAIRRO, TX_CIDADE, "
                 "TX_ESTADO, TX_CEP, TP_SITUACAO) VALUES (30, '00030', 'ANA SOUZA', 'RUA DAS FLORES', 'CENTRO', "
                 "'CURITIBA', 'PR', '80000-000', 'A')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_SITUACAO) "
                 "VALUES (10, '10', 'PARAFUSO', 'A')");
        executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, ID_CLIENTE, DT_VENDA, TP_SITUACAO, "
                 "VL_SUBTOTAL, VL_TOTAL) VALUES (1, '00001', 7, 30, '2026-03-10', 'A', 30, 30)");
        executar("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
                 "VL_UNITARIO, VL_TOTAL) VALUES (1, 1, 10, 'UN', 3, 10, 30)");
    }
};

TEST_F(NotaVendaTest, TheAddressCarriesTheNumberAndComplementAfterTheStreet)
{
    struct Caso {
        const char *numero;       // SQL value of NR_NUMERO
        const char *complemento;  // SQL value of TX_COMPLEMENTO
        const char *rua;          // SQL value of TX_ENDERECO
        QString endereco;
    };
    const Caso casos[] = {
        {"42", "'FUNDOS'", "'RUA DAS FLORES'", u"ENDEREÇO: RUA DAS FLORES, 42 FUNDOS CENTRO CURITIBA PR 80000-000"_s},
        {"42", "NULL", "'RUA DAS FLORES'", u"ENDEREÇO: RUA DAS FLORES, 42 CENTRO CURITIBA PR 80000-000"_s},
        {"NULL", "NULL", "'RUA DAS FLORES'", u"ENDEREÇO: RUA DAS FLORES, CENTRO CURITIBA PR 80000-000"_s},
        // Without a street there is no street line.
        {"NULL", "NULL", "NULL", u"ENDEREÇO: CENTRO CURITIBA PR 80000-000"_s},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.endereco.toStdString());
        executar(u"UPDATE QSV_CLIENTES SET NR_NUMERO = %1, TX_COMPLEMENTO = %2, TX_ENDERECO = %3"_s.arg(
            QString::fromLatin1(caso.numero), QString::fromLatin1(caso.complemento), QString::fromLatin1(caso.rua)));
        VisualizacaoEmPdf visualizacao;
        ASSERT_TRUE(AbrirPelaJanelaPrincipal(u"mnuMovVendas"_s, [&](QWidget *aberta) {
            janela = aberta;
            achar<QLineEdit>(u"edtSelCodigo"_s)->setText(u"00001"_s);
            clicar(u"btnFiltrar"_s);
            clicar(u"btnImprimir"_s);
        }));
        ASSERT_EQ(visualizacao.nomes, QStringList{u"Nota de Venda 007"_s});
        const QString texto = visualizacao.textos.value(0).simplified();
        EXPECT_TRUE(texto.contains(caso.endereco)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"ANA SOUZA"_s));
    }
}

}  // namespace
