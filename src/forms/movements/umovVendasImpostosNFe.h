#pragma once

#include "core/umstMaster.h"

class DBComboBox;
class DBEdit;
class PageControl;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Impostos": the NF-e tax data of the current sale item on four pages
// (ICMS, IPI, PIS, COFINS). The ICMS groups shown follow the regime and the
// CST or CSOSN; the IPI, PIS and COFINS boxes follow their kind of
// calculation; leaving a value box recomputes the item's ICMS. Nothing runs
// when the dialog opens: the boxes show as designed until a rule fires.
class TmovVendasImpostosNFe : public TmstMaster {
    Q_OBJECT
public:
    explicit TmovVendasImpostosNFe(QWidget *owner = nullptr);

    PageControl *pcImpostos;
    // ICMS.
    DBComboBox *cmbRegime;
    DBComboBox *cmbCST;
    DBComboBox *cmbCSOSN;
    DBComboBox *cmbOrigem;
    QGroupBox *grpICMS;
    QGroupBox *grpICMSST;
    QGroupBox *grpICMSSTRetido;
    QGroupBox *grpCredito;
    QLabel *lblNotaICMS;
    QLabel *lblNotaST;
    DBEdit *edtReducaoICMS;
    DBEdit *edtOperacaoPropria;
    // IPI.
    DBComboBox *cmbIPICST;
    DBComboBox *cmbIPITipo;
    DBEdit *edtIPIBase;
    DBEdit *edtIPIAliquota;
    DBEdit *edtIPIQuantidade;
    DBEdit *edtIPIUnidade;
    // PIS and COFINS.
    DBComboBox *cmbPISCST;
    DBComboBox *cmbPISTipo;
    DBEdit *edtPISBase;
    DBEdit *edtPISAliquota;
    DBEdit *edtPISAliquotaReais;
    DBComboBox *cmbCOFINSCST;
    DBComboBox *cmbCOFINSTipo;
    DBEdit *edtCOFINSBase;
    DBEdit *edtCOFINSAliquota;
    DBEdit *edtCOFINSAliquotaReais;
    QPushButton *btnFechar;

    // The rules of the page, as the boxes' events run them.
    void RegraRegime();
    void RegrasGrupos();
    void RegraTipoIPI();
    void RegraCalculoIPI();
    void RegraCalculoPIS();
    void RegraCalculoCOFINS();

private:
    void montarICMS();
    void montarIPI();
    void montarContribuicao(const QString &imposto);
    void recalcularAoSair(QWidget *caixa);
};
