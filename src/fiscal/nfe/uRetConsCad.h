#pragma once

#include "fiscal/dfe/uLeitor.h"
#include "fiscal/nfe/uNFeColecao.h"

#include <QDateTime>
#include <QString>

// One registered establishment of a registry answer.
class TInfCadCollectionItem {
public:
    QString IE;
    QString CNPJ;
    QString CPF;
    QString UF;
    int cSit = 0;
    int indCredNFe = 0;
    int indCredCTe = 0;
    QString xNome;
    QString xFant;
    QString xRegApur;
    int CNAE = 0;
    QDateTime dIniAtiv;
    QDateTime dUltSit;
    QDateTime dBaixa;
    QString IEUnica;
    QString IEAtual;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    int CEP = 0;
};
using TInfCadCollection = TColecaoNFe<TInfCadCollectionItem>;

// The answer to a registry query (retConsCad). The caller puts the answer
// into Leitor.Arquivo and calls LerXml.
class TRetConsCad {
public:
    TLeitor Leitor;
    QString versao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QString UF;
    QString IE;
    QString CNPJ;
    QString CPF;
    QDateTime dhCons;
    int cUF = 0;
    // Never empty after a good reading: one empty entry when the answer
    // lists no establishment.
    TInfCadCollection InfCad;

    // True when infCons was read; false, never an exception, when it is
    // absent or cannot be read (the fields read before stay). Nothing is
    // read from outside the retConsCad group.
    bool LerXml();
};
