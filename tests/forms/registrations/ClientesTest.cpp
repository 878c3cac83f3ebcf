/*
 * Drives the client registration window and its companion windows through the shared data module.
 * Each test seeds tables with raw SQL, opens a window, clicks buttons or triggers menus by object
 * name, and then checks the database rows and the dataset state. Inputs, paths and answers for the
 * scripted dialog service are queued before the click that asks for them. SetUp configures the
 * client account branch and sets ModoPlanoContas to "P". The client window switches that mode
 * while it is open and restores it on close. ImpressaoClientesTest swaps the report preview for a
 * PDF writer, so printed sheets are checked through their extracted text.
 */
#include "support/JanelasCadastroTestSupport.h"

#include "support/FakePostalCodeServer.h"
#include "support/TempDir.h"
#include "VisualizacaoEmPdf.h"

#include "data/financeiro/udtmQuistavell.h"
#include "data/prospeccao/udtmPalinkor.h"
#include "forms/registrations/ucadClientes.h"
#include "forms/registrations/ucadClientesRegistro.h"
#include "forms/registrations/ufrmExportarClientes.h"
#include "data/comercial/EtiquetasClientes.h"
#include "core/udtmSistema.h"
#include "platform/db/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/StatusBar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QFile>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace Qt::StringLiterals;

class ClientesTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        // These account codes are used when a client's analytic account is created. An already
        // open configuration table is refreshed so that it sees them.
        executar(u"UPDATE QSV_CONFIGURACAO SET CD_CONTA_ATIVO = '1', CD_CONTA_CLIENTES = '1.1.03'"_s);
        if (dtmQuistavell()->tblConfiguracao.Active())
            dtmQuistavell()->tblConfiguracao.Refresh();
        // Baseline mode, checked again once the window has closed.
        dtmQuistavell()->ModoPlanoContas = u"P"_s;
    }
    // The window last opened by abrir, cast back to the client window. It is only meaningful after
    // abrir<TcadClientes>().
    TcadClientes &clientes() { return *static_cast<TcadClientes *>(janela.data()); }
    // "Adicionar" answered with the document.
    void adicionar(const QString &documento)
    {
        // btnNovo asks for the document before anything else, so the answer has to be queued
        // first.
        dialogs->AnswerInput(documento);
        clicar(u"btnNovo"_s);
    }
    void inserirCliente(int id, const QString &nome, const QString &situacao, const QString &extra = {},
                        const QString &valoresExtra = {})
    {
        // extra and valoresExtra are spliced in verbatim after the fixed columns. Each must
        // therefore start with a comma, as in ", TP_CLIENTE" paired with ", 'F'".
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_SITUACAO%1) VALUES (%2, '%3', '%4'%5)"_s.arg(
            extra, QString::number(id), nome, situacao, valoresExtra));
    }
    QStringList nomesCarregados()
    {
        QStringList nomes;
        Query &tabela = dtmQuistavell()->tblClientes;
        // Walks the shared client table from First to Eof, so the names come out in the dataset's
        // own order and filter.
        for (tabela.First(); !tabela.Eof(); tabela.Next())
            nomes << tabela.FieldByName(u"TX_NOME"_s).AsString();
        return nomes;
    }
};

TEST_F(ClientesTest, APersonIsAddedByCpfWithItsAnalyticAccountAndTheModeComesBackOnClosing)
{
    auto &janelaClientes = abrir<TcadClientes>();
    // Opening the window has already switched the module's account mode to "C".
    EXPECT_EQ(dtmQuistavell()->ModoPlanoContas, u"C"_s);
    // The edit group stays disabled while a record is only being browsed.
    EXPECT_FALSE(janelaClientes.GroupBox1->isEnabled());

    // Refusals: nothing appended.
    struct Recusa {
        QString documento;
        QString mensagem;
    };
    // The short number is refused as malformed. The CPF and the CNPJ each differ from an accepted
    // document only in the last digit, so only the check digit fails.
    for (const Recusa &recusa : {Recusa{u"123"_s, u"Documento inválido. Digite sem pontos e traços."_s},
                                 Recusa{u"52998224726"_s, u"CPF Inválido"_s},
                                 Recusa{u"11222333000182"_s, u"CNPJ Inválido"_s}}) {
        dialogs->AnswerInput(recusa.documento).Answer(DialogService::Ok);
        clicar(u"btnNovo"_s);
        EXPECT_EQ(dialogs->lastText(), recusa.mensagem);
        // Browse state shows that no empty record was left appended after the refusal.
        EXPECT_EQ(dtmQuistavell()->tblClientes.State(), DatasetState::Browse) << recusa.documento.toStdString();
    }

    // A valid 11-digit CPF starts an insert as a person. The document box shows it with its mask,
    // and the date caption becomes the birth date.
    adicionar(u"52998224725"_s);
    ASSERT_EQ(dtmQuistavell()->tblClientes.State(), DatasetState::Insert);
    EXPECT_TRUE(janelaClientes.GroupBox1->isEnabled());
    EXPECT_EQ(janelaClientes.lblDocumento->text(), u"CPF"_s);
    EXPECT_EQ(janelaClientes.edtDocumento->text(), u"529.982.247-25"_s);
    EXPECT_EQ(janelaClientes.lblData->text(), u"Data Nascimento"_s);

    // No name: refused and still in insert.
    dialogs->Answer(DialogService::Ok);
    // The queued Ok closes the missing-name message.
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Não é possível cadastrar um cliente sem o NOME"_s);
    EXPECT_EQ(dtmQuistavell()->tblClientes.State(), DatasetState::Insert);

    digitar(janelaClientes.edtNome, u"João Ribeiro"_s);
    // This Ok answers the blank-fields warning, which lets the post go through.
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(dialogs->lastText(), u"ATENÇÃO: existem campos principais em branco, clique OK para prosseguir."_s);
    // The row is stored as type 'F' with situation 'A', and the CPF keeps its mask.
    EXPECT_EQ(valores(u"SELECT TX_NOME || '|' || TX_CPF || '|' || TP_CLIENTE || '|' || TP_SITUACAO FROM QSV_CLIENTES"_s),
              QStringList{u"João Ribeiro|529.982.247-25|F|A"_s});
    EXPECT_EQ(valores(u"SELECT P.TX_TITULO FROM QSV_CLIENTES C JOIN QSV_PLANOCONTAS P "
                      "ON P.ID_PLANOCONTA = C.ID_PLANOCONTA"_s),
              QStringList{u"João Ribeiro"_s})
        << "the analytic account kept by the data module";
    // Posting returns the edit group to disabled.
    EXPECT_FALSE(janelaClientes.GroupBox1->isEnabled());

    EXPECT_TRUE(fecharJanela());
    // Closing restores the mode set in SetUp.
    EXPECT_EQ(dtmQuistavell()->ModoPlanoContas, u"P"_s);
}

TEST_F(ClientesTest, ACompanyWithAWrongStateRegistrationIsWarnedAndStillPosted)
{
    auto &janelaClientes = abrir<TcadClientes>();
    // A 14-digit CNPJ makes a company. The labels switch to CNPJ and Razão Social, and the tax
    // regime box appears on the billing page.
    adicionar(u"11222333000181"_s);
    EXPECT_EQ(janelaClientes.lblDocumento->text(), u"CNPJ"_s);
    EXPECT_EQ(janelaClientes.lblNome->text(), u"Razão Social"_s);
    EXPECT_TRUE(janelaClientes.cmbRegimeTributario->isVisibleTo(janelaClientes.tsFaturamento));
    digitar(janelaClientes.edtNome, u"Mercado Central Ltda"_s);
    janelaClientes.cmbEstado->SetValue(u"SP"_s);
    // This Ok is queued for the warning that leaving the state registration field raises.
    dialogs->Answer(DialogService::Ok);
    digitar(janelaClientes.edtIdentidade, u"123"_s);
    // Moving focus out of the registration field is what runs its check.
    janelaClientes.edtInscricaoMunicipal->setFocus();
    EXPECT_EQ(dialogs->lastText(), u"Inscrição Estadual Inválida"_s);
    dialogs->Answer(DialogService::Ok);
    // The warning does not block: confirming still posts the invalid value '123'.
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT TX_NOME || '|' || TX_CNPJ || '|' || TX_IE || '|' || TP_CLIENTE FROM QSV_CLIENTES"_s),
              QStringList{u"Mercado Central Ltda|11.222.333/0001-81|123|J"_s});
}

TEST_F(ClientesTest, WhileBrowsingEveryPageIsSeenAndNothingTakesInput)
{
    // A person client is seeded so the window opens browsing a record.
    inserirCliente(1, u"Ana Souza"_s, u"A"_s, u", TP_CLIENTE"_s, u", 'F'"_s);
    auto &janelaClientes = abrir<TcadClientes>();
    // Input widgets whose enabled state must follow the edit state.
    const QStringList entradas{u"edtNome"_s, u"edtLimite"_s, u"cmbVendedor"_s, u"cmbFormaRecebimento"_s,
                               u"cmbSegmento"_s, u"cmbPerfil"_s, u"edtEnderecoCobranca"_s};
    // Widgets for reading, which stay enabled in both states.
    const QStringList vistas{u"pcInformacoes"_s, u"grdRecebimentos"_s, u"edtSaldo"_s};
    // The first pass checks browse state. The second runs after btnModificar has put the record in
    // edit.
    for (const bool editando : {false, true}) {
        if (editando)
            clicar(u"btnModificar"_s);
        for (const QString &nome : entradas)
            EXPECT_EQ(achar(nome)->isEnabled(), editando) << nome.toStdString() << " editing " << editando;
        for (const QString &nome : vistas)
            EXPECT_TRUE(achar(nome)->isEnabled()) << nome.toStdString() << " editing " << editando;
    }
    // Cancelling asks for confirmation, answered Yes.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
    EXPECT_EQ(dtmQuistavell()->tblClientes.State(), DatasetState::Browse);
    // Back in browse, the inputs are disabled again.
    EXPECT_FALSE(janelaClientes.findChild<QWidget *>(u"cmbVendedor"_s)->isEnabled());
}

TEST_F(ClientesTest, TheBoxesNameWhatTheClientPointsAtInEachModule)
{
    // Each lookup row is seeded with the id the client below points at.
    executar(u"INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, TP_SITUACAO) VALUES (7, 'Rita Vendas', 'A')"_s);
    executar(u"INSERT INTO OVN_ROTAS (ID_ROTA, TX_DESCRICAO) VALUES (4, 'Zona Norte')"_s);
    executar(u"INSERT INTO OVN_INDICACOES (ID_INDICACAO, TX_NOME) VALUES (6, 'Feira de Março')"_s);
    executar(u"INSERT INTO PLK_PERFISCLIENTES (ID_PERFIL, TX_DESCRICAO) VALUES (3, 'Atacadista')"_s);
    executar(u"INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) VALUES (5, 'Boleto')"_s);
    inserirCliente(1, u"Ana Souza"_s, u"A"_s,
                   u", ID_VENDEDOR, ID_ROTA, ID_INDICACAO, TX_INDICACAO, ID_PERFIL, ID_FORMARECEBIMENTO"_s,
                   u", 7, 4, 6, 'Vizinha', 3, 5"_s);
    abrir<TcadClientes>();
    // Each case gives a lookup box, the client field that carries the looked-up name, and the name
    // expected. cmbSelPerfil is a filter on the selection page, so it expects an empty box and has
    // no client field to check.
    const struct {
        QString combo;
        QString campo;
        QString nome;
    } casos[] = {
        {u"cmbVendedor"_s, u"TX_VENDEDOR"_s, u"Rita Vendas"_s},
        {u"cmbRota"_s, u"TX_ROTA"_s, u"Zona Norte"_s},
        {u"cmbIndicacao"_s, u"TX_NOME_INDICACAO"_s, u"Feira de Março"_s},
        {u"cmbPerfil"_s, u"TX_PERFIL"_s, u"Atacadista"_s},
        {u"cmbFormaRecebimento"_s, u"TX_FORMARECEBIMENTO"_s, u"Boleto"_s},
        {u"cmbSelPerfil"_s, u"TX_PERFIL"_s, QString()},
    };
    Query &clientes = dtmQuistavell()->tblClientes;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.combo.toStdString());
        EXPECT_EQ(achar<DBLookupCombo>(caso.combo)->currentText(), caso.nome) << "the filter box starts empty";
        if (!caso.nome.isEmpty())
            EXPECT_EQ(clientes.FieldByName(caso.campo).AsString(), caso.nome);
    }
    EXPECT_EQ(clientes.FieldByName(u"TX_INDICACAO"_s).AsString(), u"Vizinha"_s) << "the typed referral keeps its column";
    // A profile the filter box offers: the selection's list.
    achar<DBLookupCombo>(u"cmbSelPerfil"_s)->SetKeyValue(3);
    // Setting the filter's key to profile 3 shows that its list is loaded even though it starts
    // blank.
    EXPECT_EQ(achar<DBLookupCombo>(u"cmbSelPerfil"_s)->currentText(), u"Atacadista"_s);
}

TEST_F(ClientesTest, ALetterButtonJumpsToTheFirstNameWithThatLetter)
{
    // The lower-case first letter checks that the jump ignores case.
    inserirCliente(1, u"ana Souza"_s, u"A"_s);
    inserirCliente(2, u"Bruno Lima"_s, u"A"_s);
    inserirCliente(3, u"Beatriz Dias"_s, u"A"_s);
    abrir<TcadClientes>();
    // B lands on Beatriz rather than Bruno, so the jump goes to the alphabetically first match.
    clicar(u"btnLetraB"_s);
    EXPECT_EQ(dtmQuistavell()->tblClientes.FieldByName(u"TX_NOME"_s).AsString(), u"Beatriz Dias"_s);
    clicar(u"btnLetraA"_s);
    EXPECT_EQ(dtmQuistavell()->tblClientes.FieldByName(u"TX_NOME"_s).AsString(), u"ana Souza"_s) << "without regard to case";
    // No name starts with Z, so the current record stays where it was.
    clicar(u"btnLetraZ"_s);
    EXPECT_EQ(dtmQuistavell()->tblClientes.FieldByName(u"TX_NOME"_s).AsString(), u"ana Souza"_s) << "none: no move";
}

TEST_F(ClientesTest, AnInactiveClientsDocumentAndASimilarNameAreFoundInTheWholeTable)
{
    // An inactive client that holds the CPF typed below.
    inserirCliente(1, u"Maria Antiga"_s, u"I"_s, u", TX_CPF, TP_CLIENTE"_s, u", '529.982.247-25', 'F'"_s);
    // The underscore in this name is also a LIKE wildcard. It matters for the percent-sign check
    // further down.
    inserirCliente(2, u"Paulo_Silva"_s, u"A"_s);
    auto &janelaClientes = abrir<TcadClientes>();
    // The window loads active clients only.
    EXPECT_EQ(nomesCarregados(), QStringList{u"Paulo_Silva"_s}) << "the active ones only";
    // The duplicate check still spans inactive rows, so the CPF is refused and no insert starts.
    dialogs->AnswerInput(u"52998224725"_s).Answer(DialogService::Ok);
    clicar(u"btnNovo"_s);
    EXPECT_EQ(dialogs->lastText(), u"Este cliente já está cadastrado"_s);
    EXPECT_EQ(dtmQuistavell()->tblClientes.State(), DatasetState::Browse);

    // An empty document still opens an insert, which lets the name check be reached.
    adicionar(QString());
    digitar(janelaClientes.edtNome, u"maria"_s);
    dialogs->Answer(DialogService::Ok);
    // Leaving the name field searches for similar names without regard to case: "maria" finds the
    // inactive "Maria Antiga".
    janelaClientes.edtFantasia->setFocus();
    EXPECT_EQ(dialogs->lastText(), u"Nome em DUPLICIDADE: Maria Antiga"_s);
    // A typed wildcard is a character, not "any".
    const qsizetype ditos = dialogs->texts().size();
    digitar(janelaClientes.edtNome, u"Paulo%"_s);
    janelaClientes.edtFantasia->setFocus();
    // Had % matched any text, "Paulo_Silva" would have been reported as a duplicate. No new dialog
    // means it was not.
    EXPECT_EQ(dialogs->texts().size(), ditos);
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
    // Cancelling the insert leaves only the two seeded clients.
    EXPECT_EQ(contar(u"QSV_CLIENTES"_s), 2);
}

TEST_F(ClientesTest, ThePostalCodeFillsTheAddressAndAContactIsAdded)
{
    FakePostalCodeServer servico;
    // The fake server keys the address by digits alone, while the code is typed below with its
    // hyphen.
    servico.AddAddress(u"20040020"_s, {u"20040-020"_s, u"Avenida Rio Branco"_s, u"lado par"_s, u"Centro"_s,
                                       u"Rio de Janeiro"_s, u"RJ"_s, u"3304557"_s});
    // The [Cep] section points the postal code lookup at the fake server over http.
    escreverIni(iniPadrao() + u"[Cep]\nProtocolo=http\nServidor=%1\n"_s.arg(servico.Server()));
    inserirCliente(1, u"Ana Souza"_s, u"A"_s, u", TP_CLIENTE"_s, u", 'F'"_s);
    auto &janelaClientes = abrir<TcadClientes>();
    dialogs->AnswerInput(u"20040-020"_s);
    janelaClientes.grdProcurar->setFocus();
    // F2 on the search grid asks for a postal code, puts the current client in edit and fills the
    // address.
    PressKey(Qt::Key_F2);
    EXPECT_EQ(dtmQuistavell()->tblClientes.State(), DatasetState::Edit);
    EXPECT_EQ(janelaClientes.edtEndereco->text(), u"Avenida Rio Branco"_s);

    clicar(u"btnNovoContato"_s);
    // The new contact's name is typed straight into the contacts grid's first row.
    digitarNaCelula(janelaClientes.grdContatos, 0, u"TX_NOME"_s, u"Beatriz"_s);
    clicar(u"btnConfirmarContato"_s);
    clicar(u"btnConfirmar"_s);
    // Every field the service returned is stored, the city code included.
    EXPECT_EQ(valores(u"SELECT TX_CEP || '|' || TX_ENDERECO || '|' || TX_COMPLEMENTO || '|' || TX_BAIRRO || '|' || "
                      "TX_CIDADE || '|' || TX_ESTADO || '|' || CD_CIDADE FROM QSV_CLIENTES"_s),
              QStringList{u"20040-020|Avenida Rio Branco|lado par|Centro|Rio de Janeiro|RJ|3304557"_s});
    EXPECT_EQ(valores(u"SELECT TX_NOME FROM QSV_CLIENTES_CONTATOS WHERE ID_CLIENTE = 1"_s), QStringList{u"Beatriz"_s});
}

TEST_F(ClientesTest, AClientWithReceivablesIsRefusedOnDeleteWithNothingLost)
{
    // The client's analytic account, which the receivable below debits.
    executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, CD_CLASSIFICACAO) VALUES (10, 'Ana Souza', "
             "'1.1.03')"_s);
    inserirCliente(1, u"Ana Souza"_s, u"A"_s, u", ID_PLANOCONTA"_s, u", 10"_s);
    executar(u"INSERT INTO QSV_CLIENTES_CONTATOS (ID_CONTATO, ID_CLIENTE, TX_NOME) VALUES (1, 1, 'Beatriz')"_s);
    executar(u"INSERT INTO QSV_CLIENTES_COMERCIAIS (ID_REFERENCIA, ID_CLIENTE, TX_EMPRESA) VALUES (1, 1, 'Loja X')"_s);
    // An open receivable against account 10 is what blocks the delete.
    executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, VL_DOCUMENTO, TP_RECEBIMENTO) "
             "VALUES (1, 10, 50, 'R')"_s);
    auto &janelaClientes = abrir<TcadClientes>();
    EXPECT_EQ(janelaClientes.grdRecebimentos->model()->rowCount(), 1) << "the open receivables shown";
    // Yes answers the delete confirmation and Ok the refusal message, in that order.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(dialogs->texts().value(0), u"Todos dados desse CLIENTE serão apagados. Confirma?"_s);
    EXPECT_TRUE(dialogs->lastText().startsWith(u"Este cadastro tem parcelas"_s)) << "the reason said";
    EXPECT_EQ(contar(u"QSV_CLIENTES"_s), 1);
    EXPECT_EQ(contar(u"QSV_CLIENTES_CONTATOS"_s), 1) << "the cascade rolled back whole";
    EXPECT_EQ(contar(u"QSV_CLIENTES_COMERCIAIS"_s), 1);
    // The window's contacts dataset still shows the contact after the rollback.
    EXPECT_EQ(dtmQuistavell()->tblClientesContatos.RecordCount(), 1);

    // With the receivable gone, the delete cascades to contacts, commercial references and the
    // analytic account.
    executar(u"DELETE FROM QSV_RECEBIMENTOS"_s);
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(contar(u"QSV_CLIENTES"_s), 0);
    EXPECT_EQ(contar(u"QSV_CLIENTES_CONTATOS"_s), 0);
    EXPECT_EQ(contar(u"QSV_CLIENTES_COMERCIAIS"_s), 0);
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM QSV_PLANOCONTAS WHERE ID_PLANOCONTA = 10"_s), QStringList{u"0"_s})
        << "its analytic account with it";
}

TEST_F(ClientesTest, TheSelectionPageLoadsTheFilledFiltersAndMarksTheClients)
{
    inserirCliente(1, u"Ana Souza"_s, u"A"_s, u", TX_CIDADE, DT_NASCIMENTO"_s, u", 'Campinas', '1990-05-20'"_s);
    inserirCliente(2, u"Bruno Lima"_s, u"I"_s, u", TX_CIDADE, DT_NASCIMENTO"_s, u", 'Campinas', '1985-05-02'"_s);
    // Situation 'B' and another city keep this client out of the filter below.
    inserirCliente(3, u"Carla Dias"_s, u"B"_s, u", TX_CIDADE"_s, u", 'Natal'"_s);
    auto &janelaClientes = abrir<TcadClientes>();
    janelaClientes.pcClientes->SetActivePage(janelaClientes.tsSelecionar);
    // "Todos": every situation.
    janelaClientes.edtSelCidade->setText(u"camp"_s);
    janelaClientes.edtSelMes->setText(u"5"_s);
    clicar(u"btnSelecionar"_s);
    // Sorting by birth date puts the older Bruno ahead of Ana.
    EXPECT_EQ(nomesCarregados(), (QStringList{u"Bruno Lima"_s, u"Ana Souza"_s})) << "by birth date";
    // Status panel 4 reports that the loaded set comes from a selection.
    EXPECT_EQ(janelaClientes.stbStatus->PanelText(4), u"Selecionados"_s);

    // Marking writes TP_SELECIONADO = 'S' to the database for every loaded row.
    clicar(u"btnMarcarTodos"_s);
    EXPECT_EQ(valores(u"SELECT ID_CLIENTE FROM QSV_CLIENTES WHERE TP_SELECIONADO = 'S' ORDER BY 1"_s),
              (QStringList{u"1"_s, u"2"_s}));

    janelaClientes.edtSelNome->setText(u"x' OR '1'='1"_s);
    dialogs->Answer(DialogService::Ok);
    // The quotes are taken as part of the name, so nothing matches and the empty selection is
    // reported.
    clicar(u"btnSelecionar"_s);
    EXPECT_EQ(dialogs->lastText(), u"NÃO EXISTEM REGISTROS PARA ESTA SELEÇÃO"_s);
    EXPECT_TRUE(dtmQuistavell()->tblClientes.IsEmpty());
}

TEST_F(ClientesTest, AClientConvertedToAProspectTakesItsContactsAndHistoryAndBecomesInactive)
{
    inserirCliente(1, u"Ana Souza"_s, u"A"_s, u", TP_CLIENTE, TX_CPF, TX_CIDADE"_s, u", 'F', '529.982.247-25', 'Natal'"_s);
    executar(u"INSERT INTO QSV_CLIENTES_CONTATOS (ID_CONTATO, ID_CLIENTE, TX_NOME, TP_PRINCIPAL) "
             "VALUES (1, 1, 'Beatriz', 'S')"_s);
    executar(u"INSERT INTO PLK_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE, DT_HISTORICO, TX_CONTATO) "
             "VALUES (1, 1, '2024-03-10', 'Visita')"_s);
    auto &janelaClientes = abrir<TcadClientes>();
    // Conversion copies the client, its contacts and its history into the prospect tables, then
    // sets the client inactive.
    janelaClientes.mnuConverterPotencial->trigger();
    // The client type 'F' carries over as TP_POTENCIAL, along with the CPF and the city.
    EXPECT_EQ(valores(u"SELECT TX_NOME || '|' || TP_POTENCIAL || '|' || TX_CPF || '|' || TX_CIDADE FROM PLK_POTENCIAIS"_s),
              QStringList{u"Ana Souza|F|529.982.247-25|Natal"_s});
    EXPECT_EQ(valores(u"SELECT TX_NOME FROM PLK_POTENCIAIS_CONTATOS"_s), QStringList{u"Beatriz"_s});
    EXPECT_EQ(valores(u"SELECT TX_CONTATO FROM PLK_POTENCIAIS_HISTORICO"_s), QStringList{u"Visita"_s});
    EXPECT_EQ(valores(u"SELECT TP_SITUACAO FROM QSV_CLIENTES"_s), QStringList{u"I"_s});
    EXPECT_EQ(contar(u"QSV_CLIENTES_CONTATOS"_s), 1) << "the client's rows remain";
}

TEST_F(ClientesTest, TheExportWritesTheClientsOfTheFilledBoxes)
{
    // The accented name exercises the file's single-byte encoding.
    inserirCliente(1, u"Conceição Ltda"_s, u"A"_s, u", TX_EMAIL, TX_CIDADE"_s, u", 'vendas@conceicao.com.br', 'Natal'"_s);
    // A name with double quotes, in a city outside the filter.
    inserirCliente(2, u"Outro \"Nome\""_s, u"A"_s, u", TX_CIDADE"_s, u", 'Recife'"_s);
    executar(u"INSERT INTO QSV_CLIENTES_CONTATOS (ID_CONTATO, ID_CLIENTE, TX_NOME, TX_EMAIL) "
             "VALUES (1, 1, 'Rita', 'rita@conceicao.com.br')"_s);
    auto &janelaClientes = abrir<TcadClientes>();
    // The export window takes its filter from the client window's city box, so the box is filled
    // before it opens.
    janelaClientes.edtSelCidade->setText(u"natal"_s);
    TempDir pasta;
    const QString csv = pasta.file(u"clientes.csv"_s);
    auto &exportar = abrir<TfrmExportarClientes>();
    // This layout writes only e-mails and names, separated by semicolons.
    exportar.rbCsvPontoVirgula->setChecked(true);
    // The save dialog is answered with the file path.
    dialogs->AnswerPath(csv);
    clicar(u"btnExportar"_s);
    QFile arquivo(csv);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The client's e-mail and its contact's, with the client's name (ç as 0xE7).
    EXPECT_EQ(arquivo.readAll(), QByteArray("EMAIL;NOME\r\nrita@conceicao.com.br;Concei\xE7\xE3o Ltda\r\n"
                                            "vendas@conceicao.com.br;Concei\xE7\xE3o Ltda\r\n"));

    const QString xlsx = pasta.file(u"clientes.xlsx"_s);
    auto &completo = abrir<TfrmExportarClientes>();
    // The full export is a spreadsheet, checked below only by its container signature.
    completo.rbCompleto->setChecked(true);
    dialogs->AnswerPath(u""_s);
    clicar(u"btnExportar"_s);
    EXPECT_FALSE(QFile::exists(xlsx)) << "a cancelled dialog writes nothing";
    dialogs->AnswerPath(xlsx);
    clicar(u"btnExportar"_s);
    QFile planilha(xlsx);
    ASSERT_TRUE(planilha.open(QIODevice::ReadOnly));
    EXPECT_TRUE(planilha.readAll().startsWith("PK")) << "a zip container";
}

// The preview replaced by a PDF file, whose text pdftotext reads.
class ImpressaoClientesTest : public ClientesTest {
protected:
    void SetUp() override
    {
        ClientesTest::SetUp();
        // The preview is replaced before the clients are seeded.
        visualizacao = std::make_unique<VisualizacaoEmPdf>();
        // Ana is marked with a full address. Bruno, below, is not marked. Of Ana's contacts,
        // Beatriz and Carlos are printable and Dora is not.
        inserirCliente(1, u"Ana Souza"_s, u"A"_s, u", TX_ENDERECO, NR_NUMERO, TX_CIDADE, TX_ESTADO, TP_SELECIONADO"_s,
                       u", 'Rua das Flores', 12, 'Natal', 'RN', 'S'"_s);
        inserirCliente(2, u"Bruno Lima"_s, u"A"_s, u", TX_CIDADE, TP_SELECIONADO"_s, u", 'Recife', 'N'"_s);
        executar(u"INSERT INTO QSV_CLIENTES_CONTATOS (ID_CONTATO, ID_CLIENTE, TX_NOME, TX_SETOR, TP_IMPRESSAO) "
                 "VALUES (1, 1, 'Beatriz', 'Compras', 'S')"_s);
        executar(u"INSERT INTO QSV_CLIENTES_CONTATOS (ID_CONTATO, ID_CLIENTE, TX_NOME, TX_SETOR, TP_IMPRESSAO) "
                 "VALUES (2, 1, 'Carlos', 'Financeiro', 'S')"_s);
        executar(u"INSERT INTO QSV_CLIENTES_CONTATOS (ID_CONTATO, ID_CLIENTE, TX_NOME, TP_IMPRESSAO) "
                 "VALUES (3, 1, 'Dora', 'N')"_s);
    }
    void TearDown() override
    {
        // The PDF preview is released before the base teardown runs.
        visualizacao.reset();
        ClientesTest::TearDown();
    }
    std::unique_ptr<VisualizacaoEmPdf> visualizacao;
    // Report names in the order they were printed.
    const QStringList &nomes() const { return visualizacao->nomes; }
    // Extracted text, one entry per report, in the same order as nomes.
    const QStringList &textos() const { return visualizacao->textos; }
};

TEST_F(ImpressaoClientesTest, LabelsOfTheMarkedClientsStartAtThePositionAsked)
{
    auto &janelaClientes = abrir<TcadClientes>();
    MemTable etiquetas;
    // The label table is built directly so its rows can be checked without printing.
    PrepararTabelaEtiquetas(etiquetas);
    // Start position 4 fills positions 1 to 3 with blank rows. Only Ana, the marked client,
    // follows.
    PreencherEtiquetasClientes(etiquetas, dtmQuistavell()->tblClientes, dtmQuistavell()->tblClientesContatos, 4, false);
    QStringList linhas;
    for (etiquetas.First(); !etiquetas.Eof(); etiquetas.Next())
        linhas << etiquetas.FieldByName(u"TX_NOME"_s).AsString() + u'|' + etiquetas.FieldByName(u"TX_ENDERECO"_s).AsString();
    EXPECT_EQ(linhas, (QStringList{u"|"_s, u"|"_s, u"|"_s, u"Ana Souza|Rua das Flores, 12 "_s}))
        << "three blank labels, then the marked client alone";

    // The menu asks for the start position, answered 4 as above.
    dialogs->AnswerInput(u"4"_s);
    janelaClientes.mnuEtiquetasNome->trigger();
    ASSERT_EQ(nomes(), QStringList{u"Etiquetas de Clientes"_s});
    EXPECT_TRUE(textos().value(0).contains(u"Ana Souza"_s));
    EXPECT_TRUE(textos().value(0).contains(u"Rua das Flores, 12"_s));
    EXPECT_FALSE(textos().value(0).contains(u"Bruno Lima"_s));

    // By contacts: one label per printable contact.
    dialogs->AnswerInput(u"1"_s);
    // The second report holds one label per printable contact, so Dora is left out.
    janelaClientes.mnuEtiquetasContatos->trigger();
    EXPECT_TRUE(textos().value(1).contains(u"Beatriz"_s));
    EXPECT_TRUE(textos().value(1).contains(u"Carlos"_s));
    EXPECT_FALSE(textos().value(1).contains(u"Dora"_s));
}

TEST_F(ImpressaoClientesTest, TheClientListPrintsEveryLoadedClient)
{
    auto &janelaClientes = abrir<TcadClientes>();
    // The list takes every loaded client, marked or not.
    janelaClientes.mnuRelacao->trigger();
    ASSERT_EQ(nomes(), QStringList{u"Relação de Clientes"_s});
    for (const QString &texto : {u"Relação de Clientes"_s, u"Ana Souza"_s, u"Bruno Lima"_s, u"Natal"_s, u"Recife"_s})
        EXPECT_TRUE(textos().value(0).contains(texto)) << texto.toStdString();
}

TEST_F(ClientesTest, AHistoryRowIsRecordedForEveryLoadedClient)
{
    inserirCliente(1, u"Ana Souza"_s, u"A"_s);
    inserirCliente(2, u"Bruno Lima"_s, u"A"_s);
    inserirCliente(3, u"Carla Dias"_s, u"I"_s);
    // The client window is opened first so the register works on its loaded clients, the active
    // ones.
    abrir<TcadClientes>();
    auto &registro = abrir<TcadClientesRegistro>();
    registro.edtData->setDate(QDate(2024, 6, 3));
    registro.edtObservacoes->setPlainText(u"Mala direta de junho"_s);
    // Each loaded client gets one history row, and the inactive Carla gets none. No action is
    // given, so ID_ACAO is null, read as 0.
    clicar(u"btnRegistrar"_s);
    EXPECT_EQ(valores(u"SELECT ID_CLIENTE || '|' || EXTRACT(DAY FROM DT_HISTORICO) || '/' || EXTRACT(MONTH FROM DT_HISTORICO) || '/' || "
                      "EXTRACT(YEAR FROM DT_HISTORICO) || '|' || TL_OBSERVACOES || '|' || "
                      "COALESCE(ID_ACAO, 0) FROM PLK_CLIENTES_HISTORICO ORDER BY ID_CLIENTE"_s),
              (QStringList{u"1|3/6/2024|Mala direta de junho|0"_s, u"2|3/6/2024|Mala direta de junho|0"_s}));
}

} // namespace

TEST_F(ClientesTest, ADistrictCityStateOrCountryTypedJoinsItsList)
{
    // Icaraí is already listed before the edit.
    executar(u"INSERT INTO PLK_BAIRROS (ID_BAIRRO, TX_NOME) VALUES (100, 'Icaraí')"_s);
    inserirCliente(1, u"Ana Souza"_s, u"A"_s, u", TP_CLIENTE"_s, u", 'F'"_s);
    auto &janelaClientes = abrir<TcadClientes>();
    // The record must be in edit for the typed values to reach the lists.
    clicar(u"btnModificar"_s);
    // A name already listed, in another case, is not repeated.
    digitar(achar(u"edtBairro"_s), u"icaraí"_s);
    digitar(achar(u"edtCidade"_s), u"Niterói"_s);
    digitar(achar(u"edtPais"_s), u"Brasil"_s);
    // The state chosen, left twice: listed once.
    for (int vez = 0; vez < 2; ++vez) {
        DBComboBox *estado = janelaClientes.cmbEstado;
        estado->setFocus();
        estado->setCurrentIndex(estado->findText(u"RJ"_s));
        // activated is emitted by hand because setCurrentIndex alone does not raise it.
        Q_EMIT estado->activated(estado->currentIndex());
        // Moving focus away is what lists the chosen state.
        achar(u"edtEndereco"_s)->setFocus();
    }
    EXPECT_EQ(dtmQuistavell()->tblClientes.FieldByName(u"TX_ESTADO"_s).AsString(), u"RJ"_s);
    dialogs->Answer(DialogService::Ok);
    // Confirming posts the record and the new names join their lists.
    clicar(u"btnConfirmar"_s);
    // The typed "icaraí" matched the existing "Icaraí" regardless of case, so no second row was
    // added.
    EXPECT_EQ(valores(u"SELECT TX_NOME FROM PLK_BAIRROS"_s), QStringList{u"Icaraí"_s});
    EXPECT_EQ(valores(u"SELECT TX_NOME FROM PLK_CIDADES"_s), QStringList{u"Niterói"_s});
    EXPECT_EQ(valores(u"SELECT TX_NOME FROM PLK_ESTADOS"_s), QStringList{u"RJ"_s});
    EXPECT_EQ(valores(u"SELECT TX_NOME FROM PLK_PAISES"_s), QStringList{u"Brasil"_s});
    // The selection page's boxes too; an empty box adds nothing.
    janelaClientes.pcClientes->SetActivePage(janelaClientes.tsSelecionar);
    // Leaving a filled selection box lists its district. The city box is cleared and left, and
    // that adds nothing.
    digitar(janelaClientes.edtSelBairro, u"Centro"_s);
    janelaClientes.edtSelCidade->setFocus();
    janelaClientes.edtSelCidade->clear();
    janelaClientes.edtSelBairro->setFocus();
    EXPECT_EQ(valores(u"SELECT TX_NOME FROM PLK_BAIRROS ORDER BY TX_NOME"_s), (QStringList{u"Centro"_s, u"Icaraí"_s}));
    // Niterói, from the edit above, is still the only city.
    EXPECT_EQ(contar(u"PLK_CIDADES"_s), 1);
}

TEST_F(ImpressaoClientesTest, TheSheetsPrintTheCurrentClientWithItsLists)
{
    // The marked history row prints. The unmarked one below does not.
    executar(u"INSERT INTO PLK_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE, DT_HISTORICO, TX_CONTATO, TP_SELECIONADO) "
             "VALUES (1, 1, '2026-03-10', 'Ligou cedo', 'S')"_s);
    executar(u"INSERT INTO PLK_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE, DT_HISTORICO, TX_CONTATO, TP_SELECIONADO) "
             "VALUES (2, 1, '2026-03-11', 'Visita tarde', 'N')"_s);
    executar(u"INSERT INTO QSV_CLIENTES_BANCOS (ID_REFERENCIA, ID_CLIENTE, TX_BANCO, TX_DESDE) "
             "VALUES (1, 1, 'Banco do Nordeste', '2019')"_s);
    executar(u"INSERT INTO OVN_CLIENTES_MOVIMENTO (ID_ITEM, ID_CLIENTE, DT_VENDA, VL_VENDA, NR_QUANTIDADE, TX_FORMA) "
             "VALUES (1, 1, '2026-02-01', 1234.5, 2, 'Boleto')"_s);
    executar(u"INSERT INTO OVN_CLIENTES_MOVIMENTO (ID_ITEM, ID_CLIENTE, DT_VENDA, VL_VENDA, NR_QUANTIDADE, TX_FORMA) "
             "VALUES (2, 1, '2026-02-15', 100, 3, 'Dinheiro')"_s);
    // A movement of client 2, which must not appear on Ana's sheet.
    executar(u"INSERT INTO OVN_CLIENTES_MOVIMENTO (ID_ITEM, ID_CLIENTE, DT_VENDA, VL_VENDA, NR_QUANTIDADE, TX_FORMA) "
             "VALUES (3, 2, '2026-02-16', 999, 1, 'Carnê')"_s);
    // The receivables of each client's analytic account.
    for (const auto &[conta, cliente] : {std::pair{10, 1}, std::pair{20, 2}}) {
        executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, CD_CLASSIFICACAO) VALUES (%1, 'C%1', "
                 "'1.1.%1')"_s.arg(conta));
        executar(u"UPDATE QSV_CLIENTES SET ID_PLANOCONTA = %1 WHERE ID_CLIENTE = %2"_s.arg(conta).arg(cliente));
    }
    // This receivable has a payment date. The next two are still open.
    executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, TP_RECEBIMENTO, CD_DEBITO, DT_EMISSAO, "
             "VL_DOCUMENTO, DT_VENCIMENTO, DT_RECEBIMENTO, TX_DESCRICAO) VALUES (1, 10, 'R', 'NF-77', '2026-01-05', "
             "1234.5, '2026-02-05', '2026-02-04', 'Parcela 1/2')"_s);
    executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, TP_RECEBIMENTO, CD_DEBITO, DT_EMISSAO, "
             "VL_DOCUMENTO, DT_VENCIMENTO, TX_DESCRICAO) VALUES (2, 10, 'R', 'NF-78', '2026-01-05', 87.25, "
             "'2026-03-05', 'Parcela 2/2')"_s);
    executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, TP_RECEBIMENTO, CD_DEBITO, DT_EMISSAO, "
             "VL_DOCUMENTO, DT_VENCIMENTO, TX_DESCRICAO) VALUES (3, 20, 'R', 'NF-90', '2026-01-09', 555, "
             "'2026-03-09', 'Outro cliente')"_s);
    auto &janelaClientes = abrir<TcadClientes>();
    // The sheets print the current record, so Ana is located first.
    ASSERT_TRUE(dtmQuistavell()->tblClientes.Locate(u"ID_CLIENTE"_s, 1));
    // Each menu appends one report, in this order.
    janelaClientes.mnuFichaCadastral->trigger();
    janelaClientes.mnuFichaFinanceira->trigger();
    janelaClientes.mnuFichaCliente->trigger();
    ASSERT_EQ(nomes(), (QStringList{u"Ficha Cadastral"_s, u"Ficha Financeira"_s, u"Ficha do Cliente"_s}));
    for (const QString &texto : {u"Ficha Cadastral de Cliente"_s, u"Ana Souza"_s, u"Rua das Flores"_s, u"Natal"_s,
                                 u"Beatriz"_s, u"Compras"_s, u"Ligou cedo"_s, u"10/03/2026"_s})
        EXPECT_TRUE(textos().value(0).contains(texto)) << texto.toStdString() << textos().value(0).toStdString();
    EXPECT_FALSE(textos().value(0).contains(u"Visita tarde"_s)) << "an unmarked history row";
    EXPECT_FALSE(textos().value(0).contains(u"Bruno Lima"_s));
    EXPECT_EQ(dtmPalinkor()->tblClientesHistorico.RecordCount(), 2) << "the history filter is off again";
    // Each receivable of the client, a row of its values.
    for (const QString &texto : {u"Ficha Financeira de Cliente"_s, u"Ana Souza"_s, u"Contas a Receber"_s,
                                 u"NF-77"_s, u"05/01/2026"_s, u"1.234,50"_s, u"05/02/2026"_s, u"04/02/2026"_s,
                                 u"Parcela 1/2"_s, u"NF-78"_s, u"87,25"_s, u"05/03/2026"_s, u"Parcela 2/2"_s})
        EXPECT_TRUE(textos().value(1).contains(texto)) << texto.toStdString() << textos().value(1).toStdString();
    EXPECT_LT(textos().value(1).indexOf(u"NF-77"_s), textos().value(1).indexOf(u"NF-78"_s)) << "by due date";
    for (const QString &texto : {u"NF-90"_s, u"Outro cliente"_s, u"555,00"_s})
        EXPECT_FALSE(textos().value(1).contains(texto)) << "another client's: " << texto.toStdString();
    // The movement sheet shows dates with a two-digit year. Its total for Ana is 1.234,50 + 100,00
    // = 1.334,50.
    for (const QString &texto : {u"Ficha de Cliente"_s, u"Banco do Nordeste"_s, u"01/02/26"_s, u"Boleto"_s,
                                 u"1.234,50"_s, u"1.334,50"_s})
        EXPECT_TRUE(textos().value(2).contains(texto)) << texto.toStdString() << textos().value(2).toStdString();
    EXPECT_FALSE(textos().value(2).contains(u"Carnê"_s)) << "another client's movement";
}
