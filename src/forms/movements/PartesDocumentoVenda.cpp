/*
 * Builds the parts that the quote and order windows share: menu entries, number and price-table
 * boxes, the "Selecionar" page, the line limit, header recalculation, the items grid's columns and
 * editors, and the products button. Each helper takes the TmstDocumento window or its widgets and
 * attaches lambdas to them. Several lambdas capture the window by reference, so they must not
 * outlive it. Handlers either run through RunEvent or check documento().Editando() first, so
 * recalculation and item cleanup happen only while a document is being edited.
 */
#include "forms/movements/PartesDocumentoVenda.h"

#include "core/Documento.h"
#include "core/EditoresItensGrade.h"
#include "core/JanelasCadastro.h"
#include "core/umstDocumento.h"
#include "data/documentos/ProdutosItemGrade.h"
#include "data/documentos/RegrasDocumentoVenda.h"
#include "data/comercial/TabelasPreco.h"
#include "data/comercial/TabelasPreco.h"
#include "data/documentos/ProdutosItemGrade.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/financeiro/udtmQuistavell.h"
#include "forms/registrations/ucadProdutos.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

QAction *ItemMenuDocumento(QWidget *janela, QMenu *menu, const QString &nome, const QString &texto,
                           std::function<void()> acao)
{
    QAction *novo = menu->addAction(texto);
    novo->setObjectName(nome);
    // Using the window as the connection's context ends the connection when the window is
    // destroyed. The action is moved into the lambda, and RunEvent wraps it as an event handler.
    QObject::connect(novo, &QAction::triggered, janela, [acao = std::move(acao)] { RunEvent(acao); });
    return novo;
}

void PrepararNumeroETabela(DBEdit *codigo, DBComboBox *tabela, const QString &chaveNumeracao)
{
    PrepararCaixaNumero(codigo, chaveNumeracao);
    const TabelasNomeadas tabelas = TabelasPrecoNomeadas();
    // The combo shows the table names and stores the matching letters as its values.
    tabela->SetItems(tabelas.nomes, tabelas.letras);
}

QWidget *ComBotao(QWidget *controle, QPushButton *botao)
{
    // The row is parented to the control's current parent, so the control must already have one.
    return ComBotao(controle->parentWidget(), controle, botao);
}

FiltrosDocumentoVenda MontarSelecaoDocumentoVenda(QWidget *pagina,
                                                  const std::vector<std::pair<QString, QString>> &situacoes,
                                                  std::function<void()> selecionar)
{
    FiltrosDocumentoVenda filtros;
    auto *layout = new QFormLayout(pagina);
    filtros.codigo = new QLineEdit(pagina);
    filtros.codigo->setObjectName(u"edtSelCodigo"_s);
    filtros.cliente = new DBLookupCombo(pagina);
    filtros.cliente->setObjectName(u"cmbSelCliente"_s);
    filtros.cliente->SetLookup(&dtmQuistavell()->tblClientes, u"ID_CLIENTE"_s, u"TX_NOME"_s);
    // The dates are plain masked QLineEdits. An empty or partly typed box does not parse as
    // dd/MM/yyyy, so Inicio and Fim return an invalid QDate, which means no bound.
    const auto data = [pagina](const QString &nome) {
        auto *caixa = new QLineEdit(pagina);
        caixa->setObjectName(nome);
        caixa->setInputMask(u"99/99/9999;_"_s);
        return caixa;
    };
    filtros.inicio = data(u"edtSelInicio"_s);
    filtros.fim = data(u"edtSelFim"_s);
    filtros.situacao = new QComboBox(pagina);
    filtros.situacao->setObjectName(u"cmbSelSituacao"_s);
    // Entries keep the caller's order, and each letter is stored as item data; Situacao returns
    // that letter and LegendaSituacao returns the caption.
    for (const auto &[texto, letra] : situacoes)
        filtros.situacao->addItem(texto, letra);
    filtros.selecionar = NovoBotao(pagina, u"btnSelecionar"_s, u"&Selecionar"_s);
    OnClick(filtros.selecionar, std::move(selecionar));
    layout->addRow(u"Número"_s, filtros.codigo);
    layout->addRow(u"Cliente"_s, filtros.cliente);
    layout->addRow(u"Data Inicial"_s, filtros.inicio);
    layout->addRow(u"Data Final"_s, filtros.fim);
    layout->addRow(u"Situação"_s, filtros.situacao);
    layout->addRow(QString(), filtros.selecionar);
    return filtros;
}

QString FiltrosDocumentoVenda::Codigo() const
{
    return codigo->text().trimmed();
}

int FiltrosDocumentoVenda::Cliente() const
{
    // A blank combo has an invalid key, and toInt turns it into 0, meaning no client.
    return cliente->KeyValue().toInt();
}

QDate FiltrosDocumentoVenda::Inicio() const
{
    return QDate::fromString(inicio->text(), u"dd/MM/yyyy"_s);
}

QDate FiltrosDocumentoVenda::Fim() const
{
    return QDate::fromString(fim->text(), u"dd/MM/yyyy"_s);
}

QString FiltrosDocumentoVenda::Situacao() const
{
    return situacao->currentData().toString();
}

QString FiltrosDocumentoVenda::LegendaSituacao() const
{
    return situacao->currentText();
}

void LimitarLinhasDocumento(TmstDocumento &janela, QWidget *caixaCodigo, Dataset &itens, int limite)
{
    // A closed dataset counts as 0 rows, and a limit of 0 or less means no limit. With limite 20,
    // insertion is still allowed at 19 rows and blocked from 20 rows on.
    const int linhas = itens.Active() ? itens.RecordCount() : 0;
    const bool cabe = limite <= 0 || linhas < limite;
    caixaCodigo->setEnabled(cabe);
    janela.grdProdutos->SetAllowInsert(cabe);
    janela.stbStatus->SetPanelText(3, u"Linhas: "_s + QString::number(linhas));
}

void RecalcularAoSair(TmstDocumento &janela, QWidget *caixa, const QString &campo,
                      std::function<void(const QString &campo)> calcular)
{
    // The window is captured by reference and the column by value, so `campo` stays valid after
    // the caller's string is gone.
    ControlEvents::Of(caixa).OnExit = [&janela, campo, calcular = std::move(calcular)] {
        if (janela.documento().Editando())
            calcular(campo);
    };
}

namespace {

// The title of an items grid's column.
QString tituloColunaItem(QStringView campo)
{
    // Built once on first use. A field missing from the table gets its own name as its title.
    static const std::vector<std::pair<QStringView, QString>> titulos{
        {u"CD_PRODUTO", u"Código"_s},      {u"TX_PRODUTO", u"Descrição"_s},  {u"TX_COMPLEMENTO", u"Complemento"_s},
        {u"TX_UNIDADE", u"Un."_s},         {u"NR_COMPRIMENTO", u"Compr."_s}, {u"NR_LARGURA", u"Larg."_s},
        {u"NR_ALTURA", u"Alt."_s},         {u"NR_QUANTIDADE", u"Qtd."_s},    {u"VL_UNITARIO", u"Unitário"_s},
        {u"PR_DESCONTO", u"Desc."_s},      {u"VL_TOTAL", u"Total"_s},        {u"PR_IPI", u"IPI"_s},
        {u"TP_PERDA", u"Perda"_s},         {u"TP_APROVADO", u"Aprov."_s}};
    for (const auto &[coluna, titulo] : titulos)
        if (coluna == campo)
            return titulo;
    return campo.toString();
}

} // namespace

void ColunasItensDocumento(TmstDocumento &janela, const QString &aplicacao, const ColunasPorAplicacao &colunas)
{
    // "C" and an empty value both choose the commercial layout; any letter other than C, R or M,
    // for example "X", falls to the default layout.
    const std::vector<ColunaItemDocumento> &escolhidas = aplicacao == u"C" || aplicacao.isEmpty() ? colunas.comercial
                                                         : aplicacao == u"R"                      ? colunas.representacao
                                                         : aplicacao == u"M"                      ? colunas.madeireira
                                                                                                  : colunas.padrao;
    DBGrid *grade = janela.grdProdutos;
    std::vector<DBGrid::Column> definidas;
    for (const ColunaItemDocumento &coluna : escolhidas) {
        const QString campo = QString::fromUtf16(coluna.campo);
        // The last flag is set only for VL_TOTAL, the one column the header says is read-only.
        definidas.push_back({campo, coluna.largura, tituloColunaItem(campo), campo == u"VL_TOTAL"});
    }
    grade->SetColumns(definidas);
    // Wide enough to show every column without scrolling sideways.
    int largura = 2 * grade->frameWidth() + grade->verticalScrollBar()->sizeHint().width();
    for (int coluna = 0; coluna < int(definidas.size()); ++coluna)
        largura += grade->horizontalHeader()->sectionSize(coluna);
    grade->setMinimumWidth(largura);
    // The totals beside it keep their width.
    janela.pnlTotais->setMinimumWidth(janela.pnlTotais->sizeHint().width());
}

QPushButton *BotaoCadastroProdutos(TmstDocumento &janela)
{
    QPushButton *botao = NovoBotao(janela.tsProdutos, u"btnProdutos"_s, u"&Produtos"_s);
    OnClick(botao, [&janela] {
        // Editing state is sampled before the modal dialog. If the dialog leaves the document no
        // longer editing, the header goes back into Edit, but only when it is open and has a
        // record.
        const bool editando = janela.documento().Editando();
        MostrarModal<TcadProdutos>(&janela);
        Query &cabecalho = janela.documento().Cabecalho();
        if (editando && !janela.documento().Editando() && cabecalho.Active() && !cabecalho.IsEmpty())
            cabecalho.Edit();
    });
    return botao;
}

bool QuantidadeItemAceita(const Dataset &item)
{
    const QString recusa = RecusaQuantidadeItem(item);
    // An empty refusal text means the quantity is accepted.
    if (recusa.isEmpty())
        return true;
    Dialogs().Warning(recusa);
    return false;
}

EditoresItensGrade *MontarGradeItensDocumento(TmstDocumento &janela,
                                              std::function<void(Query &lista, OrdemProdutos ordem)> abrirProdutos,
                                              std::function<void()> aoSairQuantidade, std::function<void()> calcular)
{
    DBGrid *grade = janela.grdProdutos;
    auto *editores = new EditoresItensGrade(grade, {u"edtProdutosCodigo"_s, u"edtProdutosDescricao"_s, u"edtUnidade"_s});
    editores->EditorQuantidade(u"edtQuantidade"_s);
    editores->AbrirProdutos = std::move(abrirProdutos);
    // The product is read from the grid's current record each time the units are asked for, not
    // when the editor is built.
    editores->Unidades = [grade] {
        return UnidadesProdutoItem(dtmSistema()->IBODatabase,
                                   grade->DataSet()->FieldByName(u"ID_PRODUTO"_s).AsInteger());
    };
    grade->OnColExit = [grade, aoSairQuantidade = std::move(aoSairQuantidade), calcular = std::move(calcular)] {
        Dataset &item = *grade->DataSet();
        // Does nothing unless the current item is being inserted or edited.
        if (!EmEdicao(item))
            return;
        if (grade->SelectedField() == u"NR_QUANTIDADE") {
            if (!QuantidadeItemAceita(item)) {
                // Selecting the quantity column again keeps the cell current and skips both
                // aoSairQuantidade and calcular.
                grade->SetSelectedField(u"NR_QUANTIDADE"_s);
                return;
            }
            aoSairQuantidade();
        }
        calcular();
    };
    // Leaving the grid while editing calls LimparItens, which per the header keeps only the items
    // that have a product.
    ControlEvents::Of(grade).OnExit = [&janela] {
        if (janela.documento().Editando())
            janela.documento().LimparItens();
    };
    return editores;
}
