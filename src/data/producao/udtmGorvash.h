#pragma once

#include "core/InstanciaGlobal.h"
#include "core/udtmSistema.h"
#include "platform/db/Query.h"

#include <QObject>

#include <memory>

// The production module's data module (GRV_ tables): product compositions
// and manufacturing processes, machines and operations, machine operators,
// production orders of each order type with their own numbering, their
// compositions, steps, partial productions and parts, goods received for
// processing and returned, and packaging entries. Created at start after the
// commercial module, whose current product and CFOP it reads; it makes its
// settings row once. Reached through dtmGorvash().
class Documento;

class TdtmGorvash : public QObject {
    Q_OBJECT

public:
    explicit TdtmGorvash(QObject *owner = nullptr);
    ~TdtmGorvash() override;

    Query tblConfiguracao{dtmSistema()->IBODatabase};
    // The current product's components and steps (the commercial module's
    // product dataset is their master).
    Query tblProdutosComposicao{dtmSistema()->IBODatabase};
    Query tblProdutosProcessos{dtmSistema()->IBODatabase};
    Query tblMaquinas{dtmSistema()->IBODatabase};
    Query tblOperacoes{dtmSistema()->IBODatabase};
    // Employees whose function is the configured operators' function.
    Query tblOperadores{dtmSistema()->IBODatabase};
    // Order types; the same table read again as stop types.
    Query tblTiposOrdens{dtmSistema()->IBODatabase};
    Query tblTiposParadas{dtmSistema()->IBODatabase};
    // The orders of the current order type.
    Query tblOrdens{dtmSistema()->IBODatabase};
    Query tblOrdensComposicao{dtmSistema()->IBODatabase};
    Query tblOrdensProcessos{dtmSistema()->IBODatabase};
    Query tblOrdensParciais{dtmSistema()->IBODatabase};
    Query tblOrdensPartes{dtmSistema()->IBODatabase};
    Query tblEntradas{dtmSistema()->IBODatabase};
    Query tblEntradasProdutos{dtmSistema()->IBODatabase};
    Query tblRetornos{dtmSistema()->IBODatabase};
    Query tblRetornosProdutos{dtmSistema()->IBODatabase};
    Query tblEmbalagens{dtmSistema()->IBODatabase};

    // The next order code of an order type that numbers its orders ('A'),
    // taken from the type's row so that each code is given once however many
    // workstations ask; empty for a type whose codes are typed.
    QString ProximoCodigoOrdem(int idTipoOrdem);
    // The operators' function of the settings row (0 without one).
    int FuncaoOperador();

    void tblOrdensBeforePost(Dataset &dataset);
    // The order's unit cost from its components and its total for the
    // quantity ordered: a component posted or deleted puts a browsed order
    // into edit; while the order is being edited, a cancelled component edit
    // refreshes them too.
    void tblOrdensComposicaoAfterPost(Dataset &dataset);

private:
    void prepararCadastros();
    void prepararOrdens();
    void prepararEntradas();
    void prepararOutrosModulos();
    void DataModuleCreate();

    // An order being posted took its code from its type.
    bool m_tipoNumerado = false;

    // After the datasets it reads.
    std::unique_ptr<Documento> m_ordem;

    InstanciaGlobal<TdtmGorvash> m_instancia{this};
};

TdtmGorvash *dtmGorvash();
