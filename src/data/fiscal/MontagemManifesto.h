#pragma once

#include "data/fiscal/EmitenteFiscal.h"
#include "data/fiscal/LeituraManifesto.h"
#include "fiscal/dfe/fscConversao.h"

#include <QString>

namespace mdfe {
class TMDFe;
}

// The rows of a manifest (data/fiscal/LeituraManifesto.h) as an MDF-e: the
// reasons it cannot be generated, and the model it makes.

// Why the manifest cannot be generated, in words for the user; empty when
// it can: no sale, no vehicle or driver, a sale missing or without the key
// of an NF-e, a client without an IBGE municipality code, sales to several
// states or (MultiEmpresa) of several series, a number that is not a number.
QString InconsistenciaManifesto(const TDadosManifesto &Dados, bool MultiEmpresa);

// Fills the model (whose component defaults are set) from the rows and the
// issuer: identification, issuer, road vehicle and driver, the NF-e of the
// sales by their clients' municipalities, and the totals of the sales
// (count, value, gross weight in kilograms). The data must be consistent.
// Gives an inconsistency of the issuer's data, empty when none.
QString PreencherManifesto(const TDadosManifesto &Dados, const TEmitenteFiscal &Emitente,
                           const QString &VersaoPrograma, mdfe::TMDFe &MDFe);
