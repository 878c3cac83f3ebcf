/*
 * Collects a product code, a description, a size grid and cost, margin and sale values, then
 * passes them all in one struct to GerarGradeProdutos and closes. tblTamanhos is opened so the
 * size lookup has its rows. btnConfirmarClick checks the three required entries in order, stopping
 * at the first missing one, before anything is generated.
 */
#include "forms/registrations/ucadProdutosGrades.h"

#include "data/comercial/ConsultasProdutos.h"
#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FocusTracker.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// A plain line edit with only its object name set, for the two free-text entries.
QLineEdit *caixaGrade(QWidget *pai, const QString &nome)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    return caixa;
}

// An empty or unreadable entry counts as 0.
Currency moedaDigitada(const QLineEdit *caixa)
{
    return Currency::fromDouble(DecimalDigitado(caixa).value_or(0));
}

} // namespace

TcadProdutosGrades::TcadProdutosGrades(QWidget *owner)
    : TmstMaster(u"cadProdutosGrades"_s, owner)
{
    setWindowTitle(u"Gerar Grade"_s);
    Query &tamanhos = dtmOvani()->tblTamanhos;
    AbrirDatasets({&tamanhos});
    QWidget *area = ClientArea();
    edtCodigo = caixaGrade(area, u"edtCodigo"_s);
    edtDescricao = caixaGrade(area, u"edtDescricao"_s);
    // The lookup takes its definition from tblProdutos' TX_TAMANHOS field; its KeyValue is read on
    // confirm.
    cmbTamanhos = NovaEscolhaLookup(area, u"cmbTamanhos"_s, dtmOvani()->tblProdutos.FieldByName(u"TX_TAMANHOS"_s));
    // Prices accept 0 to 1e9, and the margin accepts 0 to 1e6.
    edtCusto = NovaCaixaDecimal(area, u"edtCusto"_s, 0, 1e9);
    edtMargem = NovaCaixaDecimal(area, u"edtMargem"_s, 0, 1e6);
    edtVenda = NovaCaixaDecimal(area, u"edtVenda"_s, 0, 1e9);
    btnConfirmar = NovoBotao(area, u"btnConfirmar"_s, u"Confirmar"_s);
    OnClick(btnConfirmar, [this] { btnConfirmarClick(); });
    btnCancelar = NovoBotao(area, u"btnCancelar"_s, u"Cancelar"_s);
    // Closes without generating anything.
    OnClick(btnCancelar, [this] { close(); });
    auto *layout = new QGridLayout(area);
    LinhaRotulada(layout, 0, {{u"Código"_s, edtCodigo}, {u"Descrição"_s, edtDescricao}});
    LinhaRotulada(layout, 1, {{u"Tamanhos"_s, cmbTamanhos}, {u"Valor Custo"_s, edtCusto}});
    LinhaRotulada(layout, 2, {{u"Margem(%)"_s, edtMargem}, {u"Valor de Venda"_s, edtVenda}});
    layout->addLayout(LinhaBotoes({btnConfirmar, btnCancelar}), 3, 0, 1, 4);
    resize(560, 200);
}

void TcadProdutosGrades::btnConfirmarClick()
{
    struct Exigido {
        bool falta;
        const char16_t *mensagem;
        QWidget *controle;
    };
    // Checked in this order: code, description, size grid. Text made only of spaces counts as
    // missing. A key that is 0, or not numeric (toInt gives 0), counts as no size chosen.
    for (const Exigido &exigido :
         {Exigido{edtCodigo->text().trimmed().isEmpty(), u"Insira o CÓDIGO do produto", edtCodigo},
          Exigido{edtDescricao->text().trimmed().isEmpty(), u"Insira a DESCRIÇÃO do produto", edtDescricao},
          Exigido{cmbTamanhos->KeyValue().toInt() == 0, u"Selecione um TAMANHO", cmbTamanhos}}) {
        if (exigido.falta) {
            Dialogs().Warning(QString::fromUtf16(exigido.mensagem));
            FocusRefused(exigido.controle);
            return;
        }
    }
    // Held until the method returns, which covers the whole generation.
    WaitCursor ampulheta;
    // The fields go in order: code, description, size key, cost, margin, sale. Cost and sale
    // become Currency, the margin stays a plain decimal, and empty numbers become 0.
    GerarGradeProdutos({edtCodigo->text().trimmed(), edtDescricao->text().trimmed(), cmbTamanhos->KeyValue().toInt(),
                        moedaDigitada(edtCusto), DecimalDigitado(edtMargem).value_or(0), moedaDigitada(edtVenda)});
    close();
}
