/*
 * Builds the widgets of the selection page on `pagina` with a form layout for them, keeps their
 * pointers in the public members, and reads them back through the getters that Ler copies into a
 * filter. Every widget is parented to the page. A click on the button runs the stored callback
 * through RunEvent. Limpar returns the boxes to the state the constructor leaves them in.
 */
#include "core/PaginaSelecaoDocumento.h"

#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/EventErrors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QLineEdit *caixaDataSelecao(QWidget *pagina, const QString &nome)
{
    auto *caixa = new QLineEdit(pagina);
    caixa->setObjectName(nome);
    // The mask places the slashes, so the text always has the dd/MM/yyyy shape that dataSelecao
    // parses.
    caixa->setInputMask(u"99/99/9999;_"_s);
    return caixa;
}

QDate dataSelecao(const QLineEdit *caixa)
{
    return QDate::fromString(caixa->text(), u"dd/MM/yyyy"_s);
}

} // namespace

PaginaSelecaoDocumento::PaginaSelecaoDocumento(QWidget *pagina, Dataset &clientes,
                                               const QList<std::pair<QString, QString>> &situacoes,
                                               const QString &todas, std::function<void()> selecionar)
{
    auto *filtros = new QFormLayout(pagina);
    edtSelCodigo = new QLineEdit(pagina);
    edtSelCodigo->setObjectName(u"edtSelCodigo"_s);
    cmbSelCliente = new DBLookupCombo(pagina);
    cmbSelCliente->setObjectName(u"cmbSelCliente"_s);
    // The combo shows clients by TX_NOME and keys them by ID_CLIENTE, which is the value that
    // Cliente() reads.
    cmbSelCliente->SetLookup(&clientes, u"ID_CLIENTE"_s, u"TX_NOME"_s);
    edtSelInicio = caixaDataSelecao(pagina, u"edtSelInicio"_s);
    edtSelFim = caixaDataSelecao(pagina, u"edtSelFim"_s);
    cmbSelSituacao = new QComboBox(pagina);
    cmbSelSituacao->setObjectName(u"cmbSelSituacao"_s);
    // Index 0 carries an empty string as its data, so Situacao() is empty for it, and Limpar
    // returns to it by index.
    cmbSelSituacao->addItem(todas, QString());
    for (const auto &[texto, letra] : situacoes)
        cmbSelSituacao->addItem(texto, letra);
    btnSelecionar = new QPushButton(u"&Selecionar"_s, pagina);
    btnSelecionar->setObjectName(u"btnSelecionar"_s);
    // The callback is moved into the lambda, so the connection owns it; using `pagina` as the
    // context object ends the connection when the page is destroyed.
    QObject::connect(btnSelecionar, &QPushButton::clicked, pagina,
                     [selecionar = std::move(selecionar)] { RunEvent(selecionar); });
    filtros->addRow(u"Número"_s, edtSelCodigo);
    filtros->addRow(u"Cliente"_s, cmbSelCliente);
    filtros->addRow(u"Data Inicial"_s, edtSelInicio);
    filtros->addRow(u"Data Final"_s, edtSelFim);
    filtros->addRow(u"Situação"_s, cmbSelSituacao);
    // An empty caption places the button in the field column, under the boxes.
    filtros->addRow(QString(), btnSelecionar);
}

QString PaginaSelecaoDocumento::Codigo() const { return edtSelCodigo->text().trimmed(); }
// A null or non-numeric key reads as 0.
int PaginaSelecaoDocumento::Cliente() const { return cmbSelCliente->KeyValue().toInt(); }
QDate PaginaSelecaoDocumento::Inicio() const { return dataSelecao(edtSelInicio); }
QDate PaginaSelecaoDocumento::Fim() const { return dataSelecao(edtSelFim); }
QString PaginaSelecaoDocumento::Situacao() const { return cmbSelSituacao->currentData().toString(); }

void PaginaSelecaoDocumento::Limpar()
{
    edtSelCodigo->clear();
    // A null key clears the client selection.
    cmbSelCliente->SetKeyValue(QVariant());
    edtSelInicio->clear();
    edtSelFim->clear();
    cmbSelSituacao->setCurrentIndex(0);
}
