/*
 * Tests the sales-series list, its details editor, and the series and manufacturer pickers run
 * before the sales window. SetUp points the postal-code lookup at a fake server holding one
 * address, switches multi-company mode on and fills some issuer columns of every series row. Modal
 * windows are driven by RespostasModais actions queued before the click that opens them. Prompts
 * and messages take answers queued on dialogs in the order they appear. serieGravada turns the
 * stored series into one pipe-joined line so a whole save is compared at once.
 */
#include "CertificadoTestSupport.h"
#include "support/JanelasCadastroTestSupport.h"

#include "support/FakePostalCodeServer.h"

#include "forms/registrations/ucadSeriesVendas.h"
#include "forms/registrations/ucadSeriesVendasEditar.h"
#include "forms/registrations/ufrmSelecionarFabricante.h"
#include "forms/registrations/ufrmSelecionarSerieVendas.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/StatusBar.h"

#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

class SeriesVendasTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        // The [Cep] section sends lookups over plain http to the fake server's address. This is
        // appended to the default ini rather than replacing it.
        escreverIni(iniPadrao() + u"[Cep]\nProtocolo=http\nServidor=%1\n"_s.arg(servico.Server()));
        // The only address the fake server knows, keyed by the 8-digit code without punctuation.
        servico.AddAddress(u"01001000"_s, {u"01001-000"_s, u"Praça da Sé"_s, u"lado ímpar"_s, u"Sé"_s,
                                           u"São Paulo"_s, u"SP"_s, u"3550308"_s});
        // Multi-company mode is what makes "Detalhes" visible, as DetailsOnlyInMultiCompanyMode
        // checks.
        executar(u"UPDATE OVN_CONFIGURACAO SET TP_MULTI_EMPRESA = 'S'"_s);
        // No WHERE clause, so every series gets these values. The number 120, the IE and the phone
        // come from here in the expected line, and "Loja Matriz" is the description the Esc test
        // expects to survive.
        executar(u"UPDATE OVN_SERIES SET TX_DESCRICAO = 'Loja Matriz', NR_NUMERO = 120, TX_IE = '123456789', "
                 "TX_TELEFONE = '(11) 3333-4444'"_s);
    }

    // The series as "name|CNPJ|street|number|complement|district|city|IBGE|state|CEP|IE|phone|certificate|NF-e".
    QString serieGravada()
    {
        // COALESCE turns NULL columns into empty text so each field keeps its position between
        // pipes. value(0) reads the first series row only.
        return valores(u"SELECT COALESCE(TX_DESCRICAO, '') || '|' || COALESCE(TX_CNPJ, '') || '|' || "
                       "COALESCE(TX_ENDERECO, '') || '|' || COALESCE(NR_NUMERO, '') || '|' || "
                       "COALESCE(TX_COMPLEMENTO, '') || '|' || COALESCE(TX_BAIRRO, '') || '|' || "
                       "COALESCE(TX_CIDADE, '') || '|' || COALESCE(CD_CIDADE, '') || '|' || "
                       "COALESCE(TX_ESTADO, '') || '|' || COALESCE(TX_CEP, '') || '|' || COALESCE(TX_IE, '') || '|' || "
                       "COALESCE(TX_TELEFONE, '') || '|' || COALESCE(TX_NFE_CERTIFICADO, '') || '|' || "
                       "COALESCE(TP_NFE, '') FROM OVN_SERIES"_s)
            .value(0);
    }

    // The series editor opened by "Detalhes", given to `acao`.
    static RespostasModais::Acao noEditor(std::function<void(TcadSeriesVendasEditar &)> acao)
    {
        // ASSERT_NE returns from this lambda only, so a wrong window skips acao, and the caller's
        // todasUsadas and value checks report it.
        return [acao](QWidget *janela) {
            auto *editor = qobject_cast<TcadSeriesVendasEditar *>(janela);
            ASSERT_NE(editor, nullptr);
            // The editor is activated first so keystrokes and clicks reach it as they would for a
            // user.
            ativar(editor);
            acao(*editor);
        };
    }
    static void pressionarEm(QWidget *controle, Qt::Key tecla)
    {
        // Focus goes first so the key press lands on this control and not on whatever was focused
        // before.
        controle->setFocus();
        PressKey(tecla);
    }

    FakePostalCodeServer servico;
};

TEST_F(SeriesVendasTest, DetailsOnlyInMultiCompanyMode)
{
    // In multi-company mode the list shows "Detalhes". Its first row is the series a new database
    // holds, with its status shown as text.
    auto &lista = abrir<TcadSeriesVendas>();
    EXPECT_TRUE(lista.btnDetalhes->isVisible());
    EXPECT_EQ(celula(lista.grdLista, 0, u"CD_SERIE"_s), u"A-1"_s);
    EXPECT_EQ(celula(lista.grdLista, 0, u"TP_SITUACAO"_s), u"Ativo"_s);
    EXPECT_TRUE(fecharJanela());
    executar(u"UPDATE OVN_CONFIGURACAO SET TP_MULTI_EMPRESA = 'N'"_s);
    // Refreshed so the reopened window reads the new 'N' and hides "Detalhes".
    dtmOvani()->tblConfiguracao.Refresh();
    EXPECT_FALSE(abrir<TcadSeriesVendas>().btnDetalhes->isVisible());
}

TEST_F(SeriesVendasTest, IssuerDataWithTheAddressOfAPostalCodeAndTheCertificatesHolder)
{
    // The store object must stay alive for the whole test so "btnCertificado" has test
    // certificates to offer.
    StoreCertificadosTeste store;
    abrir<TcadSeriesVendas>();
    RespostasModais respostas({noEditor([this](TcadSeriesVendasEditar &editor) {
        EXPECT_EQ(editor.stbStatus->SimpleText(), u"[F2] Preecher endereço pelo CEP"_s);
        EXPECT_EQ(editor.windowTitle(), u"Séries de Notas de Venda"_s);
        digitar(editor.edtFantasia, u"Matriz"_s);
        // Refused codes first, then one typed with a dot and a dash.
        dialogs->AnswerInput(u"0100-100"_s).Answer(DialogService::Ok);
        pressionarEm(editor.edtNumero, Qt::Key_F2);
        // "99999999" passes the check, reaches the server and gets "CEP não encontrado!".
        dialogs->AnswerInput(u"99999999"_s).Answer(DialogService::Ok);
        pressionarEm(editor.edtNumero, Qt::Key_F2);
        EXPECT_EQ(dialogs->texts(), QStringList({u"Informe o CEP (somente números)"_s, u"CEP inválido"_s,
                                                 u"Informe o CEP (somente números)"_s, u"CEP não encontrado!"_s}));
        // After the two attempts exactly one request was made, the one for "99999999".
        EXPECT_EQ(servico.Requests().size(), 1) << "a refused code is never sent";
        // The dot and dash are accepted and the code matches the server's 01001000 entry. No
        // message follows, so no Ok is queued.
        dialogs->AnswerInput(u"01.001-000"_s);
        pressionarEm(editor.edtNumero, Qt::Key_F2);
        EXPECT_EQ(editor.edtCidade->text(), u"São Paulo"_s);
        // Fills the description from the certificate's company name. The expected line also takes
        // its CNPJ and serial from the certificate.
        editor.btnCertificado->click();
        EXPECT_EQ(editor.edtDescricao->text(), QString::fromLatin1(TestCertificates::kRazaoSocial));
        editor.btnOK->click();
    })});
    clicar(u"btnDetalhes"_s);
    // Fails if "Detalhes" never opened the editor, which would otherwise leave every check inside
    // it unrun.
    ASSERT_TRUE(respostas.todasUsadas());
    EXPECT_EQ(serieGravada(), u"EMPRESA TESTE LTDA|11.222.333/0001-81|Praça da Sé|120|lado ímpar|Sé|São Paulo|"
                              "3550308|SP|01001-000|123456789|(11) 3333-4444|"_s
                                  + StoreCertificadosTeste::Serie() + u"|S"_s);
    EXPECT_EQ(valores(u"SELECT TX_FANTASIA FROM OVN_SERIES"_s), QStringList{u"Matriz"_s});
    // Browse state means the editor's OK posted the edit rather than leaving the table mid-edit.
    EXPECT_EQ(dtmOvani()->tblSeries.State(), DatasetState::Browse);
}

TEST_F(SeriesVendasTest, EscDiscardsEverythingAndACancelledPickerChangesNothing)
{
    StoreCertificadosTeste store;
    const QString antes = serieGravada();
    abrir<TcadSeriesVendas>();
    RespostasModais respostas({
        noEditor([&store](TcadSeriesVendasEditar &editor) {
            // This picker returns an empty choice, so the certificate button must leave the
            // description, CNPJ and TP_NFE as they were.
            store.picker->acao = [](DFeSeletorCertificado &) { return QString(); };
            editor.btnCertificado->click();
            EXPECT_EQ(editor.edtDescricao->text(), u"Loja Matriz"_s);
            EXPECT_TRUE(editor.edtCNPJ->MaskedValue().isEmpty());
            EXPECT_EQ(dtmOvani()->tblSeries.FieldByName(u"TP_NFE"_s).AsString(), QString());
            editor.btnOK->click();
        }),
        noEditor([&store](TcadSeriesVendasEditar &editor) {
            // With the picker action cleared the certificate button runs again. Together with the
            // typed fantasy name, all of it must be dropped by Esc.
            store.picker->acao = nullptr;
            editor.btnCertificado->click();
            digitar(editor.edtFantasia, u"Filial"_s);
            pressionarEm(editor.edtFantasia, Qt::Key_Escape);
        }),
    });
    clicar(u"btnDetalhes"_s);
    clicar(u"btnDetalhes"_s);
    ASSERT_TRUE(respostas.todasUsadas());
    // Neither the OK after the empty pick nor the Esc changed any stored column.
    EXPECT_EQ(serieGravada(), antes);
    EXPECT_EQ(valores(u"SELECT COALESCE(TX_FANTASIA, '') FROM OVN_SERIES"_s), QStringList{QString()});
    EXPECT_EQ(dtmOvani()->tblSeries.State(), DatasetState::Browse);
}

TEST_F(SeriesVendasTest, ThePickerBeforeTheSalesWindowGivesTheChosenSeries)
{
    // B-1 is active and C-1 inactive ('I'), so together with the existing A-1 two series are
    // active.
    executar(u"INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TX_DESCRICAO, TP_SITUACAO) VALUES (20, 'B-1', 'Filial', 'A')"_s);
    executar(u"INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TX_DESCRICAO, TP_SITUACAO) VALUES (30, 'C-1', 'Antiga', 'I')"_s);
    Query &series = dtmOvani()->tblSeries;
    {
        RespostasModais respostas({[](QWidget *janela) {
            auto *seletor = qobject_cast<TfrmSelecionarSerieVendas *>(janela);
            ASSERT_NE(seletor, nullptr);
            EXPECT_EQ(seletor->windowTitle(), u"Selecionar Série de Notas de Vendas"_s);
            // Lists only the active series, A-1 and B-1. Row 1 is then B-1.
            EXPECT_EQ(seletor->grdLista->model()->rowCount(), 2) << "the active series";
            seletor->grdLista->setCurrentIndex(seletor->grdLista->model()->index(1, 0));
            seletor->btnOK->click();
        }});
        // Runs the picker modally. True means a series was chosen and left current in tblSeries.
        EXPECT_TRUE(EscolherSerieVendas(nullptr));
    }
    EXPECT_EQ(series.FieldByName(u"CD_SERIE"_s).AsString(), u"B-1"_s);
    // The picker filters tblSeries while it runs and removes the filter afterwards, so all 3 rows
    // are back.
    EXPECT_FALSE(series.Filtered()) << "every series shows again";
    EXPECT_EQ(series.RecordCount(), 3);
    {
        RespostasModais respostas({[](QWidget *janela) {
            static_cast<TfrmSelecionarSerieVendas *>(janela)->btnFechar->click();
        }});
        // Closing the picker without choosing returns false.
        EXPECT_FALSE(EscolherSerieVendas(nullptr));
        EXPECT_TRUE(respostas.todasUsadas());
    }
    // One active series: no picker; none: the message and no window.
    executar(u"UPDATE OVN_SERIES SET TP_SITUACAO = 'I' WHERE ID_SERIE = 20"_s);
    series.Refresh();
    // With only A-1 active, no picker opens and no modal action is queued. A-1 simply becomes
    // current.
    EXPECT_TRUE(EscolherSerieVendas(nullptr));
    EXPECT_EQ(series.FieldByName(u"CD_SERIE"_s).AsString(), u"A-1"_s);
    executar(u"UPDATE OVN_SERIES SET TP_SITUACAO = 'I'"_s);
    series.Refresh();
    dialogs->Answer(DialogService::Ok);
    // With no active series it shows the message and returns false.
    EXPECT_FALSE(EscolherSerieVendas(nullptr));
    EXPECT_EQ(dialogs->lastText(), u"VOCÊ DEVE CADASTRAR UMA SÉRIE PARA AS NOTAS DE VENDA."_s);
}

TEST_F(SeriesVendasTest, TheManufacturerStepOnlyInRepresentationMode)
{
    const QString mensagem = u"VOCÊ DEVE CADASTRAR UM FABRICANTE PARA OS PEDIDOS DE VENDA."_s;
    // Without representation mode the step passes at once and nothing is asked.
    EXPECT_TRUE(EscolherFabricanteRepresentado(nullptr, mensagem)) << "commercial mode: no step";
    executar(u"UPDATE OVN_CONFIGURACAO SET TP_APLICACAO = 'R'"_s);
    // Closed so the next read of the configuration picks up the 'R' just written.
    dtmOvani()->tblConfiguracao.Close();
    dialogs->Answer(DialogService::Ok);
    // With no manufacturers the step shows the caller's message and returns false.
    EXPECT_FALSE(EscolherFabricanteRepresentado(nullptr, mensagem));
    EXPECT_EQ(dialogs->lastText(), mensagem);

    executar(u"INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, TX_NOME, TP_SITUACAO) VALUES (1, 'Acme', 'A')"_s);
    executar(u"INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, TX_NOME, TP_SITUACAO) VALUES (2, 'Bravo', 'A')"_s);
    dtmOvani()->tblFabricantes.Refresh();
    RespostasModais respostas({[](QWidget *janela) {
        auto *seletor = qobject_cast<TfrmSelecionarFabricante *>(janela);
        ASSERT_NE(seletor, nullptr);
        // Row 1 of the two active manufacturers is Bravo, which must become current in
        // tblFabricantes.
        seletor->grdLista->setCurrentIndex(seletor->grdLista->model()->index(1, 0));
        seletor->btnConfirmar->click();
    }});
    EXPECT_TRUE(EscolherFabricanteRepresentado(nullptr, mensagem));
    EXPECT_EQ(dtmOvani()->tblFabricantes.FieldByName(u"TX_NOME"_s).AsString(), u"Bravo"_s);
}

} // namespace
