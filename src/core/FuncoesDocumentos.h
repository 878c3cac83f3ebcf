#pragma once

class QString;

// Brazilian tax ids with their two modulo-11 check digits (11 - the sum's
// remainder, 0 when the remainder is 0 or 1). Numbers whose check digits
// compute are valid, repeated digits ("111.111.111-11") included.

// A CPF as "999.999.999-99" (14 characters, "." at the 4th and 8th and "-"
// at the 12th) or as any 11 characters; every digit position must hold a
// digit. Anything else is false.
bool CPFValido(const QString &cpf);

// A CNPJ as "99.999.999/9999-99" (18 characters, "." at the 3rd and 7th,
// "/" at the 11th, "-" at the 16th) or as any 14 characters; every digit
// position must hold a digit. Anything else is false.
bool CNPJValido(const QString &cnpj);
