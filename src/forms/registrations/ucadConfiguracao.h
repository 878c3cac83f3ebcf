#pragma once

#include "core/umstMaster.h"

#include <QList>
#include <QPair>
#include <QVariant>

class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupCombo;
class DataSource;
class PageControl;
class QGroupBox;
class QPushButton;
class TabSheet;

// "Configuração do Ovani": the one row of the module settings
// (OVN_CONFIGURACAO): kind of business, price tables and their names, order
// and sale defaults, stock rules and the NF-e defaults, page by page.
//
// The row is edited while the window is open (put in edit again whenever the
// window is activated). "OK" posts it and closes; "Cancelar", Esc and the
// window's frame drop every pending change. A database without the row gets
// it (id 1) from the first "OK": when another workstation created it in the
// meantime, the changes made here go into that row, so there is only ever
// one.
class TcadConfiguracao : public TmstMaster {
    Q_OBJECT
public:
    explicit TcadConfiguracao(QWidget *owner = nullptr);

    DataSource *dtsConfiguracao;
    PageControl *pcConfiguracao;
    TabSheet *tsConfiguracao;
    TabSheet *tsProdutos;
    TabSheet *tsPedidos;
    TabSheet *tsVendas;
    TabSheet *tsTabelas;
    TabSheet *tsNFe;
    DBComboBox *cmbAplicacao;
    DBComboBox *cmbNumeroBoletos;
    DBComboBox *cmbTabela;
    DBComboBox *cmbCRT;
    DBCheckBox *chkMultiEmpresa;
    QGroupBox *grpNFe;
    DBEdit *edtCertificado;
    QPushButton *btnCertificado;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

    void FormActivate() override;
    void FormClose() override;
    // The "Tabela Padrão" entries: the named price tables, A to F.
    void MontarTabelas();
    // The NF-e group shows only while "Multi-empresa" is not ticked (each
    // series then carries its own certificate, state and environment).
    void AtualizarGrupoNFe();
    void btnCertificadoClick();
    void btnOKClick();
    void btnCancelarClick();

private:
    void montarPaginaConfiguracao();
    void montarPaginaProdutos();
    void montarPaginaPedidos();
    void montarPaginaVendas();
    void montarPaginaTabelas();
    void montarPaginaNFe();
    // Writes a row that was new when the window began editing it, once for
    // every workstation (see the class comment); false when the database
    // refused it (the row is pending again, as it was).
    bool gravarLinhaNova();

    // The values of the new row when editing began: what differs from them
    // at "OK" is what the user changed.
    QList<QPair<QString, QVariant>> m_valoresIniciais;
};
