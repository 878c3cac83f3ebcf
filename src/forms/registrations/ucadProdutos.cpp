/*
 * Builds the products registration window on TmstCadastro. Each montar method adds one page or
 * area bound through dtsDB to dtmOvani's tblProdutos or to detail tables of dtmOvani and
 * dtmGorvash, all opened first in the constructor. The builders run in a fixed order, because
 * pages are inserted at set indexes of pcClientes and ligarVerificacoes hooks edits made before
 * it. Exit handlers check duplicates, EAN length and the stock code while editing, and recompute
 * prices or margins. dtsDBDataChange shows or hides pages from the current product's flags, while
 * menus and buttons open companion windows, selections and reports over the current product.
 */
#include "forms/registrations/ucadProdutos.h"

#include "core/udtmSistema.h"
#include "data/comercial/ConsultasProdutos.h"
#include "data/comercial/CustoFabricacao.h"
#include "data/comercial/FotosProdutos.h"
#include "data/comercial/TabelasPreco.h"
#include "data/comercial/udtmOvani.h"
#include "data/comum/AcrescentarNaLista.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/producao/udtmGorvash.h"
#include "core/JanelasCadastro.h"
#include "forms/registrations/RelatoriosProdutos.h"
#include "forms/registrations/ucadClasses.h"
#include "forms/registrations/ucadFabricantes.h"
#include "forms/registrations/ucadGrupos.h"
#include "forms/registrations/ucadProdutosGaleria.h"
#include "forms/registrations/ucadProdutosGrades.h"
#include "forms/registrations/ucadProdutosSeries.h"
#include "forms/registrations/ufrmAcoesEmLote.h"
#include "forms/registrations/ufrmReajustePrecoCompra.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/FocusTracker.h"
#include "platform/ui/IncrementalSearch.h"
#include "platform/ui/StatusBar.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Every helper and handler here goes to this one products query of the data module.
Query &produtosDaJanela()
{
    return dtmOvani()->tblProdutos;
}

// Text of a field on the current product row.
QString textoProduto(const QString &campo)
{
    return produtosDaJanela().FieldByName(campo).AsString();
}

// A combo over a lookup field the data module declares on the products.
DBLookupCombo *lookupProduto(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campoLookup)
{
    return NovoLookup(pai, nome, fonte, produtosDaJanela().FieldByName(campoLookup));
}

// A companion window over a code table; afterwards the product takes the
// row current in that table (`campos`: product field <- table field).
template <class Janela>
QPushButton *botaoCompanheiro(QWidget *pai, const QString &nome, QWidget *dono, Dataset *tabela,
                              std::vector<std::pair<QString, QString>> campos)
{
    // A fixed 28-pixel "..." button, so it sits beside its combo as a small box.
    QPushButton *botao = NovoBotao(pai, nome, u"..."_s);
    botao->setFixedWidth(28);
    // The field pairs are copied into the handler; a new companion window, owned by dono, is made
    // on each click.
    OnClick(botao, [dono, tabela, campos] {
        auto *janela = new Janela(dono);
        janela->ShowModal();
        Query &produtos = produtosDaJanela();
        // Nothing is copied when the code table is closed or empty, or when there is no product
        // row. For example, a class window closed over an empty table leaves the product as it
        // was.
        if (!tabela->Active() || tabela->IsEmpty() || produtos.IsEmpty())
            return;
        // Edit is called only when the product is not already in edit, so pending changes are
        // kept; the copied values are not posted here.
        if (!EmEdicao(produtos))
            produtos.Edit();
        // For the class button, both ID_CLASSE and ID_GRUPO come from the current row of
        // tblClassesGrupos, so picking a class-group pair sets both.
        for (const auto &[campo, origem] : campos)
            produtos.FieldByName(campo).SetValue(tabela->FieldByName(origem).Value());
    });
    return botao;
}

} // namespace

// Empty until assigned from outside. While empty, the Etiquetas button is built disabled and
// ImprimirEtiquetasLote returns at once.
std::function<void(QWidget *)> TcadProdutos::AbrirEtiquetasProdutos;

// Every table the pages bind to is opened before any page is built.
TcadProdutos::TcadProdutos(QWidget *owner)
    : TmstCadastro(u"cadProdutos"_s, owner)
{
    setWindowTitle(u"Produtos"_s);
    TdtmOvani *ovani = dtmOvani();
    TdtmGorvash *gorvash = dtmGorvash();
    AbrirUsuarios();
    AbrirDatasets({&dtmSistema()->tblEmpresa, &dtmQuistavell()->tblConfiguracao, &dtmQuistavell()->tblFornecedores,
                   &dtmQuistavell()->tblContasDespesas, &ovani->tblTipos, &ovani->tblProdutos,
                   &ovani->tblListagemProdutos, &ovani->tblFabricantes, &ovani->tblClasses, &ovani->tblClassesGrupos,
                   &ovani->tblGrupos, &ovani->tblTamanhos, &ovani->tblEstoques, &ovani->tblCFOP, &ovani->tblConfiguracao,
                   &ovani->tblProdutosEstoques, &ovani->tblProdutosLotes, &ovani->tblProdutosFornecedores,
                   &ovani->tblProdutosComponentes, &ovani->tblProdutosFotos, &ovani->tblProdutosPrecos,
                   &ovani->tblProdutosAplicacoes, &ovani->tblProdutosFormatos, &gorvash->tblOperacoes,
                   &gorvash->tblMaquinas, &gorvash->tblProdutosComposicao, &gorvash->tblProdutosProcessos});

    // Order matters: montarInformacoes inserts at index 1, montarFabricacao at 3, montarLotes at
    // 4, montarEstoque at 5, montarCompras at 6 and montarSelecionar at 7. Each index lands where
    // intended only if the earlier builders have run, and ligarVerificacoes needs the edits they
    // made.
    montarCabecalho();
    montarCadastro();
    montarInformacoes();
    montarFormatos();
    montarPrecos();
    montarFabricacao();
    montarLotes();
    montarEstoque();
    montarCompras();
    montarSelecionar();
    montarTamanhos();
    montarProcurar();
    montarMenu();
    ligarVerificacoes();

    // The delete question, the three detail tables deleted with the product, and the message shown
    // when that cannot be completed.
    SetDeleteCascade({u"Este PRODUTO será apagado. Confirma?"_s,
                      {&ovani->tblProdutosFornecedores, &ovani->tblProdutosLotes, &ovani->tblProdutosEstoques},
                      u"Não foi possível apagar completamente este PRODUTO."_s});
    // The composition's cost is updated while browsing too: its button stays enabled.
    // The pages inside "Preços" one by one: their tabs can be chosen while browsing.
    SetEditingControls({GroupBox1, pnlCadastro, tsEstoque, tsCompras, tsFixo, tsVariavel, tsAplicacoes, tsHistorico,
                        tsComponentes, tsFormatos, tsDescricao, tsTributarias, tsLotes, grdComposicao->parentWidget(),
                        grdProcesso->parentWidget(), edtQuantidadeFabricada,
                        tsFabricacao->findChild<QWidget *>(u"edtProcessoVersao"_s)});
    // Above the pages: "A" to "Z".
    if (auto *principal = qobject_cast<QBoxLayout *>(layout()))
        principal->insertWidget(principal->indexOf(pcClientes), NovaLinhaLetras(this, &ovani->tblProdutos, u"TX_DESCRICAO"_s));
    // Called last, after every page and handler exists.
    ShowRecords(ovani->tblProdutos);
    resize(980, 690);
}

TcadProdutos::~TcadProdutos() = default;

// Description and situation sit in GroupBox1 above the pages; GroupBox1 is one of the editing
// controls.
void TcadProdutos::montarCabecalho()
{
    edtDescricao = NovoEdit(GroupBox1, u"edtDescricao"_s, dtsDB, u"TX_DESCRICAO"_s);
    cmbSituacao = NovaSituacao(GroupBox1, dtsDB);
    auto *cabecalho = new QGridLayout(GroupBox1);
    LinhaRotulada(cabecalho, 0, {{u"Descrição"_s, edtDescricao}, {u"Situação"_s, cmbSituacao}});
    cabecalho->setColumnStretch(1, 1);
}

// The first page holds class, group and manufacturer each with a "...", codes, sizes, cost, price
// and margin, and the use flags. pnlCadastro takes the fields so that, unlike the photo box beside
// it, they can be listed as editing controls.
void TcadProdutos::montarCadastro()
{
    TdtmOvani *ovani = dtmOvani();
    QWidget *p = TabSheet1;
    cmbClasse = lookupProduto(p, u"cmbClasse"_s, dtsDB, u"TX_CLASSE"_s);
    // A class typed that is not in the list is added, after the user agrees, and then accepted;
    // blank text or a "no" leaves aceitar as it was.
    cmbClasse->OnNotInList = [](const QString &texto, bool &aceitar) {
        if (texto.trimmed().isEmpty()
            || !Dialogs().Question(u"A classe \""_s + texto + u"\" não está cadastrada.\nDeseja cadastrá-la automaticamente?"_s))
            return;
        WaitCursor ampulheta;
        AcrescentarNaLista(dtmOvani()->tblClasses, u"TX_DESCRICAO"_s, texto);
        aceitar = true;
    };
    cmbGrupo = lookupProduto(p, u"cmbGrupo"_s, dtsDB, u"TX_GRUPO"_s);
    cmbFabricante = lookupProduto(p, u"cmbFabricante"_s, dtsDB, u"TX_FABRICANTE"_s);
    QPushButton *btnClasse = botaoCompanheiro<TcadClasses>(
        p, u"btnClasse"_s, this, &ovani->tblClassesGrupos, {{u"ID_CLASSE"_s, u"ID_CLASSE"_s}, {u"ID_GRUPO"_s, u"ID_GRUPO"_s}});
    QPushButton *btnGrupo =
        botaoCompanheiro<TcadGrupos>(p, u"btnGrupo"_s, this, &ovani->tblGrupos, {{u"ID_GRUPO"_s, u"ID_GRUPO"_s}});
    QPushButton *btnFabricante = botaoCompanheiro<TcadFabricantes>(p, u"btnFabricante"_s, this, &ovani->tblFabricantes,
                                                                   {{u"ID_FABRICANTE"_s, u"ID_FABRICANTE"_s}});
    edtEAN = NovoEdit(p, u"edtEAN"_s, dtsDB, u"CD_EAN"_s);
    edtCodigo = NovoEdit(p, u"edtCodigo"_s, dtsDB, u"CD_PRODUTO"_s);
    edtCodigoFabricante = NovoEdit(p, u"edtCodigoFabricante"_s, dtsDB, u"CD_PRODUTO_FABRICANTE"_s);
    cmbTipo = lookupProduto(p, u"cmbTipo"_s, dtsDB, u"TX_TIPO"_s);
    edtCusto = NovoEdit(p, u"edtCusto"_s, dtsDB, u"VL_CUSTO"_s);
    edtVendaA = NovoEdit(p, u"edtVendaA"_s, dtsDB, u"VL_VENDA_A"_s);
    edtMargemA = NovoEdit(p, u"edtMargemA"_s, dtsDB, u"PR_MARGEM_A"_s);
    edtUnidade = NovoEdit(p, u"edtUnidade"_s, dtsDB, u"TX_UNIDADE_ESTOQUE"_s);
    chkVendas = NovoCheck(p, u"chkVendas"_s, u"Vendas"_s, dtsDB, u"TP_VENDAS"_s);
    chkCompras = NovoCheck(p, u"chkCompras"_s, u"Compras"_s, dtsDB, u"TP_COMPRAS"_s);
    chkFabricacao = NovoCheck(p, u"chkFabricacao"_s, u"Fabricação"_s, dtsDB, u"TP_FABRICACAO"_s);
    chkConsignado = NovoCheck(p, u"chkConsignado"_s, u"Produto Consignado"_s, dtsDB, u"TP_CONSIGNADO"_s);
    DBLookupCombo *cmbConsignatario = lookupProduto(p, u"cmbConsignatario"_s, dtsDB, u"TX_CONSIGNATARIO"_s);
    // The fields take input while editing; the photo box beside them acts
    // while browsing too.
    pnlCadastro = new QWidget(p);
    pnlCadastro->setObjectName(u"pnlCadastro"_s);
    auto *pagina = new QHBoxLayout(p);
    pagina->addWidget(pnlCadastro, 1);
    pagina->addWidget(montarFoto(p), 0, Qt::AlignTop);
    auto *cadastro = new QGridLayout(pnlCadastro);
    cadastro->setContentsMargins(0, 0, 0, 0);
    LinhaRotulada(cadastro, 0, {{Rotulo(u"Classe"_s, cmbClasse), ComBotao(p, cmbClasse, btnClasse)},
                                {Rotulo(u"Grupo"_s, cmbGrupo), ComBotao(p, cmbGrupo, btnGrupo)},
                                {Rotulo(u"Fabricante"_s, cmbFabricante), ComBotao(p, cmbFabricante, btnFabricante)}});
    LinhaRotulada(cadastro, 1, {{u"Código EAN"_s, edtEAN}, {u"Código do Produto no Estoque"_s, edtCodigo},
                                {u"Código no Fabricante"_s, edtCodigoFabricante}});
    LinhaRotulada(cadastro, 2, {{u"Peso Bruto"_s, NovoEdit(p, u"edtPesoBruto"_s, dtsDB, u"NR_PESO_BRUTO"_s)},
                                {u"Peso Líquido"_s, NovoEdit(p, u"edtPesoLiquido"_s, dtsDB, u"NR_PESO_LIQUIDO"_s)},
                                {u"Tipo"_s, cmbTipo}});
    LinhaRotulada(cadastro, 3, {{u"Localização"_s, NovoEdit(p, u"edtLocalizacao"_s, dtsDB, u"TX_LOCALIZACAO"_s)},
                                {u"Largura"_s, NovoEdit(p, u"edtLargura"_s, dtsDB, u"NR_LARGURA"_s)},
                                {u"Altura"_s, NovoEdit(p, u"edtAltura"_s, dtsDB, u"NR_ALTURA"_s)}});
    LinhaRotulada(cadastro, 4, {{u"Comprimento"_s, NovoEdit(p, u"edtComprimento"_s, dtsDB, u"NR_COMPRIMENTO"_s)},
                                {u"Unidade"_s, edtUnidade}, {u"Custo"_s, edtCusto}});
    LinhaRotulada(cadastro, 5, {{u"Venda"_s, edtVendaA}, {u"Margem (%)"_s, edtMargemA}});
    auto *usos = new QHBoxLayout;
    for (QWidget *uso : {static_cast<QWidget *>(chkVendas), static_cast<QWidget *>(chkCompras),
                         static_cast<QWidget *>(chkFabricacao), static_cast<QWidget *>(chkConsignado),
                         static_cast<QWidget *>(cmbConsignatario)})
        usos->addWidget(uso);
    cadastro->addLayout(usos, 6, 0, 1, 6);
    cadastro->setRowStretch(7, 1);
    cadastro->setColumnStretch(1, 1);
    cadastro->setColumnStretch(3, 1);
    cadastro->setColumnStretch(5, 1);
    // Unticking Produto Consignado while editing clears the consignor, so a product that is not
    // consigned keeps no consignor; ticking it keeps the current one.
    OnClick(chkConsignado, [] {
        Query &produtos = produtosDaJanela();
        if (EmEdicao(produtos) && produtos.FieldByName(u"TP_CONSIGNADO"_s).AsString() != u"S")
            produtos.FieldByName(u"ID_CONSIGNATARIO"_s).Clear();
    });
}

// The picture follows tblProdutosFotos: a DataSource of its own redraws the label on each data
// change of that table, so moving through products or gallery rows updates it.
QWidget *TcadProdutos::montarFoto(QWidget *pai)
{
    QGroupBox *grpFoto = NovoGrupo(pai, u"grpFoto"_s, u"Produto (220 x 220 pixels)"_s);
    imgProduto = new QLabel(grpFoto);
    imgProduto->setObjectName(u"imgProduto"_s);
    // The label is fixed at 220 by 220, the size named in the group title; images are scaled into
    // it.
    imgProduto->setFixedSize(220, 220);
    imgProduto->setAlignment(Qt::AlignCenter);
    imgProduto->setFrameShape(QFrame::Panel);
    imgProduto->setFrameShadow(QFrame::Sunken);
    btnLimparFoto = NovoBotao(grpFoto, u"btnLimparFoto"_s, u"Limpar"_s);
    OnClick(btnLimparFoto, [this] { LimparFoto(); });
    btnGaleria = NovoBotao(grpFoto, u"btnGaleria"_s, u"Galeria"_s);
    OnClick(btnGaleria, [this] {
        Query &produtos = produtosDaJanela();
        // The gallery opens for a product row or a product being inserted; with no rows and no
        // insert it does nothing.
        if (produtos.IsEmpty() && produtos.State() != DatasetState::Insert)
            return;
        (new TcadProdutosGaleria(this))->ShowModal();
        // Redrawn after the gallery closes, as its rows may have changed.
        mostrarFoto();
    });
    auto *caixa = new QVBoxLayout(grpFoto);
    caixa->addWidget(imgProduto);
    caixa->addLayout(LinhaBotoes({btnLimparFoto, btnGaleria}));
    caixa->addStretch(1);
    auto *fotos = new DataSource(this);
    fotos->SetDataSet(&dtmOvani()->tblProdutosFotos);
    fotos->OnDataChange = [this] { mostrarFoto(); };
    mostrarFoto();
    return grpFoto;
}

// The current photo row's TX_IMAGEM is turned into a path by ArquivoImagemProduto. A file that
// loads is scaled to the label keeping its aspect ratio; otherwise the label shows the stored name
// as text, which is empty when there is no photo row.
void TcadProdutos::mostrarFoto()
{
    Query &fotos = dtmOvani()->tblProdutosFotos;
    const QString nome = fotos.Active() && !fotos.IsEmpty() ? fotos.FieldByName(u"TX_IMAGEM"_s).AsString() : QString();
    const QString arquivo = ArquivoImagemProduto(nome);
    const QPixmap figura = arquivo.isEmpty() ? QPixmap() : QPixmap(arquivo);
    imgProduto->clear();
    if (!figura.isNull())
        imgProduto->setPixmap(figura.scaled(imgProduto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        imgProduto->setText(nome);
}

// Removes the current photo row after confirming. CheckBrowseMode comes first, so the table is out
// of edit before Delete.
void TcadProdutos::LimparFoto()
{
    Query &fotos = dtmOvani()->tblProdutosFotos;
    if (!fotos.Active() || fotos.IsEmpty())
        return;
    if (!Dialogs().Question(u"Deseja retirar essa foto da galeria?"_s))
        return;
    fotos.CheckBrowseMode();
    fotos.Delete();
    mostrarFoto();
}

// Inserted at index 1 of pcClientes with a page control of its own holding Descrição, Tributárias
// and Componentes.
void TcadProdutos::montarInformacoes()
{
    TdtmOvani *ovani = dtmOvani();
    tsInformacoes = pcClientes->InsertPage(1, u"tsInformacoes"_s, u"Informações"_s);
    pcInformacoes = new PageControl(tsInformacoes);
    pcInformacoes->setObjectName(u"pcInformacoes"_s);
    (new QVBoxLayout(tsInformacoes))->addWidget(pcInformacoes);

    tsDescricao = pcInformacoes->AddPage(u"tsDescricao"_s, u"Descrição"_s);
    QWidget *d = tsDescricao;
    chkComponentes = NovoCheck(d, u"chkComponentes"_s, u"Produto Formado por Componentes"_s, dtsDB,
                               u"TP_COMPONENTES"_s);
    chkLote = NovoCheck(d, u"chkLote"_s, u"Lote"_s, dtsDB, u"TP_LOTE"_s);
    auto *descricao = new QGridLayout(d);
    LinhaRotulada(descricao, 0, {{u"Descrição Reduzida"_s,
                                  NovoEdit(d, u"edtDescricaoReduzida"_s, dtsDB, u"TX_DESCRICAO_REDUZIDA"_s)},
                                 {u"Conteúdo"_s, NovoEdit(d, u"edtConteudo"_s, dtsDB, u"TX_CONTEUDO"_s)}});
    descricao->addWidget(new QLabel(u"Descrição Completa"_s, d), 1, 0);
    descricao->addWidget(NovoMemo(d, u"edtDescricaoCompleta"_s, dtsDB, u"TL_DESCRICAO_COMPLETA"_s), 1, 1, 1, 3);
    LinhaRotulada(descricao, 2,
                  {{u"Conta de Despesa"_s, lookupProduto(d, u"cmbContaDespesa"_s, dtsDB, u"TX_CONTA_DESPESA"_s)},
                   {u"Norma Técnica"_s, NovoEdit(d, u"edtNormaTecnica"_s, dtsDB, u"TX_NORMA_TECNICA"_s)}});
    LinhaRotulada(descricao, 3, {{u"Garantia (dias)"_s, NovoEdit(d, u"edtGarantia"_s, dtsDB, u"NR_GARANTIA"_s)},
                                 {u"Atalho"_s, NovoEdit(d, u"edtAtalho"_s, dtsDB, u"CD_ATALHO"_s)}});
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(NovoCheck(d, u"chkSerie"_s, u"Número de Série"_s, dtsDB, u"TP_SERIE"_s));
    marcas->addWidget(NovoCheck(d, u"chkGarantia"_s, u"Garantia"_s, dtsDB, u"TP_GARANTIA"_s));
    marcas->addWidget(chkComponentes);
    marcas->addWidget(chkLote);
    marcas->addWidget(NovoCheck(d, u"chkBalanca"_s, u"Produto Calculado na Balança"_s, dtsDB, u"TP_BALANCA"_s));
    descricao->addLayout(marcas, 4, 0, 1, 4);
    descricao->setRowStretch(5, 1);
    descricao->setColumnStretch(1, 1);
    descricao->setColumnStretch(3, 1);

    tsTributarias = pcInformacoes->AddPage(u"tsTributarias"_s, u"Tributárias"_s);
    QWidget *t = tsTributarias;
    auto *tributarias = new QGridLayout(t);
    LinhaRotulada(tributarias, 0,
                  {{u"NCM"_s, NovoEdit(t, u"edtClassificacaoFiscal"_s, dtsDB, u"CD_CLASSIFICACAO_FISCAL"_s)},
                   {u"Situação Tributária"_s,
                    NovoEdit(t, u"edtSituacaoTributaria"_s, dtsDB, u"CD_SITUACAO_TRIBUTARIA"_s)}});
    LinhaRotulada(tributarias, 1, {{u"CSOSN"_s, NovoEdit(t, u"edtCSOSN"_s, dtsDB, u"CD_CSOSN"_s)},
                                   {u"IPI Venda (%)"_s, NovoEdit(t, u"edtIPIVenda"_s, dtsDB, u"PR_IPI_VENDA"_s)}});
    LinhaRotulada(tributarias, 2, {{u"CFOP"_s, lookupProduto(t, u"cmbCFOP"_s, dtsDB, u"TX_CFOP"_s)}});
    tributarias->setRowStretch(3, 1);
    tributarias->setColumnStretch(1, 1);
    tributarias->setColumnStretch(3, 1);

    tsComponentes = pcInformacoes->AddPage(u"tsComponentes"_s, u"Componentes"_s);
    grdComponentes = MontarGradeEditavel(tsComponentes, &ovani->tblProdutosComponentes, u"Componentes"_s,
                                         u"btnNovoComponente"_s, u"Componente"_s)
                         .grade;
    grdComponentes->AddColumn(u"NR_ITEM"_s, 5, u"Item"_s);
    ColunaLookup(grdComponentes, u"TX_PRODUTO"_s, 40, u"Componente"_s);
    grdComponentes->AddColumn(u"TX_UNIDADE"_s, 6, u"Unidade"_s);
    grdComponentes->AddColumn(u"NR_QUANTIDADE"_s, 10, u"Quantidade"_s);
    // Leaving the quantity column with a quantity of zero or less shows the warning and returns
    // the selection to that column; the row is kept. For example, 0 or -2 is stopped and 0.5
    // passes.
    grdComponentes->OnColExit = [this] {
        Query &componentes = dtmOvani()->tblProdutosComponentes;
        if (grdComponentes->SelectedField() != u"NR_QUANTIDADE" || !EmEdicao(componentes))
            return;
        if (componentes.FieldByName(u"NR_QUANTIDADE"_s).AsFloat() <= 0) {
            Dialogs().Warning(u"A quantidade deve ser maior que 1"_s);
            grdComponentes->SetSelectedField(u"NR_QUANTIDADE"_s);
        }
    };
    // Clicking the components flag shows or hides the Componentes tab at once, without waiting for
    // a data change.
    OnClick(chkComponentes, [this] { mostrarPaginas(); });
}

// Inserted at index 3: the composition grid with quantity, cost total and unit cost, then the
// process grid. The two cost edits are read-only, so only the button's calculation changes them.
void TcadProdutos::montarFabricacao()
{
    TdtmGorvash *gorvash = dtmGorvash();
    tsFabricacao = pcClientes->InsertPage(3, u"tsFabricacao"_s, u"&Fabricação"_s);
    QWidget *p = tsFabricacao;
    QGroupBox *grpComposicao = NovoGrupo(p, u"grpComposicao"_s, u" Composição "_s);
    grdComposicao = MontarGradeEditavel(grpComposicao, &gorvash->tblProdutosComposicao, u"Composicao"_s,
                                        u"btnNovaComposicao"_s, u"Composicao"_s)
                        .grade;
    ColunaLookup(grdComposicao, u"TX_PRODUTO"_s, 34, u"Produto"_s);
    grdComposicao->AddColumn(u"TX_UNIDADE"_s, 6, u"Unidade"_s);
    grdComposicao->AddColumn(u"NR_QUANTIDADE"_s, 10, u"Quantidade"_s);
    grdComposicao->AddColumn(u"NR_PERDA"_s, 8, u"Perda"_s);
    grdComposicao->AddColumn(u"VL_UNITARIO"_s, 10, u"Unitário"_s, true);
    grdComposicao->AddColumn(u"VL_TOTAL"_s, 10, u"Total"_s, true);
    edtQuantidadeFabricada = NovoEdit(p, u"edtQuantidadeFabricada"_s, dtsDB, u"NR_FABRICACAO_QUANTIDADE"_s);
    edtCustoFabricacao = NovoEdit(p, u"edtCustoFabricacao"_s, dtsDB, u"VL_FABRICACAO_CUSTO"_s);
    edtCustoFabricacao->setReadOnly(true);
    edtCustoUnitarioFabricacao = NovoEdit(p, u"edtCustoUnitarioFabricacao"_s, dtsDB, u"VL_FABRICACAO_UNITARIO"_s);
    edtCustoUnitarioFabricacao->setReadOnly(true);
    btnAtualizarCusto = NovoBotao(p, u"btnAtualizarCusto"_s, u"Atualizar Preço de Custo"_s);
    OnClick(btnAtualizarCusto, [] { CalcularPrecoFabricacao(); });

    QGroupBox *grpProcesso = NovoGrupo(p, u"grpProcesso"_s, u" Processo "_s);
    grdProcesso = MontarGradeEditavel(grpProcesso, &gorvash->tblProdutosProcessos, u"Processo"_s,
                                      u"btnNovoProcesso"_s, u"Processo"_s)
                      .grade;
    grdProcesso->AddColumn(u"NR_SEQUENCIA"_s, 5, u"Seq."_s);
    // An operation or machine typed that its list lacks joins the list.
    for (const auto &[campo, titulo, lista] : {std::tuple{u"TX_OPERACAO"_s, u"Operação"_s, &gorvash->tblOperacoes},
                                               std::tuple{u"TX_MAQUINA"_s, u"Máquina"_s, &gorvash->tblMaquinas}}) {
        // The pointer is copied to tabela, so the handler keeps the query itself rather than a
        // binding into the loop's temporary tuple.
        Query *tabela = lista;
        ColunaLookup(grdProcesso, campo, 20, titulo)->OnNotInList =
            [tabela](const QString &texto, bool &aceitar) {
                // Blank text is refused; any other text joins the list without a question, unlike
                // the class combo.
                if (texto.trimmed().isEmpty())
                    return;
                AcrescentarNaLista(*tabela, u"TX_DESCRICAO"_s, texto);
                aceitar = true;
            };
    }
    grdProcesso->AddColumn(u"HR_TEMPO"_s, 8, u"Tempo"_s);
    grdProcesso->AddColumn(u"TL_DESCRICAO"_s, 30, u"Descrição"_s);

    auto *fabricacao = new QGridLayout(p);
    fabricacao->addWidget(grpComposicao, 0, 0, 1, 8);
    LinhaRotulada(fabricacao, 1, {{u"Quantidade Fabricada"_s, edtQuantidadeFabricada},
                                  {u"Valor de Custo Total"_s, edtCustoFabricacao},
                                  {u"Valor de Custo Unitário"_s, edtCustoUnitarioFabricacao}});
    fabricacao->addWidget(btnAtualizarCusto, 1, 6);
    // The two print buttons sit beside rows 1 and 3, the quantity row and the process version row.
    btnImprimirComposicao = NovoBotao(p, u"btnImprimirComposicao"_s, u"Imprimir"_s);
    OnClick(btnImprimirComposicao, [this] { ImprimirComposicao(); });
    btnImprimirProcesso = NovoBotao(p, u"btnImprimirProcesso"_s, u"Imprimir"_s);
    OnClick(btnImprimirProcesso, [this] { ImprimirProcesso(); });
    fabricacao->addWidget(btnImprimirComposicao, 1, 7);
    fabricacao->addWidget(btnImprimirProcesso, 3, 7);
    fabricacao->addWidget(grpProcesso, 2, 0, 1, 8);
    LinhaRotulada(fabricacao, 3, {{u"Versão do Processo"_s,
                                   NovoEdit(p, u"edtProcessoVersao"_s, dtsDB, u"TX_PROCESSO_VERSAO"_s)}});
    fabricacao->setRowStretch(0, 1);
    fabricacao->setRowStretch(2, 1);
}

// Inserted at index 4: the product's lots, with a tick column for TP_IMPRIMIR.
void TcadProdutos::montarLotes()
{
    TdtmOvani *ovani = dtmOvani();
    tsLotes = pcClientes->InsertPage(4, u"tsLotes"_s, u"&Lotes"_s);
    grdLotes = MontarGradeEditavel(tsLotes, &ovani->tblProdutosLotes, u"Lotes"_s, u"btnNovoLote"_s, u"Lote"_s).grade;
    grdLotes->SetColumns({{u"CD_LOTE"_s, 10, u"Lote"_s},
                          {u"DT_FABRICACAO"_s, 10, u"Fabricação"_s},
                          {u"DT_ENTRADA"_s, 10, u"Entrada"_s},
                          {u"TX_VALIDADE"_s, 10, u"Validade"_s},
                          {u"NR_TOTAL_FABRICADO"_s, 10, u"Fabricado"_s}});
    ColunasMarcadas(grdLotes, {{u"TP_IMPRIMIR"_s, u"Imprimir"_s}});
    btnEtiquetas = NovoBotao(tsLotes, u"btnEtiquetas"_s, u"Etiquetas"_s);
    // The enabled state is fixed here, so AbrirEtiquetasProdutos must be assigned before the
    // window is built.
    btnEtiquetas->setEnabled(static_cast<bool>(AbrirEtiquetasProdutos));
    OnClick(btnEtiquetas, [this] { ImprimirEtiquetasLote(); });
    btnSeries = NovoBotao(tsLotes, u"btnSeries"_s, u"Números de Série"_s);
    OnClick(btnSeries, [this] {
        // The serial numbers window opens only when the product has lots.
        if (dtmOvani()->tblProdutosLotes.IsEmpty())
            return;
        (new TcadProdutosSeries(this))->ShowModal();
    });
    tsLotes->layout()->addItem(LinhaBotoes({btnEtiquetas, btnSeries}));
}

// Nothing happens without the label opener, a product row, or an open lot table with rows.
void TcadProdutos::ImprimirEtiquetasLote()
{
    Query &produtos = produtosDaJanela();
    Query &lotes = dtmOvani()->tblProdutosLotes;
    if (!AbrirEtiquetasProdutos || produtos.IsEmpty() || !lotes.Active() || lotes.IsEmpty())
        return;
    WaitCursor ampulheta;
    // Product and lot ids are kept so the same rows can be found after the label window.
    const QVariant produto = produtos.FieldByName(u"ID_PRODUTO"_s).Value();
    const QVariant lote = lotes.FieldByName(u"ID_LOTE"_s).Value();
    // One label per unit made, rounded down; for example, 12.7 gives 12 labels.
    const double etiquetas = std::floor(lotes.FieldByName(u"NR_TOTAL_FABRICADO"_s).AsFloat());
    if (!EmEdicao(produtos))
        produtos.Edit();
    produtos.FieldByName(u"TP_IMPRIMIR"_s).SetAsString(u"S"_s);
    produtos.FieldByName(u"NR_ETIQUETAS"_s).SetAsFloat(etiquetas);
    AbrirEtiquetasProdutos(this);
    // The label window posts the product and moves over the products: the
    // mark comes off this product, found again with its lot.
    if (produtos.FieldByName(u"ID_PRODUTO"_s).Value() != produto)
        produtos.Locate(u"ID_PRODUTO"_s, produto);
    if (lotes.Active() && lotes.FieldByName(u"ID_LOTE"_s).Value() != lote)
        lotes.Locate(u"ID_LOTE"_s, lote);
    // The mark comes off in an edit left open: TP_IMPRIMIR back to N and NR_ETIQUETAS cleared, not
    // posted here.
    if (!EmEdicao(produtos))
        produtos.Edit();
    produtos.FieldByName(u"TP_IMPRIMIR"_s).SetAsString(u"N"_s);
    produtos.FieldByName(u"NR_ETIQUETAS"_s).Clear();
}

// Inserted at index 5: the stock rows of the product, the stock unit and decimals, and the
// purchase and manufacture units. The operation combos both show and store X or /.
void TcadProdutos::montarEstoque()
{
    TdtmOvani *ovani = dtmOvani();
    tsEstoque = pcClientes->InsertPage(5, u"tsEstoque"_s, u"&Estoque"_s);
    QWidget *p = tsEstoque;
    QGroupBox *grpEstoques = NovoGrupo(p, u"grpEstoques"_s, u" Estoques "_s);
    grdEstoques = MontarGradeEditavel(grpEstoques, &ovani->tblProdutosEstoques, u"Estoques"_s, u"btnNovoEstoque"_s,
                                      u"Estoque"_s)
                      .grade;
    ColunaLookup(grdEstoques, u"TX_ESTOQUE"_s, 24, u"Estoque"_s);
    grdEstoques->AddColumn(u"TX_ENDERECAMENTO"_s, 14, u"Endereçamento"_s);
    grdEstoques->AddColumn(u"NR_ESTOQUE_MAXIMO"_s, 10, u"Máximo"_s);
    grdEstoques->AddColumn(u"NR_ESTOQUE_MINIMO"_s, 10, u"Mínimo"_s);
    btnAtualizarEstoques = NovoBotao(p, u"btnAtualizarEstoques"_s, u"Atualizar Estoques"_s);
    // Runs the stock update under a wait cursor.
    OnClick(btnAtualizarEstoques, [this] { AtualizarEstoques(); });
    auto *estoque = new QGridLayout(p);
    estoque->addWidget(grpEstoques, 0, 0, 1, 6);
    estoque->addWidget(btnAtualizarEstoques, 1, 5);
    LinhaRotulada(estoque, 2, {{u"Unidade de Estoque"_s,
                                NovoEdit(p, u"edtUnidadeEstoque"_s, dtsDB, u"TX_UNIDADE_ESTOQUE"_s)},
                               {u"Decimais"_s, NovoEdit(p, u"edtDecimais"_s, dtsDB, u"NR_DECIMAIS"_s)}});
    estoque->addWidget(NovoCheck(p, u"chkEstoque"_s, u"Produto Específico por Estoque"_s, dtsDB, u"TP_ESTOQUE"_s),
                       2, 4, 1, 2);
    LinhaRotulada(estoque, 3, {{u"Unidade de Compra"_s, NovoEdit(p, u"edtUnidadeCompra"_s, dtsDB, u"TX_UNIDADE_COMPRA"_s)},
                               {u"Fator"_s, NovoEdit(p, u"edtFatorCompra"_s, dtsDB, u"NR_FATOR_COMPRA"_s)},
                               {u"Operação"_s, NovoCombo(p, u"cmbFatorCompra"_s, dtsDB, u"TP_FATOR_COMPRA"_s,
                                                         {u"X"_s, u"/"_s}, {u"X"_s, u"/"_s})}});
    LinhaRotulada(estoque, 4,
                  {{u"Unidade de Fabricação"_s,
                    NovoEdit(p, u"edtUnidadeFabricacao"_s, dtsDB, u"TX_UNIDADE_FABRICACAO"_s)},
                   {u"Fator"_s, NovoEdit(p, u"edtFatorFabricacao"_s, dtsDB, u"NR_FATOR_FABRICACAO"_s)},
                   {u"Operação"_s, NovoCombo(p, u"cmbFatorFabricacao"_s, dtsDB, u"TP_FATOR_FABRICACAO"_s,
                                             {u"X"_s, u"/"_s}, {u"X"_s, u"/"_s})}});
    estoque->setRowStretch(0, 1);
    estoque->setColumnStretch(1, 1);
    estoque->setColumnStretch(3, 1);
}

// Inserted at index 6: the product's purchases by supplier, with date and value before the
// supplier lookup.
void TcadProdutos::montarCompras()
{
    tsCompras = pcClientes->InsertPage(6, u"tsCompras"_s, u"&Compras"_s);
    grdFornecedores = MontarGradeEditavel(tsCompras, &dtmOvani()->tblProdutosFornecedores, u"Fornecedores"_s,
                                          u"btnNovoFornecedor"_s, u"Fornecedor"_s)
                          .grade;
    grdFornecedores->SetColumns({{u"DT_COMPRA"_s, 10, u"Compra"_s}, {u"VL_COMPRA"_s, 10, u"Valor"_s}});
    ColunaLookup(grdFornecedores, u"TX_FORNECEDOR"_s, 30, u"Fornecedor"_s);
    grdFornecedores->AddColumn(u"CD_PRODUTO_FORNECEDOR"_s, 14, u"Código no Fornecedor"_s);
}

// Inserted at index 7: narrows the products query by supplier and manufacturer, or back to the
// active products. Its read-only grid shares dtsDB, so it lists the same rows the other pages move
// through.
void TcadProdutos::montarSelecionar()
{
    tsSelecionar = pcClientes->InsertPage(7, u"tsSelecionar"_s, u"Selecionar"_s);
    QWidget *p = tsSelecionar;
    cmbSelFornecedor = NovaEscolhaLookup(p, u"cmbSelFornecedor"_s,
                                         dtmOvani()->tblProdutosFornecedores.FieldByName(u"TX_FORNECEDOR"_s));
    cmbSelFabricante = NovaEscolhaLookup(p, u"cmbSelFabricante"_s, produtosDaJanela().FieldByName(u"TX_FABRICANTE"_s));
    btnSelecionar = NovoBotao(p, u"btnSelecionar"_s, u"Selecionar"_s);
    OnClick(btnSelecionar, [this] {
        RefuseWhileEditing();
        // KeyValue().toInt() gives 0 for a combo with no choice; that 0 is passed on as it is.
        SelecionarProdutosFornecedorFabricante(produtosDaJanela(), cmbSelFornecedor->KeyValue().toInt(),
                                               cmbSelFabricante->KeyValue().toInt());
    });
    btnTodos = NovoBotao(p, u"btnTodos"_s, u"Todos"_s);
    OnClick(btnTodos, [this] {
        RefuseWhileEditing();
        SelecionarProdutosAtivos(produtosDaJanela());
    });
    DBGrid *grade = new DBGrid(p);
    grade->setObjectName(u"grdSelecionados"_s);
    grade->SetDataSource(dtsDB);
    grade->SetReadOnly(true);
    grade->SetColumns({{u"CD_PRODUTO"_s, 10, u"Código"_s},
                       {u"TX_DESCRICAO"_s, 40, u"Descrição"_s},
                       {u"VL_CUSTO"_s, 10, u"Custo"_s},
                       {u"VL_VENDA_A"_s, 10, u"Venda"_s},
                       {u"CD_EAN"_s, 14, u"EAN"_s},
                       {u"CD_PRODUTO_FABRICANTE"_s, 14, u"Fabricante"_s}});
    // A double-click goes to the first page, on the row chosen.
    grade->OnDblClick = [this] { pcClientes->SetActivePageIndex(0); };
    auto *selecionar = new QGridLayout(p);
    LinhaRotulada(selecionar, 0, {{u"Fornecedor"_s, cmbSelFornecedor}, {u"Fabricante"_s, cmbSelFabricante}});
    selecionar->addLayout(LinhaBotoes({btnSelecionar, btnTodos}), 0, 4);
    selecionar->addWidget(grade, 1, 0, 1, 5);
    selecionar->setRowStretch(1, 1);
    selecionar->setColumnStretch(1, 1);
    selecionar->setColumnStretch(3, 1);
}

// The search grid and a choice of field go on TabSheet2. Choices 0 and 4 reselect the products
// query by description or supplier code; choices 1 to 3 only refresh it, while TabSheet2Show sorts
// and searches by that column.
void TcadProdutos::montarProcurar()
{
    SetSearchColumns({{u"CD_PRODUTO"_s, 10, u"Código"_s},
                      {u"TX_DESCRICAO"_s, 40, u"Descrição"_s},
                      {u"VL_CUSTO"_s, 10, u"Custo"_s},
                      {u"VL_VENDA_A"_s, 10, u"Venda"_s},
                      {u"CD_EAN"_s, 14, u"EAN"_s},
                      {u"CD_PRODUTO_FABRICANTE"_s, 14, u"Fabricante"_s}},
                     u"TX_DESCRICAO"_s);
    grdProcurar->OnDblClick = [this] { pcClientes->SetActivePageIndex(0); };
    rgpProcurar = new QComboBox(TabSheet2);
    rgpProcurar->setObjectName(u"rgpProcurar"_s);
    rgpProcurar->addItems({u"Descrição"_s, u"Código no Estoque"_s, u"Código EAN"_s, u"Código no Fabricante"_s,
                           u"Código no Fornecedor"_s});
    btnProcurarSelecionar = NovoBotao(TabSheet2, u"btnProcurarSelecionar"_s, u"Selecionar"_s);
    OnClick(btnProcurarSelecionar, [this] {
        RefuseWhileEditing();
        const QString texto = edtProcurar->text();
        if (rgpProcurar->currentIndex() == 0)
            SelecionarProdutosDescricao(produtosDaJanela(), texto);
        else if (rgpProcurar->currentIndex() == 4)
            SelecionarProdutosCodigoFornecedor(produtosDaJanela(), texto);
        else
            produtosDaJanela().Refresh();
    });
    QPushButton *todos = NovoBotao(TabSheet2, u"btnProcurarTodos"_s, u"Todos"_s);
    OnClick(todos, [this] {
        RefuseWhileEditing();
        SelecionarProdutosAtivos(produtosDaJanela());
    });
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(u" Procurar por: "_s, TabSheet2));
    linha->addWidget(rgpProcurar);
    linha->addStretch(1);
    linha->addWidget(btnProcurarSelecionar);
    linha->addWidget(todos);
    if (auto *caixa = qobject_cast<QBoxLayout *>(TabSheet2->layout()))
        caixa->insertLayout(0, linha);
    // Changing the choice runs TabSheet2Show through RunEvent, so the sort and search field follow
    // the combo at once.
    connect(rgpProcurar, &QComboBox::currentIndexChanged, this, [this] { RunEvent([this] { TabSheet2Show(); }); });
}

void TcadProdutos::montarMenu()
{
    // The menu bar becomes the layout's menu bar at the end of montarMenu.
    mnuPrincipal = new QMenuBar(this);
    mnuPrincipal->setObjectName(u"mnuPrincipal"_s);
    QMenu *situacao = mnuPrincipal->addMenu(u"Selecionar Situação"_s);
    // Every item made by item() is checkable and in this one exclusive group, the selection item
    // included, so ticking one unticks the others.
    auto *grupo = new QActionGroup(this);
    const auto item = [this, grupo](QMenu *menu, const QString &nome, const QString &texto, std::function<void()> acao) {
        QAction *novo = menu->addAction(texto);
        novo->setObjectName(nome);
        novo->setCheckable(true);
        grupo->addAction(novo);
        // Item handlers run through RunEvent.
        connect(novo, &QAction::triggered, this, [this, acao] { RunEvent(acao); });
        return novo;
    };
    mnuAtivos = item(situacao, u"mnuAtivos"_s, u"Ativos"_s, [this] { SelecionarSituacao(u"A"_s); });
    mnuInativos = item(situacao, u"mnuInativos"_s, u"Inativos"_s, [this] { SelecionarSituacao(u"I"_s); });
    QMenu *selecionar = mnuPrincipal->addMenu(u"Selecionar Produtos"_s);
    mnuUsamNaComposicao =
        item(selecionar, u"mnuUsamNaComposicao"_s, u"Que usem este produto na composição"_s, [this] {
            RefuseWhileEditing();
            Query &produtos = produtosDaJanela();
            if (!produtos.IsEmpty())
                SelecionarProdutosComComponente(produtos, produtos.FieldByName(u"ID_PRODUTO"_s).AsInteger());
        });
    QMenu *opcoes = mnuPrincipal->addMenu(u"Opções"_s);
    // Options entries each call RefuseWhileEditing before opening their window or run.
    const auto companheiro = [this, opcoes](const QString &nome, const QString &texto, std::function<void()> abrir) {
        QAction *acao = opcoes->addAction(texto);
        acao->setObjectName(nome);
        connect(acao, &QAction::triggered, this, [this, abrir] {
            RunEvent([this, abrir] {
                RefuseWhileEditing();
                abrir();
            });
        });
    };
    companheiro(u"mnuReajustarPrecos"_s, u"Reajustar Preços de Compra"_s, [this] {
        // The adjustment walks the selection; the window then shows the product it showed.
        const int atual = produtosDaJanela().FieldByName(u"ID_PRODUTO"_s).AsInteger();
        (new TfrmReajustePrecoCompra(this))->ShowModal();
        produtosDaJanela().Locate(u"ID_PRODUTO"_s, atual);
    });
    companheiro(u"mnuAcoesEmLote"_s, u"Ações em Lote"_s, [this] { (new TfrmAcoesEmLote(this))->ShowModal(); });
    companheiro(u"mnuAtualizarFabricacao"_s, u"Atualizar Preços de Fabricação"_s, [] {
        {
            // Between products the window is painted again; clicks and keys
            // wait until the run has ended.
            WaitCursor ampulheta;
            AtualizarPrecosFabricacao([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        }
        // Shown after the wait cursor's scope has closed.
        Dialogs().ShowMessage(u"Fim da Atualização dos Preços de Fabricação"_s);
    });
    companheiro(u"mnuGerarGrade"_s, u"Gerar Grade"_s, [this] { (new TcadProdutosGrades(this))->ShowModal(); });
    layout()->setMenuBar(mnuPrincipal);
}

void TcadProdutos::ligarVerificacoes()
{
    // While the group box has the focus it lists the groups of the class
    // chosen (all of them when none is).
    ControlEvents::Of(cmbGrupo).OnEnter = [this] {
        // Any filter left from before is dropped first. The new FiltroTemporario lives in
        // m_gruposDaClasse until the exit handler resets it; for class 7 its text is ID_CLASSE =
        // 7.
        m_gruposDaClasse.reset();
        const Field &classe = produtosDaJanela().FieldByName(u"ID_CLASSE"_s);
        if (!classe.IsNull())
            m_gruposDaClasse = std::make_unique<FiltroTemporario>(
                dtmOvani()->tblGrupos, u"ID_CLASSE = %1"_s.arg(classe.AsInteger()), u"ID_GRUPO"_s);
    };
    ControlEvents::Of(cmbGrupo).OnExit = [this] { m_gruposDaClasse.reset(); };
    // Duplicate description and manufacturer code are looked for only while inserting, and only
    // for a non-empty value.
    ControlEvents::Of(edtDescricao).OnExit = [this] {
        if (produtosDaJanela().State() == DatasetState::Insert && !textoProduto(u"TX_DESCRICAO"_s).isEmpty())
            continuarComDuplicado(u"TX_DESCRICAO"_s, u"Descrição JÁ CADASTRADA para o código "_s);
    };
    ControlEvents::Of(edtEAN).OnExit = [this] { verificarEan(); };
    ControlEvents::Of(edtCodigoFabricante).OnExit = [this] {
        if (produtosDaJanela().State() == DatasetState::Insert && !textoProduto(u"CD_PRODUTO_FABRICANTE"_s).isEmpty())
            continuarComDuplicado(u"CD_PRODUTO_FABRICANTE"_s, u"CÓDIGO DE FABRICANTE JÁ CADASTRADO para o código "_s);
    };
    ControlEvents::Of(edtCodigo).OnExit = [this] { verificarCodigo(); };
    // Leaving a sale price edit calls CalcularMargens and leaving a margin edit calls
    // CalcularPrecos; the fixed cost and ICMS edits call CalcularPrecos and then CalcularMargens.
    const auto precos = [] { dtmOvani()->CalcularPrecos(); };
    const auto margens = [] { dtmOvani()->CalcularMargens(); };
    for (DBEdit *venda : edtVendas)
        ControlEvents::Of(venda).OnExit = margens;
    ControlEvents::Of(edtVendaA).OnExit = margens;
    for (DBEdit *margem : edtMargens)
        ControlEvents::Of(margem).OnExit = precos;
    ControlEvents::Of(edtMargemA).OnExit = precos;
    const auto custo = [] {
        dtmOvani()->CalcularPrecos();
        dtmOvani()->CalcularMargens();
    };
    ControlEvents::Of(edtCustoFixo).OnExit = custo;
    ControlEvents::Of(edtICMSCompra).OnExit = custo;
}

// ProdutoComValor gives the code of a product already holding the value. With none, or when the
// user chooses to go on, the insert continues and true is returned. Otherwise the insert is
// cancelled on the query and through the base class's cancel, and false is returned; no caller
// here uses the result.
bool TcadProdutos::continuarComDuplicado(const QString &coluna, const QString &mensagem)
{
    Query &produtos = produtosDaJanela();
    const std::optional<QString> codigo = ProdutoComValor(coluna, textoProduto(coluna));
    if (!codigo || Dialogs().Question(mensagem + *codigo + u". Deseja continuar cadastrando?"_s))
        return true;
    produtos.Cancel();
    TmstCadastro::btnCancelarClick();
    return false;
}

// The edit's text is read, not the field, so a value still being typed is checked. By trimmed
// length: under 5 is refused and focus goes back; exactly 5 or 13 passes silently; 6 to 12, or
// over 13, only warns. For example, 7891 is refused, 12345 passes and 789100 warns. While
// inserting, the duplicate check then runs.
void TcadProdutos::verificarEan()
{
    const QString ean = edtEAN->text().trimmed();
    if (ean.isEmpty() || !EmEdicao(produtosDaJanela()))
        return;
    const qsizetype tamanho = ean.size();
    if (tamanho < 5) {
        Dialogs().Warning(u"NÃO SÃO PERMITIDOS CÓDIGOS EAN COM MENOS DE 5 DÍGITOS"_s);
        FocusRefused(edtEAN);
    } else if (tamanho > 5 && tamanho < 13) {
        Dialogs().Warning(u"ESTE CÓDIGO EAN NÃO SEGUE O PADRÃO DE 13 DÍGITOS"_s);
    } else if (tamanho > 13) {
        Dialogs().Warning(u"ESTE CÓDIGO EAN TEM MAIS DE 13 DÍGITOS - POR FAVOR VERIFIQUE"_s);
    }
    if (produtosDaJanela().State() == DatasetState::Insert)
        continuarComDuplicado(u"CD_EAN"_s, u"Código EAN JÁ CADASTRADO para o código "_s);
}

void TcadProdutos::verificarCodigo()
{
    Query &produtos = produtosDaJanela();
    const QString codigo = textoProduto(u"CD_PRODUTO"_s);
    if (codigo.isEmpty() || !EmEdicao(produtos))
        return;
    const std::optional<ProdutoEncontrado> outro =
        OutroProdutoComCodigo(codigo, produtos.FieldByName(u"ID_PRODUTO"_s).AsInteger());
    if (!outro)
        return;
    const QString situacao = outro->situacao == u"A" ? u"Ativo"_s : outro->situacao == u"I" ? u"Inativo"_s : QString();
    Dialogs().Warning(u"Este código já está cadastrado para o produto: \r\r"_s + outro->descricao
                      + u"\r\rSituação: "_s + situacao);
    FocusRefused(edtCodigo);
}

// After the base FormShow, the code box is set up for OVN_PRODUTOS and the Formatos tab is shown
// for one module value only. Each price table label gets the name at its index with a space on
// each side. An index past the list's end gets an empty name, since QStringList::value returns an
// empty string.
void TcadProdutos::FormShow()
{
    TmstCadastro::FormShow();
    PrepararCaixaNumero(edtCodigo, u"OVN_PRODUTOS"_s);
    pcClientes->SetTabWidth(96);
    tsFormatos->SetTabVisible(dtmSistema()->Modulo == u"SOLVETA");
    const QStringList nomes = NomesTabelasPreco();
    for (int i = 0; i < lblTabelas.size(); ++i)
        lblTabelas[i]->setText(u" "_s + nomes.value(i) + u" "_s);
}

// Every data change of the window's source also decides again which pages show.
void TcadProdutos::dtsDBDataChange()
{
    TmstCadastro::dtsDBDataChange();
    mostrarPaginas();
}

// With the query closed or no rows, every flag reads false and the optional tabs hide. Compras,
// Componentes and Lotes follow their S flags, and Tamanhos shows when the product has a size.
// Fabricação needs both its flag and the access right.
void TcadProdutos::mostrarPaginas()
{
    Query &produtos = produtosDaJanela();
    const bool ativo = produtos.Active() && !produtos.IsEmpty();
    const auto marcado = [&](const char16_t *campo) {
        return ativo && produtos.FieldByName(QString::fromUtf16(campo)).AsString() == u"S";
    };
    tsCompras->SetTabVisible(marcado(u"TP_COMPRAS"));
    tsComponentes->SetTabVisible(marcado(u"TP_COMPONENTES"));
    tsLotes->SetTabVisible(marcado(u"TP_LOTE"));
    tsTamanhos->SetTabVisible(ativo && !produtos.FieldByName(u"ID_TAMANHO"_s).IsNull());
    // The page follows the flag and the access right (the original showed it
    // in every case after computing this).
    tsFabricacao->SetTabVisible(marcado(u"TP_FABRICACAO") && dtmSistema()->TemAcesso(u"OVN.01.07.10"_s));
}

// Choices 0 to 3 map in order to the four columns in campos. Choice 4, the supplier code, has no
// column here and leaves the sort and search field as they were. The sort changes only when not
// editing.
void TcadProdutos::TabSheet2Show()
{
    static const char16_t *const campos[] = {u"TX_DESCRICAO", u"CD_PRODUTO", u"CD_EAN", u"CD_PRODUTO_FABRICANTE"};
    const int escolha = rgpProcurar->currentIndex();
    if (escolha >= 0 && escolha < 4) {
        const QString campo = QString::fromUtf16(campos[escolha]);
        if (!Editing())
            produtosDaJanela().SetSortField(campo);
        edtProcurar->SetSearchField(campo);
    }
    TmstCadastro::TabSheet2Show();
}

// After the base class a row is appended. When the system module matches one of the four table
// rows, that row sets the purchase, sale and manufacture flags: for example, a row of S, N, S
// ticks purchases and manufacture but not sales. Other modules leave the flags as appended.
void TcadProdutos::btnNovoClick()
{
    TmstCadastro::btnNovoClick();
    Query &produtos = produtosDaJanela();
    produtos.Append();
    const QString modulo = dtmSistema()->Modulo;
    struct Usos {
        const char16_t *modulo;
        const char16_t *compras;
        const char16_t *vendas;
        const char16_t *fabricacao;
    };
    for (const Usos &usos : {Usos{u"OVANI", u"S", u"S", u"N"}, Usos{u"ZENTHOR", u"S", u"S", u"N"},
                             Usos{u"GORVASH", u"S", u"N", u"S"}, Usos{u"YELTO", u"S", u"N", u"N"}}) {
        if (modulo != QStringView(usos.modulo))
            continue;
        produtos.FieldByName(u"TP_COMPRAS"_s).SetAsString(QString::fromUtf16(usos.compras));
        produtos.FieldByName(u"TP_VENDAS"_s).SetAsString(QString::fromUtf16(usos.vendas));
        produtos.FieldByName(u"TP_FABRICACAO"_s).SetAsString(QString::fromUtf16(usos.fabricacao));
    }
    // The first page and the description get the focus before Abort() ends the handler.
    pcClientes->SetActivePageIndex(0);
    edtDescricao->setFocus();
    Abort();
}

// Checks follow the base class's confirm. A blank description, after trimming, returns to the
// first page with focus refused and Abort(). A blank stock unit is refused only when the product
// has stock rows, and brings the Estoque page forward.
void TcadProdutos::btnConfirmarClick()
{
    TmstCadastro::btnConfirmarClick();
    if (textoProduto(u"TX_DESCRICAO"_s).trimmed().isEmpty()) {
        Dialogs().Warning(u"Não é possível cadastrar um produto sem a DESCRIÇÃO"_s);
        pcClientes->SetActivePageIndex(0);
        FocusRefused(edtDescricao);
        Abort();
    }
    if (textoProduto(u"TX_UNIDADE_ESTOQUE"_s).trimmed().isEmpty() && !dtmOvani()->tblProdutosEstoques.IsEmpty()) {
        Dialogs().Warning(u"Informe a UNIDADE DE ESTOQUE"_s);
        pcClientes->SetActivePage(tsEstoque);
        if (auto *unidade = tsEstoque->findChild<QWidget *>(u"edtUnidadeEstoque"_s))
            FocusRefused(unidade);
        Abort();
    }
}

namespace {

// A form of the current product with rows of one of its details.
void imprimirFormularioProduto(Dataset &linhas,
                               void (*montar)(Report &, ReportPipeline &, ReportPipeline &))
{
    // Nothing is printed without a current product. The product and the detail rows each get a
    // pipeline, montar lays the form out on them, and then CarregarLayoutRelatorio and
    // VisualizarRelatorio run on the report in that order.
    Query &produtos = produtosDaJanela();
    if (produtos.IsEmpty())
        return;
    WaitCursor ampulheta;
    ReportDatasetPipeline produto(&produtos);
    ReportDatasetPipeline detalhe(&linhas);
    Report relatorio;
    montar(relatorio, produto, detalhe);
    dtmSistema()->CarregarLayoutRelatorio(relatorio);
    dtmSistema()->VisualizarRelatorio(relatorio);
}

} // namespace

// The composition form uses tblProdutosComposicao as its detail.
void TcadProdutos::ImprimirComposicao()
{
    imprimirFormularioProduto(dtmGorvash()->tblProdutosComposicao, MontarFormularioComposicao);
}

// The process form uses tblProdutosProcessos as its detail.
void TcadProdutos::ImprimirProcesso()
{
    imprimirFormularioProduto(dtmGorvash()->tblProdutosProcessos, MontarFormularioProcesso);
}

void TcadProdutos::AtualizarEstoques()
{
    WaitCursor ampulheta;
    AtualizarEstoquesProduto();
}

// The matching menu item is ticked and status panel 1 reads Ativos or Inativos; any value other
// than A counts as Inativos. With more than one type in tblTipos, the products are reselected by
// the current type's ID_TIPO and the situation. With one type or none, the query is only
// refreshed, and the situation is not passed on.
void TcadProdutos::SelecionarSituacao(const QString &situacao)
{
    RefuseWhileEditing();
    (situacao == u"A" ? mnuAtivos : mnuInativos)->setChecked(true);
    stbStatus->SetPanelText(1, situacao == u"A" ? u"Ativos"_s : u"Inativos"_s);
    TdtmOvani *ovani = dtmOvani();
    AbrirDatasets({&ovani->tblTipos});
    if (ovani->tblTipos.RecordCount() > 1)
        SelecionarProdutosTipo(ovani->tblProdutos, ovani->tblTiposID_TIPO.AsInteger(), situacao);
    else
        ovani->tblProdutos.Refresh();
}
