#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Connection;
class ParallelReads;

// The stock of every product at a date, all lots, summed over a set of stock
// places: for each place what TdtmOvani::EstoqueData gives product by
// product (the place's last processed inventory up to the date, plus the
// movements of the place from that inventory's day to the date, both days
// included), but for all products at once, in a few statements per place
// (one per kind of document, one for the other movements) that read the
// place's movements of that span once, run at the same time on attachments
// of their own (ParallelReads). The cost follows the movements since the
// inventories, not the number of products.
//
//   const EstoquesProdutos estoques = EstoquesNaData(conexao, QDate(2025, 12, 31), std::nullopt);
//   const double estoque = estoques.value(idProduto);   // 0 without movements
//
// `estoques` holds the stock place ids; none stands for every stock place
// (inactive ones too), as EstoqueTotal sums them. `passo`, when given, runs
// before each place's statements are added up (a long run's chance to stop
// by throwing).
using EstoquesProdutos = QHash<int, double>;
EstoquesProdutos EstoquesNaData(Connection &conexao, const QDate &data, const std::optional<QVariantList> &estoques,
                                const std::function<void()> &passo = {});

// The day each stock place's stock at `data` starts from: its last
// processed inventory up to the date, or the zero date 30/12/1899 (the whole
// history). `estoques` as above.
struct InicioEstoque {
    int estoque = 0;
    QDate dia;
};
using InicioEstoques = std::vector<InicioEstoque>;
InicioEstoques IniciosEstoquesNaData(Connection &conexao, const QDate &data, const std::optional<QVariantList> &estoques);

// EstoquesNaData from the places' starts, and with `semDocumentosDe` the
// documents a period's report reads anyway left out: the purchases, sales,
// transfers, entries and exits dated in the period as a report's period
// compares (from the first day's 00:00 to the last day's 00:00: DATE holds a
// time too); a period ending before it starts leaves nothing out.
// The report adds their share itself, one pass over the period's documents
// for its sums and the stock together: for each place the items of its
// documents from its start to `data`, with the quantities below.
struct PeriodoDocumentos {
    QDate inicio;
    QDate fim;
};
EstoquesProdutos EstoquesNaData(Connection &conexao, const QDate &data, const InicioEstoques &inicios,
                                const std::function<void()> &passo, const std::optional<PeriodoDocumentos> &semDocumentosDe);

// The same, its statements begun on `leituras` beside the other reads of a
// report, at the same time when they may: begun at construction, summed by
// Somar (running `passo` before each place's, as EstoquesNaData does).
class EstoquesEmLeitura {
public:
    EstoquesEmLeitura(ParallelReads &leituras, const QDate &data, const InicioEstoques &inicios,
                      const std::optional<PeriodoDocumentos> &semDocumentosDe);
    ~EstoquesEmLeitura();
    EstoquesEmLeitura(const EstoquesEmLeitura &) = delete;
    EstoquesEmLeitura &operator=(const EstoquesEmLeitura &) = delete;

    EstoquesProdutos Somar(const std::function<void()> &passo);

    // One statement of a place: its text, the values of the parameters it
    // names and the rows it read.
    struct Soma {
        QString sql;
        int estoque = 0;
        QDateTime desde, ate, data, base;
        int leitura = 0;
        std::vector<std::pair<int, double>> linhas;
    };

private:
    ParallelReads &m_leituras;
    // Per place, its statements in the order summed.
    std::vector<std::vector<std::shared_ptr<Soma>>> m_lugares;
};

// The stock quantity of an item as the stock counts it (DOUBLE PRECISION
// SQL), `itens` the alias of the items table: a sale's item (an entry
// invoice's raises the stock, others lower it; transfers, entries and exits
// are their quantity, in or out), a purchase's (converted by the product's
// purchase factor when bought in its purchase unit; `produto` the alias of
// OVN_PRODUTOS joined to the item).
QString QuantidadeEstoqueVenda(const QString &itens);
QString QuantidadeEstoqueCompra(const QString &itens, const QString &produto);
