// The point-of-sale database's preparation: the checks of the id range on
// this system's side, the identity of the database reached, and the writes
// on the point-of-sale database in one transaction of its own connection.

#include "data/pdv/InicializacaoPontoVenda.h"

#include "core/ComandosSql.h"
#include "core/SenhaEmail.h"
#include "data/financeiro/udtmQuistavellSql.h"
#include "platform/db/TransactionScope.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The keys as a list of bound parameters (":T0, :T1, ...") and their values.
QString parametrosTabelas(QVariantMap &parametros)
{
    // Writes T0..Tn-1 = table name into the caller's map and returns ":T0, :T1, ..." for an IN
    // list. With the 15 tables, that is ":T0" through ":T14".
    QStringList nomes;
    const QStringList &tabelas = TabelasFaixaPontoVenda();
    for (int i = 0; i < tabelas.size(); ++i) {
        const QString nome = u"T%1"_s.arg(i);
        nomes << u":"_s + nome;
        parametros.insert(nome, tabelas[i]);
    }
    return nomes.join(u", "_s);
}

// False for invalid or null values, and otherwise for values that do not convert: "12" passes,
// "abc" fails.
bool inteiroValido(const QVariant &valor)
{
    bool ok = false;
    if (!valor.isValid() || valor.isNull())
        return false;
    valor.toLongLong(&ok);
    return ok;
}

} // namespace

// The 15 tables whose ids come from a point of sale's range. RecusaFaixaCodigos checks the same
// list on this system, and InicializarBancoPontoVenda sets the point of sale's counters from it.
const QStringList &TabelasFaixaPontoVenda()
{
    static const QStringList tabelas = {
        u"QSV_PLANOCONTAS"_s,     u"QSV_CLIENTES"_s,          u"QSV_CLIENTES_CONTATOS"_s,
        u"QSV_RECEBIMENTOS"_s,    u"OVN_INDICACOES"_s,        u"OVN_VENDAS"_s,
        u"OVN_VENDAS_PRODUTOS"_s, u"OVN_TRANSFERENCIAS"_s,    u"OVN_TRANSFERENCIAS_PRODUTOS"_s,
        u"OVN_ENTRADAS"_s,        u"OVN_ENTRADAS_PRODUTOS"_s, u"OVN_SAIDAS"_s,
        u"OVN_SAIDAS_PRODUTOS"_s, u"OVN_INVENTARIO"_s,        u"OVN_INVENTARIO_PRODUTOS"_s,
    };
    return tabelas;
}

const QStringList &CamposEmailPontoVenda()
{
    static const QStringList campos = {u"TX_EMAIL_CONTA"_s, u"TX_EMAIL_USUARIO"_s, u"TX_EMAIL_SENHA"_s,
                                       u"TX_EMAIL_SMTP"_s,  u"TX_EMAIL_POP"_s,     u"TX_EMAIL_DESTINO"_s};
    return campos;
}

// Returns nullopt when the range is accepted. Otherwise it returns the first refusal, in this
// order: missing bounds, bad order, overlap with another point of sale, and counters here that
// already reach the range.
std::optional<QString> RecusaFaixaCodigos(Connection &sistema, const QVariant &idPontoVenda,
                                          const FaixaCodigos &faixa)
{
    if (!inteiroValido(faixa.inicial) || !inteiroValido(faixa.final))
        return u"Informe o Código Inicial e o Código Final."_s;
    const qlonglong inicial = faixa.inicial.toLongLong();
    const qlonglong final = faixa.final.toLongLong();
    // A range of one id, such as 50–50, is allowed.
    if (inicial <= 0 || final < inicial)
        return u"O Código Final deve ser maior ou igual ao Código Inicial, e ambos maiores que zero."_s;

    // Two ranges overlap when each starts at or before the other's end. Example: a new 100–199
    // against 150–300 gives 150 <= 199 and 300 >= 100, so the two overlap. A null id becomes 0, so
    // the comparison <> :ID is not made against null.
    const QVariant outro = quistavell::primeiroValor(
        sistema,
        u"SELECT TX_NOME FROM OVN_PONTOSVENDA WHERE ID_PONTOVENDA <> :ID AND ID_CODIGO_INICIAL IS NOT NULL "
        "AND ID_CODIGO_FINAL IS NOT NULL AND ID_CODIGO_INICIAL <= :FINAL AND ID_CODIGO_FINAL >= :INICIAL "
        "ORDER BY TX_NOME"_s,
        {{u"ID"_s, idPontoVenda.isNull() ? QVariant(0) : idPontoVenda},
         {u"INICIAL"_s, inicial},
         {u"FINAL"_s, final}});
    if (outro.isValid())
        return u"A faixa de códigos coincide com a do ponto de venda %1."_s.arg(outro.toString());

    // Refuses when a listed table's counter on this system is at or above `inicial`, meaning ids
    // from the range may already be in use.
    QVariantMap parametros{{u"INICIAL"_s, inicial}};
    const QString tabelas = parametrosTabelas(parametros);
    const QVariant alcancada = quistavell::primeiroValor(
        sistema,
        u"SELECT TX_TABELA FROM SIS_CODIGOS WHERE TX_TABELA IN (%1) AND ID_CODIGO >= :INICIAL "
        "ORDER BY TX_TABELA"_s.arg(tabelas),
        parametros);
    if (alcancada.isValid())
        return u"A faixa de códigos coincide com os códigos já usados neste banco de dados (%1)."_s.arg(
            alcancada.toString());
    return std::nullopt;
}

// If this connection's own attachment is not found, the answer is false. The start moments are
// compared as text cast to 30 characters.
bool MesmoBancoDeDados(Connection &sistema, Connection &outra)
{
    // An attachment is told by its id and the moment it began; the same
    // pair seen from the other connection means the same database.
    Query propria(sistema);
    propria.SetSQL(u"SELECT MON$ATTACHMENT_ID, CAST(MON$TIMESTAMP AS VARCHAR(30)) AS TX_INICIO "
                   "FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"_s);
    propria.Open();
    if (propria.IsEmpty())
        return false;
    return quistavell::primeiroValor(
               outra,
               u"SELECT 1 FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID "
               "AND CAST(MON$TIMESTAMP AS VARCHAR(30)) = :INICIO"_s,
               {{u"ID"_s, propria.FieldByName(u"MON$ATTACHMENT_ID"_s).Value()},
                {u"INICIO"_s, propria.FieldByName(u"TX_INICIO"_s).AsString()}})
        .isValid();
}

// Every step runs in one transaction on `destino`. `passo` announces each stage before it runs.
// Any failure leaves before Commit.
void InicializarBancoPontoVenda(Connection &destino, const PontoVendaInicializado &pontoVenda,
                                const QString &nome, const std::function<void(const QString &)> &passo)
{
    TransactionScope escopo(destino);
    passo(u"Zerando pontos de venda..."_s);
    // Every point-of-sale row is removed, so the database ends up knowing only the one inserted
    // next.
    ExecutarComando(destino, u"DELETE FROM OVN_PONTOSVENDA"_s);

    passo(u"Configurando para ponto de venda "_s + nome);
    // The parameter names equal the column names: "(ID_PONTOVENDA, TX_EMAIL_CONTA, ...) VALUES
    // (:ID_PONTOVENDA, :TX_EMAIL_CONTA, ...)".
    QVariantMap valores{{u"ID_PONTOVENDA"_s, pontoVenda.id}};
    QStringList colunas{u"ID_PONTOVENDA"_s};
    for (const QString &campo : CamposEmailPontoVenda()) {
        colunas << campo;
        // An email field missing from the map is bound as an invalid QVariant.
        valores.insert(campo, pontoVenda.email.value(campo));
    }
    // The password as the point of sale reads it: encrypted under the
    // passphrase every workstation shares (a clear one stored before too).
    const QVariant senha = pontoVenda.email.value(u"TX_EMAIL_SENHA"_s);
    // A null password stays as copied from the email map.
    if (!senha.isNull())
        valores.insert(u"TX_EMAIL_SENHA"_s, SenhaEmailArmazenada(SenhaEmailClara(senha.toString())));
    ExecutarComando(destino,
                    u"INSERT INTO OVN_PONTOSVENDA (%1) VALUES (:%2)"_s.arg(colunas.join(u", "_s),
                                                                           colunas.join(u", :"_s)),
                    valores);

    passo(u"Configurando numeração "_s);
    const qlonglong inicial = pontoVenda.faixa.inicial.toLongLong();
    for (const QString &tabela : TabelasFaixaPontoVenda()) {
        const QVariant atual = quistavell::primeiroValor(
            destino, u"SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = :TABELA"_s, {{u"TABELA"_s, tabela}});
        // The counter never moves backwards. Example: with inicial 1000, a current value of 40
        // becomes 1000 and 1200 stays 1200. A table with no counter row starts at 1000.
        const QVariantMap contador{
            {u"TABELA"_s, tabela},
            {u"CODIGO"_s, atual.isValid() && !atual.isNull() ? std::max(atual.toLongLong(), inicial) : inicial},
            {u"INICIAL"_s, inicial},
            {u"FINAL"_s, pontoVenda.faixa.final.toLongLong()}};
        // MATCHING (TX_TABELA) keeps one counter row per table: an existing row is updated, and a
        // missing one is inserted.
        ExecutarComando(destino,
                        u"UPDATE OR INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO, ID_CODIGO_INICIAL, "
                        "ID_CODIGO_FINAL, DT_ATUALIZACAO) VALUES (:TABELA, :CODIGO, :INICIAL, :FINAL, "
                        "CURRENT_TIMESTAMP) MATCHING (TX_TABELA)"_s,
                        contador);
    }
    escopo.Commit();
}
