// The financial data module: creation, the settings row, the clock, and the
// pieces every group of datasets shares (the transaction of a post that
// writes several rows, the lookup lists, the orderings).

#include "data/financeiro/udtmQuistavell.h"

#include "core/udtmSistema.h"
#include "data/comum/RegistrosEmUso.h"
#include "data/financeiro/udtmQuistavellSql.h"
#include "platform/base/Exception.h"
#include "platform/db/TransactionScope.h"

using namespace Qt::StringLiterals;

namespace {

// The columns each registration list may be ordered by.
const std::map<QString, QStringList> &ordensPermitidas()
{
    // The keys must be the same table names that m_ordens stores, because Ordenar looks the list
    // up with at(). The function-local static is built on the first call.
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

TdtmQuistavell *dtmQuistavell()
{
    // Reads the instance that the m_instancia member registered when this module was constructed.
    return InstanciaGlobal<TdtmQuistavell>::atual();
}

Connection &TdtmQuistavell::conexaoSistema()
{
    // Every Query member is initialised with this connection. Creating this module before the
    // system module therefore throws here, while the members are still being initialised.
    TdtmSistema *sistema = dtmSistema();
    if (!sistema)
        throw Exception(QStringLiteral("O módulo de dados do sistema não foi criado."));
    return sistema->IBODatabase;
}

TdtmQuistavell::TdtmQuistavell(QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dtmQuistavell"));
    // The registrations that own an analytic account, in the order the
    // chart looks for them.
    m_tipos = {{
        {&tblClientes, &qryClientePorConta, u"TX_NOME"_s, u"CD_CONTA_CLIENTES"_s, u"D"_s, u"N"_s, false},
        {&tblFornecedores, &qryFornecedorPorConta, u"TX_NOME"_s, u"CD_CONTA_FORNECEDORES"_s, u"C"_s, u"N"_s, false},
        {&tblContasBancarias, &qryContaBancariaPorConta, u"TX_DESCRICAO"_s, u"CD_CONTA_CONTASBANCARIAS"_s, u"D"_s,
         u"S"_s, true},
        {&tblContasCaixa, &qryContaCaixaPorConta, u"TX_DESCRICAO"_s, u"CD_CONTA_CONTASCAIXA"_s, u"D"_s, u"S"_s, true},
    }};
    // Each preparer declares its own group of datasets and their events. m_tipos is filled above,
    // before them.
    prepararCadastros();
    prepararPlanoContas();
    prepararTabelas();
    prepararParcelas();
    prepararBancos();
    prepararListas();
    DeclararUsosFinanceiro(*this);
    // The settings row is seeded before the open below, so tblConfiguracao finds row 1 even on a
    // fresh database.
    semearConfiguracao();
    tblConfiguracao.Open();
}

TdtmQuistavell::~TdtmQuistavell() = default;

TDateTime TdtmQuistavell::Agora() const
{
    // An empty std::function tests false, so the workstation clock is used unless a test has set
    // Relogio.
    return Relogio ? Relogio() : Now();
}

TDateTime TdtmQuistavell::Hoje() const
{
    // DateOf keeps only the day. For example, 14:30 on some day becomes midnight of that same day.
    return DateOf(Agora());
}

void TdtmQuistavell::semearConfiguracao()
{
    // The row that every rule reads the classification codes and rates
    // from: empty codes, zero rates.
    dtmSistema()->SemearUmaVez([&] {
        // The count runs inside SemearUmaVez. If any row already exists, nothing is inserted.
        Query existente(conexaoSistema());
        existente.SetSQL(QStringLiteral("SELECT COUNT(*) FROM QSV_CONFIGURACAO"));
        existente.Open();
        if (existente.Fields().front()->AsInteger() > 0)
            return;
        Query semente(conexaoSistema());
        semente.SetSQL(QStringLiteral(
            "INSERT INTO QSV_CONFIGURACAO (ID_CONFIGURACAO, CD_CONTA_ATIVO, CD_CONTA_PASSIVO, CD_CONTA_RECEITAS, "
            "CD_CONTA_DESPESAS, CD_CONTA_CONTASCAIXA, CD_CONTA_CONTASBANCARIAS, CD_CONTA_CLIENTES, "
            "CD_CONTA_FORNECEDORES, CD_CONTA_FUNCIONARIOS, CD_CONTA_PAGAMENTOS, PR_MULTA, PR_JUROS, "
            "PR_DESCONTO_DIA, PR_DESCONTO_FIXO, DT_ATUALIZACAO) "
            "VALUES (1, '', '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, :AGORA)"));
        // The seed is stamped with the workstation clock (Now), not with Relogio.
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
    // Trimmed, so a code stored with padding compares equal to the typed code. An empty field
    // yields an empty string.
    return configuracao().FieldByName(campo).AsString().trimmed();
}

void TdtmQuistavell::postarEmTransacao(Dataset &dataset, const std::function<void()> &antes,
                                       const std::function<void()> &depois)
{
    // Commit is reached only when antes, Post and depois all return. An exception from any of them
    // leaves the scope without it.
    TransactionScope transacao(conexaoSistema());
    if (antes)
        antes();
    // Marked before Post, so the BeforePost that this Post fires again sees postandoJunto and
    // returns at once instead of recursing.
    m_postandoJunto.insert(&dataset);
    try {
        dataset.Post();
    } catch (...) {
        m_postandoJunto.erase(&dataset);
        throw;
    }
    m_postandoJunto.erase(&dataset);
    // depois runs after the row is written, so its updates (for example an account balance) join
    // the same transaction.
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

void TdtmQuistavell::prepararListas()
{
    struct Lista {
        Query &lista;
        const char16_t *tabela;
        const char16_t *id;
        const char16_t *nome;
    };
    for (const Lista &lista :
         {Lista{lstCentrosCusto, u"QSV_CENTROSCUSTO", u"ID_CENTROCUSTO", u"TX_TITULO"},
          Lista{lstFormasRecebimento, u"QSV_FORMASRECEBIMENTO", u"ID_FORMARECEBIMENTO", u"TX_DESCRICAO"},
          Lista{lstFormasPagamento, u"QSV_FORMASPAGAMENTO", u"ID_FORMAPAGAMENTO", u"TX_DESCRICAO"},
          Lista{lstTiposDocumentos, u"QSV_TIPOSDOCUMENTOS", u"ID_TIPODOCUMENTO", u"TX_DESCRICAO"},
          Lista{lstTiposRecebimento, u"QSV_TIPOSRECEBIMENTO", u"ID_TIPORECEBIMENTO", u"TX_DESCRICAO"},
          Lista{lstTiposPagamento, u"QSV_TIPOSPAGAMENTO", u"ID_TIPOPAGAMENTO", u"TX_DESCRICAO"},
          Lista{lstPrazosRecebimento, u"QSV_PRAZOSRECEBIMENTO", u"ID_PRAZORECEBIMENTO", u"TX_DESCRICAO"},
          Lista{lstSegmentos, u"PLK_SEGMENTOS", u"ID_SEGMENTO", u"TX_DESCRICAO"},
          Lista{lstAtividades, u"PLK_ATIVIDADES", u"ID_ATIVIDADE", u"TX_DESCRICAO"},
          Lista{lstPerfisClientes, u"PLK_PERFISCLIENTES", u"ID_PERFIL", u"TX_DESCRICAO"},
          Lista{lstVendedores, u"OVN_VENDEDORES", u"ID_VENDEDOR", u"TX_NOME"},
          Lista{lstPontosVenda, u"OVN_PONTOSVENDA", u"ID_PONTOVENDA", u"TX_NOME"},
          Lista{lstRotas, u"OVN_ROTAS", u"ID_ROTA", u"TX_DESCRICAO"},
          Lista{lstCFOP, u"OVN_CFOP", u"ID_CFOP", u"TX_TITULO"},
          Lista{lstIndicacoes, u"OVN_INDICACOES", u"ID_INDICACAO", u"TX_NOME"}}) {
        const QString tabela = QString::fromUtf16(lista.tabela);
        // Every list aliases its columns as ID and TX_NOME, which the lookup fields of
        // mostrarNomes rely on. For example, lstCFOP reads "SELECT ID_CFOP AS ID, TX_TITULO AS
        // TX_NOME FROM OVN_CFOP ORDER BY 2", ordered by name.
        Declarar(lista.lista, tabela,
                            QStringLiteral("SELECT %1 AS ID, %2 AS TX_NOME FROM %3 ORDER BY 2")
                                .arg(QString::fromUtf16(lista.id), QString::fromUtf16(lista.nome), tabela));
    }
}

void TdtmQuistavell::mostrarNomes(Query &dataset, std::initializer_list<NomeDeCodigo> nomes)
{
    std::vector<Query *> listas;
    for (const NomeDeCodigo &nome : nomes) {
        dataset.AddLookupField(nome.campo, nome.chave, *nome.lista, QStringLiteral("ID"), QStringLiteral("TX_NOME"));
        listas.push_back(nome.lista);
    }
    // Assigning BeforeOpen replaces any handler the dataset had before, so give each dataset all
    // its lookups in one call. The captured pointers are module members and live as long as the
    // module.
    dataset.BeforeOpen = [listas](Dataset &) {
        for (Query *lista : listas) {
            if (lista->Active())
                lista->Refresh();
            else
                lista->Open();
        }
    };
}

void TdtmQuistavell::Ordenar(Query &cadastro, const QString &campo, bool descendente)
{
    const auto registro = m_ordens.find(&cadastro);
    // Only datasets registered in m_ordens are accepted, and only the columns listed for their
    // table. campo goes into the SQL text as it stands.
    if (registro == m_ordens.end() || !ordensPermitidas().at(registro->second).contains(campo))
        throw Exception(QStringLiteral("%1 não pode ser ordenado por %2.").arg(cadastro.Name(), campo));
    const QString &tabela = registro->second;
    const bool aberto = cadastro.Active();
    // The new text replaces any WHERE the dataset had. For example, Ordenar(tblContasBancarias,
    // "TX_BANCO", true) gives "SELECT * FROM QSV_CONTASBANCARIAS ORDER BY TX_BANCO DESC".
    cadastro.SetSQL(QStringLiteral("SELECT * FROM %1 ORDER BY %2%3")
                        .arg(tabela, campo, descendente ? QStringLiteral(" DESC") : QString()));
    // Reopened only when it was open before, so a closed registration stays closed.
    if (aberto)
        cadastro.Open();
}
