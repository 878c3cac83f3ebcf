#pragma once

#include <QByteArray>
#include <QString>

// Encryption of the secrets that the fiscal settings may keep in an INI file
// (certificate bytes, certificate and proxy passwords): AES-256-GCM with a key
// derived from a passphrase that the program holds and the file does not
// (PBKDF2-HMAC-SHA256, random salt). The text is base64 of salt, nonce,
// ciphertext and tag; a changed byte or a wrong passphrase makes it unreadable.
namespace DFeCifraSegredo {

// Raises Exception when the passphrase is empty or the cipher fails.
QString Cifrar(const QByteArray &dados, const QString &chave);
// False (and `dados` untouched) for an empty passphrase, a wrong one, or a
// text that is not such a value.
bool Decifrar(const QString &texto, const QString &chave, QByteArray &dados);

} // namespace DFeCifraSegredo
