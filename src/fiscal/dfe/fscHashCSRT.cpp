/*
 * SHA-1 of the CSRT followed by the access key, taken as UTF-8 and returned in base64.
 */
#include "fiscal/dfe/fscHashCSRT.h"

#include <QCryptographicHash>

QString CalcularHashCSRT(const QString &CSRT, const QString &ChaveAcesso)
{
    const QByteArray digest = QCryptographicHash::hash((CSRT + ChaveAcesso).toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toBase64());
}
