#pragma once

#include "data/relatorios/ConsultaRelatorio.h"

#include <QVariantList>

#include <optional>

// The daily sales closing: the receivables (of every origin) issued in a
// period, or with `recebimentos` issued or received in it, with their
// payment form's description (by ID_FORMA_DEBITO) and the client's name
// (by the debited account, outer join), ordered by form. The point of sale,
// credit account, payment form (by ID_FORMA_CREDITO) and sale type narrow
// both branches of the period.
struct FiltroFechamentoDiario {
    QDate inicio;
    QDate fim;
    bool recebimentos = false;
    QVariant centroCusto;
    QVariant contaCredito;
    QVariant formaRecebimento;
    QVariant contaReceita;
};
ConsultaRelatorio SqlFechamentoDiario(const FiltroFechamentoDiario &filtro);

// The product register with the names of consignee, manufacturer, group
// and class (TX_CONSIGNATARIO, TX_FABRICANTE, TX_GRUPO, TX_CLASSE). A stock
// place keeps the products that keep no stock and those registered in that
// place; a supplier keeps his products (his purchase value as
// VL_COMPRA_FORNECEDOR), together with every other condition.
struct FiltroProdutos {
    enum class Formato { Lista, Classe, ClasseGrupo, Fornecedor, TabelaPrecos, Inventario };
    enum class Situacao { Ativos, Inativos, Todos };

    QVariant estoque;
    QVariant fornecedor;
    std::optional<QVariantList> classes;  // an IN list: the window refuses an empty one
    QVariant classe;
    QVariant grupo;
    QVariant consignatario;
    QVariant fabricante;
    QVariant tipo;
    bool semEan = false;
    bool semPreco = false;
    Situacao situacao = Situacao::Ativos;
    Formato formato = Formato::Lista;
    bool porDescricao = false;
};
ConsultaRelatorio SqlProdutos(const FiltroProdutos &filtro);
