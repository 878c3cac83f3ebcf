#pragma once

#include <QString>

class QDate;

// The 44-digit access key of electronic fiscal documents:
//   1-2 state code, 3-6 "YYMM" of issue, 7-20 issuer CNPJ (or CPF left-filled
//   with zeros), 21-22 model, 23-25 series, 26-34 number, 35 emission type,
//   36-43 random numeric code, 44 modulo-11 check digit.
// Model 59 keys carry the series in 23-31 and the code in 38-43.

// Builds the key. A numeric code of -1 or 0 asks for a new random one
// (GerarCodigoNumerico); below -1 it is taken as 0. Each part is left-filled
// with zeros; a longer one is cut to its first digits.
QString GerarChaveAcesso(int CodigoUF, const QDate &DataEmissao, const QString &CNPJCPF, int Serie, int Numero,
                         int TipoEmissao, int CodigoNumerico, int Modelo = 55);

// Check digit of the first 43 digits of the text; false (and digit 0) unless
// the text holds exactly 43 digits.
bool CalcularDigitoChave(int &Digito, const QString &Chave);

// 44 digits, right check digit, known state code, valid "YYMM", and a valid
// issuer CPF (series 920 to 969) or CNPJ.
bool ValidarChaveAcesso(const QString &Chave);

// Parts of a key (taken from its digits); the numeric ones give 0 for a part
// that is not there.
int ExtrairCodigoUFChave(const QString &Chave);
// The model ("55", "58", ...) of a valid key; empty otherwise.
QString ExtrairModeloChave(const QString &Chave);
int ExtrairSerieChave(const QString &Chave);
int ExtrairCodigoNumericoChave(const QString &Chave);
int ExtrairTipoEmissaoChave(const QString &Chave);
// The last digit; -1 for a text without digits.
int ExtrairDigitoChave(const QString &Chave);

// A random numeric code from a cryptographically secure generator, drawn
// again until CodigoNumericoValido accepts it.
int GerarCodigoNumerico(int Numero);
// The code is neither the document number nor one of the codes the tax
// authorities refuse (0, 11111111 ... 99999999, 12345678, 23456789, ...).
bool CodigoNumericoValido(int Codigo, int Numero);

// The digits in groups of four separated by one blank.
QString FormatarChaveAcesso(const QString &Chave);
