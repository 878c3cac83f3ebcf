#include "data/vendas/VendasAguardando.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QString>

namespace OvaniVendasAguardando {
namespace {

// A row of the counters' table that no counter uses.
QString chaveTurno(int serie)
{
    return QStringLiteral("OVN_VENDAS_AGUARDANDO_%1").arg(serie, 3, 10, QChar(u'0'));
}

void executarComChave(Connection &conexao, const QString &sql, const QString &chave)
{
    Query comando(conexao);
    comando.SetSQL(sql);
    comando.ParamByName(QStringLiteral("CHAVE")).SetAsString(chave);
    comando.ExecSQL();
}

} // namespace
} // namespace OvaniVendasAguardando

using namespace OvaniVendasAguardando;

QString ChaveNumeracaoVendas(int serie)
{
    return QStringLiteral("OVN_VENDAS_%1").arg(serie, 3, 10, QChar(u'0'));
}

void TravarVendasAguardando(Connection &conexao, int serie)
{
    // A row written and removed again by this transaction: another
    // transaction writing the same key waits for this one to end, and then
    // finds nothing in its way (no update conflict, no duplicate).
    const QString chave = chaveTurno(serie);
    executarComChave(conexao, QStringLiteral("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES (:CHAVE, 0)"),
                     chave);
    executarComChave(conexao, QStringLiteral("DELETE FROM SIS_CODIGOS WHERE TX_TABELA = :CHAVE"), chave);
}

int ContarVendasAguardando(Connection &conexao, int serie)
{
    Query contagem(conexao);
    contagem.SetSQL(QStringLiteral("SELECT COUNT(*) AS NR_COUNT FROM OVN_VENDAS "
                                   "WHERE ID_SERIE = :ID_SERIE AND "
                                   "TP_SITUACAO = 'A'"));
    contagem.ParamByName(QStringLiteral("ID_SERIE")).SetAsInteger(serie);
    contagem.Open();
    return contagem.FieldByName(QStringLiteral("NR_COUNT")).AsInteger();
}
