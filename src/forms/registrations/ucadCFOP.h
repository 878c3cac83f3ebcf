#pragma once

#include "core/umstLista.h"

class DBMemo;

// "CFOP": the fiscal operation codes (OVN_CFOP) with their flags, and the
// long description of the current code in a memo under the list.
class TcadCFOP : public TmstLista {
    Q_OBJECT
public:
    explicit TcadCFOP(QWidget *owner = nullptr);

    DBMemo *edtDescricao;
};
