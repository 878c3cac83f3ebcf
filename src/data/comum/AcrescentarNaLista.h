#pragma once

#include <QString>

class Query;

// A value typed that a code table lacks joins it: the district, city, state
// or country of an address (PLK_BAIRROS, PLK_CIDADES, PLK_ESTADOS,
// PLK_PAISES by TX_NOME), the class of a product (OVN_CLASSES), the
// operation or machine of a manufacturing process (GRV_OPERACOES,
// GRV_MAQUINAS, by TX_DESCRICAO). The value is compared with the table's
// rows without regard to case; one not found is appended in `campo`,
// posted, and the table read again, its new row the current one. An empty
// value adds nothing. True when a row was added.
bool AcrescentarNaLista(Query &lista, const QString &campo, const QString &valor);
