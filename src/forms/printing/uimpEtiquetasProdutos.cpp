/*
 * Prints product labels for the marked active products, one row per copy in a table pipeline whose
 * columns are CamposEtiquetaProduto. The window shows active products in an editable grid, with
 * search, filter buttons and a choice of price table. A preview asks for the starting position on
 * the sheet and posts any pending grid edit. MontarEtiquetas then fills the pipeline from
 * SqlProdutosEtiquetas, looking up each product's batch and serial numbers. Unmarking clears the
 * products and their batches, batches first.
 */
#include "forms/printing/uimpEtiquetasProdutos.h"

#include "core/FuncoesMoeda.h"
#include "core/FuncoesTexto.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/comum/MarcacaoLinhas.h"
#include "data/relatorios/ConsultasEtiquetasProdutos.h"
#include "core/FiltrosRelatorio.h"
#include "platform/base/TextDigits.h"
#include "platform/db/Field.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemBarcode.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportSection.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The grid's default filter shows active products; the second adds the print mark and backs "Ver
// Selecionadas" and the start of DesmarcarTodos.
const QString FiltroAtivosEtiquetas = QStringLiteral("TP_SITUACAO = 'A'");
const QString FiltroMarcadosEtiquetas = QStringLiteral("TP_SITUACAO = 'A' AND TP_IMPRIMIR = 'S'");
// The six price tables: each letter names a VL_VENDA_ field and an item of cmbTabela, so the
// combo's current text is always one of them.
const QString Tabelas = QStringLiteral("ABCDEF");

// 16 fixed fields, then VL_VENDA_A to F, TX_VENDA, TX_VENDA_A to F and TX_CODIGO_01 to 06 (the
// number padded to two digits), 35 in all; rows are built by walking this list, so its order is
// the column order.
const QStringList CamposEtiquetaProduto = [] {
    QStringList campos{QStringLiteral("CD_PRODUTO"),     QStringLiteral("CD_EAN"),       QStringLiteral("TX_DESCRICAO"),
                       QStringLiteral("TX_DESCRICAO_REDUZIDA"), QStringLiteral("CD_MINISTERIO_SAUDE"),
                       QStringLiteral("TX_CONTEUDO"),    QStringLiteral("CD_LOTE"),      QStringLiteral("CD_SERIE"),
                       QStringLiteral("DT_FABRICACAO"),  QStringLiteral("TX_VALIDADE"),  QStringLiteral("CD_BARRAS"),
                       QStringLiteral("CD_FABRICANTE"),  QStringLiteral("TX_FABRICANTE"),
                       QStringLiteral("CD_PRODUTO_FABRICANTE"), QStringLiteral("TX_LOCALIZACAO"),
                       QStringLiteral("VL_VENDA")};
    for (QChar tabela : Tabelas)
        campos << QStringLiteral("VL_VENDA_") + tabela;
    campos << QStringLiteral("TX_VENDA");
    for (QChar tabela : Tabelas)
        campos << QStringLiteral("TX_VENDA_") + tabela;
    for (int i = 1; i <= 6; ++i)
        campos << QStringLiteral("TX_CODIGO_%1").arg(i, 2, 10, QChar(u'0'));
    return campos;
}();

// A price in whole cents as digits: 12,34 gives "1234".
QString centavosEtiqueta(Currency preco)
{
    // Unlike precoSemSeparadorEtiqueta, small prices get no leading zero: 0,5 gives "50".
    return QString::number(Arredondar(preco).raw() / 100);
}

// The integer part, then the two decimals: 12,34 gives "1234", 0,5 "050".
QString precoSemSeparadorEtiqueta(Currency preco)
{
    // The remainder is padded to two digits, so 3,05 gives 305 cents, then "3" plus "05".
    const qint64 centavos = Arredondar(preco).raw() / 100;
    return QString::number(centavos / 100) + QStringLiteral("%1").arg(centavos % 100, 2, 10, QChar(u'0'));
}

void layoutEtiquetasProdutos(Report &relatorio)
{
    // Each label is a 60-high detail band with the price, the short description and a Code39
    // barcode of CD_BARRAS side by side, all rotated 90 degrees; the barcode carries no check
    // digit.
    relatorio.layout.page = ReportPageSetup::labelSheet(105, 60, 3, 35);
    relatorio.layout.noDataMode = ReportLayout::NoDataMode::BlankPage;
    relatorio.layout.body->pipeline = QStringLiteral("Etiquetas");
    ReportBand &banda = relatorio.layout.body->addDetail(QStringLiteral("bndDetalhe"), 60);
    // VL_VENDA is never filled when "Sem Preço" is checked, so this item then gets a null value.
    auto &preco = banda.add<ReportItemDataText>(QStringLiteral("dbtVenda"), {2, 4, 7, 52});
    preco.bind(QString(), QStringLiteral("VL_VENDA"));
    preco.mask = QStringLiteral("#,0.00");
    preco.rotation = 90;
    preco.font = ReportFont(QStringLiteral("Arial"), 11, true);
    auto &descricao = banda.add<ReportItemDataText>(QStringLiteral("dbtDescricao"), {9, 4, 8, 52});
    descricao.bind(QString(), QStringLiteral("TX_DESCRICAO_REDUZIDA"));
    descricao.rotation = 90;
    descricao.font = ReportFont(QStringLiteral("Arial"), 7);
    auto &barras = banda.add<ReportItemBarcode>(QStringLiteral("barProduto"), {18, 4, 15, 52});
    barras.type = ReportBarcodeType::Code39;
    barras.data = {QString(), QStringLiteral("CD_BARRAS")};
    barras.checkDigit = false;
    barras.rotation = 90;
}

}  // namespace

TimpEtiquetasProdutos::TimpEtiquetasProdutos(QWidget *parent)
    : TmstMarcacao(QStringLiteral("impEtiquetasProdutos"), QStringLiteral("Impressão de Etiquetas"),
                   dtmOvani()->tblProdutos, QStringLiteral("ID_PRODUTO"), QStringLiteral("TP_IMPRIMIR"),
                   FiltroAtivosEtiquetas, parent),
      qryProdutos(dtmSistema()->IBODatabase),
      qryLotes(dtmSistema()->IBODatabase),
      qrySeries(dtmSistema()->IBODatabase),
      pplEtiquetas(CamposEtiquetaProduto)
{
    auto *barra = new QWidget(ClientArea());
    auto *botoes = new QHBoxLayout(barra);
    botoes->setContentsMargins(0, 0, 0, 0);
    btnVerSelecionadas = new QPushButton(QStringLiteral("Ver Selecionadas"), barra);
    btnVerSelecionadas->setObjectName(QStringLiteral("btnVerSelecionadas"));
    btnVerTodos = new QPushButton(QStringLiteral("Ver Todos"), barra);
    btnVerTodos->setObjectName(QStringLiteral("btnVerTodos"));
    btnLegendas = new QPushButton(QStringLiteral("Legendas"), barra);
    btnLegendas->setObjectName(QStringLiteral("btnLegendas"));
    // The base class's unmark button moves into the button bar beside the three new ones.
    btnDesmarcarTodos->setParent(barra);
    for (QPushButton *botao : {btnDesmarcarTodos, btnVerSelecionadas, btnVerTodos, btnLegendas})
        botoes->addWidget(botao);
    botoes->addStretch();
    Colocar(barra, 0, 0, 1, 2);

    rdgProcurar = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgProcurar"), QStringLiteral(" Procurar por: "),
                                  {QStringLiteral("Descrição"), QStringLiteral("Código"), QStringLiteral("Código EAN"),
                                   QStringLiteral("Código no Fabricante")},
                                  0, 4);
    Colocar(rdgProcurar, 1, 0);
    edtProcurar = new QLineEdit(ClientArea());
    edtProcurar->setObjectName(QStringLiteral("edtProcurar"));
    Colocar(edtProcurar, 1, 1);
    grdDados->setMinimumWidth(720);
    // Edits are allowed but not new rows; the NR_ETIQUETAS copy count typed here is what
    // MontarEtiquetas later reads, after the preview click posts it.
    grdDados->SetReadOnly(false);
    grdDados->SetAllowInsert(false);
    grdDados->SetColumns({{QStringLiteral("CD_PRODUTO"), 12, QStringLiteral("Código"), true},
                          {QStringLiteral("TX_DESCRICAO"), 40, QStringLiteral("Descrição"), true},
                          {QStringLiteral("CD_EAN"), 14, QStringLiteral("Código EAN"), true},
                          {QStringLiteral("CD_PRODUTO_FABRICANTE"), 14, QStringLiteral("Código Fabricante"), true},
                          {QStringLiteral("NR_ETIQUETAS"), 8, QStringLiteral("Etiquetas"), false}});
    Colocar(grdDados, 2, 0, 1, 2);

    auto *opcoes = new QWidget(ClientArea());
    auto *linha = new QHBoxLayout(opcoes);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Tabela"), opcoes));
    cmbTabela = new QComboBox(opcoes);
    cmbTabela->setObjectName(QStringLiteral("cmbTabela"));
    for (QChar tabela : Tabelas)
        cmbTabela->addItem(QString(tabela));
    linha->addWidget(cmbTabela);
    chkSemPreco = new QCheckBox(QStringLiteral("Sem Preço"), opcoes);
    chkSemPreco->setObjectName(QStringLiteral("chkSemPreco"));
    linha->addWidget(chkSemPreco);
    linha->addStretch();
    Colocar(opcoes, 3, 0, 1, 2);

    // With "Sem Preço" the table choice is not used, so the combo stays disabled while the box is
    // checked.
    connect(chkSemPreco, &QCheckBox::toggled, cmbTabela, &QWidget::setDisabled);
    connect(btnVerTodos, &QPushButton::clicked, this, [this] { Filtrar(FiltroAtivosEtiquetas); });
    connect(btnVerSelecionadas, &QPushButton::clicked, this, [this] { Filtrar(FiltroMarcadosEtiquetas); });
    connect(btnLegendas, &QPushButton::clicked, this, [] {
        Dialogs().Message(DialogService::Kind::Information, QStringLiteral("TX_CODIGO_01: código do produto\n"
                                             "TX_CODIGO_02: código EAN\n"
                                             "TX_CODIGO_03: \"98\" + id do produto (5 dígitos)\n"
                                             "TX_CODIGO_04: \"99\" + id do produto (5) + lote (5)\n"
                                             "TX_CODIGO_05: código do produto + \"-\" + preço da tabela A\n"
                                             "TX_CODIGO_06: dígitos do código do produto + lote (6)"),
                          DialogService::Ok, QStringLiteral("FORMATAÇÃO DOS CÓDIGOS"));
    });
    // Changing the search field empties and focuses the box, so old text is not matched against
    // the new field.
    rdgProcurar->OnClick = [this] { procurarPor(); };
    connect(edtProcurar, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // Indexes follow the order of the rdgProcurar options; -1, with nothing chosen, is clamped
        // to the description.
        static const char *const campos[] = {"TX_DESCRICAO", "CD_PRODUTO", "CD_EAN", "CD_PRODUTO_FABRICANTE"};
        const int escolha = std::max(0, rdgProcurar->ItemIndex());
        // An empty text leaves the current row alone; otherwise the grid moves to a row matching
        // the typed text partially, ignoring case.
        if (!texto.isEmpty())
            Dados().Locate(QString::fromLatin1(campos[escolha]), texto, LocateOptions(LocateOption::PartialKey) | LocateOption::CaseInsensitive);
    });

    layoutEtiquetasProdutos(repEtiquetas);
    repEtiquetas.setPipeline(QStringLiteral("Etiquetas"), &pplEtiquetas);
}

TimpEtiquetasProdutos::~TimpEtiquetasProdutos() = default;

void TimpEtiquetasProdutos::procurarPor()
{
    edtProcurar->clear();
    edtProcurar->setFocus();
}

void TimpEtiquetasProdutos::DesmarcarTodos()
{
    // Narrowing to the marked products first limits the unmarking to those rows.
    Filtrar(FiltroMarcadosEtiquetas);
    Dataset &lotes = dtmOvani()->tblProdutosLotes;
    // The batches first: the product leaves the filter when posted.
    const auto desmarcarLotes = [&lotes](Dataset &) {
        if (!lotes.Active())
            lotes.Open();
        MarcarTodasAsLinhas(dtmSistema()->IBODatabase, lotes,
                            {QStringLiteral("ID_LOTE"), QStringLiteral("TP_IMPRIMIR"), QStringLiteral("N"), {}, {}});
    };
    MarcarTodasAsLinhas(dtmSistema()->IBODatabase, Dados(),
                        {QStringLiteral("ID_PRODUTO"), QStringLiteral("TP_IMPRIMIR"), QStringLiteral("N"),
                         {QStringLiteral("NR_ETIQUETAS")}, desmarcarLotes});
    // Ends with an empty filter expression in place of the marked-only one set at the start.
    Filtrar(QString());
}

bool TimpEtiquetasProdutos::MontarEtiquetas(int posicao)
{
    // Cleared on each run; when the query is empty it stays empty, and false tells the caller to
    // skip the preview.
    pplEtiquetas.clear();
    SqlProdutosEtiquetas().Aplicar(qryProdutos);
    qryProdutos.Open();
    if (qryProdutos.IsEmpty()) {
        qryProdutos.Close();
        Dialogs().Warning(QStringLiteral("Não existem produtos selecionados para impressão."));
        return false;
    }
    // Blank rows skip labels already used on a partly printed sheet: position 4 puts three empty
    // rows before the first label.
    for (int i = 1; i < posicao; ++i)
        pplEtiquetas.appendRow({});
    const QString tabela = cmbTabela->currentText();
    for (qryProdutos.First(); !qryProdutos.Eof(); qryProdutos.Next()) {
        const auto campo = [this](const QString &nome) -> Field & { return qryProdutos.FieldByName(nome); };
        // The count is floored, so 2.7 gives two copies; any product below one copy is skipped.
        const int copias = int(std::floor(campo(QStringLiteral("NR_ETIQUETAS")).AsFloat()));
        if (copias <= 0)
            continue;
        // The current batch: the first marked one, else the first; its
        // data prints only when it is marked.
        SqlLotesEtiquetas(campo(QStringLiteral("ID_PRODUTO")).Value()).Aplicar(qryLotes);
        qryLotes.Open();
        QVariant idLote;
        QString loteAtual;
        QHash<QString, QVariant> lote;
        for (qryLotes.First(); !qryLotes.Eof(); qryLotes.Next()) {
            // Without a marked batch, idLote and loteAtual stay on the first row, so serials and
            // codes 04 and 06 still use it while CD_LOTE, DT_FABRICACAO and TX_VALIDADE remain
            // null. With no batch at all, loteAtual is empty and no serials are read.
            if (!idLote.isValid()) {
                idLote = qryLotes.FieldByName(QStringLiteral("ID_LOTE")).Value();
                loteAtual = qryLotes.FieldByName(QStringLiteral("CD_LOTE")).AsString().trimmed();
            }
            if (qryLotes.FieldByName(QStringLiteral("TP_IMPRIMIR")).AsString() == u"S") {
                idLote = qryLotes.FieldByName(QStringLiteral("ID_LOTE")).Value();
                loteAtual = qryLotes.FieldByName(QStringLiteral("CD_LOTE")).AsString().trimmed();
                lote.insert(QStringLiteral("CD_LOTE"), loteAtual);
                lote.insert(QStringLiteral("DT_FABRICACAO"), qryLotes.FieldByName(QStringLiteral("DT_FABRICACAO")).Value());
                lote.insert(QStringLiteral("TX_VALIDADE"), qryLotes.FieldByName(QStringLiteral("TX_VALIDADE")).Value());
                break;
            }
        }
        qryLotes.Close();
        QStringList series;
        if (idLote.isValid()) {
            SqlSeriesEtiquetas(idLote).Aplicar(qrySeries);
            qrySeries.Open();
            for (qrySeries.First(); !qrySeries.Eof(); qrySeries.Next())
                series << qrySeries.FieldByName(QStringLiteral("CD_SERIE")).AsString();
            qrySeries.Close();
        }

        // Starting from the batch fields means any key never inserted reads back as a null value
        // when the row is built.
        QHash<QString, QVariant> valores = lote;
        for (const char *nome : {"CD_PRODUTO", "CD_PRODUTO_FABRICANTE", "TX_DESCRICAO", "TX_CONTEUDO", "TX_LOCALIZACAO",
                                 "CD_MINISTERIO_SAUDE", "CD_EAN", "CD_FABRICANTE", "TX_FABRICANTE"})
            valores.insert(QString::fromLatin1(nome), campo(QString::fromLatin1(nome)).Value());
        const QString codigo = campo(QStringLiteral("CD_PRODUTO")).AsString().trimmed();
        valores.insert(QStringLiteral("CD_BARRAS"), codigo);
        const QString reduzida = campo(QStringLiteral("TX_DESCRICAO_REDUZIDA")).AsString();
        // A blank short description falls back to the full description.
        valores.insert(QStringLiteral("TX_DESCRICAO_REDUZIDA"),
                       reduzida.trimmed().isEmpty() ? campo(QStringLiteral("TX_DESCRICAO")).AsString() : reduzida);
        // Every table's price is kept, both as a value and as cents text, whichever table is
        // chosen.
        for (QChar letra : Tabelas) {
            const Currency preco = campo(QStringLiteral("VL_VENDA_") + letra).AsCurrency();
            valores.insert(QStringLiteral("VL_VENDA_") + letra, QVariant::fromValue(preco));
            valores.insert(QStringLiteral("TX_VENDA_") + letra, centavosEtiqueta(preco));
        }
        // With "Sem Preço", VL_VENDA and TX_VENDA are never inserted and come out null; otherwise
        // they copy the chosen table's pair, so table C gives VL_VENDA_C and TX_VENDA_C.
        if (!chkSemPreco->isChecked()) {
            valores.insert(QStringLiteral("VL_VENDA"), valores.value(QStringLiteral("VL_VENDA_") + tabela));
            valores.insert(QStringLiteral("TX_VENDA"), valores.value(QStringLiteral("TX_VENDA_") + tabela));
        }
        const QString id = campo(QStringLiteral("ID_PRODUTO")).AsString();
        valores.insert(QStringLiteral("TX_CODIGO_01"), codigo);
        valores.insert(QStringLiteral("TX_CODIGO_02"), campo(QStringLiteral("CD_EAN")).AsString());
        // Codes 03 to 06 follow the formats listed by the Legendas button.
        valores.insert(QStringLiteral("TX_CODIGO_03"), QStringLiteral("98") + ZerosEsquerda(id, 5));
        valores.insert(QStringLiteral("TX_CODIGO_04"),
                       QStringLiteral("99") + ZerosEsquerda(id, 5) + ZerosEsquerda(loteAtual, 5));
        // Always table A, whatever the combo or "Sem Preço": code "123" priced 12,34 gives
        // "123-1234".
        valores.insert(QStringLiteral("TX_CODIGO_05"),
                       codigo + u'-' + precoSemSeparadorEtiqueta(campo(QStringLiteral("VL_VENDA_A")).AsCurrency()));
        valores.insert(QStringLiteral("TX_CODIGO_06"), SomenteNumeros(codigo) + ZerosEsquerda(loteAtual, 6));
        for (int copia = 0; copia < copias; ++copia) {
            // Serials go one per copy in query order, each insert replacing the previous copy's.
            // Copies beyond the list get a null serial, so 3 copies and 2 serials leave the third
            // empty.
            valores.insert(QStringLiteral("CD_SERIE"), copia < series.size() ? QVariant(series[copia]) : QVariant());
            QVariantList linha;
            // Walking CamposEtiquetaProduto keeps each row in the pipeline's column order.
            for (const QString &nome : CamposEtiquetaProduto)
                linha << valores.value(nome);
            pplEtiquetas.appendRow(linha);
        }
    }
    qryProdutos.Close();
    return true;
}

void TimpEtiquetasProdutos::btnVisualizarClick()
{
    const std::optional<QString> resposta =
        Dialogs().InputQuery(QStringLiteral("Impressão de Etiquetas"), QStringLiteral("Posição de Impressão"),
                             QStringLiteral("1"));
    bool numero = false;
    // A cancelled dialog yields "1"; text that is not a number, or is below 1, also falls back to
    // position 1.
    int posicao = resposta.value_or(QStringLiteral("1")).trimmed().toInt(&numero);
    if (!numero || posicao < 1)
        posicao = 1;
    // The typed count or mark still being edited is posted before the labels are built from the
    // query.
    if (Dados().State() == DatasetState::Edit || Dados().State() == DatasetState::Insert)
        Dados().Post();
    if (!MontarEtiquetas(posicao))
        return;
    // The table pipeline already holds the rows, so no query is passed to the preview.
    Visualizar(repEtiquetas);
}
