#pragma once

#include "fiscal/printing/ufrlDANFeRL.h"

class TfrlDANFeRLPaisagem : public TfrlDANFeRL {
public:
    TfrlDANFeRLPaisagem(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe);

protected:
    void Montar() override;
};
