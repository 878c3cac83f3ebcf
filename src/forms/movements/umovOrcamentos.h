#pragma once

#include "core/JanelasCadastro.h"
#include "core/umstDocumento.h"
#include "forms/movements/PartesDocumentoVenda.h"

class CaixaLeituraCodigo;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupCombo;
class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QMenuBar;
class TabSheet;

// "Orçamentos": the sales quotes, a document window over the quote declared
// on the commercial data module: header, items read by code or typed in
// the grid (dimensions, losses, price bands, discount, IPI), totals, the
// conditions page, and the "Operações" and "Impressão" menus.
class TmovOrcamentos : public TmstDocumento {
    Q_OBJECT
public:
    explicit TmovOrcamentos(QWidget *parent = nullptr);

    DBEdit *edtCodigo;
    DBDateEdit *edtData;
    DBComboBox *cmbSituacao;
    DBLookupCombo *cmbCliente;
    DBComboBox *cmbTabela;
    DBLookupCombo *cmbVendedor;
    DBEdit *edtPrazo;
    DBEdit *edtValidade;
    CaixaLeituraCodigo *edtCodigoBarras;
    DBEdit *edtSubtotal;
    DBEdit *edtDescontoPercentual;
    DBEdit *edtDesconto;
    DBEdit *edtAdicionalPercentual;
    DBEdit *edtAdicional;
    DBEdit *edtIPI;
    DBEdit *edtFrete;
    DBEdit *edtTotal;
    QPushButton *btnDetalhes;
    QPushButton *btnProdutos;
    QPushButton *btnComponentes;
    QPushButton *btnApagarProduto;

    TabSheet *tsCondicoes;
    DBLookupCombo *cmbTransportadora;
    DBEdit *edtValorFrete;
    DBComboBox *cmbFrete;
    DBComboBox *cmbTransporte;
    DBEdit *edtContato;
    DBEdit *edtSolicitacao;
    DBLookupCombo *cmbFormaRecebimento;
    DBLookupCombo *cmbPrazoRecebimento;

    TabSheet *tsSelecionar;
    // The page's boxes (edtSelCodigo, cmbSelCliente, edtSelInicio, edtSelFim,
    // cmbSelSituacao) and btnSelecionar.
    FiltrosDocumentoVenda selecao;

    QMenuBar *mnuPrincipal;
    QAction *mnuAprovado;
    QAction *mnuReprovado;
    QAction *mnuCancelarOrcamento;
    QAction *mnuImprimirOrcamento;

    void FormShow() override;
    void btnNovoClick() override;
    void btnModificarClick() override;
    void btnImprimirClick() override;

private:
    void montarCabecalho();
    void montarItens();
    void montarCondicoes();
    void montarMenu();
    void montarSelecao();
    void btnSelecionarClick();
    // The items grid's columns for the kind of business (TP_APLICACAO).
    void colunasItens(const QString &aplicacao);
    // Status bar and code box after an item change (the line limit).
    void atualizarLinhas();

    DatasetsAbertos m_abertos;
    QString m_tabelaAoEntrar;
};
