/*
 * Text formatters for printed fiscal documents: numbers with masks under Brazilian separators, tax
 * identifiers, postal codes, phones, dates and invoice numbers. Numeric formatting uses one shared
 * FormatSettings instance. The identifier formatters strip non-digits and pad with zeros before
 * inserting punctuation.
 */
#include "fiscal/printing/fscFormatosImpressao.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/fscTexto.h"
#include "platform/base/Currency.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/NumberFormatting.h"

#include <QDateTime>

namespace {

// "," decimals and "." thousands: the default settings hold the Brazilian
// conventions, whatever the process-wide ones say.
const FormatSettings &formatosBrasileiros()
{
    // Built once on first use and shared by every numeric formatter in this file.
    static const FormatSettings formatos;
    return formatos;
}

QString mascaraOuPadrao(const QString &Mascara)
{
    // An empty mask becomes ",0.00": two decimals with thousands grouping.
    return Mascara.isEmpty() ? QStringLiteral(",0.00") : Mascara;
}

QString digitosPreenchidos(const QString &Texto, int Largura)
{
    return PreencherZeros(SomenteNumeros(Texto), Largura);
}

}  // namespace

QString FormatarNumeroMascara(double Valor, const QString &Mascara)
{
    return FormatFloat(mascaraOuPadrao(Mascara), Valor, formatosBrasileiros());
}

QString FormatarNumeroMascara(const Currency &Valor, const QString &Mascara)
{
    return FormatCurr(mascaraOuPadrao(Mascara), Valor, formatosBrasileiros());
}

QString MascaraCasasDecimais(int Casas)
{
    // For example, 3 gives ",0.000", while 0 or a negative count gives "0" with no decimals.
    if (Casas < 1)
        return QStringLiteral("0");
    return QStringLiteral(",0.") + QString(Casas, QLatin1Char('0'));
}

QString FormatarValor(const Currency &Valor)
{
    return FormatarNumeroMascara(Valor, QString());
}

QString FormatarNumeroCurto(double Valor)
{
    return FloatToStr(Valor, formatosBrasileiros());
}

QString FormatarCNPJ(const QString &CNPJ)
{
    // Input without any digit gives empty text rather than a zero-padded mask.
    if (SomenteNumeros(CNPJ).isEmpty())
        return QString();
    const QString d = digitosPreenchidos(CNPJ, 14);
    // For example, the digits 12345678000190 give "12.345.678/0001-90".
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12);
}

QString FormatarCPF(const QString &CPF)
{
    if (SomenteNumeros(CPF).isEmpty())
        return QString();
    const QString d = digitosPreenchidos(CPF, 11);
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9);
}

QString FormatarCNPJouCPF(const QString &Documento)
{
    const QString digitos = SomenteNumeros(Documento);
    if (digitos.isEmpty())
        return QString();
    // Fourteen or more digits go to the CNPJ layout and fewer go to the CPF layout, so 11 digits
    // print as a CPF.
    return digitos.size() >= 14 ? FormatarCNPJ(digitos) : FormatarCPF(digitos);
}

QString FormatarCEP(int CEP)
{
    if (CEP <= 0)
        return QString();
    // For example, 1310100 is padded to "01310100" and printed as "01310-100".
    const QString d = QString::number(CEP).rightJustified(8, QLatin1Char('0'));
    return d.left(5) + u'-' + d.mid(5);
}

QString FormatarFone(const QString &Fone)
{
    QString d = SomenteNumeros(Fone);
    // Leading zeros go first. The country code 55 is then dropped only when 12 or 13 digits
    // remain, for example "+55 (11) 98765-4321" becomes 11987654321.
    while (d.startsWith(u'0'))
        d.remove(0, 1);
    if ((d.size() == 12 || d.size() == 13) && d.startsWith(QLatin1String("55")))
        d.remove(0, 2);
    switch (d.size()) {
    case 8:
    case 9:
        // Eight or nine digits are split before the last four, for example 12345678 gives
        // "1234-5678".
        return d.left(d.size() - 4) + u'-' + d.right(4);
    case 10:
    case 11:
        // The area code takes two digits and the last four follow the dash, for example
        // 11987654321 gives "(11)98765-4321".
        return u'(' + d.left(2) + u')' + d.mid(2, d.size() - 6) + u'-' + d.right(4);
    default:
        // Any other length returns the input as typed, only trimmed.
        return Fone.trimmed();
    }
}

QString FormatarData(const QDateTime &Data)
{
    // The time part is not printed, and DataVazia decides when the result is empty.
    return DataVazia(Data) ? QString() : Data.date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString FormatarDataHora(const QDateTime &DataHora)
{
    return DataVazia(DataHora) ? QString() : FormatarData(DataHora) + u' ' + FormatarHora(DataHora);
}

QString FormatarHora(const QDateTime &DataHora)
{
    // Only validity is checked here, not DataVazia.
    return DataHora.isValid() ? DataHora.time().toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString FormatarNumeroNF(int Numero)
{
    // The number is passed as plain decimal text to FormatarNumeroDocumento.
    return FormatarNumeroDocumento(QString::number(Numero));
}
