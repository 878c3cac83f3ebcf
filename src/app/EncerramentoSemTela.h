#pragma once

// The end of the program when its display goes away (the desktop session
// ends, the X server dies) or the system asks it to end (SIGTERM, SIGHUP).
//
// Qt's X11 platform ends the process with exit() when the display
// connection breaks; the exit handlers of the embedded database engine may
// then spin for minutes, deaf to SIGTERM. Installed once the database is
// open, this ends such a process at once instead: what was posted is
// committed already, and what was pending (an unposted edit, a transaction
// not committed) dies with the process, which the database rolls back
// whole; no question (the backup prompt) is asked. SIGTERM and SIGHUP end
// the process the same way, whatever handler the engine installed for them.
// The program's own end (EncerramentoNormal) keeps the usual exit.
void InstalarEncerramentoSemTela();

// The program ends by its own way: the exit handlers run as usual.
void EncerramentoNormal();
