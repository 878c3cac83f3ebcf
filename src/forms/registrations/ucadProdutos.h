#pragma once

#include "core/umstCadastro.h"

#include <QList>

#include <functional>
#include <memory>

class DBCheckBox;
class FiltroTemporario;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupCombo;
class DBMemo;
class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;

// "Produtos": one product of OVN_PRODUTOS at a time with its stock places,
// lots and serial numbers, suppliers, six sale prices from cost and margins
// (the commercial module computes them, under the settings' rounding, when
// TP_CALCULO is "S"), components, and for manufactured products the
// composition with its cost and the manufacturing process. Duplicate
// descriptions, EANs, maker's and stock codes are warned; the EAN's length
// is checked. The products dataset keeps the statement of the last
// selection; the main window loads the chosen product type's products
// before opening it (EscolherTipoProduto).
class TcadProdutos : public TmstCadastro {
    Q_OBJECT
public:
    explicit TcadProdutos(QWidget *owner = nullptr);
    ~TcadProdutos() override;

    // The product-label window, of another library: the program installs
    // its opener at start. Without it, the lots' "Etiquetas" stays disabled.
    static std::function<void(QWidget *dono)> AbrirEtiquetasProdutos;

    // Header.
    DBEdit *edtDescricao;
    DBComboBox *cmbSituacao;
    // "&Cadastro".
    DBLookupCombo *cmbClasse;
    DBLookupCombo *cmbGrupo;
    DBLookupCombo *cmbFabricante;
    DBEdit *edtEAN;
    DBEdit *edtCodigo;
    DBEdit *edtCodigoFabricante;
    DBLookupCombo *cmbTipo;
    DBEdit *edtCusto;
    DBEdit *edtVendaA;
    DBEdit *edtMargemA;
    DBEdit *edtUnidade;
    DBCheckBox *chkVendas;
    DBCheckBox *chkCompras;
    DBCheckBox *chkFabricacao;
    DBCheckBox *chkConsignado;
    // The photo box: the current photo of the gallery.
    QLabel *imgProduto;
    QPushButton *btnLimparFoto;
    QPushButton *btnGaleria;
    // "Informações".
    TabSheet *tsInformacoes;
    PageControl *pcInformacoes;
    TabSheet *tsDescricao;
    TabSheet *tsTributarias;
    TabSheet *tsComponentes;
    DBCheckBox *chkComponentes;
    DBCheckBox *chkLote;
    DBGrid *grdComponentes;
    // "Preços": "Fixo", "Variável", "Aplicações", "Histórico".
    TabSheet *tsPrecos;
    PageControl *pcPrecos;
    TabSheet *tsFixo;
    TabSheet *tsVariavel;
    TabSheet *tsAplicacoes;
    TabSheet *tsHistorico;
    DBGrid *grdPrecos;
    DBGrid *grdAplicacoes;
    DBEdit *edtCustoFixo;
    DBEdit *edtICMSCompra;
    DBCheckBox *chkCalculo;
    QList<QLabel *> lblTabelas;
    QList<DBEdit *> edtVendas;
    QList<DBEdit *> edtMargens;
    // "Informações" / "Formatos" (the edition "SOLVETA" only).
    TabSheet *tsFormatos;
    DBGrid *grdFormatos;
    QPushButton *btnCopiarFormatos;
    // "Tamanhos": the size grid of a size variant.
    TabSheet *tsTamanhos;
    // "&Fabricação".
    TabSheet *tsFabricacao;
    DBGrid *grdComposicao;
    DBEdit *edtQuantidadeFabricada;
    DBEdit *edtCustoFabricacao;
    DBEdit *edtCustoUnitarioFabricacao;
    QPushButton *btnAtualizarCusto;
    QPushButton *btnImprimirComposicao;
    DBGrid *grdProcesso;
    QPushButton *btnImprimirProcesso;
    // "&Lotes".
    TabSheet *tsLotes;
    DBGrid *grdLotes;
    QPushButton *btnEtiquetas;
    QPushButton *btnSeries;
    // "&Estoque".
    TabSheet *tsEstoque;
    DBGrid *grdEstoques;
    QPushButton *btnAtualizarEstoques;
    // "&Compras".
    TabSheet *tsCompras;
    DBGrid *grdFornecedores;
    // "Selecionar".
    TabSheet *tsSelecionar;
    DBLookupCombo *cmbSelFornecedor;
    DBLookupCombo *cmbSelFabricante;
    QPushButton *btnSelecionar;
    QPushButton *btnTodos;
    // "&Procurar".
    QComboBox *rgpProcurar;
    QPushButton *btnProcurarSelecionar;
    // Menu.
    QMenuBar *mnuPrincipal;
    QAction *mnuAtivos;
    QAction *mnuInativos;
    QAction *mnuUsamNaComposicao;

    void FormShow() override;
    void btnNovoClick() override;
    void btnConfirmarClick() override;
    void dtsDBDataChange() override;
    void TabSheet2Show() override;

    // "Atualizar Estoques": a row for every stock place where the product
    // has stock today and no row yet.
    void AtualizarEstoques();
    // "Ativos" (A) and "Inativos" (I) of the current product type.
    void SelecionarSituacao(const QString &situacao);
    // The composition and the process forms of the current product, previewed.
    void ImprimirComposicao();
    void ImprimirProcesso();
    // "Copiar Formatos": the formats of another product, chosen in a picker,
    // are added to this product's.
    void CopiarFormatos();
    // "Limpar" of the photo box: the current photo leaves the gallery.
    void LimparFoto();
    // "Etiquetas" of the lots: the product marked for printing as many
    // labels as the current lot made, the label window opened, the mark
    // taken off afterwards (the product left in edit).
    void ImprimirEtiquetasLote();

private:
    QWidget *pnlCadastro = nullptr;
    std::unique_ptr<FiltroTemporario> m_gruposDaClasse;
    void montarCabecalho();
    void montarCadastro();
    QWidget *montarFoto(QWidget *pai);
    void mostrarFoto();
    void montarInformacoes();
    void montarPrecos();
    void montarPrecoFixo();
    void montarPrecoVariavel();
    void montarHistorico();
    void montarFormatos();
    void montarTamanhos();
    void montarFabricacao();
    void montarLotes();
    void montarEstoque();
    void montarCompras();
    void montarSelecionar();
    void montarProcurar();
    void montarMenu();
    void ligarVerificacoes();
    void mostrarPaginas();
    bool continuarComDuplicado(const QString &coluna, const QString &mensagem);
    void verificarEan();
    void verificarCodigo();
};
