#pragma once

#include <QString>

class Query;

// What the sales window's item dialogs do on the current sale item of the
// Ovani data module.

// A lot number as the lot boxes keep it: trimmed, zeros on the left up to
// six characters, a longer one keeping its last six.
QString LoteVenda(const QString &lote);

// "Componentes": the components of the current item from its product's
// composition, one per position (the first alternative of each, position 0
// never), with the composition's quantity; the item is saved first so the
// components have it. An item that already has components keeps them.
// False, with nothing done, when the product is not made of components.
bool PrepararComponentesItemVenda();

// Opens `lista` with the products that may stand at the current
// component's position of the item's product (its alternatives).
void AbrirAlternativasComponente(Query &lista);

// The ICMS of the current item from its base and rate, rounded to cents;
// the item is posted.
void RecalcularIcmsItemVenda();

// The groups of the item tax dialog's ICMS page for a regime (CD_CRT), CST
// and CSOSN, neither CRT nor CST null (then the page stays as it is):
// which show, where, and how wide.
struct GruposIcmsVenda {
    bool notaIcms = false;
    bool icms = false, icmsSt = false, retido = false, credito = false;
    bool notaSt = false;
    int topoIcms = 153, topoSt = 153, alturaSt = 175;
    int esquerdaSt = 8, larguraSt = 793;
    bool reducaoIcms = false;     // "% redução da BC ICMS" enabled
    bool operacaoPropria = true;  // "% BC da operação própria " shown
};
GruposIcmsVenda RegrasGruposIcmsVenda(const QString &crt, const QString &cst, const QString &csosn);
