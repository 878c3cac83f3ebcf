#pragma once

#include <QString>

// The embedded Firebird engine runs from a Firebird root of the program's own:
// SuperClassic mode, so that several processes of this user on this
// workstation open the same database file at the same time, and one lock
// folder that all of them share.
//
// The root is $OVANI_FIREBIRD_ROOT, else $XDG_DATA_HOME/ovani/firebird-3
// (~/.local/share/ovani/firebird-3); it is built once, checked at every start
// and rebuilt when something in it is missing or stale. Of the processes
// that start together one builds it, aside and renamed into place, while the
// others wait on a lock file beside it; then they use it.
//
// A process that only talks to a server needs none of this: the connections
// prepare it at their first embedded attachment. It must come before the
// client library reads its configuration, that is before any attachment of
// the process, so a process that opens both kinds prepares it up front.
class EmbeddedEngine {
public:
    // Builds the root when needed and sets FIREBIRD and FIREBIRD_LOCK in the
    // process environment. Runs once per process; the later calls return.
    static void prepareEnvironment();

    static QString rootPath();
    static QString lockPath();
    // The packaged Firebird files the root links to.
    static QString installedPath();

    // Whether the embedded engine (libEngine12.so) is installed.
    static bool installed();
    static QString notInstalledMessage();

    // Whether a database name is a local file for the embedded engine rather
    // than a server's ("host:/path", "host/port:/path").
    static bool isLocalPath(const QString &databaseName);

    // Leaves a sound root at `root` whose firebird.conf has the given lines:
    // one found there is used as it is; otherwise it is built (below) by
    // one process or thread at a time, the others waiting and then using it.
    static void prepareRoot(const QString &root, const QStringList &configLines);

    // Writes a Firebird root at `root` whose firebird.conf has the given
    // lines, linking the installed plugins, messages and libraries and
    // copying the character sets; it replaces what was there. Used for the
    // program's root (one process at a time) and for test servers.
    static void buildRoot(const QString &root, const QStringList &configLines);
};
