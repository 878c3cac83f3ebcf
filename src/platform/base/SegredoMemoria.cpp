/*
 * Wipes secret bytes with OpenSSL's cleanse before clearing the array, and turns OpenSSL's queued
 * errors into one text.
 */
#include "platform/base/SegredoMemoria.h"

#include <openssl/crypto.h>
#include <openssl/err.h>

void ApagarSegredo(QByteArray &dados)
{
    if (!dados.isEmpty())
        OPENSSL_cleanse(dados.data(), static_cast<size_t>(dados.size()));
    dados.clear();
}

QString UltimoErroOpenSSL()
{
    QString texto;
    unsigned long codigo;
    // Pops codes oldest first until zero; an empty queue gives empty text.
    while ((codigo = ERR_get_error()) != 0) {
        char buffer[256];
        ERR_error_string_n(codigo, buffer, sizeof buffer);
        if (!texto.isEmpty())
            texto += QLatin1String("; ");
        texto += QString::fromLatin1(buffer);
    }
    return texto;
}
