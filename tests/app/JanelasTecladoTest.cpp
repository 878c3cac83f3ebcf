// The registration and movement windows as a clerk meets them by keyboard,
// each opened from the main window as the program opens it: every window
// fits a 1366x768 screen with its status bar and grid columns in sight and
// no text cut, and
// Enter goes through each of its pages as the page reads, a new record
// being typed (a window without "Adicionar" as it opens).
#include "support/JanelasCadastroTestSupport.h"
#include "support/OrdemLeituraTestSupport.h"

#include "app/JanelaPrincipalTestSupport.h"

#include "core/umstCadastro.h"

#include <QAbstractButton>
#include <QPushButton>

#include <functional>

namespace {

using namespace Qt::StringLiterals;

class JanelasTecladoTest : public JanelasCadastroTest {};

struct CasoJanela {
    const char16_t *entrada;
    // What "Adicionar" asks before the new record shows.
    std::function<void(ScriptedDialogService &)> aoAdicionar;
    // The windows the entry's precondition shows first.
    std::vector<RespostasModais::Acao> antes;
};

void escolherPrimeiro(QWidget *seletor)
{
    ClicarDepois(seletor->findChild<QPushButton *>(u"btnConfirmar"_s));
}

const std::vector<CasoJanela> &casos()
{
    static const std::vector<CasoJanela> todos = {
        {u"mnuCadClientes", [](ScriptedDialogService &d) { d.AnswerInput(QString()); }, {}},
        {u"mnuCadProdutos", {}, {escolherPrimeiro}},
        {u"mnuCadClasses", {}, {}},
        {u"mnuCadTransportadoras", {}, {}},
        {u"mnuCadMotoristas", {}, {}},
        {u"mnuCadFabricantes", {}, {}},
        {u"mnuCadEstoques", {}, {}},
        {u"mnuCadUnidades", {}, {}},
        {u"mnuCadGrupos", {}, {}},
        {u"mnuCadAliquotas", {}, {}},
        {u"mnuTipos", {}, {}},
        {u"mnuTamanhos", {}, {}},
        {u"mnuCadCFOP", {}, {}},
        {u"mnuCadAlquotasICMS", {}, {}},
        {u"mnuCadSeriesdeNotas", {}, {}},
        {u"mnuCadVendedores", {}, {}},
        {u"mnuRotas", {}, {}},
        {u"mnuCadFormasRecebimento", {}, {}},
        {u"mnuCadPrazosRecebimento", {}, {}},
        {u"mnuCadConfiguracaoPDV", {}, {}},
        {u"mnuCadFuncionriosClientes", {}, {}},
        {u"mnuCadIndicoes", {}, {}},
        {u"mnuCadConfiguracao", {}, {}},
        {u"ClienteseProdutosVendidos1", {}, {}},
        {u"mnuMovOrcamentos", {}, {}},
        {u"mnuMovPedidos", {}, {}},
        {u"mnuMovVendas", {}, {}},
        {u"mnuMovSeparacao", {}, {}},
        {u"mnuMovDevolucoes", {}, {}},
        {u"btnMovVendasConsignadas", {}, {}},
        {u"btnManifestos", {}, {}},
        {u"ProcessarCrditos1", {}, {}},
        {u"ControledeComisses1", {}, {}},
        {u"AtribuiodeLotesporEntrega1", {}, {}},
    };
    return todos;
}

TEST_F(JanelasTecladoTest, EveryWindowFitsTheScreenAndEnterReadsEachPageInOrder)
{
    // Two product types: the products entry shows its type picker first.
    executar("INSERT INTO OVN_TIPOS (ID_TIPO, TX_DESCRICAO, TP_VENDA) VALUES (90, 'SERVIÇOS', 'S')");
    for (const CasoJanela &caso : casos()) {
        const QString entrada = QString::fromUtf16(caso.entrada);
        SCOPED_TRACE(entrada.toStdString());
        const bool aberta = AbrirPelaJanelaPrincipal(
            entrada,
            [&](QWidget *aberta) {
                janela = aberta;
                VerificarCabeNaTela(aberta);
                VerificarTextosInteiros(aberta);
                auto *novo = aberta->findChild<QAbstractButton *>(u"btnNovo"_s);
                const bool registro = qobject_cast<TmstCadastro *>(aberta) && novo && novo->isVisible()
                                   && novo->isEnabled();
                if (!registro) {
                    VerificarOrdemEnter(aberta);
                    return;
                }
                if (caso.aoAdicionar)
                    caso.aoAdicionar(*dialogs);
                novo->click();
                VerificarCabeNaTela(aberta);
                VerificarOrdemEnter(aberta);
                // The new record given up (nobody typed in it).
                qobject_cast<TmstCadastro *>(aberta)->dtsDB->DataSet()->Cancel();
            },
            caso.antes);
        EXPECT_TRUE(aberta);
        EXPECT_TRUE(dialogs->allAnswered());
    }
}

} // namespace
