#pragma once

#include "fiscal/dfe/uSignature.h"
#include "fiscal/mdfe/OwnedList.h"
#include "fiscal/mdfe/uMDFeGrupos.h"
#include "fiscal/mdfe/uMDFeIde.h"
#include "fiscal/mdfe/uMDFeInfDoc.h"
#include "fiscal/mdfe/uMDFeLacres.h"
#include "fiscal/mdfe/uMDFeModais.h"
#include "fiscal/mdfe/uMDFeRodo.h"
#include "fiscal/mdfe/uProcMDFe.h"

#include <QString>

// One electronic cargo manifest (MDF-e, model 58) in memory, in the layouts
// 1.00 and 3.00. A caller fills it group by group and TMDFeW writes it as
// XML. It holds data only: it checks and converts nothing. Every group and
// list exists from the start, empty; each field is named after its XML
// element. Amounts and weights are floating-point numbers.
//
// The classes of the MDF-e layer live in the namespace mdfe: several group
// names (TIde, Temit, TinfAdic, ...) are also those of the NF-e layer.

namespace mdfe {

class TinfMDFe {
public:
    // "MDFe" followed by the 44-digit access key; set by the writer.
    QString Id;
    // Layout version, 1.00 or 3.00; 0 until set.
    double versao = 0;

    // The version attribute of the root elements: versao="3.00" (two
    // decimals, point separator); versao="1.00" for a version of 0 or less.
    QString TextoVersao() const;
};

class TMDFe {
public:
    TMDFe() = default;
    TMDFe(const TMDFe &) = delete;
    TMDFe &operator=(const TMDFe &) = delete;

    TinfMDFe infMDFe;
    TIde ide;
    Temit emit;
    // All four modal groups exist; ide.modal selects the one written.
    Trodo rodo;
    Taereo aereo;
    Taquav aquav;
    Tferrov ferrov;
    TinfDoc infDoc;
    // Layout 3.00.
    OwnedList<TsegCollectionItem> seg;
    Ttot tot;
    OwnedList<TlacresCollectionItem> lacres;
    OwnedList<TautXMLCollectionItem> autXML;
    TinfAdic infAdic;
    // Layout 3.00.
    TinfRespTec infRespTec;
    TinfMDFeSupl infMDFeSupl;
    TProcMDFe procMDFe;
    TSignature signature;
};

} // namespace mdfe
