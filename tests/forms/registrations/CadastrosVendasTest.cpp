/*
 * Drives the sales registration windows for sellers, carriers, tax rate groups and referrers
 * through their buttons, typed fields and keys. The tests check what reaches the database and what
 * the windows enable or show. Each test opens one window with abrir and clicks buttons by object
 * name. Answers for the dialog service are queued before the click that raises the dialog. The
 * carrier test points the postal code lookup at a local fake server through the ini file before
 * opening the window.
 */
#include "support/JanelasCadastroTestSupport.h"

#include "support/FakePostalCodeServer.h"

#include "forms/registrations/ucadAliquotas.h"
#include "forms/registrations/ucadIndicacoes.h"
#include "forms/registrations/ucadTransportadoras.h"
#include "forms/registrations/ucadVendedores.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"

#include <QGroupBox>
#include <QLabel>

namespace {

using namespace Qt::StringLiterals;

class CadastrosVendasTest : public JanelasCadastroTest {
protected:
    // Focus comes first, so the key press goes to this control.
    static void pressionar(QWidget *controle, Qt::Key tecla)
    {
        controle->setFocus();
        PressKey(tecla);
    }
    // Setting the index from code does not emit activated in Qt, so it is emitted by hand to run
    // the handlers a user's pick would run.
    void escolher(DBComboBox *combo, const QString &valor)
    {
        combo->setCurrentIndex(combo->findData(valor));
        Q_EMIT combo->activated(combo->currentIndex());
    }
};

TEST_F(CadastrosVendasTest, ASellerIsAddedWithTheHeaderEnabledOnlyWhileEditing)
{
    auto &vendedores = abrir<TcadVendedores>();
    // While browsing, the header and the tab are disabled.
    EXPECT_FALSE(vendedores.GroupBox1->isEnabled());
    EXPECT_FALSE(vendedores.TabSheet1->isEnabled());
    clicar(u"btnNovo"_s);
    EXPECT_TRUE(vendedores.GroupBox1->isEnabled());
    EXPECT_TRUE(vendedores.edtNome->isVisible()) << "a new seller is of kind V, with a typed name";
    EXPECT_FALSE(vendedores.cmbFuncionario->isVisible());
    digitar(vendedores.edtNome, u"Marcos Vendas"_s);
    digitar(vendedores.edtCodigo, u"V01"_s);
    // The commission is typed with a comma decimal and stored as 2.50.
    digitar(vendedores.edtComissao, u"2,5"_s);
    clicar(u"btnConfirmar"_s);
    // Concatenating the columns checks every field of the single seller row in one comparison.
    EXPECT_EQ(valores(u"SELECT TX_NOME || '|' || CD_VENDEDOR || '|' || TP_VENDEDOR || '|' || TP_SITUACAO || '|' "
                      "|| PR_COMISSAO FROM OVN_VENDEDORES"_s),
              QStringList{u"Marcos Vendas|V01|V|A|2.50"_s});
    EXPECT_FALSE(vendedores.GroupBox1->isEnabled());
}

TEST_F(CadastrosVendasTest, AnEmployeeSellerShowsTheEmployeeChosenAndItsPointsOfSaleFollowTheFlag)
{
    executar(u"INSERT INTO DRK_FUNCIONARIOS (ID_FUNCIONARIO, TX_NOME, TP_SITUACAO) VALUES (4, 'Paula Balcão', 'A')"_s);
    executar(u"INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TP_VENDEDOR, ID_FUNCIONARIO, TP_PDV, TP_SITUACAO) "
             "VALUES (1, 'F', 4, 'N', 'A')"_s);
    auto &vendedores = abrir<TcadVendedores>();
    EXPECT_FALSE(vendedores.edtNome->isVisible());
    EXPECT_TRUE(vendedores.cmbFuncionario->isVisible());
    EXPECT_EQ(vendedores.cmbFuncionario->currentText(), u"Paula Balcão"_s);
    // The points of sale start disabled because TP_PDV is 'N'.
    EXPECT_FALSE(vendedores.grpPontosVenda->isEnabled());

    clicar(u"btnModificar"_s);
    vendedores.chkPDV->click();
    // The group is enabled as soon as the box is clicked, before anything is confirmed.
    EXPECT_TRUE(vendedores.grpPontosVenda->isEnabled()) << "at once";
    escolher(vendedores.cmbTipo, u"V"_s);
    EXPECT_TRUE(vendedores.edtNome->isVisible());
    EXPECT_FALSE(vendedores.cmbFuncionario->isVisible());
    // Yes confirms discarding the edit, after which the window shows kind F again.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
    EXPECT_TRUE(vendedores.cmbFuncionario->isVisible());
}

TEST_F(CadastrosVendasTest, TheAuthorisationCodeIsMaskedKeptAsTypedAndNeverLogged)
{
    executar(u"INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, TP_VENDEDOR, TP_SITUACAO) "
             "VALUES (1, 'Marcos', 'V', 'A')"_s);
    auto &vendedores = abrir<TcadVendedores>();
    // The code is shown masked.
    EXPECT_EQ(vendedores.edtAutorizacao->echoMode(), QLineEdit::Password);
    clicar(u"btnModificar"_s);
    digitar(vendedores.edtAutorizacao, u"Aut#2468"_s);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT TX_AUTORIZACAO FROM OVN_VENDEDORES"_s), QStringList{u"Aut#2468"_s});

    // Another workstation changed the code meanwhile: refused, logged, and
    // neither code is in the log.
    executar(u"UPDATE OVN_VENDEDORES SET TX_AUTORIZACAO = 'Out#1357'"_s);
    clicar(u"btnModificar"_s);
    digitar(vendedores.edtAutorizacao, u"Nov#9753"_s);
    // Ok dismisses the refusal message.
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnConfirmar"_s);
    // The stored code stays the one written behind the window.
    EXPECT_EQ(valores(u"SELECT TX_AUTORIZACAO FROM OVN_VENDEDORES"_s), QStringList{u"Out#1357"_s});
    ASSERT_FALSE(textoLog().isEmpty());
    // The log has an entry, but none of the three codes appears in it.
    for (const QString &codigo : {u"Aut#2468"_s, u"Out#1357"_s, u"Nov#9753"_s})
        EXPECT_FALSE(textoLog().contains(codigo)) << codigo.toStdString();
    // Yes confirms cancelling the refused edit.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
}

TEST_F(CadastrosVendasTest, AReferencedSellerIsRefusedWithItsDetailsKept)
{
    executar(u"INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, TP_VENDEDOR, TP_SITUACAO) VALUES (1, 'Marcos', 'V', 'A')"_s);
    executar(u"INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, TX_NOME, TP_SITUACAO) VALUES (1, 'Acme', 'A')"_s);
    executar(u"INSERT INTO OVN_VENDEDORES_FABRICANTES (ID_ITEM, ID_VENDEDOR, ID_FABRICANTE, PR_COMISSAO) "
             "VALUES (1, 1, 1, 3)"_s);
    executar(u"INSERT INTO OVN_VENDAS (ID_VENDA, ID_VENDEDOR) VALUES (1, 1)"_s);
    auto &vendedores = abrir<TcadVendedores>();
    EXPECT_EQ(celula(vendedores.grdFabricantes, 0, u"ID_FABRICANTE"_s), u"Acme"_s);
    // The answers are queued in order: Yes confirms the delete, then Ok dismisses the refusal.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(dialogs->lastText(),
              u"Este registro está sendo utilizado pelo sistema ou contém dependências e não pode ser apagado"_s);
    EXPECT_EQ(contar(u"OVN_VENDEDORES"_s), 1);
    EXPECT_EQ(contar(u"OVN_VENDEDORES_FABRICANTES"_s), 1);
    // The details dataset, and not only the table, still holds the seller's row.
    EXPECT_EQ(dtmOvani()->tblVendedoresFabricantes.RecordCount(), 1);

    // Without the sale the seller goes, its details with it.
    executar(u"DELETE FROM OVN_VENDAS"_s);
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(contar(u"OVN_VENDEDORES"_s), 0);
    // With the sale gone, the seller's manufacturer rows are deleted along with it.
    EXPECT_EQ(contar(u"OVN_VENDEDORES_FABRICANTES"_s), 0);
}

TEST_F(CadastrosVendasTest, CarriersShowTheirDocumentByKindAndFillTheAddressFromAPostalCode)
{
    FakePostalCodeServer servico;
    // The server is keyed by the digits-only code and returns an address with no complement.
    servico.AddAddress(u"20040020"_s, {u"20040-020"_s, u"Avenida Rio Branco"_s, QString(), u"Centro"_s,
                                       u"Rio de Janeiro"_s, u"RJ"_s, u"3304557"_s});
    // The default ini plus a [Cep] section sends lookups over http to the fake server.
    escreverIni(iniPadrao() + u"[Cep]\nProtocolo=http\nServidor=%1\n"_s.arg(servico.Server()));
    executar(u"INSERT INTO OVN_TRANSPORTADORAS (ID_TRANSPORTADORA, TX_NOME, TX_TELEFONES) "
             "VALUES (1, 'Rápido Sul', '(21) 2222-0000')"_s);
    auto &transportadoras = abrir<TcadTransportadoras>();
    // A carrier with no kind gets the company labels and the TX_CNPJ field.
    EXPECT_EQ(transportadoras.lblDocumento->text(), u"CNPJ"_s) << "no kind: a company";
    EXPECT_EQ(transportadoras.edtDocumento->DataField(), u"TX_CNPJ"_s);
    EXPECT_EQ(transportadoras.lblIdentidade->text(), u"Inscrição Estadual"_s);

    // F2: a short code is refused, one without address changes nothing and
    // says nothing, a known one fills the address and leaves it to confirm.
    dialogs->AnswerInput(u"2004-002"_s).Answer(DialogService::Ok);
    // A seven-digit code is refused with the message that Ok dismisses.
    pressionar(transportadoras.grdProcurar, Qt::Key_F2);
    dialogs->AnswerInput(u"99999-999"_s);
    pressionar(transportadoras.grdProcurar, Qt::Key_F2);
    // The unknown code leaves the dataset browsing, with nothing changed.
    EXPECT_EQ(dtmOvani()->tblTransportadoras.State(), DatasetState::Browse);
    dialogs->AnswerInput(u"20040-020"_s);
    pressionar(transportadoras.grdProcurar, Qt::Key_F2);
    // A known code puts the row into Edit with the address filled in, still unposted.
    EXPECT_EQ(dtmOvani()->tblTransportadoras.State(), DatasetState::Edit);
    EXPECT_TRUE(transportadoras.TabSheet1->isEnabled());
    EXPECT_EQ(transportadoras.edtEndereco->text(), u"Avenida Rio Branco"_s);
    // Picking kind F swaps both labels and binds the document edit to TX_CPF.
    escolher(transportadoras.cmbTipo, u"F"_s);
    EXPECT_EQ(transportadoras.lblDocumento->text(), u"CPF"_s);
    EXPECT_EQ(transportadoras.lblIdentidade->text(), u"Carteira Identidade"_s);
    EXPECT_EQ(transportadoras.edtDocumento->DataField(), u"TX_CPF"_s);
    digitar(transportadoras.edtDocumento, u"52998224725"_s);
    clicar(u"btnConfirmar"_s);
    // The digits typed for the CPF are stored as 529.982.247-25, and the telephone from the insert
    // is kept.
    EXPECT_EQ(valores(u"SELECT TX_CEP || '|' || TX_ENDERECO || '|' || TX_BAIRRO || '|' || TX_CIDADE || '|' || "
                      "TX_ESTADO || '|' || TX_TELEFONES || '|' || TX_CPF FROM OVN_TRANSPORTADORAS"_s),
              QStringList{u"20040-020|Avenida Rio Branco|Centro|Rio de Janeiro|RJ|(21) 2222-0000|529.982.247-25"_s});
    QStringList mensagens = dialogs->texts();
    // After the input prompts are removed, the short code's message is the only one left.
    mensagens.removeAll(u"Informe o CEP (somente números)"_s);
    EXPECT_EQ(mensagens, QStringList{u"CEP inválido"_s}) << "nothing said of a code without address";
}

TEST_F(CadastrosVendasTest, ATaxRateGroupPostsItselfBeforeItsFirstRowAndTakesItsRowsAlong)
{
    auto &aliquotas = abrir<TcadAliquotas>();
    clicar(u"btnNovo"_s);
    digitar(aliquotas.edtDescricao, u"Revenda Sul"_s);
    // The group is still being inserted here, yet the join below finds its row linked to it, so
    // the group is posted before its first row.
    clicar(u"btnNovaAliquota"_s);
    digitarNaCelula(aliquotas.grdAliquotas, 0, u"CD_CFOP"_s, u"5102"_s);
    clicar(u"btnConfirmarAliquota"_s);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT A.TX_DESCRICAO || '|' || C.CD_CFOP FROM OVN_ALIQUOTAS A "
                      "JOIN OVN_ALIQUOTAS_CFOP C ON C.ID_ALIQUOTA = A.ID_ALIQUOTA"_s),
              QStringList{u"Revenda Sul|5102"_s});
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(contar(u"OVN_ALIQUOTAS"_s), 0);
    // Deleting the group removes its CFOP rows too.
    EXPECT_EQ(contar(u"OVN_ALIQUOTAS_CFOP"_s), 0);
}

TEST_F(CadastrosVendasTest, TheReferrersShopIsFixedAtAPointOfSale)
{
    auto &indicacoes = abrir<TcadIndicacoes>();
    EXPECT_TRUE(indicacoes.cmbLoja->isEnabledTo(indicacoes.GroupBox1));
    // The first window is closed so the second opens fresh.
    EXPECT_TRUE(fecharJanela());
    dtmSistema()->Modulo = u"QZV"_s;
    auto &noPonto = abrir<TcadIndicacoes>();
    // With the module set to QZV, the shop combo is disabled. isEnabledTo is checked relative to
    // GroupBox1, so the header's own disabled state while browsing cannot decide the result.
    EXPECT_FALSE(noPonto.cmbLoja->isEnabledTo(noPonto.GroupBox1));
}

} // namespace
