#pragma once

#include "core/umstMaster.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class TdtmSistema;

// "Notas da Versão": the program's name and version and the release-note
// lines, shown at every login until the user ticks "Não mostrar novamente".
// However it closes (Fechar, Esc, the close box), the state of the box is
// written to the user's settings; then, as every base window, it frees
// itself. Enter moves to the next control (in the notes' text too) and
// clicks a focused button; Esc closes it from anywhere.
class TfrmNotas : public TmstMaster {
    Q_OBJECT

public:
    explicit TfrmNotas(TdtmSistema &sistema, QWidget *parent = nullptr);

    QPlainTextEdit *memNotas;
    QCheckBox *chkOcultarNotas;
    QPushButton *btnFechar;

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    void FormClose() override;

private:
    TdtmSistema &m_sistema;
};

// Makes the system data module show this window for its release notes.
void InstalarNotasVersao(TdtmSistema &sistema);
