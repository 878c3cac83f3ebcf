#pragma once

#include "core/InstanciaGlobal.h"
#include "core/udtmSistema.h"
#include "platform/db/Query.h"

#include <QObject>

// The service-order module's data module (ZNT_ tables): service quotes,
// service orders with their products, services and receivables, service
// invoices per series with theirs, service contracts with theirs, client
// equipment, technicians, sellers, the services catalogue, order types,
// fiscal natures and vehicles. Created at start after the production module;
// it makes its settings row and its numbering keys once, and moves the
// receivables of the old invoice origin "SNF" to its own. Reached through
// dtmZenthor().
//
// Its receivables are rows of QSV_RECEBIMENTOS with the origin "ZNT" and the
// document's id; orders, invoices and contracts take their ids from one
// counter ("ZNT_ORDENS"), so an origin and an id name one document. Orders'
// lists also show the receivables of the older origin "SOS".
class TdtmZenthor : public QObject {
    Q_OBJECT

public:
    explicit TdtmZenthor(QObject *owner = nullptr);

    // The origin of the receivables this module writes, and the older
    // origins it reads or moves.
    static inline const QString Origem = QStringLiteral("ZNT");
    static inline const QString OrigemOrdensAntiga = QStringLiteral("SOS");
    static inline const QString OrigemNotasAntiga = QStringLiteral("SNF");

    Query tblConfiguracao{dtmSistema()->IBODatabase};
    Query tblOrdens{dtmSistema()->IBODatabase};
    Query tblOrdensProdutos{dtmSistema()->IBODatabase};
    Query tblOrdensServicos{dtmSistema()->IBODatabase};
    Query tblOrdensRecebimentos{dtmSistema()->IBODatabase};
    Query tblOrcamentos{dtmSistema()->IBODatabase};
    Query tblOrcamentosProdutos{dtmSistema()->IBODatabase};
    Query tblOrcamentosServicos{dtmSistema()->IBODatabase};
    Query tblNotas{dtmSistema()->IBODatabase};
    Query tblNotasServicos{dtmSistema()->IBODatabase};
    Query tblNotasProdutos{dtmSistema()->IBODatabase};
    Query tblNotasRecebimentos{dtmSistema()->IBODatabase};
    Query tblContratos{dtmSistema()->IBODatabase};
    Query tblContratosServicos{dtmSistema()->IBODatabase};
    Query tblContratosRecebimentos{dtmSistema()->IBODatabase};
    Query tblEquipamentos{dtmSistema()->IBODatabase};
    // The equipment of the financial module's current client.
    Query tblClientesEquipamentos{dtmSistema()->IBODatabase};
    // Employees whose function is the configured attendants' function.
    Query tblAtendentes{dtmSistema()->IBODatabase};
    Query tblServicos{dtmSistema()->IBODatabase};
    Query tblTecnicos{dtmSistema()->IBODatabase};
    Query tblVendedores{dtmSistema()->IBODatabase};
    Query tblTiposOrdens{dtmSistema()->IBODatabase};
    Query tblSeries{dtmSistema()->IBODatabase};
    Query tblNatureza{dtmSistema()->IBODatabase};
    Query tblVeiculos{dtmSistema()->IBODatabase};

    // The numbering key of a series' invoices: "ZNT_NOTAS_002" for series 2.
    static QString ChaveNotasSerie(int idSerie);

private:
    void prepararCadastros();
    void prepararDocumentos();
    void prepararRecebimentos();
    void prepararOutrosModulos();
    void DataModuleCreate();
    void semearNumeracao();

    InstanciaGlobal<TdtmZenthor> m_instancia{this};
};

TdtmZenthor *dtmZenthor();
