/*
 * Keeps ASCII digits only, e.g. "12.345-6" gives "123456"; empty text gives empty.
 */
#include "platform/base/TextDigits.h"

QString SomenteNumeros(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar ch : text) {
        if (ch >= u'0' && ch <= u'9')
            digits += ch;
    }
    return digits;
}
