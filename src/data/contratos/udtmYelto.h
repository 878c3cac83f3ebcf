#pragma once

#include "core/InstanciaGlobal.h"
#include "core/udtmSistema.h"
#include "platform/db/Query.h"

#include <QObject>

#include <memory>

// The contracts module's data module (YLT_ tables): service contracts with
// their products, inputs, services and receivables, and the cost budgets
// (staff, machines, uniforms, materials, cleaning treatments, other costs and
// taxes) from which contracts are priced. Created last at start; it makes its
// settings row once. Reached through dtmYelto().
//
// Its receivables are rows of QSV_RECEBIMENTOS with the origin "YLC" and the
// contract's id: the origin they are written with is the one they are listed
// by.
class Documento;

class TdtmYelto : public QObject {
    Q_OBJECT

public:
    explicit TdtmYelto(QObject *owner = nullptr);
    ~TdtmYelto() override;

    static inline const QString Origem = QStringLiteral("YLC");

    Query tblConfiguracao{dtmSistema()->IBODatabase};
    Query tblContratos{dtmSistema()->IBODatabase};
    Query tblContratosProdutos{dtmSistema()->IBODatabase};
    Query tblContratosInsumos{dtmSistema()->IBODatabase};
    Query tblContratosServicos{dtmSistema()->IBODatabase};
    Query tblContratosRecebimentos{dtmSistema()->IBODatabase};
    Query tblOrcamentos{dtmSistema()->IBODatabase};
    Query tblOrcamentosFuncionarios{dtmSistema()->IBODatabase};
    Query tblOrcamentosMaquinas{dtmSistema()->IBODatabase};
    Query tblOrcamentosUniformes{dtmSistema()->IBODatabase};
    Query tblOrcamentosMateriais{dtmSistema()->IBODatabase};
    // The budget's cleaning treatments of implantation ('I') and of
    // maintenance ('M').
    Query tblOrcamentosImplantacao{dtmSistema()->IBODatabase};
    Query tblOrcamentosManutencao{dtmSistema()->IBODatabase};
    Query tblOrcamentosOutros{dtmSistema()->IBODatabase};
    Query tblOrcamentosImpostos{dtmSistema()->IBODatabase};

    // The contract's products total (VL_PRODUTOS) from its products: a
    // product posted or deleted puts a browsed contract into edit; while the
    // contract is being edited, a cancelled product edit refreshes it too.
    void tblContratosProdutosAfterPost(Dataset &dataset);
    void tblContratosRecebimentosBeforePost(Dataset &dataset);

private:
    void prepararContratos();
    void prepararOrcamentos();
    void prepararOutrosModulos();
    void DataModuleCreate();

    // After the datasets it reads.
    std::unique_ptr<Documento> m_contrato;

    InstanciaGlobal<TdtmYelto> m_instancia{this};
};

TdtmYelto *dtmYelto();
