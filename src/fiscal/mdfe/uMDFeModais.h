/*
 * Plain data for the air, waterway and rail modal groups of a manifest, with no behaviour. The
 * caller fills each class and it is read as is. Numbers start at zero, texts and dates start
 * empty, and repeated groups live in OwnedList members. Taquav holds fields of both layouts side
 * by side, and nothing here chooses between them.
 */
#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/mdfe/OwnedList.h"

#include <QDateTime>
#include <QString>

// The air, waterway and rail modal groups (aereo, aquav, ferrov).

namespace mdfe {

class Taereo {
public:
    // Nationality and registration marks of the aircraft.
    int nac = 0;
    int matr = 0;
    QString nVoo;
    QString cAerEmb;
    QString cAerDes;
    // Starts as a null date until the caller sets it.
    QDateTime dVoo;
};

class TinfTermCarregCollectionItem {
public:
    QString cTermCarreg;
    QString xTermCarreg;
};

class TinfTermDescarregCollectionItem {
public:
    QString cTermDescarreg;
    QString xTermDescarreg;
};

class TinfEmbCombCollectionItem {
public:
    QString cEmbComb;
    // Layout 3.00.
    QString xBalsa;
};

class TinfUnidCargaVaziaCollectionItem {
public:
    QString idUnidCargaVazia;
    // An empty cargo unit counts as a container unless set otherwise.
    TfscTipoUnidadeCarga tpUnidCargaVazia = TfscTipoUnidadeCarga::ucContainer;
};

class TinfUnidTranspVaziaCollectionItem {
public:
    QString idUnidTranspVazia;
    // An empty transport unit counts as road traction unless set otherwise.
    TfscTipoUnidadeTransporte tpUnidTranspVazia = TfscTipoUnidadeTransporte::utRodoviarioTracao;
};

class Taquav {
public:
    // Layout 1.00.
    QString CNPJAgeNav;
    // Layout 3.00.
    QString irin;
    QString tpEmb;
    QString cEmbar;
    QString xEmbar;
    QString nViag;
    QString cPrtEmb;
    QString cPrtDest;
    // Layout 3.00.
    QString prtTrans;
    // Navigation type defaults to interior.
    TfscTipoNavegacao tpNav = TfscTipoNavegacao::tnInterior;
    OwnedList<TinfTermCarregCollectionItem> infTermCarreg;
    OwnedList<TinfTermDescarregCollectionItem> infTermDescarreg;
    OwnedList<TinfEmbCombCollectionItem> infEmbComb;
    OwnedList<TinfUnidCargaVaziaCollectionItem> infUnidCargaVazia;
    OwnedList<TinfUnidTranspVaziaCollectionItem> infUnidTranspVazia;
};

// One wagon.
class TvagCollectionItem {
public:
    double pesoBC = 0;
    double pesoR = 0;
    QString tpVag;
    QString serie;
    int nVag = 0;
    int nSeq = 0;
    // Useful tonnes.
    double TU = 0;
};

class Tferrov {
public:
    // Train prefix, release date and time, origin and destination.
    QString xPref;
    QDateTime dhTrem;
    QString xOri;
    QString xDest;
    // Loaded wagons.
    int qVag = 0;
    // Nothing here keeps qVag equal to the number of wagons listed; each is set on its own.
    OwnedList<TvagCollectionItem> vag;
};

} // namespace mdfe
