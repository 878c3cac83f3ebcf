#pragma once

// The one way the data modules declare a dataset: its name (for messages
// and logs) and its statement, and for a detail the master whose current
// row it follows.

#include <QString>

class Dataset;
class Query;

Query &Declarar(Query &dataset, const QString &nome, const QString &sql);

// A detail dataset, read again for each row of its master: `ligacao` names
// the parameters that take the master's fields ("ID_PRODUTO",
// "ID_PRODUTO;ID_LOTE" or "ID_LANCAMENTO=ID_VENDA"), as
// Query::SetMasterSource takes it.
Query &DeclararDetalhe(Query &dataset, const QString &nome, const QString &sql, Dataset &mestre,
                       const QString &ligacao);
