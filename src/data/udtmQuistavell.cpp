// The financial data module: creation, the settings row, the clock, and the
// pieces every group of datasets shares (the transaction of a post that
// writes several rows, the lookup lists, the orderings).

#include "data/udtmQuistavell.h"

#include "core/udtmSistema.h"
#include "platform/base/Exception.h"
#include "platform/db/TransactionScope.h"

namespace {

// The columns each registration list may be ordered by.
const std::map<QString, QStringList> &ordensPermitidas()
{
    // Built once on first call and shared by every later call. Each key is a table name that
    // Ordenar writes into its statement, and each value lists the only columns that table may be
    // ordered by, so no other column name reaches the SQL.
    static const std::map<QString, QStringList> ordens{
        {QStringLiteral("QSV_CLIENTES"),
         {QStringLiteral("TX_NOME"), QStringLiteral("TX_FANTASIA"), QStringLiteral("CD_CLIENTE"),
          QStringLiteral("TX_PAI_NOME"), QStringLiteral("TX_MAE_NOME"), QStringLiteral("TX_RESP_NOME")}},
        {QStringLiteral("QSV_FORNECEDORES"), {QStringLiteral("TX_NOME"), QStringLiteral("TX_FANTASIA")}},
        {QStringLiteral("QSV_CONTASBANCARIAS"), {QStringLiteral("TX_DESCRICAO"), QStringLiteral("TX_BANCO")}},
    };
    return ordens;
}

} // namespace

// Hands back the instance InstanciaGlobal currently holds. The sales code dereferences it without
// a check.
TdtmQuistavell *dtmQuistavell()
{
    return InstanciaGlobal<TdtmQuistavell>::atual();
}

// Every statement of this module runs on the system module's database. When that module has not
// been created, this throws instead of returning a reference.
Connection &TdtmQuistavell::conexaoSistema()
{
    TdtmSistema *sistema = dtmSistema();
    if (!sistema)
        throw Exception(QStringLiteral("O módulo de dados do sistema não foi criado."));
    return sistema->IBODatabase;
}

TdtmQuistavell::TdtmQuistavell(QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dtmQuistavell"));
    prepararCadastros();
    prepararPlanoContas();
    prepararTabelas();
    prepararParcelas();
    prepararBancos();
    // The seed runs before the open on the next line, so a fresh database already shows its
    // settings row. tblConfiguracao gets its statement in prepararTabelas, which has to run first.
    semearConfiguracao();
    tblConfiguracao.Open();
}

TdtmQuistavell::~TdtmQuistavell() = default;

// A Relogio, when set, replaces the system clock, and Hoje follows it through DateOf, which drops
// the time of day.
TDateTime TdtmQuistavell::Agora() const
{
    return Relogio ? Relogio() : Now();
}

TDateTime TdtmQuistavell::Hoje() const
{
    return DateOf(Agora());
}

void TdtmQuistavell::semearConfiguracao()
{
    // The row that every rule reads the classification codes and rates
    // from: empty codes, zero rates.
    dtmSistema()->SemearUmaVez([&] {
        Query existente(conexaoSistema());
        existente.SetSQL(QStringLiteral("SELECT COUNT(*) FROM QSV_CONFIGURACAO"));
        existente.Open();
        // The insert happens only when QSV_CONFIGURACAO has no rows at all. A table that already
        // holds a row, whatever its id, is left as it is.
        if (existente.Fields().front()->AsInteger() > 0)
            return;
        Query semente(conexaoSistema());
        semente.SetSQL(QStringLiteral(
            "INSERT INTO QSV_CONFIGURACAO (ID_CONFIGURACAO, CD_CONTA_ATIVO, CD_CONTA_PASSIVO, CD_CONTA_RECEITAS, "
            "CD_CONTA_DESPESAS, CD_CONTA_CONTASCAIXA, CD_CONTA_CONTASBANCARIAS, CD_CONTA_CLIENTES, "
            "CD_CONTA_FORNECEDORES, CD_CONTA_FUNCIONARIOS, CD_CONTA_PAGAMENTOS, PR_MULTA, PR_JUROS, "
            "PR_DESCONTO_DIA, PR_DESCONTO_FIXO, DT_ATUALIZACAO) "
            "VALUES (1, '', '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, :AGORA)"));
        // The stamp takes Now() and not Agora(), so a clock set in Relogio does not reach the
        // seeded row.
        semente.ParamByName(QStringLiteral("AGORA")).SetAsDateTime(Now().toQDateTime());
        semente.ExecSQL();
    });
}

Dataset &TdtmQuistavell::configuracao()
{
    if (!tblConfiguracao.Active())
        tblConfiguracao.Open();
    return tblConfiguracao;
}

QString TdtmQuistavell::textoConfiguracao(const QString &campo)
{
    return configuracao().FieldByName(campo).AsString().trimmed();
}

// antes, the post and depois share one TransactionScope, and Commit is reached only after all
// three succeed. The dataset sits in m_postandoJunto only while its Post runs. It is removed on
// both the normal and the exception path, so the set never keeps it after the call.
void TdtmQuistavell::postarEmTransacao(Dataset &dataset, const std::function<void()> &antes,
                                       const std::function<void()> &depois)
{
    TransactionScope transacao(conexaoSistema());
    if (antes)
        antes();
    m_postandoJunto.insert(&dataset);
    try {
        dataset.Post();
    } catch (...) {
        m_postandoJunto.erase(&dataset);
        throw;
    }
    m_postandoJunto.erase(&dataset);
    if (depois)
        depois();
    transacao.Commit();
}

void TdtmQuistavell::releiaSeLivre(Dataset &dataset)
{
    // A dataset being edited keeps what the user typed; it is read again
    // when the user is done.
    if (dataset.Active() && dataset.State() == DatasetState::Browse)
        dataset.Refresh();
}

// Assigns BeforeOpen, so a second call replaces the first handler instead of adding to it. On each
// open of the dataset, open lists are read again and closed ones are opened, so lookups see rows
// added meanwhile.
void TdtmQuistavell::usarListas(Dataset &dataset, std::initializer_list<Query *> listas)
{
    std::vector<Query *> todas(listas);
    dataset.BeforeOpen = [todas](Dataset &) {
        for (Query *lista : todas) {
            if (lista->Active())
                lista->Refresh();
            else
                lista->Open();
        }
    };
}

// Only a query registered in m_ordens, with a column listed for its table, is accepted; anything
// else throws with the query's name and the column. For example, the suppliers by TX_FANTASIA
// descending give "SELECT * FROM QSV_FORNECEDORES ORDER BY TX_FANTASIA DESC". The query is
// reopened only when it was open before, so a closed one stays closed.
void TdtmQuistavell::Ordenar(Query &cadastro, const QString &campo, bool descendente)
{
    const auto registro = m_ordens.find(&cadastro);
    if (registro == m_ordens.end() || !ordensPermitidas().at(registro->second).contains(campo))
        throw Exception(QStringLiteral("%1 não pode ser ordenado por %2.").arg(cadastro.Name(), campo));
    const QString &tabela = registro->second;
    const bool aberto = cadastro.Active();
    cadastro.SetSQL(QStringLiteral("SELECT * FROM %1 ORDER BY %2%3")
                        .arg(tabela, campo, descendente ? QStringLiteral(" DESC") : QString()));
    if (aberto)
        cadastro.Open();
}
