#pragma once

#include <QDialog>
#include <QPointer>
#include <QProgressBar>

class QLabel;

// A progress bar with the names its callers use.
class TGauge : public QProgressBar {
    Q_OBJECT

public:
    explicit TGauge(QWidget *parent = nullptr);

    int MaxValue() const { return maximum(); }
    void SetMaxValue(int maxValue) { setMaximum(maxValue); }
    int Progress() const { return value(); }
    void SetProgress(int progress) { setValue(progress); }
};

// The progress window of long loops, shown without modality:
//
//     frmGauge = new TfrmGauge(this);
//     frmGauge->setWindowTitle(u"Importando"_s);
//     frmGauge->Show();
//     frmGauge->Gauge->SetMaxValue(itens.size());
//     for (...) frmGauge->Avancar(textoDoItem);
//     frmGauge->close();  // it frees itself; frmGauge becomes null
class TfrmGauge : public QDialog {
    Q_OBJECT

public:
    explicit TfrmGauge(QWidget *owner = nullptr);

    QLabel *txtMensagem;
    TGauge *Gauge;

    // Shows the window without modality and paints it at once.
    void Show();
    // One more item done: the bar moves on by one, the message shows the
    // item's text and the window is painted at once.
    void Avancar(const QString &texto);
};

// The progress window being shown (null once it is closed).
extern QPointer<TfrmGauge> frmGauge;
