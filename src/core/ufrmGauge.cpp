/*
 * A non-modal progress window: a bold, wrapped message above a navy bar that starts at 0 of 100.
 * Callers set the maximum through SetMaxValue and step the bar with Avancar. The window deletes
 * itself when closed, and the global frmGauge pointer then turns null.
 */
#include "core/ufrmGauge.h"

#include <QLabel>
#include <QVBoxLayout>

QPointer<TfrmGauge> frmGauge;

TGauge::TGauge(QWidget *parent)
    : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: navy; }"));
}

TfrmGauge::TfrmGauge(QWidget *owner)
    : QDialog(owner),
      txtMensagem(new QLabel(QStringLiteral("Aguarde, processando"), this)),
      Gauge(new TGauge(this))
{
    setObjectName(QStringLiteral("frmGauge"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtMensagem->setObjectName(QStringLiteral("txtMensagem"));
    Gauge->setObjectName(QStringLiteral("Gauge"));
    QFont negrito = txtMensagem->font();
    negrito.setBold(true);
    txtMensagem->setFont(negrito);
    txtMensagem->setWordWrap(true);
    txtMensagem->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtMensagem);
    layout->addWidget(Gauge);
    resize(400, 110);
}

void TfrmGauge::Show()
{
    setModal(false);
    show();
    // Painted at once, since a long loop running on the UI thread would give the event loop no
    // chance to draw the window.
    repaint();
}

void TfrmGauge::Avancar(const QString &texto)
{
    Gauge->SetProgress(Gauge->Progress() + 1);
    txtMensagem->setText(texto);
    repaint();
}
