#pragma once

#include "platform/base/Currency.h"

#include <QString>
#include <QVariant>

#include <functional>

class Dataset;
class Query;

// What the data modules of the production, service-order, people, prospects
// and contracts tables share.
namespace ModulosIrmaos {

// Names a dataset and gives it its statement.
void PrepararConsulta(Query &query, const QString &nome, const QString &sql);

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
