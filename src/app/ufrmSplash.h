#pragma once

#include <QDialog>

class QLabel;
class QTimer;
class TAppVerInfo;

// The splash window (500 x 300, black, no border, centred): the program's
// description and version over the picture. Shown during the start; as the
// About box it closes itself after ten seconds. A click on the picture
// closes it.
class TfrmSplash : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget *owner = nullptr);

    QLabel *imgSplash;
    QLabel *lblDescricao;
    QLabel *txtVersao;
    TAppVerInfo *AppVerInfo;
    QTimer *tmrClose;

    // The About box: a splash owned by `owner`, closing after ten seconds,
    // shown modally.
    static void ExibirSobre(QWidget *owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
