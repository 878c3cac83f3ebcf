#pragma once

class Query;

// The header row of a quote's or an order's printout: the document's
// columns with its client's name, full address ("street - district -
// city/state - postcode"), telephone and delivery and billing addresses,
// and the names of its payment form and term, carrier and seller
// (TX_CLIENTE, TX_ENDERECO_CLIENTE, TX_TELEFONE, TX_ENTREGA, TX_COBRANCA,
// TX_FORMA, TX_PRAZO, TX_TRANSPORTADORA, TX_VENDEDOR).
void AbrirCabecalhoImpressaoOrcamento(Query &consulta, int orcamento);
void AbrirCabecalhoImpressaoPedido(Query &consulta, int pedido);

