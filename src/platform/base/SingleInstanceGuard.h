#pragma once

#include <QString>

#include <functional>
#include <memory>

// Tells whether the program already runs for the current user, and lets a
// later instance ask the running one to bring its window to the front.
//
// The first instance holds a lock file and listens on a local socket, both
// named after the given name in the user's own temporary folder
// (UserTempFolder(), named after the user id): two users of one computer
// never see each other's instance. A lock and a socket left behind by an
// instance that crashed are recognised (the process is gone) and taken over.
//
//     SingleInstanceGuard guard(u"ovani"_s);
//     if (!guard.tryAcquire()) {
//         if (!askToOpenAnother()) { guard.activateFirstInstance(); return 0; }
//     } else {
//         guard.setActivationHandler([&] { mainWindow.raise(); ... });
//     }
class SingleInstanceGuard {
public:
    explicit SingleInstanceGuard(const QString &name);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard &) = delete;
    SingleInstanceGuard &operator=(const SingleInstanceGuard &) = delete;

    // True when this instance is now the first one (and holds the guard
    // until destroyed); false when another instance holds it.
    bool tryAcquire();
    bool isFirstInstance() const;

    // In the first instance: called from the event loop each time a later
    // instance asks for the window.
    void setActivationHandler(std::function<void()> handler);

    // In a later instance: asks the first one to bring its window to the
    // front; true when the request was delivered.
    bool activateFirstInstance(int timeoutMs = 3000);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
