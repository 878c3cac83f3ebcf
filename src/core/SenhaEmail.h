#pragma once

#include <QString>

class Dataset;

// The mail passwords (TX_EMAIL_SENHA of the company, the users, the internet
// settings and the points of sale) are stored encrypted (DFeCifraSegredo)
// under the program's passphrase: sistema.ini [Email] "ChaveSenha", with a
// default that is the same on every workstation, so any workstation and a
// point of sale read what another one stored. A password stored in clear
// by an older version is still read, and is encrypted at its next save.
// Neither form is ever logged.

// The passphrase: the setting of the running program's sistema.ini, or the
// default when there is no setting (or no program data module).
QString ChaveSenhaEmail();

// The clear password of a stored value: decrypted, or the value itself when
// it does not decrypt (a clear value stored before).
QString SenhaEmailClara(const QString &Armazenada);

// The value to store: encrypted; an empty password stays empty and a value
// that is already encrypted stays as it is. A password longer than
// kSenhaEmailMaxima characters is refused with a message.
QString SenhaEmailArmazenada(const QString &Valor);
inline constexpr int kSenhaEmailMaxima = 40;

// Makes every post of the dataset store its TX_EMAIL_SENHA encrypted.
void CifrarSenhaEmailAoGravar(Dataset &Tabela);
