#pragma once

#include "forms/movements/DialogosItensDocumento.h"

class QPushButton;

// "Orçamentos  - Componentes": the components of the current quote item,
// and "Atualizar", which appends once more the first alternative of each
// position of the product's composition (the rows there stay).
class TmovOrcamentosComponentes : public TmstComponentesDocumento {
    Q_OBJECT
public:
    explicit TmovOrcamentosComponentes(QWidget *parent = nullptr);

    QPushButton *btnAtualizar;
};
