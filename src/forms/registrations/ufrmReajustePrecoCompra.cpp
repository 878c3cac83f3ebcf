#include "forms/registrations/ufrmReajustePrecoCompra.h"

#include "data/comercial/AcoesProdutos.h"
#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmReajustePrecoCompra::TfrmReajustePrecoCompra(QWidget *owner)
    : TmstMaster(u"frmReajustePrecoCompra"_s, owner)
{
    setWindowTitle(u"Reajuste do Preço de Compra"_s);
    TdtmOvani *ovani = dtmOvani();
    // Opened before the lookup combos below are bound to fields of tblProdutos.
    AbrirDatasets({&ovani->tblProdutos, &ovani->tblFabricantes, &ovani->tblGrupos});
    QWidget *area = ClientArea();
    // Choosing in a combo unticks its "Todos"; ticking "Todos" clears it.
    const auto escolha = [&](const QString &nome, const QString &titulo, DBLookupCombo *&combo, QCheckBox *&todos,
                             const QString &nomes) {
        QGroupBox *caixa = NovoGrupo(area, u"grp"_s + nome, titulo);
        // The list the product's own lookup reads.
        combo = NovaEscolhaLookup(caixa, u"cmb"_s + nome, ovani->tblProdutos.FieldByName(nomes));
        todos = new QCheckBox(u"Todos"_s, caixa);
        todos->setObjectName(u"chkTodos"_s + nome);
        todos->setChecked(true);
        DBLookupCombo *c = combo;
        QCheckBox *t = todos;
        combo->OnChange = [c, t] {
            if (c->KeyValue().toInt() != 0)
                t->setChecked(false);
        };
        connect(todos, &QCheckBox::toggled, caixa, [c](bool marcado) {
            if (marcado)
                c->SetKeyValue(QVariant());
        });
        auto *linha = new QHBoxLayout(caixa);
        linha->addWidget(combo, 1);
        linha->addWidget(todos);
        return caixa;
    };
    // Each box is bound to the product field holding the name shown for its key (TX_FABRICANTE,
    // TX_GRUPO).
    QGroupBox *fabricante =
        escolha(u"Fabricante"_s, u" Fabricante "_s, cmbFabricante, chkTodosFabricantes, u"TX_FABRICANTE"_s);
    QGroupBox *grupo = escolha(u"Grupo"_s, u" Grupo "_s, cmbGrupo, chkTodosGrupos, u"TX_GRUPO"_s);
    edtPercentual = NovaCaixaDecimal(area, u"edtPercentual"_s, -100, 10000);
    memSaida = new QPlainTextEdit(area);
    memSaida->setObjectName(u"memSaida"_s);
    memSaida->setReadOnly(true);
    btnConfirmar = NovoBotao(area, u"btnConfirmar"_s, u"Confirmar"_s);
    OnClick(btnConfirmar, [this] { btnConfirmarClick(); });
    btnFechar = NovoBotao(area, u"btnFechar"_s, u"Fechar"_s);
    OnClick(btnFechar, [this] { close(); });
    auto *layout = new QGridLayout(area);
    layout->addWidget(fabricante, 0, 0, 1, 2);
    layout->addWidget(grupo, 1, 0, 1, 2);
    LinhaRotulada(layout, 2, {{u" Percentual "_s, edtPercentual}});
    layout->addWidget(memSaida, 3, 0, 1, 2);
    layout->addLayout(LinhaBotoes({btnConfirmar, btnFechar}), 4, 0, 1, 2);
    // Only the output memo's row grows when the window is resized.
    layout->setRowStretch(3, 1);
    resize(520, 480);
}

void TfrmReajustePrecoCompra::btnConfirmarClick()
{
    const std::optional<double> percentual = DecimalDigitado(edtPercentual);
    // Both blank text and text that fails to parse as a decimal (for example "abc", giving no
    // value) end here with nothing changed.
    if (edtPercentual->text().trimmed().isEmpty() || !percentual) {
        Dialogs().Warning(u"Informe o Percentual para Reajuste"_s);
        return;
    }
    // The wait cursor lasts until this method returns.
    WaitCursor ampulheta;
    Query &produtos = dtmOvani()->tblProdutos;
    const int grupo = chkTodosGrupos->isChecked() ? 0 : cmbGrupo->KeyValue().toInt();
    const int fabricante = chkTodosFabricantes->isChecked() ? 0 : cmbFabricante->KeyValue().toInt();
    ReajustarPrecoCompra(produtos, grupo, fabricante, *percentual,
                         [this](const QString &linha) { memSaida->appendPlainText(linha); });
    // The memo is never cleared, so each run's lines are closed by a blank line and "Fim do
    // Reajuste" and stack under the previous run's.
    memSaida->appendPlainText(QString());
    memSaida->appendPlainText(u"Fim do Reajuste"_s);
}
