/*
 * Implements the ConfIni helpers: lists of flags written and read by key, and secrets kept
 * encrypted with DFeCifraSegredo under the tree's passphrase.
 */
#include "fiscal/dfe/uConfIni.h"

#include "platform/base/DFeCifraSegredo.h"

namespace ConfIni {

void GravarFlags(IniFile &ini, const QString &secao, std::initializer_list<std::pair<const char *, bool>> flags)
{
    for (const auto &[chave, valor] : flags)
        ini.WriteBool(secao, QLatin1String(chave), valor);
}

void LerFlags(const IniFile &ini, const QString &secao, std::initializer_list<Flag> flags)
{
    // Each flag's current value is the default, so a missing key leaves that flag unchanged.
    for (const Flag &flag : flags)
        *flag.valor = ini.ReadBool(secao, QLatin1String(flag.chave), *flag.valor);
}

void GravarSegredo(IniFile &ini, const QString &secao, const QString &chave, const QByteArray &valor,
                   const QString &chaveCripto)
{
    // With no passphrase or an empty value the key is removed, so a later LerSegredo keeps the
    // value in memory instead of reading an old one.
    if (chaveCripto.isEmpty() || valor.isEmpty()) {
        if (ini.ValueExists(secao, chave))
            ini.DeleteKey(secao, chave);
        return;
    }
    ini.WriteString(secao, chave, DFeCifraSegredo::Cifrar(valor, chaveCripto));
}

QByteArray LerSegredo(const IniFile &ini, const QString &secao, const QString &chave, const QByteArray &atual,
                      const QString &chaveCripto)
{
    const QString texto = ini.ReadString(secao, chave, QString());
    QByteArray valor;
    // An absent entry, or one that Decifrar rejects, keeps atual.
    if (texto.isEmpty() || !DFeCifraSegredo::Decifrar(texto, chaveCripto, valor))
        return atual;
    return valor;
}

} // namespace ConfIni
