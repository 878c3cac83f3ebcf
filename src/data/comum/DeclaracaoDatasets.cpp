/*
 * Both helpers return the dataset they were given, so calls can chain; DeclararDetalhe is Declarar
 * plus the master link.
 */
#include "data/comum/DeclaracaoDatasets.h"

#include "platform/db/Query.h"

Query &Declarar(Query &dataset, const QString &nome, const QString &sql)
{
    dataset.SetName(nome);
    dataset.SetSQL(sql);
    return dataset;
}

Query &DeclararDetalhe(Query &dataset, const QString &nome, const QString &sql, Dataset &mestre,
                       const QString &ligacao)
{
    Declarar(dataset, nome, sql);
    dataset.SetMasterSource(&mestre, ligacao);
    return dataset;
}
