#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Connection;
class Dataset;

// The "mark all" / "unmark all" of the windows that keep a mark column on
// their rows (the clients' selection, the product labels, the marking
// windows of the printouts).
struct MarcacaoLinhas {
    // The key the rows are found again by: a filter on the mark drops a row
    // from the dataset as soon as its new mark is posted.
    QString campoChave;
    QString campoMarca;
    // The mark every row gets ("S" or "N").
    QString marca;
    // Fields cleared together with the mark.
    QStringList camposLimpos;
    // Runs on each row found, before its edit: the writes that go with the
    // row's mark (its details).
    std::function<void(Dataset &)> antesDaLinha;
};

// Gives the mark to every row of `dados` (as filtered) whose mark differs,
// all in one transaction of `conexao`: when a write fails, no row keeps a
// new mark, the datasets are read again and the error goes on. Rows that
// already have the mark are not written. Ends on the first row. The
// dataset's controls stay as the caller has them (disabled controls also
// keep the details from following the master).
void MarcarTodasAsLinhas(Connection &conexao, Dataset &dados, const MarcacaoLinhas &marcacao);
