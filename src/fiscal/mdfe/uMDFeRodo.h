#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/mdfe/OwnedList.h"
#include "fiscal/mdfe/uMDFeLacres.h"

#include <QString>

// The road modal group (rodo) and its vehicles.

namespace mdfe {

// Owner of a vehicle that is not the issuer; written only when CNPJCPF,
// RNTRC or xNome is filled.
class Tprop {
public:
    QString CNPJCPF;
    QString RNTRC;
    QString xNome;
    // "ISENTO" is written as it is.
    QString IE;
    QString UF;
    TfscTipoProprietario tpProp = TfscTipoProprietario::tpTACAgregado;
};

class TcondutorCollectionItem {
public:
    QString xNome;
    QString CPF;
};

// What the traction vehicle and each trailer both carry.
class TVeiculoRodoviario {
public:
    // Internal code, plate, RENAVAM.
    QString cInt;
    QString placa;
    QString RENAVAM;
    // Tare and capacity in kg, capacity in m3.
    int tara = 0;
    int capKG = 0;
    int capM3 = 0;
    Tprop prop;
    TfscTipoCarroceria tpCar = TfscTipoCarroceria::tcNaoAplicavel;
    // Licensing state.
    QString UF;
};

class TveicTracao : public TVeiculoRodoviario {
public:
    OwnedList<TcondutorCollectionItem> condutor;
    TfscTipoRodado tpRod = TfscTipoRodado::trNaoAplicavel;
};

class TveicReboqueCollectionItem : public TVeiculoRodoviario {};

// One toll voucher.
class TdispCollectionItem {
public:
    // Supplier's CNPJ.
    QString CNPJForn;
    // Payer's CNPJ, or CPF (11 characters) under layout 3.00.
    QString CNPJPg;
    QString nCompra;
    // Layout 3.00.
    double vValePed = 0;
};

class TvalePed {
public:
    OwnedList<TdispCollectionItem> disp;
};

class TinfCIOTCollectionItem {
public:
    QString CIOT;
    QString CNPJCPF;
};

class TinfContratanteCollectionItem {
public:
    QString CNPJCPF;
};

// The ANTT group of layout 3.00.
class TinfANTT {
public:
    QString RNTRC;
    OwnedList<TinfCIOTCollectionItem> infCIOT;
    OwnedList<TinfContratanteCollectionItem> infContratante;
    TvalePed valePed;
};

class Trodo {
public:
    // Written in layout 1.00 only.
    QString RNTRC;
    QString CIOT;
    // Layout 3.00.
    TinfANTT infANTT;
    TveicTracao veicTracao;
    OwnedList<TveicReboqueCollectionItem> veicReboque;
    // Layout 1.00.
    TvalePed valePed;
    QString codAgPorto;
    // Layout 3.00.
    OwnedList<TlacresCollectionItem> lacRodo;
};

} // namespace mdfe
