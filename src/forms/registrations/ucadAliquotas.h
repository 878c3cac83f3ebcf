#pragma once

#include "core/umstCadastro.h"

class DBEdit;
class DBGrid;
class DBNavigator;

// "Alíquotas": the tax-rate groups (OVN_ALIQUOTAS) and, for each, its rows
// per state (OVN_ALIQUOTAS_CFOP): CFOP, tax situations and ICMS rates for
// consumers and for resale, and the purchase rate.
class TcadAliquotas : public TmstCadastro {
    Q_OBJECT
public:
    explicit TcadAliquotas(QWidget *owner = nullptr);

    DBEdit *edtDescricao;
    DBGrid *grdAliquotas;
    DBNavigator *navAliquotas;
};
