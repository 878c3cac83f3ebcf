/*
 * Turns a dataset's rows into text or spreadsheet cells: TextoExportado formats one field, and
 * both exports walk the dataset from its first row after a header of field names. The CSV is built
 * whole in memory and written through a save file, so a failed write leaves any earlier file in
 * place. The workbook writes numeric fields as numbers with a display format, so the sheet can
 * still add them, and every other field as TextoExportado's text.
 */
#include "data/comum/ExportarPlanilha.h"

#include "platform/base/Currency.h"
#include "platform/base/Exception.h"
#include "platform/base/NumberFormatting.h"
#include "platform/base/Win1252.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFieldType.h"

#include <QFile>
#include <QSaveFile>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

// Separators are set here, not taken from the machine, so 1234.5 is written "1.234,50".
FormatSettings formatoExportacao()
{
    FormatSettings formato;
    formato.decimalSeparator = u',';
    formato.thousandSeparator = u'.';
    return formato;
}

// A money column is known only by its name prefix: VL_TOTAL gets "R$ " while PR_MARGEM does not.
bool campoMoeda(const Field &campo)
{
    return campo.FieldName().startsWith(u"VL_"_s);
}

QString campoCsvCitado(const QString &texto, QChar separador)
{
    // E.g. with ';' as separator, a;b is written "a;b" and x"y is written "x""y"; plain text goes
    // out unchanged.
    if (!texto.contains(separador) && !texto.contains(u'"') && !texto.contains(u'\r') && !texto.contains(u'\n'))
        return texto;
    QString citado = texto;
    citado.replace(u"\""_s, u"\"\""_s);
    return u'"' + citado + u'"';
}

} // namespace

QString TextoExportado(const Field &campo)
{
    // A null field becomes an empty cell, not 0 or a date.
    if (campo.IsNull())
        return QString();
    switch (campo.DataType()) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(campo.AsLargeInt());
    case FieldType::Numeric:
    case FieldType::Float:
        // Fields named VL_ carry the currency symbol; other decimals get exactly two places, so a
        // float 3 becomes "3,00".
        if (campoMoeda(campo))
            return FormatCurr(u"\"R$ \"#,##0.00"_s, campo.AsCurrency(), formatoExportacao());
        return FormatFloat(u"#,##0.00"_s, campo.AsFloat(), formatoExportacao());
    case FieldType::DateTime:
        return campo.AsDateTime().toString(u"dd/MM/yyyy"_s);
    default:
        return campo.AsString();
    }
}

void ExportarCsv(Dataset &dados, const QString &arquivo, QChar separador)
{
    QString texto;
    const auto linha = [&](const QStringList &campos) {
        QStringList citados;
        for (const QString &campo : campos)
            citados << campoCsvCitado(campo, separador);
        texto += citados.join(separador) + u"\r\n"_s;
    };
    QStringList nomes;
    for (const Field *campo : dados.Fields())
        nomes << campo->FieldName();
    linha(nomes);
    // The loop moves the dataset's cursor and leaves it past the last row.
    for (dados.First(); !dados.Eof(); dados.Next()) {
        QStringList valores;
        for (const Field *campo : dados.Fields())
            valores << TextoExportado(*campo);
        linha(valores);
    }
    QSaveFile saida(arquivo);
    // Open, write and commit failing all raise the same exception; without commit nothing replaces
    // the target file.
    if (!saida.open(QIODevice::WriteOnly) || saida.write(Win1252::encode(texto)) < 0 || !saida.commit())
        throw Exception(u"Não foi possível gravar o arquivo %1"_s.arg(arquivo));
}

void ExportarXlsx(Dataset &dados, const QString &arquivo)
{
    const QByteArray caminho = QFile::encodeName(arquivo);
    lxw_workbook *planilha = workbook_new(caminho.constData());
    if (!planilha)
        throw Exception(u"Não foi possível gravar o arquivo %1"_s.arg(arquivo));
    lxw_worksheet *folha = workbook_add_worksheet(planilha, nullptr);
    lxw_format *moeda = workbook_add_format(planilha);
    format_set_num_format(moeda, "\"R$ \"#,##0.00");
    lxw_format *decimal = workbook_add_format(planilha);
    format_set_num_format(decimal, "#,##0.00");
    lxw_row_t linha = 0;
    lxw_col_t coluna = 0;
    for (const Field *campo : dados.Fields())
        worksheet_write_string(folha, linha, coluna++, campo->FieldName().toUtf8().constData(), nullptr);
    for (dados.First(); !dados.Eof(); dados.Next()) {
        ++linha;
        coluna = 0;
        for (const Field *campo : dados.Fields()) {
            // A null field still takes its column, so later values stay under their headers.
            if (campo->IsNull()) {
                ++coluna;
                continue;
            }
            // Integer fields get no number format; other numeric fields get the currency or
            // two-decimal format by the VL_ prefix, all passed as doubles.
            if (IsNumericFieldType(campo->DataType())) {
                const bool inteiro =
                    campo->DataType() == FieldType::Integer || campo->DataType() == FieldType::LargeInt;
                worksheet_write_number(folha, linha, coluna++, campo->AsFloat(),
                                       inteiro ? nullptr : campoMoeda(*campo) ? moeda : decimal);
            } else {
                worksheet_write_string(folha, linha, coluna++, TextoExportado(*campo).toUtf8().constData(), nullptr);
            }
        }
    }
    if (workbook_close(planilha) != LXW_NO_ERROR)
        throw Exception(u"Não foi possível gravar o arquivo %1"_s.arg(arquivo));
}
