// The sales statistics: two aggregate statements (receivables per form and
// row, pieces and sales per row) and their spreading over the form columns.

#include "data/relatorios/EstatisticaVendas.h"

#include "data/relatorios/ConsultaRelatorio.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QMap>

#include <algorithm>

#include <cmath>

namespace {

// The server sums per payment form (or sale) id and cost centre id (or
// sale date) first, and only then joins the few sums to the names: far
// fewer reads than joining every receivable to its form and centre.
//
// The row's key: the cost centre's title or the sale date (outside), from
// the centre's id or the sale date (inside).
QString chaveEstatistica(const FiltroEstatisticaVendas &filtro)
{
    return filtro.diario ? QStringLiteral("S.DT_VENDA") : QStringLiteral("QSV_CENTROSCUSTO.TX_TITULO");
}

QString chaveInternaEstatistica(const FiltroEstatisticaVendas &filtro, const QString &centroCusto)
{
    return filtro.diario ? QStringLiteral("OVN_VENDAS.DT_VENDA") : centroCusto;
}

// Only the per-centre form joins the cost centres, whose titles become the key; the daily form
// keys on S.DT_VENDA straight from the subquery and needs no join.
QString juncaoCentroEstatistica(const FiltroEstatisticaVendas &filtro)
{
    return filtro.diario ? QString()
                         : QStringLiteral(" JOIN QSV_CENTROSCUSTO ON QSV_CENTROSCUSTO.ID_CENTROCUSTO = S.ID_CHAVE");
}

// The period, value and status conditions both statements share.
void condicoesEstatistica(ConsultaRelatorio &sql, const FiltroEstatisticaVendas &filtro)
{
    // The period bounds go through ConsultaRelatorio::Periodo, and then a fixed condition keeps
    // only sales of positive value that are not in situation 'X'.
    sql.Periodo(QStringLiteral("OVN_VENDAS.DT_VENDA"), filtro.inicio, filtro.fim)
        .Texto(QStringLiteral(" AND OVN_VENDAS.VL_VENDA > 0 AND OVN_VENDAS.TP_SITUACAO <> 'X' "));
}

ConsultaRelatorio recebimentosEstatistica(const FiltroEstatisticaVendas &filtro)
{
    const QString interna = chaveInternaEstatistica(filtro, QStringLiteral("QSV_RECEBIMENTOS.ID_CENTROCUSTO"));
    // The inner alias (%3) is DT_VENDA or ID_CHAVE, so the outer key S.DT_VENDA and the centre
    // join on S.ID_CHAVE can name it. ORDER BY 1, 2 sorts by form description, then key, which the
    // column loop in CalcularEstatisticaVendas relies on to open one column per description.
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT QSV_FORMASRECEBIMENTO.TX_DESCRICAO AS TX_FORMARECEBIMENTO, %1 AS TX_CHAVE, S.VL_TOTAL"
        " FROM (SELECT QSV_RECEBIMENTOS.ID_FORMA_DEBITO, %2 AS %3, SUM(QSV_RECEBIMENTOS.VL_DOCUMENTO) AS VL_TOTAL"
        " FROM OVN_VENDAS JOIN QSV_RECEBIMENTOS ON QSV_RECEBIMENTOS.TP_LANCAMENTO = 'OVN'"
        " AND QSV_RECEBIMENTOS.ID_LANCAMENTO = OVN_VENDAS.ID_VENDA"
        " WHERE QSV_RECEBIMENTOS.ID_CENTROCUSTO IS NOT NULL ")
                              .arg(chaveEstatistica(filtro), interna,
                                   filtro.diario ? QStringLiteral("DT_VENDA") : QStringLiteral("ID_CHAVE")));
    condicoesEstatistica(sql, filtro);
    if (filtro.centroCusto.isValid())
        sql.Igual(QStringLiteral("QSV_RECEBIMENTOS.ID_CENTROCUSTO"), filtro.centroCusto);
    // GROUP BY repeats the inner expression rather than its alias, and the filter condition must
    // be added before this text closes the subquery.
    sql.Texto(QStringLiteral(" GROUP BY QSV_RECEBIMENTOS.ID_FORMA_DEBITO, %1) S"
                             " JOIN QSV_FORMASRECEBIMENTO ON QSV_FORMASRECEBIMENTO.ID_FORMARECEBIMENTO = "
                             "S.ID_FORMA_DEBITO%2 ORDER BY 1, 2")
                  .arg(interna, juncaoCentroEstatistica(filtro)));
    return sql;
}

ConsultaRelatorio quantidadesEstatistica(const FiltroEstatisticaVendas &filtro)
{
    const QString interna = chaveInternaEstatistica(filtro, QStringLiteral("OVN_VENDAS.ID_CENTROCUSTO"));
    // NR_CLIENTES is COUNT(*) over the grouped sales, so it counts sales per centre or day, not
    // distinct customers.
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT %1 AS TX_CHAVE, S.NR_QUANTIDADE, S.NR_CLIENTES"
        " FROM (SELECT %2 AS %3, SUM(OVN_VENDAS.NR_ITENS) AS NR_QUANTIDADE, COUNT(*) AS NR_CLIENTES"
        " FROM OVN_VENDAS WHERE OVN_VENDAS.ID_CENTROCUSTO IS NOT NULL ")
                              .arg(chaveEstatistica(filtro), interna,
                                   filtro.diario ? QStringLiteral("DT_VENDA") : QStringLiteral("ID_CHAVE")));
    condicoesEstatistica(sql, filtro);
    if (filtro.centroCusto.isValid())
        sql.Igual(QStringLiteral("OVN_VENDAS.ID_CENTROCUSTO"), filtro.centroCusto);
    sql.Texto(QStringLiteral(" GROUP BY %1) S%2").arg(interna, juncaoCentroEstatistica(filtro)));
    return sql;
}

// A row's key as the statements give it: the title, or the day as text.
QString chaveLinhaEstatistica(const Field &campo, bool diario)
{
    // Daily keys are ISO date text, so they match the days seeded into `linhas` and sort
    // chronologically in the QMap.
    return diario ? campo.AsDateTime().date().toString(Qt::ISODate) : campo.AsString();
}

double percentualEstatistica(Currency valor, Currency total)
{
    // The raw values share one scale, so their ratio is the plain share; the caller calls this
    // only with a positive total. Example: 1 of 3 gives 33.333…, rounded to 33.3333.
    const double percentual = double(valor.raw()) / double(total.raw()) * 100.0;
    return std::round(percentual * 10000.0) / 10000.0;
}

}  // namespace

EstatisticaVendas CalcularEstatisticaVendas(Connection &conexao, const FiltroEstatisticaVendas &filtro)
{
    struct Contagem {
        qint64 quantidade = 0;
        qint64 vendas = 0;
    };
    Query consulta(conexao);
    quantidadesEstatistica(filtro).Aplicar(consulta);
    consulta.Open();
    QHash<QString, Contagem> contagens;
    // Each key appears once because the statement groups by it; a key missing later reads as zero
    // counts through value().
    for (; !consulta.Eof(); consulta.Next())
        contagens.insert(chaveLinhaEstatistica(consulta.FieldByName(QStringLiteral("TX_CHAVE")), filtro.diario),
                         {qint64(consulta.FieldByName(QStringLiteral("NR_QUANTIDADE")).AsFloat()),
                          qint64(consulta.FieldByName(QStringLiteral("NR_CLIENTES")).AsInteger())});

    EstatisticaVendas estatistica;
    QMap<QString, LinhaEstatisticaVendas> linhas;  // by key: titles in order, ISO days in order
    // Every day of the period gets a row, even without sales; with an invalid bound no day is
    // seeded and the daily loop below skips every receivable.
    if (filtro.diario && filtro.inicio.isValid() && filtro.fim.isValid()) {
        for (QDate dia = filtro.inicio; dia <= filtro.fim; dia = dia.addDays(1))
            linhas[dia.toString(Qt::ISODate)].data = dia;
    }

    recebimentosEstatistica(filtro).Aplicar(consulta);
    consulta.Open();
    QString formaAnterior;
    int coluna = 0;
    for (; !consulta.Eof(); consulta.Next()) {
        const QString forma = consulta.FieldByName(QStringLiteral("TX_FORMARECEBIMENTO")).AsString();
        // `coluna == 0` opens the first column even when the first description equals the empty
        // `formaAnterior`. From the 16th form on, min keeps the column at 15, so those forms add
        // into the last cell. Equal descriptions share one column.
        if (coluna == 0 || forma != formaAnterior) {
            formaAnterior = forma;
            ++estatistica.formasNoPeriodo;
            if (estatistica.formasNoPeriodo <= LinhaEstatisticaVendas::Formas)
                estatistica.formas << forma.left(12);
            coluna = std::min(estatistica.formasNoPeriodo, LinhaEstatisticaVendas::Formas);
        }
        const Field &campoChave = consulta.FieldByName(QStringLiteral("TX_CHAVE"));
        const QString chave = chaveLinhaEstatistica(campoChave, filtro.diario);
        // In daily mode only seeded days take values; a date outside them is skipped rather than
        // creating a row.
        if (filtro.diario && !linhas.contains(chave))
            continue;
        LinhaEstatisticaVendas &linha = linhas[chave];
        if (!filtro.diario)
            linha.centroCusto = campoChave.AsString();
        // The counts are copied into a row only when one of its receivables is read, so seeded
        // days without receivables keep zero pieces and sales.
        const Contagem contagem = contagens.value(chave);
        linha.quantidade = contagem.quantidade;
        linha.vendas = contagem.vendas;
        const Currency valor = consulta.FieldByName(QStringLiteral("VL_TOTAL")).AsCurrency();
        std::optional<Currency> &celula = linha.valores[coluna - 1];
        // value_or makes the cell non-empty at its first value, so a form with receivables summing
        // to 0 still differs from a form with none.
        celula = celula.value_or(Currency()) + valor;
        linha.total += valor;
    }

    if (estatistica.formasSomadas()) {
        // Example: with 13 forms, captions 1 to 9 are kept and "OUTRAS" becomes the 10th.
        estatistica.formas = estatistica.formas.mid(0, EstatisticaVendas::FormasImpressas - 1);
        estatistica.formas << LegendaOutrasFormas;
    }
    for (LinhaEstatisticaVendas &linha : linhas) {
        if (estatistica.formasSomadas()) {
            std::optional<Currency> outras;
            // Cells 10 to 15 (indexes 9 to 14) are summed into cell 10 and cleared. The sum stays
            // empty when none of them had a value, so printed columns still add up to the total.
            for (int i = EstatisticaVendas::FormasImpressas - 1; i < LinhaEstatisticaVendas::Formas; ++i) {
                if (linha.valores[i])
                    outras = outras.value_or(Currency()) + *linha.valores[i];
                linha.valores[i].reset();
            }
            linha.valores[EstatisticaVendas::FormasImpressas - 1] = outras;
        }
        // A row totalling 0 or less gets no percentages, which avoids dividing by zero.
        if (linha.total > Currency()) {
            for (int i = 0; i < LinhaEstatisticaVendas::Formas; ++i) {
                if (linha.valores[i])
                    linha.percentuais[i] = percentualEstatistica(*linha.valores[i], linha.total);
            }
        }
        // QMap iterates in key order, so rows come out by centre title or by day.
        estatistica.linhas.push_back(linha);
    }
    return estatistica;
}
