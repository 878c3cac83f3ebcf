#pragma once

#include "core/umstMaster.h"

class QPlainTextEdit;
class QPushButton;

// "Atualizar Limites": recomputes the credit figures of every active client
// in one transaction and lists, under "Críticas:", the clients whose
// available credit is negative. While the refresh runs, Esc or closing the
// window stops it (nothing of that run stays) and the window stays open.
class TmovLimites : public TmstMaster {
    Q_OBJECT
public:
    explicit TmovLimites(QWidget *owner = nullptr);

    QPlainTextEdit *memCriticas;
    QPushButton *btnIniciar;

    void btnIniciarClick();
    bool Executando() const { return m_executando; }
    // Asks the running refresh to stop, as Esc does.
    void Parar() { m_parar = true; }

    void FormCloseQuery(bool &canClose) override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

private:
    bool m_executando = false;
    bool m_parar = false;
};
