// The chart of accounts and the analytic accounts of clients, suppliers,
// bank and cash accounts, kept in step in both directions ("C" and "P"),
// created, renamed, made inactive and active again, deleted with their
// registration, and never half-written.

#include "QuistavellTestSupport.h"

#include "core/BaseFormSupport.h"

class QuistavellPlanoContasTest : public QuistavellTest {
protected:
    void SetUp() override
    {
        QuistavellTest::SetUp();
        // Each group gets a one-character code, and each kind of registration gets the
        // classification its accounts are created under.
        configurar("CD_CONTA_ATIVO = '1', CD_CONTA_PASSIVO = '2', CD_CONTA_RECEITAS = '3', CD_CONTA_DESPESAS = '4', "
                   "CD_CONTA_CLIENTES = '1.1.03', CD_CONTA_FORNECEDORES = '2.1.01', "
                   "CD_CONTA_CONTASBANCARIAS = '1.1.02', CD_CONTA_CONTASCAIXA = '1.1.01'");
    }

    // Appends a registration with its name and status, and posts it.
    static void novo(Query &cadastro, const char *campoNome, const QString &nome, const char *situacao = "A")
    {
        // Opened only when needed, so repeated calls keep the current dataset and its SQL.
        if (!cadastro.Active())
            cadastro.Open();
        cadastro.Append();
        cadastro.FieldByName(campoNome).SetAsString(nome);
        cadastro.FieldByName("TP_SITUACAO").SetAsString(situacao);
        cadastro.Post();
    }

    // Editing and posting a single field is what makes the registration update its account.
    static void alterar(Query &cadastro, const char *campo, const QString &texto)
    {
        cadastro.Edit();
        cadastro.FieldByName(campo).SetAsString(texto);
        cadastro.Post();
    }

    // The chart row of an account: classification, title, type, nature,
    // group, access, current-account flag and status.
    QString contaDe(int id)
    {
        // The fields are joined with '|'. COALESCE is needed because || with a null TP_GRUPO would
        // make the whole result null.
        return valor(QStringLiteral("SELECT CD_CLASSIFICACAO || '|' || TX_TITULO || '|' || TP_CONTA || '|' || "
                                    "TP_ORIGEM || '|' || COALESCE(TP_GRUPO, '') || '|' || TP_ACESSO || '|' || "
                                    "TP_CONTACORRENTE || '|' || TP_SITUACAO FROM QSV_PLANOCONTAS "
                                    "WHERE ID_PLANOCONTA = %1")
                         .arg(id));
    }

    static int contaAtual(const Query &cadastro) { return cadastro.FieldByName("ID_PLANOCONTA").AsInteger(); }

    // Posts an analytic account from the chart window's dataset.
    void novaConta(const QString &classificacao, const QString &titulo, const char *tipo = "A")
    {
        // The default type "A" gives an analytic account; "S" gives a synthetic one.
        Query &plano = dtm->tblPlanoContas;
        if (!plano.Active())
            plano.Open();
        plano.Append();
        plano.FieldByName("CD_CLASSIFICACAO").SetAsString(classificacao);
        plano.FieldByName("TX_TITULO").SetAsString(titulo);
        plano.FieldByName("TP_CONTA").SetAsString(tipo);
        plano.Post();
    }
};

TEST_F(QuistavellPlanoContasTest, AClientKeepsItsAccountFromCreationToReactivation)
{
    // In mode "C" a registration creates and updates its own account.
    dtm->ModoPlanoContas = "C";
    hoje(2024, 6, 3);
    Query &clientes = dtm->tblClientes;
    novo(clientes, "TX_NOME", "Ana");
    const int idConta = contaAtual(clientes);
    ASSERT_GT(idConta, 0);
    // The account sits under the clients' 1.1.03, titled with the client's name and in group A.
    EXPECT_EQ(contaDe(idConta), "1.1.03|Ana|A|D|A|S|N|A");
    // The client's own defaults and code.
    EXPECT_EQ(clientes.FieldByName("CD_CLIENTE").AsString(), "00001");
    // The first client's code is 00001, padded to five digits.
    EXPECT_EQ(clientes.FieldByName("TP_CADASTRO").AsString(), "O");
    EXPECT_EQ(clientes.FieldByName("TP_TABELA").AsString(), "A");
    EXPECT_EQ(clientes.FieldByName("DT_CADASTRO").AsDateTime(), em(2024, 6, 3));
    EXPECT_EQ(valor("SELECT ID_USUARIO FROM QSV_CLIENTES"), "3");

    alterar(clientes, "TX_NOME", "Ana Paula");
    EXPECT_EQ(contaDe(idConta), "1.1.03|Ana Paula|A|D|A|S|N|A");
    // Inactive "I" and active "A" are copied to the account, but the blocked status "B" below is
    // not.
    alterar(clientes, "TP_SITUACAO", "I");
    EXPECT_EQ(contaDe(idConta), "1.1.03|Ana Paula|A|D|A|S|N|I");
    alterar(clientes, "TP_SITUACAO", "A");
    EXPECT_EQ(contaDe(idConta), "1.1.03|Ana Paula|A|D|A|S|N|A");
    // A blocked client's account stays active.
    alterar(clientes, "TP_SITUACAO", "B");
    EXPECT_EQ(contaDe(idConta), "1.1.03|Ana Paula|A|D|A|S|N|A");
    // Renames and status changes update the one account and never add another.
    EXPECT_EQ(contar("QSV_PLANOCONTAS"), 1);
    EXPECT_EQ(contaAtual(clientes), idConta);
}

TEST_F(QuistavellPlanoContasTest, ARegistrationWithoutAccountGetsOneAtItsFirstPostInModeC)
{
    Query &clientes = dtm->tblClientes;
    // With no mode set, posting a client creates no account.
    novo(clientes, "TX_NOME", "Carla");
    EXPECT_TRUE(clientes.FieldByName("ID_PLANOCONTA").IsNull());
    EXPECT_EQ(contar("QSV_PLANOCONTAS"), 0);

    // Any later post in mode "C" creates the account. Its title is the name, not the fantasy name
    // just typed.
    dtm->ModoPlanoContas = "C";
    alterar(clientes, "TX_FANTASIA", "Loja da Carla");
    EXPECT_EQ(contaDe(contaAtual(clientes)), "1.1.03|Carla|A|D|A|S|N|A");
}

TEST_F(QuistavellPlanoContasTest, SuppliersBankAndCashAccountsHaveAccountsOfTheirOwnKind)
{
    dtm->ModoPlanoContas = "C";
    novo(dtm->tblFornecedores, "TX_NOME", "Madeireira Sul");
    // A supplier's account is under 2.1.01 with nature C and group P.
    EXPECT_EQ(contaDe(contaAtual(dtm->tblFornecedores)), "2.1.01|Madeireira Sul|A|C|P|S|N|A");
    EXPECT_EQ(dtm->tblFornecedores.FieldByName("CD_FORNECEDOR").AsString(), "00001");

    // A bank account's status goes to its account as it is.
    novo(dtm->tblContasBancarias, "TX_DESCRICAO", "Banco do Brasil", "B");
    // Bank and cash accounts are flagged as current accounts.
    EXPECT_EQ(contaDe(contaAtual(dtm->tblContasBancarias)), "1.1.02|Banco do Brasil|A|D|A|S|S|B");
    // A new bank account starts with document code 00000 and cheque printing W.
    EXPECT_EQ(dtm->tblContasBancarias.FieldByName("CD_DOCUMENTO").AsString(), "00000");
    EXPECT_EQ(dtm->tblContasBancarias.FieldByName("TP_IMPRESSAO_CHEQUES").AsString(), "W");

    novo(dtm->tblContasCaixa, "TX_DESCRICAO", "Caixa da loja");
    EXPECT_EQ(contaDe(contaAtual(dtm->tblContasCaixa)), "1.1.01|Caixa da loja|A|D|A|S|S|A");

    // Current accounts are offered in the current-account pick list.
    dtm->tblContasCorrente.Open();
    // The bank's account, status B, is not among them; only the cash account is listed.
    EXPECT_EQ(dtm->tblContasCorrente.RecordCount(), 1);
    EXPECT_EQ(dtm->tblContasCorrente.FieldByName("TX_TITULO").AsString(), "Caixa da loja");
}

TEST_F(QuistavellPlanoContasTest, TheChartKeepsItsRegistrationsInModeP)
{
    dtm->ModoPlanoContas = "P";
    // In mode "P" an analytic account under the clients' code creates a client named after the
    // account's title.
    novaConta("1.1.03", "Bruno");
    const int idConta = dtm->tblPlanoContas.FieldByName("ID_PLANOCONTA").AsInteger();
    // Group A comes from the first character '1'.
    EXPECT_EQ(valor("SELECT TP_GRUPO FROM QSV_PLANOCONTAS"), "A");
    ASSERT_EQ(contar("QSV_CLIENTES"), 1);
    EXPECT_EQ(valor("SELECT TX_NOME || '|' || TP_SITUACAO || '|' || CD_CLIENTE || '|' || TP_CADASTRO || '|' || "
                    "ID_PLANOCONTA FROM QSV_CLIENTES"),
              QStringLiteral("Bruno|A|00001|O|%1").arg(idConta));
    // The client keeps the account's title, not the other way round.
    EXPECT_EQ(contar("QSV_PLANOCONTAS"), 1);

    // Whatever selection the client list shows, the client is found by its
    // account and renamed, not added again.
    dtm->tblClientes.SetSQL("SELECT * FROM QSV_CLIENTES WHERE TP_CADASTRO = 'F' ORDER BY TX_NOME");
    // The open client list is filtered to "F" and does not show Bruno, who is "O", yet the rename
    // below still reaches him.
    dtm->tblClientes.Open();
    ASSERT_TRUE(dtm->tblPlanoContas.Locate("ID_PLANOCONTA", idConta));
    alterar(dtm->tblPlanoContas, "TX_TITULO", "Bruno Lima");
    alterar(dtm->tblPlanoContas, "TP_SITUACAO", "I");
    // Exactly one client remains, carrying both the new title and the inactive status.
    EXPECT_EQ(valores("SELECT TX_NOME || '|' || TP_SITUACAO FROM QSV_CLIENTES"), QStringList{"Bruno Lima|I"});

    // An account under 1.1.02 creates a bank account instead.
    novaConta("1.1.02", "Caixa Econômica");
    EXPECT_EQ(valor("SELECT TX_DESCRICAO || '|' || TP_SITUACAO FROM QSV_CONTASBANCARIAS"),
              QString::fromUtf8("Caixa Econômica|A"));

    // No kind's code begins 1.1.04; a synthetic account owns nothing.
    novaConta("1.1.04", "Adiantamentos");
    // A synthetic account under the clients' code creates no client.
    novaConta("1.1.03", "Clientes", "S");
    EXPECT_EQ(contar("QSV_CLIENTES"), 1);
    EXPECT_EQ(contar("QSV_FORNECEDORES") + contar("QSV_CONTASCAIXA"), 0);
}

TEST_F(QuistavellPlanoContasTest, AClassificationOfNoConfiguredGroupShowsInNoGroupList)
{
    // "9.1" matches no group code, while "3.1.01" falls under revenue.
    novaConta("9.1", "Compensação");
    novaConta("3.1.01", "Vendas");
    EXPECT_EQ(valores("SELECT COALESCE(TP_GRUPO, '') FROM QSV_PLANOCONTAS ORDER BY CD_CLASSIFICACAO"),
              (QStringList{"R", ""}));
    // The debit, credit and expense lists only show accounts of their groups, so all three are
    // empty.
    for (Query *lista : {&dtm->tblContasDebito, &dtm->tblContasCredito, &dtm->tblContasDespesas})
        lista->Open();
    dtm->tblContasReceitas.Open();
    EXPECT_TRUE(dtm->tblContasDebito.IsEmpty());
    EXPECT_TRUE(dtm->tblContasCredito.IsEmpty());
    EXPECT_TRUE(dtm->tblContasDespesas.IsEmpty());
    ASSERT_EQ(dtm->tblContasReceitas.RecordCount(), 1);
    // The revenue list shows the title with the classification in parentheses.
    EXPECT_EQ(dtm->tblContasReceitas.FieldByName("TX_TITULO_RECEITA").AsString(), "Vendas (3.1.01)");

    // A posted account is offered at once by the open pick lists.
    novaConta("4.2", "Fretes");
    // "4.2" begins with the expenses code '4', so it joins the expense list already open.
    EXPECT_EQ(dtm->tblContasDespesas.FieldByName("TX_TITULO_DESPESA").AsString(), "Fretes (4.2)");
}

TEST_F(QuistavellPlanoContasTest, DeletingARegistrationDeletesItsAccount)
{
    dtm->ModoPlanoContas = "C";
    Query &clientes = dtm->tblClientes;
    novo(clientes, "TX_NOME", "Ana");
    // An unrelated account that has to survive every delete below.
    conta("OUTRA");
    // Only the client's own account goes with it.
    clientes.Delete();
    EXPECT_EQ(contar("QSV_CLIENTES"), 0);
    EXPECT_EQ(valores("SELECT TX_TITULO FROM QSV_PLANOCONTAS"), QStringList{"OUTRA"});

    // Without an account nothing else is deleted.
    dtm->ModoPlanoContas.clear();
    // Bia gets no account, so her delete leaves the chart at one account.
    novo(clientes, "TX_NOME", "Bia");
    clientes.Delete();
    EXPECT_EQ(contar("QSV_CLIENTES"), 0);
    EXPECT_EQ(contar("QSV_PLANOCONTAS"), 1);

    dtm->ModoPlanoContas = "C";
    // A cash account is deleted with its account the same way.
    novo(dtm->tblContasCaixa, "TX_DESCRICAO", "Caixa 2");
    dtm->tblContasCaixa.Delete();
    EXPECT_EQ(contar("QSV_PLANOCONTAS"), 1);
}

TEST_F(QuistavellPlanoContasTest, ARegistrationWhoseAccountCarriesInstalmentsIsNotDeletedAtAll)
{
    dtm->ModoPlanoContas = "C";
    Query &clientes = dtm->tblClientes;
    novo(clientes, "TX_NOME", "Ana");
    const int idConta = contaAtual(clientes);
    // A contact, so the cascade below has a detail to delete or keep.
    dtm->tblClientesContatos.Open();
    dtm->tblClientesContatos.Append();
    dtm->tblClientesContatos.FieldByName("TX_NOME").SetAsString("Paulo");
    dtm->tblClientesContatos.Post();
    // A receivable debited to the client's account, written straight to the table.
    executar(QStringLiteral("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, VL_DOCUMENTO, "
                            "TP_SITUACAO) VALUES (70, %1, 100, 'A')")
                 .arg(idConta));
    const auto antes = std::pair{linhas("QSV_CLIENTES"), linhas("QSV_CLIENTES_CONTATOS")};
    const QString aviso = QString::fromUtf8("Este cadastro tem parcelas lançadas na sua conta do plano de contas e "
                                            "não pode ser apagado.");

    // A plain Delete is refused with the warning and raises EAbort.
    dialogs->Answer(DialogService::Ok);
    EXPECT_THROW(clientes.Delete(), EAbort);
    EXPECT_EQ(dialogs->lastText(), aviso);

    // As the client window deletes: its details first, then the client, in
    // one transaction.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    // The queued answers are Yes to the question and Ok to the warning. The delete is still
    // refused by the same warning.
    EXPECT_EQ(DeleteAfterQuestion(clientes, DeleteCascade{"Todos dados desse CLIENTE serão apagados. Confirma?",
                                                          {&dtm->tblClientesContatos},
                                                          "Este CLIENTE está sendo referenciado no sistema e não "
                                                          "pode ser apagado"}),
              DeleteResult::Refused);
    EXPECT_EQ(dialogs->lastText(), aviso);
    // The contacts deleted first within the cascade are back, and the client and its account are
    // untouched.
    EXPECT_EQ((std::pair{linhas("QSV_CLIENTES"), linhas("QSV_CLIENTES_CONTATOS")}), antes);
    EXPECT_EQ(contaDe(idConta), "1.1.03|Ana|A|D|A|S|N|A");
    EXPECT_EQ(dtm->tblClientesContatos.RecordCount(), 1);

    // Once its instalments are gone it is deleted with its account.
    executar("DELETE FROM QSV_RECEBIMENTOS");
    // With the receivable gone, the same cascade removes the contact, the client and its account.
    dialogs->Answer(DialogService::Yes);
    EXPECT_EQ(DeleteAfterQuestion(clientes, DeleteCascade{"Confirma?", {&dtm->tblClientesContatos}, "Recusado"}),
              DeleteResult::Deleted);
    EXPECT_EQ(contar("QSV_CLIENTES") + contar("QSV_CLIENTES_CONTATOS") + contar("QSV_PLANOCONTAS"), 0);
}

TEST_F(QuistavellPlanoContasTest, ARefusedRegistrationLeavesNoAccountBehind)
{
    dtm->ModoPlanoContas = "C";
    novo(dtm->tblClientes, "TX_NOME", "Ana");
    // The database refuses a second client of the same name.
    executar("ALTER TABLE QSV_CLIENTES ADD CONSTRAINT UQ_TESTE_NOME UNIQUE (TX_NOME)");
    // The snapshot covers both tables, so a leftover account would show.
    const auto antes = std::pair{linhas("QSV_CLIENTES"), linhas("QSV_PLANOCONTAS")};

    dialogs->Answer(DialogService::Ok);
    // The duplicate name is refused, and the account created for it does not remain.
    EXPECT_THROW(novo(dtm->tblClientes, "TX_NOME", "Ana"), EAbort);
    EXPECT_EQ((std::pair{linhas("QSV_CLIENTES"), linhas("QSV_PLANOCONTAS")}), antes);

    // A rename that the database refuses leaves the account's title alone.
    novo(dtm->tblClientes, "TX_NOME", "Bia");
    // "Bia" is accepted; renaming her to the existing "Ana" is then refused.
    const int idConta = contaAtual(dtm->tblClientes);
    dialogs->Answer(DialogService::Ok);
    // The account title keeps the old name, so it changes only with a rename that is stored.
    EXPECT_THROW(alterar(dtm->tblClientes, "TX_NOME", "Ana"), EAbort);
    EXPECT_EQ(contaDe(idConta), "1.1.03|Bia|A|D|A|S|N|A");
}

TEST_F(QuistavellPlanoContasTest, ClientsInsertedWhileTheEmployeesWindowIsOpenAreEmployees)
{
    // With this flag set, new clients are typed "F" instead of the usual "O".
    dtm->CadastroFuncionario = "S";
    novo(dtm->tblClientes, "TX_NOME", "Carlos");
    EXPECT_EQ(valor("SELECT TP_CADASTRO FROM QSV_CLIENTES"), "F");
}

TEST_F(QuistavellPlanoContasTest, ADetailOfANewClientPostsTheClientAndItsAccountFirst)
{
    dtm->ModoPlanoContas = "C";
    Query &clientes = dtm->tblClientes;
    clientes.Open();
    dtm->tblClientesBancos.Open();
    clientes.Append();
    clientes.FieldByName("TX_NOME").SetAsString("Ana");
    // Appending a detail to a client still being inserted posts the client first. The client is
    // then in Edit, with its id and account in place.
    dtm->tblClientesBancos.Append();
    EXPECT_EQ(clientes.State(), DatasetState::Edit);
    const int idCliente = clientes.FieldByName("ID_CLIENTE").AsInteger();
    // The detail takes the client's id at Append.
    EXPECT_EQ(dtm->tblClientesBancos.FieldByName("ID_CLIENTE").AsInteger(), idCliente);
    dtm->tblClientesBancos.FieldByName("TX_BANCO").SetAsString("Banco do Brasil");
    dtm->tblClientesBancos.Post();
    clientes.Post();
    EXPECT_EQ(valor("SELECT ID_CLIENTE FROM QSV_CLIENTES_BANCOS"), QString::number(idCliente));
    EXPECT_EQ(contar("QSV_PLANOCONTAS"), 1);
    EXPECT_EQ(valor("SELECT TX_TITULO FROM QSV_PLANOCONTAS"), "Ana");
}

TEST_F(QuistavellPlanoContasTest, AClientShowsItsFullNameAddressAndRegistrations)
{
    // Segment 4 gives the client's TX_SEGMENTO lookup something to show.
    executar("INSERT INTO PLK_SEGMENTOS (ID_SEGMENTO, TX_DESCRICAO) VALUES (4, 'Padarias')");
    Query &clientes = dtm->tblClientes;
    clientes.Open();
    clientes.Append();
    // The name ends in a space and the fantasy name starts with one, which shows how each is
    // treated in the full name.
    for (auto [campo, texto] : {std::pair{"TX_NOME", "Ana Souza "}, {"TX_FANTASIA", " Pães da Ana"},
                                {"TX_ENDERECO", "Rua A"}, {"TX_COMPLEMENTO", "fundos"}, {"TX_BAIRRO", "Centro"},
                                {"TX_CIDADE", "Lages"}, {"TX_ESTADO", "SC"}, {"TX_CEP", "88500-000"},
                                {"TX_IE", "255.111.222"}, {"TP_ESTADOCIVIL", "V"}})
        clientes.FieldByName(campo).SetAsString(QString::fromUtf8(texto));
    clientes.FieldByName("NR_NUMERO").SetAsInteger(12);
    clientes.FieldByName("ID_SEGMENTO").SetAsInteger(4);
    clientes.Post();

    // The fantasy name appears in parentheses without its leading space.
    EXPECT_EQ(clientes.FieldByName("TX_NOME_COMPLETO").AsString(), QString::fromUtf8("Ana Souza (Pães da Ana)"));
    EXPECT_EQ(clientes.FieldByName("TX_ENDERECO_COMPLETO").AsString(), "Rua A 12 fundos");
    // With only the IE filled, the registration number shown is the IE; once TX_IM is filled it is
    // shown instead.
    EXPECT_EQ(clientes.FieldByName("TX_INSCRICAO").AsString(), "255.111.222");
    // The marital status letter V is shown as its full text.
    EXPECT_EQ(clientes.FieldByName("TX_ESTADOCIVIL").AsString(), QString::fromUtf8("Viúvo(a)"));
    EXPECT_EQ(clientes.FieldByName("TX_SEGMENTO").AsString(), "Padarias");
    // Billing and delivery addresses follow the main one.
    EXPECT_EQ(valor("SELECT TX_COB_ENDERECO || ' ' || NR_COB_NUMERO || ' ' || TX_COB_CEP || ' ' || "
                    "TX_ENT_CIDADE || ' ' || NR_ENT_NUMERO FROM QSV_CLIENTES"),
              "Rua A 12 88500-000 Lages 12");

    clientes.Edit();
    clientes.FieldByName("TX_IM").SetAsString("998877");
    // A number of 0 is left out of the full address, giving "Rua B fundos".
    clientes.FieldByName("NR_NUMERO").SetAsInteger(0);
    clientes.FieldByName("TX_FANTASIA").SetAsString("");
    // With TP_COB_PRINCIPAL set to "N" the billing address stops following the main one, while the
    // delivery address still does.
    clientes.FieldByName("TP_COB_PRINCIPAL").SetAsString("N");
    clientes.FieldByName("TX_ENDERECO").SetAsString("Rua B");
    clientes.Post();
    EXPECT_EQ(clientes.FieldByName("TX_INSCRICAO").AsString(), "998877");
    EXPECT_EQ(clientes.FieldByName("TX_ENDERECO_COMPLETO").AsString(), "Rua B fundos");
    // With no fantasy name the full name is the name as typed, trailing space included.
    EXPECT_EQ(clientes.FieldByName("TX_NOME_COMPLETO").AsString(), "Ana Souza ");
    EXPECT_EQ(valor("SELECT TX_COB_ENDERECO || ' / ' || TX_ENT_ENDERECO FROM QSV_CLIENTES"), "Rua A / Rua B");
}

TEST_F(QuistavellPlanoContasTest, ACostCentreTakesItsDefaultsAndListsTheOthersAsParents)
{
    Query &centros = dtm->tblCentrosCusto;
    centros.Open();
    // Opening the cost centres opens the parent list too.
    EXPECT_TRUE(dtm->tblCentrosCustoPai.Active());
    for (const char *titulo : {"Loja", "Fábrica"}) {
        centros.Append();
        centros.FieldByName("TX_TITULO").SetAsString(QString::fromUtf8(titulo));
        // Loja gets classification 1 and Fábrica gets 2.
        centros.FieldByName("CD_CLASSIFICACAO").SetAsString(titulo[0] == 'L' ? "1" : "2");
        centros.Post();
    }
    // Each new cost centre defaults to status A, S, S and D.
    EXPECT_EQ(valores("SELECT TP_SITUACAO || TP_CONTABILIZAR || TP_CUSTO || TP_APROPRIACAO FROM QSV_CENTROSCUSTO"),
              (QStringList{"ASSD", "ASSD"}));
    ASSERT_TRUE(centros.Locate("TX_TITULO", "Loja"));
    // The parent list leaves out the current centre, so on Loja it shows only Fábrica.
    EXPECT_EQ(dtm->tblCentrosCustoPai.RecordCount(), 1);
    EXPECT_EQ(dtm->tblCentrosCustoPai.FieldByName("TX_TITULO").AsString(), QString::fromUtf8("Fábrica"));
}
