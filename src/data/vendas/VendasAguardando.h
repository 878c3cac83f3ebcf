#pragma once

class Connection;
class QString;

// The guard against a second waiting sale on a series, held by every
// workstation alike: a workstation that is about to add a waiting sale to a
// series takes the series' turn inside its transaction, counts the waiting
// sales and stores its own before the transaction ends. A second workstation
// asking for the same series meanwhile waits until that transaction ends,
// and then counts the first one's sale.

// The numbering key of the sale codes of a series: "OVN_VENDAS_007".
QString ChaveNumeracaoVendas(int serie);

// Takes the series' turn in the active transaction of `conexao` (a
// TransactionScope); it is given back when the transaction ends, committed
// or not.
void TravarVendasAguardando(Connection &conexao, int serie);

// The sales of the series waiting to be issued (TP_SITUACAO 'A').
int ContarVendasAguardando(Connection &conexao, int serie);
