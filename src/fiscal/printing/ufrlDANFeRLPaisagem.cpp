#include "fiscal/printing/ufrlDANFeRLPaisagem.h"

TfrlDANFeRLPaisagem::TfrlDANFeRLPaisagem(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe)
    : TfrlDANFeRL(DANFe, NFe, QStringLiteral("Danfe Paisagem"))
{
}

void TfrlDANFeRLPaisagem::Montar() {}
