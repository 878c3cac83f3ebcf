#pragma once

#include "core/JanelasCadastro.h"
#include "core/umstDocumento.h"

#include <memory>

class CaixaLeituraCodigo;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupCombo;
class PaginaSelecaoDocumento;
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
    ~TmovOrcamentos() override;

    DBEdit *edtCodigo;
    DBDateEdit *edtData;
    DBComboBox *cmbSituacao;
    DBLookupCombo *cmbCliente;
    DBComboBox *cmbTabela;
    DBLookupCombo *cmbVendedor;
    DBEdit *edtPrazo;
    DBEdit *edtValidade;
    CaixaLeituraCodigo *edtCodigoBarras;

    TabSheet *tsCondicoes;
    DBEdit *edtSolicitacao;
    DBLookupCombo *cmbFormaRecebimento;
    DBLookupCombo *cmbPrazoRecebimento;

    PaginaSelecaoDocumento *selecao;

    QAction *mnuAprovado;
    QAction *mnuReprovado;
    QAction *mnuCancelarOrcamento;
    QAction *mnuImprimirOrcamento;

    void FormShow() override;
    void btnNovoClick() override;

private:
    void montarCabecalho();
    void montarItens();
    void montarCondicoes();
    void montarMenu();
    void montarSelecao();
};
