/*
 * Writes the daily error log. The path helpers build the folder and the file name from the program
 * folder, EntradaLogErros formats one entry, and GravarLogErro creates the folder, opens the day's
 * file for append, encodes the entry and writes it. Before encoding, the anonymous helpers turn
 * every line end into CR LF and replace each character that Windows-1252 cannot encode with '?'.
 */
#include "core/LogErros.h"

#include "platform/base/DateTimeFormatting.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Win1252.h"

#include <QDir>
#include <QFile>

namespace {

const QString FimDeLinha = QStringLiteral("\r\n");

QString comBarra(const QString &pasta)
{
    // The '/' is added only when it is missing, so "C:/prog" and "C:/prog/" both give
    // "C:/prog/log/".
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

// CR LF for every line end, whatever the text brought (LF, CR or CR LF).
QString comFinsDeLinhaWindows(const QString &texto)
{
    QString normalizado = texto;
    // The order matters: CR LF first becomes LF so it is not doubled when the lone CRs turn into
    // LF, and then every LF becomes CR LF; "a\r\nb\rc\n" gives "a\r\nb\r\nc\r\n".
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalizado.replace(u'\r', u'\n');
    normalizado.replace(QStringLiteral("\n"), FimDeLinha);
    return normalizado;
}

QByteArray emWin1252(const QString &texto)
{
    QString escrevivel;
    escrevivel.reserve(texto.size());
    // Each character is checked on its own, so only the unencodable ones become '?' and the rest
    // of the text survives.
    for (QChar caractere : texto)
        escrevivel += Win1252::canEncode(QString(caractere)) ? caractere : QChar(u'?');
    return Win1252::encode(escrevivel);
}

} // namespace

// Dates in the log and its file name always have the Brazilian form,
// whatever the process-wide settings hold.

QString PastaLogErros(const QString &caminhoSistema)
{
    return comBarra(caminhoSistema) + QStringLiteral("log/");
}

QString ArquivoLogErros(const QString &caminhoSistema, TDateTime dia)
{
    return PastaLogErros(caminhoSistema) + QStringLiteral("log_") + FormatDateTime(QStringLiteral("yyyymmdd"), dia, FormatSettings())
        + QStringLiteral(".txt");
}

QString EntradaLogErros(const CabecalhoLog &cabecalho, const QString &corpo, TDateTime quando)
{
    // Each entry opens with its own line end, which separates it from the previous entry's line of
    // '='.
    QString entrada = FimDeLinha;
    entrada += FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), quando, FormatSettings());
    entrada += QStringLiteral(" - Módulo: ") + cabecalho.modulo;
    entrada += QStringLiteral(" - Formulário: ") + cabecalho.formulario;
    entrada += QStringLiteral(" - Versão: ") + cabecalho.versao;
    entrada += QStringLiteral(" - Computador: ") + cabecalho.computador;
    entrada += QStringLiteral(" - Usuário: ") + cabecalho.usuario + FimDeLinha;
    entrada += FimDeLinha;
    entrada += comFinsDeLinhaWindows(corpo) + FimDeLinha;
    entrada += QString(82, u'=') + FimDeLinha;
    return entrada;
}

bool GravarLogErro(const QString &caminhoSistema, const CabecalhoLog &cabecalho, const QString &corpo,
                   TDateTime quando)
{
    // mkpath also succeeds when the folder already exists; a failure returns false before any file
    // is touched.
    if (!QDir().mkpath(PastaLogErros(caminhoSistema)))
        return false;
    QFile arquivo(ArquivoLogErros(caminhoSistema, quando));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // One write per entry: entries of two workstations sharing the folder
    // do not interleave.
    const QByteArray bytes = emWin1252(EntradaLogErros(cabecalho, corpo, quando));
    // False when fewer bytes were written than were encoded, or when the flush fails.
    return arquivo.write(bytes) == bytes.size() && arquivo.flush();
}
