/*
 * Exercises the settings window TcadConfiguracao against the OVN_CONFIGURACAO table, using the
 * shared registration-window fixture. Each test opens the window, types into its bound edits or
 * clicks its controls, closes it by OK, Esc, the frame or Cancel, and reads the stored rows back
 * through linhas(). The tests expect tblConfiguracao to be in Insert when the table is empty and
 * in Edit when a row exists. Any close other than OK must leave the dataset in Browse with the
 * stored values. The certificate test swaps in StoreCertificadosTeste, whose picker action decides
 * which serial the selection returns.
 */
#include "CertificadoTestSupport.h"
#include "support/JanelasCadastroTestSupport.h"

#include "forms/registrations/ucadConfiguracao.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

class ConfiguracaoTest : public JanelasCadastroTest {
protected:
    // The window opened here is also held by the fixture's janela pointer, which the tests check
    // for null once closed windows are freed.
    TcadConfiguracao &abrirConfiguracao() { return abrir<TcadConfiguracao>(); }

    // Finds the DBEdit by its object name and types the text into it through the fixture's
    // digitar.
    void digitarCampo(const QString &edit, const QString &texto) { digitar(achar<DBEdit>(edit), texto); }

    // The settings rows as "id|A|B|C|table|application|certificate".
    QStringList linhas()
    {
        // COALESCE turns each NULL column into an empty piece, because NULL concatenated in SQL
        // makes the whole row NULL; e.g. A 'Varejo', C 'Atacado', table and application 'C' and no
        // certificate give "1|Varejo||Atacado|C|C|".
        return valores(u"SELECT ID_CONFIGURACAO || '|' || COALESCE(TX_TABELA_A, '') || '|' || "
                       "COALESCE(TX_TABELA_B, '') || '|' || COALESCE(TX_TABELA_C, '') || '|' || "
                       "COALESCE(TP_TABELA, '') || '|' || COALESCE(TP_APLICACAO, '') || '|' || "
                       "COALESCE(TX_NFE_CERTIFICADO, '') FROM OVN_CONFIGURACAO ORDER BY ID_CONFIGURACAO"_s);
    }
    // Lists each item as "text=data", e.g. a "Varejo" item carrying "A" gives "Varejo=A", so one
    // comparison checks both the labels and the stored codes.
    static QStringList entradas(DBComboBox *combo)
    {
        QStringList itens;
        for (int i = 0; i < combo->count(); ++i)
            itens << combo->itemText(i) + u'=' + combo->itemData(i).toString();
        return itens;
    }
};

TEST_F(ConfiguracaoTest, TheFirstEditCreatesTheRowWithThePriceTablesNamed)
{
    // With the table empty the window has to start the single settings row itself, hence the
    // Insert state expected next.
    executar(u"DELETE FROM OVN_CONFIGURACAO"_s);
    auto &janela = abrirConfiguracao();
    EXPECT_EQ(dtmOvani()->tblConfiguracao.State(), DatasetState::Insert);
    janela.pcConfiguracao->SetActivePage(janela.tsTabelas);
    digitarCampo(u"edtTabelaA"_s, u"Varejo"_s);
    digitarCampo(u"edtTabelaC"_s, u"Atacado"_s);
    janela.pcConfiguracao->SetActivePage(janela.tsVendas);
    janela.cmbTabela->setFocus();  // entering the box builds its list again
    // Only tables A and C were named, so B has no entry; each entry pairs the typed name with its
    // table letter.
    EXPECT_EQ(entradas(janela.cmbTabela), QStringList({u"Varejo=A"_s, u"Atacado=C"_s}));
    janela.cmbTabela->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice;
    // emitting it makes the combo act as if picked, so "C" reaches the field.
    Q_EMIT janela.cmbTabela->activated(1);
    clicar(u"btnOK"_s);
    // Windows closed by OK are freed here, after which the fixture's pointer is expected to be
    // null.
    FreeClosedWindows();
    EXPECT_TRUE(this->janela.isNull()) << "OK closes the window";
    EXPECT_EQ(linhas(), QStringList{u"1|Varejo||Atacado|C|C|"_s});
}

TEST_F(ConfiguracaoTest, EscOrTheFrameLeaveTheSettingsUnchanged)
{
    // Setting A first ensures a row exists, so the window opens in Edit rather than Insert.
    executar(u"UPDATE OVN_CONFIGURACAO SET TX_TABELA_A = 'Varejo'"_s);
    const QStringList antes = linhas();
    abrirConfiguracao();
    EXPECT_EQ(dtmOvani()->tblConfiguracao.State(), DatasetState::Edit) << "edited while the window is open";
    auto *janela = static_cast<TcadConfiguracao *>(this->janela.data());
    janela->pcConfiguracao->SetActivePage(janela->tsTabelas);
    digitarCampo(u"edtTabelaA"_s, u"Promoção"_s);
    // Esc closes without posting; the checks below cover the table, the dataset state and the
    // dataset's cached value.
    PressKey(Qt::Key_Escape);
    FreeClosedWindows();
    EXPECT_TRUE(this->janela.isNull());
    EXPECT_EQ(linhas(), antes);
    Dataset &configuracao = dtmOvani()->tblConfiguracao;
    EXPECT_EQ(configuracao.State(), DatasetState::Browse) << "nothing left pending in the module";
    // Reading the dataset field, not just the table, shows the typed "Promoção" did not stay in
    // the cached record.
    EXPECT_EQ(configuracao.FieldByName(u"TX_TABELA_A"_s).AsString(), u"Varejo"_s);

    auto &outra = abrirConfiguracao();
    outra.pcConfiguracao->SetActivePage(outra.tsTabelas);
    digitarCampo(u"edtTabelaB"_s, u"Prazo"_s);
    // fecharJanela closes as the window frame would and returns whether the window accepted
    // closing.
    EXPECT_TRUE(fecharJanela());
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(configuracao.State(), DatasetState::Browse);
}

TEST_F(ConfiguracaoTest, TwoWorkstationsOnANewDatabaseLeaveOneRow)
{
    executar(u"DELETE FROM OVN_CONFIGURACAO"_s);
    auto &janela = abrirConfiguracao();
    janela.pcConfiguracao->SetActivePage(janela.tsTabelas);
    digitarCampo(u"edtTabelaB"_s, u"Prazo"_s);
    // Meanwhile the other workstation's settings window created the row.
    executar(u"INSERT INTO OVN_CONFIGURACAO (ID_CONFIGURACAO, TX_TABELA_A, TP_APLICACAO) VALUES (1, 'Loja', 'R')"_s);
    // OK must find the row inserted meanwhile and write into it, not insert a second row with ID
    // 1.
    clicar(u"btnOK"_s);
    // The other workstation's A and application 'R' stay, and the B typed here is added.
    EXPECT_EQ(linhas(), QStringList{u"1|Loja|Prazo|||R|"_s}) << "what was typed here goes into that row";
}

TEST_F(ConfiguracaoTest, TheCertificateChoiceWritesOnlyAChosenSerial)
{
    StoreCertificadosTeste store;
    executar(u"UPDATE OVN_CONFIGURACAO SET TX_NFE_CERTIFICADO = 'ANTERIOR'"_s);
    auto &janela = abrirConfiguracao();
    janela.pcConfiguracao->SetActivePage(janela.tsNFe);
    // An empty serial from the picker is no choice, so the stored "ANTERIOR" stays in both the
    // field and the edit.
    store.picker->acao = [](DFeSeletorCertificado &) { return QString(); };
    janela.btnCertificado->click();
    EXPECT_EQ(dtmOvani()->tblConfiguracao.FieldByName(u"TX_NFE_CERTIFICADO"_s).AsString(), u"ANTERIOR"_s);
    EXPECT_EQ(janela.edtCertificado->text(), u"ANTERIOR"_s);

    store.picker->acao = nullptr;  // the test company's certificate
    janela.btnCertificado->click();
    EXPECT_EQ(janela.edtCertificado->text(), StoreCertificadosTeste::Serie());
    clicar(u"btnOK"_s);
    // Only the chosen serial was written; the cancelled first choice left nothing behind.
    EXPECT_EQ(linhas(), QStringList{u"1|||||C|"_s + StoreCertificadosTeste::Serie()});
    // Both clicks reached the picker, the cancelled one included.
    EXPECT_EQ(store.picker->vezes, 2);
}

TEST_F(ConfiguracaoTest, MultiCompanyHidesTheCertificateStateAndEnvironment)
{
    auto &janela = abrirConfiguracao();
    janela.pcConfiguracao->SetActivePage(janela.tsNFe);
    EXPECT_TRUE(janela.grpNFe->isVisible());
    // Ticking multi-company hides the NF-e group; the second click shows it again.
    janela.chkMultiEmpresa->click();
    EXPECT_FALSE(janela.grpNFe->isVisible());
    janela.chkMultiEmpresa->click();
    EXPECT_TRUE(janela.grpNFe->isVisible());
    clicar(u"btnCancelar"_s);
}

} // namespace
