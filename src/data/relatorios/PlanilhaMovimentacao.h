#pragma once

#include "platform/base/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

class Connection;

// The movement summary of a period per point of sale: for each product of
// the chosen classes (by description), in each point of sale, the stock
// movement of its stock place (entries and transfers in less exits and
// transfers out, issued documents only) and the value and quantity sold
// through its cost centre (issued sales).
struct PontoPlanilha {
    QString nome;
    QVariant estoque;
    QVariant centroCusto;
};

struct FiltroPlanilhaMovimentacao {
    QDate inicio;
    QDate fim;
    std::vector<PontoPlanilha> pontos;  // in list order
    QVariantList classes;               // the class ids, in list order
};

struct CelulaPlanilha {
    double estoque = 0;
    Currency valor;
    double quantidade = 0;
};

struct ProdutoPlanilha {
    QString descricao;
    QString codigo;
    std::vector<CelulaPlanilha> pontos;  // one per point of sale
    CelulaPlanilha total;
};

struct ClassePlanilha {
    QString descricao;
    std::vector<ProdutoPlanilha> produtos;  // never empty: a class without products is left out
    std::vector<CelulaPlanilha> pontos;
    CelulaPlanilha total;
};

std::vector<ClassePlanilha> CalcularPlanilhaMovimentacao(Connection &conexao, const FiltroPlanilhaMovimentacao &filtro);
