/*
 * Drives the short code-table registration windows through their grid, buttons and menus, then
 * checks the database rows, grid cells, status bar and dialog texts that result. Each test opens a
 * window with abrir and acts through clicar, digitarNaCelula or a menu action. Answers for message
 * boxes are queued on dialogs before the action that raises them and are used in order. The
 * fixture adds a temporary folder that holds the import files.
 */
#include "support/JanelasCadastroTestSupport.h"

#include "core/ufrmGauge.h"
#include "forms/registrations/ucadAtividades.h"
#include "forms/registrations/ucadCFOP.h"
#include "forms/registrations/ucadComissoes.h"
#include "forms/registrations/ucadEstoques.h"
#include "forms/registrations/ucadGrupos.h"
#include "forms/registrations/ucadRotas.h"
#include "forms/registrations/ucadSegmentos.h"
#include "forms/registrations/ucadTabelas.h"
#include "forms/registrations/ucadTiposDocumentos.h"
#include "forms/registrations/ucadUnidades.h"
#include "platform/ui/StatusBar.h"

#include <QAction>

namespace {

using namespace Qt::StringLiterals;

class ListasCodigosTest : public JanelasCadastroTest {
protected:
    // Encodes conteudo with Win1252::encode, writes it to segmentos.txt in the fixture's folder
    // and returns the path. Every call overwrites the same file, so a test can write a new import
    // text before each trigger.
    QString arquivoTexto(const QString &conteudo)
    {
        const QString caminho = pasta.file(u"segmentos.txt"_s);
        QFile arquivo(caminho);
        // A failed open is only recorded; the method still writes and returns the path.
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(Win1252::encode(conteudo));
        return caminho;
    }

    TempDir pasta;
};

// One row's life: the first confirm posts the insert and the second posts the edit. Cancel drops
// only the unposted edit, so both table and grid keep Rota Sul. No keeps the row and Yes deletes
// it, and the same question is asked both times.
TEST_F(ListasCodigosTest, AddEditCancelAndDeleteInACodeTable)
{
    auto &lista = abrir<TcadRotas>();
    EXPECT_EQ(lista.windowTitle(), u"Rotas"_s);
    clicar(u"btnNovo"_s);
    digitarNaCelula(lista.grdLista, 0, u"TX_DESCRICAO"_s, u"Rota Norte"_s);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT TX_DESCRICAO FROM OVN_ROTAS"_s), QStringList{u"Rota Norte"_s});
    EXPECT_EQ(lista.stbStatus->PanelText(0), u"Registros: 1"_s);

    digitarNaCelula(lista.grdLista, 0, u"TX_DESCRICAO"_s, u"Rota Sul"_s);
    clicar(u"btnConfirmar"_s);
    digitarNaCelula(lista.grdLista, 0, u"TX_DESCRICAO"_s, u"Rota Leste"_s);
    clicar(u"btnCancelar"_s);
    EXPECT_EQ(valores(u"SELECT TX_DESCRICAO FROM OVN_ROTAS"_s), QStringList{u"Rota Sul"_s});
    EXPECT_EQ(celula(lista.grdLista, 0, u"TX_DESCRICAO"_s), u"Rota Sul"_s);

    // The answer is queued before the click, because the click raises the question and takes the
    // next queued answer.
    dialogs->Answer(DialogService::No);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(contar(u"OVN_ROTAS"_s), 1);
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(contar(u"OVN_ROTAS"_s), 0);
    EXPECT_EQ(dialogs->texts(), QStringList(2, u"Deseja apagar este registro?"_s));
}

// Closing with an unconfirmed new row is refused with a warning. After cancel the window closes
// and the table stays empty.
TEST_F(ListasCodigosTest, APendingRowKeepsTheListOpen)
{
    auto &lista = abrir<TcadUnidades>();
    clicar(u"btnNovo"_s);
    digitarNaCelula(lista.grdLista, 0, u"TX_UNIDADE"_s, u"CX"_s);
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(fecharJanela());
    EXPECT_EQ(dialogs->lastText(), u"Existem alterações pendendes, clique em CONFIRMAR ou CANCELAR"_s);
    clicar(u"btnCancelar"_s);
    EXPECT_TRUE(fecharJanela());
    EXPECT_EQ(contar(u"OVN_UNIDADES"_s), 0);
}

// Stock 7 is referenced by order 1, so the confirmed delete ends in the refusal message. The row
// survives in the table, in the dataset (back in Browse with one record) and in the grid, and
// terminador.encerrou() stays false.
TEST_F(ListasCodigosTest, AReferencedRowIsRefusedAndNothingIsLost)
{
    executar(u"INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (7, 'Depósito')"_s);
    executar(u"INSERT INTO OVN_PEDIDOS (ID_PEDIDO, ID_ESTOQUE) VALUES (1, 7)"_s);
    auto &lista = abrir<TcadEstoques>();
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(dialogs->texts(), QStringList({u"Deseja apagar este registro?"_s,
                                             u"Este registro está sendo utilizado pelo sistema e não pode ser apagado"_s}));
    EXPECT_EQ(valores(u"SELECT TX_DESCRICAO FROM OVN_ESTOQUES"_s), QStringList{u"Depósito"_s});
    Dataset &estoques = dtmOvani()->tblEstoques;
    EXPECT_EQ(estoques.State(), DatasetState::Browse);
    EXPECT_EQ(estoques.RecordCount(), 1);
    EXPECT_EQ(celula(lista.grdLista, 0, u"TX_DESCRICAO"_s), u"Depósito"_s);
    EXPECT_FALSE(terminador.encerrou());
}

// Columns that hold a key or a code show the text behind it: id 3 shows the cost centre's title
// and id 4 the class's description. TP_NF 'S' shows 'Saída', TP_SITUACAO 'I' shows 'Inativo', and
// TP_SITE 'S' shows as a checked box.
TEST_F(ListasCodigosTest, LookupAndFixedListColumnsShowTheirTexts)
{
    executar(u"INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO) VALUES (3, 'Loja Centro', 'A')"_s);
    executar(u"INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO, ID_CENTROCUSTO) VALUES (1, 'Balcão', 3)"_s);
    executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (4, 'Ferragens')"_s);
    executar(u"INSERT INTO OVN_GRUPOS (ID_GRUPO, ID_CLASSE, CD_GRUPO, TX_DESCRICAO, TP_SITE) VALUES (1, 4, '01', 'Parafusos', 'S')"_s);
    executar(u"INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TX_TITULO, TP_NF) VALUES (1, '5102', 'Venda', 'S')"_s);
    executar(u"INSERT INTO QSV_TIPOSDOCUMENTOS (ID_TIPODOCUMENTO, TX_DESCRICAO, TP_AUTOMATICO, TP_SITUACAO) "
             "VALUES (1, 'Duplicata', 'S', 'I')"_s);

    EXPECT_EQ(celula(abrir<TcadEstoques>().grdLista, 0, u"ID_CENTROCUSTO"_s), u"Loja Centro"_s);
    EXPECT_EQ(celula(abrir<TcadGrupos>().grdLista, 0, u"ID_CLASSE"_s), u"Ferragens"_s);
    // janela here holds the groups window opened by the line above, so the cast reaches its grid.
    auto &grupos = *static_cast<TcadGrupos *>(janela.data());
    EXPECT_TRUE(grupos.grdLista->IsChecked(grupos.grdLista->model()->index(0, grupos.grdLista->ColumnOf(u"TP_SITE"_s))));
    EXPECT_EQ(celula(abrir<TcadCFOP>().grdLista, 0, u"TP_NF"_s), u"Saída"_s);
    auto &documentos = abrir<TcadTiposDocumentos>();
    EXPECT_EQ(celula(documentos.grdLista, 0, u"TP_SITUACAO"_s), u"Inativo"_s);
    EXPECT_EQ(documentos.grdLista->model()->headerData(1, Qt::Horizontal).toString(), u"Numeração"_s);
}

// Header columns 1 to 6 take TX_TABELA_A to F from the configuration, trimmed, so A and C land at
// positions 0 and 2 and the unnamed tables give empty headers.
TEST_F(ListasCodigosTest, PriceTableColumnsTakeTheTablesNames)
{
    executar(u"UPDATE OVN_CONFIGURACAO SET TX_TABELA_A = 'Varejo', TX_TABELA_C = 'Atacado'"_s);
    auto &tabelas = abrir<TcadTabelas>();
    const QAbstractItemModel *titulos = tabelas.grdLista->model();
    QStringList vistos;
    for (int coluna = 1; coluna <= 6; ++coluna)
        vistos << titulos->headerData(coluna, Qt::Horizontal).toString().trimmed();
    EXPECT_EQ(vistos, QStringList({u"Varejo"_s, QString(), u"Atacado"_s, QString(), QString(), QString()}));
    // A data source with no dataset behind it: nothing listed, nothing to
    // delete, and the window closes.
    ASSERT_NE(tabelas.dtsDB, nullptr);
    EXPECT_EQ(tabelas.dtsDB->DataSet(), nullptr);
    EXPECT_EQ(titulos->rowCount(), 0);
    clicar(u"btnApagar"_s);
    EXPECT_TRUE(dialogs->texts().isEmpty());
    EXPECT_TRUE(fecharJanela());

    // The commissions window reads the same names, and its header 3 shows table C's name.
    dtmOvani()->tblComissoes.Open();
    auto &comissoes = abrir<TcadComissoes>();
    EXPECT_EQ(comissoes.grdLista->model()->headerData(3, Qt::Horizontal).toString(), u"Atacado"_s);
}

// Of the six data lines, Padaria is already registered as id 90 and an empty description is
// skipped. Lower-case autopeças differs from Autopeças, so both are added, and the repeated
// Farmácia is added once. The three new rows sort before id 90.
TEST_F(ListasCodigosTest, SegmentImportAddsTheDescriptionsNotYetRegistered)
{
    executar(u"INSERT INTO PLK_SEGMENTOS (ID_SEGMENTO, TX_DESCRICAO) VALUES (90, 'Padaria')"_s);
    auto &segmentos = abrir<TcadSegmentos>();
    dialogs->AnswerPath(arquivoTexto(u"TX_DESCRICAO\tCD_IGNORADO\r\nAutopeças\t1\r\nPadaria\t2\r\n\t3\r\n"
                                     "autopeças\t4\r\nFarmácia\t5\r\nFarmácia\t6\r\n"_s));
    segmentos.mnuImportarSegmentos->trigger();
    EXPECT_EQ(valores(u"SELECT TX_DESCRICAO FROM PLK_SEGMENTOS ORDER BY ID_SEGMENTO"_s),
              QStringList({u"Autopeças"_s, u"autopeças"_s, u"Farmácia"_s, u"Padaria"_s}));
    EXPECT_EQ(dtmPalinkor()->tblSegmentos.RecordCount(), 4);
    // Destroys the windows already closed, so the guarded frmGauge pointer can be checked for
    // null.
    FreeClosedWindows();
    EXPECT_TRUE(frmGauge.isNull()) << "the progress window closes at the end";

    // A file whose title line does not name TX_DESCRICAO adds nothing; a
    // cancelled file dialog does nothing.
    dialogs->AnswerPath(arquivoTexto(u"DESCRICAO\r\nMercado\r\n"_s));
    segmentos.mnuImportarSegmentos->trigger();
    dialogs->AnswerPath(QString());
    segmentos.mnuImportarSegmentos->trigger();
    EXPECT_EQ(contar(u"PLK_SEGMENTOS"_s), 4);
}

// Creating the activities window is enough to activate its own table and the users table the
// status bar reads.
TEST_F(ListasCodigosTest, EachListOpensItsTableWhenCreated)
{
    executar(u"INSERT INTO PLK_ATIVIDADES (ID_ATIVIDADE, TX_DESCRICAO) VALUES (1, 'Comércio')"_s);
    auto &atividades = abrir<TcadAtividades>();
    EXPECT_TRUE(dtmPalinkor()->tblAtividades.Active());
    EXPECT_TRUE(dtmSistema()->tblUsuarios.Active()) << "the status bar's users";
    EXPECT_EQ(celula(atividades.grdLista, 0, u"TX_DESCRICAO"_s), u"Comércio"_s);
}

} // namespace
