/*
 * Builds the product movement sheet, grouped by class: stock, sales, price tables or profit,
 * returns, entries, exits and transfers per product. The constructor lays out single and multiple
 * selection filters, options and format controls, registers how they fill
 * FiltroMovimentacaoProdutos, adds a Parar button and builds two layouts over one in-memory table.
 * A click runs CalcularMovimentacaoProdutos with a progress callback that can be stopped. Then
 * preencher copies each row into memMovimento through camposMovimento, the same list that defines
 * the table's measure fields, so the field list and the fill loop stay in step.
 */
#include "forms/reports/urelMovimentacaoProdutos.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/relatorios/ConsultaRelatorio.h"
#include "data/relatorios/MovimentacaoProdutos.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "platform/base/DateTime.h"
#include "platform/base/Exception.h"
#include "platform/db/Field.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/StatusBar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <type_traits>

namespace {

// The money and quantity columns of the in-memory table, as the layouts
// name them: each reads either a quantity or an amount of a row.
struct CampoMovimento {
    QString nome;
    // Exactly one of the two readers is set: dinheiro for Currency members, quantidade for the
    // rest. Callers test dinheiro to choose the field type and the setter.
    std::function<double(const LinhaMovimentoProduto &)> quantidade;
    std::function<Currency(const LinhaMovimentoProduto &)> dinheiro;
};

// Picks the reader from the member's type at compile time; a non-Currency member must convert to
// double, the result type of the quantity lambda.
template <class Membro> CampoMovimento campoMovimento(const char *nome, Membro LinhaMovimentoProduto::*membro)
{
    CampoMovimento campo{QString::fromLatin1(nome), {}, {}};
    if constexpr (std::is_same_v<Membro, Currency>)
        campo.dinheiro = [membro](const LinhaMovimentoProduto &l) { return l.*membro; };
    else
        campo.quantidade = [membro](const LinhaMovimentoProduto &l) { return l.*membro; };
    return campo;
}

// Built once on the first call and kept for the program's life. Its order fixes both the order in
// which the constructor adds the fields and the index preencher uses to pair each field with its
// reader.
const std::vector<CampoMovimento> &camposMovimento()
{
    using L = LinhaMovimentoProduto;
    static const std::vector<CampoMovimento> campos = [] {
        // The last two entries always read 0.0, so their fields are written as 0 on every row.
        std::vector<CampoMovimento> lista{
            campoMovimento("NR_ESTOQUE", &L::estoque),
            campoMovimento("VL_UNITARIO", &L::unitario),
            campoMovimento("VL_ESTOQUE", &L::valorEstoque),
            campoMovimento("VL_CUSTO", &L::custo),
            campoMovimento("NR_VENDAS", &L::vendas),
            campoMovimento("VL_VENDAS", &L::valorVendas),
            campoMovimento("VL_LIQUIDO", &L::valorLiquido),
            campoMovimento("VL_TOTAL_CUSTO", &L::totalCusto),
            campoMovimento("VL_TOTAL_LUCRO", &L::totalLucro),
            campoMovimento("NR_DEVOLUCOES", &L::devolucoes),
            campoMovimento("VL_DEVOLUCOES", &L::valorDevolucoes),
            campoMovimento("NR_ENTRADAS", &L::entradas),
            campoMovimento("VL_ENTRADAS", &L::valorEntradas),
            campoMovimento("NR_COMPRAS", &L::compras),
            campoMovimento("VL_COMPRAS", &L::valorCompras),
            campoMovimento("NR_SAIDAS", &L::saidas),
            campoMovimento("VL_SAIDAS", &L::valorSaidas),
            campoMovimento("NR_TRANSF_ENTRADAS", &L::transfEntradas),
            campoMovimento("VL_TRANSF_ENTRADAS", &L::valorTransfEntradas),
            campoMovimento("NR_TRANSF_SAIDAS", &L::transfSaidas),
            campoMovimento("VL_TRANSF_SAIDAS", &L::valorTransfSaidas),
            campoMovimento("VL_VENDAS_LIQUIDO", &L::valorVendasLiquido),
            campoMovimento("NR_VENDAS_LIQUIDO", &L::vendasLiquido),
            {QStringLiteral("NR_MINIMO"), [](const L &) { return 0.0; }, {}},
            {QStringLiteral("NR_MAXIMO"), [](const L &) { return 0.0; }, {}},
        };
        // One quantity field and one value field per price table, lettered from A: table 0 gives
        // NR_VENDA_A and VL_VENDA_A, table 2 gives NR_VENDA_C.
        for (int tabela = 0; tabela < LinhaMovimentoProduto::Tabelas; ++tabela) {
            const QChar letra(u'A' + tabela);
            lista.push_back({QStringLiteral("NR_VENDA_") + letra,
                             [tabela](const L &l) { return l.vendasTabela[tabela]; }, {}});
            lista.push_back({QStringLiteral("VL_VENDA_") + letra, {},
                             [tabela](const L &l) { return l.valorTabela[tabela]; }});
        }
        return lista;
    }();
    return campos;
}

// Display formats: quantities with no decimals, money with two, negatives with a leading minus.
const QString QuantidadeMovimento = QStringLiteral("#,0;-#,0");
const QString ValorMovimento = QStringLiteral("#,0.00;-#,0.00");

// The sheet's columns: code and description, then the quantity and value
// columns under their heading ("ESTOQUE" over "Quant.", "Vl.Unit." ...).
void layoutMovimento(Report &relatorio, const QString &titulo, bool lucratividade)
{
    // cabeca is the heading over a run of columns. An empty one extends the previous heading, so
    // the first column must have one.
    struct Coluna {
        const char *cabeca, *legenda, *campo;
        bool dinheiro;
    };
    std::vector<Coluna> colunas{{"ESTOQUE", "Quant.", "NR_ESTOQUE", false},
                                {"", "Vl.Unit.", "VL_UNITARIO", true},
                                {"", "Valor Total", "VL_ESTOQUE", true},
                                {"VENDAS", "Quant.", "NR_VENDAS", false},
                                {"", "Valor Total", "VL_VENDAS", true}};
    // The profit layout puts the cost and profit totals where the other layout shows the
    // quantities sold at tables A, B and C.
    if (lucratividade)
        colunas.insert(colunas.end(), {{"Lucratividade", "Valor Custo", "VL_TOTAL_CUSTO", true},
                                       {"", "Valor Lucro", "VL_TOTAL_LUCRO", true}});
    else
        colunas.insert(colunas.end(), {{"TABELAS", "Varejo", "NR_VENDA_A", false},
                                       {"", "Atac 1", "NR_VENDA_B", false},
                                       {"", "Atac 2", "NR_VENDA_C", false}});
    colunas.insert(colunas.end(), {{"DEVOL/TROCAS", "Quant.", "NR_DEVOLUCOES", false},
                                   {"", "Valor Total", "VL_DEVOLUCOES", true},
                                   {"ENTRADAS", "Quant.", "NR_ENTRADAS", false},
                                   {"", "Valor Total", "VL_ENTRADAS", true},
                                   {"SAÍDAS", "Quant.", "NR_SAIDAS", false},
                                   {"", "Valor Total", "VL_SAIDAS", true},
                                   {"TRANSFERÊNCIAS", "Entradas", "NR_TRANSF_ENTRADAS", false},
                                   {"", "Saídas", "NR_TRANSF_SAIDAS", false}});
    ReportListDefinition definition;
    definition.title = titulo;
    definition.landscape = true;
    definition.fontSize = 7;
    definition.totalCaption = QStringLiteral("Total Geral");
    // The code takes 0–16 mm and the description 17–66; the measure columns start at 67.
    definition.columns = {{QStringLiteral("CÓDIGO"), QStringLiteral("CD_PRODUTO"), QString(), 0, 16},
                    {QStringLiteral("DESCRIÇÃO DO PRODUTO"), QStringLiteral("TX_PRODUTO"), QString(), 17, 49}};
    struct Cabeca {
        QString texto;
        double x, largura;
    };
    std::vector<Cabeca> cabecas;
    double x = 67;
    for (const Coluna &coluna : colunas) {
        // Money columns are 17.5 mm wide and quantities 11, with 0.5 mm between them: ESTOQUE's
        // Quant. sits at 67, Vl.Unit. at 78.5 and Valor Total at 96.5.
        const double largura = coluna.dinheiro ? 17.5 : 11;
        definition.columns.push_back({QString::fromUtf8(coluna.legenda), QString::fromLatin1(coluna.campo),
                                coluna.dinheiro ? ValorMovimento : QuantidadeMovimento, x, largura, ReportHAlign::Right,
                                QLatin1String(coluna.campo) != QLatin1String("VL_UNITARIO")});
        if (*coluna.cabeca)
            cabecas.push_back({QString::fromUtf8(coluna.cabeca), x, 0});
        // Stretches the current heading to the right edge of this column: ESTOQUE starts at 67 and
        // is 11, then 29, then 47 mm wide after its third column.
        cabecas.back().largura = x + largura - cabecas.back().x;
        x += largura + 0.5;
    }
    // Rows are grouped on TX_CLASSE, the class name each row carries.
    definition.groups = {{QStringLiteral("TX_CLASSE"), QString(), QStringLiteral("TX_CLASSE"), QStringLiteral("Total")}};
    const ReportListBands bandas = RelatorioLista(relatorio, QStringLiteral("Movimento"), definition);
    // The headings over their columns, in a row above the captions.
    ReportBand &colunasBanda = *bandas.columnHeader;
    // Shifting every caption 4 mm down and growing the band by 4 mm leaves a strip at the top for
    // the headings, which are placed at y 0.5 and are 4 mm high.
    for (auto &item : colunasBanda.items)
        item->rect.translate(0, 4);
    colunasBanda.height += 4;
    for (const Cabeca &cabeca : cabecas) {
        // Each name is made unique by the heading's x, which grows by at least 11.5 mm per column:
        // ESTOQUE becomes lblCabeca67.
        auto &rotulo = colunasBanda.add<ReportItemLabel>(QStringLiteral("lblCabeca") + QString::number(int(cabeca.x)),
                                                          {cabeca.x, 0.5, cabeca.largura, 4});
        rotulo.caption = cabeca.texto;
        rotulo.hAlign = ReportHAlign::Center;
        rotulo.font = ReportFont(QStringLiteral("Arial"), 7, true);
    }
}

}  // namespace

// Lays out the filters, options and format groups and binds them through declararFiltro. It also
// adds the Parar button beside Visualizar, defines memMovimento and builds both layouts over it.
TrelMovimentacaoProdutos::TrelMovimentacaoProdutos(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relMovimentacaoProdutos"), QStringLiteral("Relatório de Movimentação de Produtos"),
                    parent)
{
    TdtmOvani &ovani = *dtmOvani();
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0);
    pontoVenda = new FiltroPar(ClientArea(), QStringLiteral(" Ponto de Venda "), QStringLiteral("chkPontoVenda"),
                               QStringLiteral("edtPontoVenda"), ovani.tblPontosVenda, QStringLiteral("ID_PONTOVENDA"),
                               QStringLiteral("TX_NOME"), QStringLiteral("Ponto de Venda: "));
    // Each FiltroMultiplo is attached to its single-choice filter and offers a checked list from
    // the same table; declararFiltro prefers the list when it is active.
    pontos = new FiltroMultiplo(pontoVenda, QStringLiteral("chkMultiPontos"), QStringLiteral("chkPontos"),
                                ovani.tblPontosVenda, QStringLiteral("TX_NOME"));
    Colocar(pontoVenda, 1, 0);
    classe = new FiltroPar(ClientArea(), QStringLiteral(" Classe "), QStringLiteral("chkClasse"),
                           QStringLiteral("edtClasse"), ovani.tblClasses, QStringLiteral("ID_CLASSE"),
                           QStringLiteral("TX_DESCRICAO"), QStringLiteral("Classe: "), QStringLiteral("Todas"));
    classes = new FiltroMultiplo(classe, QStringLiteral("chkMultiClasses"), QStringLiteral("chkClasses"),
                                 ovani.tblClasses, QStringLiteral("TX_DESCRICAO"));
    Colocar(classe, 0, 1);
    grupo = new FiltroPar(ClientArea(), QStringLiteral(" Grupo "), QStringLiteral("chkGrupo"), QStringLiteral("edtGrupo"),
                          ovani.tblGrupos, QStringLiteral("ID_GRUPO"), QStringLiteral("TX_DESCRICAO"),
                          QStringLiteral("Grupo: "));
    grupos = new FiltroMultiplo(grupo, QStringLiteral("chkMultiGrupos"), QStringLiteral("chkGrupos"), ovani.tblGrupos,
                                QStringLiteral("TX_DESCRICAO"));
    Colocar(grupo, 1, 1);

    auto *opcoes = new QGroupBox(QStringLiteral(" Opções "), ClientArea());
    auto *grade = new QGridLayout(opcoes);
    chkEstoque = new QCheckBox(QStringLiteral("Calcular Estoque"), opcoes);
    chkEstoque->setObjectName(QStringLiteral("chkEstoque"));
    chkEstoque->setChecked(true);
    chkVendidos = new QCheckBox(QStringLiteral("Produtos Vendidos no Período"), opcoes);
    chkVendidos->setObjectName(QStringLiteral("chkVendidos"));
    chkVendidos->setChecked(true);
    edtDataEstoque = new DBDateEdit(opcoes);
    edtDataEstoque->setObjectName(QStringLiteral("edtDataEstoque"));
    // The stock date defaults to today.
    edtDataEstoque->SetDate(TDateTime::fromQDate(QDate::currentDate()));
    cmbTabela = new QComboBox(opcoes);
    cmbTabela->setObjectName(QStringLiteral("cmbTabela"));
    // Price tables A to F plus a blank entry, which becomes a null QChar in
    // FiltroMovimentacaoProdutos::tabela.
    cmbTabela->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                         QStringLiteral("E"), QStringLiteral("F"), QString()});
    grade->addWidget(chkEstoque, 0, 0, 1, 2);
    grade->addWidget(chkVendidos, 1, 0, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Data Estoque"), opcoes), 2, 0);
    grade->addWidget(edtDataEstoque, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tabela"), opcoes), 3, 0);
    grade->addWidget(cmbTabela, 3, 1);
    // The options box goes in column 2 with an extra argument of 2. Nothing else is placed in row
    // 1 of that column, and rdgProdutos sits below it in row 2.
    Colocar(opcoes, 0, 2, 2);

    // "Resumo de Movimentação" is not offered: nothing is settled for it to print.
    rdgFormato = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgFormato"), QStringLiteral(" Formato "),
                                 {QStringLiteral("Movimentação e Tabelas"), QStringLiteral("Movimentação e Lucratividade")});
    Colocar(rdgFormato, 2, 0);
    rdgOrdem = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgOrdem"), QStringLiteral(" Ordem "),
                               {QStringLiteral("Código"), QStringLiteral("Descrição")});
    Colocar(rdgOrdem, 2, 1);
    rdgProdutos = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgProdutos"), QStringLiteral(" Produtos "),
                                  {QStringLiteral("Todos"), QStringLiteral("Somente Ativos")});
    Colocar(rdgProdutos, 2, 2);
    declararFiltro();

    // Parar is added to whichever box layout, under the button bar's layout, holds Visualizar, so
    // it appears next to it. If none matches, the button is created but not added to any layout.
    btnParar = new QPushButton(QStringLiteral("Parar"), btnVisualizar->parentWidget());
    btnParar->setObjectName(QStringLiteral("btnParar"));
    if (QLayout *botoes = btnVisualizar->parentWidget()->layout()) {
        for (int i = 0; i < botoes->count(); ++i) {
            if (auto *linha = qobject_cast<QBoxLayout *>(botoes->itemAt(i)->layout());
                linha && linha->indexOf(btnVisualizar) >= 0)
                linha->addWidget(btnParar);
        }
    }
    // Hidden until a run starts; the Botoes guard in btnVisualizarClick swaps it with Visualizar.
    btnParar->hide();
    OnClick(btnParar, [this] { btnPararClick(); });

    // The fixed descriptive fields come first, then one field per camposMovimento entry: Numeric
    // for money, Float for quantities.
    memMovimento.AddField(QStringLiteral("ID_CLASSE"), FieldType::Integer);
    memMovimento.AddField(QStringLiteral("TX_CLASSE"), FieldType::String, 60);
    memMovimento.AddField(QStringLiteral("ID_PRODUTO"), FieldType::Integer);
    memMovimento.AddField(QStringLiteral("CD_PRODUTO"), FieldType::String, 20);
    memMovimento.AddField(QStringLiteral("TX_PRODUTO"), FieldType::String, 100);
    memMovimento.AddField(QStringLiteral("TX_UNIDADE"), FieldType::String, 5);
    for (const CampoMovimento &campo : camposMovimento())
        memMovimento.AddField(campo.nome, campo.dinheiro ? FieldType::Numeric : FieldType::Float);
    memMovimento.AddField(QStringLiteral("DT_MOVIMENTO"), FieldType::DateTime);
    memMovimento.AddField(QStringLiteral("VL_MEDIO"), FieldType::Numeric);
    memMovimento.Open();

    // Both layouts read the same table through the same pipeline name; the click picks one by
    // filtro.lucratividade.
    layoutMovimento(repMovimento, QStringLiteral("Relatório de Movimentação de Produtos"), false);
    layoutMovimento(repLucratividade, QStringLiteral("Relatório de Movimentação e Lucratividade de Produtos"), true);
    repMovimento.setPipeline(QStringLiteral("Movimento"), &pplMovimento);
    repLucratividade.setPipeline(QStringLiteral("Movimento"), &pplMovimento);
}

TrelMovimentacaoProdutos::~TrelMovimentacaoProdutos() = default;

// Registers how each control fills FiltroMovimentacaoProdutos; the lambdas read the controls'
// state each time they run.
void TrelMovimentacaoProdutos::declararFiltro()
{
    using F = FiltroMovimentacaoProdutos;
    Preencher(&F::inicio, &F::fim, periodo);
    // A list of points of sale (or classes, groups) wins over the single one.
    Preencher<F>([this](F &filtro) {
        // If neither the list nor the single filter is active, estoques is left as it is. The
        // point-of-sale rows supply their ID_ESTOQUE, so the filter works by stock.
        if (pontos->Ativo())
            filtro.estoques = pontos->Marcados(QStringLiteral("ID_ESTOQUE"));
        else if (pontoVenda->Ativo())
            filtro.estoques = QVariantList{pontoVenda->Valor(QStringLiteral("ID_ESTOQUE"))};
        if (classes->Ativo())
            filtro.classes = classes->Marcados(QStringLiteral("ID_CLASSE"));
        else if (classe->Ativo())
            filtro.classes = QVariantList{classe->Id()};
        if (grupos->Ativo())
            filtro.grupos = grupos->Marcados(QStringLiteral("ID_GRUPO"));
        else if (grupo->Ativo())
            filtro.grupos = QVariantList{grupo->Id()};
    });
    Preencher(&F::calcularEstoque, chkEstoque);
    Preencher(&F::somenteVendidos, chkVendidos);
    Preencher<F>([this](F &filtro) {
        const std::optional<TDateTime> dataEstoque = edtDataEstoque->Date();
        filtro.dataEstoque = dataEstoque ? dataEstoque->toQDate() : ConsultaRelatorio::DataVazia();
        // Only the first letter of the chosen entry is sent; the blank entry sends a null QChar. A
        // cleared date edit gives ConsultaRelatorio::DataVazia() above.
        filtro.tabela = cmbTabela->currentText().isEmpty() ? QChar() : cmbTabela->currentText().front();
    });
    Preencher(&F::lucratividade, rdgFormato);
    Preencher(&F::porDescricao, rdgOrdem);
    Preencher(&F::somenteAtivos, rdgProdutos);
}

// Asks for confirmation and stops only while a run is in progress; a click between runs does
// nothing.
void TrelMovimentacaoProdutos::btnPararClick()
{
    if (Executando() && Dialogs().Question(QStringLiteral("Deseja interromper o processamento?")))
        Parar();
}

// Progress callback for the calculation. When Passo throws EAbort, the status bar shows
// "Interrompido" and the exception is rethrown so the calculation and btnVisualizarClick unwind.
void TrelMovimentacaoProdutos::passo(const QString &status)
{
    try {
        Passo(status);
    } catch (const EAbort &) {
        stbStatus->SetSimpleText(QStringLiteral("Interrompido"));
        throw;
    }
}

// Builds the title from the point-of-sale filter and runs the calculation with Parar shown. It
// then copies the rows into memMovimento and previews the layout for the chosen format. An EAbort
// from passo leaves the method before preencher, so nothing is shown.
void TrelMovimentacaoProdutos::btnVisualizarClick()
{
    const auto filtro = LerFiltro<FiltroMovimentacaoProdutos>();
    QStringList nomesPontos;
    if (pontos->Ativo()) {
        // Each marked name is followed by a space and the list is joined with no separator: stores
        // A and B give "Ponto de Venda: A B ".
        for (const QVariant &nome : pontos->Marcados(QStringLiteral("TX_NOME")))
            nomesPontos << nome.toString() + u' ';
    } else if (pontoVenda->Ativo()) {
        nomesPontos << pontoVenda->Nome();
    } else {
        nomesPontos << QStringLiteral("Todos");
    }

    // While it runs "Parar" stands in place of "Visualizar".
    struct Botoes {
        TrelMovimentacaoProdutos &janela;
        WaitCursor ampulheta;
        Botoes(TrelMovimentacaoProdutos &j) : janela(j)
        {
            janela.btnVisualizar->hide();
            janela.btnParar->show();
        }
        // Runs on normal exit and when passo rethrows EAbort. The buttons are restored either way,
        // and the cursor too, through the ampulheta member destroyed after this body.
        ~Botoes()
        {
            janela.btnParar->hide();
            janela.btnVisualizar->show();
        }
    };
    std::vector<LinhaMovimentoProduto> linhas;
    {
        Botoes botoes(*this);
        // Emptied before the run so a stopped run leaves no rows from a previous one.
        memMovimento.EmptyTable();
        linhas = CalcularMovimentacaoProdutos(dtmSistema()->IBODatabase, filtro,
                                              [this](const QString &status) { passo(status); });
    }
    // Reached only when the run finished; after an interruption "Interrompido" stays in the status
    // bar.
    stbStatus->SetSimpleText(QString());
    preencher(linhas);
    DefinirTexto(QStringLiteral("TX_TITULO"), QStringLiteral("Ponto de Venda: ") + nomesPontos.join(QString()));
    // The stock date as shown in the edit is added to the period in TX_PERIODO.
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto() + QStringLiteral(" - Estoque: ")
                                                   + edtDataEstoque->text());
    Visualizar(filtro.lucratividade ? repLucratividade : repMovimento);
}

// Copies each computed row into memMovimento: the fixed fields by name, the measures through
// camposMovimento in order.
void TrelMovimentacaoProdutos::preencher(const std::vector<LinhaMovimentoProduto> &linhas)
{
    memMovimento.EmptyTable();
    // The fields found once: a thousand rows need not look up their names again.
    auto campo = [this](const char *nome) -> Field & { return memMovimento.FieldByName(QLatin1String(nome)); };
    Field &classe = campo("ID_CLASSE"), &nomeClasse = campo("TX_CLASSE"), &produto = campo("ID_PRODUTO"),
          &codigo = campo("CD_PRODUTO"), &descricao = campo("TX_PRODUTO"), &unidade = campo("TX_UNIDADE");
    // figuras is built in the same order as camposMovimento(), so index i pairs each field with
    // its reader in the loop below.
    std::vector<Field *> figuras;
    for (const CampoMovimento &figura : camposMovimento())
        figuras.push_back(&memMovimento.FieldByName(figura.nome));
    for (const LinhaMovimentoProduto &linha : linhas) {
        memMovimento.Append();
        classe.SetValue(linha.idClasse);
        nomeClasse.SetAsString(linha.classe);
        produto.SetAsInteger(linha.idProduto);
        codigo.SetAsString(linha.codigo);
        descricao.SetAsString(linha.descricao);
        unidade.SetAsString(linha.unidade);
        // Money readers go through SetAsCurrency and quantities through SetAsFloat, matching the
        // Numeric and Float types given in the constructor.
        for (size_t i = 0; i < figuras.size(); ++i) {
            const CampoMovimento &figura = camposMovimento()[i];
            if (figura.dinheiro)
                figuras[i]->SetAsCurrency(figura.dinheiro(linha));
            else
                figuras[i]->SetAsFloat(figura.quantidade(linha));
        }
        memMovimento.Post();
    }
}
