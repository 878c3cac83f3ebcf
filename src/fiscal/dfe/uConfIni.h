#pragma once

#include "platform/base/IniFile.h"

#include <QString>

#include <initializer_list>
#include <utility>

// Helpers of the settings' INI persistence.
namespace ConfIni {

// An enumeration stored as its ordinal; a value outside 0..Ultimo keeps the
// current one.
template <typename E>
E LerEnum(const IniFile &ini, const QString &secao, const QString &chave, E atual, E ultimo)
{
    const int valor = ini.ReadInteger(secao, chave, static_cast<int>(atual));
    if (valor < 0 || valor > static_cast<int>(ultimo))
        return atual;
    return static_cast<E>(valor);
}

// Flags of one section, written and read by name.
struct Flag {
    const char *chave;
    bool *valor;
};
void GravarFlags(IniFile &ini, const QString &secao, std::initializer_list<std::pair<const char *, bool>> flags);
void LerFlags(const IniFile &ini, const QString &secao, std::initializer_list<Flag> flags);

// A secret: encrypted with the tree's passphrase when there is one, else
// left out of the file (and an old value of the key removed).
void GravarSegredo(IniFile &ini, const QString &secao, const QString &chave, const QByteArray &valor,
                   const QString &chaveCripto);
// The secret of the file when it decrypts with the passphrase; else `atual`.
QByteArray LerSegredo(const IniFile &ini, const QString &secao, const QString &chave, const QByteArray &atual,
                      const QString &chaveCripto);

} // namespace ConfIni
