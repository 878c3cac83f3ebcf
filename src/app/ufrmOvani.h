#pragma once

#include "app/RegistroJanelas.h"
#include "core/InstanciaGlobal.h"

#include <QHash>
#include <QMainWindow>

class ImagemFundo;
class QAction;
class QTimer;
class QToolBar;
class StatusBar;

// The main window, created hidden at start after the system data module;
// closing it ends the program. A maximised window with the company's logo
// as background, the main menu, the toolbar and a status bar of two panels
// (0 the logged user, 1 the database).
//
// When shown it puts the database and its version in the status bar, the
// company's name in the caption and its logo in the background, then starts
// the login sequence (tmrLogin), which runs after the window is visible and
// again after every log-off: the release notes, the login dialog (when there
// are users), the module's access code "OVN", the menus and toolbar buttons
// shown by the group's access codes, the user in the status bar.
//
// Menu entries and toolbar buttons are built from MenuPrincipal; each opens
// its window through the opener registry (Janelas()), and one without an
// opener stays disabled.
class TfrmOvani : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmOvani(QWidget *parent = nullptr);
    ~TfrmOvani() override;

    ImagemFundo *imgFundo;
    ::StatusBar *StatusBar;
    QToolBar *Toolbar971;
    QTimer *tmrLogin;

    // A top-level menu, menu entry or toolbar button by its component name
    // ("mnuCadastro", "mnuCadClientes", "btnCadClientes"); null when there
    // is none.
    QAction *Item(const QString &nome) const;

    // Which window each entry opens. After registering openers later, call
    // AtualizarEntradas.
    RegistroJanelas &Janelas() { return m_janelas; }
    // Enables the entries and buttons that have an opener, disables the
    // others.
    void AtualizarEntradas();
    // Opens the window of an entry or button (its precondition, hourglass
    // and opener), as a click does.
    void AbrirEntrada(const QString &nome);

    void FormCreate();
    void FormShow();
    // The login sequence, once per start of the timer.
    void tmrLoginTimer();
    // Shows each gated entry by the logged group's right to its access code;
    // a toolbar button of a menu entry shows only while the entry and its
    // menu both show.
    void FiltrarAcessos();
    void FormClose();

    void mnuEfetuarLogoffClick();
    void mnuSairClick();
    void mnuSobreClick();
    void SuporteRemoto1Click();
    void NotasdaVerso1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void criarMenus();
    void criarBarra();
    void registrarAcoesProprias();
    void sequenciaLogin();
    void mostrarEmpresa();

    RegistroJanelas m_janelas;
    QHash<QString, QAction *> m_itens;
    // Entry of each toolbar button (itself for a button of the toolbar alone).
    QHash<QString, QString> m_entradaDoBotao;
    QHash<QString, bool> m_ampulheta;
    // Top-level menu of each entry.
    QHash<QString, QString> m_menuDaEntrada;
    InstanciaGlobal<TfrmOvani> m_instancia{this};
};

TfrmOvani *frmOvani();
