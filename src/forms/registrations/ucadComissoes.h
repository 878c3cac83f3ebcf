#pragma once

#include "core/umstLista.h"

// "Comissões": the commission tables (OVN_COMISSOES), a rate per price
// table, the columns titled with the names the module settings give the
// tables. Opened by the windows that choose a commission table, which open
// the dataset; this window neither commits nor refreshes it when activated.
class TcadComissoes : public TmstLista {
    Q_OBJECT
public:
    explicit TcadComissoes(QWidget *owner = nullptr);

    void FormShow() override;
    void FormActivate() override;
};
