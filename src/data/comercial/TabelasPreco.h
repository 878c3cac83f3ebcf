#pragma once

#include <QString>
#include <QStringList>

// The six price tables A to F, named in the module settings
// (OVN_CONFIGURACAO.TX_TABELA_A to TX_TABELA_F; the settings row is opened
// when closed).

// The six names in the order A to F, empty ones included.
QStringList NomesTabelasPreco();

// The choice of a price table: only the named tables, in the order A to F,
// each shown by its name and holding its letter.
struct TabelasNomeadas {
    QStringList nomes;
    QStringList letras;
};
TabelasNomeadas TabelasPrecoNomeadas();
