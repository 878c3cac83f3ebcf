#pragma once

#include <QApplication>

// The program's application object: every exception that leaves an event
// handler reaches the unhandled-exception logger here (EAbort silently),
// and the event loop goes on. It fixes the local time zone for the run
// (FixLocalTimeZone).
class OvaniApplication : public QApplication {
    Q_OBJECT

public:
    OvaniApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
