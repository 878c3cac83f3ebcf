/*
 * Shows one frameless grey bar with a single bold white label, created on first use and deleted
 * when the application quits. Mostrar sets the text, centres the bar, raises it and processes
 * events so it paints at once. Esconder hides it the same way.
 */
#include "forms/movements/umovVendasMensagem.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

// As a tool window that accepts no focus, showing the bar leaves keyboard focus with the window
// the user is working in.
TmovVendasMensagem::TmovVendasMensagem(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("movVendasMensagem"));
    setFixedSize(481, 28);
    setAutoFillBackground(true);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, Qt::gray);
    cores.setColor(QPalette::WindowText, Qt::white);
    setPalette(cores);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(15);
    fonte.setBold(true);
    lblStatus->setFont(fonte);
    lblStatus->setPalette(cores);
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label sits 6 px in from the left and fills the bar's 28 px height, so the text is
    // vertically centred.
    lblStatus->setGeometry(6, 0, 470, 28);
}

TmovVendasMensagem &TmovVendasMensagem::Instancia()
{
    static TmovVendasMensagem *instancia = nullptr;
    if (!instancia) {
        instancia = new TmovVendasMensagem;
        // The pointer is reset after the delete, so a call after quit starts would build a new bar
        // instead of returning a dangling one.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete instancia;
            instancia = nullptr;
        });
    }
    return *instancia;
}

void TmovVendasMensagem::Mostrar(const QString &Texto)
{
    lblStatus->setText(Texto);
    const QWidget *principal = QApplication::activeWindow();
    // Without an active window the bar's screen is used, and without a screen a fixed 1024x768
    // area. Example: in that fixed area the centre is (511,383) and the bar's own centre is
    // (240,13), so the bar moves to (271,370).
    const QRect area = principal ? principal->geometry()
                                 : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    move(area.center() - rect().center());
    show();
    raise();
    // The caller usually blocks next, so the bar paints here or not at all.
    QApplication::processEvents();
}

void TmovVendasMensagem::Esconder()
{
    hide();
    QApplication::processEvents();
}
