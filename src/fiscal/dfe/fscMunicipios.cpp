/*
 * Reads a state's municipality file into lines and searches it. By code, the first line containing
 * the code's digits wins; by name, names are compared free of accents and in upper case.
 */
#include "fiscal/dfe/fscMunicipios.h"

#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace {

QStringList LinhasDoArquivo(const QString &UF, const QString &Pasta)
{
    const QString pasta = Pasta.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/MunIBGE") : Pasta;
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("MunIBGE-UF%1.txt").arg(UFParaCodigo(UF)));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    // A file that is not valid UTF-8 is decoded again as Windows-1252, or as Latin-1 when that
    // codec is unavailable.
    if (utf8.hasError()) {
        QStringDecoder win1252("windows-1252");
        texto = win1252.isValid() ? win1252.decode(bytes) : QString::fromLatin1(bytes);
    }
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return texto.split(QLatin1Char('\n'));
}

QString Comparavel(const QString &texto)
{
    return SemAcentos(texto).toUpper();
}

} // namespace

QString ObterNomeMunicipio(const QString &UF, int CodigoMunicipio, const QString &Pasta)
{
    const QString codigo = QString::number(CodigoMunicipio);
    for (const QString &linha : LinhasDoArquivo(UF, Pasta))
        if (linha.contains(codigo))
            return Aparar(QString(linha).remove(codigo));
    return QString();
}

int ObterCodigoMunicipio(const QString &NomeMunicipio, const QString &UF, const QString &Pasta)
{
    const QString nome = Comparavel(Aparar(NomeMunicipio));
    if (nome.isEmpty())
        return 0;
    int primeiroPorInicio = 0;
    for (const QString &linha : LinhasDoArquivo(UF, Pasta)) {
        // The name is taken from column 9 and the code from the first seven characters. An exact
        // match returns at once, while a prefix match is used only when no line matches exactly:
        // "SAO" gives the first "SAO ..." line unless some line is exactly "SAO".
        const QString nomeDaLinha = Comparavel(linha.mid(8));
        if (Aparar(nomeDaLinha) == nome)
            return linha.left(7).toInt();
        if (primeiroPorInicio == 0 && nomeDaLinha.startsWith(nome))
            primeiroPorInicio = linha.left(7).toInt();
    }
    return primeiroPorInicio;
}
