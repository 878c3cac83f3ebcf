#pragma once

#include <QString>

#include <optional>

class Connection;

// The product a code names, as the code-reading boxes read it: the code
// (trimmed) as EAN (CD_EAN), then as stock code (CD_PRODUTO), then as
// maker's code (CD_PRODUTO_FABRICANTE); the first match's ID_PRODUTO, or
// nothing. Each look-up is one indexed statement with the code bound, so its
// cost does not grow with the table. `somenteAtivos`: products with
// TP_SITUACAO 'A' only.
std::optional<int> ProdutoPorCodigo(Connection &conexao, const QString &codigo, bool somenteAtivos = false);
// The same on the system's database connection.
std::optional<int> ProdutoPorCodigo(const QString &codigo, bool somenteAtivos = false);
