#pragma once

#include "core/umstLista.h"

// "Alíquotas de ICMS por Estado": the ICMS rate and the poverty-fund rate
// of each state (OVN_ICMS), opened when the window is shown.
class TcadAliquotasIcms : public TmstLista {
    Q_OBJECT
public:
    explicit TcadAliquotasIcms(QWidget *owner = nullptr);

    void FormShow() override;
};
