#pragma once

#include "fiscal/dfe/uRetDistDFeInt.h"
#include "support/FiscalFixtures.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// A DF-e distribution answer for the document kind ("NFe", "MDFe") holding
// the documents (schema name, text), each in its docZip, read by the
// distribution reader. The reading's result and message are the caller's to
// check.
inline std::unique_ptr<TRetDistDFeInt> DistribuicaoLida(const QString &Tipo,
                                                       const QList<QPair<QString, QString>> &Documentos, bool &Leu)
{
    QString docZips;
    for (qsizetype i = 0; i < Documentos.size(); ++i)
        docZips += FiscalFixtures::DocZip(QStringLiteral("%1").arg(i + 1, 15, 10, QLatin1Char('0')), Documentos[i].first,
                                          Documentos[i].second);
    auto resposta = std::make_unique<TRetDistDFeInt>(Tipo);
    resposta->Leitor.Arquivo = FiscalFixtures::Distribuicao(docZips);
    Leu = resposta->LerXml();
    return resposta;
}
