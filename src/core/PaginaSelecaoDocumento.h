#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class Dataset;
class DBLookupCombo;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The "Selecionar" page of a document window: number, client, period and
// status boxes and the "&Selecionar" button, named edtSelCodigo,
// cmbSelCliente, edtSelInicio, edtSelFim, cmbSelSituacao and btnSelecionar;
// the status list starts with "Todas" (no letter).
//
//   selecao = new PaginaSelecaoDocumento(tsSelecionar, dtmQuistavell()->tblClientes,
//                                        {{"Aguardando", "A"}, {"Cancelada", "X"}},
//                                        [this] { btnSelecionarClick(); });
class PaginaSelecaoDocumento {
public:
    PaginaSelecaoDocumento(QWidget *pagina, Dataset &clientes, const QList<QPair<QString, QString>> &situacoes,
                           std::function<void()> selecionar);

    QString Codigo() const;
    int Cliente() const;
    // Invalid unless a whole date was typed.
    QDate Inicio() const;
    QDate Fim() const;
    QString Situacao() const;
    // Every box back to empty ("Todas").
    void Limpar();

    QLineEdit *edtSelCodigo;
    DBLookupCombo *cmbSelCliente;
    QLineEdit *edtSelInicio;
    QLineEdit *edtSelFim;
    QComboBox *cmbSelSituacao;
    QPushButton *btnSelecionar;
};
