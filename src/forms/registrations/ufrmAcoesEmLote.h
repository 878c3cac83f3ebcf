#pragma once

#include "core/umstMaster.h"

class DBGrid;
class DBLookupCombo;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Açoes Em Lote": the products of the products window whose code or
// description holds the typed text, given a group or a class all at once.
// The filter on the shared products dataset ends with the window.
class TfrmAcoesEmLote : public TmstMaster {
    Q_OBJECT
public:
    explicit TfrmAcoesEmLote(QWidget *owner = nullptr);
    ~TfrmAcoesEmLote() override;

    QLineEdit *edtFiltro;
    QComboBox *rgpCampo;
    DBGrid *grdProdutos;
    DBLookupCombo *cmbGrupo;
    QPushButton *btnExecutarGrupo;
    DBLookupCombo *cmbClasse;
    QPushButton *btnExecutarClasse;

    void FormClose() override;
    void Filtrar();
    // "Executar": the id chosen (or, after a question, none) to every
    // product shown; "Fim da execução".
    void Executar(const QString &campo, DBLookupCombo *escolha);
};
