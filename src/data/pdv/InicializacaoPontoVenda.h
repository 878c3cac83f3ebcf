#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class Connection;

// The preparation of a point-of-sale database (same schema as this
// system's, reached through a connection of its own): its one
// point-of-sale row and the id counters of the tables its installation
// creates rows in, each starting at the point of sale's initial code.

// The counter keys the point-of-sale installation draws ids from, in the
// order they are prepared.
const QStringList &TabelasFaixaPontoVenda();

// The id range of a point of sale.
struct FaixaCodigos {
    QVariant inicial;
    QVariant final;
};

// Why this database cannot give the point of sale `idPontoVenda` the range:
// codes missing or not ascending, a range that overlaps another point of
// sale's, or one that this database's own counters of the tables above have
// already reached. Nothing when the range may be used.
std::optional<QString> RecusaFaixaCodigos(Connection &sistema, const QVariant &idPontoVenda,
                                          const FaixaCodigos &faixa);

// Whether two connections are attached to the same database, whatever the
// names they opened it by (a symbolic link, a relative path, a server
// path): the attachment of `sistema` is looked for among those of `outra`.
bool MesmoBancoDeDados(Connection &sistema, Connection &outra);

// What the point-of-sale database receives of its point of sale.
struct PontoVendaInicializado {
    QVariant id;
    FaixaCodigos faixa;
    // TX_EMAIL_CONTA, TX_EMAIL_USUARIO, TX_EMAIL_SENHA, TX_EMAIL_SMTP,
    // TX_EMAIL_POP and TX_EMAIL_DESTINO.
    QVariantMap email;
};
const QStringList &CamposEmailPontoVenda();

// In one transaction of `destino`: its points of sale replaced by this one,
// and each counter of TabelasFaixaPontoVenda given the range (ID_CODIGO the
// initial code, unless the counter is already above it: it is never
// lowered). `passo` receives the text of each step as it starts.
void InicializarBancoPontoVenda(Connection &destino, const PontoVendaInicializado &pontoVenda,
                                const QString &nome, const std::function<void(const QString &)> &passo);
