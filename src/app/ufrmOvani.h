#pragma once

#include "core/InstanciaGlobal.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QTimer;

// The main window, created hidden at start after the system data module;
// closing it ends the program. When shown it puts the database and its
// version in the status bar and the company's name in the caption, then
// starts the login sequence (for now: the release notes).
class TfrmOvani : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmOvani(QWidget *parent = nullptr);

    // Status bar panels: 0 the logged user, 1 the database.
    QLabel *StatusBarPanel0;
    QLabel *StatusBarPanel1;
    QTimer *tmrLogin;
    QAction *mnuSobre;

    void FormCreate();
    void FormShow();
    void tmrLoginTimer();
    void mnuSobreClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    InstanciaGlobal<TfrmOvani> m_instancia{this};
};

TfrmOvani *frmOvani();
