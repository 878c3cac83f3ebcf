// The chart of accounts, its pick lists and the cost centres; the analytic
// account that every client, supplier, bank account and cash account owns,
// kept in step with its registration in the direction ModoPlanoContas gives:
// "C" a registration's post creates or updates its account, "P" an analytic
// account's post creates or updates its registration. A registration and its
// account are written in one transaction.

#include "data/financeiro/udtmQuistavell.h"

#include "core/RegrasDataset.h"
#include "core/udtmSistema.h"
#include "data/financeiro/PlanoContasFerramentas.h"
#include "data/financeiro/udtmQuistavellCalculos.h"
#include "data/financeiro/udtmQuistavellSql.h"
#include "platform/base/Exception.h"
#include "platform/ui/DialogService.h"

using namespace Qt::StringLiterals;
using quistavell::abrirCom;

namespace {

// The active analytic accounts of a group, by title.
QString contasDoGrupo(const QString &grupo)
{
    // The group letter is pasted into the SQL text, so callers pass fixed letters.
    return u"SELECT * FROM QSV_PLANOCONTAS WHERE TP_CONTA = 'A' AND TP_SITUACAO = 'A' AND TP_GRUPO = '%1' "
           "ORDER BY TX_TITULO"_s.arg(grupo);
}

} // namespace

void TdtmQuistavell::prepararPlanoContas()
{
    // Ordered by classification so the tree reads in order; title breaks ties.
    Declarar(tblPlanoContas, u"tblPlanoContas"_s,
            u"SELECT * FROM QSV_PLANOCONTAS ORDER BY CD_CLASSIFICACAO, TX_TITULO"_s);
    regrasPlanoContas(tblPlanoContas);
    tblPlanoContas.AfterPost = [this](Dataset &d) { tblPlanoContasAfterPost(d); };
    // TX_CONTA_RATEIO and TX_CONTA_CALCULO show the titles of the accounts in ID_CONTA_RATEIO and
    // ID_CONTA_CALCULO, looked up in lstContasAnaliticas.
    Declarar(lstContasAnaliticas, u"lstContasAnaliticas"_s, SqlContasAnaliticas());
    for (const QString &conta : {u"RATEIO"_s, u"CALCULO"_s})
        tblPlanoContas.AddLookupField(u"TX_CONTA_"_s + conta, u"ID_CONTA_"_s + conta, lstContasAnaliticas,
                                      u"ID_PLANOCONTA"_s, u"TX_TITULO"_s);
    // A single account fetched by id, used to create or update a registration's account. It gets
    // the same rules, so its posts also pass through tblPlanoContasBeforePost.
    Declarar(qryContaCadastro, u"qryContaCadastro"_s,
            u"SELECT * FROM QSV_PLANOCONTAS WHERE ID_PLANOCONTA = :ID_PLANOCONTA"_s);
    regrasPlanoContas(qryContaCadastro);

    // Pick lists of the groups "A", "P", "R" and "D".
    Declarar(tblContasDebito, u"tblContasDebito"_s, contasDoGrupo(u"A"_s));
    Declarar(tblContasCredito, u"tblContasCredito"_s, contasDoGrupo(u"P"_s));
    Declarar(tblContasReceitas, u"tblContasReceitas"_s, contasDoGrupo(u"R"_s));
    Declarar(tblContasDespesas, u"tblContasDespesas"_s, contasDoGrupo(u"D"_s));
    Declarar(tblContasCorrente, u"tblContasCorrente"_s,
            u"SELECT * FROM QSV_PLANOCONTAS WHERE TP_CONTA = 'A' AND TP_SITUACAO = 'A' "
            "AND TP_CONTACORRENTE = 'S' ORDER BY TX_TITULO"_s);
    Declarar(tblReceitasSinteticas, u"tblReceitasSinteticas"_s,
            u"SELECT * FROM QSV_PLANOCONTAS WHERE TP_CONTA = 'S' AND TP_GRUPO = 'R' ORDER BY TX_TITULO"_s);
    // Title and classification, for the revenue and expense pick lists; the
    // synthetic revenue list declares the field and leaves it empty.
    for (auto [lista, campo] : {std::pair{&tblContasReceitas, u"TX_TITULO_RECEITA"_s},
                                std::pair{&tblContasDespesas, u"TX_TITULO_DESPESA"_s}}) {
        lista->AddCalculatedField(campo, FieldType::String, 60);
        // `campo` is captured by value because the loop variable ends with the loop. A title
        // "Vendas" with classification "3.1" gives "Vendas (3.1)".
        lista->OnCalcFields = [campo](Dataset &d) {
            d.FieldByName(campo).SetAsString(d.FieldByName(u"TX_TITULO"_s).AsString() + u" ("_s
                                             + d.FieldByName(u"CD_CLASSIFICACAO"_s).AsString() + u")"_s);
        };
    }
    tblReceitasSinteticas.AddCalculatedField(u"TX_TITULO_RECEITA"_s, FieldType::String, 60);

    Declarar(tblCentrosCusto, u"tblCentrosCusto"_s,
            u"SELECT * FROM QSV_CENTROSCUSTO WHERE TP_SITUACAO = 'A' ORDER BY CD_CLASSIFICACAO, TX_TITULO"_s);
    RegrasDataset(tblCentrosCusto)
        .Id(u"ID_CENTROCUSTO"_s, u"QSV_CENTROSCUSTO"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"TP_CONTABILIZAR"_s, u"S"_s)
        .Padrao(u"TP_CUSTO"_s, u"S"_s)
        .Padrao(u"TP_APROPRIACAO"_s, u"D"_s)
        .Carimbo();
    // Re-reads the list after each post.
    tblCentrosCusto.AfterPost = [](Dataset &d) { d.Refresh(); };
    // Opens the parent list the first time cost centres open, if it is not open yet.
    tblCentrosCusto.AfterOpen = [this](Dataset &) {
        if (!tblCentrosCustoPai.Active())
            tblCentrosCustoPai.Open();
    };
    // The possible parents of a cost centre: every other one.
    DeclararDetalhe(tblCentrosCustoPai, u"tblCentrosCustoPai"_s,
                   u"SELECT ID_CENTROCUSTO, TX_TITULO FROM QSV_CENTROSCUSTO "
                   "WHERE ID_CENTROCUSTO <> :ID_CENTROCUSTO ORDER BY TX_TITULO"_s,
                   tblCentrosCusto, u"ID_CENTROCUSTO"_s);
}

// Shared by tblPlanoContas and qryContaCadastro, so both default the same flags and derive the
// group the same way.
void TdtmQuistavell::regrasPlanoContas(Query &planoContas)
{
    RegrasDataset(planoContas)
        .Id(u"ID_PLANOCONTA"_s, u"QSV_PLANOCONTAS"_s)
        .Padrao(u"TP_CONTACORRENTE"_s, u"N"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"TP_CUSTO"_s, u"D"_s)
        .Padrao(u"TP_CONTABILIZAR"_s, u"N"_s)
        .Padrao(u"TP_APROPRIACAO"_s, u"D"_s);
    planoContas.BeforePost = [this](Dataset &d) { tblPlanoContasBeforePost(d); };
    RegrasDataset(planoContas).Carimbo();
}

void TdtmQuistavell::tblPlanoContasBeforePost(Dataset &planoContas)
{
    if (postandoJunto(planoContas))
        return;
    // The group comes from comparing the classification with the four configured roots.
    planoContas.FieldByName(u"TP_GRUPO"_s)
        .SetAsString(GrupoDaClassificacao(planoContas.FieldByName(u"CD_CLASSIFICACAO"_s).AsString(),
                                          textoConfiguracao(u"CD_CONTA_ATIVO"_s),
                                          textoConfiguracao(u"CD_CONTA_PASSIVO"_s),
                                          textoConfiguracao(u"CD_CONTA_RECEITAS"_s),
                                          textoConfiguracao(u"CD_CONTA_DESPESAS"_s)));
    // Only mode "P" pushes analytic accounts out to registrations. When the post comes from
    // manterContaDoCadastro, reached from cadastroBeforePost only in mode "C", this returns here,
    // so the two directions do not feed each other.
    if (ModoPlanoContas != u"P" || planoContas.FieldByName(u"TP_CONTA"_s).AsString() != u"A")
        return;
    // Read now: posting reads the chart again.
    ContaAnalitica conta;
    conta.id = planoContas.FieldByName(u"ID_PLANOCONTA"_s).AsInteger();
    conta.classificacao = planoContas.FieldByName(u"CD_CLASSIFICACAO"_s).AsString();
    conta.titulo = planoContas.FieldByName(u"TX_TITULO"_s).AsString();
    conta.situacao = planoContas.FieldByName(u"TP_SITUACAO"_s).Value();
    // The matching registrations are written in the same transaction as this account.
    postarEmTransacao(planoContas, {}, [&] { manterCadastrosDaConta(conta); });
}

void TdtmQuistavell::tblPlanoContasAfterPost(Dataset &planoContas)
{
    planoContas.Refresh();
    // Keeps the pick lists in step with the chart after each post through tblPlanoContas.
    for (Query *lista : {&tblContasDebito, &tblContasCredito, &tblContasCorrente, &tblContasDespesas,
                         &tblContasReceitas})
        releiaSeLivre(*lista);
}

void TdtmQuistavell::planoContasAlterado()
{
    // Also reloads tblPlanoContas itself. This serves changes made through qryContaCadastro or
    // direct SQL, which its own AfterPost does not see.
    releiaSeLivre(tblPlanoContas);
    for (Query *lista : {&tblContasDebito, &tblContasCredito, &tblContasCorrente, &tblContasDespesas,
                         &tblContasReceitas})
        releiaSeLivre(*lista);
}

TdtmQuistavell::TipoCadastro &TdtmQuistavell::tipoDe(const Dataset &cadastro)
{
    // Matched by address against either the registration's main dataset or its by-account dataset.
    // A dataset not in m_tipos throws, naming the dataset.
    for (TipoCadastro &tipo : m_tipos)
        if (tipo.cadastro == &cadastro || tipo.porConta == &cadastro)
            return tipo;
    throw Exception(u"%1 não tem conta no plano de contas."_s.arg(cadastro.Name()));
}

void TdtmQuistavell::ligarContaDoCadastro(Query &cadastro, Dataset::Event beforePost)
{
    // BeforePost is set before tipoDe is checked, so it is attached even if tipoDe throws. Delete
    // handlers go only on the main dataset, not the by-account one.
    cadastro.BeforePost = std::move(beforePost);
    if (&cadastro != tipoDe(cadastro).cadastro)
        return;
    cadastro.BeforeDelete = [this](Dataset &d) { cadastroBeforeDelete(d); };
    cadastro.AfterDelete = [this](Dataset &d) { cadastroAfterDelete(d); };
}

void TdtmQuistavell::cadastroBeforePost(Dataset &cadastro)
{
    if (!postandoJunto(cadastro) && ModoPlanoContas == u"C")
        manterContaDoCadastro(cadastro);
}

void TdtmQuistavell::manterContaDoCadastro(Dataset &cadastro)
{
    const TipoCadastro &tipo = tipoDe(cadastro);
    const QString titulo = cadastro.FieldByName(tipo.campoNome).AsString();
    // Types that do not copy the situation fold it: "I" stays "I", and any other value, e.g. "B",
    // becomes "A".
    QString situacao = cadastro.FieldByName(u"TP_SITUACAO"_s).AsString();
    if (!tipo.copiaSituacao)
        situacao = situacao == u"I" ? u"I"_s : u"A"_s;
    postarEmTransacao(
        cadastro,
        [&] {
            Field &conta = cadastro.FieldByName(u"ID_PLANOCONTA"_s);
            // The second argument runs before the registration's own post, so ID_PLANOCONTA is set
            // in time to be saved with it. An insert, or a row with no account, gets a new
            // account; otherwise the existing one is updated.
            if (cadastro.State() == DatasetState::Insert || conta.AsInteger() == 0)
                conta.SetAsInteger(criarContaAnalitica(tipo, titulo, situacao));
            else
                atualizarContaAnalitica(conta.AsInteger(), titulo, situacao);
        },
        {});
    planoContasAlterado();
}

int TdtmQuistavell::criarContaAnalitica(const TipoCadastro &tipo, const QString &titulo, const QString &situacao)
{
    // Opening with a null id leaves the query empty, ready to append the new account.
    abrirCom(qryContaCadastro, u"ID_PLANOCONTA"_s, QVariant());
    qryContaCadastro.Append();
    // Every account of a type gets that type's configured classification.
    qryContaCadastro.FieldByName(u"CD_CLASSIFICACAO"_s).SetAsString(textoConfiguracao(tipo.codigoConfiguracao));
    qryContaCadastro.FieldByName(u"TX_TITULO"_s).SetAsString(titulo);
    qryContaCadastro.FieldByName(u"TP_SITUACAO"_s).SetAsString(situacao);
    qryContaCadastro.FieldByName(u"TP_CONTA"_s).SetAsString(u"A"_s);
    qryContaCadastro.FieldByName(u"TP_ORIGEM"_s).SetAsString(tipo.origem);
    qryContaCadastro.FieldByName(u"TP_ACESSO"_s).SetAsString(u"S"_s);
    qryContaCadastro.FieldByName(u"TP_CONTACORRENTE"_s).SetAsString(tipo.contaCorrente);
    qryContaCadastro.Post();
    // Read after Post, relying on the Id rule having given the appended row its key.
    return qryContaCadastro.FieldByName(u"ID_PLANOCONTA"_s).AsInteger();
}

void TdtmQuistavell::atualizarContaAnalitica(int idConta, const QString &titulo, const QString &situacao)
{
    abrirCom(qryContaCadastro, u"ID_PLANOCONTA"_s, idConta);
    // A missing account, or one whose title and situation already match, causes no write.
    if (qryContaCadastro.IsEmpty())
        return;
    Field &tituloConta = qryContaCadastro.FieldByName(u"TX_TITULO"_s);
    Field &situacaoConta = qryContaCadastro.FieldByName(u"TP_SITUACAO"_s);
    if (tituloConta.AsString() == titulo && situacaoConta.AsString() == situacao)
        return;
    qryContaCadastro.Edit();
    tituloConta.SetAsString(titulo);
    situacaoConta.SetAsString(situacao);
    qryContaCadastro.Post();
}

void TdtmQuistavell::manterCadastrosDaConta(const ContaAnalitica &conta)
{
    for (TipoCadastro &tipo : m_tipos) {
        const QString codigo = textoConfiguracao(tipo.codigoConfiguracao);
        // A type is skipped when its configured root is empty. Otherwise every type whose root
        // prefixes the classification is updated, e.g. root "1.1" matches "1.1.02".
        if (codigo.isEmpty() || !conta.classificacao.startsWith(codigo))
            continue;
        // Found by its account, whatever selection the registration's own
        // dataset shows.
        Query &cadastro = *tipo.porConta;
        abrirCom(cadastro, u"ID_PLANOCONTA"_s, conta.id);
        // An account with no registration yet gets a new one pointing at it.
        if (cadastro.IsEmpty()) {
            cadastro.Append();
            cadastro.FieldByName(u"ID_PLANOCONTA"_s).SetAsInteger(conta.id);
        } else {
            cadastro.Edit();
        }
        cadastro.FieldByName(tipo.campoNome).SetAsString(conta.titulo);
        cadastro.FieldByName(u"TP_SITUACAO"_s).SetValue(conta.situacao);
        cadastro.Post();
        releiaSeLivre(*tipo.cadastro);
    }
}

bool TdtmQuistavell::contaTemParcelas(int idConta)
{
    // RDB$DATABASE has one row, so the query yields a value only when either EXISTS holds.
    // Otherwise primeiroValor gives an invalid QVariant. All account columns of both tables are
    // checked.
    return quistavell::primeiroValor(
               conexaoSistema(),
               u"SELECT 1 FROM RDB$DATABASE WHERE "
               "EXISTS (SELECT 1 FROM QSV_RECEBIMENTOS WHERE ID_CONTA_DEBITO = :CONTA OR ID_CONTA_CREDITO = :CONTA "
               "OR ID_CONTA_RECEITA = :CONTA) OR "
               "EXISTS (SELECT 1 FROM QSV_PAGAMENTOS WHERE ID_CONTA_DEBITO = :CONTA OR ID_CONTA_CREDITO = :CONTA "
               "OR ID_CONTA_DESPESA = :CONTA)"_s,
               {{u"CONTA"_s, idConta}})
        .isValid();
}

void TdtmQuistavell::cadastroBeforeDelete(Dataset &cadastro)
{
    const int idConta = cadastro.FieldByName(u"ID_PLANOCONTA"_s).AsInteger();
    if (idConta != 0 && contaTemParcelas(idConta)) {
        Dialogs().Warning(u"Este cadastro tem parcelas lançadas na sua conta do plano de contas e não pode ser "
                          "apagado."_s);
        Abort();
    }
    // Kept even when the id is 0, keyed by the dataset's address, for cadastroAfterDelete to
    // consume.
    m_contaApagada[&cadastro] = idConta;
}

void TdtmQuistavell::cadastroAfterDelete(Dataset &cadastro)
{
    const auto apagada = m_contaApagada.find(&cadastro);
    if (apagada == m_contaApagada.end())
        return;
    const int idConta = apagada->second;
    // The entry is removed before anything else, so a later delete never sees a stale id.
    m_contaApagada.erase(apagada);
    if (idConta == 0)
        return;
    // The account row goes only after the registration's delete, followed by reloading the chart's
    // lists.
    ExecutarComando(conexaoSistema(), u"DELETE FROM QSV_PLANOCONTAS WHERE ID_PLANOCONTA = :CONTA"_s,
                         {{u"CONTA"_s, idConta}});
    planoContasAlterado();
}
