#include "fiscal/printing/ufrlDANFeRLSimplificado.h"

TfrlDANFeRLSimplificado::TfrlDANFeRLSimplificado(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe)
    : TfrlDANFeRL(DANFe, NFe, QStringLiteral("DANFe - Simplificado"))
{
}

void TfrlDANFeRLSimplificado::Montar() {}
