#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Connection;
class TransactionScope;

// One delete of the database clean-up: its progress label, the tables it
// reads and its statement, whose parameters :INICIO and :FIM are the start
// of the first day of the period and the start of the day after its last
// (so a date column holding a time is in the period all day).
struct PassoLimpeza {
    QString rotulo;
    QStringList tabelas;
    QString sql;
};

// A group of deletes under one progress heading, details before parents.
struct GrupoLimpeza {
    QString titulo;
    std::vector<PassoLimpeza> passos;
};

// The movements the clean-up deletes, in order.
const std::vector<GrupoLimpeza> &GruposLimpeza();

// The clean-up tool's action (its window, ufrmLimparBanco, only asks the
// period and shows the lines): deletes the movements of every module dated
// inside a period, all or nothing: every delete runs in one transaction, which is committed only
// when the user confirms the number of records; a failing delete (a record
// that another table still needs, a record in use) rolls everything back and
// is reported. Steps whose tables this database lacks are skipped and said
// so. No constraint is dropped. The receivables of orders and sales are
// those with the document's origin code and id.
class LimpezaBanco {
public:
    enum class Resultado { Apagado, NadaEncontrado, Desistiu, Falhou };

    explicit LimpezaBanco(Connection &conexao);

    // Receives each progress line.
    std::function<void(const QString &linha)> OnSaida;
    // Asked with the number of records about to be deleted; true commits.
    std::function<bool(int total)> OnConfirmar;

    Resultado Executar(const QDate &inicio, const QDate &fim);
    // Records the last run deleted (or would have deleted).
    int Total() const { return m_total; }
    // Why the last run failed, when the database's error handler did not
    // say it already.
    const QString &Erro() const { return m_erro; }

private:
    void saida(const QString &linha) const;
    QStringList tabelasExistentes() const;
    void apagar(const QDate &inicio, const QDate &fim);
    Resultado falhou(TransactionScope &escopo, const QString &erro);

    Connection &m_conexao;
    int m_total = 0;
    QString m_erro;
};
