/*
 * Builds the product register report screen and its six layouts over one query. The constructor
 * places the filter boxes and option groups, binds each to a FiltroProdutos member, declares the
 * six price-table name texts and builds the layouts. Each preview applies the filter's SQL to
 * qryProdutos, composes the title from the active filters, and copies the price-table names from
 * the configuration table into the texts. It then prints the layout matching the chosen format.
 */
#include "forms/reports/urelProdutos.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/relatorios/ConsultasFechamentoProdutos.h"
#include "forms/reports/FiltrosComuns.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "data/relatorios/TextosRelatorio.h"
#include "platform/db/Field.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemLine.h"
#include "platform/ui/DBRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace {

// The letters give the text names TX_TABELA_A to TX_TABELA_F, declared in the constructor and
// filled from configuration fields of the same names.
const QStringList TabelasPrecoProdutos = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                          QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};

// Each column gives caption, field, display format, left and width; 0+28, 30+32 and 64+134 leave
// gaps of 2 and end at 198, the right edge every layout here reaches.
std::vector<ReportListColumn> colunasListaProdutos()
{
    return {{QStringLiteral("Código"), QStringLiteral("CD_PRODUTO"), QString(), 0, 28},
            {QStringLiteral("Código EAN"), QStringLiteral("CD_EAN"), QString(), 30, 32},
            {QStringLiteral("Descrição"), QStringLiteral("TX_DESCRICAO"), QString(), 64, 134}};
}

// Clears the total caption that the sales-document lists set to "Total".
ReportListDefinition definicaoListaProdutos(const QString &titulo, std::vector<ReportListColumn> colunas)
{
    ReportListDefinition definition;
    definition.title = titulo;
    definition.totalCaption.clear();
    definition.columns = std::move(colunas);
    return definition;
}

QComboBox *disponibilidadeProdutos(QWidget *grupo, const QString &nome)
{
    auto *combo = new QComboBox(grupo);
    combo->setObjectName(nome);
    combo->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
    return combo;
}

}  // namespace

TrelProdutos::TrelProdutos(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relProdutos"), QStringLiteral("Relatório de Produtos"), parent),
      qryProdutos(dtmSistema()->IBODatabase)
{
    TdtmOvani &ovani = *dtmOvani();
    TdtmQuistavell &quistavell = *dtmQuistavell();
    consignatario = NovoFiltroConsignatario(ClientArea());
    Colocar(consignatario, 0, 0);
    fabricante = NovoFiltroFabricante(ClientArea());
    Colocar(fabricante, 0, 1);
    classe = NovoFiltroClasse(ClientArea());
    // Lets the class box take a list of classes from tblClasses, shown by description; it is bound
    // with the key ID_CLASSE below.
    classes = new FiltroMultiplo(classe, QStringLiteral("chkMultiClasses"), QStringLiteral("chkClasses"),
                                 ovani.tblClasses, QStringLiteral("TX_DESCRICAO"));
    // The class box is two rows tall, beside the group and type boxes in column 1.
    Colocar(classe, 1, 0, 2);
    grupo = new FiltroPar(ClientArea(), QStringLiteral(" Grupo "), QStringLiteral("chkGrupo"), QStringLiteral("edtGrupo"),
                          ovani.tblClassesGrupos, QStringLiteral("ID_GRUPO"), QStringLiteral("TX_DESCRICAO"),
                          QStringLiteral("Grupo: "));
    Colocar(grupo, 1, 1);
    tipoProduto = new FiltroPar(ClientArea(), QStringLiteral(" Tipo de Produto "), QStringLiteral("chkTipoProduto"),
                                QStringLiteral("edtTipoProduto"), ovani.tblTipos, QStringLiteral("ID_TIPO"),
                                QStringLiteral("TX_DESCRICAO"), QStringLiteral("Tipo: "));
    Colocar(tipoProduto, 2, 1);
    fornecedor = new FiltroPar(ClientArea(), QStringLiteral(" Fornecedor "), QStringLiteral("chkFornecedor"),
                               QStringLiteral("edtFornecedor"), quistavell.tblFornecedores,
                               QStringLiteral("ID_FORNECEDOR"), QStringLiteral("TX_NOME"), QStringLiteral("Fornecedor: "));
    Colocar(fornecedor, 3, 0);
    estoque = new FiltroPar(ClientArea(), QStringLiteral(" Estoque "), QStringLiteral("chkEstoque"),
                            QStringLiteral("edtEstoque"), ovani.tblEstoques, QStringLiteral("ID_ESTOQUE"),
                            QStringLiteral("TX_DESCRICAO"), QStringLiteral("Estoque: "));
    Colocar(estoque, 3, 1);

    auto *opcoes = new QGroupBox(QStringLiteral(" Opções "), ClientArea());
    opcoes->setObjectName(QStringLiteral("grpOpcoes"));
    auto *colunaOpcoes = new QVBoxLayout(opcoes);
    chkEAN = new QCheckBox(QStringLiteral("Produtos sem EAN"), opcoes);
    chkEAN->setObjectName(QStringLiteral("chkEAN"));
    chkPreco = new QCheckBox(QStringLiteral("Produtos sem preço"), opcoes);
    chkPreco->setObjectName(QStringLiteral("chkPreco"));
    colunaOpcoes->addWidget(chkEAN);
    colunaOpcoes->addWidget(chkPreco);
    Colocar(opcoes, 4, 0);
    // Shown as the register has it, but disabled: it never filters.
    auto *disponibilidade = new QGroupBox(QStringLiteral(" Disponibilidade "), ClientArea());
    disponibilidade->setObjectName(QStringLiteral("grpDisponibilidade"));
    auto *colunaDisponibilidade = new QVBoxLayout(disponibilidade);
    cbxVendas = disponibilidadeProdutos(disponibilidade, QStringLiteral("cbxVendas"));
    cbxCompras = disponibilidadeProdutos(disponibilidade, QStringLiteral("cbxCompras"));
    cbxFabricacao = disponibilidadeProdutos(disponibilidade, QStringLiteral("cbxFabricacao"));
    for (QComboBox *combo : {cbxVendas, cbxCompras, cbxFabricacao})
        colunaDisponibilidade->addWidget(combo);
    disponibilidade->setEnabled(false);
    Colocar(disponibilidade, 4, 1);
    rdgOrdem = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgOrdem"), QStringLiteral(" Ordem "),
                               {QStringLiteral("Código"), QStringLiteral("Descrição")}, 0, 2);
    Colocar(rdgOrdem, 5, 0);
    rdgSituacao = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgSituacao"), QStringLiteral(" Situação "),
                                  {QStringLiteral("Ativos"), QStringLiteral("Inativos"), QStringLiteral("Todos")}, 0, 3);
    Colocar(rdgSituacao, 5, 1);
    rdgFormato = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgFormato"), QStringLiteral(" Formato "),
                                 {QStringLiteral("Relação de Produtos"), QStringLiteral("Relação de Produtos por Classe"),
                                  QStringLiteral("Relação de Produtos por Classe e Grupo"),
                                  QStringLiteral("Relação de Produtos por Fornecedor"), QStringLiteral("Tabela de Preços"),
                                  QStringLiteral("Formulário para Inventário")},
                                 0, 2);
    Colocar(rdgFormato, 6, 0, 1, 2);
    using F = FiltroProdutos;
    // The format is bound into the filter as well as picking the layout in btnVisualizarClick.
    Preencher(&F::formato, rdgFormato);
    // The order option feeds porDescricao; option 1 is "Descrição".
    Preencher(&F::porDescricao, rdgOrdem);
    Preencher(&F::situacao, rdgSituacao);
    Preencher(&F::classes, classes, QStringLiteral("ID_CLASSE"));
    Preencher(&F::estoque, estoque);
    Preencher(&F::fornecedor, fornecedor);
    Preencher(&F::classe, classe);
    Preencher(&F::grupo, grupo);
    Preencher(&F::consignatario, consignatario);
    Preencher(&F::fabricante, fabricante);
    Preencher(&F::tipo, tipoProduto);
    Preencher(&F::semEan, chkEAN);
    Preencher(&F::semPreco, chkPreco);

    // Builds TX_TABELA_A through TX_TABELA_F from the six letters, in order.
    QStringList tabelas;
    for (const QString &tabela : TabelasPrecoProdutos)
        tabelas << QStringLiteral("TX_TABELA_") + tabela;
    DeclararTextos(tabelas);
    montarRelatorios();
}

TrelProdutos::~TrelProdutos() = default;

// All six layouts share the pipeline name "Produtos" and are bound to pplProdutos only at the end.
void TrelProdutos::montarRelatorios()
{
    const QString pipeline = QStringLiteral("Produtos");
    RelatorioLista(repProdutos, pipeline, definicaoListaProdutos(QStringLiteral("Relação de Produtos"),
                                                               colunasListaProdutos()));
    // Same title and columns as the plain list; the supplier format differs only by what the
    // filter does with its format.
    RelatorioLista(repProdutosFornecedor, pipeline,
                   definicaoListaProdutos(QStringLiteral("Relação de Produtos"), colunasListaProdutos()));

    ReportListDefinition porClasse =
        definicaoListaProdutos(QStringLiteral("Relação de Produtos por Classe"), colunasListaProdutos());
    // One group level on ID_CLASSE with TX_CLASSE in its header.
    porClasse.groups = {{QStringLiteral("ID_CLASSE"), QString(), QStringLiteral("TX_CLASSE"), QString(), QString(),
                         true, true}};
    RelatorioLista(repProdutosClasse, pipeline, porClasse);

    // Purchase date and cost replace the EAN column; 30+110 ends at 140, and the cost column
    // 170+28 ends at 198.
    ReportListDefinition porGrupo = definicaoListaProdutos(
        QStringLiteral("Relação de Produtos por Classe e Grupo"),
        {{QStringLiteral("Código"), QStringLiteral("CD_PRODUTO"), QString(), 0, 28},
         {QStringLiteral("Descrição"), QStringLiteral("TX_DESCRICAO"), QString(), 30, 110},
         {QStringLiteral("Data da Compra"), QStringLiteral("DT_COMPRA"), QStringLiteral("dd/mm/yyyy"), 142, 26},
         {QStringLiteral("Vlr da Compra"), QStringLiteral("VL_CUSTO"), QStringLiteral("0.00"), 170, 28,
          ReportHAlign::Right}});
    // Two nested levels: class outside, group inside.
    porGrupo.groups = {{QStringLiteral("ID_CLASSE"), QString(), QStringLiteral("TX_CLASSE")},
                       {QStringLiteral("ID_GRUPO"), QString(), QStringLiteral("TX_GRUPO"), QString(), QString(), true}};
    RelatorioLista(repProdutosClasseGrupo, pipeline, porGrupo);

    // Only tables A and B get columns, at 142 and 170, though six table names are declared;
    // negatives keep a minus sign with the same grouping.
    const ReportListBands precos = RelatorioLista(
        repTabelaPrecos, pipeline,
        definicaoListaProdutos(QStringLiteral("Tabela de Preços"),
                              {{QStringLiteral("Código"), QStringLiteral("CD_PRODUTO"), QString(), 0, 28},
                               {QStringLiteral("Descrição"), QStringLiteral("TX_DESCRICAO"), QString(), 30, 110},
                               {QString(), QStringLiteral("VL_VENDA_A"), QStringLiteral("#,0.00;-#,0.00"), 142, 26,
                                ReportHAlign::Right},
                               {QString(), QStringLiteral("VL_VENDA_B"), QStringLiteral("#,0.00;-#,0.00"), 170, 28,
                                ReportHAlign::Right}}));
    // The price columns are captioned with the names of the price tables.
    TextoConfiguracao(*precos.columnHeader, QStringLiteral("dbtTabelaA"), QStringLiteral("TX_TABELA_A"), {142, 1, 26, 5})
        .hAlign = ReportHAlign::Right;
    // The header boxes use the same left and width as their price columns, so each name sits
    // right-aligned over its prices.
    TextoConfiguracao(*precos.columnHeader, QStringLiteral("dbtTabelaB"), QStringLiteral("TX_TABELA_B"), {170, 1, 28, 5})
        .hAlign = ReportHAlign::Right;

    // The printed title differs from the report name "Formulário para Inventário".
    const ReportListBands inventario = RelatorioLista(
        repFormularioInventario, pipeline,
        definicaoListaProdutos(QStringLiteral("Formulário para Contagem de Estoque"),
                              {{QStringLiteral("Código"), QStringLiteral("CD_PRODUTO"), QString(), 0, 28},
                               {QStringLiteral("Descrição"), QStringLiteral("TX_DESCRICAO"), QString(), 30, 120}}));
    // The quantity is left blank, a line to write on.
    auto &quantidade = inventario.columnHeader->add<ReportItemLabel>(QStringLiteral("lblQuantidade"), {160, 1, 38, 5});
    quantidade.caption = QStringLiteral("Quantidade");
    quantidade.font = ReportFont(QStringLiteral("Arial"), 8, true);
    // The line runs under the label, from 160 to 198, 4.5 down each detail row, with zero height.
    inventario.detail->add<ReportItemLine>(QStringLiteral("linQuantidade"), {160, 4.5, 38, 0});

    for (Report *relatorio : {&repProdutos, &repProdutosClasse, &repProdutosClasseGrupo, &repProdutosFornecedor,
                              &repTabelaPrecos, &repFormularioInventario})
        relatorio->setPipeline(pipeline, &pplProdutos);
}

// Each preview rebuilds the query and texts from the current boxes and configuration.
void TrelProdutos::btnVisualizarClick()
{
    const auto filtro = LerFiltro<FiltroProdutos>();
    SqlProdutos(filtro).Aplicar(qryProdutos);

    const QString situacao = filtro.situacao == FiltroProdutos::Situacao::Todos
                                 ? QString()
                                 : QStringLiteral("Situação: ") + rdgSituacao->Items().value(rdgSituacao->ItemIndex());
    // The pieces are joined with three spaces.
    DefinirTexto(QStringLiteral("TX_TITULO"),
                 JuntarPecas({situacao, tipoProduto->Peca(), classe->Peca(), grupo->Peca(), fabricante->Peca(),
                              consignatario->Peca(), fornecedor->Peca(), estoque->Peca()},
                             QStringLiteral("   ")));
    // The configuration table is opened here if closed, so the table names can be read.
    Dataset &configuracao = dtmOvani()->tblConfiguracao;
    if (!configuracao.Active())
        configuracao.Open();
    // Every preview refreshes the six table names.
    for (const QString &tabela : TabelasPrecoProdutos)
        DefinirTexto(QStringLiteral("TX_TABELA_") + tabela,
                     configuracao.FieldByName(QStringLiteral("TX_TABELA_") + tabela).AsString());

    // The array order must match the options of rdgFormato: list, by class, by class and group, by
    // supplier, price table, inventory form.
    Report *relatorios[] = {&repProdutos,           &repProdutosClasse, &repProdutosClasseGrupo,
                            &repProdutosFornecedor, &repTabelaPrecos,   &repFormularioInventario};
    Visualizar(*relatorios[rdgFormato->ItemIndex()], qryProdutos);
}
