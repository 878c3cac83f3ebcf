/*
 * Exercises the chart-of-accounts list and its editor: new and cancelled edits, the three
 * searches, the group and situation filters, guarded single and bulk deletion, the check of client
 * and supplier accounts, export and re-import, re-editing and the printed list. SetUp fixes the
 * configured group codes and the id counter, then rereads the configuration dataset. conta inserts
 * rows directly in SQL, without the forms. The modal editor is handled by RespostasModais
 * callbacks built with noEditor, which run while the list holds it open. Plain message boxes are
 * answered in order through dialogs.
 */
#include "support/JanelasCadastroTestSupport.h"

#include "core/ufrmGauge.h"
#include "data/financeiro/udtmQuistavell.h"
#include "forms/registrations/ucadPlanoContas.h"
#include "forms/registrations/ucadPlanoContasEditar.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/IncrementalSearch.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBRadioGroup.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace Qt::StringLiterals;

class PlanoContasTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the database and the modules exist before configurar
        // writes to them.
        JanelasCadastroTest::SetUp();
        configurar();
    }

    // Clients under 1.1.03, suppliers under 2.1.01; groups 1 to 4. The
    // accounts the tests write themselves take ids below 1000.
    void configurar()
    {
        // Starts the chart's id counter at 1000, so ids the program assigns stay clear of the ids
        // 1 to 15 the tests insert.
        executar(u"UPDATE OR INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('QSV_PLANOCONTAS', 1000) "
                 "MATCHING (TX_TABELA)"_s);
        // Asset group '1', liabilities '2', revenue '3', expenses '4'. Client accounts go under
        // 1.1.03 and supplier accounts under 2.1.01.
        executar(u"UPDATE QSV_CONFIGURACAO SET CD_CONTA_ATIVO = '1', CD_CONTA_PASSIVO = '2', "
                 "CD_CONTA_RECEITAS = '3', CD_CONTA_DESPESAS = '4', CD_CONTA_CLIENTES = '1.1.03', "
                 "CD_CONTA_FORNECEDORES = '2.1.01'"_s);
        lerConfiguracao();
    }
    // The settings as the database holds them now.
    static void lerConfiguracao()
    {
        Dataset &configuracao = dtmQuistavell()->tblConfiguracao;
        // Refreshes only a dataset that is already open.
        if (configuracao.Active())
            configuracao.Refresh();
    }
    // An account as an earlier program left it: its group from the first
    // digit of its classification.
    void conta(int id, const QString &classificacao, const QString &titulo, const QString &tipo,
               const QString &codigo = QString(), const QString &acesso = u"N"_s, const QString &situacao = u"A"_s)
    {
        // The group letter indexes APRD by the first digit minus one. For example, '3.1' gives
        // digit 3, index 2 and letter 'R'. The classification must start with a digit from 1 to 4.
        const QString grupo = QString(u"APRD"_s.at(classificacao.left(1).toInt() - 1));
        // A null codigo writes SQL NULL rather than an empty string. Every row gets origin 'D' and
        // apportionment 'D'.
        executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, TP_ORIGEM, "
                 "CD_PLANOCONTA, TP_ACESSO, TP_SITUACAO, TP_APROPRIACAO, TP_GRUPO) VALUES (%1, '%2', '%3', '%4', "
                 "'D', %5, '%6', '%7', 'D', '%8')"_s.arg(id)
                     .arg(classificacao, titulo, tipo, codigo.isNull() ? u"NULL"_s : u"'"_s + codigo + u"'"_s,
                          acesso, situacao, grupo));
    }
    // A small chart: groups, a synthetic account, analytic ones with and
    // without a reduced code, an inactive one and a client's account.
    void planoExemplo()
    {
        // Six rows. Only ids 1 and 2 are synthetic, id 4 is the single inactive one, and ids 1, 3
        // and 6 carry reduced codes.
        conta(1, u"1"_s, u"Ativo"_s, u"S"_s, u"100"_s);
        conta(2, u"1.1"_s, u"Ativo Circulante"_s, u"S"_s);
        conta(3, u"1.1.01"_s, u"Caixa Geral"_s, u"A"_s, u"1101"_s);
        conta(4, u"1.1.02"_s, u"Bancos"_s, u"A"_s, QString(), u"N"_s, u"I"_s);
        conta(5, u"1.1.03"_s, u"Ana Souza"_s, u"A"_s);
        conta(6, u"3.1"_s, u"Vendas de Mercadorias"_s, u"A"_s, u"3100"_s);
    }
    // The editor the list opens, given to `acao`.
    static RespostasModais::Acao noEditor(std::function<void(TcadPlanoContasEditar &)> acao)
    {
        // Fails the test if the modal window is not the editor. Otherwise it activates the editor
        // with ativar and runs acao on it. An ASSERT here leaves only the lambda.
        return [acao](QWidget *janela) {
            auto *editor = qobject_cast<TcadPlanoContasEditar *>(janela);
            ASSERT_NE(editor, nullptr);
            ativar(editor);
            acao(*editor);
        };
    }
    static void escolher(DBRadioGroup *grupo, int item)
    {
        // Picks the item-th radio button in findChildren order.
        grupo->findChildren<QRadioButton *>().at(item)->click();
    }
    static void escolher(DBLookupCombo *combo, const QString &texto)
    {
        // Fails, naming the text, when the combo has no such item. Otherwise it selects the item
        // and emits activated as a user's pick would, since setCurrentIndex alone does not emit
        // activated.
        const int linha = combo->findText(texto);
        ASSERT_GE(linha, 0) << texto.toStdString();
        combo->setCurrentIndex(linha);
        Q_EMIT combo->activated(linha);
    }
    QByteArray conteudo(const QString &arquivo)
    {
        // Returns whatever was read even if open fails; the failure is only recorded.
        QFile lido(arquivo);
        EXPECT_TRUE(lido.open(QIODevice::ReadOnly));
        return lido.readAll();
    }
    QString exportar(TcadPlanoContas &plano, const QString &nome)
    {
        // Queues the path as the save dialog's answer, triggers the export and returns the path
        // for conteudo to read.
        const QString arquivo = pasta.file(nome);
        dialogs->AnswerPath(arquivo);
        plano.mnuExportarPlanoContas->trigger();
        return arquivo;
    }

    TempDir pasta;
    // A second database, kept until the system attached to it has gone.
    std::unique_ptr<DbTestDatabase> outro;
};

TEST_F(PlanoContasTest, ANewAccountStartsFromTheCurrentSyntheticOneAndIsChecked)
{
    planoExemplo();
    auto &plano = abrir<TcadPlanoContas>();
    // Opening the list leaves the module in mode P.
    EXPECT_EQ(dtmQuistavell()->ModoPlanoContas, u"P"_s);
    // Synthetic accounts in bold.
    for (int linha : {1, 2}) {
        DBGrid::CellColors cores;
        plano.grdLista->CellColorsOf(plano.grdLista->model()->index(linha, 1), cores);
        EXPECT_EQ(cores.bold, linha == 1) << celula(plano.grdLista, linha, u"TX_TITULO"_s).toStdString();
    }
    // The new account starts from the account under the table's cursor, here the synthetic 1.1.
    ASSERT_TRUE(dtmQuistavell()->tblPlanoContas.Locate(u"ID_PLANOCONTA"_s, 2));
    // The new account copies 1.1's classification, its synthetic type and origin D, with an empty
    // code and apportionment disabled. Item 1 makes it analytic and enables apportionment.
    // Apportionment item 1 shows the rateio group and item 2 the calculation group. The stored row
    // has type A, apportionment C, calculation account 3, 12,50 stored as 12.50 and group A from
    // digit 1.
    RespostasModais respostas({noEditor([this](TcadPlanoContasEditar &editor) {
        EXPECT_EQ(editor.edtClassificacao->text(), u"1.1"_s);
        EXPECT_EQ(editor.rgpTipo->Value(), u"S"_s);
        EXPECT_EQ(editor.rgpOrigem->Value(), u"D"_s);
        EXPECT_EQ(editor.edtCodigo->text(), QString());
        EXPECT_FALSE(editor.rgpApropriacao->isEnabled()) << "a synthetic account is not apportioned";
        EXPECT_FALSE(editor.cmbContaCalculo->isEnabled());

        escolher(editor.rgpTipo, 1);
        EXPECT_TRUE(editor.rgpApropriacao->isEnabled());
        digitar(editor.edtClassificacao, u"1.1.04"_s);
        digitar(editor.edtTitulo, u"Aplicações"_s);
        escolher(editor.rgpApropriacao, 1);
        EXPECT_TRUE(editor.grpRateio->isVisible());
        EXPECT_FALSE(editor.grpCalculo->isVisible());
        EXPECT_TRUE(editor.cmbContaRateio->isEnabled());
        escolher(editor.rgpApropriacao, 2);
        EXPECT_FALSE(editor.grpRateio->isVisible());
        EXPECT_TRUE(editor.grpCalculo->isVisible());
        EXPECT_TRUE(editor.cmbContaCalculo->isEnabled());

        // Calculated without its calculation account: refused, still open.
        dialogs->Answer(DialogService::Ok);
        editor.btnConfirmar->click();
        EXPECT_EQ(dialogs->lastText(), u"Selecione a Conta para Cálculo."_s);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(contar(u"QSV_PLANOCONTAS"_s), 6);

        escolher(editor.cmbContaCalculo, u"Caixa Geral"_s);
        digitar(editor.edtPercentual, u"12,5"_s);
        editor.btnConfirmar->click();
    })});
    // btnNovo opens the editor modally and the queued callback runs inside it. todasUsadas
    // confirms that it ran.
    clicar(u"btnNovo"_s);
    ASSERT_TRUE(respostas.todasUsadas());
    // ID_PLANOCONTA > 6 selects only the row the editor added.
    EXPECT_EQ(valores(u"SELECT CD_CLASSIFICACAO || '|' || TX_TITULO || '|' || TP_CONTA || '|' || TP_ORIGEM || '|' || "
                      "TP_APROPRIACAO || '|' || ID_CONTA_CALCULO || '|' || PR_CALCULO || '|' || TP_GRUPO || '|' || "
                      "COALESCE(CD_PLANOCONTA, '') FROM QSV_PLANOCONTAS WHERE ID_PLANOCONTA > 6"_s),
              QStringList{u"1.1.04|Aplicações|A|D|C|3|12.50|A|"_s});
    EXPECT_EQ(dtmQuistavell()->tblPlanoContas.State(), DatasetState::Browse);
    EXPECT_TRUE(plano.isVisible());
}

TEST_F(PlanoContasTest, CancelledEditDropsTheChangesAndTheModeComesBackOnClosing)
{
    planoExemplo();
    // The mode set here must return when the list closes, while the list works in its own mode.
    dtmQuistavell()->ModoPlanoContas = u"C"_s;
    // Open beforehand, as a window below would have it.
    dtmQuistavell()->tblPlanoContas.Open();
    auto &plano = abrir<TcadPlanoContas>();
    ASSERT_TRUE(dtmQuistavell()->tblPlanoContas.Locate(u"ID_PLANOCONTA"_s, 3));
    RespostasModais respostas({noEditor([](TcadPlanoContasEditar &editor) {
        digitar(editor.edtTitulo, u"Caixa Matriz"_s);
        editor.btnCancelar->click();
    })});
    // A double click on the grid opens the same editor on the current account. Cancel leaves the
    // stored title untouched and the table back in Browse.
    plano.grdLista->OnDblClick();
    ASSERT_TRUE(respostas.todasUsadas());
    EXPECT_EQ(valores(u"SELECT TX_TITULO FROM QSV_PLANOCONTAS WHERE ID_PLANOCONTA = 3"_s),
              QStringList{u"Caixa Geral"_s});
    EXPECT_EQ(dtmQuistavell()->tblPlanoContas.State(), DatasetState::Browse);

    // The three searches.
    Query &contas = dtmQuistavell()->tblPlanoContas;
    digitar(plano.edtProcurarTitulo, u"Vendas"_s);
    EXPECT_EQ(contas.FieldByName(u"ID_PLANOCONTA"_s).AsInteger(), 6);
    digitar(plano.edtProcurarClassificacao, u"1.1.02"_s);
    EXPECT_EQ(contas.FieldByName(u"ID_PLANOCONTA"_s).AsInteger(), 4);
    // The search for '110' lands on the account whose code is 1101.
    digitar(plano.edtProcurarCodigo, u"110"_s);
    EXPECT_EQ(contas.FieldByName(u"ID_PLANOCONTA"_s).AsInteger(), 3);

    // Only one account has situation I, so the filtered list holds one record.
    plano.mnuInativos->trigger();
    EXPECT_TRUE(plano.mnuInativos->isChecked());
    EXPECT_EQ(dtmQuistavell()->tblPlanoContas.RecordCount(), 1);
    EXPECT_TRUE(fecharJanela());
    EXPECT_EQ(dtmQuistavell()->ModoPlanoContas, u"C"_s);
    EXPECT_EQ(dtmQuistavell()->tblPlanoContas.RecordCount(), 6) << "the module's chart back to all accounts";
}

// Account 7 is marked as the system's (TP_ACESSO 'S') and is refused with its own message. Account
// 5 is unmarked, but a supplier points at it, so it gets the generic in-use message. Only Ok is
// queued for these two, so a refusal is shown without the delete question. Account 4 is free and
// goes after Yes.
TEST_F(PlanoContasTest, ASystemOrReferencedAccountIsNeverDeleted)
{
    planoExemplo();
    conta(7, u"2.1.01"_s, u"Fornecedor Alfa"_s, u"A"_s, QString(), u"S"_s);
    executar(u"INSERT INTO QSV_FORNECEDORES (ID_FORNECEDOR, TX_NOME, ID_PLANOCONTA) VALUES (1, 'Alfa', 5)"_s);
    abrir<TcadPlanoContas>();
    Query &plano = dtmQuistavell()->tblPlanoContas;

    ASSERT_TRUE(plano.Locate(u"ID_PLANOCONTA"_s, 7));
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Esta conta é de uso do sistema e não pode ser apagada."_s);
    // Owned by a supplier though not marked as the system's.
    ASSERT_TRUE(plano.Locate(u"ID_PLANOCONTA"_s, 5));
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Este registro está sendo utilizado pelo sistema e não pode ser apagado"_s);
    EXPECT_EQ(contar(u"QSV_PLANOCONTAS"_s), 7);

    ASSERT_TRUE(plano.Locate(u"ID_PLANOCONTA"_s, 4));
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Deseja apagar este registro?"_s);
    EXPECT_EQ(contar(u"QSV_PLANOCONTAS"_s), 6);
    EXPECT_TRUE(dialogs->allAnswered());
}

TEST_F(PlanoContasTest, BulkDeleteIsAllOrNothing)
{
    planoExemplo();
    conta(7, u"1.1.03"_s, u"Bruno Lima"_s, u"A"_s, QString(), u"S"_s);
    auto &plano = abrir<TcadPlanoContas>();

    // The whole chart, with a guarded account among it: nothing goes.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    plano.mnuApagarPlanoContas->trigger();
    EXPECT_EQ(dialogs->texts().last(),
              u"A conta 1.1.03 - Bruno Lima é de uso do sistema e não pode ser apagada. Nenhuma conta foi apagada."_s);
    EXPECT_EQ(contar(u"QSV_PLANOCONTAS"_s), 7);

    // Instalments on an account: the database refuses it, nothing goes.
    executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, VL_DOCUMENTO, TP_RECEBIMENTO) "
             "VALUES (1, 6, 10, 'R')"_s);
    // The revenue filter leaves 3.1, which a receipt references as its debit account.
    plano.mnuGrupoReceitas->trigger();
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    plano.mnuApagarPlanoContas->trigger();
    EXPECT_EQ(dialogs->texts().last(), u"A conta 3.1 - Vendas de Mercadorias está sendo utilizada pelo sistema e "
                                       "não pode ser apagada. Nenhuma conta foi apagada."_s);
    EXPECT_EQ(contar(u"QSV_PLANOCONTAS"_s), 7);

    // "No" deletes nothing; the inactive selection goes as a whole.
    plano.mnuInativos->trigger();
    dialogs->Answer(DialogService::No);
    plano.mnuApagarPlanoContas->trigger();
    EXPECT_EQ(contar(u"QSV_PLANOCONTAS"_s), 7);
    dialogs->Answer(DialogService::Yes);
    plano.mnuApagarPlanoContas->trigger();
    EXPECT_EQ(valores(u"SELECT ID_PLANOCONTA FROM QSV_PLANOCONTAS WHERE TP_SITUACAO = 'I'"_s), QStringList());
    EXPECT_EQ(contar(u"QSV_PLANOCONTAS"_s), 6);
    EXPECT_TRUE(dialogs->allAnswered());
}

// Accounts under the client and supplier codes are deleted when no client or supplier owns them,
// so 12 and 13 go. 10 and 11 stay because clients own them, whether active or not, and 14 stays
// for its supplier. 15 lies under neither code. No dialog is shown.
TEST_F(PlanoContasTest, CheckingRegistrationAccountsDeletesOnlyThoseNobodyOwns)
{
    conta(10, u"1.1.03"_s, u"Cliente Ativo"_s, u"A"_s, QString(), u"S"_s);
    conta(11, u"1.1.03"_s, u"Cliente Inativo"_s, u"A"_s, QString(), u"S"_s);
    conta(12, u"1.1.03"_s, u"Sem Cliente"_s, u"A"_s, QString(), u"S"_s);
    conta(13, u"2.1.01"_s, u"Sem Fornecedor"_s, u"A"_s, QString(), u"S"_s);
    conta(14, u"2.1.01"_s, u"Fornecedor Beta"_s, u"A"_s, QString(), u"S"_s);
    conta(15, u"1.1.01"_s, u"Caixa Geral"_s, u"A"_s);
    executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_SITUACAO, ID_PLANOCONTA) VALUES "
             "(1, 'Cliente Ativo', 'A', 10)"_s);
    executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_SITUACAO, ID_PLANOCONTA) VALUES "
             "(2, 'Cliente Inativo', 'I', 11)"_s);
    executar(u"INSERT INTO QSV_FORNECEDORES (ID_FORNECEDOR, TX_NOME, ID_PLANOCONTA) VALUES (1, 'Beta', 14)"_s);
    auto &plano = abrir<TcadPlanoContas>();
    plano.mnuVerificarContas->trigger();
    EXPECT_EQ(valores(u"SELECT ID_PLANOCONTA FROM QSV_PLANOCONTAS ORDER BY ID_PLANOCONTA"_s),
              QStringList({u"10"_s, u"11"_s, u"14"_s, u"15"_s}));
    // The list stays on the clients' accounts.
    EXPECT_EQ(dtmQuistavell()->tblPlanoContas.RecordCount(), 2);
    EXPECT_EQ(celula(plano.grdLista, 0, u"TX_TITULO"_s), u"Cliente Ativo"_s);
    // "Todos" shows the whole chart again.
    plano.mnuGrupoTodos->trigger();
    EXPECT_EQ(dtmQuistavell()->tblPlanoContas.RecordCount(), 4);
    EXPECT_TRUE(plano.mnuGrupoTodos->isChecked());
    EXPECT_TRUE(dialogs->shown().empty());
}

// The export is tab-separated with CRLF line ends: a title line and then one line per account, so
// 7 line ends stand for the title and 6 accounts. A null code becomes an empty field. The file is
// imported into a second, empty database and exported again, and it must match byte for byte.
TEST_F(PlanoContasTest, AnExportedChartImportedIntoAnEmptyDatabaseExportsTheSameFile)
{
    planoExemplo();
    auto &plano = abrir<TcadPlanoContas>();
    const QString primeiro = exportar(plano, u"plano.txt"_s);
    const QByteArray texto = conteudo(primeiro);
    EXPECT_TRUE(texto.startsWith("CD_CLASSIFICACAO\tTP_CONTA\tTX_TITULO\tCD_PLANOCONTA\tTP_SITUACAO\r\n"
                                 "1\tS\tAtivo\t100\tA\r\n1.1\tS\tAtivo Circulante\t\tA\r\n"))
        << texto.toStdString();
    EXPECT_EQ(texto.count("\r\n"), 7);
    // The selection on show is what goes out.
    plano.mnuInativos->trigger();
    // Only the selection on show is written, here the single inactive account.
    EXPECT_EQ(conteudo(exportar(plano, u"inativas.txt"_s)),
              QByteArray("CD_CLASSIFICACAO\tTP_CONTA\tTX_TITULO\tCD_PLANOCONTA\tTP_SITUACAO\r\n"
                         "1.1.02\tA\tBancos\t\tI\r\n"));
    EXPECT_TRUE(fecharJanela());

    // Another database, with an empty chart.
    outro = std::make_unique<DbTestDatabase>();
    // The new database's own connection is disconnected before the system opens the file. It is
    // connected again at the end to read what the import wrote.
    outro->connection().Disconnect();
    // The modules on the first database are dropped before the ini points Dir at the new file and
    // criarSistema builds a system on it. modulos is then rebuilt on that system.
    modulos.reset();
    escreverIni(u"[Dados]\nDir=%1\n[Sistema]\nAjustarDataHora=0\n"_s.arg(outro->path()));
    ASSERT_NE(criarSistema(), nullptr);
    modulos = std::make_unique<ModulosIrmaos>();
    {
        Query comando(dtmSistema()->IBODatabase);
        // Only the asset and client codes are configured in the new database.
        comando.SetSQL(u"UPDATE QSV_CONFIGURACAO SET CD_CONTA_ATIVO = '1', CD_CONTA_CLIENTES = '1.1.03'"_s);
        comando.ExecSQL();
    }
    lerConfiguracao();
    auto &importacao = abrir<TcadPlanoContas>();
    dialogs->AnswerPath(primeiro);
    // Import reads the file chosen in the open dialog. The gauge window must be gone once closed
    // windows are freed.
    importacao.mnuImportarPlanoContas->trigger();
    FreeClosedWindows();
    EXPECT_TRUE(frmGauge.isNull()) << "the progress window closes at the end";
    EXPECT_EQ(conteudo(exportar(importacao, u"de-novo.txt"_s)), texto);
    // The client's account made its client.
    Connection &banco = outro->connection();
    banco.Connect();
    // Importing the account under 1.1.03 created a client named after the account's title.
    EXPECT_EQ(valoresDaConsulta(banco, u"SELECT C.TX_NOME FROM QSV_CLIENTES C JOIN QSV_PLANOCONTAS P ON "
                                       "P.ID_PLANOCONTA = C.ID_PLANOCONTA WHERE P.CD_CLASSIFICACAO = '1.1.03'"_s),
              QStringList{u"Ana Souza"_s});

    // The same file again adds nothing and says so.
    dialogs->AnswerPath(primeiro).Answer(DialogService::Ok);
    importacao.mnuImportarPlanoContas->trigger();
    EXPECT_EQ(dialogs->texts().last(),
              u"6 conta(s) já existente(s) no plano de contas não foi(ram) importada(s)."_s);
    EXPECT_EQ(valoresDaConsulta(banco, u"SELECT COUNT(*) FROM QSV_PLANOCONTAS"_s), QStringList{u"6"_s});
    EXPECT_TRUE(dialogs->allAnswered());
}

TEST_F(PlanoContasTest, ReeditingPostsEveryAccountOnShowAgain)
{
    planoExemplo();
    // The group of an account posted before its code was configured.
    executar(u"UPDATE QSV_PLANOCONTAS SET TP_GRUPO = NULL"_s);
    auto &plano = abrir<TcadPlanoContas>();
    // With the active filter, 1.1.02 is not on show and keeps its null group, while 3.1 gets R
    // from its digit 3.
    plano.mnuAtivos->trigger();
    plano.mnuReeditarPlanoContas->trigger();
    EXPECT_EQ(valores(u"SELECT CD_CLASSIFICACAO || '=' || COALESCE(TP_GRUPO, '') FROM QSV_PLANOCONTAS "
                      "ORDER BY CD_CLASSIFICACAO"_s),
              QStringList({u"1=A"_s, u"1.1=A"_s, u"1.1.01=A"_s, u"1.1.02="_s, u"1.1.03=A"_s, u"3.1=R"_s}));
    // Posted in mode "P": the client's account has its client now.
    EXPECT_EQ(valores(u"SELECT TX_NOME FROM QSV_CLIENTES WHERE ID_PLANOCONTA = 5"_s), QStringList{u"Ana Souza"_s});
}

TEST_F(PlanoContasTest, TheListPrintsTheAccountsOnShow)
{
    planoExemplo();
    executar(u"UPDATE SIS_EMPRESA SET TX_NOME = 'Mercado Boa Vista Ltda'"_s);
    auto &plano = abrir<TcadPlanoContas>();
    plano.mnuGrupoAtivo->trigger();
    QStringList impresso;
    QString titulo;
    // Replaces the preview with a lambda that renders the report and captures its name and the
    // texts of its single page. An ASSERT here leaves only the lambda, and impresso then stays
    // empty, so the contains checks fail too.
    dtmSistema()->JanelaVisualizacao = [&](Report &relatorio) {
        titulo = relatorio.name;
        const ReportDocument documento = relatorio.render();
        ASSERT_EQ(documento.pages.size(), 1u);
        impresso = documento.pages.front().texts();
    };
    plano.mnuRelacaoPlanoContas->trigger();
    EXPECT_EQ(titulo, u"Relação de Plano de Contas"_s);
    for (const QString &texto : {u"Mercado Boa Vista Ltda"_s, u"Relação de Plano de Contas"_s, u"1.1.01"_s,
                                 u"Caixa Geral"_s, u"Ana Souza"_s, u"Página 1"_s})
        EXPECT_TRUE(impresso.contains(texto)) << texto.toStdString() << " in " << impresso.join(u'|').toStdString();
    // Only the accounts of the assets group that are active.
    EXPECT_FALSE(impresso.contains(u"Bancos"_s));
    EXPECT_FALSE(impresso.contains(u"Vendas de Mercadorias"_s));
}

} // namespace
