#pragma once

#include "core/JanelasCadastro.h"
#include "core/umstDocumento.h"
#include "data/documentos/SelecaoPedidos.h"

#include <functional>

class CaixaLeituraCodigo;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupCombo;
class DBMemo;
class PaginaSelecaoDocumento;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class Report;
class TabSheet;

// "Pedidos": the sales orders, a document window over the order declared on
// the commercial data module: header (with the quote whose approved items
// it imports and the client whose situation may need an authorisation),
// items read by code or typed in the grid, totals, conditions, provisional
// instalments, the sales that invoiced it, its history, the selection, and
// the "Operações" and "Impressão" menus.
class TmovPedidos : public TmstDocumento {
    Q_OBJECT
public:
    explicit TmovPedidos(QWidget *parent = nullptr);

    // In representation mode, the manufacturer the main window chose: the
    // orders and products shown are its own.
    int IdFabricante = 0;

    DBEdit *edtCodigo;
    DBDateEdit *edtData;
    DBComboBox *cmbSituacao;
    DBLookupCombo *cmbCliente;
    QLabel *lblSituacaoCliente = nullptr;
    DBComboBox *cmbTabela;
    DBLookupCombo *cmbVendedor;
    DBEdit *edtPrazo;
    DBDateEdit *edtEntrega;
    DBLookupCombo *cmbEstoque;

    CaixaLeituraCodigo *edtCodigoBarras;

    TabSheet *tsCondicoes;

    TabSheet *tsRecebimentos;
    DBLookupCombo *cmbFormaRecebimento;
    DBLookupCombo *cmbPrazoRecebimento;
    QPushButton *btnLancarRecebimentos;
    DBGrid *grdRecebimentos;

    TabSheet *tsVendas;
    DBGrid *grdVendas;
    TabSheet *tsHistorico;
    DBMemo *mmoHistorico;

    PaginaSelecaoDocumento *selecao;

    QAction *mnuCancelarPedido;
    QAction *mnuExcluirNaoEntregues;
    QAction *mnuImprimirPedido;
    QAction *mnuImprimirSelecionados;

    void FormShow() override;

private:
    void montarCabecalho();
    void montarItens();
    void montarCondicoes();
    // The pages of what followed the order (umovPedidosAcompanhamento.cpp).
    void montarRecebimentos();
    void montarVendasHistorico();
    void montarMenu();
    void montarSelecao();

    // The last selection, which "Pedidos de Venda Selecionados" lists.
    FiltroPedidos m_filtro;
};
