/*
 * Assigns a group or a class to many products at once through a filter on the shared products
 * dataset. Each change of the filter text or field rebuilds that filter. Each "Executar" writes
 * the chosen lookup id into every product the filter leaves visible, asking first when no id is
 * chosen. The filter is turned off both when the window closes and when it is destroyed, so other
 * users of tblProdutos get the whole table back.
 */
#include "forms/registrations/ufrmAcoesEmLote.h"

#include "data/comercial/AcoesProdutos.h"
#include "data/comercial/udtmOvani.h"
#include "core/GradeLeitura.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The filter is turned off and its text cleared. Nothing happens when the data module no longer
// exists, which can be the case during teardown.
void desligarFiltroProdutos()
{
    if (TdtmOvani *ovani = dtmOvani()) {
        ovani->tblProdutos.SetFiltered(false);
        ovani->tblProdutos.SetFilter(QString());
    }
}

} // namespace

TfrmAcoesEmLote::TfrmAcoesEmLote(QWidget *owner)
    : TmstMaster(u"frmAcoesEmLote"_s, owner)
{
    setWindowTitle(u"Açoes Em Lote"_s);
    TdtmOvani *ovani = dtmOvani();
    AbrirDatasets({&ovani->tblProdutos, &ovani->tblGrupos, &ovani->tblClasses});
    QWidget *area = ClientArea();
    edtFiltro = new QLineEdit(area);
    edtFiltro->setObjectName(u"edtFiltro"_s);
    rgpCampo = new QComboBox(area);
    rgpCampo->setObjectName(u"rgpCampo"_s);
    rgpCampo->addItem(u"Código"_s, u"CD_PRODUTO"_s);
    rgpCampo->addItem(u"Descrição"_s, u"TX_DESCRICAO"_s);
    // Index 1 makes description the field filtered by default.
    rgpCampo->setCurrentIndex(1);
    // Every keystroke and every field change refilters, each through RunEvent.
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { RunEvent([this] { Filtrar(); }); });
    connect(rgpCampo, &QComboBox::currentIndexChanged, this, [this] { RunEvent([this] { Filtrar(); }); });
    grdProdutos = NovaGradeLeitura(area, u"grdProdutos"_s, &ovani->tblProdutos,
                                   {{u"CD_PRODUTO"_s, 12, u"Código"_s}, {u"TX_DESCRICAO"_s, 40, u"Descrição"_s}});
    // The product's own group or class lookup lists the rows to choose from.
    const auto grupo = [&](const QString &nome, const QString &titulo, DBLookupCombo *&combo, QPushButton *&botao,
                           const QString &nomes, const QString &campo) {
        QGroupBox *caixa = NovoGrupo(area, nome, titulo);
        // The combo name comes from the group name minus its first three letters, so "grpGrupo"
        // gives "cmbGrupo". Its lookup is the product's TX_GRUPO or TX_CLASSE lookup field.
        combo = NovaEscolhaLookup(caixa, u"cmb"_s + nome.mid(3), ovani->tblProdutos.FieldByName(nomes));
        botao = NovoBotao(caixa, u"btnExecutar"_s + nome.mid(3), u"Executar"_s);
        OnClick(botao, [this, campo, combo] { Executar(campo, combo); });
        auto *linha = new QHBoxLayout(caixa);
        linha->addWidget(combo, 1);
        linha->addWidget(botao);
        return caixa;
    };
    QGroupBox *grpGrupo =
        grupo(u"grpGrupo"_s, u" Adicionar ao Grupo "_s, cmbGrupo, btnExecutarGrupo, u"TX_GRUPO"_s, u"ID_GRUPO"_s);
    QGroupBox *grpClasse =
        grupo(u"grpClasse"_s, u" Adicionar a Classe "_s, cmbClasse, btnExecutarClasse, u"TX_CLASSE"_s, u"ID_CLASSE"_s);
    auto *layout = new QGridLayout(area);
    LinhaRotulada(layout, 0, {{u"Filtro"_s, edtFiltro}, {u" Campo "_s, rgpCampo}});
    layout->addWidget(grdProdutos, 1, 0, 1, 4);
    layout->addWidget(grpGrupo, 2, 0, 1, 4);
    layout->addWidget(grpClasse, 3, 0, 1, 4);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    resize(620, 520);
}

TfrmAcoesEmLote::~TfrmAcoesEmLote()
{
    // The filter is also turned off here, for a window destroyed without passing through
    // FormClose.
    desligarFiltroProdutos();
}

void TfrmAcoesEmLote::FormClose()
{
    TmstMaster::FormClose();
    desligarFiltroProdutos();
}

void TfrmAcoesEmLote::Filtrar()
{
    Query &produtos = dtmOvani()->tblProdutos;
    // When FiltroAcoesEmLote returns an empty expression, for example for empty text, the filter
    // is turned off instead of being set to an empty string.
    const QString filtro = FiltroAcoesEmLote(rgpCampo->currentData().toString(), edtFiltro->text());
    if (filtro.isEmpty()) {
        desligarFiltroProdutos();
        return;
    }
    // The expression is set before filtering is turned on, so the dataset is never filtered by a
    // stale expression.
    produtos.SetFilter(filtro);
    produtos.SetFiltered(true);
}

void TfrmAcoesEmLote::Executar(const QString &campo, DBLookupCombo *escolha)
{
    Query &produtos = dtmOvani()->tblProdutos;
    const QVariant id = escolha->KeyValue();
    // An invalid id or an id of 0 means nothing was chosen. The visible rows are counted by
    // walking the filtered dataset, which leaves it at its end. With 12 products shown, the
    // question reads "…em 12 produtos", and a refusal ends here.
    if (!id.isValid() || id.toInt() == 0) {
        int mostrados = 0;
        for (produtos.First(); !produtos.Eof(); produtos.Next())
            ++mostrados;
        if (!Dialogs().Question(
                u"Nenhum valor foi escolhido: o campo será limpo em %1 produtos. Confirma?"_s.arg(mostrados)))
            return;
    }
    WaitCursor ampulheta;
    // The id goes to AtribuirEmLote as it is, including the empty case that the question above
    // announced would clear the field.
    AtribuirEmLote(produtos, campo, id);
    Dialogs().Information(u"Fim da execução"_s);
}
