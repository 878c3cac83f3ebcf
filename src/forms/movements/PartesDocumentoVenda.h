#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class DBLookupCombo;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

// What the quotes and orders windows build alike.

// A menu entry named `nome` whose action runs as an event handler (a
// silent abort ends it).
QAction *ItemMenuDocumento(QWidget *janela, QMenu *menu, const QString &nome, const QString &texto,
                           std::function<void()> acao);

// `controle` with a button at its right, in one row of a form.
QWidget *ComBotao(QWidget *controle, QPushButton *botao);

// The "Selecionar" page's boxes (number, client, first and last date,
// status) and its "&Selecionar" button, laid out on `pagina`; the status
// combo lists the captions with their letters (the first entry: no status).
struct FiltrosDocumentoVenda {
    QLineEdit *codigo;
    DBLookupCombo *cliente;
    QLineEdit *inicio;
    QLineEdit *fim;
    QComboBox *situacao;
    QPushButton *selecionar;
};
FiltrosDocumentoVenda MontarSelecaoDocumentoVenda(QWidget *pagina,
                                                  const std::vector<std::pair<QString, QString>> &situacoes,
                                                  std::function<void()> selecionar);

// The date typed in a "dd/mm/yyyy" box (invalid when none).
QDate DataDigitada(const QLineEdit *caixa);
