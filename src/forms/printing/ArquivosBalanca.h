#pragma once

#include "platform/base/Currency.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The two files that Filizola scales load, in WIN1252 with CR LF line ends:
// the products file (width 36: code 6 zero-filled, "P", description 22
// blank-filled, price of table A in cents 7 zero-filled) and the sections
// file (width 25: "GERAL" in 12, code 6, the product's sequence number in
// this export 4, shortcut 3).
struct ProdutoBalanca {
    QString codigo;
    QString descricao;
    Currency preco;
    QString atalho;
};

struct ArquivosBalanca {
    QByteArray produtos;
    QByteArray setores;
    // One line per product written: "code|description|price".
    QStringList linhas;
    // The products left out, each with why: a code that is not up to 6
    // digits, a price of 100.000,00 or more, a shortcut that is not up to 3
    // digits. The scale would read them as another product or price.
    QStringList recusados;
};

ArquivosBalanca MontarArquivosBalanca(const QList<ProdutoBalanca> &produtos);
