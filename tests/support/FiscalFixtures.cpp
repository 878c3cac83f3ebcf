/*
 * Builds fiscal test data by text search and replacement: forged copies of a signed event, and the
 * docZip and retDistDFeInt wrappers of a DF-e distribution answer.
 */
#include "support/FiscalFixtures.h"

#include "fiscal/dfe/DFeCompactar.h"

namespace FiscalFixtures {

QStringList EventosForjados(const QString &Registrado, const QString &Evento,
                            const QList<QPair<QString, QString>> &Trocas)
{
    const QString abertura = QLatin1Char('<') + Evento;
    const QString fechamento = QStringLiteral("</") + Evento + QLatin1Char('>');
    // The opening tag with attributes is sought first, then the bare tag; the event runs to the
    // end of the first closing tag.
    qsizetype inicio = Registrado.indexOf(abertura + QLatin1Char(' '));
    if (inicio < 0)
        inicio = Registrado.indexOf(abertura + QLatin1Char('>'));
    const QString evento = Registrado.mid(inicio, Registrado.indexOf(fechamento) + fechamento.size() - inicio);
    const qsizetype inf = evento.indexOf(QLatin1String("<infEvento"));
    // 12 is the length of "</infEvento>", so the cut includes the closing tag.
    const QString infEvento = evento.mid(inf, evento.indexOf(QLatin1String("</infEvento>")) + 12 - inf);
    QString forjado = infEvento;
    for (const auto &[de, para] : Trocas)
        forjado.replace(de, para);
    // The forged event reuses the signed event's opening tag up to its first '>', attributes
    // included, around the forged infEvento.
    const QString eventoForjado = evento.left(evento.indexOf(QLatin1Char('>')) + 1) + forjado + fechamento;
    // QString::replace inserts the forgery before every occurrence of the signed text, not just
    // the first.
    return {QString(Registrado).replace(evento, eventoForjado + evento), QString(Registrado).replace(infEvento, forjado + infEvento)};
}

QString DocZip(const QString &Nsu, const QString &Schema, const QString &Documento)
{
    return QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">%3</docZip>")
        .arg(Nsu, Schema, CompactarGZipBase64(Documento));
}

QString Distribuicao(const QString &Documentos, int cStat)
{
    // cStat is filled first and Documentos last, so any "%" marker inside the documents is not
    // substituted.
    return QStringLiteral("<retDistDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>1</tpAmb>"
                          "<verAplic>1.4.0</verAplic><cStat>%1</cStat><xMotivo>Documento(s) localizado(s)</xMotivo>"
                          "<dhResp>2024-03-05T10:00:00-03:00</dhResp><ultNSU>000000000000201</ultNSU>"
                          "<maxNSU>000000000000250</maxNSU><loteDistDFeInt>%2</loteDistDFeInt></retDistDFeInt>")
        .arg(cStat)
        .arg(Documentos);
}

} // namespace FiscalFixtures
