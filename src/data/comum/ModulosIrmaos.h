#pragma once

#include "core/RegrasDataset.h"
#include "data/comum/DeclaracaoDatasets.h"
#include "platform/base/Currency.h"

#include <QString>
#include <QVariant>

#include <functional>

class Dataset;
class Query;

// What the data modules of the production, service-order, people, prospects
// and contracts tables share.
namespace ModulosIrmaos {

// The employees of the people module (DRK_FUNCIONARIOS) of one function, as
// another module reads and writes them: only `colunas`, ordered by name, the
// function read from `funcao` into the parameter :<parametro> when the
// dataset opens and given to a new row with its ID_FUNCIONARIO. The rules
// come back for the module to add its own.
RegrasDataset FuncionariosDaFuncao(Query &query, const QString &nome, const QString &colunas,
                                   const QString &parametro, std::function<int()> funcao);

// Defaults read when a row is made: today's date (00:00), and now.
std::function<QVariant()> Hoje();
std::function<QVariant()> Agora();

// Gives a module's settings table its row 1 when it has none, once however
// many workstations start together; the dataset is left closed.
void SemearLinhaConfiguracao(Query &configuracao);

// The sum of a money column over every row of a dataset (the items of a
// document), read without showing the moves; the dataset stays on its row.
Currency SomarColuna(Dataset &dataset, const QString &campo);

// The analytic account (ID_PLANOCONTA) of a client, the debit account of the
// receivables of its documents; null for no client.
QVariant ContaAnaliticaCliente(const QVariant &idCliente);

} // namespace ModulosIrmaos
