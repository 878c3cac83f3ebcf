/*
 * Checks the delete guard of each registration window. For each case it inserts a row and a second
 * row in another table that names it, opens the window, moves the window's "dtsDB" data source
 * onto the row and presses "btnApagar". The refusal text must equal the one from the window's base
 * class, either TmstCadastro or TmstLista, and neither table may change. Then the naming row is
 * removed with SQL and the same delete must take exactly one row away. All cases run in one loop
 * over a single fixture database.
 */
#include "support/JanelasCadastroTestSupport.h"

#include "core/umstCadastro.h"
#include "core/umstLista.h"
#include "forms/registrations/ucadAliquotas.h"
#include "forms/registrations/ucadAtividades.h"
#include "forms/registrations/ucadCFOP.h"
#include "forms/registrations/ucadClientesFuncionarios.h"
#include "forms/registrations/ucadComissoes.h"
#include "forms/registrations/ucadEstoques.h"
#include "forms/registrations/ucadFabricantes.h"
#include "forms/registrations/ucadFormasRecebimento.h"
#include "forms/registrations/ucadGrupos.h"
#include "forms/registrations/ucadIndicacoes.h"
#include "forms/registrations/ucadMotoristas.h"
#include "forms/registrations/ucadPerfisClientes.h"
#include "forms/registrations/ucadPrazosRecebimento.h"
#include "forms/registrations/ucadRotas.h"
#include "forms/registrations/ucadSegmentos.h"
#include "forms/registrations/ucadSeriesVendas.h"
#include "forms/registrations/ucadTamanhos.h"
#include "forms/registrations/ucadTipos.h"
#include "forms/registrations/ucadTiposDocumentos.h"
#include "forms/registrations/ucadTransportadoras.h"
#include "forms/registrations/ucadUnidades.h"
#include "forms/registrations/ucadVendedores.h"

#include <functional>

namespace {

using namespace Qt::StringLiterals;

// Adds nothing to JanelasCadastroTest. The tests use its helpers: abrir, executar, contar, clicar,
// dialogs and fecharJanela.
class RegistrosEmUsoTest : public JanelasCadastroTest {};

// Every registration window over a row that another table names (by id, by
// code, or as a detail nobody deletes with it): "Apagar" -> "Sim" is refused
// with the base window's text and nothing changes; once the use is gone the
// same delete goes through.
TEST_F(RegistrosEmUsoTest, ARowStillInUseIsNeverDeletedByAnyRegistrationWindow)
{
    // One window and the pair of rows it is tested against. janela only labels failures. linha
    // must name the key column first and give its value first, because the loop reads both out of
    // the SQL text.
    struct Caso {
        const char *janela;
        std::function<QWidget &()> abrirJanela;
        QString tabela;
        QString linha;  // the registration's row
        QString usoTabela;
        QString uso;    // the row that names it
    };
    // Most cases link by id, but CFOP links by its code and unit by its text.
    // TcadFormasRecebimento appears twice, once used by a client and once by an allowed-term
    // detail row.
    const std::vector<Caso> casos = {
        {"CFOP by its code in a tax rate", [this]() -> QWidget & { return abrir<TcadCFOP>(); }, u"OVN_CFOP"_s,
         u"INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP) VALUES (1, '5102')"_s, u"OVN_ALIQUOTAS_CFOP"_s,
         u"INSERT INTO OVN_ALIQUOTAS_CFOP (ID_ITEM, ID_ALIQUOTA, CD_CFOP) VALUES (1, 7, '5102')"_s},
        {"tax rate group of a product", [this]() -> QWidget & { return abrir<TcadAliquotas>(); }, u"OVN_ALIQUOTAS"_s,
         u"INSERT INTO OVN_ALIQUOTAS (ID_ALIQUOTA, TX_DESCRICAO) VALUES (1, 'Tributado 17% SC')"_s, u"OVN_PRODUTOS"_s,
         u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, ID_ALIQUOTA) VALUES (1, 1)"_s},
        {"activity of a client", [this]() -> QWidget & { return abrir<TcadAtividades>(); }, u"PLK_ATIVIDADES"_s,
         u"INSERT INTO PLK_ATIVIDADES (ID_ATIVIDADE, TX_DESCRICAO) VALUES (1, 'Varejo')"_s, u"QSV_CLIENTES"_s,
         u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, ID_ATIVIDADE) VALUES (1, 1)"_s},
        {"employee client of a sale", [this]() -> QWidget & { return abrir<TcadClientesFuncionarios>(); },
         u"QSV_CLIENTES"_s,
         u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_CADASTRO) VALUES (1, 'Paula', 'F')"_s, u"OVN_VENDAS"_s,
         u"INSERT INTO OVN_VENDAS (ID_VENDA, ID_CLIENTE) VALUES (1, 1)"_s},
        {"commission of a sale",
         [this]() -> QWidget & {
             // Without this Open the commission window has no open table to show, since the test
             // never builds the main window.
             dtmOvani()->tblComissoes.Open();  // the main window opens it
             return abrir<TcadComissoes>();
         },
         u"OVN_COMISSOES"_s,
         u"INSERT INTO OVN_COMISSOES (ID_COMISSAO, TX_DESCRICAO) VALUES (1, 'Balcão')"_s, u"OVN_VENDAS"_s,
         u"INSERT INTO OVN_VENDAS (ID_VENDA, ID_COMISSAO) VALUES (1, 1)"_s},
        {"stock place of a product", [this]() -> QWidget & { return abrir<TcadEstoques>(); }, u"OVN_ESTOQUES"_s,
         u"INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'Loja')"_s, u"OVN_PRODUTOS_ESTOQUES"_s,
         u"INSERT INTO OVN_PRODUTOS_ESTOQUES (ID_ITEM, ID_PRODUTO, ID_ESTOQUE) VALUES (1, 1, 1)"_s},
        {"manufacturer of a seller", [this]() -> QWidget & { return abrir<TcadFabricantes>(); },
         u"OVN_FABRICANTES"_s, u"INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, TX_NOME) VALUES (1, 'Acme')"_s,
         u"OVN_VENDEDORES_FABRICANTES"_s,
         u"INSERT INTO OVN_VENDEDORES_FABRICANTES (ID_ITEM, ID_VENDEDOR, ID_FABRICANTE) VALUES (1, 1, 1)"_s},
        {"payment form of a client", [this]() -> QWidget & { return abrir<TcadFormasRecebimento>(); },
         u"QSV_FORMASRECEBIMENTO"_s,
         u"INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) VALUES (1, 'Dinheiro')"_s,
         u"QSV_CLIENTES"_s, u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, ID_FORMARECEBIMENTO) VALUES (1, 1)"_s},
        {"payment form with an allowed term", [this]() -> QWidget & { return abrir<TcadFormasRecebimento>(); },
         u"QSV_FORMASRECEBIMENTO"_s,
         u"INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) VALUES (1, 'Dinheiro')"_s,
         u"QSV_FORMASRECEBIMENTO_PRAZOS"_s,
         u"INSERT INTO QSV_FORMASRECEBIMENTO_PRAZOS (ID_ITEM, ID_FORMARECEBIMENTO, ID_PRAZORECEBIMENTO) "
         "VALUES (1, 1, 3)"_s},
        {"product group", [this]() -> QWidget & { return abrir<TcadGrupos>(); }, u"OVN_GRUPOS"_s,
         u"INSERT INTO OVN_GRUPOS (ID_GRUPO, TX_DESCRICAO) VALUES (1, 'Ferragens')"_s, u"OVN_PRODUTOS"_s,
         u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, ID_GRUPO) VALUES (1, 1)"_s},
        {"referrer of a client", [this]() -> QWidget & { return abrir<TcadIndicacoes>(); }, u"OVN_INDICACOES"_s,
         u"INSERT INTO OVN_INDICACOES (ID_INDICACAO, TX_NOME) VALUES (1, 'Bruno')"_s, u"QSV_CLIENTES"_s,
         u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, ID_INDICACAO) VALUES (1, 1)"_s},
        {"driver of a manifest", [this]() -> QWidget & { return abrir<TcadMotoristas>(); }, u"OVN_MOTORISTAS"_s,
         u"INSERT INTO OVN_MOTORISTAS (ID_MOTORISTA, TX_NOME) VALUES (1, 'Jair')"_s, u"OVN_MANIFESTOS"_s,
         u"INSERT INTO OVN_MANIFESTOS (ID_MANIFESTO, ID_MOTORISTA) VALUES (1, 1)"_s},
        {"client profile", [this]() -> QWidget & { return abrir<TcadPerfisClientes>(); }, u"PLK_PERFISCLIENTES"_s,
         u"INSERT INTO PLK_PERFISCLIENTES (ID_PERFIL, TX_DESCRICAO) VALUES (1, 'Atacado')"_s, u"QSV_CLIENTES"_s,
         u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, ID_PERFIL) VALUES (1, 1)"_s},
        {"default term of a payment form", [this]() -> QWidget & { return abrir<TcadPrazosRecebimento>(); },
         u"QSV_PRAZOSRECEBIMENTO"_s,
         u"INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, TP_PRAZO, NR_PARCELAS) "
         "VALUES (1, '30/60/90', 'P', 3)"_s,
         u"QSV_FORMASRECEBIMENTO"_s,
         u"INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, ID_PRAZORECEBIMENTO) "
         "VALUES (1, 'Dinheiro', 1)"_s},
        {"route of a client", [this]() -> QWidget & { return abrir<TcadRotas>(); }, u"OVN_ROTAS"_s,
         u"INSERT INTO OVN_ROTAS (ID_ROTA, TX_DESCRICAO) VALUES (1, 'Norte')"_s, u"QSV_CLIENTES"_s,
         u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, ID_ROTA) VALUES (1, 1)"_s},
        {"segment of a prospect", [this]() -> QWidget & { return abrir<TcadSegmentos>(); }, u"PLK_SEGMENTOS"_s,
         u"INSERT INTO PLK_SEGMENTOS (ID_SEGMENTO, TX_DESCRICAO) VALUES (1, 'Comércio')"_s, u"PLK_POTENCIAIS"_s,
         u"INSERT INTO PLK_POTENCIAIS (ID_POTENCIAL, ID_SEGMENTO) VALUES (1, 1)"_s},
        {"series of a sale", [this]() -> QWidget & { return abrir<TcadSeriesVendas>(); }, u"OVN_SERIES"_s,
          u"INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TX_DESCRICAO) VALUES (50, '0-1', 'Balcão')"_s,
         u"OVN_VENDAS"_s, u"INSERT INTO OVN_VENDAS (ID_VENDA, ID_SERIE) VALUES (1, 50)"_s},
        {"size of a product", [this]() -> QWidget & { return abrir<TcadTamanhos>(); }, u"OVN_TAMANHOS"_s,
         u"INSERT INTO OVN_TAMANHOS (ID_TAMANHO, TX_DESCRICAO) VALUES (1, 'G')"_s, u"OVN_PRODUTOS"_s,
         u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, ID_TAMANHO) VALUES (1, 1)"_s},
        {"type of a product", [this]() -> QWidget & { return abrir<TcadTipos>(); }, u"OVN_TIPOS"_s,
         u"INSERT INTO OVN_TIPOS (ID_TIPO, TX_DESCRICAO) VALUES (50, 'Revenda Sul')"_s, u"OVN_PRODUTOS"_s,
         u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, ID_TIPO) VALUES (1, 50)"_s},
        {"document type of a receivable", [this]() -> QWidget & { return abrir<TcadTiposDocumentos>(); },
         u"QSV_TIPOSDOCUMENTOS"_s,
         u"INSERT INTO QSV_TIPOSDOCUMENTOS (ID_TIPODOCUMENTO, TX_DESCRICAO) VALUES (1, 'Duplicata')"_s,
         u"QSV_RECEBIMENTOS"_s, u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_TIPODOCUMENTO) VALUES (1, 1)"_s},
        {"carrier of a client", [this]() -> QWidget & { return abrir<TcadTransportadoras>(); },
         u"OVN_TRANSPORTADORAS"_s,
         u"INSERT INTO OVN_TRANSPORTADORAS (ID_TRANSPORTADORA, TX_NOME) VALUES (1, 'Rápido Sul')"_s,
         u"QSV_CLIENTES"_s, u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, ID_TRANSPORTADORA) VALUES (1, 1)"_s},
        {"unit of a product, by its text", [this]() -> QWidget & { return abrir<TcadUnidades>(); },
         u"OVN_UNIDADES"_s, u"INSERT INTO OVN_UNIDADES (ID_UNIDADE, TX_UNIDADE) VALUES (1, 'CX')"_s,
         u"OVN_PRODUTOS"_s, u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TX_UNIDADE_COMPRA) VALUES (1, 'CX')"_s},
        {"seller of a client", [this]() -> QWidget & { return abrir<TcadVendedores>(); }, u"OVN_VENDEDORES"_s,
         u"INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, TP_VENDEDOR) VALUES (1, 'Marcos', 'V')"_s,
         u"QSV_CLIENTES"_s, u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, ID_VENDEDOR) VALUES (1, 1)"_s},
    };
    // Each case ends with its usage table emptied by DELETE and its own row deleted through the
    // window. This is why later cases can reuse key 1 in tables an earlier case touched, such as
    // QSV_CLIENTES.
    for (const Caso &caso : casos) {
        // Tags every failure inside this iteration with the case label, so one loop can report
        // which window failed.
        SCOPED_TRACE(caso.janela);
        executar(caso.linha);
        executar(caso.uso);
        // Counted after both inserts, so this includes the case's row plus whatever a new database
        // already holds. The final check expects exactly one fewer.
        const int linhas = contar(caso.tabela);
        // Windows that keep their rows when activated see them too.
        dtmSistema()->IBODatabase.CommitAndRefresh();
        // Opened only after the commit, so windows that load their rows on activation see both
        // inserted rows.
        QWidget &aberta = caso.abrirJanela();
        // The row of the case, among the rows a new database has: its key is
        // the first column the case inserts.
        const QString chave = caso.linha.section(u'(', 1, 1).section(u',', 0, 0);
        // Section 2 after '(' is "1, '5102')", which yields "1". For the series case it yields
        // "50", matching the id the usage row names.
        const QString id = caso.linha.section(u'(', 2, 2).section(u',', 0, 0);
        // Every window must own a DataSource child named "dtsDB". Otherwise findChild returns null
        // and the dereference fails.
        Dataset *mostrado = aberta.findChild<DataSource *>(u"dtsDB"_s)->DataSet();
        // Makes the case row current so "Apagar" targets it. Being an ASSERT, a miss ends the
        // whole test, not just this case.
        ASSERT_TRUE(mostrado->Locate(chave, id));
        // A window that is not a TmstCadastro is expected to give the TmstLista text.
        const QString recusa = qobject_cast<TmstCadastro *>(&aberta) ? TmstCadastro::DeleteRefusedText()
                                                                     : TmstLista::DeleteRefusedText();
        // The answers are consumed in order: Yes confirms the delete, then Ok dismisses the
        // refusal message.
        dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
        clicar(u"btnApagar"_s);
        EXPECT_EQ(dialogs->lastText(), recusa);
        EXPECT_EQ(contar(caso.tabela), linhas);
        // The naming row is still there, so the refusal did not clear the use instead.
        EXPECT_EQ(contar(caso.usoTabela), 1);

        // Removes the use behind the window's back. The still-open window must then see that
        // nothing names the row anymore.
        executar(u"DELETE FROM "_s + caso.usoTabela);
        // Only Yes is queued here because a successful delete shows no message to dismiss.
        dialogs->Answer(DialogService::Yes);
        clicar(u"btnApagar"_s);
        EXPECT_EQ(contar(caso.tabela), linhas - 1) << "without its use the row goes";
        // The window must close cleanly before the next case opens another one.
        EXPECT_TRUE(fecharJanela());
    }
}

} // namespace
