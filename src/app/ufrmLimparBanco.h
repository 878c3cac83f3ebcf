#pragma once

#include "core/umstMaster.h"

class QDateEdit;
class QPlainTextEdit;
class QPushButton;

// "Limpar Banco de Dados": deletes the movements of every module dated in
// the chosen period (LimpezaBanco), writing its progress and the number of
// records of each step, and asks before anything is committed. Esc closes
// it, from the progress text too.
class TfrmLimparBanco : public TmstMaster {
    Q_OBJECT

public:
    explicit TfrmLimparBanco(QWidget *owner = nullptr);

    QDateEdit *edtDataInicial;
    QDateEdit *edtDataFinal;
    QPushButton *Button1;
    QPlainTextEdit *memSaida;

    // "Executar Rotina": one whole run with the dates shown.
    void Button1Click();
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
};

// The access code of the group the tool asks for, besides the
// authentication code.
inline constexpr const char *CodigoAcessoLimpezaBanco = "OVN.08";

// The authentication code of the tool: [Sistema] "SenhaLimpezaBanco" of
// sistema.ini, "7462" when not set.
QString SenhaLimpezaBanco();

// The main window's entry "Limpeza de Banco de Dados": refused to a group
// without the tool's access code; otherwise the authentication dialog, and
// only with the right code the tool itself. A wrong code or Cancel opens
// nothing.
void AbrirLimpezaBanco(QWidget *dono);
