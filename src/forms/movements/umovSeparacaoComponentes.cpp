/*
 * Provides the picking window's components dialog and two helpers shared with that window: a
 * quantity question and the picking grid builder. When it is built, the dialog reads the current
 * item from the order items query. So it must be created while the picker is on that item. It
 * lists that item's components with a split button. Its lot helper is held on the components query
 * for as long as the dialog exists.
 */
#include "forms/movements/umovSeparacaoComponentes.h"

#include "core/JanelasCadastro.h"
#include "core/umstCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/SeparacaoPedidos.h"
#include "platform/base/NumberParsing.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

std::optional<double> PerguntarQuantidadeSeparacao(const QString &pergunta)
{
    const std::optional<QString> resposta = Dialogs().InputQuery(u"Duplicar Produto"_s, pergunta, u"0"_s);
    if (!resposta)
        return std::nullopt;
    // Blank or unparsable text comes back as 0, a real answer. Only a cancelled dialog gives
    // nothing.
    return StrToFloatDef(resposta->trimmed(), 0);
}

PartesGrade MontarGradeSeparacao(QWidget *area, Dataset *linhas, const QString &nome, const QString &sufixo,
                                 const QString &tituloLote)
{
    // The navigator gets only Post and Cancel, named by the suffix. The picking window's Produto
    // buttons and the dialog's Componente buttons therefore get distinct names.
    const PartesGrade partes = MontarGradeNavegavel(area, linhas, nome,
                                                    {{DBNavigator::Post, u"btnConfirmar"_s + sufixo, u"Confirmar"_s},
                                                     {DBNavigator::Cancel, u"btnCancelar"_s + sufixo, u"Cancelar"_s}},
                                                    Qt::AlignRight);
    DBGrid *grade = partes.grade;
    grade->SetAllowInsert(false);
    // The four fixed columns carry the trailing true flag. The lot column, added last with the
    // caller's title, does not, so it is the one the picker fills.
    grade->AddColumn(u"CD_PRODUTO"_s, 10, u"Código"_s, true);
    grade->AddColumn(u"TX_PRODUTO"_s, 30, u"Descrição"_s, true);
    grade->AddColumn(u"TX_UNIDADE"_s, 5, u"Unid."_s, true);
    grade->AddColumn(u"NR_QUANTIDADE"_s, 10, u"Quantidade"_s, true);
    grade->AddColumn(u"CD_LOTE"_s, 10, tituloLote);
    return partes;
}

TmovSeparacaoComponentes::TmovSeparacaoComponentes(QWidget *owner) : TmstMaster(u"movSeparacaoComponentes"_s, owner)
{
    setWindowTitle(u"Separação de Pedidos  - Componentes"_s);
    TdtmOvani *ovani = dtmOvani();
    m_lotes = std::make_unique<AjusteLoteAoGravar>(ovani->tblPedidosComponentes, DigitosLoteComponente);

    QWidget *area = ClientArea();
    auto *coluna = new QVBoxLayout(area);
    const Query &itens = ovani->tblPedidosProdutos;
    // The label is set once from the current item and is not updated while the dialog is open.
    lblProduto = new QLabel(itens.FieldByName(u"CD_PRODUTO"_s).AsString() + u" - "_s
                                + itens.FieldByName(u"TX_PRODUTO"_s).AsString(),
                            area);
    lblProduto->setObjectName(u"lblProduto"_s);
    coluna->addWidget(lblProduto);

    QWidget *grade = new QWidget(area);
    const PartesGrade partes =
        MontarGradeSeparacao(grade, &ovani->tblPedidosComponentes, u"Componentes"_s, u"Componente"_s, u"Lote"_s);
    grdComponentes = partes.grade;
    navComponentes = partes.navegador;
    coluna->addWidget(grade, 1);

    btnDuplicar = NovoBotao(area, u"btnDuplicar"_s, u"&Duplicar Produto"_s);
    OnClick(btnDuplicar, [this] { btnDuplicarClick(); });
    coluna->addLayout(LinhaBotoes({btnDuplicar}));
    resize(640, 420);
}

TmovSeparacaoComponentes::~TmovSeparacaoComponentes() = default;

void TmovSeparacaoComponentes::btnDuplicarClick()
{
    TdtmOvani *ovani = dtmOvani();
    // Active is not checked here, because btnComponentesClick opens the components before showing
    // this dialog.
    if (ovani->tblPedidosComponentes.IsEmpty())
        return;
    ovani->tblPedidosComponentes.CheckBrowseMode();
    // As in the picking window, 0 comes back for an unparsable answer, and DividirComponentePedido
    // accepts or refuses it.
    const std::optional<double> quantidade = PerguntarQuantidadeSeparacao(u"Digite a primeira quantidade"_s);
    if (!quantidade)
        return;
    // The split acts on the current component. A refusal shows its recusa text; success shows
    // nothing.
    const ResultadoSeparacao resultado = DividirComponentePedido(*ovani, *quantidade);
    if (!resultado.Feito())
        Dialogs().Warning(resultado.recusa);
}

void TmovSeparacaoComponentes::FormCloseQuery(bool &canClose)
{
    // Closing is refused while a component is being edited, after the pending-changes notice.
    if (EmEdicao(dtmOvani()->tblPedidosComponentes)) {
        Dialogs().Message(DialogService::Kind::Confirmation, TmstCadastro::PendingChangesText(), DialogService::Ok);
        canClose = false;
    }
}
