#pragma once

#include "fiscal/printing/ufrlDANFeRL.h"

class TfrlDANFeRLSimplificado : public TfrlDANFeRL {
public:
    TfrlDANFeRLSimplificado(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe);

protected:
    void Montar() override;
};
