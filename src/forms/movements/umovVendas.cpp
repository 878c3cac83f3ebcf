/*
 * Builds the sales window on the module's Venda document. A header holds the client, dates and
 * lookups, and pages, menus and buttons are wired to sale routines that do the work. Every montar
 * step runs before AbrirVendasVazias, so the controls that data changes reach already exist.
 * Recalculations triggered by leaving a field or a grid column run only while the sale or its
 * items are being edited, each through RunEvent. The static AbrirEmissaoNFe hook starts empty, and
 * the NF-e button shows a notice while it is unset.
 */
#include "forms/movements/umovVendas.h"

#include "core/CaixaLeituraCodigo.h"
#include "core/CamposRotulados.h"
#include "core/Documento.h"
#include "core/ItensDocumento.h"
#include "core/JanelasCadastro.h"
#include "data/comercial/ProdutoPorCodigo.h"
#include "data/comercial/TabelasPreco.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/SituacoesDocumento.h"
#include "data/vendas/AberturaVendas.h"
#include "data/vendas/CancelamentoVenda.h"
#include "data/vendas/CalculoItemVenda.h"
#include "data/vendas/ConferenciaEmissaoVenda.h"
#include "data/vendas/ConfiguracaoVenda.h"
#include "data/vendas/ConsignacaoVenda.h"
#include "data/vendas/DadosClienteVenda.h"
#include "data/vendas/IcmsBaseVenda.h"
#include "data/vendas/LancamentoRapidoVenda.h"
#include "data/vendas/RecebimentosVenda.h"
#include "data/vendas/SelecaoVendas.h"
#include "data/vendas/VendasAguardando.h"
#include "forms/registrations/ucadClientes.h"
#include "platform/base/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Empty by default; btnNFeClick tests it before calling and shows a notice when it is unset.
std::function<void(QWidget *)> TmovVendas::AbrirEmissaoNFe;
std::function<void(QWidget *, int, QChar)> TmovVendas::AbrirCobrancaImpressao;

namespace {

// Leaving the sale's dates or its payment boxes takes the payment form's
// default term and credit account.
void padroesRecebimento()
{
    // Leaving one of these fields while browsing does nothing, so only a sale being edited gets
    // the defaults.
    if (EmEdicao(dtmOvani()->tblVendas))
        RunEvent([] { PadroesFormaRecebimentoVenda(); });
}

// The ICMS follows the base typed; a CFOP of imports shows the base in the
// window's colour, still read-only.
void icmsDaBase()
{
    if (EmEdicao(dtmOvani()->tblVendas))
        RunEvent([] { IcmsDaBaseVenda(); });
}

} // namespace

TmovVendas::TmovVendas(QWidget *parent)
    : TmstDocumento(u"movVendas"_s, dtmOvani()->Venda, parent)
{
    setWindowTitle(u"Vendas"_s);
    // The sale lists are opened before any control is built. FormClose pairs this with
    // RestaurarListasVendas.
    AbrirListasVendas();
    montarCabecalho();
    montarProdutos();
    montarInformacoes();
    montarImportacao();
    montarRecebimentos();
    montarBotoesItens();
    montarRegrasItens();
    montarEditoresItens();
    montarBotoesRecebimentos();
    montarFaturamento();
    montarSelecao();
    montarMenu();
    // The record page of the base holds nothing of a sale.
    pcClientes->setTabVisible(pcClientes->indexOf(TabSheet2), false);
    // The containers listed include pages built by the montar steps above, so this call must come
    // after them.
    SetEditingControls({GroupBox1, tsProdutos, tsInformacoes, tsRecebimentos, tsObservacoes, tsFaturamento});
    // Adding or modifying starts in the number, or in the date while the
    // system numbers the sales.
    SetFocoNumeroOu(edtData);

    // Opened once the controls its data changes reach are there.
    AbrirVendasVazias();
    // The search offers the number and the date, and its key is CD_VENDA.
    SetSearchColumns({{u"CD_VENDA"_s, 10, u"Nº Nota Fiscal"_s}, {u"DT_VENDA"_s, 10, u"Data Venda"_s}}, u"CD_VENDA"_s);
    SetImpressao(u"A NOTA DE VENDA deve ser confirmada antes da impressão"_s, [this] { imprimirNota(); });
    // The hook captures this. The destructor clears it first, so the document keeps no callback
    // into the window once the window is gone.
    dtmOvani()->Venda.AoLancarProduto = [this] { preencherProduto(); };
}

TmovVendas::~TmovVendas()
{
    dtmOvani()->Venda.AoLancarProduto = nullptr;
    // The items' order is restored after the hook is cleared.
    RestaurarOrdemItensVenda();
}

void TmovVendas::montarCabecalho()
{
    // "...": the client registration, on its "Selecionar" page; the client
    // current there when it closes becomes the sale's.
    btnCliente = NovoBotao(GroupBox1, u"btnCliente"_s, u"..."_s);
    OnClick(btnCliente, [this] {
        // The client registration opens on its Selecionar page. The client current there is copied
        // into the sale only when the sale is being edited.
        MostrarModal<TcadClientes>(this, [](TcadClientes &cadastro) { cadastro.PaginaInicial = cadastro.tsSelecionar; });
        if (EmEdicao(dtmOvani()->tblVendas))
            ClienteAtualParaVenda();
    });
    // The situation stays through "Cancelar", until another sale is shown.
    lblSituacaoCliente = NovaSituacaoCliente(true);
    // The status by name, as the other document windows show it; the
    // sellers and cost centres offered are the active ones.
    CamposRotulados(
        new QGridLayout(GroupBox1), GroupBox1, dtsDB,
        {{0, {CampoEdit(u"Nº Nota Fiscal"_s, u"edtCodigo"_s, u"CD_VENDA"_s).Em(edtCodigo),
              CampoEdit(u"Data da Venda"_s, u"edtData"_s, u"DT_VENDA"_s).Em(edtData).AoSair(padroesRecebimento),
              CampoLookup(u"Cliente"_s, u"edtCliente"_s, u"TX_CLIENTE"_s).Em(edtCliente).ComBotao(btnCliente),
              CampoCombo(u"Situação"_s, u"edtSituacao"_s, u"TP_SITUACAO"_s, SituacoesVenda().Legendas(),
                         SituacoesVenda().Letras())
                  .Em(edtSituacao)}},
         {2, {CampoLookup(u"Vendedor"_s, u"edtVendedor"_s, u"TX_VENDEDOR"_s).Em(edtVendedor).SoAtivos(),
              CampoCombo(u"Tabela de Preços"_s, u"edtTabela"_s, u"TP_TABELA"_s, {}, {}).Em(edtTabela),
              CampoLookup(u"Tipo de Documento"_s, u"edtTipoDocumento"_s, u"TX_TIPODOCUMENTO"_s).Em(edtTipoDocumento),
              CampoLookup(u"Estoque"_s, u"edtEstoque"_s, u"TX_ESTOQUE"_s).Em(edtEstoque)}},
         {4, {CampoLookup(u"CFOP"_s, u"edtCFOP"_s, u"CD_CFOP"_s).Em(edtCFOP),
              CampoLookup(QString(), u"edtCFOPTitulo"_s, u"TX_CFOP"_s),
              CampoLookup(u"Centro de Custo"_s, u"edtCentroCusto"_s, u"TX_CENTROCUSTO"_s).Em(edtCentroCusto).SoAtivos(),
              CampoControle(QString(), lblSituacaoCliente)}}});
    // Status E is painted yellow and X red; no colour is given here for other letters.
    PintarSituacao(edtSituacao, {{u"E"_s, u"yellow"_s}, {u"X"_s, u"red"_s}});
    // In edit mode, leaving the client box loads the client. CarregarDados may focus a field and
    // call Abort when the client is not released.
    ControlEvents::Of(edtCliente).OnExit = [this] {
        if (EmEdicao(dtmOvani()->tblVendas))
            RunEvent([this] { CarregarDados(); });
    };
    // F10 asks for a client's code whether or not the sale is being edited.
    SetClientePorCodigo(
        edtCliente,
        [](const QString &codigo) {
            // An unknown code only gets a warning, and a found one is taken through
            // ClientePorCodigoVenda.
            if (!ClientePorCodigoVenda(codigo))
                Dialogs().Warning(u"Código Inexistente"_s);
        },
        false);
    // The key is computed at each call from the current series id, so it follows the series of the
    // sale being numbered.
    SetNumeracao(edtCodigo, [] { return ChaveNumeracaoVendas(dtmOvani()->tblSeriesID_SERIE.AsInteger()); });
    SetTabelasPreco(edtTabela, TabelasPrecoNomeadas);
}

void TmovVendas::montarProdutos()
{
    const CaixasCodigo caixas = CriarCaixaCodigo(
        u"edtCodigoBarras"_s, [](const QString &codigo) { return ProdutoPorCodigo(codigo, true); },
        u"edtQuantidadeRapida"_s, LancarQuantidadeRapidaVenda);
    edtCodigoBarras = caixas.codigo;
    edtQuantidadeRapida = caixas.quantidade;

    // The item is recalculated when a grid column is left and the items dataset is being edited,
    // not on each key.
    grdProdutos->OnColExit = [this] {
        if (EmEdicao(dtmOvani()->tblVendasProdutos))
            RunEvent([this] { CalcularProduto(); });
    };
    // The line limit: the grid takes no new row once the sale has it.
    ContarLinhas(LimiteLinhasVenda, 2);

    // The five total boxes come from the base by name. On an NF-e series, FormShow hides the
    // discount percent and makes the discount value read-only.
    edtVale = Total(u"edtVale"_s);
    edtDesconto = Total(u"edtDesconto"_s);
    edtPercDesconto = Total(u"edtPercDesconto"_s);
    edtAdicional = Total(u"edtAdicional"_s);
    edtPercAdicional = Total(u"edtPercAdicional"_s);

    chkComplementar = new QCheckBox(u"NF Complementar"_s, tsProdutos);
    chkComplementar->setObjectName(u"chkComplementar"_s);
    chkConsignada = new QCheckBox(u"Venda Consignada"_s, tsProdutos);
    chkConsignada->setObjectName(u"chkConsignada"_s);
    auto *opcoes = new QHBoxLayout;
    // Only this option is bound to the sale (TP_PRODUTOS). The complementary and consignment boxes
    // are plain checkboxes, read when items are launched and when the sale is confirmed.
    opcoes->addWidget(NovoCheck(tsProdutos, u"chkProdutosNaoCadastrados"_s, u"Produtos não Cadastrados"_s, dtsDB,
                                u"TP_PRODUTOS"_s));
    opcoes->addWidget(chkComplementar);
    opcoes->addWidget(chkConsignada);
    opcoes->addStretch(1);
    static_cast<QVBoxLayout *>(tsProdutos->layout())->addLayout(opcoes);
}

void TmovVendas::montarInformacoes()
{
    tsInformacoes = pcClientes->AddPage(u"tsInformacoes"_s, u"&Informações"_s);
    auto *grade = new QGridLayout(tsInformacoes);
    const CamposRotulados campos(
        grade, tsInformacoes, dtsDB,
        {{0, {CampoLookup(u"Transportadora"_s, u"edtTransportadora"_s, u"TX_TRANSPORTADORA"_s),
              CampoEdit(u"Valor Frete"_s, u"edtFrete"_s, u"VL_FRETE"_s),
              CampoCombo(u"Pagamento do Frete"_s, u"edtTipoFrete"_s, u"TP_FRETE"_s,
                         {u"Emitente"_s, u"Destinatário"_s, u"Terceiros"_s}, {u"1"_s, u"2"_s, u"3"_s}),
              CampoCombo(u"Tipo de Transporte"_s, u"edtTipoTransporte"_s, u"TP_TRANSPORTE"_s,
                         {u"Rodoviário"_s, u"Aéreo"_s, u"Ferroviário"_s, u"Marítimo"_s},
                         {u"R"_s, u"A"_s, u"F"_s, u"M"_s})}},
         {1, {CampoLookup(u"Motorista"_s, u"edtMotorista"_s, u"TX_MOTORISTA"_s),
              CampoEdit(u"Contato"_s, u"edtContato"_s, u"TX_CONTATO"_s),
              CampoLookup(u"Rota"_s, u"edtRota"_s, u"TX_ROTA"_s),
              CampoLookup(u"Tipo de Venda"_s, u"edtTipoVenda"_s, u"TX_CONTA_RECEITA"_s)}},
         {2, {CampoEdit(u"Volumes"_s, u"edtVolumes"_s, u"NR_VOLUMES"_s),
              CampoEdit(u"Espécie"_s, u"edtEspecie"_s, u"TX_ESPECIE"_s),
              CampoEdit(u"Peso Bruto"_s, u"edtPesoBruto"_s, u"NR_PESO_BRUTO"_s),
              CampoEdit(u"Peso Líquido"_s, u"edtPesoLiquido"_s, u"NR_PESO_LIQUIDO"_s)}},
         {3, {CampoEdit(u"Despesas"_s, u"edtDespesas"_s, u"VL_DESPESAS"_s),
              CampoEdit(u"Seguro"_s, u"edtSeguro"_s, u"VL_SEGURO"_s),
              CampoEdit(u"Valor Outros"_s, u"edtOutros"_s, u"VL_OUTROS"_s),
              CampoCheck(u"chkMovimento"_s, u"Movimento de Vendas"_s, u"TP_MOVIMENTO"_s)}},
         {4, {CampoEdit(u"Vlr.Base Cálculo"_s, u"edtBaseCalculo"_s, u"VL_BASE_CALCULO"_s)
                  .Em(edtBaseCalculo)
                  .AoSair(icmsDaBase),
              CampoEdit(u"Alíquota ICMS"_s, u"edtAliquotaICMS"_s, u"PR_ICMS"_s),
              CampoEdit(u"Valor ICMS"_s, u"edtValorICMS"_s, u"VL_ICMS"_s)}},
         {5, {CampoEdit(u"Base Cálculo ICMS ST"_s, u"edtBaseICMSST"_s, u"VL_ICMS_ST_BC"_s).Em(edtBaseICMSST),
              CampoEdit(u"Valor ICMS ST"_s, u"edtValorICMSST"_s, u"VL_ICMS_ST"_s).Em(edtValorICMSST),
              CampoEdit(u"Crédito ICMS (%)"_s, u"edtPercCreditoICMS"_s, u"PR_ICMS_CREDITO"_s).AoSair(icmsDaBase),
              CampoEdit(u"Valor Crédito ICMS"_s, u"edtValorCreditoICMS"_s, u"VL_ICMS_CREDITO"_s)}},
         {6, {CampoEdit(u"Data Entrega"_s, u"edtDataEntrega"_s, u"DT_ENTREGA"_s).AoSair(padroesRecebimento),
              CampoEdit(u"Nº Entrega"_s, u"edtNumeroEntrega"_s, u"NR_ENTREGA"_s),
              CampoEdit(u"Data Saída"_s, u"edtDataSaida"_s, u"DT_SAIDA"_s).AoSair(padroesRecebimento),
              CampoEdit(u"Nº Pedido"_s, u"edtPedidoCliente"_s, u"CD_PEDIDO_CLIENTE"_s)}},
         {7, {CampoEdit(u"Protocolo NF-e"_s, u"edtProtocolo"_s, u"CD_NFE_PROTOCOLO"_s),
              CampoEdit(u"Recibo NF-e"_s, u"edtRecibo"_s, u"CD_NFE_RECIBO"_s),
              CampoEdit(u"Chave NF-e"_s, u"edtChave"_s, u"CD_NFE_CHAVE"_s).Colunas(3)}}});
    // The ICMS-ST base and value are the items' sums; a complementary note
    // may type them, so the boxes open for typing on entry only then.
    for (DBEdit *st : {edtBaseICMSST, edtValorICMSST}) {
        st->setReadOnly(true);
        // Read-only is decided again at every entry from the checkbox and is not restored on exit.
        // A tick given later takes effect on the next entry.
        ControlEvents::Of(st).OnEnter = [this, st] { st->setReadOnly(!chkComplementar->isChecked()); };
    }
    RecalcularAoSair(campos.Controle(u"edtNumeroEntrega"_s));
    auto *impressoes = new QHBoxLayout;
    impressoes->addWidget(NovoCheck(tsInformacoes, u"chkEtiqueta"_s, u"Imprimir Etiqueta de Endereço"_s, dtsDB,
                                    u"TP_IMPRESSAO_ETIQUETA"_s));
    impressoes->addWidget(NovoCheck(tsInformacoes, u"chkMinuta"_s, u"Imprimir Minuta de Despacho"_s, dtsDB,
                                    u"TP_IMPRESSAO_MINUTA"_s));
    impressoes->addStretch(1);
    grade->addLayout(impressoes, 8, 0, 1, 8);
    grade->addWidget(new QLabel(u"Informações Complementares"_s, tsInformacoes), 9, 0, 1, 8);
    grade->addWidget(NovoMemo(tsInformacoes, u"edtMensagem"_s, dtsDB, u"TL_MENSAGEM"_s), 10, 0, 1, 8);
    // The message memo takes all the page's spare height.
    grade->setRowStretch(10, 1);

    tsObservacoes = pcClientes->AddPage(u"tsObservacoes"_s, u"Observações"_s);
    OcupandoPagina(NovoMemo(tsObservacoes, u"edtObservacoes"_s, dtsDB, u"TL_OBSERVACOES"_s));
}

void TmovVendas::montarImportacao()
{
    tsImportacao = pcClientes->AddPage(u"tsImportacao"_s, u"Importação"_s);
    auto *pagina = new QVBoxLayout(tsImportacao);
    auto *grade = new QGridLayout;
    CamposRotulados(grade, tsImportacao, dtsDB,
                    {{0, {CampoEdit(u"Nº DI"_s, u"edtDI"_s, u"TX_DI"_s),
                          CampoEdit(u"Data DI"_s, u"edtDataDI"_s, u"DT_DI"_s).AoSair(padroesRecebimento),
                          CampoEdit(u"Exportador"_s, u"edtExportador"_s, u"TX_EXPORTADOR"_s)}},
                     {2, {CampoEdit(u"Local Desembaraço"_s, u"edtLocalDesembaraco"_s, u"TX_DES_LOCAL"_s),
                          CampoEdit(u"UF Desembaraço"_s, u"edtUFDesembaraco"_s, u"TX_DES_UF"_s),
                          CampoEdit(u"Data Desembaraço"_s, u"edtDataDesembaraco"_s, u"DT_DESEMBARACO"_s)
                              .AoSair(padroesRecebimento)}},
                     {4, {CampoEdit(u"Base Cálculo II"_s, u"edtBaseII"_s, u"VL_BC_II"_s),
                          CampoEdit(u"Valor II"_s, u"edtValorII"_s, u"VL_II"_s),
                          CampoEdit(u"Valor PIS"_s, u"edtValorPIS"_s, u"VL_PIS"_s),
                          CampoEdit(u"Valor COFINS"_s, u"edtValorCOFINS"_s, u"VL_COFINS"_s)}}});
    pagina->addLayout(grade);
    // The import grid works on tblVendasProdutos, one row per item. The description is its only
    // column with the true flag.
    grdImportacao = NovaGrade(tsImportacao, u"grdImportacao"_s, &dtmOvani()->tblVendasProdutos);
    grdImportacao->SetColumns({{u"TX_PRODUTO"_s, 44, u"Descrição"_s, true}, {u"NR_ADICAO"_s, 8, u"Nº Adição"_s},
                               {u"NR_SEQUENCIAL"_s, 8, u"Sequencial"_s}, {u"TX_FABRICANTE"_s, 30, u"Fabricante"_s},
                               {u"VL_DESCONTO_DI"_s, 12, u"Desconto DI"_s}});
    pagina->addWidget(grdImportacao, 1);
}

void TmovVendas::montarRecebimentos()
{
    tsRecebimentos = pcClientes->AddPage(u"tsRecebimentos"_s, u"&Recebimentos"_s);
    auto *pagina = new QVBoxLayout(tsRecebimentos);
    auto *grade = new QGridLayout;
    // The payment forms and terms offered are the active ones.
    CamposRotulados(grade, tsRecebimentos, dtsDB,
                    {{0, {CampoLookup(u"Forma de Recebimento"_s, u"edtFormaRecebimento"_s, u"TX_FORMARECEBIMENTO"_s)
                              .SoAtivos()
                              .AoSair(padroesRecebimento),
                          CampoLookup(u"Prazo de Recebimento"_s, u"edtPrazoRecebimento"_s, u"TX_PRAZORECEBIMENTO"_s)
                              .SoAtivos()
                              .AoSair(padroesRecebimento)}},
                     {1, {CampoLookup(u"Conta de Crédito"_s, u"edtContaCredito"_s, u"TX_CONTA_CREDITO"_s)
                              .AoSair(padroesRecebimento)}}});
    btnRecebimentos = NovoBotao(tsRecebimentos, u"btnRecebimentos"_s, u"Lançar Recebimentos"_s);
    OnClick(btnRecebimentos, [this] { btnRecebimentosClick(); });
    grade->addWidget(btnRecebimentos, 0, 4);
    pagina->addLayout(grade);
    // The instalments with their own navigator (its delete asks first).
    auto *parcelas = new QWidget(tsRecebimentos);
    grdRecebimentos = MontarGradeEditavel(parcelas, &dtmOvani()->tblVendasRecebimentos, u"Recebimentos"_s,
                                          u"btnNovoRecebimento"_s, u"Recebimento"_s)
                          .grade;
    // The receipt date is the only instalment column with the true flag.
    grdRecebimentos->SetColumns({{u"DT_VENCIMENTO"_s, 12, u"Vencimento"_s}, {u"VL_DOCUMENTO"_s, 12, u"Valor"_s},
                                 {u"CD_DOCUMENTO"_s, 12, u"Documento"_s},
                                 {u"DT_RECEBIMENTO"_s, 12, u"Recebimento"_s, true}});
    pagina->addWidget(parcelas, 1);
}

void TmovVendas::montarSelecao()
{
    tsSelecionar = pcClientes->AddPage(u"tsSelecionar"_s, u"Selecionar"_s);
    // The selection page's filter action calls btnFiltrarClick.
    MontarSelecaoVendas(tsSelecionar, dtmOvani()->tblVendas, [this] { btnFiltrarClick(); });

    btnDuplicar = NovoBotao(this, u"btnDuplicar"_s, u"&Duplicar"_s);
    OnClick(btnDuplicar, [this] { btnDuplicarClick(); });
    btnNFe = NovoBotao(this, u"btnNFe"_s, u"Emitir Nota Fiscal Eletrônica"_s);
    OnClick(btnNFe, [this] { btnNFeClick(); });
    // Both buttons go into the window's first row at index 2. btnNFe is inserted second, so it
    // ends up before btnDuplicar. If that item is not a QHBoxLayout, neither button is put in a
    // layout.
    if (auto *linha = qobject_cast<QHBoxLayout *>(layout()->itemAt(0)->layout())) {
        linha->insertWidget(2, btnDuplicar);
        linha->insertWidget(2, btnNFe);
    }
}

void TmovVendas::montarMenu()
{
    QMenu *operacoes = Menu(u"Operações"_s);
    ItemMenu(operacoes, u"mnuSelCancelada"_s, u"Cancelar Nota de Venda"_s, [this] { mnuSelCanceladaClick(); });
    ItemMenu(operacoes, u"mnuAgrupar"_s, u"Agrupar Produtos"_s, [this] { mnuAgruparClick(); });
    // Ctrl+P triggers Faturar Pedido through this menu action.
    ItemMenu(Menu(u"Movimento"_s), u"mnuFaturarPedido"_s, u"Faturar Pedido"_s, [this] { btnFaturarPedidoClick(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    QMenu *imprimir = Menu(u"Imprimir"_s);
    ItemMenu(imprimir, u"mnuNotaVendaAtual"_s, u"Nota de Venda Atual"_s, [this] { btnImprimirClick(); });
    ItemMenu(imprimir, u"mnuNotasSelecionadas"_s, u"Notas de Venda Selecionadas"_s, [this] { mnuNotasSelecionadasClick(); });
    ItemMenu(imprimir, u"mnuMatricial"_s, u"Matricial"_s, [this] { mnuMatricialClick(); });
    QMenu *ferramentas = Menu(u"Ferramentas"_s);
    ItemMenu(ferramentas, u"mnuLancarPedidos"_s, u"Lançar Pedidos em Recebimentos"_s, [this] { mnuLancarPedidosClick(); });
    ItemMenu(ferramentas, u"mnuVerPedido"_s, u"Ver o PEDIDO"_s, [this] { mnuVerPedidoClick(); });
    ItemMenu(Menu(u"Procurar"_s), u"mnuNumeroControle"_s, u"Número do Controle"_s, [this] {
        const std::optional<QString> resposta =
            Dialogs().InputQuery(u"Pesquisar Controle"_s, u"Digite o número do controle"_s, QString());
        if (!resposta)
            return;
        // The editing check runs only after an answer is given, so cancelling the question never
        // triggers it.
        RefuseWhileEditing();
        // Only a miss is reported; a found sale gets no message.
        if (!LocalizarVendaPorControle(dtmOvani()->tblVendas, *resposta))
            Dialogs().Information(u"Venda não encontrada."_s);
    });
}

void TmovVendas::colunasItens()
{
    // The items grid's columns by the kind of business: the representatives'
    // item complement and the lumber yard's addition, both with a total
    // typed in; the others with their taxes and last the code of the tax
    // regime (marble works and marine supplies: the CSOSN); the grid keeps
    // the window's width.
    std::vector<ColunaItemDocumento> comercial{{u"CD_PRODUTO", 10}, {u"TX_PRODUTO", 44}, {u"TX_UNIDADE", 3},
                                               {u"NR_QUANTIDADE", 5}, {u"VL_UNITARIO", 6},  {u"PR_DESCONTO", 5},
                                               {u"VL_TOTAL", 12},     {u"PR_ICMS", 5},     {u"PR_IPI", 5}};
    // padrao is copied before the tax code is appended. With a code, both lists end with ten
    // columns: the commercial one with that code, the default one with CD_CSOSN.
    std::vector<ColunaItemDocumento> padrao = comercial;
    padrao.push_back({u"CD_CSOSN", 7});
    // When CodigoTributarioVenda returns null, the commercial layout keeps its nine columns.
    if (const char16_t *codigo = CodigoTributarioVenda())
        comercial.push_back({codigo, 6});
    ColunasItensDocumento(*this, ConfiguracaoVenda("TP_APLICACAO"),
                          {comercial,
                           {{u"CD_PRODUTO", 12}, {u"TX_PRODUTO", 40}, {u"TX_COMPLEMENTO", 15}, {u"TX_UNIDADE", 3},
                            {u"NR_QUANTIDADE", 6}, {u"VL_UNITARIO", 15}, {u"PR_DESCONTO", 5}, {u"VL_TOTAL", 12, true}},
                           {{u"CD_PRODUTO", 12}, {u"TX_PRODUTO", 50}, {u"TX_UNIDADE", 3}, {u"NR_QUANTIDADE", 5},
                            {u"VL_UNITARIO", 14}, {u"PR_DESCONTO", 5}, {u"PR_ACRESCIMO", 5}, {u"VL_TOTAL", 12, true}},
                           padrao,
                           {{u"NR_QUANTIDADE", u"Quant."_s}, {u"VL_UNITARIO", u"Vlr Unitário"_s},
                            {u"PR_DESCONTO", u"Desc %"_s}, {u"VL_TOTAL", u"Valor Total"_s}, {u"PR_ICMS", u"ICMS %"_s},
                            {u"PR_IPI", u"IPI %"_s}, {u"PR_ACRESCIMO", u"Adic %"_s}},
                           false});
}

void TmovVendas::FormShow()
{
    TmstDocumento::FormShow();
    // The products page is made active every time the window is shown.
    pcClientes->SetActivePage(tsProdutos);
    // On an NF-e series the NF-e button replaces Imprimir and the current-note print item is
    // disabled. The percent discount is hidden, and the discount value becomes read-only and takes
    // no focus.
    const bool nfe = SerieVendaEmiteNFe();
    btnNFe->setVisible(nfe);
    btnImprimir->setVisible(!nfe);
    if (QAction *notaAtual = findChild<QAction *>(u"mnuNotaVendaAtual"_s))
        notaAtual->setEnabled(!nfe);
    edtPercDesconto->setVisible(!nfe);
    edtDesconto->setReadOnly(nfe);
    if (nfe)
        edtDesconto->setFocusPolicy(Qt::NoFocus);

    // The title and the item columns are set again at each show, from IdFabricante and the
    // configuration.
    setWindowTitle(TituloJanelaVendas(IdFabricante));
    colunasItens();
}

void TmovVendas::FormClose()
{
    TmstDocumento::FormClose();
    // Runs after the base close and pairs with AbrirListasVendas in the constructor.
    RestaurarListasVendas();
}

void TmovVendas::btnNovoClick()
{
    // The products page is made active before the base starts the new sale.
    pcClientes->SetActivePage(tsProdutos);
    TmstDocumento::btnNovoClick();
}

void TmovVendas::btnCancelarClick()
{
    TmstDocumento::btnCancelarClick();
    // A new sale its first item stored and never confirmed goes as "Apagar"
    // takes it; a sale confirmed before only drops its modifications.
    if (dtmOvani()->DescartarVendaNaoConfirmada().situacao != ResultadoDocumento::Situacao::Desistiu)
        Abort();
}

void TmovVendas::dtsDBDataChange()
{
    TmstDocumento::dtsDBDataChange();
    TdtmOvani &o = *dtmOvani();
    // With the sales dataset closed there is nothing to refresh.
    if (!o.tblVendas.Active())
        return;
    // Of the values of a sale, only its id and status change what is shown here
    // (the header totals change at every item).
    if (const Field *campo = dtsDB->ChangedField();
        campo && campo != &o.tblVendasTP_SITUACAO && campo != &o.tblVendasID_VENDA)
        return;
    // m_ultimaVenda keeps the last sale id seen. Example: moving from sale 12 to 13 passes true to
    // MarcaConsignacaoVendaAtual, and a later status change on 13 passes false.
    const int venda = o.tblVendasID_VENDA.AsInteger();
    const bool outraVenda = venda != m_ultimaVenda;
    if (outraVenda)
        m_ultimaVenda = venda;
    const MarcaConsignacaoVenda consignacao = MarcaConsignacaoVendaAtual(outraVenda);
    // The tick changes only when a mark is returned, but whether the box can be used is always set
    // from livre.
    if (consignacao.marcada)
        chkConsignada->setChecked(*consignacao.marcada);
    chkConsignada->setEnabled(consignacao.livre);
    MostrarLinhas();
}

ResultadoDocumento TmovVendas::Confirmar()
{
    // Confirmation takes the consignment tick as shown, not a stored field.
    return dtmOvani()->ConfirmarVenda(chkConsignada->isChecked());
}

void TmovVendas::btnFiltrarClick()
{
    // Filtering is refused while a sale is being edited. The filter starts from the series given
    // by IdFabricante, and Ler fills it before the selection.
    RefuseWhileEditing();
    Query &vendas = dtmOvani()->tblVendas;
    FiltroVendas filtro = FiltroVendasDaSerie(IdFabricante);
    Ler(filtro);
    SelecionarVendas(vendas, filtro);
    if (vendas.IsEmpty())
        Dialogs().Information(u"NÃO EXISTEM REGISTROS PARA ESTA SELEÇÃO"_s);
    // The selection total is updated even when nothing was found.
    MostrarTotalSelecao();
}

void TmovVendas::btnDuplicarClick()
{
    RefuseWhileEditing();
    // With no sale selected there is nothing to duplicate.
    if (dtmOvani()->tblVendas.IsEmpty())
        return;
    dtmOvani()->DuplicarVenda();
}

void TmovVendas::btnRecebimentosClick()
{
    // An empty text means the receipts were launched. Any other text is the refusal, shown before
    // Abort.
    const QString recusa = LancarRecebimentosVenda();
    if (recusa.isEmpty())
        return;
    Dialogs().Warning(recusa);
    Abort();
}

void TmovVendas::btnNFeClick()
{
    // When the release fails, nothing more happens here.
    if (!LiberarEmissaoNFeVenda().Feito())
        return;
    if (!AbrirEmissaoNFe) {
        Dialogs().Information(u"A emissão da Nota Fiscal Eletrônica ainda não está disponível nesta versão."_s);
        return;
    }
    AbrirEmissaoNFe(this);
}

void TmovVendas::mnuSelCanceladaClick()
{
    CancelarNotaVenda();
}

void TmovVendas::CarregarDados()
{
    // When no situation is returned, nothing was loaded and the label is left as it was.
    const std::optional<QString> situacao = CarregarClienteVenda();
    if (!situacao)
        return;
    lblSituacaoCliente->setText(*situacao);
    // The label is updated before the release check, so a client that is refused still shows its
    // situation. Then the field named by the result gets the focus and the action aborts.
    const ResultadoDocumento liberacao = dtmOvani()->LiberarClienteVenda(*situacao);
    if (liberacao.Feito())
        return;
    Focar(liberacao);
    Abort();
}

void TmovVendas::CalcularProduto()
{
    CalcularItemVendaAtual();
}

void TmovVendas::preencherProduto()
{
    // The item launch receives the NF Complementar tick as it is now.
    LancarProdutoItemVenda(chkComplementar->isChecked());
}
