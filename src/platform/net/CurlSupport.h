#pragma once

#include <QByteArrayList>

#include <functional>
#include <memory>

class QString;

typedef void CURL;

// What every libcurl client of this folder needs: the library set up once
// per process, and an easy handle freed with its owner.
struct CurlHandleDeleter {
    void operator()(CURL *handle) const;
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;

// A new easy handle (the library set up on first use); null when libcurl
// cannot make one.
CurlHandle NewCurlHandle();

// The transfer settings both clients use: the peer's certificate and name
// checked, TLS 1.2 at the least, the CA bundle `caFile` when one is named
// (the system's otherwise), no signals, and `timeoutMs` for connecting and
// for the whole transfer.
void SetSecureTransfer(CURL *handle, const QString &caFile, int timeoutMs);

// The dialogue of a mail protocol for a log: the server's lines as they
// come, and of the lines sent only the commands in `plainCommands` with
// their arguments; every other line sent (logins, their answers to
// challenges) shows as "***", AUTH with its mechanism alone. Message
// contents and TLS records never show. The caller keeps it alive for the
// transfer.
struct MaskedDialogueLog {
    std::function<void(const QString &line)> log;
    QByteArrayList plainCommands;
};

// Sends the handle's dialogue to `log` (nothing when its function is empty).
void SetMaskedDialogueLog(CURL *handle, MaskedDialogueLog *log);
