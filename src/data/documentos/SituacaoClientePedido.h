#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Connection;

// What an order's client situation label says of a client: "BLOQUEADO "
// for a blocked client, replaced by "EM ATRASO " when a receivable of the
// client's account is open and due three days before `hoje` or earlier,
// then "COM CHEQUE DEVOLVIDO" appended when an open receivable has a
// returned-cheque reason. Empty: the client may order freely.
QString SituacaoClientePedido(Connection &conexao, int cliente, const QDate &hoje);

// The client whose code is the typed number formatted "00000" (a text
// that is not a number reads as 0), among the active clients; none when
// there is no such client.
std::optional<int> ClienteAtivoPorCodigo(Connection &conexao, const QString &digitado);
