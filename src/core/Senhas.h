#pragma once

#include <QString>

// Users' passwords are never stored as typed: SIS_USUARIOS.TX_SENHA holds a
// salted PBKDF2-HMAC-SHA256 hash of the password in upper case (the login
// compares passwords without regard to case), in the text form
//
//     $pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
//
// which fits TX_SENHA (128 characters). Upper case follows the letters of
// Windows-1252, accents included.

// A new hash of a password, with a fresh random salt.
QString HashSenha(const QString &senha);

// Whether a typed password matches what TX_SENHA holds: a hash of this
// form, or (an older database) the password itself, compared without
// regard to case. An empty or malformed value never matches a hash.
bool SenhaConfere(const QString &digitada, const QString &gravada);

// Whether TX_SENHA still holds a password as typed (an older database): the
// login accepts it once and rewrites it with HashSenha.
bool SenhaEmTextoClaro(const QString &gravada);
