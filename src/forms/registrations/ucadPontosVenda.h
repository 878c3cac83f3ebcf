#pragma once

#include "core/umstCadastro.h"

#include <array>

class DBCheckBox;
class DBComboBox;
class DBEdit;
class QAction;
class QMenuBar;

// "Pontos de Venda": the points of sale (OVN_PONTOSVENDA) and the settings
// their installations use: defaults of the counter sale, options, printing
// and the e-mail account of the data exchange. The authorisation code
// (TX_SENHA) and the mail password are typed masked and kept as the
// point-of-sale program reads them. "Inicializar Banco de Dados" prepares a
// point-of-sale database for the point of sale on show.
class TcadPontosVenda : public TmstCadastro {
    Q_OBJECT
public:
    explicit TcadPontosVenda(QWidget *owner = nullptr);

    QMenuBar *mnuPrincipal;
    QAction *mnuInicializarBanco;
    DBEdit *edtNome;
    DBComboBox *cmbSituacao;
    DBComboBox *cmbTabelaPadrao;
    DBEdit *edtSenha;
    QPushButton *btnGerarSenha;
    TabSheet *tsOpcoes;
    std::array<DBCheckBox *, 6> chkTabelas{};
    TabSheet *tsImpressao;
    TabSheet *tsIntegracao;
    DBEdit *edtEmailSenha;
    TabSheet *tsCaixas;
    DBGrid *grdCaixas;
    QPushButton *btnImprimir;

    void FormShow() override;
    // A new four-digit authorisation code for the point of sale, which is
    // put in edit for it; the user confirms it.
    void btnGerarSenhaClick();
    void mnuInicializarBancoClick();
    // The default-table combo: the named price tables (name shown, letter
    // kept).
    void MontarTabelaPadrao();

private:
    void montarConfiguracao(QWidget *pagina);
    void montarOpcoes();
    void montarImpressao();
    void montarIntegracao();
    void montarCaixas();
};
