#pragma once

#include "core/umstLista.h"

class QAction;
class QMenuBar;

// "Segmentos": the clients' market segments (PLK_SEGMENTOS) of the
// prospects module, with their import from a text file ("Ferramentas" /
// "Importar Segmentos").
class TcadSegmentos : public TmstLista {
    Q_OBJECT
public:
    explicit TcadSegmentos(QWidget *owner = nullptr);

    QMenuBar *mnuPrincipal;
    QAction *mnuImportarSegmentos;

    // Asks for a text file whose title line names TX_DESCRICAO and adds,
    // in the file's order, every description that is not yet a segment
    // (the same text exactly), all in one transaction.
    void mnuImportarSegmentosClick();
};
