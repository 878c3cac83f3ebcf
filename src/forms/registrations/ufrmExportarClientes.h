#pragma once

#include "core/umstMaster.h"

class QPushButton;
class QRadioButton;

// "Exportar Cadastro Excel": the clients of the clients window's filter
// boxes written to a spreadsheet (.xlsx) or a CSV file ("," or ";"), as a
// list of e-mails or as the full registration. Opened from the clients
// window, whose boxes it reads.
class TfrmExportarClientes : public TmstMaster {
    Q_OBJECT
public:
    explicit TfrmExportarClientes(QWidget *owner = nullptr);

    QRadioButton *rbExcel;
    QRadioButton *rbCsvVirgula;
    QRadioButton *rbCsvPontoVirgula;
    QRadioButton *rbEmails;
    QRadioButton *rbCompleto;
    QPushButton *btnExportar;

    // "Exportar": the file asked for, written, and the window closed; a
    // cancelled dialog writes nothing.
    void btnExportarClick();
};
