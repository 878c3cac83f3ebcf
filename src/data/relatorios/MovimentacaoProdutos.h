#pragma once

#include "platform/base/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class Connection;

// The product movement sheet of a period: per product (of the chosen
// classes and groups, by class and then code or description) the stock at a
// date and its value at a price table, the sales (in total and per price
// table, or with their cost and profit), the returns, stock entries,
// purchases, exits and transfers in and out, through the chosen stock
// places; then the vouchers received and the discounts given as two rows of
// their own.
struct FiltroMovimentacaoProdutos {
    QDate inicio;
    QDate fim;
    // The stock places of the points of sale chosen; none: every place.
    std::optional<QVariantList> estoques;
    std::optional<QVariantList> classes;
    std::optional<QVariantList> grupos;
    bool calcularEstoque = true;
    QDate dataEstoque;
    // The price table of the stock value: 'A' to 'F'; none: price 0.
    QChar tabela = u'A';
    bool lucratividade = false;   // cost and profit instead of the tables
    bool somenteVendidos = true;  // drop the products without movement
    bool somenteAtivos = false;
    bool porDescricao = false;
};

struct LinhaMovimentoProduto {
    static constexpr int Tabelas = 6;

    QVariant idClasse;
    QString classe;
    int idProduto = 0;
    QString codigo;
    QString descricao;
    QString unidade;
    double estoque = 0;
    Currency unitario;
    Currency valorEstoque;
    Currency custo;
    double vendas = 0;
    Currency valorVendas;
    Currency valorLiquido;
    std::array<double, Tabelas> vendasTabela{};
    std::array<Currency, Tabelas> valorTabela{};
    Currency totalCusto;
    Currency totalLucro;
    double devolucoes = 0;
    Currency valorDevolucoes;
    double entradas = 0;
    Currency valorEntradas;
    double compras = 0;
    Currency valorCompras;
    double saidas = 0;
    Currency valorSaidas;
    double transfEntradas = 0;
    Currency valorTransfEntradas;
    double transfSaidas = 0;
    Currency valorTransfSaidas;
    double vendasLiquido = 0;
    Currency valorVendasLiquido;
};

inline const QString ProdutoValesRecebidos = QStringLiteral("VALES RECEBIDOS");
inline const QString ProdutoDescontosConcedidos = QStringLiteral("DESCONTOS CONCEDIDOS");

// Called with the phase's status text at each phase and after each product
// of the stock step ("Calculando Movimentação: 12.50%"); it may end the
// computation by throwing (the window's stop).
using PassoMovimentacao = std::function<void(const QString &status)>;

std::vector<LinhaMovimentoProduto> CalcularMovimentacaoProdutos(Connection &conexao,
                                                                const FiltroMovimentacaoProdutos &filtro,
                                                                const PassoMovimentacao &passo);
