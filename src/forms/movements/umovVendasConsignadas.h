#pragma once

#include "core/JanelasCadastro.h"
#include "core/umstMaster.h"
#include "data/vendas/VendasConsignadas.h"
#include "platform/db/Query.h"
#include "platform/report/ReportCallbackPipeline.h"
#include "platform/report/ReportDatasetPipeline.h"

class CaixaLeituraCodigo;
class DBGrid;
class DBLookupCombo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Baixa de Vendas Consignadas": a client's consigned sales of a period,
// the products summed over them, the quantities the client brings back,
// and "Gerar Venda Definitiva", one new sale of what was kept (the
// consigned sales linked to it). Esc stops a settlement under way, and the
// window does not close meanwhile.
class TmovVendasConsignadas : public TmstMaster {
    Q_OBJECT
public:
    explicit TmovVendasConsignadas(QWidget *parent = nullptr);
    ~TmovVendasConsignadas() override;

    DBLookupCombo *cmbCliente;
    DBLookupCombo *cmbEstoque;
    DBLookupCombo *cmbCentroCusto;
    QLineEdit *edtInicio;
    QLineEdit *edtFim;
    QComboBox *cmbTabela;
    QPushButton *btnSelecionar;
    DBGrid *grdVendas;
    QLabel *lblValorTotal;
    DBGrid *grdProdutosConsignados;
    CaixaLeituraCodigo *edtCodigo;
    QLineEdit *edtQuantidade;
    QPushButton *btnInserir;
    QPushButton *btnEditar;
    QPushButton *btnConfirmarDevolucao;
    QPushButton *btnApagarDevolucao;
    QPushButton *btnCancelarDevolucao;
    DBGrid *grdDevolucao;
    QLabel *lblTotalReceber;
    QLabel *lblTotalDevolvido;
    QPushButton *btnGerar;
    QPushButton *btnProdutos;

    BaixaConsignados baixa;

    void btnSelecionarClick();
    void btnInserirClick(bool reescrever);
    void btnGerarClick();

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    void FormCloseQuery(bool &canClose) override;

private:
    void montarPesquisa();
    BaixaConsignados::Pesquisa pesquisaDaJanela() const;
    void montarDevolucao();
    void atualizarTotais();
    void imprimirDevolucao();
    // Once per product of a settlement: Esc pressed meanwhile stops it.
    void passo();

    // The sales dataset shows the consigned sales found while the window is open.
    SelecaoTemporaria m_vendas;
    Query qryClientes;
    int m_produtoLido = 0;
    QString m_clienteRelatorio, m_inicioRelatorio, m_fimRelatorio;
    bool m_gerando = false;
    bool m_parar = false;
    ReportCallbackPipeline pplFiltros;
    ReportDatasetPipeline pplDevolucao;
};
