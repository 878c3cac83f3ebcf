/*
 * Paints the splash picture in code and lays the description and version labels over it in a grid,
 * filling their texts from the version info at every show. The picture is a fixed 500 x 300
 * pixmap, and the dialog has the same fixed size. An event filter on the picture label closes the
 * dialog on a click. The one-shot tmrClose closes it after ten seconds once started, as
 * ExibirSobre does.
 */
#include "app/ufrmSplash.h"

#include "core/uAppVerInfo.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int Largura = 500;
constexpr int Altura = 300;

// The picture behind the texts: night blue light over black, with two
// sweeping arcs.
QPixmap figuraSplash()
{
    QPixmap figura(Largura, Altura);
    figura.fill(Qt::black);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    // The light's centre sits a little above the middle (42% of the height), with a radius of 60%
    // of the width, fading to black at the rim.
    QRadialGradient luz(QPointF(Largura * 0.5, Altura * 0.42), Largura * 0.6);
    luz.setColorAt(0.0, QColor(18, 52, 110));
    luz.setColorAt(1.0, Qt::black);
    pintor.fillRect(figura.rect(), luz);
    for (int i = 0; i < 2; ++i) {
        QPainterPath arco;
        // Each arc starts and ends 20 pixels beyond the sides, so its ends lie off the picture;
        // the second arc (i = 1) lies higher, thinner (2 px against 3) and fainter (alpha 100
        // against 170).
        arco.moveTo(-20, Altura - 40 - i * 28);
        arco.cubicTo(Largura * 0.35, Altura - 130 - i * 30, Largura * 0.65, Altura - 10 - i * 20, Largura + 20,
                     Altura - 110 - i * 26);
        // The stroke's colour fades to transparent at both ends, so the arcs vanish toward the
        // edges.
        QLinearGradient traco(0, 0, Largura, 0);
        traco.setColorAt(0.0, QColor(255, 255, 255, 0));
        traco.setColorAt(0.5, QColor(120, 170, 255, 170 - i * 70));
        traco.setColorAt(1.0, QColor(255, 255, 255, 0));
        pintor.setPen(QPen(QBrush(traco), 3.0 - i));
        pintor.drawPath(arco);
    }
    return figura;
}

QLabel *rotuloSplash(QWidget *pai, const char *nome, int pontos, const QColor &cor)
{
    auto *label = new QLabel(pai);
    label->setObjectName(QString::fromLatin1(nome));
    QFont fonte(QStringLiteral("Arial"), pontos, QFont::Bold);
    label->setFont(fonte);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cor.name()));
    // Mouse events pass through the labels, so a click on the text reaches the picture beneath and
    // closes the dialog.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

TfrmSplash::TfrmSplash(QWidget *owner)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::Dialog),
      imgSplash(new QLabel(this)),
      lblDescricao(rotuloSplash(this, "lblDescricao", 26, Qt::white)),
      txtVersao(rotuloSplash(this, "txtVersao", 10, QColor(200, 210, 230))),
      AppVerInfo(new TAppVerInfo(this)),
      tmrClose(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(Largura, Altura);
    setStyleSheet(QStringLiteral("QDialog { background: black; }"));
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setPixmap(figuraSplash());
    imgSplash->installEventFilter(this);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The picture spans both rows; the description sits at the bottom of row 0 and the version at
    // the top of row 1, so they meet at the middle.
    layout->addWidget(imgSplash, 0, 0, 2, 1);
    layout->addWidget(lblDescricao, 0, 0, Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(txtVersao, 1, 0, Qt::AlignHCenter | Qt::AlignTop);

    tmrClose->setObjectName(QStringLiteral("tmrClose"));
    tmrClose->setInterval(10000);
    tmrClose->setSingleShot(true);
    connect(tmrClose, &QTimer::timeout, this, &QWidget::close);
}

void TfrmSplash::showEvent(QShowEvent *event)
{
    lblDescricao->setText(AppVerInfo->FileDescription());
    txtVersao->setText(QStringLiteral("Versão %1").arg(AppVerInfo->FileVersion()));
    // Centres the dialog on its screen before the base show.
    if (QScreen *tela = screen())
        move(tela->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

bool TfrmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgSplash && event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSplash::ExibirSobre(QWidget *owner)
{
    // The dialog lives on the stack and is modal: exec returns once the timer or a click closes
    // it, and the dialog is destroyed on return.
    TfrmSplash sobre(owner);
    sobre.tmrClose->start();
    sobre.exec();
}
