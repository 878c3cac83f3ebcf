/*
 * Builds the postal-code data module: four queries on a connection of their own, each a plain
 * SELECT of one table, then one connection attempt at construction. The path comes from the system
 * data module, or is empty when there is none. A failed connect is caught, so construction does
 * not throw from it. dtmCep returns the instance that InstanciaGlobal holds.
 */
#include "core/udtmCep.h"

#include "core/udtmSistema.h"
#include "platform/base/Exception.h"

TdtmCep *dtmCep()
{
    return InstanciaGlobal<TdtmCep>::atual();
}

// conCEP is declared before the queries, so it is constructed before they are built on it.
TdtmCep::TdtmCep(QObject *owner)
    : QObject(owner),
      qryLogradouro(conCEP),
      qryEstado(conCEP),
      qryCidade(conCEP),
      qryBairro(conCEP)
{
    setObjectName(QStringLiteral("dtmCep"));
    qryLogradouro.SetSQL(QStringLiteral("SELECT * FROM CADLOGRADOURO"));
    qryEstado.SetSQL(QStringLiteral("SELECT * FROM CADESTADO"));
    qryCidade.SetSQL(QStringLiteral("SELECT * FROM CADCIDADE"));
    qryBairro.SetSQL(QStringLiteral("SELECT * FROM CADBAIRRO"));

    // Errors of this connection are suppressed: it stays unconnected.
    conCEP.SetErrorHandler([](const DatabaseError &) { return ErrorDecision::Abort; });
    TdtmSistema *sistema = dtmSistema();
    conCEP.SetDatabaseName(sistema ? sistema->CaminhoCep : QString());
    try {
        conCEP.Connect();
    } catch (const Exception &) {
    }
}
