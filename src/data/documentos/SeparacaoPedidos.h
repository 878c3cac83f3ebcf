#pragma once

// Order picking by lot on the order datasets of the commercial data module
// (tblPedidos, tblPedidosProdutos, tblPedidosComponentes): the order opened
// by its number, lot codes zero-filled, an item or a component split in two
// quantities, neighbouring lines of one product and lot merged. Each split
// and merge runs in one transaction: a failure leaves nothing of it.
//
// Lines already invoiced (ID_VENDA filled) and the lines of a closed order
// (cancelled or wholly invoiced, or its picking closed or cancelled) are
// never split or merged, so an invoice never loses its link or quantity.

#include <QString>

#include <functional>

class Dataset;
class Query;
class TdtmOvani;

// The lot trimmed and zero-filled on the left to `digitos` characters,
// keeping its last ones when longer ("123", 6: "000123"; "0012345", 4:
// "2345"). A width not above 0 (an empty or wrong setting) keeps the lot
// trimmed as typed: a lot is never blanked.
QString LoteSeparacao(const QString &lote, int digitos);

// The lot width of the picking window: the module setting NR_DIGITOS_LOTE
// (0 when empty).
int DigitosLoteSeparacao(TdtmOvani &ovani);
// The width of a component's lot.
constexpr int DigitosLoteComponente = 6;

// Zero-fills CD_LOTE of the row being edited when it was changed.
void AjustarLoteEditado(Dataset &linhas, int digitos);

// While it lives, a row of `linhas` posted with a changed lot has it
// zero-filled first (AjustarLoteEditado), whichever editor it was typed
// in; the dataset's own BeforePost runs after and comes back at the end.
class AjusteLoteAoGravar {
public:
    AjusteLoteAoGravar(Dataset &linhas, int digitos);
    ~AjusteLoteAoGravar();
    AjusteLoteAoGravar(const AjusteLoteAoGravar &) = delete;
    AjusteLoteAoGravar &operator=(const AjusteLoteAoGravar &) = delete;

private:
    Dataset &m_linhas;
    std::function<void(Dataset &)> m_anterior;
};

// The order of number `numero` made current on tblPedidos (its statement
// replaced, the number a bound parameter) with its items open, the first
// current; false when there is no such order.
bool AbrirPedidoSeparacao(TdtmOvani &ovani, const QString &numero);

// What a split or merge did: empty when done, else the message shown.
struct ResultadoSeparacao {
    QString recusa;
    bool Feito() const { return recusa.isEmpty(); }
};

inline const QString QuantidadeInvalida = QStringLiteral("Quantidade Inválida");
inline const QString PedidoEncerrado =
    QStringLiteral("Este PEDIDO está encerrado: seus produtos não podem ser divididos nem unidos.");
inline const QString ProdutoFaturado =
    QStringLiteral("Este produto já foi faturado: não pode ser dividido nem unido.");

// Splits the current item: it keeps `primeira` (above 0, below its
// quantity) and a new line of the same product, unit, unit price and
// discount takes the rest, each total the unit price times the quantity
// less the discount percent.
ResultadoSeparacao DividirItemPedido(TdtmOvani &ovani, double primeira);

// Merges each line into the next one of the same product and lot
// (quantities summed, total recomputed, the earlier line deleted with its
// components moved to the kept line), walking again from the first line
// after each merge; invoiced lines merge with none. The first item is
// current afterwards.
ResultadoSeparacao UnirMesmoLote(TdtmOvani &ovani);

// Splits the current component of the current item: it keeps `primeira`
// and a new component of the same item, product, position and unit takes
// the rest (without lot).
ResultadoSeparacao DividirComponentePedido(TdtmOvani &ovani, double primeira);
