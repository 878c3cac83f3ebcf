#pragma once

// The statements the registration windows read with, kept with the data
// layer: a window gives its dataset the statement and binds its values.

#include <QSet>
#include <QString>

class Connection;
class Query;

// The clients' dataset restricted to the shop's employees (TP_CADASTRO
// 'F'), by name.
void SelecionarFuncionariosClientes(Query &clientes);

// The products a client bought (parameter ID_CLIENTE): sale date and kind,
// product code and description, quantity, unit, unit price and total, by
// date and description.
void PrepararProdutosComprados(Query &consulta);

// The descriptions the segments (PLK_SEGMENTOS) hold now.
QSet<QString> DescricoesSegmentos(Connection &conexao);
