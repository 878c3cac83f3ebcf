#pragma once

#include <QString>

class Currency;
class QDateTime;

// The texts of the fiscal printouts, the same whatever the machine's locale:
// numbers with "," decimals and "." thousands, dates as DD/MM/YYYY,
// date-times as DD/MM/YYYY hh:nn:ss, tax ids, postal codes and phones with
// their usual punctuation.

// A number through a format-float mask (",0.00", ",0.0000", "0"); an empty
// mask means ",0.00". 1234.5 under ",0.0000" gives "1.234,5000".
QString FormatarNumeroMascara(double Valor, const QString &Mascara);
QString FormatarNumeroMascara(const Currency &Valor, const QString &Mascara);

// The mask of n decimal places: "0" below 1, else ",0." and n zeros.
QString MascaraCasasDecimais(int Casas);

// Money text: ",0.00".
QString FormatarValor(const Currency &Valor);

// The shortest text of a number, "," as decimal separator, no grouping ("3", "3,5").
QString FormatarNumeroCurto(double Valor);

// dd.ddd.ddd/dddd-dd and ddd.ddd.ddd-dd, from the digits of the text
// left-filled with zeros; empty text stays empty.
QString FormatarCNPJ(const QString &CNPJ);
QString FormatarCPF(const QString &CPF);
// A CNPJ for 14 digits or more, a CPF for fewer; empty stays empty.
QString FormatarCNPJouCPF(const QString &Documento);

// ddddd-ddd; 0 gives empty text.
QString FormatarCEP(int CEP);

// (dd)dddd-dddd or (dd)ddddd-dddd; a leading country code 55 of a
// 12- or 13-digit number is dropped; numbers of 8 or 9 digits get only the
// hyphen; anything else stays as typed.
QString FormatarFone(const QString &Fone);

// DD/MM/YYYY and DD/MM/YYYY hh:nn:ss; empty for no date (fscDataHora).
QString FormatarData(const QDateTime &Data);
QString FormatarDataHora(const QDateTime &DataHora);
// hh:nn:ss of any valid value (a time alone sits on the empty date).
QString FormatarHora(const QDateTime &DataHora);

// A document number as "000.000.000" (1234 gives 000.001.234).
QString FormatarNumeroNF(int Numero);
