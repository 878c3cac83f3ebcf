#pragma once

#include <QString>

class TNFe;

// The 36 digits of the second barcode of a DANFE printed in contingency
// (FS, FS-DA): state (2), issue type (1), recipient CNPJ/CPF (14), vNF in
// cents (14), ICMS and ICMS-ST present ("1") or not ("2"), day of issue (2)
// and a modulo-11 check digit.
QString GerarDadosContingencia(const TNFe &NFe);

// The check digit of exactly 35 digits (of the text's digits): weights
// 4, 3, 2, 9, ... 2 from the left, 11 - the sum's remainder, 0 when the
// remainder is 0 or 1. False for any other number of digits.
bool Modulo11Contingencia(const QString &Digitos, int &Digito);
