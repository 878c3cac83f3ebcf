#include "app/AbridoresJanelas.h"

#include "app/RegistroJanelas.h"
#include "app/ufrmLimparBanco.h"
#include "fiscal/invoicing/umovManifestos.h"

// Entries of the main window (MenuPrincipal) and the windows they open. The
// sales entry ("mnuMovVendas", also the toolbar's "Notas Fiscais") needs its
// series step as precondition ("VOCÊ DEVE CADASTRAR UMA SÉRIE PARA AS NOTAS
// DE VENDA." and the series picker); the orders entry its manufacturer step;
// the products entry its product-type step.
void RegistrarJanelas(RegistroJanelas &registro)
{
    registro.Registrar(QStringLiteral("LimpezadeBancodeDados1"), AbrirLimpezaBanco);
    registro.Registrar(QStringLiteral("btnManifestos"), AbrirModal<TmovManifestos>());
}
