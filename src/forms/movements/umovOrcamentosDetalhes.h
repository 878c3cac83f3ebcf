#pragma once

#include "forms/movements/DialogosItensDocumento.h"

// "Orcamentos  - Detalhes": the current quote's items (code, description,
// unit, quantity).
class TmovOrcamentosDetalhes : public TmstItensDocumento {
    Q_OBJECT
public:
    explicit TmovOrcamentosDetalhes(QWidget *parent = nullptr);
};
