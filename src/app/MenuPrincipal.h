#pragma once

#include <QStyle>

#include <vector>

// The main window's menus and toolbar as data: component name, caption,
// access code, shortcut and whether the opener shows the hourglass before
// the window is created. Texts are UTF-8.

struct ItemMenuPrincipal {
    enum class Tipo { Menu, Entrada, Separador };
    Tipo tipo;
    // Component name ("mnuCadClientes"); empty for a separator.
    const char *nome;
    const char *texto;
    // Dotted access code (TdtmSistema::TemAcesso); empty: not gated.
    const char *codigo;
    // Shortcut in Qt's portable text ("Ctrl+S"); empty: none.
    const char *atalho;
    bool ampulheta;
    // Hidden in the layout: only its access code can show it.
    bool oculto;
};

// The top-level menus, each followed by its entries, in order.
const std::vector<ItemMenuPrincipal> &ItensMenuPrincipal();

struct BotaoBarraPrincipal {
    // Component name ("btnCadClientes"); empty for a separator.
    const char *nome;
    const char *texto;
    const char *dica;
    // The menu entry the button stands for (its opener, and its visibility
    // when the entry is gated); empty for a button of the toolbar alone,
    // opened by its own name.
    const char *entrada;
    // For a button of the toolbar alone: the hourglass rule of its opener.
    bool ampulheta;
    QStyle::StandardPixmap glifo;
};

// The toolbar's buttons, in order.
const std::vector<BotaoBarraPrincipal> &BotoesBarraPrincipal();
