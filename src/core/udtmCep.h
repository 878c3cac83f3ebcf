#pragma once

#include "core/InstanciaGlobal.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QObject>

// The local postal-code database (streets, states, cities, districts): a
// connection of its own, opened at start on the path the system data module
// holds for it. No setting fills that path, so the connection stays closed;
// its errors are never shown and nothing else of the program uses it.
class TdtmCep : public QObject {
    Q_OBJECT

public:
    explicit TdtmCep(QObject *owner = nullptr);

    Connection conCEP;
    Query qryLogradouro;
    Query qryEstado;
    Query qryCidade;
    Query qryBairro;

private:
    InstanciaGlobal<TdtmCep> m_instancia{this};
};

TdtmCep *dtmCep();
