/*
 * Sets up a document window's product-items grid. ColunasItensDocumento picks a column set by
 * application code, titles it and can widen the grid so every column shows.
 * MontarGradeItensDocumento attaches the in-grid editors and wires the column-exit and grid-exit
 * handlers to the callbacks the window supplies: product lookup, unit lists, a quantity check and
 * recalculation. The handlers read the grid's dataset when they run, so they act on whatever row
 * is current at that moment.
 */
#include "core/ItensDocumento.h"

#include "core/Documento.h"
#include "core/EditoresItensGrade.h"
#include "core/JanelasCadastro.h"
#include "core/udtmSistema.h"
#include "core/umstDocumento.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"

#include <QHeaderView>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// The title of an items grid's column: the window's own, else the field's.
QString tituloColunaItem(QStringView campo, const std::vector<std::pair<const char16_t *, QString>> &proprios)
{
    // The window's own titles are checked first, so they override the shared table; a field in
    // neither list is titled with its own name.
    for (const auto &[coluna, titulo] : proprios)
        if (campo == QStringView(coluna))
            return titulo;
    // Static, so the table is built once, on the first call.
    static const std::vector<std::pair<QStringView, QString>> titulos{
        {u"CD_PRODUTO", u"Código"_s},      {u"TX_PRODUTO", u"Descrição"_s},  {u"TX_COMPLEMENTO", u"Complemento"_s},
        {u"TX_UNIDADE", u"Un."_s},         {u"NR_COMPRIMENTO", u"Compr."_s}, {u"NR_LARGURA", u"Larg."_s},
        {u"NR_ALTURA", u"Alt."_s},         {u"NR_QUANTIDADE", u"Qtd."_s},    {u"VL_UNITARIO", u"Unitário"_s},
        {u"PR_DESCONTO", u"Desc."_s},      {u"VL_TOTAL", u"Total"_s},        {u"PR_IPI", u"IPI"_s},
        {u"TP_PERDA", u"Perda"_s},         {u"TP_APROVADO", u"Aprov."_s},    {u"CD_CSOSN", u"CSOSN"_s},
        {u"CD_CST", u"CST"_s}};
    for (const auto &[coluna, titulo] : titulos)
        if (coluna == campo)
            return titulo;
    return campo.toString();
}

} // namespace

void ColunasItensDocumento(TmstDocumento &janela, const QString &aplicacao, const ColunasPorAplicacao &colunas)
{
    // "C" and an empty code both select the commercial set; any code other than C, R or M falls
    // back to the default set.
    const std::vector<ColunaItemDocumento> &escolhidas = aplicacao == u"C" || aplicacao.isEmpty() ? colunas.comercial
                                                         : aplicacao == u"R"                      ? colunas.representacao
                                                         : aplicacao == u"M"                      ? colunas.madeireira
                                                                                                  : colunas.padrao;
    DBGrid *grade = janela.grdProdutos;
    std::vector<DBGrid::Column> definidas;
    for (const ColunaItemDocumento &coluna : escolhidas) {
        const QString campo = QString::fromUtf16(coluna.campo);
        // The last value is true only for VL_TOTAL when the window does not let the total be
        // typed.
        definidas.push_back({campo, coluna.largura, tituloColunaItem(campo, colunas.titulos),
                             campo == u"VL_TOTAL" && !coluna.totalDigitado});
    }
    grade->SetColumns(definidas);
    if (!colunas.todasAVista)
        return;
    // Wide enough to show every column without scrolling sideways.
    int largura = 2 * grade->frameWidth() + grade->verticalScrollBar()->sizeHint().width();
    for (int coluna = 0; coluna < int(definidas.size()); ++coluna)
        largura += grade->horizontalHeader()->sectionSize(coluna);
    grade->setMinimumWidth(largura);
    // The totals beside it keep their width.
    janela.pnlTotais->setMinimumWidth(janela.pnlTotais->sizeHint().width());
}

EditoresItensGrade *MontarGradeItensDocumento(TmstDocumento &janela,
                                              std::function<void(Query &lista, OrdemProdutos ordem)> abrirProdutos,
                                              QStringList (*unidades)(Connection &conexao, int produto),
                                              QString (*recusaQuantidade)(const Dataset &item),
                                              std::function<void()> aoSairQuantidade, std::function<void()> calcular)
{
    DBGrid *grade = janela.grdProdutos;
    // Editors for the code, description and unit columns, plus a separate one for the quantity;
    // the caller receives the editor object.
    auto *editores = new EditoresItensGrade(grade, {u"edtProdutosCodigo"_s, u"edtProdutosDescricao"_s, u"edtUnidade"_s});
    editores->EditorQuantidade(u"edtQuantidade"_s);
    editores->AbrirProdutos = std::move(abrirProdutos);
    // The unit list is fetched when the editor asks for it, for the product of the current row,
    // over the system database connection.
    editores->Unidades = [grade, unidades] {
        return unidades(dtmSistema()->IBODatabase, grade->DataSet()->FieldByName(u"ID_PRODUTO"_s).AsInteger());
    };
    // Does nothing unless the item row is being edited. A refused quantity shows the warning and
    // puts the user back on NR_QUANTIDADE, skipping both aoSairQuantidade and calcular; every
    // other exit from a column ends with a recalculation.
    grade->OnColExit = [grade, recusaQuantidade, aoSairQuantidade = std::move(aoSairQuantidade),
                        calcular = std::move(calcular)] {
        Dataset &item = *grade->DataSet();
        if (!EmEdicao(item))
            return;
        if (grade->SelectedField() == u"NR_QUANTIDADE") {
            const QString recusa = recusaQuantidade(item);
            if (!recusa.isEmpty()) {
                Dialogs().Warning(recusa);
                grade->SetSelectedField(u"NR_QUANTIDADE"_s);
                return;
            }
            aoSairQuantidade();
        }
        calcular();
    };
    // janela is captured by reference, so the window must outlive the grid's exit handler; leaving
    // the grid while the document is being edited calls LimparItens.
    ControlEvents::Of(grade).OnExit = [&janela] {
        if (janela.documento().Editando())
            janela.documento().LimparItens();
    };
    return editores;
}
