#pragma once

#include <QByteArray>
#include <QString>

// Wipes a byte array that held a secret.
void ApagarSegredo(QByteArray &dados);

// The last OpenSSL error as text (the queue is emptied).
QString UltimoErroOpenSSL();
