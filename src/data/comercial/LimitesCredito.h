#pragma once

// The refresh of every active client's credit figures (available credit,
// purchases, balance), as one user action: all of it or nothing.

#include <QStringList>

#include <functional>

class Query;
class TdtmOvani;

// After each client: its position (from 1) and the client count; false
// stops the refresh.
using PassoLimites = std::function<bool(int posicao, int total)>;

// Reopens `clientes` (the financial module's clients dataset) on the active
// clients by name and, for each one, recomputes its credit figures
// (TdtmOvani::AtualizarCreditoCliente) and posts it, all in one
// transaction. Stopped by `passo`, nothing of the run stays and the result
// is empty; a database error reaches the caller with nothing stored.
struct ResultadoLimites {
    bool concluida = false;
    // "NOME - -150,50": each client whose available credit ended below 0.
    QStringList criticas;
};
ResultadoLimites AtualizarLimitesClientes(TdtmOvani &ovani, Query &clientes, const PassoLimites &passo);

// "Verificando Clientes: 50,00%".
QString TextoProgressoLimites(int posicao, int total);
