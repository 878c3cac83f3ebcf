#pragma once

#include "fiscal/dfe/fscDataHora.h"
#include "support/FiscalFixtures.h"

#include <QDateTime>
#include <QFile>
#include <QString>

// Small helpers shared by the NF-e test files.

// The key of the real authorised invoice of the samples.
inline const QString chaveAmostra = QStringLiteral("35180834128745000152550010000476121675985748");

// A fiscal date-time (no time zone of its own).
inline QDateTime Quando(int ano, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0)
{
    return DataHoraFiscal(QDate(ano, mes, dia), QTime(hora, minuto, segundo));
}

// The text of a real NF-e sample by its file name.
inline QString LerAmostraNFe(const QString &Nome)
{
    QFile f(FiscalFixtures::AmostraFiscal(QStringLiteral("nfe/") + Nome));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Reads an answer (any reader with a Leitor and LerXml) from its text.
template <typename T> bool LerResposta(T &Resposta, const QString &Texto)
{
    Resposta.Leitor.Arquivo = Texto;
    return Resposta.LerXml();
}
