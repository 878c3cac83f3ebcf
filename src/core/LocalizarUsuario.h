#pragma once

class Dataset;
class QString;

// Places a users dataset (SIS_USUARIOS rows) on the user of a login name:
// TX_USUARIO equal to the name in upper case, else in lower case, else as
// typed (exact comparisons; the name is not trimmed). False, and no move,
// when none matches.
bool LocalizarUsuario(Dataset &usuarios, const QString &nome);
