#pragma once

#include "core/umstLista.h"

class PageControl;
class TabSheet;

// "Prazos de Recebimento": the terms of receipt, on two pages: "Parcelados"
// (instalments after a number of days each, QSV_PRAZOSRECEBIMENTO with
// TP_PRAZO "P") and "Dias Fixos" (a fixed day of the month, TP_PRAZO "F").
// The navigator and the status bar work on the page shown. Closing reads
// the list of all terms again, which the other windows' combos offer.
class TcadPrazosRecebimento : public TmstLista {
    Q_OBJECT
public:
    explicit TcadPrazosRecebimento(QWidget *owner = nullptr);

    PageControl *pcPrazos;
    TabSheet *tsParcelados;
    TabSheet *tsFixos;
    DBGrid *grdFixos;

    void FormCloseQuery(bool &canClose) override;
};
