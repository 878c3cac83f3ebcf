#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class Dataset;
class DBLookupCombo;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The "Selecionar" page of a document window: number, client, period and
// status boxes and the "&Selecionar" button, named edtSelCodigo,
// cmbSelCliente, edtSelInicio, edtSelFim, cmbSelSituacao and btnSelecionar.
// The status combo starts with `todas` (no letter), then the document's
// statuses as its data layer declares them for its filters; the button
// runs `selecionar`, which reads the boxes into the selection's filter:
//
//   selecao = new PaginaSelecaoDocumento(tsSelecionar, dtmQuistavell()->tblClientes,
//                                        SituacoesDevolucao().Filtro(), u"Todas"_s, [this] {
//       FiltroDevolucoes filtro;
//       selecao->Ler(filtro);
//       Selecionar(SelecaoDevolucoes(filtro));
//   });
class PaginaSelecaoDocumento {
public:
    PaginaSelecaoDocumento(QWidget *pagina, Dataset &clientes, const QList<std::pair<QString, QString>> &situacoes,
                           const QString &todas, std::function<void()> selecionar);

    // The number trimmed; the client's id (0: none); the dates as typed
    // (invalid unless a whole date was typed); the status letter (empty:
    // any).
    QString Codigo() const;
    int Cliente() const;
    QDate Inicio() const;
    QDate Fim() const;
    QString Situacao() const;
    // The boxes into a selection's filter of the same fields.
    template <class Filtro>
    void Ler(Filtro &filtro) const
    {
        filtro.codigo = Codigo();
        filtro.cliente = Cliente();
        filtro.inicio = Inicio();
        filtro.fim = Fim();
        filtro.situacao = Situacao();
    }
    // Every box back to empty (the first status).
    void Limpar();

    QLineEdit *edtSelCodigo;
    DBLookupCombo *cmbSelCliente;
    QLineEdit *edtSelInicio;
    QLineEdit *edtSelFim;
    QComboBox *cmbSelSituacao;
    QPushButton *btnSelecionar;
};
