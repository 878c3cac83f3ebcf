#pragma once

#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Fiscal documents for tests and benchmarks, from tests/data/fiscal and the
// repository's copy of the official schemas.
namespace FiscalFixtures {

inline QString PastaFonte()
{
    return QStringLiteral(OVANI_SOURCE_DIR_PATH);
}

inline QString ArquivoDados(const QString &nome)
{
    return PastaFonte() + QStringLiteral("/tests/data/fiscal/") + nome;
}

inline QString LerDados(const QString &nome)
{
    QFile arquivo(ArquivoDados(nome));
    if (!arquivo.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(arquivo.readAll());
}

inline QString PastaSchemas()
{
    return PastaFonte() + QStringLiteral("/resources/Schemas");
}

// An official XSD schema by its path under the schemas folder ("nfe/...").
inline QString EsquemaFiscal(const QString &relativo)
{
    return PastaSchemas() + u'/' + relativo;
}

// A real fiscal document or answer by its path under samples/ ("nfe/...").
inline QString AmostraFiscal(const QString &relativo)
{
    return ArquivoDados(QStringLiteral("samples/") + relativo);
}

// An unsigned NF-e 4.00 (from a real authorised invoice, signature and
// protocol removed) with its item repeated to `itens` items.
inline QString NFeComItens(int itens)
{
    const QString nfe = LerDados(QStringLiteral("NFe-teste.xml"));
    const qsizetype inicio = nfe.indexOf(QLatin1String("<det nItem=\"1\">"));
    const qsizetype fim = nfe.indexOf(QLatin1String("</det>")) + 6;
    const QString item = nfe.mid(inicio, fim - inicio);
    QString todos;
    for (int i = 1; i <= itens; ++i) {
        QString copia = item;
        copia.replace(QLatin1String("<det nItem=\"1\">"), QStringLiteral("<det nItem=\"%1\">").arg(i));
        todos += copia;
    }
    return nfe.left(inicio) + todos + nfe.mid(fim);
}

// Two forgeries of a registered event, for the readers that must not take a
// forged event for the signed one: a forged event element (`Evento`,
// "evento" or "eventoMDFe") put before the signed one, and a forged
// infEvento put before the signed one inside it. The forged infEvento is the
// signed one with the replacements (De, Para) made, among them its Id.
QStringList EventosForjados(const QString &Registrado, const QString &Evento,
                            const QList<QPair<QString, QString>> &Trocas);

// One docZip of a DF-e distribution answer: the document gzipped, in base64.
QString DocZip(const QString &Nsu, const QString &Schema, const QString &Documento);

// A DF-e distribution answer (retDistDFeInt) holding the docZip groups.
QString Distribuicao(const QString &Documentos, int cStat = 138);

} // namespace FiscalFixtures
