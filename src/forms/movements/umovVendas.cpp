#include "forms/movements/umovVendas.h"

#include "core/CaixaLeituraCodigo.h"
#include "core/CamposRotulados.h"
#include "core/Documento.h"
#include "core/JanelasCadastro.h"
#include "data/comercial/OvaniDatasets.h"
#include "data/comercial/ProdutoPorCodigo.h"
#include "data/comercial/TabelasPreco.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/SituacoesDocumento.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/vendas/AberturaVendas.h"
#include "data/vendas/CancelamentoVenda.h"
#include "data/vendas/CalculoItemVenda.h"
#include "data/vendas/ConferenciaEmissaoVenda.h"
#include "data/vendas/ConferenciaValoresVenda.h"
#include "data/vendas/ConfiguracaoVenda.h"
#include "data/vendas/ConsignacaoVenda.h"
#include "data/vendas/DadosClienteVenda.h"
#include "data/vendas/IcmsBaseVenda.h"
#include "data/vendas/LancamentoRapidoVenda.h"
#include "data/vendas/NotaVenda.h"
#include "data/vendas/RecebimentosVenda.h"
#include "data/vendas/SelecaoVendas.h"
#include "data/vendas/VendasAguardando.h"
#include "forms/movements/ufrmSelecionarSerie.h"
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
#include "platform/ui/FocusTracker.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

std::function<void(QWidget *)> TmovVendas::AbrirEmissaoNFe;
std::function<void(QWidget *, int, QChar)> TmovVendas::AbrirCobrancaImpressao;

namespace {

// While `caixa` has the focus its list offers the active rows only.
void ativosAoEntrar(QWidget *caixa, Dataset &lista)
{
    ControlEvents::Of(caixa).OnEnter = [&lista] {
        lista.SetFilter(u"TP_SITUACAO = 'A'"_s);
        lista.SetFiltered(true);
    };
}

} // namespace

TmovVendas::TmovVendas(QWidget *parent)
    : TmstDocumento(u"movVendas"_s, dtmOvani()->Venda, parent)
{
    setWindowTitle(u"Vendas"_s);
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
    SetEditingControls({GroupBox1, tsProdutos, tsInformacoes, tsRecebimentos, tsObservacoes, tsFaturamento});
    // Adding or modifying starts in the number, or in the date while the
    // system numbers the sales.
    SetFocoEdicao([this]() -> QWidget * { return edtCodigo->isReadOnly() ? static_cast<QWidget *>(edtData) : edtCodigo; });

    // Opened once the controls its data changes reach are there.
    AbrirVendasVazias();
    SetSearchColumns({{u"CD_VENDA"_s, 10, u"Nº Nota Fiscal"_s}, {u"DT_VENDA"_s, 10, u"Data Venda"_s}}, u"CD_VENDA"_s);
    SetImpressao(u"A NOTA DE VENDA deve ser confirmada antes da impressão"_s, [this] { imprimirNota(); });
    TdtmOvani &o = *dtmOvani();
    o.Venda.AoLancarProduto = [this] { preencherProduto(); };
    // Confirming a sale of a product sold by serial number without one opens
    // the picker.
    o.SelecionarSerie = [this](int produto) { return SelecionarSerieProduto(this, produto); };
}

TmovVendas::~TmovVendas()
{
    dtmOvani()->Venda.AoLancarProduto = nullptr;
    dtmOvani()->SelecionarSerie = nullptr;
    RestaurarOrdemItensVenda();
}

void TmovVendas::montarCabecalho()
{
    TdtmOvani &o = *dtmOvani();
    TdtmQuistavell &q = *dtmQuistavell();
    auto *grade = new QGridLayout(GroupBox1);
    edtCodigo = NovoEdit(GroupBox1, u"edtCodigo"_s, dtsDB, u"CD_VENDA"_s);
    edtData = NovoEdit(GroupBox1, u"edtData"_s, dtsDB, u"DT_VENDA"_s);
    edtCliente = NovoLookup(GroupBox1, u"edtCliente"_s, dtsDB, u"TX_CLIENTE"_s);
    // The status by name, as the other document windows show it.
    edtSituacao = NovoCombo(GroupBox1, u"edtSituacao"_s, dtsDB, u"TP_SITUACAO"_s, SituacoesVenda().Legendas(),
                            SituacoesVenda().Letras());
    PintarSituacao(edtSituacao, {{u"E"_s, u"yellow"_s}, {u"X"_s, u"red"_s}});
    edtVendedor = NovoLookup(GroupBox1, u"edtVendedor"_s, dtsDB, u"TX_VENDEDOR"_s);
    edtTabela = NovoCombo(GroupBox1, u"edtTabela"_s, dtsDB, u"TP_TABELA"_s, {}, {});
    edtTipoDocumento = NovoLookup(GroupBox1, u"edtTipoDocumento"_s, dtsDB, u"TX_TIPODOCUMENTO"_s);
    edtEstoque = NovoLookup(GroupBox1, u"edtEstoque"_s, dtsDB, u"TX_ESTOQUE"_s);
    edtCFOP = NovoLookup(GroupBox1, u"edtCFOP"_s, dtsDB, u"CD_CFOP"_s);
    auto *edtCFOPTitulo = NovoLookup(GroupBox1, u"edtCFOPTitulo"_s, dtsDB, u"TX_CFOP"_s);
    edtCentroCusto = NovoLookup(GroupBox1, u"edtCentroCusto"_s, dtsDB, u"TX_CENTROCUSTO"_s);
    // The situation stays through "Cancelar", until another sale is shown.
    lblSituacaoCliente = NovaSituacaoCliente(true);
    // "...": the client registration, on its "Selecionar" page; the client
    // current there when it closes becomes the sale's.
    btnCliente = NovoBotao(GroupBox1, u"btnCliente"_s, u"..."_s);
    OnClick(btnCliente, [this] {
        MostrarModal<TcadClientes>(this, [](TcadClientes &cadastro) { cadastro.PaginaInicial = cadastro.tsSelecionar; });
        if (EmEdicao(dtmOvani()->tblVendas))
            ClienteAtualParaVenda();
    });
    LinhaRotulada(grade, 0, {{u"Nº Nota Fiscal"_s, edtCodigo}, {u"Data da Venda"_s, edtData},
                             {u"Cliente"_s, ComBotao(GroupBox1, edtCliente, btnCliente)},
                             {u"Situação"_s, edtSituacao}});
    LinhaRotulada(grade, 2, {{u"Vendedor"_s, edtVendedor}, {u"Tabela de Preços"_s, edtTabela},
                             {u"Tipo de Documento"_s, edtTipoDocumento}, {u"Estoque"_s, edtEstoque}});
    LinhaRotulada(grade, 4, {{u"CFOP"_s, edtCFOP}, {QString(), edtCFOPTitulo},
                             {u"Centro de Custo"_s, edtCentroCusto}, {QString(), lblSituacaoCliente}});
    for (const auto &[caixa, lista] : {std::pair<QWidget *, Dataset *>{edtVendedor, &o.tblVendedores},
                                       std::pair<QWidget *, Dataset *>{edtCentroCusto, &q.tblCentrosCusto}}) {
        ativosAoEntrar(caixa, *lista);
        ControlEvents::Of(caixa).OnExit = [lista] { lista->SetFiltered(false); };
    }
    ControlEvents::Of(edtCliente).OnExit = [this] {
        if (EmEdicao(dtmOvani()->tblVendas))
            RunEvent([this] { CarregarDados(); });
    };
    // F10 asks for a client's code whether or not the sale is being edited.
    SetClientePorCodigo(
        edtCliente,
        [](const QString &codigo) {
            if (!ClientePorCodigoVenda(codigo))
                Dialogs().Warning(u"Código Inexistente"_s);
        },
        false);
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

    grdProdutos->OnColExit = [this] {
        if (EmEdicao(dtmOvani()->tblVendasProdutos))
            RunEvent([this] { CalcularProduto(); });
    };
    // The line limit: the grid takes no new row once the sale has it.
    ContarLinhas(LimiteLinhasVenda, 2);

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
         {4, {CampoEdit(u"Vlr.Base Cálculo"_s, u"edtBaseCalculo"_s, u"VL_BASE_CALCULO"_s),
              CampoEdit(u"Alíquota ICMS"_s, u"edtAliquotaICMS"_s, u"PR_ICMS"_s),
              CampoEdit(u"Valor ICMS"_s, u"edtValorICMS"_s, u"VL_ICMS"_s)}},
         {5, {CampoEdit(u"Base Cálculo ICMS ST"_s, u"edtBaseICMSST"_s, u"VL_ICMS_ST_BC"_s),
              CampoEdit(u"Valor ICMS ST"_s, u"edtValorICMSST"_s, u"VL_ICMS_ST"_s),
              CampoEdit(u"Crédito ICMS (%)"_s, u"edtPercCreditoICMS"_s, u"PR_ICMS_CREDITO"_s),
              CampoEdit(u"Valor Crédito ICMS"_s, u"edtValorCreditoICMS"_s, u"VL_ICMS_CREDITO"_s)}},
         {6, {CampoEdit(u"Data Entrega"_s, u"edtDataEntrega"_s, u"DT_ENTREGA"_s),
              CampoEdit(u"Nº Entrega"_s, u"edtNumeroEntrega"_s, u"NR_ENTREGA"_s),
              CampoEdit(u"Data Saída"_s, u"edtDataSaida"_s, u"DT_SAIDA"_s),
              CampoEdit(u"Nº Pedido"_s, u"edtPedidoCliente"_s, u"CD_PEDIDO_CLIENTE"_s)}},
         {7, {CampoEdit(u"Protocolo NF-e"_s, u"edtProtocolo"_s, u"CD_NFE_PROTOCOLO"_s),
              CampoEdit(u"Recibo NF-e"_s, u"edtRecibo"_s, u"CD_NFE_RECIBO"_s),
              CampoEdit(u"Chave NF-e"_s, u"edtChave"_s, u"CD_NFE_CHAVE"_s).Colunas(3)}}});
    // The ICMS base follows the items; a CFOP of imports shows it in the
    // window's colour, still read-only.
    edtBaseCalculo = campos.Controle<DBEdit>(u"edtBaseCalculo"_s);
    for (DBEdit *origem : {edtBaseCalculo, campos.Controle<DBEdit>(u"edtPercCreditoICMS"_s)})
        ControlEvents::Of(origem).OnExit = [] {
            if (EmEdicao(dtmOvani()->tblVendas))
                RunEvent([] { IcmsDaBaseVenda(); });
        };
    // The ICMS-ST base and value are the items' sums; a complementary note
    // may type them, so the boxes open for typing on entry only then.
    edtBaseICMSST = campos.Controle<DBEdit>(u"edtBaseICMSST"_s);
    edtValorICMSST = campos.Controle<DBEdit>(u"edtValorICMSST"_s);
    for (DBEdit *st : {edtBaseICMSST, edtValorICMSST}) {
        st->setReadOnly(true);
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
    grade->setRowStretch(10, 1);

    tsObservacoes = pcClientes->AddPage(u"tsObservacoes"_s, u"Observações"_s);
    auto *observacoes = new QVBoxLayout(tsObservacoes);
    observacoes->addWidget(NovoMemo(tsObservacoes, u"edtObservacoes"_s, dtsDB, u"TL_OBSERVACOES"_s));
}

void TmovVendas::montarImportacao()
{
    tsImportacao = pcClientes->AddPage(u"tsImportacao"_s, u"Importação"_s);
    auto *pagina = new QVBoxLayout(tsImportacao);
    auto *grade = new QGridLayout;
    CamposRotulados(grade, tsImportacao, dtsDB,
                    {{0, {CampoEdit(u"Nº DI"_s, u"edtDI"_s, u"TX_DI"_s), CampoEdit(u"Data DI"_s, u"edtDataDI"_s, u"DT_DI"_s),
                          CampoEdit(u"Exportador"_s, u"edtExportador"_s, u"TX_EXPORTADOR"_s)}},
                     {2, {CampoEdit(u"Local Desembaraço"_s, u"edtLocalDesembaraco"_s, u"TX_DES_LOCAL"_s),
                          CampoEdit(u"UF Desembaraço"_s, u"edtUFDesembaraco"_s, u"TX_DES_UF"_s),
                          CampoEdit(u"Data Desembaraço"_s, u"edtDataDesembaraco"_s, u"DT_DESEMBARACO"_s)}},
                     {4, {CampoEdit(u"Base Cálculo II"_s, u"edtBaseII"_s, u"VL_BC_II"_s),
                          CampoEdit(u"Valor II"_s, u"edtValorII"_s, u"VL_II"_s),
                          CampoEdit(u"Valor PIS"_s, u"edtValorPIS"_s, u"VL_PIS"_s),
                          CampoEdit(u"Valor COFINS"_s, u"edtValorCOFINS"_s, u"VL_COFINS"_s)}}});
    pagina->addLayout(grade);
    grdImportacao = NovaGrade(tsImportacao, u"grdImportacao"_s, &dtmOvani()->tblVendasProdutos);
    grdImportacao->AddColumn(u"TX_PRODUTO"_s, 44, u"Descrição"_s, true);
    grdImportacao->AddColumn(u"NR_ADICAO"_s, 8, u"Nº Adição"_s);
    grdImportacao->AddColumn(u"NR_SEQUENCIAL"_s, 8, u"Sequencial"_s);
    grdImportacao->AddColumn(u"TX_FABRICANTE"_s, 30, u"Fabricante"_s);
    grdImportacao->AddColumn(u"VL_DESCONTO_DI"_s, 12, u"Desconto DI"_s);
    pagina->addWidget(grdImportacao, 1);
}

void TmovVendas::montarRecebimentos()
{
    TdtmQuistavell &q = *dtmQuistavell();
    tsRecebimentos = pcClientes->AddPage(u"tsRecebimentos"_s, u"&Recebimentos"_s);
    auto *pagina = new QVBoxLayout(tsRecebimentos);
    auto *grade = new QGridLayout;
    const CamposRotulados campos(
        grade, tsRecebimentos, dtsDB,
        {{0, {CampoLookup(u"Forma de Recebimento"_s, u"edtFormaRecebimento"_s, u"TX_FORMARECEBIMENTO"_s),
              CampoLookup(u"Prazo de Recebimento"_s, u"edtPrazoRecebimento"_s, u"TX_PRAZORECEBIMENTO"_s)}},
         {1, {CampoLookup(u"Conta de Crédito"_s, u"edtContaCredito"_s, u"TX_CONTA_CREDITO"_s)}}});
    btnRecebimentos = NovoBotao(tsRecebimentos, u"btnRecebimentos"_s, u"Lançar Recebimentos"_s);
    // The payment form and term boxes offer the active rows while they have
    // the focus; leaving the sale's dates or its payment boxes takes the
    // form's default term and credit account.
    ativosAoEntrar(campos.Controle(u"edtFormaRecebimento"_s), q.tblFormasRecebimento);
    ativosAoEntrar(campos.Controle(u"edtPrazoRecebimento"_s), q.tblPrazosRecebimento);
    for (const char16_t *nome : {u"edtData", u"edtDataEntrega", u"edtDataSaida", u"edtDataDI", u"edtDataDesembaraco",
                                 u"edtFormaRecebimento", u"edtPrazoRecebimento", u"edtContaCredito"})
        if (QWidget *caixa = findChild<QWidget *>(QString::fromUtf16(nome)))
            ControlEvents::Of(caixa).OnExit = [&q] {
                q.tblFormasRecebimento.SetFiltered(false);
                q.tblPrazosRecebimento.SetFiltered(false);
                if (EmEdicao(dtmOvani()->tblVendas))
                    RunEvent([] { PadroesFormaRecebimentoVenda(); });
            };
    OnClick(btnRecebimentos, [this] { btnRecebimentosClick(); });
    grade->addWidget(btnRecebimentos, 0, 4);
    pagina->addLayout(grade);
    // The instalments with their own navigator (its delete asks first).
    auto *parcelas = new QWidget(tsRecebimentos);
    grdRecebimentos = MontarGradeEditavel(parcelas, &dtmOvani()->tblVendasRecebimentos, u"Recebimentos"_s,
                                          u"btnNovoRecebimento"_s, u"Recebimento"_s)
                          .grade;
    grdRecebimentos->AddColumn(u"DT_VENCIMENTO"_s, 12, u"Vencimento"_s);
    grdRecebimentos->AddColumn(u"VL_DOCUMENTO"_s, 12, u"Valor"_s);
    grdRecebimentos->AddColumn(u"CD_DOCUMENTO"_s, 12, u"Documento"_s);
    grdRecebimentos->AddColumn(u"DT_RECEBIMENTO"_s, 12, u"Recebimento"_s, true);
    pagina->addWidget(parcelas, 1);
}

void TmovVendas::montarSelecao()
{
    tsSelecionar = pcClientes->AddPage(u"tsSelecionar"_s, u"Selecionar"_s);
    MontarSelecaoVendas(tsSelecionar, dtmOvani()->tblVendas, [this] { btnFiltrarClick(); });

    btnDuplicar = NovoBotao(this, u"btnDuplicar"_s, u"&Duplicar"_s);
    OnClick(btnDuplicar, [this] { btnDuplicarClick(); });
    btnNFe = NovoBotao(this, u"btnNFe"_s, u"Emitir Nota Fiscal Eletrônica"_s);
    OnClick(btnNFe, [this] { btnNFeClick(); });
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
        RefuseWhileEditing();
        if (!LocalizarVendaPorControle(dtmOvani()->tblVendas, *resposta))
            Dialogs().Information(u"Venda não encontrada."_s);
    });
}

void TmovVendas::colunasItens()
{
    const QString aplicacao = ConfiguracaoVenda("TP_APLICACAO");
    const QString crt = ConfiguracaoVenda("TP_NFE_CRT");
    std::vector<DBGrid::Column> colunas;
    if (aplicacao == u"R")
        colunas = {{u"CD_PRODUTO"_s, 12, u"Código"_s}, {u"TX_PRODUTO"_s, 40, u"Descrição"_s},
                   {u"TX_COMPLEMENTO"_s, 15, u"Complemento"_s}, {u"TX_UNIDADE"_s, 3, u"Un."_s},
                   {u"NR_QUANTIDADE"_s, 6, u"Quant."_s}, {u"VL_UNITARIO"_s, 15, u"Vlr Unitário"_s},
                   {u"PR_DESCONTO"_s, 5, u"Desc %"_s}, {u"VL_TOTAL"_s, 12, u"Valor Total"_s}};
    else if (aplicacao == u"M")
        colunas = {{u"CD_PRODUTO"_s, 12, u"Código"_s}, {u"TX_PRODUTO"_s, 50, u"Descrição"_s},
                   {u"TX_UNIDADE"_s, 3, u"Un."_s}, {u"NR_QUANTIDADE"_s, 5, u"Quant."_s},
                   {u"VL_UNITARIO"_s, 14, u"Vlr Unitário"_s}, {u"PR_DESCONTO"_s, 5, u"Desc %"_s},
                   {u"PR_ACRESCIMO"_s, 5, u"Adic %"_s}, {u"VL_TOTAL"_s, 12, u"Valor Total"_s}};
    else {
        colunas = {{u"CD_PRODUTO"_s, 10, u"Código"_s}, {u"TX_PRODUTO"_s, 44, u"Descrição"_s},
                   {u"TX_UNIDADE"_s, 3, u"Un."_s}, {u"NR_QUANTIDADE"_s, 5, u"Quant."_s},
                   {u"VL_UNITARIO"_s, 6, u"Vlr Unitário"_s}, {u"PR_DESCONTO"_s, 5, u"Desc %"_s},
                   {u"VL_TOTAL"_s, 12, u"Valor Total"_s, true}, {u"PR_ICMS"_s, 5, u"ICMS %"_s},
                   {u"PR_IPI"_s, 5, u"IPI %"_s}};
        if (aplicacao == u"P" || aplicacao == u"S")
            colunas.push_back({u"CD_CSOSN"_s, 7, u"CSOSN"_s});
        else if (crt == u"1" || crt == u"2")
            colunas.push_back({u"CD_CSOSN"_s, 6, u"CSOSN"_s});
        else if (crt == u"3")
            colunas.push_back({u"CD_CST"_s, 6, u"CST"_s});
    }
    grdProdutos->SetColumns(colunas);
}

void TmovVendas::FormShow()
{
    TmstDocumento::FormShow();
    pcClientes->SetActivePage(tsProdutos);
    const bool nfe = SerieVendaEmiteNFe();
    btnNFe->setVisible(nfe);
    btnImprimir->setVisible(!nfe);
    if (QAction *notaAtual = findChild<QAction *>(u"mnuNotaVendaAtual"_s))
        notaAtual->setEnabled(!nfe);
    edtPercDesconto->setVisible(!nfe);
    edtDesconto->setReadOnly(nfe);
    if (nfe)
        edtDesconto->setFocusPolicy(Qt::NoFocus);

    setWindowTitle(TituloJanelaVendas(IdFabricante));
    colunasItens();
}

void TmovVendas::FormClose()
{
    TmstDocumento::FormClose();
    RestaurarListasVendas();
}

void TmovVendas::btnNovoClick()
{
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
    if (!o.tblVendas.Active())
        return;
    // Of the values of a sale, only its id and status change what is shown here
    // (the header totals change at every item).
    if (const Field *campo = dtsDB->ChangedField();
        campo && campo != &o.tblVendasTP_SITUACAO && campo != &o.tblVendasID_VENDA)
        return;
    const int venda = o.tblVendasID_VENDA.AsInteger();
    const bool outraVenda = venda != m_ultimaVenda;
    if (outraVenda)
        m_ultimaVenda = venda;
    const MarcaConsignacaoVenda consignacao = MarcaConsignacaoVendaAtual(outraVenda);
    if (consignacao.marcada)
        chkConsignada->setChecked(*consignacao.marcada);
    chkConsignada->setEnabled(consignacao.livre);
    MostrarLinhas();
}

ResultadoDocumento TmovVendas::Confirmar()
{
    return dtmOvani()->ConfirmarVenda(chkConsignada->isChecked());
}

void TmovVendas::btnFiltrarClick()
{
    RefuseWhileEditing();
    Query &vendas = dtmOvani()->tblVendas;
    FiltroVendas filtro = FiltroVendasDaSerie(IdFabricante);
    Ler(filtro);
    SelecionarVendas(vendas, filtro);
    if (vendas.IsEmpty())
        Dialogs().Information(u"NÃO EXISTEM REGISTROS PARA ESTA SELEÇÃO"_s);
    MostrarTotalSelecao();
}

void TmovVendas::btnDuplicarClick()
{
    RefuseWhileEditing();
    if (dtmOvani()->tblVendas.IsEmpty())
        return;
    dtmOvani()->DuplicarVenda();
}

void TmovVendas::btnRecebimentosClick()
{
    const QString recusa = LancarRecebimentosVenda();
    if (recusa.isEmpty())
        return;
    Dialogs().Warning(recusa);
    Abort();
}

void TmovVendas::btnNFeClick()
{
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
    const std::optional<QString> situacao = CarregarClienteVenda();
    if (!situacao)
        return;
    lblSituacaoCliente->setText(*situacao);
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
    LancarProdutoItemVenda(chkComplementar->isChecked());
}
