#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class Query;

// Changes made to many products of the commercial module at once, each in
// one transaction (all or nothing).

// The filter of the batch actions: `campo` (CD_PRODUTO or TX_DESCRICAO)
// holding the typed text, the text quoted so that it stays text; empty for
// an empty text.
QString FiltroAcoesEmLote(const QString &campo, const QString &texto);
// Every product the dataset shows, from the first, takes the id in `campo`
// (ID_CLASSE or ID_GRUPO; a null id clears it). The products changed.
int AtribuirEmLote(Query &produtos, const QString &campo, const QVariant &id);
// "Reajuste do Preço de Compra": every product of the dataset of the group
// and of the manufacturer (0: any) gets VL_CUSTO + VL_CUSTO x percentual /
// 100 (four decimals, not rounded to cents) and its sale prices recomputed;
// `linha` hears "CD_PRODUTO - TX_DESCRICAO" of each. The products changed.
int ReajustarPrecoCompra(Query &produtos, int idGrupo, int idFabricante, double percentual,
                         const std::function<void(const QString &)> &linha);
