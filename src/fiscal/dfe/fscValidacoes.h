#pragma once

#include <QString>

// Checks of the codes and numbers that the document writers validate. None
// raises: each gives false (ValidarCodigoPais: -1) for a bad value.

// "YYMM" with a month 01 to 12.
bool ValidarAnoMes(const QString &AnoMes);
// 1: a country of the fixed list; 0: a code whose check digit matches (or
// cannot be told); -1: a wrong check digit, which callers refuse.
int ValidarCodigoPais(int Codigo);
// An item of the ISSQN service list (101 for item 1.01, and so on).
bool ValidarItemListaServico(int Item);

// CNPJ and CPF as a person types them: ".", "/", "-" and outer blanks are
// ignored; the digits must have the right count, must not all be the same
// digit, and must end in their two check digits.
bool ValidarCNPJ(const QString &CNPJ);
bool ValidarCPF(const QString &CPF);
// CNPJ rules when the text has more than 11 digits, else CPF rules.
bool ValidarCNPJouCPF(const QString &Documento);

// The model of a referenced paper invoice: 1, or 1 and 2 from layout 4.00 on.
bool ValidarModeloNFReferenciada(int Modelo, double VersaoLayout);
// A 7-digit IBGE municipality code with its check digit, 9999999 (abroad),
// or one of the few codes that were created without a valid digit.
bool ValidarCodigoMunicipio(int Codigo);
bool ValidarSuframa(const QString &Suframa);

// Import declaration with its check digit (11 or 12 digits).
bool ValidarNumeroImportacaoComDV(const QString &Numero);
// Import declaration without check digit (12 digits).
bool ValidarNumeroImportacaoSemDV(const QString &Numero);
// Export registration (RE, 12 digits).
bool ValidarNumeroRE(const QString &Numero);
// Drawback act (9 digits, or 11 whose first two are dropped).
bool ValidarNumeroDrawback(const QString &Numero);
// RECOPI number (20 digits with two check digits).
bool ValidarNumeroRECOPI(const QString &Numero);
// NVE code: two letters and four digits.
bool ValidarNVE(const QString &NVE);

// The municipality code of the documents for a party abroad, with its name
// and state.
constexpr int CodigoMunicipioExterior = 9999999;
inline QString NomeMunicipioExterior()
{
    return QStringLiteral("EXTERIOR");
}
inline QString UFExterior()
{
    return QStringLiteral("EX");
}
