/*
 * These tests drive the certificate selection window over a certificate store kept in a temporary
 * folder. The fixture points the store at that folder before opening it. abrir builds a fresh
 * selector and window each time. The scripted dialogs answer the file, password and error prompts
 * the window raises. The tests cover listing, accepting and rejecting by every input, importing a
 * PFX and its failures, column widths, and the TDFeSSL facade opening the registered window.
 * TearDown resets the process-wide picker and store root so the next test starts clean.
 */
#include "core/JanelasModaisTestSupport.h"
#include "support/ScriptedDialogService.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"
#include "support/WindowTesting.h"

#include "app/JanelaSeletorCertificado.h"
#include "fiscal/dfe/DFeCertStore.h"
#include "fiscal/dfe/DFeCertificado.h"
#include "fiscal/dfe/DFeSSL.h"

#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

// The selection window over a certificate store of its own in a temporary
// folder, filled with the test certificates.
class SeletorCertificadoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root folder must be set before Abrir, so the store opens inside the temporary
        // folder.
        DFeCertStore::DefinirPastaRaiz(pasta.file(QStringLiteral("store")));
        ASSERT_TRUE(store.Abrir());
    }
    void TearDown() override
    {
        // The facade test registers a picker globally, so it is cleared here whether or not a test
        // set it.
        DFeCertPicker::Definir(nullptr);
        DFeCertStore::DefinirPastaRaiz(QString());
        FreeClosedWindows();
    }

    void importar(const QByteArray &pfx)
    {
        TDadosCertificado dados;
        // Every test PFX shares one password, and the result and returned data are not checked
        // here.
        store.Importar(pfx, senha(), dados);
    }
    QString gravar(const char *nome, const QByteArray &dados)
    {
        return TestCertificates::Gravar(pasta.file(QString::fromLatin1(nome)), dados);
    }
    static QString senha() { return QString::fromUtf8(TestCertificates::kSenha); }
    // The window's serial column shows the fixture's serial with "00" in front, so every
    // comparison uses this form.
    QString serieCliente() const { return QStringLiteral("00") + certificados.clienteSerie; }

    // The window, shown and active, over a selector of the store.
    JanelaSeletorCertificado &abrir()
    {
        // emplace replaces any earlier selector, and reset then destroys the earlier window.
        // janela is declared after seletor, so it is destroyed first and never outlives the
        // selector it refers to.
        seletor.emplace(store, QStringLiteral("Certificado(s) Digital(is) disponível(is)"),
                        QStringLiteral("Selecione o Certificado Digital para uso no aplicativo"));
        janela.reset(new JanelaSeletorCertificado(*seletor));
        ShowActive(*janela);
        return *janela;
    }

    static QString celula(const JanelaSeletorCertificado &j, int linha, int coluna)
    {
        // The cell must hold an item, since its text is read without a check.
        return j.grdCertificados->item(linha, coluna)->text();
    }
    // The row of the certificate with that serial number (-1: not listed).
    static int linhaDaSerie(const JanelaSeletorCertificado &j, const QString &serie)
    {
        // The rows are searched by serial rather than by position, because the tests do not rely
        // on the order the store lists.
        for (int linha = 0; linha < j.grdCertificados->rowCount(); ++linha)
            if (celula(j, linha, JanelaSeletorCertificado::colNumeroSerie) == serie)
                return linha;
        return -1;
    }
    static int linhaSelecionada(const JanelaSeletorCertificado &j)
    {
        const auto selecao = j.grdCertificados->selectedRanges();
        // The answer is the top row of the first selected range, or -1 when nothing is selected.
        return selecao.isEmpty() ? -1 : selecao.constFirst().topRow();
    }

    const TestCertificates &certificados = TestCertificates::Instancia();
    TempDir pasta;
    ScopedScriptedDialogs dialogs;
    DFeCertStore store;
    std::optional<DFeSeletorCertificado> seletor;
    std::unique_ptr<JanelaSeletorCertificado> janela;
};

TEST_F(SeletorCertificadoTest, ListsTheStoreWithHolderDocumentIssuerExpiryAndSerial)
{
    importar(certificados.clientePfx);
    importar(certificados.expiradoPfx);
    JanelaSeletorCertificado &j = abrir();

    EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Certificado(s) Digital(is) disponível(is)"));
    EXPECT_EQ(j.lblTexto->text(), "Selecione o Certificado Digital para uso no aplicativo");
    EXPECT_EQ(j.btnImportar->text(), "Importar PFX...");
    EXPECT_EQ(j.btnOK->text(), "OK");
    EXPECT_EQ(j.btnCancelar->text(), "Cancelar");
    QStringList cabecalhos;
    for (int coluna = 0; coluna < j.grdCertificados->columnCount(); ++coluna)
        cabecalhos << j.grdCertificados->horizontalHeaderItem(coluna)->text();
    EXPECT_EQ(cabecalhos, QString::fromUtf8("Emitido para|CNPJ|Emitido por|Validade|Número de Série").split(u'|'));
    EXPECT_EQ(j.grdCertificados->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(QApplication::focusWidget(), j.grdCertificados);

    ASSERT_EQ(j.grdCertificados->rowCount(), 2);
    const int empresa = linhaDaSerie(j, serieCliente());
    ASSERT_GE(empresa, 0);
    // This only holds with exactly two rows: if the company row is 0 the expired one is 1, and the
    // reverse.
    const int vencido = 1 - empresa;
    EXPECT_EQ(celula(j, empresa, JanelaSeletorCertificado::colEmitidoPara), TestCertificates::kRazaoSocial);
    EXPECT_EQ(celula(j, empresa, JanelaSeletorCertificado::colCNPJ), "11.222.333/0001-81");
    EXPECT_EQ(celula(j, empresa, JanelaSeletorCertificado::colEmitidoPor), "AC Raiz de Teste Ovani");
    // The expiry is shown as the local date of the certificate's UTC expiry.
    EXPECT_EQ(celula(j, empresa, JanelaSeletorCertificado::colValidade),
              certificados.clienteVencimentoUtc.toLocalTime().toString("dd/MM/yyyy"));
    EXPECT_EQ(celula(j, vencido, JanelaSeletorCertificado::colEmitidoPara), "FULANO DE TAL");
    // The same column shows an individual's document, formatted as 11 digits, for the expired
    // certificate.
    EXPECT_EQ(celula(j, vencido, JanelaSeletorCertificado::colCNPJ), "529.982.247-25");
    EXPECT_TRUE(celula(j, vencido, JanelaSeletorCertificado::colValidade).endsWith(" (vencido)"));
    // The grid rows follow the selector's own list, since the serial in a row equals that of the
    // same index in Certificados().
    EXPECT_EQ(celula(j, vencido, JanelaSeletorCertificado::colNumeroSerie), seletor->Certificados()[vencido].NumeroSerie);

    // The expired certificate is greyed, the valid one is not.
    const QColor cinza = j.palette().color(QPalette::Disabled, QPalette::Text);
    // Only column 0 is checked. The greyed colour is the palette's disabled text colour.
    EXPECT_EQ(j.grdCertificados->item(vencido, 0)->foreground().color(), cinza);
    EXPECT_NE(j.grdCertificados->item(empresa, 0)->foreground().color(), cinza);
    // The first certificate comes selected.
    EXPECT_EQ(linhaSelecionada(j), 0);
}

TEST_F(SeletorCertificadoTest, ChoosingAndGivingUp)
{
    // The certificates are imported in the opposite order to the first test, and each case finds
    // the company row by serial.
    importar(certificados.expiradoPfx);
    importar(certificados.clientePfx);
    struct Caso {
        const char *acao;
        bool escolhe; // the company's certificate, else none
        std::function<void(JanelaSeletorCertificado &, int linha)> fazer;
    };
    // The first three cases accept the given row, and the last three reject whatever was selected.
    const Caso casos[] = {
        {"OK", true, [](JanelaSeletorCertificado &j, int linha) {
             j.grdCertificados->selectRow(linha);
             j.btnOK->click();
         }},
        {"double click", true, [](JanelaSeletorCertificado &j, int linha) {
             const QRect celula = j.grdCertificados->visualItemRect(j.grdCertificados->item(linha, 1));
             // The single click selects the row before the double click on the same cell accepts
             // it.
             QTest::mouseClick(j.grdCertificados->viewport(), Qt::LeftButton, {}, celula.center());
             QTest::mouseDClick(j.grdCertificados->viewport(), Qt::LeftButton, {}, celula.center());
         }},
        {"Enter in the list", true, [](JanelaSeletorCertificado &j, int linha) {
             j.grdCertificados->selectRow(linha);
             PressKey(Qt::Key_Return);
         }},
        {"OK with nothing selected", false, [](JanelaSeletorCertificado &j, int) {
             // Pressing OK with no row selected rejects the window and leaves Escolhido empty.
             j.grdCertificados->clearSelection();
             j.btnOK->click();
         }},
        {"Cancelar", false, [](JanelaSeletorCertificado &j, int linha) {
             j.grdCertificados->selectRow(linha);
             j.btnCancelar->click();
         }},
        {"Esc", false, [](JanelaSeletorCertificado &j, int linha) {
             j.grdCertificados->selectRow(linha);
             PressKey(Qt::Key_Escape);
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.acao);
        // Each case gets a fresh window, because the previous one was closed by its action.
        JanelaSeletorCertificado &j = abrir();
        caso.fazer(j, linhaDaSerie(j, serieCliente()));
        // The window is hidden after each case. Escolhido gives the accepted row's serial or an
        // empty string, and result() matches.
        EXPECT_FALSE(j.isVisible());
        EXPECT_EQ(j.Escolhido(), caso.escolhe ? serieCliente() : QString());
        EXPECT_EQ(j.result(), caso.escolhe ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST_F(SeletorCertificadoTest, ImportedPFXIsListedAndSelectedThenChosen)
{
    importar(certificados.expiradoPfx);
    // The company certificate is written to disk in its legacy PFX encoding.
    const QString arquivo = gravar("empresa.pfx", certificados.clientePfxLegado);
    JanelaSeletorCertificado &j = abrir();

    // Giving up at the file or at the password imports nothing.
    dialogs->AnswerPath(QString());
    // An empty path cancels at the file dialog, so no password is asked.
    j.btnImportar->click();
    // A null password cancels at the password prompt, so nothing is imported.
    dialogs->AnswerPath(arquivo).AnswerPassword(std::nullopt);
    j.btnImportar->click();
    EXPECT_EQ(j.grdCertificados->rowCount(), 1);

    dialogs->AnswerPath(arquivo).AnswerPassword(senha());
    j.btnImportar->click();
    // The three attempts raise five prompts: a file prompt alone, then a file prompt and a
    // password prompt twice.
    EXPECT_EQ(dialogs->texts(), QStringList({"Importar Certificado Digital", "Importar Certificado Digital",
                                             "Senha do Certificado:", "Importar Certificado Digital",
                                             "Senha do Certificado:"}));
    ASSERT_EQ(j.grdCertificados->rowCount(), 2);
    EXPECT_TRUE(j.isVisible());
    const int importado = linhaDaSerie(j, serieCliente());
    ASSERT_GE(importado, 0);
    // The imported certificate becomes the selected row.
    EXPECT_EQ(linhaSelecionada(j), importado);
    EXPECT_EQ(celula(j, importado, JanelaSeletorCertificado::colCNPJ), "11.222.333/0001-81");

    j.btnOK->click();
    EXPECT_EQ(j.Escolhido(), serieCliente());
    // It stays in the store for the next time.
    TListaCertificados lista;
    // The import went into the store itself, so a new listing sees both certificates.
    store.Listar(lista);
    EXPECT_EQ(lista.Count(), 2);
}

// After an import the holder's name still shows whole, also in a window
// too narrow for every column's longest text: the widest of the other
// columns give way (their tooltips keep the whole text).
TEST_F(SeletorCertificadoTest, TheHolderColumnKeepsItsWidthAfterAnImport)
{
    JanelaSeletorCertificado &j = abrir();
    // The window is narrowed to 620 pixels, and processEvents lets the layout apply before any
    // width is measured.
    j.resize(620, j.height());
    QApplication::processEvents();
    // The longest text of the column, its title included.
    const auto larguraNecessaria = [&j] {
        const QTableWidget &grade = *j.grdCertificados;
        int largura = grade.horizontalHeader()->fontMetrics().horizontalAdvance(
            grade.horizontalHeaderItem(JanelaSeletorCertificado::colEmitidoPara)->text());
        for (int linha = 0; linha < grade.rowCount(); ++linha)
            largura = std::max(largura, grade.fontMetrics().horizontalAdvance(
                                            celula(j, linha, JanelaSeletorCertificado::colEmitidoPara)));
        return largura;
    };
    // Both PFXs are written to the same file name in turn. After each import the holder column is
    // measured again.
    for (const QByteArray *pfx : {&certificados.clientePfx, &certificados.expiradoPfx}) {
        dialogs->AnswerPath(gravar("importado.pfx", *pfx)).AnswerPassword(senha());
        j.btnImportar->click();
        QApplication::processEvents();
        EXPECT_GE(j.grdCertificados->columnWidth(JanelaSeletorCertificado::colEmitidoPara), larguraNecessaria());
    }
    EXPECT_EQ(j.grdCertificados->rowCount(), 2);
}

TEST_F(SeletorCertificadoTest, AFileThatCannotBeImportedIsToldAndTheWindowStays)
{
    importar(certificados.clientePfx);
    struct Caso {
        QString arquivo;
        QString senha;
        QString mensagem;
    };
    // There are three failures: a wrong password, a missing file, and data that is not a PFX. Each
    // case has the error text it must produce.
    const Caso casos[] = {
        {gravar("empresa.pfx", certificados.clientePfx), "errada",
         QString::fromUtf8("PFXDataToCertContextWinApi: Senha informada está errada")},
        {pasta.file("falta.pfx"), senha(), QString::fromUtf8("Arquivo: %1 não encontrado").arg(pasta.file("falta.pfx"))},
        {gravar("texto.pfx", QByteArrayLiteral("isto não é um PFX")), senha(),
         QString::fromUtf8("PFXDataToCertContextWinApi: DadosPFX informado não são válidos")},
    };
    JanelaSeletorCertificado &j = abrir();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        // Answer(Ok) dismisses the error box, so the window gets control back.
        dialogs->AnswerPath(caso.arquivo).AnswerPassword(caso.senha).Answer(DialogService::Ok);
        j.btnImportar->click();
        // Each failure is the last dialog shown, of the error kind. The window stays open with its
        // single row.
        EXPECT_EQ(dialogs->lastText(), caso.mensagem);
        EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Error);
        EXPECT_TRUE(j.isVisible());
        EXPECT_EQ(j.grdCertificados->rowCount(), 1);
    }
    // After the failures the only row is still selected, so OK picks the company certificate.
    j.btnOK->click();
    EXPECT_EQ(j.Escolhido(), serieCliente());
}

TEST_F(SeletorCertificadoTest, TheSecurityFacadeAsksTheRegisteredWindow)
{
    // Once this picker is registered, TDFeSSL's selection opens JanelaSeletorCertificado. TearDown
    // unregisters it.
    DFeCertPicker::Definir(std::make_shared<SeletorCertificadoQt>());
    const QString arquivo = gravar("empresa.pfx", certificados.clientePfx);
    QStringList titulos;
    // Each window as the user meets it: active, with the focus in its list.
    auto anotar = [&titulos](QWidget *janela) {
        titulos << janela->windowTitle();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
        return qobject_cast<JanelaSeletorCertificado *>(janela);
    };

    // The store is empty: the user imports the company's PFX and takes it.
    dialogs->AnswerPath(arquivo).AnswerPassword(senha());
    TDFeSSL winCrypt;
    winCrypt.SetSSLCryptLib(cryWinCrypt);
    {
        // RespostasModais answers each modal window in turn with the next action.
        RespostasModais respostas({[&](QWidget *janela) {
            JanelaSeletorCertificado *j = anotar(janela);
            ASSERT_NE(j, nullptr);
            EXPECT_EQ(j->grdCertificados->rowCount(), 0);
            j->btnImportar->click();
            j->btnOK->click();
        }});
        // The serial chosen in the window is what SelecionarCertificado returns, and the
        // certificate is then loaded.
        EXPECT_EQ(winCrypt.SelecionarCertificado(), serieCliente());
        EXPECT_TRUE(respostas.todasUsadas());
    }
    EXPECT_TRUE(winCrypt.CertificadoCarregado());
    EXPECT_EQ(winCrypt.ObterCNPJCertificado(), TestCertificates::kCNPJ);

    // The settings windows' picker: the certificate now in the store, chosen;
    // then the same window cancelled.
    TDFeSSL capicom;
    capicom.SetSSLCryptLib(cryCapicom);
    {
        // Two actions are queued, one for each SelecionarCertificado call below.
        RespostasModais respostas({[&](QWidget *janela) {
                                       JanelaSeletorCertificado *j = anotar(janela);
                                       ASSERT_NE(j, nullptr);
                                       j->grdCertificados->selectRow(0);
                                       PressKey(Qt::Key_Return);
                                   },
                                   [&](QWidget *janela) {
                                       anotar(janela);
                                       PressKey(Qt::Key_Escape);
                                   }});
        EXPECT_EQ(capicom.SelecionarCertificado(), serieCliente());
        EXPECT_EQ(capicom.ObterRazaoSocialCertificado(), TestCertificates::kRazaoSocial);
        // Cancelling returns an empty serial, and CertificadoCarregado then reports false,
        // although the first call had loaded a certificate.
        EXPECT_EQ(capicom.SelecionarCertificado(), QString());
        EXPECT_FALSE(capicom.CertificadoCarregado());
        EXPECT_TRUE(respostas.todasUsadas());
    }
    // The WinCrypt path titles its window "Selecione um Certificado". Both Capicom calls use the
    // selector's own title.
    EXPECT_EQ(titulos, QString::fromUtf8("Selecione um Certificado|Certificado(s) Digital(is) disponível(is)|"
                                         "Certificado(s) Digital(is) disponível(is)")
                           .split(u'|'));
}
