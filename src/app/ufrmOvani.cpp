#include "app/ufrmOvani.h"

#include "app/ufrmSplash.h"
#include "core/udtmSistema.h"

#include <QLabel>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>

namespace {

QLabel *painel(QStatusBar *barra, const char *nome)
{
    auto *label = new QLabel(barra);
    label->setObjectName(QString::fromLatin1(nome));
    label->setMinimumWidth(300);
    barra->addWidget(label);
    return label;
}

} // namespace

TfrmOvani *frmOvani()
{
    return InstanciaGlobal<TfrmOvani>::atual();
}

TfrmOvani::TfrmOvani(QWidget *parent)
    : QMainWindow(parent),
      StatusBarPanel0(painel(statusBar(), "StatusBarPanel0")),
      StatusBarPanel1(painel(statusBar(), "StatusBarPanel1")),
      tmrLogin(new QTimer(this))
{
    setObjectName(QStringLiteral("frmOvani"));
    setWindowTitle(QStringLiteral("Ovani"));
    setStyleSheet(QStringLiteral("QMainWindow { background: white; }"));
    statusBar()->setObjectName(QStringLiteral("StatusBar"));

    QMenu *ajuda = menuBar()->addMenu(QStringLiteral("A&juda"));
    mnuSobre = ajuda->addAction(QStringLiteral("Sobre"));
    mnuSobre->setObjectName(QStringLiteral("mnuSobre"));
    connect(mnuSobre, &QAction::triggered, this, &TfrmOvani::mnuSobreClick);

    tmrLogin->setObjectName(QStringLiteral("tmrLogin"));
    tmrLogin->setInterval(1);
    tmrLogin->setSingleShot(true);
    connect(tmrLogin, &QTimer::timeout, this, &TfrmOvani::tmrLoginTimer);

    FormCreate();
}

void TfrmOvani::FormCreate()
{
    dtmSistema()->Modulo = QStringLiteral("OVANI");
}

void TfrmOvani::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmOvani::FormShow()
{
    TdtmSistema &sistema = *dtmSistema();
    sistema.tblVersao.Open();
    StatusBarPanel1->setText(QStringLiteral("Dados: %1 (%2)")
                                 .arg(sistema.IBODatabase.DatabaseName(),
                                      sistema.tblVersao.FieldByName(QStringLiteral("CD_VERSAO")).AsString()));
    sistema.tblVersao.Close();
    sistema.tblEmpresa.Open();
    setWindowTitle(QStringLiteral("%1 - %2").arg(windowTitle(),
                                                 sistema.tblEmpresa.FieldByName(QStringLiteral("TX_NOME")).AsString()));
    sistema.tblEmpresa.Close();
    tmrLogin->start();
}

void TfrmOvani::tmrLoginTimer()
{
    tmrLogin->stop();
    dtmSistema()->ExibirNotasVersao();
}

void TfrmOvani::mnuSobreClick()
{
    TfrmSplash::ExibirSobre(this);
}
