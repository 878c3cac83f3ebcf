#pragma once

#include "core/umstLista.h"
#include "core/JanelasCadastro.h"

// "Formas de Recebimento": the forms of receipt (QSV_FORMASRECEBIMENTO)
// with their NF-e payment code, whether they count against a client's credit
// limit and their situation; "Detalhes" opens the editor of the accounts,
// fees and terms of the current form.
//
// On closing, the window closes the financial datasets it found closed and
// opened; a dataset that another window was already showing stays open.
class TcadFormasRecebimento : public TmstLista {
    Q_OBJECT
public:
    explicit TcadFormasRecebimento(QWidget *owner = nullptr);

    QPushButton *btnDetalhes;

    void FormClose() override;
    void btnDetalhesClick();

    // The NF-e payment means the code column offers ("Dinheiro" 01 ...).
    static QStringList LegendasCodigoNFe();
    static QStringList CodigosNFe();

private:
    DatasetsAbertos m_abertos;
};
