/*
 * Converts field values to and from the exchange files' texts, and writes and reads those files
 * scrambled. TextoDoValor and ValorDoTexto follow one convention in both directions: what one
 * writes (such as "-R$ 1.234,56", a day/month/year date, or "True") the other reads back. Reading
 * goes through numeroDoTexto and dataDoTexto, which raise EConvertError naming the column.
 * GravarArquivo and LerArquivo pass each file through a readable copy in the same folder, named by
 * caminhoAberto, and delete that copy whether the step succeeds or throws. AbrirArquivo alone
 * leaves the copy for its caller.
 */
#include "data/pdv/IntercambioPdv.h"

#include "core/EncryptIt.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/DateTime.h"
#include "platform/base/DateTimeFormatting.h"
#include "platform/base/Exception.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/Field.h"
#include "platform/files/PlanilhaXls.h"
#include "platform/files/TextoDelimitado.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace {

// The exchange's own separators, whatever the user's conventions.
const FormatSettings &formatosIntercambio()
{
    // Built once on first use and shared by every conversion, so the exchange texts never follow
    // the user's locale settings.
    static const FormatSettings formatos = [] {
        FormatSettings f;
        f.decimalSeparator = u',';
        f.thousandSeparator = u'.';
        f.dateSeparator = u'/';
        f.timeSeparator = u':';
        return f;
    }();
    return formatos;
}

// Amount columns are recognised only by the VL_ prefix, in any letter case; only they get the "R$
// " text.
bool ehValorMonetario(const Field &campo)
{
    return campo.FieldName().startsWith(QLatin1String("VL_"), Qt::CaseInsensitive);
}

bool ehNumero(FieldType tipo)
{
    return tipo == FieldType::Integer || tipo == FieldType::LargeInt || tipo == FieldType::Numeric || tipo == FieldType::Float;
}

[[noreturn]] void valorInvalido(const Field &campo, const QString &texto)
{
    throw EConvertError(QStringLiteral("Valor inválido para %1: \"%2\"").arg(campo.FieldName(), texto));
}

// Takes a leading sign, drops "R$" and spaces, then treats every "." as a thousands separator and
// "," as the decimal point. So "-R$ 1.234,56" gives -1234.56, and "1.5" gives 15. A sign after
// "R$", as in "R$ -5,00", is handled by the recursion on the rest and gives -5. Non-numeric,
// infinite or NaN texts raise.
double numeroDoTexto(const Field &campo, const QString &texto)
{
    QString limpo = texto.trimmed();
    const bool negativo = limpo.startsWith(u'-');
    if (negativo)
        limpo.remove(0, 1);
    limpo.remove(QStringLiteral("R$")).remove(u' ');
    if (limpo.startsWith(u'-') && !negativo)
        return -numeroDoTexto(campo, limpo.mid(1));
    limpo.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double valor = limpo.toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        valorInvalido(campo, texto);
    return negativo ? -valor : valor;
}

// Accepts day/month/four-digit year, optionally followed by hour:minute and optional seconds;
// missing time parts read as zero, so a date alone gives midnight. An impossible day or hour, such
// as 31/2 or 25:00, raises.
QDateTime dataDoTexto(const Field &campo, const QString &texto)
{
    static const QRegularExpression formato(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = formato.match(texto.trimmed());
    if (m.hasMatch()) {
        const QDate data(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        const QTime hora(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!data.isValid() || !hora.isValid())
            valorInvalido(campo, texto);
        return QDateTime(data, hora);
    }
    // A spreadsheet may keep a date as its day count.
    bool ok = false;
    // The fallback accepts a day count written with "," or "."; counts below 1 or above 2958465
    // raise.
    const double dias = QString(texto).replace(u',', u'.').toDouble(&ok);
    if (!ok || dias < 1 || dias > 2958465)
        valorInvalido(campo, texto);
    return TDateTime(dias).toQDateTime();
}

QString caminhoAberto(const QString &pasta, const QString &nome)
{
    // The readable copy sits beside the scrambled file, under the same name with a leading
    // underscore.
    return QDir(pasta).filePath(QStringLiteral("_") + nome);
}

} // namespace

namespace IntercambioPdv {

QString TextoDoValor(const Field &campo, bool zeroVazio)
{
    // Null, and numeric zero when zeroVazio is set, both give an empty text before the type is
    // looked at.
    if (campo.IsNull())
        return QString();
    const FieldType tipo = campo.DataType();
    if (zeroVazio && ehNumero(tipo) && campo.AsFloat() == 0)
        return QString();
    switch (tipo) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(campo.AsLargeInt());
    case FieldType::Numeric:
    case FieldType::Float:
        if (ehValorMonetario(campo)) {
            const Currency valor = campo.AsCurrency();
            // Both sections of the format omit the sign, so it is added in front of "R$". For
            // example, -1234.5 becomes "-R$ 1.234,50", the order numeroDoTexto checks first.
            const QString texto = QStringLiteral("R$ ") + FormatCurr(QStringLiteral("#,##0.00;#,##0.00"), valor, formatosIntercambio());
            return valor < Currency() ? QStringLiteral("-") + texto : texto;
        }
        return FloatToStr(campo.AsFloat(), formatosIntercambio());
    case FieldType::DateTime: {
        const TDateTime valor = TDateTime::fromQDateTime(campo.AsDateTime());
        // A value at exactly midnight is written as a date only; any other time adds hours,
        // minutes and seconds. Reading the date alone back gives midnight again.
        const bool soData = valor.toQTime() == QTime(0, 0);
        return FormatDateTime(soData ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn:ss"), valor,
                              formatosIntercambio());
    }
    case FieldType::Boolean:
        return campo.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return campo.AsString();
    }
}

QVariant ValorDoTexto(const Field &campo, const QString &texto)
{
    // Blank or whitespace-only text gives null for every type; string values are kept untrimmed.
    if (texto.trimmed().isEmpty())
        return QVariant();
    switch (campo.DataType()) {
    case FieldType::Integer:
    case FieldType::LargeInt: {
        const double valor = numeroDoTexto(campo, texto);
        // Integer columns reject fractions and magnitudes above 9.2e18, which would not fit
        // qint64. For example, "1.000" gives 1000, while "2,5" raises.
        if (valor != std::floor(valor) || std::fabs(valor) > 9.2e18)
            valorInvalido(campo, texto);
        return QVariant(static_cast<qint64>(valor));
    }
    case FieldType::Numeric:
    case FieldType::Float:
        // Rounded to four decimals: "1,23456" gives 1.2346.
        return QVariant(std::round(numeroDoTexto(campo, texto) * 10000) / 10000);
    case FieldType::DateTime:
        return QVariant(dataDoTexto(campo, texto));
    case FieldType::Boolean: {
        const QString t = texto.trimmed();
        // Only True or False, in any letter case, are accepted; anything else raises through the
        // noreturn valorInvalido, so control never reaches the default case.
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return QVariant(false);
        valorInvalido(campo, texto);
    }
    default:
        return QVariant(texto);
    }
}

void GravarArquivo(const QString &pasta, const QString &nome, Formato formato, const QList<QStringList> &linhas)
{
    QByteArray conteudo;
    // The whole content is built in memory before any file is touched: one spreadsheet, or one
    // delimited record per row.
    if (formato == Formato::Planilha) {
        conteudo = PlanilhaXls::escrever(linhas);
    } else {
        for (const QStringList &linha : linhas)
            conteudo += TextoDelimitado::registro(linha);
    }
    const QString aberto = caminhoAberto(pasta, nome);
    // The readable copy is written atomically and then scrambled into nome. On any exception the
    // copy is removed and the exception rethrown; on success it is removed as well.
    try {
        writeFileAtomically(aberto, conteudo);
        EncryptFile(aberto, QDir(pasta).filePath(nome), ChaveArquivos);
    } catch (...) {
        QFile::remove(aberto);
        throw;
    }
    QFile::remove(aberto);
}

void AbrirArquivo(const QString &pasta, const QString &nome)
{
    // The readable copy stays in place; LerArquivo removes it, and any other caller must do the
    // same.
    DecryptFile(QDir(pasta).filePath(nome), caminhoAberto(pasta, nome), ChaveArquivos);
}

QList<QStringList> LerArquivo(const QString &pasta, const QString &nome, Formato formato)
{
    const QString aberto = caminhoAberto(pasta, nome);
    QByteArray conteudo;
    try {
        AbrirArquivo(pasta, nome);
        QFile arquivo(aberto);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(aberto, arquivo.errorString()));
        conteudo = arquivo.readAll();
    } catch (...) {
        QFile::remove(aberto);
        throw;
    }
    QFile::remove(aberto);
    // Parsing starts only after the readable copy is gone, so a parse error leaves only the
    // scrambled file behind.
    return formato == Formato::Planilha ? PlanilhaXls::ler(conteudo) : TextoDelimitado::ler(conteudo);
}

} // namespace IntercambioPdv
