#pragma once

#include "core/umstMaster.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Inicializar Banco de Dados": prepares a point-of-sale database for the
// point of sale current in the points-of-sale window. The id range typed
// here is checked (against the other points of sale and this database's
// own counters) and saved on the point of sale's row; then, once the user
// confirms the target and gives its administrator login, the target
// database (a file, or host:path on a server) is reached through a
// connection of its own, refused when it is this system's own database
// under any name, and receives its point-of-sale row and counters in one
// transaction. Each step writes its line in the output memo.
class TcadPontosVendaInicializar : public TmstMaster {
    Q_OBJECT
public:
    explicit TcadPontosVendaInicializar(QWidget *owner = nullptr);

    QLineEdit *edtBancoDados;
    QLineEdit *edtCodigoInicial;
    QLineEdit *edtCodigoFinal;
    QPushButton *btnInicializar;
    QPushButton *btnFechar;
    QPlainTextEdit *memSaida;

    void FormShow() override;
    void btnInicializarClick();

private:
    void escrever(const QString &linha);
    // The point of sale's row with the range typed; false when refused.
    bool salvarFaixa();
};
