#pragma once

#include "core/umstLista.h"

// "Tabelas de Preços": the margin columns of the six price tables, titled
// with the names the module settings give them. The list has a data source
// of its own with no dataset behind it: it lists nothing, and its openers
// read nothing from it.
class TcadTabelas : public TmstLista {
    Q_OBJECT
public:
    explicit TcadTabelas(QWidget *owner = nullptr);

    void FormShow() override;
};
