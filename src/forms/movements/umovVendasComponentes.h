#pragma once

#include "core/umstMaster.h"

#include <memory>

class DBGrid;
class DBNavigator;
class QLabel;
class Query;

// "Vendas  - Componentes": the components of the current sale item; each
// may be swapped for another alternative of its position in the product's
// composition, and takes its lot (kept in six characters).
class TmovVendasComponentes : public TmstMaster {
    Q_OBJECT
public:
    explicit TmovVendasComponentes(QWidget *owner = nullptr);
    ~TmovVendasComponentes() override;

    QLabel *lblProduto;
    DBGrid *grdComponentes;
    DBNavigator *navComponentes;

private:
    // The alternatives of the current component's position.
    std::unique_ptr<Query> m_alternativas;
};
