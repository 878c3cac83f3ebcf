/*
 * Marks every row of a dataset in two passes. The first pass walks the rows and collects the keys
 * of the rows whose mark differs. The second pass finds each key again with Locate and edits it,
 * all inside one transaction. Collecting the keys first keeps the walk from being disturbed by
 * rows that leave the dataset as they are posted.
 */
#include "data/comum/MarcacaoLinhas.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/TransactionScope.h"

#include <QScopeGuard>
#include <QVariantList>

void MarcarTodasAsLinhas(Connection &conexao, Dataset &dados, const MarcacaoLinhas &marcacao)
{
    QVariantList aMarcar;
    for (dados.First(); !dados.Eof(); dados.Next())
        if (dados.FieldByName(marcacao.campoMarca).AsString() != marcacao.marca)
            aMarcar << dados.FieldByName(marcacao.campoChave).Value();
    // Declared before the transaction scope, so it is destroyed after it: the dataset returns to
    // its first row after the commit or the rollback, and also when an error is rethrown.
    const auto fim = qScopeGuard([&dados] { dados.First(); });
    TransactionScope escopo(conexao);
    try {
        for (const QVariant &chave : aMarcar) {
            // A key that Locate no longer finds is skipped silently, not treated as an error.
            if (!dados.Locate(marcacao.campoChave, chave))
                continue;
            if (marcacao.antesDaLinha)
                marcacao.antesDaLinha(dados);
            dados.Edit();
            dados.FieldByName(marcacao.campoMarca).SetAsString(marcacao.marca);
            for (const QString &campo : marcacao.camposLimpos)
                dados.FieldByName(campo).Clear();
            dados.Post();
        }
    } catch (...) {
        // The refused row leaves no edit pending; the scope rolls back.
        if (dados.State() != DatasetState::Browse)
            dados.Cancel();
        throw;
    }
    // Reached only when every collected row was posted without an exception.
    escopo.Commit();
}
