#pragma once

#include <QString>

// Schema of a document handed out by the DF-e distribution.
enum class TSchemaDFe {
    schresNFe, schresEvento, schprocNFe, schprocEventoNFe, schresCTe, schprocCTe, schprocCTeOS, schprocEventoCTe,
    schresMDFe, schprocMDFe, schprocEventoMDFe, schresBPe, schprocBPe, schprocEventoBPe,
};

// The schema attribute of a distributed document ("procNFe_v4.00.xsd"): the
// name before the first "_", with "sch" in front, looked up without regard
// to letter case. An unknown name raises Exception
// '"schxyz" não é um valor TSchemaDFe válido.'.
TSchemaDFe StrToSchemaDFe(const QString &Schema);
