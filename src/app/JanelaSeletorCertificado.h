#pragma once

#include "fiscal/dfe/DFeCertPicker.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QTableWidget;

// The certificate selection window: the selector's title as caption, its
// text above a read-only list of the certificates of the user's store
// (holder, CNPJ or CPF, issuer, expiry, serial number; an expired one greyed
// and marked "(vencido)"), and the buttons "Importar PFX...", "OK" and
// "Cancelar".
//
// OK, Enter in the list or a double click chooses the selected certificate
// (OK with none selected chooses none); Cancelar or Esc chooses none.
// "Importar PFX..." asks the file and its password through the dialog
// service, imports it into the store and selects it; a file that cannot be
// imported (missing, wrong password, no private key) is told and the window
// stays open.
class JanelaSeletorCertificado : public Form {
    Q_OBJECT

public:
    // Columns of the list.
    enum Coluna { colEmitidoPara, colCNPJ, colEmitidoPor, colValidade, colNumeroSerie, TotalColunas };

    explicit JanelaSeletorCertificado(DFeSeletorCertificado &seletor, QWidget *owner = nullptr);
    ~JanelaSeletorCertificado() override;

    QLabel *lblTexto;
    QTableWidget *grdCertificados;
    QPushButton *btnImportar;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

    // The serial number of the certificate chosen; empty for none.
    const QString &Escolhido() const { return m_escolhido; }

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    void btnImportarClick();
    void btnOKClick();
    void btnCancelarClick();

private:
    // Lists the selector's certificates, selecting the one at `linha`.
    void Preencher(int linha);
    // Column widths for the list's texts and the list's width.
    void AjustarColunas();
    void Escolher(int linha);

    DFeSeletorCertificado &m_seletor;
    QString m_escolhido;
};

// The certificate picker of the running program: the selection window,
// shown modally over the active window.
class SeletorCertificadoQt : public DFeCertPicker {
public:
    QString Selecionar(DFeSeletorCertificado &seletor) override;
};
