// The chart window's tools that read or write several accounts: the
// selections, the delete of many accounts (all or none), the check of the
// clients' and suppliers' accounts, and the rows of the import and export
// file.

#include "data/financeiro/PlanoContasFerramentas.h"

#include "core/ComandosSql.h"
#include "core/udtmSistema.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/financeiro/udtmQuistavellSql.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/MemTable.h"
#include "platform/db/TransactionScope.h"

using namespace Qt::StringLiterals;

namespace {

// Every query and transaction in this file goes through this one connection.
Connection &conexaoPlanoContas()
{
    return dtmSistema()->IBODatabase;
}

struct ContaApagada {
    QString classificacao;
    QString titulo;
    QString acesso;
};

// An id with no row gives empty fields, so its name reads " - " and its access is never "S".
ContaApagada lerContaApagada(int idConta)
{
    Query conta(conexaoPlanoContas());
    conta.SetSQL(u"SELECT CD_CLASSIFICACAO, TX_TITULO, TP_ACESSO FROM QSV_PLANOCONTAS "
                 "WHERE ID_PLANOCONTA = :ID_PLANOCONTA"_s);
    conta.ParamByName(u"ID_PLANOCONTA"_s).SetValue(idConta);
    conta.Open();
    if (conta.IsEmpty())
        return {};
    return {conta.FieldByName(u"CD_CLASSIFICACAO"_s).AsString(), conta.FieldByName(u"TX_TITULO"_s).AsString(),
            conta.FieldByName(u"TP_ACESSO"_s).AsString()};
}

QString nomeDaConta(const ContaApagada &conta)
{
    return conta.classificacao + u" - "_s + conta.titulo;
}

QString textoNenhumaApagada()
{
    return u" Nenhuma conta foi apagada."_s;
}

// The accounts under a classification that no row of `tabela` owns.
QList<int> contasSemDono(const QString &classificacao, const QString &tabela)
{
    QList<int> ids;
    // An empty configured classification yields no ids, rather than matching accounts whose
    // classification is empty.
    if (classificacao.isEmpty())
        return ids;
    Query contas(conexaoPlanoContas());
    // The table name is spliced in as text; the only callers pass fixed table names.
    contas.SetSQL(u"SELECT P.ID_PLANOCONTA FROM QSV_PLANOCONTAS P WHERE P.CD_CLASSIFICACAO = :CLASSIFICACAO "
                  "AND NOT EXISTS (SELECT 1 FROM %1 C WHERE C.ID_PLANOCONTA = P.ID_PLANOCONTA) "
                  "ORDER BY P.TX_TITULO"_s.arg(tabela));
    contas.ParamByName(u"CLASSIFICACAO"_s).SetValue(classificacao);
    contas.Open();
    for (contas.First(); !contas.Eof(); contas.Next())
        ids << contas.FieldByName(u"ID_PLANOCONTA"_s).AsInteger();
    return ids;
}

} // namespace

// Ativas and Inativas sort by classification alone; every other selection also sorts by title.
QString SqlSelecaoPlanoContas(SelecaoPlanoContas selecao)
{
    const QString ordem = u" ORDER BY CD_CLASSIFICACAO, TX_TITULO"_s;
    auto grupo = [&ordem](const char16_t *letra) {
        return u"SELECT * FROM QSV_PLANOCONTAS WHERE TP_SITUACAO='A' AND TP_GRUPO = '%1'"_s.arg(
                   QString::fromUtf16(letra))
            + ordem;
    };
    switch (selecao) {
    case SelecaoPlanoContas::Todas:
        return u"SELECT * FROM QSV_PLANOCONTAS"_s + ordem;
    case SelecaoPlanoContas::Ativas:
        return u"SELECT * FROM QSV_PLANOCONTAS WHERE TP_SITUACAO='A' ORDER BY CD_CLASSIFICACAO"_s;
    case SelecaoPlanoContas::Inativas:
        return u"SELECT * FROM QSV_PLANOCONTAS WHERE TP_SITUACAO='I' ORDER BY CD_CLASSIFICACAO"_s;
    case SelecaoPlanoContas::Contabeis:
        return u"SELECT * FROM QSV_PLANOCONTAS WHERE TP_CONTABILIZAR='S'"_s + ordem;
    case SelecaoPlanoContas::NaoContabeis:
        return u"SELECT * FROM QSV_PLANOCONTAS WHERE TP_CONTABILIZAR='N'"_s + ordem;
    case SelecaoPlanoContas::SemCodigoReduzido:
        return u"SELECT * FROM QSV_PLANOCONTAS WHERE CD_PLANOCONTA = '' OR CD_PLANOCONTA IS NULL"_s + ordem;
    case SelecaoPlanoContas::GrupoAtivo:
        return grupo(u"A");
    case SelecaoPlanoContas::GrupoPassivo:
        return grupo(u"P");
    case SelecaoPlanoContas::GrupoReceitas:
        return grupo(u"R");
    case SelecaoPlanoContas::GrupoDespesas:
        return grupo(u"D");
    }
    // Reached only for a value outside the enum's cases, and gives the same text as Todas.
    return u"SELECT * FROM QSV_PLANOCONTAS"_s + ordem;
}

QString SqlContasAnaliticas()
{
    return u"SELECT ID_PLANOCONTA, TX_TITULO FROM QSV_PLANOCONTAS WHERE TP_CONTA = 'A' ORDER BY TX_TITULO"_s;
}

bool ContaEmUso(int idConta)
{
    // The statement returns a row only when some EXISTS holds, so a valid first value means the
    // account is referenced. The last test excludes the account's own row, so pointing at itself
    // does not count.
    return quistavell::primeiroValor(
               conexaoPlanoContas(),
               u"SELECT 1 FROM RDB$DATABASE WHERE "
               "EXISTS (SELECT 1 FROM QSV_CLIENTES WHERE ID_PLANOCONTA = :CONTA) OR "
               "EXISTS (SELECT 1 FROM QSV_FORNECEDORES WHERE ID_PLANOCONTA = :CONTA) OR "
               "EXISTS (SELECT 1 FROM QSV_CONTASBANCARIAS WHERE ID_PLANOCONTA = :CONTA) OR "
               "EXISTS (SELECT 1 FROM QSV_CONTASCAIXA WHERE ID_PLANOCONTA = :CONTA) OR "
               "EXISTS (SELECT 1 FROM QSV_PLANOCONTAS WHERE ID_PLANOCONTA <> :CONTA "
               "AND (ID_CONTA_RATEIO = :CONTA OR ID_CONTA_CALCULO = :CONTA))"_s,
               {{u"CONTA"_s, idConta}})
        .isValid();
}

// Every return before Commit leaves the earlier deletes uncommitted, so a refusal on any id keeps
// all accounts.
std::optional<QString> ApagarContas(const QList<int> &ids, bool recusarContasSistema)
{
    Connection &conexao = conexaoPlanoContas();
    TransactionScope escopo(conexao);
    Connection::CallerTellsRefusals recusasDoChamador(conexao);
    for (int id : ids) {
        const ContaApagada conta = lerContaApagada(id);
        if (recusarContasSistema && conta.acesso == u"S")
            return u"A conta %1 é de uso do sistema e não pode ser apagada."_s.arg(nomeDaConta(conta))
                + textoNenhumaApagada();
        // The message is built up front because both the in-use check and a failed DELETE return
        // it.
        const QString emUso = u"A conta %1 está sendo utilizada pelo sistema e não pode ser apagada."_s.arg(
                                  nomeDaConta(conta))
            + textoNenhumaApagada();
        if (ContaEmUso(id))
            return emUso;
        try {
            ExecutarComando(conexao, u"DELETE FROM QSV_PLANOCONTAS WHERE ID_PLANOCONTA = :ID_PLANOCONTA"_s,
                            {{u"ID_PLANOCONTA"_s, id}});
        } catch (const DatabaseError &) {
            return emUso;
        }
    }
    escopo.Commit();
    return std::nullopt;
}

// Each located account goes through an Edit and a Post with no field changed, all in one
// transaction; ids the dataset cannot locate are skipped.
void ReeditarContas(Dataset &plano, const QList<int> &ids)
{
    TransactionScope escopo(conexaoPlanoContas());
    for (int id : ids) {
        if (!plano.Locate(u"ID_PLANOCONTA"_s, id))
            continue;
        plano.Edit();
        plano.Post();
    }
    escopo.Commit();
}

std::optional<QString> ApagarContasSemCadastro()
{
    Dataset &configuracao = dtmQuistavell()->tblConfiguracao;
    if (!configuracao.Active())
        configuracao.Open();
    // Supplier accounts come first, then client accounts. System-access accounts are not refused
    // on this path.
    const QList<int> ids = contasSemDono(configuracao.FieldByName(u"CD_CONTA_FORNECEDORES"_s).AsString(),
                                         u"QSV_FORNECEDORES"_s)
        + contasSemDono(configuracao.FieldByName(u"CD_CONTA_CLIENTES"_s).AsString(), u"QSV_CLIENTES"_s);
    return ApagarContas(ids, false);
}

void ColunasArquivoPlanoContas(MemTable &tabela)
{
    tabela.AddField(u"CD_CLASSIFICACAO"_s, FieldType::String, 20);
    tabela.AddField(u"TP_CONTA"_s, FieldType::String, 1);
    tabela.AddField(u"TX_TITULO"_s, FieldType::String, 60);
    tabela.AddField(u"CD_PLANOCONTA"_s, FieldType::String, 20);
    tabela.AddField(u"TP_SITUACAO"_s, FieldType::String, 1);
}

// Only the columns of `tabela` are copied, by name, so `plano` must have each of them.
void AcrescentarContaAoArquivo(MemTable &tabela, const Dataset &plano)
{
    tabela.Append();
    for (const Field *coluna : tabela.Fields())
        tabela.FieldByName(coluna->FieldName()).SetValue(plano.FieldByName(coluna->FieldName()).Value());
    tabela.Post();
}

// All accounts are loaded once, so later checks need no query.
ContasExistentes::ContasExistentes()
{
    Query contas(conexaoPlanoContas());
    contas.SetSQL(u"SELECT CD_CLASSIFICACAO, CD_PLANOCONTA, TX_TITULO FROM QSV_PLANOCONTAS"_s);
    contas.Open();
    for (contas.First(); !contas.Eof(); contas.Next())
        Incluir(contas.FieldByName(u"CD_CLASSIFICACAO"_s).AsString(), contas.FieldByName(u"CD_PLANOCONTA"_s).AsString(),
                contas.FieldByName(u"TX_TITULO"_s).AsString());
}

// For example, classification "2.1" with code "10" gives "2.1\t10", while an empty code and title
// "X" give "2.1\t\tX". The extra tab keeps a title key from ever equalling a code key.
QString ContasExistentes::chave(const QString &classificacao, const QString &codigo, const QString &titulo)
{
    // Accounts without a reduced code (those of clients, suppliers, bank
    // and cash accounts share their classification) differ by their title.
    return classificacao + u'\t' + (codigo.isEmpty() ? u"\t"_s + titulo : codigo);
}

bool ContasExistentes::Contem(const QString &classificacao, const QString &codigo, const QString &titulo) const
{
    return m_chaves.contains(chave(classificacao, codigo, titulo));
}

void ContasExistentes::Incluir(const QString &classificacao, const QString &codigo, const QString &titulo)
{
    m_chaves.insert(chave(classificacao, codigo, titulo));
}

bool ImportarContaDoArquivo(Dataset &plano, const MemTable &linha, ContasExistentes &existentes)
{
    auto valor = [&linha](const QString &campo) { return linha.FieldByName(campo).AsString(); };
    const QString classificacao = valor(u"CD_CLASSIFICACAO"_s);
    // A row without a classification, or one matching an account already present, is skipped and
    // reported as false.
    if (classificacao.isEmpty()
        || existentes.Contem(classificacao, valor(u"CD_PLANOCONTA"_s), valor(u"TX_TITULO"_s)))
        return false;
    plano.Append();
    // Every column of the row is copied by name into the chart's dataset.
    for (const Field *coluna : linha.Fields())
        plano.FieldByName(coluna->FieldName()).SetValue(coluna->Value());
    plano.Post();
    // The key is added after the post, so a second equal row later in the same file is skipped.
    existentes.Incluir(classificacao, valor(u"CD_PLANOCONTA"_s), valor(u"TX_TITULO"_s));
    return true;
}
