#pragma once

#include "core/JanelasCadastro.h"
#include "core/umstDocumento.h"

#include <memory>

class CaixaLeituraCodigo;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupCombo;
class DBMemo;
class DataSource;
class PaginaSelecaoDocumento;
class QAction;
class QPushButton;
class TabSheet;
class TdtmDevolucoes;

// "Devoluções": the products a client returns, typed item by item, read by
// code at their purchase cost, or copied at once from one of the client's
// sales; header discount, balance (the client's voucher) and commission;
// cancelled from "Operações", printed as "Nota de Devolução".
class TmovDevolucoes : public TmstDocumento {
    Q_OBJECT
public:
    explicit TmovDevolucoes(QWidget *parent = nullptr);
    ~TmovDevolucoes() override;

    DBEdit *edtCodigo;
    DBDateEdit *edtData;
    DBComboBox *cmbSituacao;
    DBLookupCombo *cmbCliente;
    DBLookupCombo *cmbVenda;
    DBLookupCombo *cmbEstoque;
    DBLookupCombo *cmbTipoDevolucao;
    DBLookupCombo *cmbTipoDocumento;
    DBComboBox *cmbTabela;
    DBLookupCombo *cmbVendedor;
    QPushButton *btnCliente;
    QPushButton *btnTabela;
    QPushButton *btnEstoque;
    QPushButton *btnTipoDevolucao;
    QPushButton *btnTipoDocumento;
    QPushButton *btnProdutos;

    CaixaLeituraCodigo *edtCodigoBarras;
    QPushButton *btnApagarProduto;
    // Boxes of the totals panel.
    DBEdit *edtDescontoPercentual;
    DBEdit *edtDesconto;
    DBEdit *edtTotal;

    TabSheet *tsObservacoes;
    DBMemo *memObservacoes;

    PaginaSelecaoDocumento *selecao;

    QAction *mnuCancelarDevolucao;
    QAction *mnuNotaDevolucao;

    void FormShow() override;
    void btnNovoClick() override;
    void btnModificarClick() override;
    void btnConfirmarClick() override;
    void btnCancelarClick() override;

private:
    void montarCabecalho();
    void montarItens();
    void montarObservacoes();
    void montarMenu();
    void montarSelecao();
    void habilitarEdicao(bool editando);

    // The returns document, made with the window when none was open.
    std::unique_ptr<TdtmDevolucoes> m_devolucoes;
};
