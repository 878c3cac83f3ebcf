#pragma once

#include "core/umstDocumento.h"
#include "forms/movements/PaginaSelecaoVendas.h"

#include <functional>
#include <memory>

class CaixaLeituraCodigo;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupCombo;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenuBar;
class Query;

// The sales-note window of the series current in the Ovani data module:
// the sale's header, its items read by code or typed in the grid with the
// totals beside them, its transport and fiscal data, its receivables, and
// the sale's actions (confirm, cancel, delete, duplicate) of the data
// module. The list of sales stays empty until "&Selecionar", on the page
// whose controls the window takes as its own (PaginaSelecaoVendas).
class TmovVendas : public TmstDocumento, public PaginaSelecaoVendas {
    Q_OBJECT
public:
    explicit TmovVendas(QWidget *parent = nullptr);
    ~TmovVendas() override;

    // The manufacturer chosen by the main window in representation mode.
    int IdFabricante = 0;

    // The window a later piece opens for an NF-e series sale; until the
    // program installs it, the button says so and changes nothing.
    static std::function<void(QWidget *dono)> AbrirEmissaoNFe;
    // The slip window ("Imprimir Cobrança" 'C', "Imprimir Duplicata" 'D')
    // for the sale's instalments; installed by the program.
    static std::function<void(QWidget *dono, int venda, QChar tipo)> AbrirCobrancaImpressao;

    void FormShow() override;
    void FormClose() override;
    void btnNovoClick() override;
    // "Cancelar", after its question: a new sale never confirmed is removed.
    void btnCancelarClick() override;
    void dtsDBDataChange() override;

    void btnFiltrarClick();
    void btnDuplicarClick();
    void btnNFeClick();
    // "Lançar Recebimentos".
    void btnRecebimentosClick();
    void mnuSelCanceladaClick();
    // The client's defaults and standing, on leaving the client box; a
    // client in bad standing needs a supervisor's release.
    void CarregarDados();
    // The current item's figures, then the header sums.
    void CalcularProduto();

    // The item dialogs ("&Detalhes", "Componentes", "Impostos"), an item's
    // deletion and "Agrupar Produtos" (umovVendasItens.cpp).
    void btnDetalhesClick();
    void btnComponentesClick();
    void btnImpostosClick();
    void btnProdApagarClick();
    void mnuAgruparClick();
    // The instalments' cheques and slips.
    void btnDetalhesChequeClick();
    void btnCopiarChequesClick();
    void btnImprimirCobrancaClick(QChar tipo);
    // Billing orders, service orders and manufacturing orders
    // (umovVendasFaturamento.cpp).
    void btnFaturarPedidoClick();
    void btnRemoverPedidoClick();
    void btnFaturarOrdemClick();
    void btnFaturarFabricacaoClick();
    void mnuVerPedidoClick();
    // "Lançar Pedidos em Recebimentos": the listed sales' instalments get
    // their order lists.
    void mnuLancarPedidosClick();
    // "Notas de Venda Selecionadas": one preview of the notes of the listed
    // sales (cancelled ones left out), which are then issued.
    void mnuNotasSelecionadasClick();
    // "Matricial": the current sale's receipt on the receipt printer
    // (umovVendasImpressao.cpp).
    void mnuMatricialClick();

    // Header.
    DBEdit *edtCodigo;
    DBEdit *edtData;
    DBLookupCombo *edtCliente;
    QPushButton *btnCliente;
    DBComboBox *edtSituacao;
    DBLookupCombo *edtVendedor;
    DBComboBox *edtTabela;
    DBLookupCombo *edtTipoDocumento;
    DBLookupCombo *edtEstoque;
    DBLookupCombo *edtCFOP;
    DBLookupCombo *edtCentroCusto;
    QLabel *lblSituacaoCliente;
    // Items.
    CaixaLeituraCodigo *edtCodigoBarras;
    QLineEdit *edtQuantidadeRapida;
    QCheckBox *chkConsignada;
    // "NF Complementar": the items keep a zero quantity and their ICMS rate.
    QCheckBox *chkComplementar;
    DBEdit *edtDesconto;
    DBEdit *edtPercDesconto;
    DBEdit *edtAdicional;
    DBEdit *edtPercAdicional;
    DBEdit *edtVale;
    // The items grid's editors: the product by code or by description, the
    // unit among the product's.
    DBLookupCombo *edtProdutoCodigo;
    DBLookupCombo *edtProdutoDescricao;
    DBComboBox *edtUnidade;
    // The current item's CSOSN.
    DBComboBox *cmbCSOSN;
    // ICMS-ST base and value: typed only with "NF Complementar" ticked.
    DBEdit *edtBaseICMSST;
    DBEdit *edtValorICMSST;
    DBEdit *edtBaseCalculo;
    // Pages.
    TabSheet *tsInformacoes;
    TabSheet *tsRecebimentos;
    TabSheet *tsObservacoes;
    // "Importação": the import declaration and the items' addition data.
    TabSheet *tsImportacao;
    DBGrid *grdImportacao;
    TabSheet *tsFaturamento;
    TabSheet *tsSelecionar;
    DBGrid *grdRecebimentos;
    QPushButton *btnRecebimentos;
    QPushButton *btnDetalhes;
    QPushButton *btnComponentes;
    QPushButton *btnImpostos;
    QPushButton *btnProdApagar;
    // "&Produtos": the product registration.
    QPushButton *btnProdutos;
    // The return whose balance the sale spends as a voucher.
    DBLookupCombo *cmbDevolucao;
    QPushButton *btnDetalhesCheque;
    QPushButton *btnCopiarCheques;
    QPushButton *btnImprimirCobranca;
    QPushButton *btnImprimirDuplicata;
    // Billing.
    DBGrid *grdPedidos;
    DBGrid *grdOrdens;
    QPushButton *btnFaturarPedido;
    QPushButton *btnRemoverPedido;
    QPushButton *btnFaturarOrdem;
    QPushButton *btnFaturarFabricacao;
    QPushButton *btnDuplicar;
    QPushButton *btnNFe;

protected:
    ResultadoDocumento Confirmar() override;

private:
    void montarCabecalho();
    void montarProdutos();
    // The ids of the sales the selection lists (the current one stays
    // current), optionally without the cancelled ones.
    QList<int> vendasListadas(bool semCanceladas = false);
    void montarInformacoes();
    void montarImportacao();
    void montarRecebimentos();
    void montarFaturamento();
    void montarBotoesItens();
    void montarRegrasItens();
    void montarEditoresItens();
    // Leaving the quantity cell with a changed quantity of an item billed
    // from an order: the order line splits; false when the quantity passes
    // the line's (refused, the cell stays current).
    bool quantidadeCabeNoPedido();
    void montarBotoesRecebimentos();
    void montarSelecao();
    void montarMenu();
    void colunasItens();
    void preencherProduto();
    // "&Imprimir", "Nota de Venda Atual": the sale note, kept per series;
    // the sale is issued once it was shown (umovVendasImpressao.cpp).
    void imprimirNota();

    int m_ultimaVenda = -1;
    std::unique_ptr<Query> m_vales;
    double m_quantidadeEditor = 0;
};
