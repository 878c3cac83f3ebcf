#pragma once

#include "core/umstLista.h"

// "Séries de Notas de Venda": the sales series (OVN_SERIES), each a
// numbering line of sales notes. In multi-company mode (the settings'
// TP_MULTI_EMPRESA "S") "Detalhes" opens the editor of the current series'
// own issuer and NF-e certificate; otherwise the button is not shown.
class TcadSeriesVendas : public TmstLista {
    Q_OBJECT
public:
    explicit TcadSeriesVendas(QWidget *owner = nullptr);

    QPushButton *btnDetalhes;

    void FormShow() override;
    void btnDetalhesClick();
};
