#pragma once

#include "core/Documento.h"

// "Cancelar Nota de Venda" on the sale current in the Ovani data module:
// while the sale is being edited, the document's own refusal; with no sale
// listed, nothing; a sale that may not be cancelled (an NF-e on record,
// money already received) is refused at once, without the question; any
// other is cancelled once the user confirms ("Confirma o CANCELAMENTO desta
// NOTA DE VENDA?"), No giving up.
ResultadoDocumento CancelarNotaVenda();
