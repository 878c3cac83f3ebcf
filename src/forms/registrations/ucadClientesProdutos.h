#pragma once

#include "core/umstMaster.h"

#include <memory>

class DBGrid;
class Query;

// "Produtos Comprados": every item of every sale of the current client of
// the financial module (whatever the sale's situation), by date of sale and
// then description; no rows when no client is current.
class TcadClientesProdutos : public TmstMaster {
    Q_OBJECT
public:
    explicit TcadClientesProdutos(QWidget *owner = nullptr);
    ~TcadClientesProdutos() override;

    std::unique_ptr<Query> qryProdutos;
    DBGrid *grdProdutos;

    void FormShow() override;
    void FormClose() override;
};
