#pragma once

#include "core/umstMaster.h"
#include "platform/db/Query.h"

class QPlainTextEdit;
class QPushButton;

// "Filizola - Exportar Produtos": the products flagged for the scale
// (TP_BALANCA 'S') to the products file chosen by the user and to
// "setortxt.txt" beside it (ArquivosBalanca.h). The window reads its own
// query, so the shared product dataset keeps its statement.
class TfrmExportarFilizola : public TmstMaster {
    Q_OBJECT
public:
    explicit TfrmExportarFilizola(QWidget *parent = nullptr);
    ~TfrmExportarFilizola() override;

    QPushButton *btnExportar;
    QPlainTextEdit *memSaida;
    Query qryProdutos;

    void btnExportarClick();
};
