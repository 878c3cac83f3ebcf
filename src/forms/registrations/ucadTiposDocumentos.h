#pragma once

#include "core/umstLista.h"

// "Tipos de Documentos": the document types of the financial module (QSV_TIPOSDOCUMENTOS), with
// their numbering.
class TcadTiposDocumentos : public TmstLista {
    Q_OBJECT
public:
    explicit TcadTiposDocumentos(QWidget *owner = nullptr);
};
