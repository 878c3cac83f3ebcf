#pragma once

#include "core/Documento.h"

#include <QString>

// The sales window's quick entry: `produto` (read by the code box) with the
// quantity typed beside it, `digitado`, onto the sale being edited. The
// quantity must be a whole number (refused with the focus back on
// "edtQuantidadeRapida"); a product not on the sale yet needs a line under
// the sale's line limit (LimiteLinhasVenda), while a line already there
// still grows. A product without a unit price is taken, with a warning.
// Each refusal is shown in a warning box.
ResultadoDocumento LancarQuantidadeRapidaVenda(int produto, const QString &digitado);
