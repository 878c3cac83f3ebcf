#pragma once

#include <optional>

// The "Venda Consignada" box of the sales window for the sale current in the
// Ovani data module (`outraVenda`: a sale other than the one shown before).
// A sale newly shown, or one being edited, shows it ticked when it is
// consigned (status "C"); while it is being edited a consigned sale stays
// so (the box locked); a sale shown again and not edited keeps what the
// user ticked.
struct MarcaConsignacaoVenda {
    std::optional<bool> marcada;   // none: left as it is
    bool livre = true;
};
MarcaConsignacaoVenda MarcaConsignacaoVendaAtual(bool outraVenda);
