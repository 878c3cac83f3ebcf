#pragma once

#include "core/ComandosSql.h"
#include "core/RegrasDataset.h"
#include "data/comum/DeclaracaoDatasets.h"
#include "platform/db/Query.h"

#include <QVariant>
#include <QVariantMap>

// Statements of the financial module's rules that no dataset shows, run on
// the module's connection (in the active transaction, if any), every value
// a bound parameter (the commands: ExecutarComando).
namespace quistavell {

// The first column of the first row; an invalid value when there is none.
inline QVariant primeiroValor(Connection &conexao, const QString &sql, const QVariantMap &parametros = {})
{
    Query consulta(conexao);
    consulta.SetSQL(sql);
    VincularParametros(consulta, parametros);
    consulta.Open();
    return consulta.IsEmpty() ? QVariant() : consulta.Fields().front()->Value();
}

// A dataset whose statement (`selecao` and what follows it) joins names to
// the rows of `tabela` (alias `alias`, key `chave`): rows are written to
// that table, and a posted row is read again with its names.
inline void escreveEm(Query &dataset, const QString &selecao, const QString &tabela, const QString &alias,
                      const QString &chave)
{
    dataset.SetKeyLinks(tabela + u'.' + chave);
    dataset.SetRefreshSQL(selecao + QStringLiteral("WHERE %1.%2 = :%2").arg(alias, chave));
}

// A dataset of the rows of `tabela` with names joined to them: read with
// `selecao` and what follows it (`resto`), written to the table (alias
// `alias`) as escreveEm says; a detail of `mestre` (`ligacao` as in
// DeclararDetalhe) when one is given. Its rules begin with its id `id` from
// the table's own counter, and the caller goes on declaring them.
inline RegrasDataset comNomes(Query &dataset, const QString &nome, const QString &selecao, const QString &resto,
                              const QString &tabela, const QString &alias, const QString &id,
                              Dataset *mestre = nullptr, const QString &ligacao = QString())
{
    if (mestre)
        DeclararDetalhe(dataset, nome, selecao + resto, *mestre, ligacao);
    else
        Declarar(dataset, nome, selecao + resto);
    escreveEm(dataset, selecao, tabela, alias, id);
    RegrasDataset regras(dataset);
    regras.Id(id, tabela);
    return regras;
}

// A table of details of `mestre`, read by the master's key `chaveMestre`
// and ordered by `ordem`; its rules begin with its id `id` from its own
// counter, and the caller goes on declaring them.
inline RegrasDataset detalheComId(Query &detalhe, const QString &nome, const QString &tabela, const QString &id,
                                  Dataset &mestre, const QString &chaveMestre, const QString &ordem)
{
    DeclararDetalhe(detalhe, nome,
                   QStringLiteral("SELECT * FROM %1 WHERE %2 = :%2 ORDER BY %3").arg(tabela, chaveMestre, ordem),
                   mestre, chaveMestre);
    RegrasDataset regras(detalhe);
    regras.Id(id, tabela);
    return regras;
}

// Opens a query of one parameter on a value (read again when it was open).
inline void abrirCom(Query &consulta, const QString &parametro, const QVariant &valor)
{
    consulta.Close();
    consulta.ParamByName(parametro).SetValue(valor);
    consulta.Open();
}

// Receivables and payables with the names their lists show beside the ids:
// TX_CLIENTE, TX_CONTACORRENTE and TX_CONTA_RECEITA of a receivable (alias
// R); TX_FAVORECIDO, TX_FAVORECIDO_CNPJ, TX_CONTACORRENTE, TX_CONTA_DESPESA
// and CD_CHEQUE of a payable (alias P). A WHERE clause follows.
QString selecaoRecebimentos();
QString selecaoPagamentos();

} // namespace quistavell
