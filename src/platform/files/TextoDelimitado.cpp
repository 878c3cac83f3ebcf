/*
 * Writes and reads the TAB-delimited, double-quoted WIN1252 records of the exchange files.
 * registro builds one record from a list of values, and ler splits a whole file back into records.
 * ler is a small state machine that tracks whether it is inside quotes and whether the current
 * record holds anything yet.
 */
#include "platform/files/TextoDelimitado.h"

#include "platform/base/Exception.h"
#include "platform/base/Win1252.h"

namespace TextoDelimitado {

QByteArray registro(const QStringList &valores)
{
    QString linha;
    for (int i = 0; i < valores.size(); ++i) {
        if (i > 0)
            linha += u'\t';
        QString valor = valores.at(i);
        // Each value is quoted whatever it holds, and each inner quote is doubled: a"b becomes
        // "a""b". The replace works on a copy, so the caller's list is left as it was.
        linha += u'"' + valor.replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    // The check comes before encoding so the error can show the start of the record (60
    // characters) that holds the character.
    if (!Win1252::canEncode(linha))
        throw EConvertError(QStringLiteral("O texto \"%1\" tem um caractere que não existe no arquivo de exportação.")
                                .arg(linha.left(60)));
    return Win1252::encode(linha) + "\r\n";
}

QList<QStringList> ler(const QByteArray &arquivo)
{
    const QString texto = Win1252::decode(arquivo);
    QList<QStringList> registros;
    QStringList atual;
    QString valor;
    bool entreAspas = false;
    // Set by a quote, a TAB or any character, so a line holding only "" still yields one record
    // with an empty value, while an empty line yields none.
    bool algoNoRegistro = false;
    auto fecharValor = [&] {
        atual.append(valor);
        valor.clear();
    };
    auto fecharRegistro = [&] {
        if (algoNoRegistro || !valor.isEmpty()) {
            fecharValor();
            registros.append(atual);
        }
        atual.clear();
        valor.clear();
        algoNoRegistro = false;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (entreAspas) {
            if (c == u'"') {
                // A doubled quote inside quotes is one literal quote. Any other quote ends the
                // quoting, and bare text after it is appended to the same value.
                if (i + 1 < texto.size() && texto.at(i + 1) == u'"') {
                    valor += u'"';
                    ++i;
                } else {
                    entreAspas = false;
                }
            } else {
                valor += c;
            }
        } else if (c == u'"') {
            entreAspas = true;
            algoNoRegistro = true;
        } else if (c == u'\t') {
            fecharValor();
            algoNoRegistro = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as one break, and a lone CR or LF also ends the record.
            if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')
                ++i;
            fecharRegistro();
        } else {
            valor += c;
            algoNoRegistro = true;
        }
    }
    // Closes a last record that has no line break at the end of the file.
    fecharRegistro();
    return registros;
}

} // namespace TextoDelimitado
