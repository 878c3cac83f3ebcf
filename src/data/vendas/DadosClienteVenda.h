#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Query;

// What choosing a client brings into the sale being edited: its price
// table (the settings' when it has none) and, when `copiarPadroes`, its
// CFOP, seller, cost centre, payment form and term, revenue and credit
// accounts and route, each only when the client has one. A sale without
// client is left as it is.
void CarregarDadosClienteVenda(Query &venda, bool copiarPadroes);
// [Ovani] CarregarDados of sistema.ini beside the program ("S" unless "N").
bool CarregarDadosConfigurado();

// The client's standing for the sales window's label: "BLOQUEADO " for a
// blocked client, replaced by "EM ATRASO " when an instalment of its
// analytic account is open three days or more past its due date on
// `hoje`, then "COM CHEQUE DEVOLVIDO" when an open instalment has a
// returned cheque; empty for a client in good standing.
QString SituacaoClienteVenda(int cliente, const QDate &hoje);
// Leaving the client box of the sale being edited: the client's data come
// into the sale (its defaults as sistema.ini says) and its standing on the
// server's date is returned, for the label and the release
// (TdtmOvani::LiberarClienteVenda); none for a sale without client.
std::optional<QString> CarregarClienteVenda();

// The client of the code typed (F10 in the client box; a number, read with
// five digits as CD_CLIENTE is kept) becomes the sale's; false, changing
// nothing, when no client has it.
bool ClientePorCodigoVenda(const QString &digitado);
// The client current in the clients' list (after the client registration
// was used to pick one) becomes the sale's; nothing when the list is closed
// or empty.
void ClienteAtualParaVenda();
